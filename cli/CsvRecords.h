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
    std::size_t At = 0;          // text before At has been read; a record begins at 0
    int State = 0;               // inside quotes or not, at At
    std::size_t RecordStart = 0; // where the record being read begins
    std::size_t OpenedAt = 0;    // the opening quote of the last quoted field
};

// A record spans lines only inside quotes; a quote that is still open this
// many bytes past its record's start is taken as a stray one (a record of a
// table is a few dozen bytes), so that one quote never swallows the rest of
// a large table: the record is cut at the end of the line where that quote
// opened, refused as unclosed, and reading goes on at the next line.
inline constexpr std::size_t CsvRecordCap = std::size_t{1} << 20;

// The offset of the next line feed from scan.At that ends a record (the
// first outside quotes, or the one that cuts a record past CsvRecordCap),
// scan then past it; npos when text holds none, scan then at its end, ready
// to go on once more text is appended.
std::size_t NextCsvRecordEnd(std::string_view text, TCsvScan& scan);

// The line feed that ends the record beginning at text[0], or npos.
std::size_t CsvRecordEnd(std::string_view text);

// The same in text that holds nothing but whole records (a block the table
// reader handed out): a quote still open at text's end makes the record end
// at the line feed after that quote (it was left open at the end of the
// input), with unclosed set; npos only for a last record without a line
// feed.
std::size_t CsvRecordEndInBlock(std::string_view text, bool& unclosed);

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
