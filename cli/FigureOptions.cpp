#include "cli/FigureOptions.h"

#include "cli/ProblemRun.h"
#include "figure/CaseFigure.h"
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

bool WriteFigureOutputs(const TFigureOptions& options, const TProblemRun& run, bool both,
                        std::ostream& out, std::ostream& messages) {
    if (!options.SvgFile && !options.SvgText && !options.Details && !options.Steps) return true;
    TCaseView view;
    view.Conventions = &run.Problem;
    for (int k = 0; k < ElementCount; ++k)
        view.Captions[static_cast<std::size_t>(k)] = run.Ui.Caption(k);
    // The figure's values are rounded from all their digits, whatever --dms
    // or --typo make of the fields (run.NumberText): the picture writes them
    // as its options say.
    view.NumberText = FormatNumber;
    // With --both the solution printed first (the answer yes's, run.Case.Chosen)
    // is drawn in full.
    view.Chosen = run.Case.Chosen;
    view.OnlyChosen = !both;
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
        std::ofstream file(*options.SvgFile, std::ios::binary);
        file << svg;
        file.close();
        if (!file) {
            messages << "Kelmar: Impossible d'écrire le fichier " << *options.SvgFile << ".\n";
            return false;
        }
    }
    return true;
}

} // namespace kelmar
