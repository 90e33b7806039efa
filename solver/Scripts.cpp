#include "solver/Scripts.h"

#include "solver/BaseSolvers.h"

namespace kelmar {

namespace {

struct TScriptRow {
    int Mask;
    std::string_view Script;
};

// The base solvers take (a, b, c), (a, b, C) and (a, b, A). "i" and "j"
// relabel the triangle without changing it; "p" passes to the polar triangle,
// which turns two given angles into two given sides.
constexpr TScriptRow ScriptTable[] = {
    {7, "1"},          // a b c
    {11, "5"},         // a b A
    {13, "j5j"},       // a c A
    {14, "ij3ji"},     // b c A
    {19, "i5i"},       // a b B
    {21, "j3j"},       // a c B
    {22, "ij5ji"},     // b c B
    {25, "p5p"},       // a A B
    {26, "pi5ip"},     // b A B
    {28, "p3p"},       // c A B
    {35, "3"},         // a b C
    {37, "ji5ij"},     // a c C
    {38, "iji5iji"},   // b c C
    {41, "pj5jp"},     // a A C
    {42, "pj3jp"},     // b A C
    {44, "pji5ijp"},   // c A C
    {49, "pij3jip"},   // a B C
    {50, "pij5jip"},   // b B C
    {52, "piji5ijip"}, // c B C
    {56, "p1p"},       // A B C
};

} // namespace

std::string_view CaseScript(int mask) noexcept {
    for (const TScriptRow& row : ScriptTable)
        if (row.Mask == mask) return row.Script;
    return {};
}

namespace {

int RunLetters(std::string_view script, TElementTable& t) {
    int code = Solved;
    for (char letter : script) {
        switch (letter) {
        case '1':
            code = Solve1(t);
            break;
        case '3':
            code = Solve3(t);
            break;
        case '5':
            code = Solve5(t);
            break;
        case 'i':
            SwapI(t);
            break;
        case 'j':
            SwapJ(t);
            break;
        case 'p':
            Polar(t);
            break;
        default:
            break;
        }
    }
    return code;
}

} // namespace

int RunScript(std::string_view script, TElementTable& t) {
    const TElementTable before = t;
    try {
        return RunLetters(script, t);
    } catch (...) {
        t = before;
        throw;
    }
}

} // namespace kelmar
