// kelmar-solve --table: a table of problems in, a table of solutions out, in
// input order, streamed in blocks of rows. With --jobs 1 every row is solved
// on the calling thread; otherwise blocks go through an ordered pipeline
// (oneTBB parallel_pipeline: read in order, solve in parallel, write in
// order), one reused worker per thread.
#pragma once

#include "cli/CommandLine.h"

namespace kelmar {

// Reads the table from line.InputFile or standard input, writes the result
// to standard output and the messages to standard error. Returns ExitSolved
// when every row is ok, ExitErrorBox when some row is not, ExitUsage for a
// bad header or an unknown type, ExitIo when the table or the type file
// cannot be read or the output cannot be written, ExitFault when a fault
// outside the rows (memory exhausted) ends the run.
int RunTableCommand(const TCommandLine& line);

} // namespace kelmar
