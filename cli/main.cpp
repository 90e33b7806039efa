// kelmar-solve: the batch front end. See --help, or cli/CommandLine.h.
#include "cli/CommandLine.h"
#include "cli/SolveCommand.h"
#include "cli/TableMode.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const kelmar::TCommandLineParse parse = kelmar::ParseCommandLine(args);
    if (!parse.Line) {
        std::cerr << kelmar::UsageErrorText(parse.Error, parse.Table);
        return kelmar::ExitUsage;
    }
    const kelmar::TCommandLine& line = *parse.Line;
    // The table mode writes to the descriptors itself, and knows its own
    // exit status for lost output.
    if (line.Table && !line.Help && !line.Version && !line.ListTypes)
        return kelmar::RunTableCommand(line);
    int status = kelmar::ExitSolved;
    if (line.Help)
        std::cout << kelmar::HelpText();
    else if (line.Version)
        std::cout << kelmar::VersionText();
    else if (line.ListTypes)
        status = kelmar::ListTypes(line, std::cout, std::cerr);
    else
        status = kelmar::RunSolveCommand(line, std::cout, std::cerr);
    // A script must not take lost output for a result.
    if (!std::cout.flush()) {
        std::cerr << "kelmar-solve : erreur d'écriture sur la sortie standard\n";
        return kelmar::ExitFault;
    }
    return status;
}
