// TProblemUi for the batch front end: the six field texts, tick states and
// captions live in memory; every message box becomes one line on a stream,
// and questions are answered from a queue (yes once it is empty).
#pragma once

#include "problem/Problem.h"
#include "solver/ElementTable.h"

#include <array>
#include <deque>
#include <ostream>
#include <string>

namespace kelmar {

class TMemoryUi final : public TProblemUi {
public:
    TMemoryUi(TProblem& problem, std::ostream& messages, std::deque<bool> answers);

    std::string FieldText(int k) const override { return fields_[Checked(k)]; }
    void SetFieldText(int k, const std::string& text) override { fields_[Checked(k)] = text; }
    bool Ticked(int k) const override { return ticked_[Checked(k)]; }
    void SetTickedState(int k, bool state) override;
    void SetFieldEditable(int k, bool on) override { editable_[Checked(k)] = on; }
    std::string Caption(int k) const override { return captions_[Checked(k)]; }
    void SetCaption(int k, const std::string& text) override { captions_[Checked(k)] = text; }
    std::string InfoText() const override { return info_; }
    void SetInfoText(const std::string& text) override { info_ = text; }
    std::optional<int> FocusedField() const override { return std::nullopt; }
    // "Erreur: TEXT", a line break inside the text written " / ".
    void ShowError(const std::string& text) override;
    // "Confirmation: TEXT -> oui" or " -> non".
    bool AskYesNo(const std::string& text) override;

private:
    static std::size_t Checked(int k);

    TProblem& problem_;
    std::ostream& messages_;
    std::deque<bool> answers_;
    std::array<std::string, ElementCount> fields_;
    std::array<std::string, ElementCount> captions_;
    std::array<bool, ElementCount> ticked_{};
    std::array<bool, ElementCount> editable_{};
    std::string info_;
};

} // namespace kelmar
