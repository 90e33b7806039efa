// The state of the current problem and the rules that run on it: ticking an
// element, leaving its field, "RàZ", installing a resolution type, and the
// compute command. Free of any toolkit. The rules are functions of values:
// the entry rule (EnterValue) takes a typed text or its number and returns
// its outcome; the compute command (ComputeCase) fills the account of the
// computation (TSolvedCase), whose results are numbers in the displayed
// conventions or relations. The window, the table mode and the Python
// module call them; TProblemUi is the window's screen, and SetTicked,
// ApplyEntry and Compute are its skin over these functions: texts read from
// fields, results written into them, questions and error boxes shown where
// they come.
//
// Data path: control event -> rule here -> solver on Elements -> account ->
// field text. The front ends read the account (problem/EntryOutcome.h,
// problem/SolvedCase.h), not the screen.
//
// Faults: an ArithmeticFault (solver, angle reader) or IoFault (resolution
// type file) raised inside a rule leaves the rule at once as the exception;
// the front end's default handler shows what() with a full stop appended.
// After a fault of the solution script, Elements hold what they held before
// it (RunScript restores them).
#pragma once

#include "angletext/AngleText.h"
#include "problem/EntryOutcome.h"
#include "problem/SolvedCase.h"
#include "restypes/ResolutionType.h"
#include "solver/ElementTable.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelmar {

struct TProblem {
    // Entered and computed values, degrees, internal form.
    TElementTable Elements{};
    // Ticked, and the field holds a value the entry rule passed.
    std::array<bool, ElementCount> Entered{};
    // Element names of the current type.
    std::array<std::string, ElementCount> Labels;
    // Element typed and shown as its complement.
    std::array<bool, ElementCount> Complement{};
    // Sign factors of A, B, C, indexed by AngleSlot: +1, −1 or 0.
    std::array<int, SideCount> AngleSign{};
    // 0 off; else ±1, the orientation of the triangle.
    int SignMode = 0;
    // Boundaries taken as limits (kelmar-solve --limits, the module's
    // limits=True; never the window): the entry rule accepts 0 and 180 and
    // reduces a signed angle into (−180, 180]; the compute command solves
    // flat and degenerate triangles as the limit of the nearby ones
    // (TBoundaries::Limits) and writes 0 and 180 as numbers. Left alone by
    // the installation of a type.
    bool Limits = false;
};

// The sign rule of a type with signed angles: the factor between angle k's
// magnitude in the triangle (after its complement) and its signed, shown
// value, the angle's sign letter times the triangle's orientation SignMode;
// 1 for a side, an angle whose sign is unset, or a type without signs.
int SignFactor(const TProblem& p, int k);

// The captions of the six check boxes, which a relation names ('= C').
using TCaptions = std::array<std::string, ElementCount>;

// The text of a number, for a front end that writes it whole (the figure).
using TNumberText = std::function<std::string(double)>;

// The two-solution question of the output step, for element k, the first
// sought one whose two solutions differ (p as the script left it).
class TSolutionQuestion {
public:
    TSolutionQuestion(const TProblem& p, int k, const TCaptions& captions)
        : p_(p), k_(k), captions_(captions) {}

    // "Deux solutions : c > 45.9 ?": the element's name and the middle of
    // its two values, rounded to hundredths, in the displayed convention.
    std::string Text() const;
    // The element's name and value as the answer yes, or no, would write it
    // ("c = 79.8791673400146").
    std::string IfYes() const;
    std::string IfNo() const;
    // The solution the answer yes takes: 0 Value, 1 Alt.
    int YesSolution() const { return SolutionFor(true); }
    // The solution an answer takes.
    int SolutionFor(bool yes) const;

private:
    std::string Shown(bool yes) const;

    const TProblem& p_;
    int k_;
    const TCaptions& captions_;
};

// The window's screen, as its rules reach it. k is an element index 0..ElementCount − 1.
class TProblemUi {
public:
    virtual ~TProblemUi() = default;

    virtual std::string FieldText(int k) const = 0;
    virtual void SetFieldText(int k, std::string_view text) = 0;
    virtual bool Ticked(int k) const = 0;
    // Changes the box; when the state actually changes, runs SetTicked(k) at
    // once, as a click would.
    virtual void SetTickedState(int k, bool state) = 0;
    // on: editable, window background, reached by Tab; off: read-only, menu
    // background, skipped by Tab.
    virtual void SetFieldEditable(int k, bool on) = 0;
    virtual std::string Caption(int k) const = 0;
    virtual void SetCaption(int k, const std::string& text) = 0;
    virtual std::string InfoText() const = 0;
    virtual void SetInfoText(const std::string& text) = 0;
    // The element whose field has the keyboard focus, if any.
    virtual std::optional<int> FocusedField() const = 0;
    // Modal error box (caption "Erreur").
    virtual void ShowError(const std::string& text) = 0;
    // Modal question (caption "Confirmation"); false only for "&Non".
    virtual bool AskYesNo(const std::string& text) = 0;
    // The two-solution question, for a screen that shows what is being
    // chosen (the question's texts, the element's name and value as each
    // answer would write them, the solution the answer yes takes). By
    // default the plain question.
    virtual bool AskSolution(const TSolutionQuestion& question) {
        return AskYesNo(question.Text());
    }
};

// Selector entry 0, "Triangle sphérique".
TResolutionType BuiltInType();

// The mask of the elements p holds as given (Entered).
int GivenMask(const TProblem& p);

// ---- The rules on values ----

// The entry rule: text, typed for element k, or the number it reads as when
// number is given (a front end that typed the text from a number, the
// Python module's floats: it is taken without reading the text again),
// through the read, sign, complement and range rules into
// p.Elements[k].Value, and whether element k is then given (p.Entered[k]:
// only when Entered). With p.Limits, a signed angle is first reduced into
// (−180, 180] (200 is −160) and the range is [0, 180]. Returns what came of
// it; SignConflict is for the caller to show (SignConflictMessage). Throws
// ArithmeticFault: Overflow for a number beyond the double range ('1E400'),
// InvalidOperation for an infinite one ('1E5120') times an unset sign;
// element k is then not given.
TEntryKind EnterValue(TProblem& p, int k, std::string_view text, const double* number = nullptr);

// Installs type into p: names, complements, signs and the sign mode; no
// element given. Null clears the type and leaves SignMode as it was (the
// state a selection that was not found leaves).
void InstallResolutionType(TProblem& p, const TResolutionType* type);

// The answers to the compute command's two questions, for a front end that
// settles them beforehand.
struct TCaseAnswers {
    bool Positive = true; // "A positif ?": three sides given, signed angles on
    bool Yes = true;      // "Deux solutions : c > 45.9 ?"
};

// The compute command on values: the count of the elements p holds as given,
// the solution script, the orientation and two-solution questions answered
// by answers, and the output step, all into c (Mask, Givens, Solved, End,
// Code, Message, Chosen, Results in the displayed conventions with their
// relations naming captions, Trace; Typed and FocusedEntry are the front
// end's). Returns true when solved. p.Elements then hold the table after the
// script (also after "Pas de solution"), p.SignMode the orientation. A fault
// of the script propagates, c holding its message (End Fault) and
// p.Elements what they held before it. It is CountCase, RunCase, Orient
// when AsksOrientation, and AccountSolution of the answer's solution.
bool ComputeCase(TProblem& p, TSolvedCase& c, const TCaseAnswers& answers,
                 const TCaptions& captions);

// The steps of ComputeCase, for a front end that asks its questions where
// they come (the window) or writes both solutions (--both).
//
// Begins the account of the givens p holds (Mask, Givens, Solved; the rest
// of c as before any computation, but Typed and FocusedEntry) and counts
// them: false, with End TooFew or TooMany and its message, unless three.
bool CountCase(const TProblem& p, TSolvedCase& c);
// After CountCase: the solution script, into c and p.Elements; false, with
// End NoSolution and its message, when the solver's code is not 0. A fault
// propagates as ComputeCase says.
bool RunCase(TProblem& p, TSolvedCase& c);
// The command asks the orientation question (three sides given, signed
// angles on) once the script has solved the triangle.
bool AsksOrientation(const TProblem& p);
// "A positif ?", naming angle A.
std::string OrientationQuestion(const TProblem& p);
// The orientation answered: SignMode becomes A's sign letter for yes, its
// opposite for no.
void Orient(TProblem& p, bool positive);
// After the script: the solution an answer to the two-solution question
// takes (0 Value, 1 Alt); 0 when there is no question.
int SolutionFor(const TProblem& p, const TSolvedCase& c, bool yes);
// The output step on values, after the script and the orientation: every
// sought element of solution s (0 Value, 1 Alt) as a number in the type's
// conventions or as a relation to another element, into c.Results;
// c.Chosen = s.
void AccountSolution(const TProblem& p, TSolvedCase& c, int s, const TCaptions& captions);
// The number the output step writes for sought element k holding v (a Value
// or an Alt): v in the type's conventions, its complement where the type
// shows one, then signed; nothing when it writes a relation to the opposite
// element instead (v is 0, 180, or an undetermined marker). With p.Limits, 0
// and 180 are numbers, and only the markers are relations: OpenMarker is
// then written as its relation to the other open elements ("= 180 - Z").
std::optional<double> ShownNumber(const TProblem& p, int k, double v);
// The compute command's count and solution script on a table of one's own,
// with no question: givens are the values in internal form, mask the
// elements given. An ArithmeticFault of the script becomes the account's
// message (End Fault); never throws otherwise but for memory.
TSolvedCase SolveGivens(int mask, const TElementTable& givens);
// The six texts the output step writes for solution s (0 Value, 1 Alt) of a
// solved case, in p's conventions (p as the computation left it); a given
// element keeps its typed text.
std::array<std::string, ElementCount> SolutionTexts(const TProblem& p, const TSolvedCase& c, int s,
                                                    const TCaptions& captions,
                                                    const TNumberText& numberText = FormatNumber);

// ---- The window's skin over them ----

// The tick rule (box k clicked): ticked, the field editable and the entry
// rule's outcome; unticked, read-only, not given, NotTicked.
TEntryOutcome SetTicked(TProblem& p, TProblemUi& ui, int k);
// The entry rule on field k (it loses the focus): EnterValue of its text
// when the box is ticked (NotTicked otherwise); a refused text is cleared,
// after the error box of a sign conflict. On a fault, which propagates, the
// field keeps its text.
TEntryOutcome ApplyEntry(TProblem& p, TProblemUi& ui, int k);
// "RàZ": every box unticked, every field cleared; names and conventions stay.
void ResetProblem(TProblem& p, TProblemUi& ui);
// Resets, clears the type, then installs fetch()'s type, or shows the
// not-found box when fetch returns nothing. A fault from fetch propagates.
using TTypeFetch = std::function<std::optional<TResolutionType>()>;
void ApplyResolutionType(TProblem& p, TProblemUi& ui, const TTypeFetch& fetch);
// The compute command ("Calculer" / Enter) into c: the entry rule of the
// focused field, then ComputeCase's steps with their error boxes, the empty
// boxes unticked before the script, the sought fields cleared after "Pas de
// solution" or a fault, the questions asked (the two-solution one once the
// fields before its element are written) and each sought field written with
// FormatNumber. c is filled as the command goes: the mask, the givens and
// the table after the script are in place before any question (a front end
// may show them while asking); after a fault, which propagates, c holds its
// message (End Fault).
void Compute(TProblem& p, TProblemUi& ui, TSolvedCase& c);

} // namespace kelmar
