// The configuration file "Kelmar.cnf" (in the current directory) on disk: the
// list of its titles and the reading of one paragraph.
//
// File format: paragraphs separated by lines that are exactly "---".
//   line 1  title (matched exactly, case-sensitive)
//   line 2  element names, comma-separated, in the order a b c A B C
//           (verbatim, blanks included; at most six used; missing ones empty)
//   line 3  complement flags: character k = 'O' marks element k − 1
//   line 4  sign rules of A B C: 'R' +1, 'S' −1; any other character at one
//           of the three positions switches signed angles off
//   line 5… information text up to "---" or the end; lines starting with ';'
//           are comments
// A line ends at CR LF, CR or LF; a byte 0x1A ends the file; reading past the
// end gives empty lines. A file that is valid UTF-8 (a leading byte-order mark
// is skipped) is read as UTF-8, any other as Windows-1252. Every string this
// header hands out is UTF-8.
//
// The rules themselves are in TypeParagraphs.h (paragraphs), LineReader.h
// (line ends) and TextDecoding.h (encoding).
#pragma once

#include "restypes/IoFault.h"
#include "restypes/TypeRecord.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

inline constexpr const char* ConfigFileName = "Kelmar.cnf";

// The titles in file order, each handed to append as soon as it is read (so a
// read fault leaves the caller with the titles read so far, see
// ReadTypeTitles). A missing file lists nothing, silently; a file that exists
// but cannot be read throws IoFault.
void LoadTypeTitles(const std::function<void(const std::string&)>& append,
                    const std::filesystem::path& file = ConfigFileName);
std::vector<std::string> LoadTypeTitles(const std::filesystem::path& file = ConfigFileName);

// Throws IoFault when the file cannot be opened for reading, a missing file
// included: a file the user named must exist even when no type is read from it.
void CheckTypeFile(const std::filesystem::path& file);

// The first paragraph whose title line equals title, or nothing when there is
// none (or the title is the file's last line). Throws IoFault when the file
// cannot be opened or read, a missing file included.
std::optional<TResolutionType>
ReadResolutionType(std::string_view title, const std::filesystem::path& file = ConfigFileName);

// The three lines the user is shown when ReadResolutionType finds nothing for
// a selected title, joined by CR LF.
inline constexpr std::string_view TypeNotFoundMessage =
    "Ce paragraphe ne se trouve plus\r\ndans le fichier de configuration.\r\nRelancer Kelmar.";

} // namespace kelmar
