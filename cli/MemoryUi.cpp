/*
 * Keeps the screen state of a problem in memory and passes each tick change to SetTicked, with
 * this object as the screen. Both kinds of question draw on one answer list through nextAnswer_,
 * so the order of questions decides which answer each gets. Restart rewinds it between problems.
 */
#include "cli/MemoryUi.h"

#include <stdexcept>
#include <utility>

namespace kelmar {

void AppendOneLine(std::string& line, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            line += " / ";
            // Skips the LF of a CR LF pair: "a\r\nb" gives "a / b", but "a\n\rb" gets two
            // separators.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
}

TMemoryUi::TMemoryUi(TProblem& problem, std::ostream* messages, std::vector<bool> answers)
    : problem_(problem), messages_(messages), answers_(std::move(answers)) {}

void TMemoryUi::OutOfRange() {
    throw std::out_of_range("element index");
}

void TMemoryUi::SetTickedState(int k, bool state) {
    if (ticked_[Checked(k)] == state) return;
    ticked_[Checked(k)] = state;
    SetTicked(problem_, *this, k);
}

TEntryOutcome TMemoryUi::Click(int k) {
    ticked_[Checked(k)] = !ticked_[Checked(k)];
    return SetTicked(problem_, *this, k);
}

void TMemoryUi::Click(int k, TEntryOutcome& outcome) {
    ticked_[Checked(k)] = !ticked_[Checked(k)];
    SetTicked(problem_, *this, k, outcome);
}

void TMemoryUi::ShowError(const std::string& text) {
    if (!messages_) return;
    // AppendOneLine only appends, so the previous box's text must go first.
    line_.clear();
    AppendOneLine(line_, text);
    *messages_ << "Erreur: " << line_ << '\n';
}

bool TMemoryUi::NextAnswer() {
    return nextAnswer_ < answers_.size() ? answers_[nextAnswer_++] : true;
}

bool TMemoryUi::AskSolution(const TSolutionQuestion& question) {
    yesSolution_ = question.YesSolution();
    // Either branch uses up exactly one answer, so silent and written runs decide alike.
    return messages_ ? AskYesNo(question.Text()) : NextAnswer();
}

bool TMemoryUi::AskYesNo(const std::string& text) {
    const bool yes = NextAnswer();
    if (messages_) {
        std::string line;
        AppendOneLine(line, text);
        *messages_ << "Confirmation: " << line << (yes ? " -> oui" : " -> non") << '\n';
    }
    return yes;
}

void TMemoryUi::Restart() {
    for (std::string& field : fields_)
        field.clear();
    ticked_ = {};
    editable_ = {};
    // Retires numbers_ too, which KnownFieldNumber reads only behind this flag.
    known_ = {};
    nextAnswer_ = 0;
    yesSolution_ = -1;
}

} // namespace kelmar
