#include "cli/TypeChoice.h"

#include "problem/Problem.h"
#include "restypes/ConfigLocation.h"
#include "solver/ElementTable.h"

#include <cerrno>

namespace kelmar {

namespace {

// Where the window looks: the current directory, the user's folder, then
// the sample installed beside the program (<prefix>/bin -> share/kelmar).
TConfigSearch Search() {
    // An empty folder is passed on as it is: joined, it would leave the samples path alone, tied
    // to no program folder. The normalization works on the text and removes the ".." steps, so
    // messages show a plain path.
    const std::filesystem::path bin = ExecutableFolder();
    return ProcessConfigSearch(bin.empty() ? bin
                                           : (bin / KELMAR_SAMPLES_FROM_BINDIR).lexically_normal());
}

} // namespace

std::string ConfigSearchNote(const TCommandLine& line) {
    return ConfigSearchNote(line, Search());
}

std::string ConfigSearchNote(const TCommandLine& line, const TConfigSearch& search) {
    if (line.ConfigFile) return {};
    if (FindConfigFile(search).Exists) return {};
    std::string note = std::string(ConfigFileName) + " cherché dans ";
    const std::vector<TConfigFolder> folders = ConfigFolders(search);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0) note += ", ";
        note += folders[i].Folder.string();
        if (folders[i].Place == TConfigPlace::CurrentDirectory) note += " (répertoire courant)";
    }
    return note;
}

void NoteConfigSearch(const TCommandLine& line, const std::exception& fault,
                      std::ostream& messages) {
    // The cast gives null for other kinds of fault. A file that exists but cannot be read has
    // another error number than ENOENT, and listing the search places would mislead there.
    const auto* io = dynamic_cast<const IoFault*>(&fault);
    if (io == nullptr || io->ErrorNumber() != ENOENT) return;
    if (const std::string note = ConfigSearchNote(line); !note.empty())
        messages << "kelmar-solve : " << note << '\n';
}

std::filesystem::path TypeFile(const TCommandLine& line) {
    if (line.ConfigFile) return *line.ConfigFile;
    const TConfigLocation found = FindConfigFile(Search());
    // Named as typed when it is the current directory's, as messages name it.
    return found.Place == TConfigPlace::CurrentDirectory ? std::filesystem::path(ConfigFileName)
                                                         : found.File;
}

std::optional<TResolutionType> ChosenType(const TCommandLine& line) {
    if (!line.TypeTitle) {
        // --config names a file to use: one that cannot be read is said,
        // not left unnoticed because the built-in type needs no file.
        if (line.ConfigFile) CheckTypeFile(*line.ConfigFile);
        return BuiltInType();
    }
    return ReadResolutionType(*line.TypeTitle, TypeFile(line));
}

std::string TypeNotFoundText(const TCommandLine& line) {
    // Appended piece by piece: GCC 12 at -O3 sees a false overlap (-Wrestrict)
    // in a chain of string additions here.
    const std::filesystem::path file = TypeFile(line);
    std::string text = "type ";
    text += Quoted(line.TypeTitle.value_or(""));
    text += " introuvable dans ";
    text += file.string();
    text += " ; ";
    const std::vector<std::string> titles = LoadTypeTitles(file);
    if (titles.empty()) return text + "le fichier n'a aucun type";
    // Listed but not found: the title is the file's last line, and its
    // paragraph lacks the lines of names, complements and signs.
    for (const std::string& title : titles)
        if (line.TypeTitle && title == *line.TypeTitle)
            return text + "ce titre est la dernière ligne du fichier : son paragraphe n'a ni la "
                          "ligne des noms, ni celle des compléments, ni celle des signes";
    // A long list is cut: the line is for a reader.
    constexpr std::size_t Listed = 30;
    text += "types disponibles : ";
    for (std::size_t i = 0; i < titles.size() && i < Listed; ++i) {
        if (i > 0) text += ", ";
        text += Quoted(titles[i]);
    }
    if (titles.size() > Listed) {
        text += "… (";
        text += std::to_string(titles.size());
        text += " types)";
    }
    return text;
}

int ElementIndexByName(std::string_view name, const TResolutionType& type) {
    // Letters win over the type's own names: if a type names its first element "b", the name "b"
    // still gives 1, the index of the letter b.
    if (name.size() == 1)
        if (const std::size_t k = ElementLetters.find(name[0]); k != std::string_view::npos)
            return static_cast<int>(k);
    // An empty name would otherwise match the first element with an empty label.
    if (name.empty()) return -1;
    for (int k = 0; k < ElementCount; ++k)
        if (type.Labels[static_cast<std::size_t>(k)] == name) return k;
    return -1;
}

std::string ElementNamesText(const TResolutionType& type) {
    std::string letters;
    std::string names;
    bool renamed = false;
    for (std::size_t k = 0; k < ElementCount; ++k) {
        if (k > 0) {
            letters += ' ';
            names += ' ';
        }
        letters += ElementLetters[k];
        names += type.Labels[k];
        // One differing label is enough to list the whole second series, which keeps the names in
        // the order of the letters.
        renamed = renamed || type.Labels[k] != std::string_view(&ElementLetters[k], 1);
    }
    return renamed ? letters + ", ou " + names : letters;
}

} // namespace kelmar
