// Resolution types: the record the window installs, and the reader of the
// configuration file "Kelmar.cnf" (in the current directory) they come from.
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
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

struct TResolutionType {
    std::string Title;                 // the selector text
    std::array<std::string, 6> Labels; // element names, index order a b c A B C
    std::array<bool, 6> Complement{};  // typed and shown as 90 − x (side) or 180 − x (angle)
    std::array<int, 3> AngleSign{};    // A B C: +1, −1, or 0 when unset
    int SignMode = 0;                  // 1: signed angles in use, 0: not
    std::string InfoText;              // shown lines, each followed by CR LF
};

inline constexpr const char* ConfigFileName = "Kelmar.cnf";

// The file could not be opened or read. what() is "Fichier introuvable",
// "Accès au fichier refusé" or "Erreur E/S %d" (the system's error number).
class IoFault : public std::runtime_error {
public:
    explicit IoFault(int errorNumber);
    int ErrorNumber() const noexcept { return errorNumber_; }

private:
    int errorNumber_;
};

// The titles in file order, each handed to append as soon as it is read (so a
// read fault leaves the caller with the titles read so far). A missing file
// lists nothing, silently; a file that exists but cannot be read throws IoFault.
void LoadTypeTitles(const std::function<void(const std::string&)>& append,
                    const std::filesystem::path& file = ConfigFileName);
std::vector<std::string> LoadTypeTitles(const std::filesystem::path& file = ConfigFileName);

// The first paragraph whose title line equals title, or nothing when there is
// none (or the title is the file's last line). Throws IoFault when the file
// cannot be opened or read, a missing file included.
std::optional<TResolutionType>
ReadResolutionType(std::string_view title, const std::filesystem::path& file = ConfigFileName);

// The three lines the user is shown when a selected title is no longer in the
// file, joined by CR LF.
inline constexpr std::string_view TypeNotFoundMessage =
    "Ce paragraphe ne se trouve plus\r\ndans le fichier de configuration.\r\nRelancer Kelmar.";

} // namespace kelmar
