// kelmar-solve: the batch front end. See --help, or cli/CommandLine.h.
#include "cli/CommandLine.h"
#include "cli/SolveCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const kelmar::TCommandLineParse parse = kelmar::ParseCommandLine(args);
    if (!parse.Line) {
        std::cerr << kelmar::UsageErrorText(parse.Error);
        return kelmar::ExitUsage;
    }
    int status = kelmar::ExitSolved;
    if (parse.Line->Help)
        std::cout << kelmar::HelpText();
    else if (parse.Line->Version)
        std::cout << kelmar::VersionText();
    else
        status = kelmar::RunSolveCommand(*parse.Line, std::cout, std::cerr);
    // A script must not take lost output for a result.
    if (!std::cout.flush()) {
        std::cerr << "kelmar-solve : erreur d'écriture sur la sortie standard\n";
        return kelmar::ExitFault;
    }
    return status;
}
