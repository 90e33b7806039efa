#include "cli/FigureOptions.h"

#include "cli/ProblemRun.h"
#include "figure/CaseFigure.h"
#include "figure/Svg.h"

#include "cli/WriteAll.h"
#include "restypes/IoFault.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmar {

using namespace figure;

namespace {

// errno after a failed call, never 0 (a write that wrote nothing sets none).
int LastError() {
    return errno != 0 ? errno : EIO;
}

// Writes text to an existing file that is not a regular one (a device, a
// FIFO, a terminal), in place: there is nothing to rename over it.
int WriteInPlace(const std::string& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return LastError();
    errno = 0;
    int error = WriteAll(fd, text) ? 0 : LastError();
    if (::close(fd) != 0 && error == 0) error = LastError();
    return error;
}

// Writes text to the file at path whole or not at all: into a temporary file
// beside it, then renamed over it, so a write that fails midway (a full
// disk, a file size limit) leaves an existing file as it was. The file keeps
// the mode of the one it replaces (a new one: 0666 less the umask); a
// symbolic link is followed, the file it names replaced. Returns 0, or the
// errno of the step that failed.
int WriteFileWhole(const std::string& path, std::string_view text) {
    namespace fs = std::filesystem;
    fs::path target = path;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target = fs::weakly_canonical(target, ec);
        if (ec) return ec.value();
    }
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return WriteInPlace(target.string(), text);
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const fs::path dir = target.parent_path();
    std::string temporary = (dir.empty() ? std::string() : dir.string() + "/") + "." +
                            target.filename().string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return LastError();
    // Past a file size limit, the write fails with EFBIG instead of the
    // signal ending the program with the temporary file left behind.
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old);
    errno = 0;
    int error = 0;
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, text) || ::fsync(fd) != 0) error = LastError();
    if (::close(fd) != 0 && error == 0) error = LastError();
    ::sigaction(SIGXFSZ, &old, nullptr);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

} // namespace

// True means the argument was recognised, even when it is refused, so the caller must look at
// error as well. False leaves i and options untouched.
bool ParseFigureOption(const std::vector<std::string>& args, std::size_t& i,
                       TFigureOptions& options, std::string& error) {
    const std::string& arg = args[i];
    if (arg == "--details") {
        options.Details = true;
        return true;
    }
    if (arg == "--steps") {
        options.Steps = true;
        return true;
    }
    if (arg == "--svg-dms" || arg == "--svg-transparent" || arg == "--svg-equator" ||
        arg == "--svg-centre") {
        TPictureOptions& picture = options.Picture;
        if (arg == "--svg-dms") picture.Values = TValueStyle::Dms;
        // Or-ed with the earlier value, since each call handles one argument and must not clear a
        // flag set by a previous one.
        picture.Transparent = picture.Transparent || arg == "--svg-transparent";
        picture.Equator = picture.Equator || arg == "--svg-equator";
        picture.Centre = picture.Centre || arg == "--svg-centre";
        options.PictureOption = true;
        return true;
    }
    std::optional<std::string> file;
    if (arg == "--svg") {
        // The next argument is taken as the file whatever it looks like, so "--svg --steps" names
        // a file "--steps"; i is left on it.
        if (i + 1 < args.size()) file = args[++i];
    } else if (arg.rfind("--svg=", 0) == 0) {
        file = arg.substr(6);
    } else {
        return false;
    }
    if (!file || file->empty())
        error = "fichier manquant après --svg";
    else if (options.SvgFile)
        error = "--svg donné deux fois";
    else
        options.SvgFile = file;
    return true;
}

std::string FigureOptionsError(const TFigureOptions& options) {
    if (options.PictureOption && !options.SvgFile)
        return "--svg-dms, --svg-transparent, --svg-equator et --svg-centre ne servent "
               "qu'avec --svg";
    if (SvgToStandardOutput(options) && (options.Details || options.Steps))
        return "--svg - écrit la figure seule sur la sortie standard : sans --details ni "
               "--steps";
    return "";
}

bool WriteFigureOutputs(const TFigureOptions& options, const TProblemRun& run, bool both,
                        std::ostream& out, std::ostream& messages) {
    if (!options.SvgFile && !options.SvgText && !options.Details && !options.Steps) return true;
    TCaseView view;
    view.Conventions = &run.Problem;
    view.Captions = run.Problem.Labels;
    // The figure's values are rounded from all their digits, whatever --dms
    // or --typo make of the fields (run.Dms): the picture writes them
    // as its options say.
    view.NumberText = FormatNumber;
    // Both solutions of the ambiguous case are drawn, the one printed in
    // full: with --both the first printed (the answer yes's, run.Case.Chosen),
    // named "solution 1" in the legend; else the one the answer chose, the two
    // named by their answers.
    view.Chosen = run.Case.Chosen;
    view.Yes = both || !HasTwoSolutions(run.Case) ? -1 : SolutionFor(run.Problem, run.Case, true);
    const TCaseFigure f = BuildCaseFigure(run.Case, view);

    if (options.Details)
        for (const int s : f.Solutions) {
            out << '\n';
            for (const auto& [name, value] : DetailLines(SolutionOf(run.Case, s)))
                out << name << '\t' << value << '\n';
        }
    if (options.Steps) out << '\n' << f.Steps;
    if (options.SvgFile || options.SvgText) {
        const std::string svg = SceneSvg(BuildScene(f.Figure, Identity, f.Labels, options.Picture));
        if (options.SvgText) {
            *options.SvgText = svg;
            return true;
        }
        if (SvgToStandardOutput(options)) {
            out << svg;
            return true;
        }
        if (const int error = WriteFileWhole(*options.SvgFile, svg); error != 0) {
            messages << "Kelmar: Impossible d'écrire le fichier " << *options.SvgFile << " : "
                     << IoFault(error).what() << ".\n";
            return false;
        }
    }
    return true;
}

} // namespace kelmar
