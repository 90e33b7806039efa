#include "cli/MemoryUi.h"

#include <stdexcept>
#include <utility>

namespace kelmar {

namespace {

// One message box, one line: CR LF, and a lone CR or LF, become " / ".
std::string OneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            line += " / ";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    return line;
}

} // namespace

TMemoryUi::TMemoryUi(TProblem& problem, std::ostream& messages, std::deque<bool> answers)
    : problem_(problem), messages_(messages), answers_(std::move(answers)) {}

std::size_t TMemoryUi::Checked(int k) {
    if (k < 0 || k >= ElementCount) throw std::out_of_range("element index");
    return static_cast<std::size_t>(k);
}

void TMemoryUi::SetTickedState(int k, bool state) {
    if (ticked_[Checked(k)] == state) return;
    ticked_[Checked(k)] = state;
    SetTicked(problem_, *this, k);
}

void TMemoryUi::ShowError(const std::string& text) {
    messages_ << "Erreur: " << OneLine(text) << '\n';
}

bool TMemoryUi::AskYesNo(const std::string& text) {
    bool yes = true;
    if (!answers_.empty()) {
        yes = answers_.front();
        answers_.pop_front();
    }
    messages_ << "Confirmation: " << OneLine(text) << (yes ? " -> oui" : " -> non") << '\n';
    return yes;
}

} // namespace kelmar
