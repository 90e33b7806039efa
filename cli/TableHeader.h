// The header line of a table for kelmar-solve --table: which input columns
// are elements and which are copied through, and the output's header.
#pragma once

#include "restypes/ResolutionType.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

inline constexpr int PassThrough = -1;

struct TTableHeader {
    std::vector<int> Columns;       // per input column: element index, or PassThrough
    std::vector<std::string> Names; // per input column: the name in the header
    std::string Output;             // the output's header line, LF included
};

// Splits a line (without its line end) at the tabs.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells);

// Reads the header: each name is an element letter or an element name of the
// type (cli/TypeChoice.h), any other name a passthrough column. The output
// header is the passthrough names in input order, the type's six element
// names in index order (the letter where the type leaves one empty), then
// "solution" when both is set, then "statut". Returns false with the French
// reason when an element has two columns.
bool ReadTableHeader(std::string_view line, const TResolutionType& type, bool both,
                     TTableHeader& header, std::string& error);

} // namespace kelmar
