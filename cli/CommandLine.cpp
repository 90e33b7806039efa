#include "cli/CommandLine.h"

#include "solver/ElementTable.h"

#include <string_view>

namespace kelmar {

namespace {

constexpr std::string_view Synopsis =
    "kelmar-solve [--type TITRE] [--answer yes|no]... [--both] [--dms] ÉLÉMENT=TEXTE...";

// The value of an option given either as "--name=value" or as "--name value".
bool OptionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                 std::optional<std::string>& value) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 < args.size()) value = args[++i];
        return true;
    }
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
        arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

// The user's text inside a usage message, between « and ». Control
// characters are written \xHH, so that the message stays one line on stderr
// (a line break inside it would read as a further message) and shows what
// was typed (a tab or an escape is otherwise invisible).
std::string Quoted(std::string_view text) {
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string quoted = "« ";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            quoted += "\\x";
            quoted += Hex[b >> 4];
            quoted += Hex[b & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + " »";
}

} // namespace

TCommandLineParse ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLine line;
    for (const std::string& arg : args)
        if (arg == "--help") {
            line.Help = true;
            return {std::move(line), {}};
        }
    for (const std::string& arg : args)
        if (arg == "--version") {
            line.Version = true;
            return {std::move(line), {}};
        }

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> value;
        if (OptionValue(args, i, "--type", value)) {
            if (!value) return {std::nullopt, "titre manquant après --type"};
            if (line.TypeTitle) return {std::nullopt, "--type donné deux fois"};
            line.TypeTitle = *value;
        } else if (OptionValue(args, i, "--answer", value)) {
            if (!value) return {std::nullopt, "réponse manquante après --answer"};
            if (*value != "yes" && *value != "no")
                return {std::nullopt, "réponse " + Quoted(*value) + " : yes ou no attendu"};
            line.Answers.push_back(*value == "yes");
        } else if (arg == "--both") {
            line.Both = true;
        } else if (arg == "--dms") {
            line.Dms = true;
        } else if (arg.starts_with("-")) {
            return {std::nullopt, "option inconnue " + Quoted(arg)};
        } else {
            const std::size_t eq = arg.find('=');
            if (eq == std::string::npos)
                return {std::nullopt, "« = » manquant dans " + Quoted(arg)};
            const std::string letter = arg.substr(0, eq);
            const std::size_t index =
                letter.size() == 1 ? ElementLetters.find(letter[0]) : std::string_view::npos;
            if (index == std::string_view::npos)
                return {std::nullopt, Quoted(letter) + " n'est pas un élément (a b c A B C)"};
            std::string text = arg.substr(eq + 1);
            // A field holds one line; a line break would also break the output lines.
            if (text.find_first_of("\r\n") != std::string::npos)
                return {std::nullopt, "saut de ligne dans la valeur de " + letter};
            line.Entries.push_back({static_cast<int>(index), std::move(text)});
        }
    }
    return {std::move(line), {}};
}

std::string VersionText() {
    return "kelmar-solve " KELMAR_VERSION "\n";
}

std::string UsageErrorText(const std::string& reason) {
    return "kelmar-solve : " + reason + ". Usage : " + std::string(Synopsis) +
           " (--help pour l'aide)\n";
}

std::string HelpText() {
    return "Usage : " + std::string(Synopsis) + R"(

Résout un triangle sphérique donné par trois de ses six éléments, comme la
fenêtre de Kelmar : côtés a b c, angles opposés A B C, en degrés.

ÉLÉMENT est l'une des lettres a b c A B C. Chaque ÉLÉMENT=TEXTE, dans
l'ordre donné, écrit TEXTE dans le champ de l'élément puis coche sa case ;
le texte est lu comme dans la fenêtre : '45.5' ou degrés°minutes°secondes
'45°30°15', avec les règles de complément et de signe du type. Un élément
nommé deux fois est ressaisi. Puis le calcul est lancé, une fois.

Options :
  --type TITRE     type de résolution TITRE, lu dans le fichier Kelmar.cnf du
                   répertoire courant (sans --type : le type intégré
                   « Triangle sphérique »)
  --answer yes|no  réponse à la question suivante (orientation, deux
                   solutions) ; sans réponse restante : yes
  --both           écrit les deux solutions du cas ambigu sans poser la
                   question : deux blocs de six lignes séparés par une ligne
                   vide, la première solution d'abord
  --dms            écrit les nombres calculés en degrés°minutes°secondes
                   (secondes arrondies au millionième), relisibles tels quels ;
                   une valeur négative s'écrit '-D°M°S', aussi sous un degré
                   ('-0°30°0') ; les relations restent des relations
  --help           affiche cette aide
  --version        affiche la version

Sortie standard : six lignes « LETTRE<tab>TEXTE DU CHAMP », dans l'ordre
a b c A B C, les champs tels que la fenêtre les montre à la fin du calcul.
Elles sont écrites aussi quand un message d'erreur ou une faute arrête le
calcul une fois le type installé ; aucune ligne pour une erreur d'usage, un
type introuvable ou une faute à la lecture de Kelmar.cnf.

Erreur standard : une ligne par boîte de message :
  Erreur: TEXTE                      (un saut de ligne du texte s'écrit " / ")
  Confirmation: QUESTION -> oui|non
  Kelmar: MESSAGE.                   (faute de calcul ou de fichier)

Code de sortie :
  0   le calcul a écrit ses résultats
  1   un message d'erreur a arrêté le calcul (« Il faut 3 paramètres »,
      « Seulement 3 paramètres », « Pas de solution », type introuvable) ;
      « Incohérence de signe » à la saisie n'arrête rien
  2   une faute : « Fichier introuvable. », « Débordement en virgule
      flottante. »... (la saisie et le calcul s'arrêtent à la première)
  64  ligne de commande incorrecte
)";
}

} // namespace kelmar
