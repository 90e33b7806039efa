#include "cli/FigureOptions.h"

#include "figure/Derived.h"
#include "figure/ShownTexts.h"
#include "figure/Steps.h"
#include "figure/Svg.h"

#include <fstream>

namespace kelmar {

using namespace figure;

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
        picture.Transparent = picture.Transparent || arg == "--svg-transparent";
        picture.Equator = picture.Equator || arg == "--svg-equator";
        picture.Centre = picture.Centre || arg == "--svg-centre";
        options.PictureOption = true;
        return true;
    }
    std::optional<std::string> file;
    if (arg == "--svg") {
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
    return options.PictureOption && !options.SvgFile
               ? "--svg-dms, --svg-transparent, --svg-equator et --svg-centre ne servent "
                 "qu'avec --svg"
               : "";
}

bool WriteFigureOutputs(const TFigureOptions& options, const TProblem& p,
                        const TElementTable& givens, const TMemoryUi& ui, bool solved, bool both,
                        const TNumberText& numberText, std::ostream& out, std::ostream& messages) {
    if (!options.SvgFile && !options.Details && !options.Steps) return true;
    const TSolvedCase c = SolveCase(EnteredMask(p), givens);
    std::array<std::string, ElementCount> fields, captions;
    for (int k = 0; k < ElementCount; ++k) {
        fields[static_cast<std::size_t>(k)] = ui.FieldText(k);
        captions[static_cast<std::size_t>(k)] = ui.Caption(k);
    }
    TFigureLabels labels;
    labels.Names = p.Labels;
    labels.Shown = {fields, fields};
    if (solved && c.Message.empty()) labels = ShownLabels(p, fields, captions, numberText);
    if (both) labels.Chosen = 0;
    const bool two = both && HasTwoSolutions(c);

    if (options.Details && solved && c.Message.empty()) {
        const int chosen = labels.Chosen;
        for (int s = 0; s < (two ? 2 : 1); ++s) {
            out << '\n';
            for (const auto& [name, value] : DetailLines(SolutionOf(c, two ? s : chosen)))
                out << name << '\t' << value << '\n';
        }
    }
    if (options.Steps) out << '\n' << WorkedSteps(c, p.Labels);
    if (options.SvgFile) {
        TFigure f = BuildFigure(c);
        // The figure's values are rounded from all their digits, whatever
        // --dms or --typo make of the fields.
        if (solved && c.Message.empty())
            labels.Shown = ShownLabels(p, fields, captions, FormatNumber).Shown;
        if (f.Count == 2 && !both) {
            // The run printed one solution; the figure shows that one alone.
            f = OnlySolution(f, labels.Chosen);
            labels.Shown[0] = labels.Shown[static_cast<std::size_t>(labels.Chosen)];
            labels.Chosen = 0;
        }
        std::ofstream file(*options.SvgFile, std::ios::binary);
        file << SceneSvg(BuildScene(f, Identity, labels, options.Picture));
        file.close();
        if (!file) {
            messages << "Kelmar: Impossible d'écrire le fichier " << *options.SvgFile << ".\n";
            return false;
        }
    }
    return true;
}

} // namespace kelmar
