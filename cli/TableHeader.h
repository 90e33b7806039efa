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
    bool Csv = false;               // comma-separated (cli/CsvRecords.h), else tabs
    // Lines for stderr, LF included: a copied column whose name is close to
    // an element's (cli/CloseNames.h).
    std::string Warnings;
};

// Splits a line (without its line end) at the tabs.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells);
// Splits text's first line, up to its first LF or the end of text, at the
// tabs, as SplitCells splits that line; returns the LF's position, or npos.
std::size_t SplitFirstLine(std::string_view text, std::vector<std::string_view>& cells);

// Reads the header, a line of tab-separated names or, with csv, a CSV record
// (its line feeds inside quotes included): each name is an element letter
// or an element name of the type (cli/TypeChoice.h), any other name a
// passthrough column. The output header is the passthrough names in input
// order, the type's six element names in index order (the letter where the
// type leaves one empty), then "solution" when both is set, then "statut",
// separated as the input is. Returns false with the French reason when an
// element has two columns, when a passthrough column has a name the output
// gives a column of its own ("statut", with both "solution"), when no
// column is an element and the names look separated otherwise (commas or
// semicolons without csv, tabs with it), or when the CSV is malformed.
bool ReadTableHeader(std::string_view line, const TResolutionType& type, bool both,
                     TTableHeader& header, std::string& error, bool csv = false);

} // namespace kelmar
