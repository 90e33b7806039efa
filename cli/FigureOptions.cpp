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

bool WriteFigureOutputs(const TFigureOptions& options, const TProblemRun& run, bool both,
                        std::ostream& out, std::ostream& messages) {
    if (!options.SvgFile && !options.SvgText && !options.Details && !options.Steps) return true;
    TCaseView view;
    view.Conventions = &run.Problem;
    for (int k = 0; k < ElementCount; ++k)
        view.Captions[static_cast<std::size_t>(k)] = run.Ui.Caption(k);
    view.NumberText = run.NumberText;
    // With --both the first solution is printed first, and drawn in full.
    view.Chosen = both ? 0 : run.Case.Chosen;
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
        const std::string svg = SceneSvg(BuildScene(f.Figure, Identity, f.Labels));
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
