#include "cli/CsvRecords.h"

namespace kelmar {

namespace {

constexpr char Quote = '"';

// Where a field's reading stands after a character.
enum class TState {
    FieldStart,  // at the beginning of a field
    Unquoted,    // inside a field without quotes
    Quoted,      // inside quotes
    QuoteInside, // after a quote inside quotes: the closing one, or the first of a pair
};

TState Next(TState state, char c) {
    switch (state) {
    case TState::FieldStart:
        return c == Quote ? TState::Quoted : c == ',' ? TState::FieldStart : TState::Unquoted;
    case TState::Unquoted:
        return c == ',' ? TState::FieldStart : TState::Unquoted;
    case TState::Quoted:
        return c == Quote ? TState::QuoteInside : TState::Quoted;
    case TState::QuoteInside:
        return c == Quote ? TState::Quoted : c == ',' ? TState::FieldStart : TState::Unquoted;
    }
    return state;
}

} // namespace

std::size_t NextCsvRecordEnd(std::string_view text, TCsvScan& scan) {
    auto state = static_cast<TState>(scan.State);
    std::size_t i = scan.At;
    const auto endAt = [&](std::size_t end) {
        scan = {end + 1, static_cast<int>(TState::FieldStart), end + 1, 0};
        return end;
    };
    // Outside quotes, a line without a quote ends where the line does.
    if (state != TState::Quoted && state != TState::QuoteInside) {
        const std::size_t lineEnd = text.find('\n', i);
        if (lineEnd != std::string_view::npos &&
            text.substr(i, lineEnd - i).find(Quote) == std::string_view::npos)
            return endAt(lineEnd);
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            if (state != TState::Quoted) return endAt(i);
            // A stray quote: the record ends with the line it opened on.
            if (i - scan.RecordStart >= CsvRecordCap) return endAt(text.find('\n', scan.OpenedAt));
            continue;
        }
        const TState next = Next(state, c);
        if (state == TState::FieldStart && next == TState::Quoted) scan.OpenedAt = i;
        state = next;
    }
    scan.At = text.size();
    scan.State = static_cast<int>(state);
    return std::string_view::npos;
}

std::size_t CsvRecordEnd(std::string_view text) {
    TCsvScan scan;
    return NextCsvRecordEnd(text, scan);
}

std::size_t CsvRecordEndInBlock(std::string_view text, bool& unclosed) {
    TCsvScan scan;
    const std::size_t end = NextCsvRecordEnd(text, scan);
    unclosed = end == std::string_view::npos && scan.State == static_cast<int>(TState::Quoted);
    return unclosed ? text.find('\n', scan.OpenedAt) : end;
}

std::size_t CsvWholeRecords(std::string_view text) {
    // Without any quote, whole records are whole lines.
    if (text.find(Quote) == std::string_view::npos) {
        const std::size_t last = text.rfind('\n');
        return last == std::string_view::npos ? 0 : last + 1;
    }
    TCsvScan scan;
    std::size_t whole = 0;
    while (NextCsvRecordEnd(text, scan) != std::string_view::npos)
        whole = scan.At;
    return whole;
}

bool SplitCsvRecord(std::string_view record, std::vector<std::string_view>& cells,
                    std::string& storage, std::string& error) {
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    cells.clear();
    storage.clear();
    // Unquoted, a record is never longer: the cells' views stay valid.
    storage.reserve(record.size());
    const auto field = [&](std::size_t from) { return std::string_view(storage).substr(from); };
    const auto fail = [&](const char* what) {
        error = std::string(what) + " dans le champ " + std::to_string(cells.size() + 1);
        return false;
    };
    std::size_t start = 0;
    TState state = TState::FieldStart;
    for (const char c : record) {
        const TState next = Next(state, c);
        if (state == TState::Unquoted && c == Quote)
            return fail("guillemet dans un champ sans guillemets");
        if (state == TState::QuoteInside && next == TState::Unquoted)
            return fail("texte après le guillemet fermant");
        if (next == TState::FieldStart) {
            cells.push_back(field(start));
            start = storage.size();
        } else if (!(c == Quote && (state == TState::FieldStart || state == TState::Quoted))) {
            // Every character but the opening quote and the first of each pair.
            storage.push_back(c);
        }
        state = next;
    }
    if (state == TState::Quoted) return fail("guillemet non fermé");
    cells.push_back(field(start));
    return true;
}

void AppendCsvField(std::string& out, std::string_view cell) {
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(cell);
        return;
    }
    out.push_back(Quote);
    for (const char c : cell) {
        if (c == Quote) out.push_back(Quote);
        out.push_back(c);
    }
    out.push_back(Quote);
}

} // namespace kelmar
