/*
 * Finds out what the fields would read for each solution by running the output step, WriteResults,
 * on an in-memory screen instead of the real one. ShownLabels does this once per solution and then
 * compares the recorded texts with the current fields to tell which solution is showing.
 * EnteredMask packs the entered flags into bits.
 */
#include "figure/ShownTexts.h"

#include <cstddef>

namespace kelmar::figure {

namespace {

// Records what the output step writes; it asks nothing (the choice is given).
class TRecordingUi final : public TProblemUi {
public:
    TRecordingUi(const std::array<std::string, ElementCount>& fields,
                 const std::array<std::string, ElementCount>& captions)
        : fields_(fields), captions_(captions) {}

    std::string FieldText(int k) const override { return fields_[At(k)]; }
    // The only setter that keeps anything; it changes the recorder's own copy, not the caller's
    // texts.
    void SetFieldText(int k, const std::string& text) override { fields_[At(k)] = text; }
    bool Ticked(int) const override { return false; }
    void SetTickedState(int, bool) override {}
    void SetFieldEditable(int, bool) override {}
    std::string Caption(int k) const override { return captions_[At(k)]; }
    void SetCaption(int, const std::string&) override {}
    std::string InfoText() const override { return {}; }
    void SetInfoText(const std::string&) override {}
    std::optional<int> FocusedField() const override { return std::nullopt; }
    void ShowError(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return true; }

    const std::array<std::string, ElementCount>& Fields() const { return fields_; }

private:
    static std::size_t At(int k) { return static_cast<std::size_t>(k); }

    std::array<std::string, ElementCount> fields_;
    std::array<std::string, ElementCount> captions_;
};

} // namespace

// Bit k stands for element k: elements 0, 1 and 4 give 1 + 2 + 16 = 19.
int EnteredMask(const TProblem& p) {
    int mask = 0;
    for (int k = 0; k < ElementCount; ++k)
        if (p.Entered[static_cast<std::size_t>(k)]) mask |= 1 << k;
    return mask;
}

TFigureLabels ShownLabels(const TProblem& p, const std::array<std::string, ElementCount>& fields,
                          const std::array<std::string, ElementCount>& captions,
                          const TNumberText& numberText) {
    TFigureLabels labels;
    labels.Names = p.Labels;
    for (int s = 0; s < 2; ++s) {
        // A fresh recorder for each solution, so texts written for the first cannot linger in the
        // second.
        TRecordingUi ui(fields, captions);
        WriteResults(p, ui, s, numberText);
        labels.Shown[static_cast<std::size_t>(s)] = ui.Fields();
    }
    // Solution 1 needs an exact match that solution 0 lacks; equal texts, or fields matching
    // neither, give 0.
    labels.Chosen = labels.Shown[1] == fields && labels.Shown[0] != fields ? 1 : 0;
    return labels;
}

} // namespace kelmar::figure
