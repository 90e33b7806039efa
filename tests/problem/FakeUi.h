// An in-memory TProblemUi for the rule tests: it records every message box
// and field write, answers questions from a queue, and, like a check box,
// runs the tick rule when its state changes.
#pragma once

#include "problem/Problem.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace kelmar {

class TFakeUi final : public TProblemUi {
public:
    explicit TFakeUi(TProblem& p) : p_(p) {}

    std::array<std::string, ElementCount> Fields;
    std::array<bool, ElementCount> Ticks{};
    std::array<bool, ElementCount> Editable{};
    std::array<std::string, ElementCount> Captions{"a", "b", "c", "A", "B", "C"};
    std::string Info;
    std::optional<int> Focus;
    std::deque<bool> Answers;           // consumed by AskYesNo; a question beyond them fails
    std::vector<std::string> Errors;    // ShowError texts
    std::vector<std::string> Questions; // AskYesNo texts
    std::vector<std::pair<std::string, std::string>> Candidates; // of each two-solution question
    std::vector<int> YesSolutions; // of each two-solution question: the solution "Oui" takes
    std::vector<std::string> Log;  // "tick k on|off", "field k <text>", in call order

    std::string FieldText(int k) const override { return Fields[k]; }
    void SetFieldText(int k, std::string_view text) override {
        Fields[k] = text;
        Log.push_back("field " + std::to_string(k) + " " + std::string(text));
    }
    bool Ticked(int k) const override { return Ticks[k]; }
    void SetTickedState(int k, bool state) override {
        if (Ticks[k] == state) return;
        Ticks[k] = state;
        Log.push_back("tick " + std::to_string(k) + (state ? " on" : " off"));
        SetTicked(p_, *this, k);
    }
    void SetFieldEditable(int k, bool on) override { Editable[k] = on; }
    std::string Caption(int k) const override { return Captions[k]; }
    void SetCaption(int k, const std::string& text) override { Captions[k] = text; }
    std::string InfoText() const override { return Info; }
    void SetInfoText(const std::string& text) override { Info = text; }
    std::optional<int> FocusedField() const override { return Focus; }
    void ShowError(const std::string& text) override { Errors.push_back(text); }
    bool AskSolution(const TSolutionQuestion& question) override {
        Candidates.emplace_back(question.IfYes(), question.IfNo());
        YesSolutions.push_back(question.YesSolution());
        return AskYesNo(question.Text());
    }
    bool AskYesNo(const std::string& text) override {
        Questions.push_back(text);
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return true;
        }
        const bool yes = Answers.front();
        Answers.pop_front();
        return yes;
    }

    // What the user does: type into the field, then click the box (or, when
    // it is ticked already, leave the field); what the rule did.
    TEntryOutcome Type(int k, const std::string& text) {
        Fields[k] = text;
        if (Ticks[k]) return ApplyEntry(p_, *this, k);
        Ticks[k] = true;
        Log.push_back("tick " + std::to_string(k) + " on");
        return SetTicked(p_, *this, k);
    }

private:
    TProblem& p_;
};

// A resolution type with the names p q r P Q R (so that questions and
// relations show which list they took their names from).
inline TResolutionType TestType(std::array<bool, ElementCount> complement = {},
                                std::array<int, SideCount> signs = {}, int signMode = 0) {
    TResolutionType t;
    t.Title = "Essai";
    t.Labels = {"p", "q", "r", "P", "Q", "R"};
    t.Complement = complement;
    t.AngleSign = signs;
    t.SignMode = signMode;
    t.InfoText = "Essai\r\n";
    return t;
}

// The compute command on the fake screen, and its account.
inline TSolvedCase RunCompute(TProblem& p, TProblemUi& ui) {
    TSolvedCase c;
    Compute(p, ui, c);
    return c;
}

inline void Install(TProblem& p, TProblemUi& ui, const TResolutionType& t) {
    ApplyResolutionType(p, ui, [&] { return std::optional<TResolutionType>(t); });
}

} // namespace kelmar
