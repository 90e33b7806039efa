// Comma-separated tables for kelmar-solve --table --csv, as RFC 4180 writes
// them: records end with CR LF (or LF alone), fields are separated by
// commas, and a field holding a comma, a double quote or a line break is
// enclosed in double quotes, a double quote inside it written twice
// ('"a ""b"", c"' is «a "b", c»). A record may therefore span lines.
//
// Read leniently where the meaning is plain, strictly where it is not: a
// double quote inside an unquoted field, text after a closing quote and a
// quote never closed make the record's error, not a guess.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

// Record ends looked for in a text that grows, or one after another: where
// the search stands.
struct TCsvScan {
    std::size_t At = 0; // text before At has been read; a record begins at 0
    int State = 0;      // inside quotes or not, at At
};

// The offset of the next line feed from scan.At that ends a record (the
// first outside quotes), scan then past it; npos when text holds none, scan
// then at its end, ready to go on once more text is appended.
std::size_t NextCsvRecordEnd(std::string_view text, TCsvScan& scan);

// The line feed that ends the record beginning at text[0], or npos.
std::size_t CsvRecordEnd(std::string_view text);

// The offset just past the line feed that ends the last whole record of
// text, which begins at a record's start; 0 when there is none.
std::size_t CsvWholeRecords(std::string_view text);

// Splits one record, without its line feed (a CR before it is dropped),
// into its fields. A field in quotes is stored unquoted in storage, which
// the cells then point into (storage is cleared and reserved here; it must
// outlive the cells). False with the French reason for a malformed record
// ("guillemet non fermé dans le champ 2").
bool SplitCsvRecord(std::string_view record, std::vector<std::string_view>& cells,
                    std::string& storage, std::string& error);

// Appends cell to out as a CSV field: in quotes, its quotes doubled, when it
// holds a comma, a double quote, a CR or a LF; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view cell);

} // namespace kelmar
