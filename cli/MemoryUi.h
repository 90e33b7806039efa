// TProblemUi for the batch front end: the six field texts, tick states and
// captions live in memory; every message box becomes one line on a stream
// (or nowhere, for the table mode, which reads the compute command's
// account instead), and questions are answered from a list (yes once it is
// used up).
#pragma once

#include "problem/Problem.h"
#include "solver/ElementTable.h"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

class TMemoryUi final : public TProblemUi {
public:
    // messages: where each box is written as one line; null: nowhere.
    TMemoryUi(TProblem& problem, std::ostream* messages, std::vector<bool> answers);

    std::string FieldText(int k) const override { return fields_[Checked(k)]; }
    void SetFieldText(int k, const std::string& text) override { SetField(k, text); }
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
    // Without copies: the field's storage and the caller's are reused.
    void CopyFieldText(int k, std::string& text) const override { text = fields_[Checked(k)]; }
    void SetFieldChars(int k, std::string_view text) override { SetField(k, text); }
    // As AskYesNo with the question's text, which is made only when it is
    // written.
    bool AskSolution(const TSolutionQuestion& question) override;
    // The solution the answer yes took in the last two-solution question
    // since the last Restart (0 Value, 1 Alt), −1 when none was put: the
    // figure's legend names the two solutions by their answers.
    int YesSolution() const { return yesSolution_; }
    // The number given with the field's text by SetField, until the text
    // changes.
    bool KnownFieldNumber(int k, double& number) const override {
        if (!known_[Checked(k)]) return false;
        number = numbers_[Checked(k)];
        return true;
    }

    // A click on box k: its state changes, then the tick rule runs, and
    // what it did is returned.
    TEntryOutcome Click(int k);
    // The same into outcome, whose text's storage is reused.
    void Click(int k, TEntryOutcome& outcome);

    // Field k's text set without a copy of a string.
    void SetField(int k, std::string_view text) {
        fields_[Checked(k)].assign(text);
        known_[Checked(k)] = false;
    }
    // The same, with the number the text is known to read as (the entry
    // rule's ParseAngle of it: the caller made the text from the number).
    void SetField(int k, std::string_view text, double number) {
        SetField(k, text);
        known_[Checked(k)] = true;
        numbers_[Checked(k)] = number;
    }
    // Field k's text without a copy.
    const std::string& Field(int k) const { return fields_[Checked(k)]; }
    // Back to the screen an installed type leaves, for the next problem:
    // fields empty, boxes unticked and read-only (no rule runs), answers from
    // the first again. Captions and information text stay. Keeps
    // the strings' storage, so that a run of problems allocates nothing here.
    void Restart();

private:
    // k as an index, after the bounds check (out_of_range beyond them).
    static std::size_t Checked(int k) {
        if (static_cast<unsigned>(k) >= static_cast<unsigned>(ElementCount)) OutOfRange();
        return static_cast<std::size_t>(k);
    }
    [[noreturn]] static void OutOfRange();
    // The next answer from the list; yes once it is used up.
    bool NextAnswer();

    TProblem& problem_;
    std::ostream* messages_;
    std::vector<bool> answers_;
    std::size_t nextAnswer_ = 0;
    int yesSolution_ = -1;
    std::array<std::string, ElementCount> fields_;
    std::array<std::string, ElementCount> captions_;
    std::array<bool, ElementCount> ticked_{};
    std::array<bool, ElementCount> editable_{};
    std::array<bool, ElementCount> known_{}; // numbers_[k] is what field k reads as
    std::array<double, ElementCount> numbers_{};
    std::string info_;
    std::string line_; // the box being written, as one line
};

// A message box's text as one line: CR LF, and a lone CR or LF, become " / ".
void AppendOneLine(std::string& line, std::string_view text);

} // namespace kelmar
