/*
 * Turns a table's first line into a column map for the rows and the header line of the output.
 * ReadTableHeader splits the line at tabs or as a CSV record, looks each name up in the type, and
 * fills Columns and Names in step, so that one index serves both and the row's cell. Output is
 * built after the last name has passed, in the order in which AppendRow later writes the cells. On
 * false, header may be partly filled and error holds the reason.
 */
#include "cli/TableHeader.h"

#include "cli/CloseNames.h"
#include "cli/CommandLine.h"
#include "cli/CsvRecords.h"
#include "cli/TypeChoice.h"
#include "solver/ElementTable.h"

#include <array>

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

} // namespace

void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    for (;;) {
        // Without a tab, substr takes the rest as the last cell. Empty cells are kept: two tabs
        // between x and y give "x", "" and "y", and an empty line gives one empty cell.
        const std::size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return;
        line.remove_prefix(tab + 1);
    }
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
