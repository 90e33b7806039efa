/*
 * Turns the argument list of kelmar-solve into one TCommandLine or one refusal text in French, and
 * builds the usage, version and help texts. ParseCommandLine first scans the whole list for the
 * options that decide how the rest is read, then walks it once, and last checks the rules that tie
 * options together, since those cannot depend on the order typed. The first fault ends the parse,
 * and the partly filled line is dropped with it. A refusal carries the table flag, the same choice
 * UsageErrorText makes between two synopses. The synopsis constants serve both the errors, which
 * print them on one line, and the help, which wraps them. No state outlives a call.
 */
#include "cli/CommandLine.h"

#include "problem/EntryRefusal.h"
#include "solver/ElementTable.h"

#include <charconv>
#include <string_view>

namespace kelmar {

namespace {

// The three forms of the command line, as --help gives them and as a usage
// error repeats the one it was about.
constexpr std::string_view Synopsis =
    "kelmar-solve [--type TITRE] [--config FICHIER] [--answer oui|non]... [--both] [--dms[=N]] "
    "[--typo] [--svg FICHIER] [--details] [--steps] ÉLÉMENT=TEXTE...";
// The help's, with the picture's options of --svg and with --limits, which
// the usage line of an error leaves to the help.
constexpr std::string_view HelpSynopsis =
    "kelmar-solve [--type TITRE] [--config FICHIER] [--answer oui|non]... [--both] [--limits] "
    "[--dms[=N]] [--typo] [--svg FICHIER] [--svg-dms] [--svg-transparent] [--svg-equator] "
    "[--svg-centre] [--details] [--steps] ÉLÉMENT=TEXTE...";
// Printed uncut on one line by UsageErrorText when its table argument is true.
constexpr std::string_view TableSynopsis =
    "kelmar-solve --table [--csv] [--refusals] [--type TITRE] [--config FICHIER] "
    "[--answer oui|non]... [--both] [--dms[=N]] [--typo] [--jobs N] [FICHIER]";
// Differs from TableSynopsis by [--limits] alone, so another option of the table mode has to be
// written in both.
constexpr std::string_view HelpTableSynopsis =
    "kelmar-solve --table [--csv] [--refusals] [--type TITRE] [--config FICHIER] "
    "[--answer oui|non]... [--both] [--limits] [--dms[=N]] [--typo] [--jobs N] [FICHIER]";
// Shown by the help alone: a usage error repeats Synopsis or TableSynopsis, even on a line with
// --list-types.
constexpr std::string_view ListSynopsis = "kelmar-solve --list-types [--config FICHIER]";

// The characters of a UTF-8 text, for a line's width.
std::size_t Width(std::string_view text) {
    std::size_t width = 0;
    // A UTF-8 byte of the form 10xxxxxx continues a character and is not counted. "ÉLÉMENT" is 9
    // bytes but gives 7, because each É is a first byte and one continuation byte. Counting bytes
    // would wrap lines with accents too early.
    for (const char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return width;
}

// A synopsis cut at its blanks outside brackets ("[--config FICHIER]" stays
// whole) into lines of at most 80 characters, the first after first, the
// others indented by the help's option column.
std::string Wrapped(std::string_view synopsis, std::string_view first) {
    // Worked on HelpSynopsis: "Usage : " is 8 wide, "kelmar-solve" brings the width to 20,
    // "[--type TITRE]" to 35, "[--config FICHIER]" to 54 and "[--answer oui|non]..." to 76.
    // "[--both]" would need 76 + 1 + 8 = 85, over 80, so it starts a new line, whose width is then
    // 20 + 8 = 28.
    constexpr std::size_t Columns = 80;
    const std::string indent(20, ' ');
    std::string text(first);
    std::size_t width = Width(first);
    // True only for the first word, which follows first directly: no blank is added and no line is
    // cut before it.
    bool lineStart = true;
    while (!synopsis.empty()) {
        std::size_t blank = 0;
        // Depth is a count and not a flag because brackets nest: in "[--dms[=N]]" the first ']'
        // only brings it from 2 to 1. The scan stops at a blank at depth 0, so the dots in
        // "[--answer oui|non]..." stay with their bracket.
        for (int depth = 0; blank < synopsis.size() && (depth > 0 || synopsis[blank] != ' ');
             ++blank)
            depth += synopsis[blank] == '[' ? 1 : synopsis[blank] == ']' ? -1 : 0;
        // Marks the last word, which has no blank after it. substr then takes all that is left,
        // and the next step must not skip one more character.
        if (blank == synopsis.size()) blank = std::string_view::npos;
        const std::string_view word = synopsis.substr(0, blank);
        // Drops the word and the blank after it; at the end there is no such blank, and removing
        // size() + 1 characters from a string_view would be undefined. The word stays valid, since
        // only the view moves and not the characters it points at.
        synopsis.remove_prefix(blank == std::string_view::npos ? synopsis.size() : blank + 1);
        // The 1 is the blank that would go before the word. A word longer than a line is never
        // split; it gets a line of its own and runs over.
        if (!lineStart && width + 1 + Width(word) > Columns) {
            text += "\n" + indent;
            width = indent.size();
        } else if (!lineStart) {
            text += ' ';
            ++width;
        }
        text += word;
        width += Width(word);
        lineStart = false;
    }
    return text + "\n";
}

// The value of an option given either as "--name=value" or as "--name value".
bool OptionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                 std::optional<std::string>& value) {
    // Returns whether args[i] is this option, not whether a value was found: true with value still
    // empty means that the name was the last argument, which each caller refuses.
    const std::string& arg = args[i];
    if (arg == name) {
        // Moves the caller's i onto the value, so that its loop does not read the value again as
        // an argument. Whatever comes next is taken, even a text starting with "--".
        if (i + 1 < args.size()) value = args[++i];
        return true;
    }
    // The size test comes first so that arg[name.size()] is within the text. The '=' must follow
    // the name at once, so a longer option that merely starts with name does not match. "--type="
    // matches with an empty value, which counts as given.
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
        arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

// A whole decimal number in [low, high], nothing before or after it.
bool ReadCount(const std::string& text, int low, int high, int& count) {
    const char* end = text.data() + text.size();
    // from_chars takes neither a leading blank nor a '+', and reads in decimal whatever the
    // locale. An empty text or a number too large for int sets ec and leaves count as it was.
    const auto [stop, ec] = std::from_chars(text.data(), end, count);
    // stop == end refuses trailing characters: "4x" reads 4 but stops before the x. A number that
    // reads but lies outside the range has already been written to count; the callers refuse the
    // command line then, so the value goes no further.
    return ec == std::errc() && stop == end && count >= low && count <= high;
}

// Looks for the exact argument at any position, so "--table=1" is not taken for "--table".
bool Contains(const std::vector<std::string>& args, std::string_view option) {
    for (const std::string& arg : args)
        if (arg == option) return true;
    return false;
}

// Both the bound ReadCount applies and the number named in the refusal, so the two cannot
// disagree.
constexpr int MaxJobs = 4096;

} // namespace

// Gives the refusals of ParseCommandLine the quoting of QuotedEntry when they repeat what was
// typed.
std::string Quoted(std::string_view text) {
    return QuotedEntry(text, std::string_view::npos);
}

TCommandLineParse ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLine line;
    // Looked for before anything else is parsed, so a line that also holds a fault still gets the
    // help and not a refusal. With both --help and --version, the help wins.
    if (Contains(args, "--help")) {
        line.Help = true;
        return {std::move(line), {}};
    }
    if (Contains(args, "--version")) {
        line.Version = true;
        return {std::move(line), {}};
    }
    // Settled before the loop because it changes how plain arguments are read: in "data.tsv
    // --table" the file comes first and must still be taken as a file, not as an element without
    // its '='.
    line.Table = Contains(args, "--table");
    // Captures line by reference. The empty optional is what marks a failed parse; the table flag
    // goes beside it because line itself is not returned.
    const auto refuse = [&](std::string reason) {
        return TCommandLineParse{std::nullopt, std::move(reason), line.Table};
    };

    // line.Jobs alone cannot tell a number typed from the one it starts with, and the check after
    // the loop needs to know.
    bool jobsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound before OptionValue can advance i, so it keeps naming the option and not its value.
        const std::string& arg = args[i];
        std::optional<std::string> value;
        if (OptionValue(args, i, "--type", value)) {
            if (!value) return refuse("titre manquant après --type");
            // The optional doubles as the record that the option was seen, so a second --type is
            // refused even if it repeats the same title. Flags such as --both may be repeated
            // without effect.
            if (line.TypeTitle) return refuse("--type donné deux fois");
            line.TypeTitle = *value;
        } else if (OptionValue(args, i, "--config", value)) {
            if (!value) return refuse("fichier manquant après --config");
            if (line.ConfigFile) return refuse("--config donné deux fois");
            line.ConfigFile = *value;
        } else if (OptionValue(args, i, "--answer", value)) {
            if (!value) return refuse("réponse manquante après --answer");
            const bool yes = *value == "yes" || *value == "oui";
            if (!yes && *value != "no" && *value != "non")
                return refuse("réponse " + Quoted(*value) + " : yes ou no attendu");
            // Kept in the order typed, since each answer goes to the next question.
            line.Answers.push_back(yes);
        } else if (OptionValue(args, i, "--jobs", value)) {
            // A missing value and a bad one get the same message. The lowest number accepted is 1,
            // and a later --jobs replaces an earlier one.
            if (!value || !ReadCount(*value, 1, MaxJobs, line.Jobs))
                return refuse("--jobs : un nombre entier de 1 à " + std::to_string(MaxJobs) +
                              " attendu");
            jobsGiven = true;
        } else if (arg == "--both") {
            line.Both = true;
        } else if (arg == "--limits") {
            line.Limits = true;
        } else if (arg == "--dms") {
            // Leaves the decimals alone, so "--dms=2 --dms" still has 2, and --typo combines with
            // --dms=N in either order.
            line.Dms = true;
        } else if (arg.starts_with("--dms=")) {
            // Drops the 6 characters of "--dms=": "--dms=2" leaves "2", while "--dms=" leaves an
            // empty text and is refused, as is "--dms=10". Unlike the options read by OptionValue,
            // the number cannot be a separate argument, because --dms alone has a meaning.
            if (!ReadCount(arg.substr(6), 0, 6, line.DmsStyle.Decimals))
                return refuse("--dms=N : N entier de 0 à 6 attendu dans " + Quoted(arg));
            line.Dms = true;
        } else if (arg == "--typo") {
            line.Dms = true;
            line.DmsStyle.Typographic = true;
        } else if (arg == "--csv") {
            line.Csv = true;
        } else if (arg == "--refusals") {
            line.Refusals = true;
        } else if (arg == "--table") {
        } else if (arg == "--list-types") {
            line.ListTypes = true;
        } else if (std::string error; ParseFigureOption(args, i, line.Figure, error)) {
            // The figure options are tried before the general test for a leading '-', which would
            // refuse them as unknown. A true return means that the argument was one of them; the
            // error text then tells whether it was usable.
            if (!error.empty()) return refuse(error);
        } else if (line.Table && (arg == "-" || !arg.starts_with("-"))) {
            // In table mode every argument without a leading '-', and "-" itself, comes here, so
            // even "a=40" is a file name and Entries stays empty. Without --table, "-" alone falls
            // to the unknown options.
            if (line.InputFile)
                return refuse("un seul fichier de tableau, " + Quoted(arg) + " en trop");
            line.InputFile = arg;
        } else if (arg.starts_with("-")) {
            return refuse("option inconnue " + Quoted(arg));
        } else {
            // Only the first '=' separates, so the text may hold others, and a negative value such
            // as "a=-5" is not mistaken for an option, as the argument starts with the name.
            const std::size_t eq = arg.find('=');
            if (eq == std::string::npos) return refuse("« = » manquant dans " + Quoted(arg));
            TElementEntry entry;
            entry.Name = arg.substr(0, eq);
            entry.Text = arg.substr(eq + 1);
            // Size is in bytes, so a name such as "φ", two bytes in UTF-8, is not looked up among
            // the letters. Its Index stays negative, which marks a name still to be found in the
            // type. A letter gets its Index here even with --type, which is how it wins over a
            // name of the type.
            if (entry.Name.size() == 1)
                if (const std::size_t k = ElementLetters.find(entry.Name[0]);
                    k != std::string_view::npos)
                    entry.Index = static_cast<int>(k);
            // A field holds one line; a line break would also break the output lines.
            if (entry.Text.find_first_of("\r\n") != std::string::npos)
                return refuse("saut de ligne dans la valeur de " + entry.Name);
            line.Entries.push_back(std::move(entry));
        }
    }
    // These checks wait for the end of the loop because the options may come in any order.
    if (jobsGiven && !line.Table) return refuse("--jobs ne sert qu'avec --table");
    if ((line.Csv || line.Refusals) && !line.Table)
        return refuse("--csv et --refusals ne servent qu'avec --table");
    // The table mode writes one line per problem, with no place for the figure or the derived
    // values and steps of a single one.
    if (line.Table && (line.Figure.SvgFile || line.Figure.Details || line.Figure.Steps))
        return refuse("--svg, --details et --steps ne servent pas avec --table");
    if (const std::string error = FigureOptionsError(line.Figure); !error.empty())
        return refuse(error);
    // Without a type there are no element names to look a name up in.
    if (!line.TypeTitle)
        for (const TElementEntry& entry : line.Entries)
            if (entry.Index < 0)
                return refuse(Quoted(entry.Name) + " n'est pas un élément (a b c A B C)");
    // The empty reason goes with a filled optional. The move spares a copy of the entries and
    // texts, as line is not returned by itself.
    return {std::move(line), {}};
}

std::string UsageErrorText(const std::string& reason, bool table) {
    // The reason comes without a final period, which is added here: "kelmar-solve : --type donné
    // deux fois. Usage : ...". The synopsis is made a std::string because a string_view cannot be
    // appended to a string with +.
    return "kelmar-solve : " + reason +
           ". Usage : " + std::string(table ? TableSynopsis : Synopsis) + " (--help pour l'aide)\n";
}

std::string VersionText() {
    // KELMAR_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    return "kelmar-solve " KELMAR_VERSION "\n";
}

std::string HelpText() {
    // The 8 blanks match the width of "Usage : ", so the three synopses line up. Wrapped ends with
    // a line break and the raw string begins with one, which makes the blank line before the text.
    // That text does not go through Wrapped, so its lines are cut by hand, and it must not contain
    // a closing parenthesis directly followed by a double quote, which would end the literal. The
    // ranges and spellings it states, such as 0 to 6 for --dms=N, repeat those ParseCommandLine
    // applies and have to change with them.
    return Wrapped(HelpSynopsis, "Usage : ") + Wrapped(HelpTableSynopsis, "        ") +
           Wrapped(ListSynopsis, "        ") + R"(
Résout un triangle sphérique donné par trois de ses six éléments, comme la
fenêtre de Kelmar : côtés a b c, angles opposés A B C, en degrés.

ÉLÉMENT est l'une des lettres a b c A B C ou, avec --type, le nom d'un
élément dans ce type (« φ=38°55°17 ») ; une lettre l'emporte sur un nom.
Chaque ÉLÉMENT=TEXTE, dans l'ordre donné, écrit TEXTE dans le champ de
l'élément puis coche sa case ; le texte est lu comme dans la fenêtre :
'45.5' ou degrés°minutes°secondes '45°30°15', avec les règles de complément
et de signe du type. Un élément donné deux fois, par sa lettre ou par son
nom, est une erreur d'usage. Puis le calcul est lancé, une fois.

Options :
  --type TITRE     type de résolution TITRE, lu dans le fichier Kelmar.cnf du
                   répertoire courant, sinon de ~/.config/kelmar/ (ou
                   $XDG_CONFIG_HOME/kelmar/), sinon l'exemple installé
                   (sans --type : le type intégré « Triangle sphérique ») ;
                   un titre absent du fichier est nommé avec la liste des
                   titres du fichier ; sans Kelmar.cnf nulle part, la faute
                   « Fichier introuvable. » est suivie des dossiers cherchés
  --config FICHIER lit les types dans FICHIER au lieu de Kelmar.cnf
  --list-types     écrit les titres des types du fichier, un par ligne
  --answer oui|non réponse à la question suivante (orientation, deux
                   solutions) ; yes et no valent oui et non ; sans réponse
                   restante : oui
  --both           écrit les deux solutions du cas ambigu sans poser la
                   question : deux blocs de six lignes séparés par une ligne
                   vide, d'abord la solution que prendrait la réponse oui
  --limits         les bornes prises comme limites (ci-dessous)
  --dms            écrit les nombres calculés en degrés°minutes°secondes
                   (secondes arrondies au millionième), relisibles tels quels ;
                   une valeur négative s'écrit '-D°M°S', aussi sous un degré
                   ('-0°30°0') ; les relations restent des relations
  --dms=N          de même, secondes arrondies à N décimales (0 à 6), écrites
                   même nulles ('10°30°36.00' pour --dms=2)
  --typo           forme typographique d°m′s″ pour les feuilles d'exercices
                   ('10°30′36″'), avec la précision de --dms=N ; elle ne se
                   relit pas
  --table          mode tableau (ci-dessous)
  --csv            mode tableau : tableau et sortie séparés par des virgules
  --refusals       mode tableau : chaque texte refusé aussi sur l'erreur
                   standard, avec son numéro de ligne
  --jobs N         mode tableau : N lignes résolues à la fois (par défaut un
                   par cœur ; 1 : sur un seul fil)
  --svg FICHIER    écrit la figure du résultat en SVG dans FICHIER, l'image
                   qu'exporte la fenêtre (960 × 720) : valeurs arrondies au
                   centième de degré, fond blanc, données encadrées ; les deux
                   solutions du cas ambigu, celle écrite (la première avec
                   --both) en trait plein ; sans solution : la sphère vide et
                   le message ; le fichier est écrit en entier ou pas du tout
                   (un fichier existant garde son contenu et ses droits si
                   l'écriture échoue) ; avec « - », la figure seule sur la
                   sortie standard, à la place des lignes des champs
  --svg-dms        valeurs de la figure en degrés, minutes, secondes (d°m′s″)
  --svg-transparent  figure sans fond blanc, textes et légende sur un fond
                   clair
  --svg-equator    ajoute l'équateur et un méridien ; dans un type qui
                   saisit b et c par leur complément (des latitudes), A est
                   le pôle : son équateur et les méridiens par B et C ; un
                   petit triangle agrandi les a dans sa vignette
  --svg-centre     ajoute le centre de la sphère, les rayons vers les sommets
                   et les angles au centre (un côté est un angle au centre) ;
                   sans objet pour un petit triangle agrandi (la légende le
                   dit)
  --details        après les lignes des champs, une ligne vide puis les
                   grandeurs dérivées, « NOM<tab>VALEUR », les nombres sans
                   unité : excès sphérique (degrés, °), aire (stéradians, sr),
                   aire sur la Terre (km², rayon moyen 6371.0088 km),
                   périmètre, rayon circonscrit, rayon inscrit (degrés, °),
                   et chaque côté en km et en milles marins (NM, un mille
                   pris pour une minute d'arc, 1′) ; avec --both et deux
                   solutions, celles de la seconde après une autre ligne vide
  --steps          ensuite, une ligne vide puis le détail du calcul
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
et une ligne par texte que la règle de saisie refuse (le champ est vidé ;
un champ vide n'est pas un refus) :
  Refus: a « 1,5 » illisible : ...   (séparateur décimal : le point ;
                                      format dd°mm°ss)
  Refus: a « 200 » hors limites : ...(après complément et signe, la valeur
                                      doit être strictement entre 0 et 180)

Code de sortie :
  0   le calcul a écrit ses résultats
  1   un message d'erreur a arrêté le calcul (« Il faut 3 paramètres »,
      « Seulement 3 paramètres », « Pas de solution », type introuvable) ;
      « Incohérence de signe » à la saisie n'arrête rien
  2   une faute : « Fichier introuvable. », « Débordement en virgule
      flottante. »... (la saisie et le calcul s'arrêtent à la première)
  64  ligne de commande incorrecte

Limites (--limits) : sans cette option, comme dans la fenêtre, une valeur
qui vaut 0 ou 180 après complément et signe est refusée (« hors limites »),
et un triangle aplati (un côté égal à la somme des deux autres, des côtés
qui font 360°) n'a pas de solution. Avec elle, 0 et 180 sont acceptés, un
angle signé hors de ]−180, 180] est pris modulo 360 (200 vaut −160), et un
triangle aplati ou dont deux sommets sont confondus ou opposés est résolu
comme la limite des triangles voisins, en arithmétique exacte sur les
valeurs données : une route le long d'un méridien (distance |φD − φA|,
routes 0 ou 180), par le pôle, deux points confondus, un astre au méridien
(z = |φ − δ|, Az 0 ou 180), un point au pôle. Un élément que la limite
laisse ouvert (la route au départ d'un pôle, l'azimut au zénith) s'écrit en
relation avec les autres éléments ouverts (« = 180 - Rf »), jamais en
nombre. Un triangle que les règles de la fenêtre résolvent garde ses
chiffres.

Mode tableau (--table) : lit un tableau dans FICHIER, ou sur l'entrée
standard sans FICHIER ou avec « - » : texte UTF-8, lignes terminées par LF
ou CR LF, champs séparés par des tabulations, lignes vides ignorées. Avec
--csv, champs séparés par des virgules, entre guillemets quand ils
contiennent une virgule, un guillemet (doublé) ou un saut de ligne
(RFC 4180), le point toujours séparateur décimal ; la sortie est alors
écrite de même, ses lignes terminées par LF. La première ligne est l'en-tête
: chaque nom est une lettre d'élément ou, avec --type, un nom d'élément du
type ; tout autre nom est une colonne recopiée telle quelle, et un nom
proche de celui d'un élément (casse, accents, lettre grecque écrite en
latin, une lettre de plus, de moins ou changée) vaut un avertissement sur
l'erreur standard. Chaque ligne suivante est un problème : une case non vide
d'une colonne d'élément est le TEXTE de cet élément, saisi comme
ÉLÉMENT=TEXTE, dans l'ordre des colonnes ; une case vide, un élément non
donné. Les questions reçoivent les réponses de --answer, à chaque ligne.

Sortie : un en-tête (les colonnes recopiées, les six noms d'éléments du
type, puis « statut ») et une ligne par problème, dans l'ordre : les cases
recopiées, les six champs comme les écrit l'appel simple, et le statut :
« ok », ou le message de l'appel simple sans son préfixe (« Pas de
solution », « Seulement 3 paramètres », « Débordement en virgule
flottante. »...). Une ligne dont une case est refusée n'est jamais « ok »,
même si ses autres cases suffisent au calcul : son statut nomme chaque case
refusée comme sa ligne « Refus: » de l'appel simple, séparées par « ; »
(« a « 1,5 » illisible : le séparateur décimal est le point, le format
dd°mm°ss »), ses champs montrent ce qui a été saisi ; si les autres cases
échouent pour une raison à elles (« Pas de solution », « Seulement 3
paramètres »), cette raison suit les refus et compte la ligne dans le
bilan ; « Il faut 3 paramètres » reste le statut d'une ligne sans case
refusée. Une ligne qui n'a pas autant de champs que l'en-tête donne une
ligne d'erreur, de même un enregistrement CSV mal formé (« CSV incorrect :
texte après le guillemet fermant dans le champ 2 »). Un guillemet jamais
fermé, ou encore ouvert 1 Mio (1 048 576 octets) après le début de son
enregistrement, est refusé avec la ligne où il s'ouvre (« CSV incorrect :
guillemet non fermé dans le champ 2, ouvert à la ligne 3 ») ; la lecture
reprend à la ligne suivante. Des fins de ligne CR seules (ancien format
Mac) sont refusées dès l'en-tête.
Avec --both, un cas ambigu donne deux lignes, et une colonne « solution »
(1 ou 2) précède « statut ». Si des lignes ne sont pas « ok », l'erreur
standard reçoit à la fin une ligne de bilan : lignes lues, lignes « ok »
et lignes en échec par sorte (« kelmar-solve : 12 lignes lues, 9 ok, 3 en
échec : 2 illisibles, 1 « Pas de solution » ») ; avec --refusals, chaque
texte refusé y est aussi nommé avec son numéro de ligne (« Refus: ligne 7,
a « 1,5 » illisible : ... »). Si l'erreur standard est un terminal et le
tableau un fichier, une ligne de progression s'y affiche.

Code de sortie du mode tableau :
  0   toutes les lignes sont « ok »
  1   une ligne au moins ne l'est pas
  2   une faute hors des lignes (« Mémoire insuffisante. »)
  64  ligne de commande ou en-tête incorrects, type introuvable : un élément
      a deux colonnes, une colonne recopiée porte le nom « statut » (ou
      « solution » avec --both), ou aucune colonne n'est un élément et
      l'en-tête contient des virgules ou des points-virgules (sans --csv),
      ou ses lignes finissent par un CR seul
  74  tableau, fichier de types illisible ou sortie impossible à écrire
  130 interrompu (Ctrl-C, SIGINT) : la sortie s'arrête sur une ligne
      entière, l'erreur standard dit combien de lignes sont écrites
)";
}

} // namespace kelmar
