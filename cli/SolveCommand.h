// One run of kelmar-solve: install the type, enter the elements, compute,
// print the six fields. Returns the exit status (cli/CommandLine.h).
#pragma once

#include "cli/CommandLine.h"

#include <ostream>

namespace kelmar {

// out receives the field lines, messages one line per message box.
int RunSolveCommand(const TCommandLine& line, std::ostream& out, std::ostream& messages);

// --list-types: the titles of the type file, one a line.
int ListTypes(const TCommandLine& line, std::ostream& out, std::ostream& messages);

} // namespace kelmar
