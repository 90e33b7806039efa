#include "cli/TableHeader.h"

#include "cli/CloseNames.h"
#include "cli/CommandLine.h"
#include "cli/CsvRecords.h"
#include "cli/TypeChoice.h"
#include "solver/ElementTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kelmar {

namespace {

constexpr std::string_view StatusColumn = "statut";
constexpr std::string_view SolutionColumn = "solution";

void AppendName(TTableHeader& header, std::string_view name) {
    if (header.Csv)
        AppendCsvField(header.Output, name);
    else
        header.Output.append(name);
    // The separator follows the name even when no other passthrough or element comes after it,
    // because the status column still closes the line.
    header.Output.push_back(header.Csv ? ',' : '\t');
}

// The cells of text's first line: the text up to its first LF (with
// toLineEnd) or all of it, cut at the tabs. Returns the LF's position, or
// npos when there is none (or without toLineEnd).
template <bool ToLineEnd>
std::size_t CutCells(std::string_view text, std::vector<std::string_view>& cells) {
    cells.clear();
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t start = 0; // of the cell being read
    std::size_t lineEnd = std::string_view::npos;
#ifdef __SSE2__
    // Sixteen characters at a time: masks of the tabs and line feeds among
    // them, then one cell per tab bit before the first line feed. A cell of
    // a few characters costs neither a search call of its own nor a branch
    // per character, and the line's end is found in the same pass.
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lf = _mm_set1_epi8('\n');
    // Cuts the cells of a chunk at at; true at the line's end.
    const auto cutChunk = [&](const char* chunk, std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk));
        auto tabs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab)));
        unsigned lfs = 0;
        if constexpr (ToLineEnd) {
            lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
            if (lfs != 0) tabs &= (lfs & -lfs) - 1; // the tabs before the first
        }
        for (; tabs != 0; tabs &= tabs - 1) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(tabs));
            cells.emplace_back(data + start, end - start);
            start = end + 1;
        }
        if (lfs == 0) return false;
        lineEnd = at + static_cast<std::size_t>(std::countr_zero(lfs));
        return true;
    };
    bool ended = false;
    std::size_t at = 0;
    for (; !ended && size - at >= 16; at += 16)
        ended = cutChunk(data + at, at);
    if (!ended && at < size) {
        // The last characters, padded with NULs (neither tab nor LF) to sixteen.
        std::array<char, 16> rest{};
        std::memcpy(rest.data(), data + at, size - at);
        cutChunk(rest.data(), at);
    }
#else
    if constexpr (ToLineEnd) lineEnd = text.find('\n');
    const std::string_view line = text.substr(0, lineEnd);
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        cells.emplace_back(data + start, tab - start);
#endif
    cells.emplace_back(data + start, std::min(lineEnd, size) - start);
    return lineEnd;
}

} // namespace

void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    CutCells<false>(line, cells);
}

std::size_t SplitFirstLine(std::string_view text, std::vector<std::string_view>& cells) {
    return CutCells<true>(text, cells);
}

bool ReadTableHeader(std::string_view line, const TResolutionType& type, bool both,
                     TTableHeader& header, std::string& error, bool csv) {
    std::vector<std::string_view> cells;
    std::string storage;
    header = {};
    header.Csv = csv;
    if (!csv) {
        SplitCells(line, cells);
    } else if (std::string why; !SplitCsvRecord(line, cells, storage, why)) {
        error = "en-tête : CSV incorrect, " + why;
        return false;
    }
    std::array<bool, ElementCount> seen{};
    bool anyElement = false;
    for (const std::string_view name : cells) {
        const int k = ElementIndexByName(name, type);
        if (k != PassThrough) {
            // The test is on the element's index, not its spelling, so a letter and the type's
            // name for the same element collide too.
            if (seen[static_cast<std::size_t>(k)]) {
                error = "en-tête : l'élément " +
                        std::string(1, ElementLetters[static_cast<std::size_t>(k)]) +
                        " a deux colonnes (" + Quoted(name) + ")";
                return false;
            }
            seen[static_cast<std::size_t>(k)] = true;
            anyElement = true;
        } else if (name == StatusColumn || (both && name == SolutionColumn)) {
            error = "en-tête : la colonne recopiée " + Quoted(name) +
                    " porte le nom d'une colonne que la sortie ajoute ; renommez-la";
            return false;
        } else if (const std::optional<std::string> close = CloseElementName(name, type)) {
            header.Warnings += "kelmar-solve : attention : la colonne " + Quoted(name) +
                               " n'est pas un élément, elle est recopiée ; vouliez-vous dire " +
                               Quoted(*close) + " ?\n";
        }
        header.Columns.push_back(k);
        // Copied into a string, because the views in cells borrow their text and header outlives
        // this call.
        header.Names.emplace_back(name);
    }
    // A table separated otherwise reads as one column of names, none an element.
    if (!anyElement && line.find_first_of(csv ? "\t;" : ",;") != std::string_view::npos) {
        error = "en-tête : aucune colonne d'élément (" + ElementNamesText(type) + ") ; " +
                (csv ? "avec --csv les colonnes sont séparées par des virgules, sans --csv par "
                       "des tabulations"
                     : "les colonnes sont séparées par des tabulations ; pour un tableau séparé "
                       "par des virgules, --csv");
        return false;
    }

    // For columns id, a, note where a alone is an element, the output starts with id and note; a
    // comes back among the six element columns.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (header.Columns[i] == PassThrough) AppendName(header, header.Names[i]);
    for (std::size_t k = 0; k < ElementCount; ++k) {
        const std::string& label = type.Labels[k];
        AppendName(header, label.empty() ? std::string_view(&ElementLetters[k], 1)
                                         : std::string_view(label));
    }
    if (both) AppendName(header, SolutionColumn);
    header.Output.append(StatusColumn).push_back('\n');
    return true;
}

} // namespace kelmar
