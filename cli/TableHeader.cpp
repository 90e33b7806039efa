#include "cli/TableHeader.h"

#include "cli/CommandLine.h"
#include "cli/TypeChoice.h"
#include "solver/ElementTable.h"

#include <array>

namespace kelmar {

void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    for (;;) {
        const std::size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return;
        line.remove_prefix(tab + 1);
    }
}

bool ReadTableHeader(std::string_view line, const TResolutionType& type, bool both,
                     TTableHeader& header, std::string& error) {
    std::vector<std::string_view> cells;
    SplitCells(line, cells);
    header = {};
    std::array<bool, ElementCount> seen{};
    for (const std::string_view name : cells) {
        const int k = ElementIndexByName(name, type);
        if (k != PassThrough) {
            if (seen[static_cast<std::size_t>(k)]) {
                error = "en-tête : l'élément " +
                        std::string(1, ElementLetters[static_cast<std::size_t>(k)]) +
                        " a deux colonnes (" + Quoted(name) + ")";
                return false;
            }
            seen[static_cast<std::size_t>(k)] = true;
        }
        header.Columns.push_back(k);
        header.Names.emplace_back(name);
    }

    for (std::size_t i = 0; i < cells.size(); ++i)
        if (header.Columns[i] == PassThrough) header.Output.append(cells[i]).push_back('\t');
    for (std::size_t k = 0; k < ElementCount; ++k) {
        const std::string& label = type.Labels[k];
        if (label.empty())
            header.Output.push_back(ElementLetters[k]);
        else
            header.Output.append(label);
        header.Output.push_back('\t');
    }
    if (both) header.Output.append("solution\t");
    header.Output.append("statut\n");
    return true;
}

} // namespace kelmar
