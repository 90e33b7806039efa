// The compute command on arbitrary element values under every mask and every
// convention: it ends with a code, with numbers and relations, or with an
// arithmetic fault, and after a fault the element table holds exactly what
// it held before.
//
// Input: byte 0 picks one of the twenty masks, byte 1 the complement flags
// (6 bits), byte 2 the angle signs and sign mode, byte 3 the answers; then
// six doubles, raw bits, for the Value fields.
#include "problem/Problem.h"
#include "solver/Solver.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using kelmar::ElementCount;
using kelmar::SideCount;

constexpr int SoughtCount = 3; // the fields a solved computation writes

class TFuzzUi final : public kelmar::TProblemUi {
public:
    explicit TFuzzUi(std::uint8_t answers) : answers_(answers) {}
    std::string FieldText(int k) const override { return fields_[static_cast<std::size_t>(k)]; }
    void SetFieldText(int k, std::string_view text) override {
        fields_[static_cast<std::size_t>(k)] = text;
        ++written;
        if (text.empty()) ++cleared;
    }
    bool Ticked(int) const override { return false; }
    void SetTickedState(int, bool) override {}
    void SetFieldEditable(int, bool) override {}
    std::string Caption(int k) const override {
        return std::string(1, kelmar::ElementLetters[static_cast<std::size_t>(k)]);
    }
    void SetCaption(int, const std::string&) override {}
    std::string InfoText() const override { return {}; }
    void SetInfoText(const std::string&) override {}
    std::optional<int> FocusedField() const override { return std::nullopt; }
    void ShowError(const std::string&) override { ++errors; }
    bool AskYesNo(const std::string&) override {
        const bool yes = answers_ & 1;
        answers_ >>= 1;
        return yes;
    }

    int written = 0, cleared = 0, errors = 0;

private:
    std::array<std::string, ElementCount> fields_;
    std::uint8_t answers_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4 + ElementCount * sizeof(double)) return 0;
    const auto& masks = kelmar::ThreeElementMasks;
    const int mask = masks[data[0] % masks.size()];

    kelmar::TProblem p;
    for (int k = 0; k < ElementCount; ++k) {
        p.Entered[static_cast<std::size_t>(k)] = mask & (1 << k);
        p.Labels[static_cast<std::size_t>(k)] =
            std::string(1, kelmar::ElementLetters[static_cast<std::size_t>(k)]);
        p.Complement[static_cast<std::size_t>(k)] = data[1] & (1 << k);
        std::memcpy(&p.Elements[static_cast<std::size_t>(k)].Value, data + 4 + 8 * k,
                    sizeof(double));
        p.Elements[static_cast<std::size_t>(k)].Alt = -1.25; // a marker to see Alt restored
    }
    static constexpr int Signs[] = {0, 1, -1, 1};
    for (int m = 0; m < SideCount; ++m)
        p.AngleSign[static_cast<std::size_t>(m)] = Signs[(data[2] >> (2 * m)) & 3];
    p.SignMode = Signs[(data[2] >> 6) & 3];

    const kelmar::TElementTable before = p.Elements;
    TFuzzUi ui(data[3]);
    try {
        kelmar::TSolvedCase c;
        kelmar::Compute(p, ui, c);
    } catch (const kelmar::ArithmeticFault&) {
        // Exactly the table from before the script, bit for bit (NaN included).
        if (std::memcmp(&before, &p.Elements, sizeof before) != 0) std::abort();
        // The sought fields cleared, nothing else written.
        if (ui.written != SoughtCount || ui.cleared != SoughtCount) std::abort();
        return 0;
    }
    // Every run writes the sought fields: cleared before the one error box
    // ("Pas de solution"), or the results.
    if (ui.written != SoughtCount) std::abort();
    if (ui.errors != 0 && (ui.errors != 1 || ui.cleared != SoughtCount)) std::abort();
    return 0;
}
