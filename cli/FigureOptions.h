// The figure options of kelmar-solve, written after the field lines:
//   --svg FICHIER  the figure of the result as SVG (both solutions with --both),
//                  the picture of the window's export, written whole or not
//                  at all; with "-", on standard output in place of the
//                  field lines (then without --details and --steps);
//                  --svg-dms writes its values in d°m′s″, --svg-transparent leaves out its white
//                  background, --svg-equator and --svg-centre add the
//                  equator and a meridian, the centre and the radii;
//   --details      an empty line, then "NAME<TAB>VALUE" lines of the derived
//                  quantities (with --both and two solutions: those of the
//                  first, an empty line, those of the second);
//   --steps        an empty line, then the worked steps as text.
// Without them the output is the field lines alone.
#pragma once

#include "figure/Scene.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

struct TProblemRun; // cli/ProblemRun.h, which includes this header through CommandLine.h

// The --svg file that is standard output.
inline constexpr std::string_view StandardOutput = "-";

struct TFigureOptions {
    std::optional<std::string> SvgFile;
    std::string* SvgText = nullptr; // the SVG into this string instead of a file (no option)
    figure::TPictureOptions Picture;
    bool PictureOption = false; // one of the --svg-… options was given
    bool Details = false;
    bool Steps = false;
};

// Takes args[i] (and the file after --svg) when it is one of the options;
// error is set when --svg has no file or is given twice. A --svg-… option
// without --svg is refused once the whole line is read (FigureOptionsError).
bool ParseFigureOption(const std::vector<std::string>& args, std::size_t& i,
                       TFigureOptions& options, std::string& error);

// The SVG goes to standard output, which then holds nothing else.
inline bool SvgToStandardOutput(const TFigureOptions& options) {
    return options.SvgFile && *options.SvgFile == StandardOutput;
}

// The refusal of a --svg-… option without --svg, or of --details or
// --steps with --svg -; or empty.
std::string FigureOptionsError(const TFigureOptions& options);

// After the field lines, from the run's account of its computation
// (run.Case); both tells whether the two solutions were printed. Returns
// false after a message (the SVG file cannot be written).
bool WriteFigureOutputs(const TFigureOptions& options, const TProblemRun& run, bool both,
                        std::ostream& out, std::ostream& messages);

} // namespace kelmar
