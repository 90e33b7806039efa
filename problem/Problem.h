// The state of the current problem and the rules that run on it: ticking an
// element, leaving its field, "RàZ", installing a resolution type, and the
// compute command. Free of any toolkit: the rules reach the screen only
// through TProblemUi, which the window (and the batch front end) implement.
//
// Data path: control event -> rule here -> solver on Elements -> field text.
// Each rule returns what it did: the entry rule its TEntryOutcome
// (problem/EntryOutcome.h), the compute command its TSolvedCase
// (problem/SolvedCase.h); the front ends read these, not the screen.
//
// Faults: an ArithmeticFault (solver, angle reader) or IoFault (resolution
// type file) raised inside a rule leaves the rule at once as the exception;
// the front end's default handler shows what() with a full stop appended.
// After a fault of the solution script, Elements hold what they held before
// it (RunScript restores them).
#pragma once

#include "angletext/AngleText.h"
#include "angletext/FormatDms.h"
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

class TProblemUi;

// The text of a computed number for a field, written into a caller's buffer
// without allocating: Write(x, Style, buffer). By default FormatNumberTo,
// the window's FormatNumber; FormatDmsTo for FormatDms in a style.
struct TNumberFormat {
    using TWrite = std::string_view (*)(double x, const TDmsStyle& style, TNumberBuffer& buffer);
    static std::string_view Decimal(double x, const TDmsStyle&, TNumberBuffer& buffer) {
        return FormatNumberTo(x, buffer);
    }
    static std::string_view Dms(double x, const TDmsStyle& style, TNumberBuffer& buffer) {
        return FormatDmsTo(x, style, buffer);
    }
    TWrite Write = Decimal;
    TDmsStyle Style;
};

using TNumberText = std::function<std::string(double)>;

// The two-solution question of the output step, for the first sought
// element whose two solutions differ: its texts are made only when a front
// end asks for them (a table of problems answers from a list and reads none).
class TSolutionQuestion {
public:
    // One of text and format writes the element's numbers.
    TSolutionQuestion(const TProblem& p, const TProblemUi& ui, int k, const TNumberText* text,
                      const TNumberFormat* format)
        : p_(p), ui_(ui), k_(k), text_(text), format_(format) {}

    // "Deux solutions : c > 45.9 ?": the element's name and the middle of
    // its two values, rounded to hundredths, in the displayed convention.
    std::string Text() const;
    // The element's name and value as the answer yes, or no, would write it
    // ("c = 79.8791673400146").
    std::string IfYes() const;
    std::string IfNo() const;
    // The solution the answer yes takes: 0 Value, 1 Alt.
    int YesSolution() const;
    // The solution an answer takes.
    int SolutionFor(bool yes) const;

private:
    std::string Shown(bool yes) const;

    const TProblem& p_;
    const TProblemUi& ui_;
    int k_;
    const TNumberText* text_;
    const TNumberFormat* format_;
};

// What the rules need from the screen. k is an element index 0..ElementCount − 1.
class TProblemUi {
public:
    virtual ~TProblemUi() = default;

    virtual std::string FieldText(int k) const = 0;
    virtual void SetFieldText(int k, const std::string& text) = 0;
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
    // The two-solution question, with the element's name and value as each
    // answer would write them ("c = 79.8791673400146") and the solution the
    // answer yes takes (0 Value, 1 Alt), for a front end that shows what is
    // being chosen. By default the plain question.
    virtual bool AskWhichSolution(const std::string& question,
                                  [[maybe_unused]] const std::string& ifYes,
                                  [[maybe_unused]] const std::string& ifNo,
                                  [[maybe_unused]] int yesSolution) {
        return AskYesNo(question);
    }

    // Siblings of the calls above for a front end that holds its texts in
    // memory, so that a run of problems allocates nothing; by default each
    // is the call it stands for.
    //
    // Field k's text into text (whose storage is reused): FieldText.
    virtual void CopyFieldText(int k, std::string& text) const { text = FieldText(k); }
    // Field k's text from a view: SetFieldText.
    virtual void SetFieldChars(int k, std::string_view text) { SetFieldText(k, std::string(text)); }
    // The two-solution question, its texts made when asked for:
    // AskWhichSolution with all of them.
    virtual bool AskSolution(const TSolutionQuestion& question) {
        return AskWhichSolution(question.Text(), question.IfYes(), question.IfNo(),
                                question.YesSolution());
    }
    // The number field k's text reads as, when the front end typed that text
    // from the number itself (the Python module's floats), so that the entry
    // rule need not read it again; by default none is known.
    virtual bool KnownFieldNumber([[maybe_unused]] int k, [[maybe_unused]] double& number) const {
        return false;
    }
};

// Selector entry 0, "Triangle sphérique".
TResolutionType BuiltInType();

// The mask of the elements p holds as given (Entered).
int GivenMask(const TProblem& p);

// The tick rule (box k clicked): ticked, the entry rule's outcome; unticked,
// NotTicked.
TEntryOutcome SetTicked(TProblem& p, TProblemUi& ui, int k);
// The same into outcome, whose text's storage is reused.
void SetTicked(TProblem& p, TProblemUi& ui, int k, TEntryOutcome& outcome);
// The entry rule (field k loses the focus): read, sign, complement and range
// rules, and what came of the field's text. With p.Limits, a signed angle is
// first reduced into (−180, 180] (200 is −160) and the range is [0, 180]. Throws ArithmeticFault:
// Overflow for a number beyond the double range ('1E400'), InvalidOperation for an infinite one
// ('1E5120') times an unset sign; element k is then not given and its field keeps its text.
TEntryOutcome ApplyEntry(TProblem& p, TProblemUi& ui, int k);
// The same into outcome, whose text's storage is reused (on a fault, outcome
// holds the field's text and NotTicked).
void ApplyEntry(TProblem& p, TProblemUi& ui, int k, TEntryOutcome& outcome);
// "RàZ": every box unticked, every field cleared; names and conventions stay.
void ResetProblem(TProblem& p, TProblemUi& ui);
// Resets, clears the type, then installs fetch()'s type, or shows the
// not-found box when fetch returns nothing. A fault from fetch propagates.
using TTypeFetch = std::function<std::optional<TResolutionType>()>;
void ApplyResolutionType(TProblem& p, TProblemUi& ui, const TTypeFetch& fetch);
// The compute command ("Calculer" / Enter), and its account.
TSolvedCase Compute(TProblem& p, TProblemUi& ui);
// The same into c, which is filled as the command goes: the mask, the
// givens and the table after the script are in place before any question is
// asked (a front end may show them while asking), and after a fault, which
// propagates, c holds its message (End Fault).
void Compute(TProblem& p, TProblemUi& ui, TSolvedCase& c);

// The compute command in its two halves, for a front end that settles the
// choice between two solutions itself. Compute() is SolveProblem() followed,
// when it returns true, by WriteResults(p, ui).
//
// Up to the output: the entry rule of the focused field, the count of given
// elements, unticking empty boxes, the solution script and the orientation
// question. Returns false after an error box (TooFewMessage, TooManyMessage,
// NoSolutionMessage). A fault of the script propagates with Elements as they
// were before the script. c receives the account (its Chosen stays 0).
bool SolveProblem(TProblem& p, TProblemUi& ui, TSolvedCase& c);
bool SolveProblem(TProblem& p, TProblemUi& ui);
// After SolveProblem: some sought element holds two different solutions.
bool HasTwoSolutions(const TProblem& p);
// After SolveProblem: the solution the answer yes to the two-solution
// question takes (0 Value, 1 Alt); 0 when there is one.
int YesSolution(const TProblem& p);
// The text of a computed number in its field (TNumberText); the window
// writes FormatNumber.
// The output step: writes every sought element, as a number in the type's
// conventions or as a relation to its opposite element. choice 0 takes Value,
// 1 takes Alt, both without a question; no choice asks the two-solution
// question for the first element whose two solutions differ. Returns the
// solution written (0 Value, 1 Alt).
int WriteResults(const TProblem& p, TProblemUi& ui, std::optional<int> choice = std::nullopt,
                 const TNumberText& numberText = FormatNumber);
// The same with the numbers written by format and the fields set by
// SetFieldChars: the same texts, and no allocation for a number.
int WriteResults(const TProblem& p, TProblemUi& ui, std::optional<int> choice,
                 const TNumberFormat& format);
// The compute command's count and solution script on a table of one's own,
// with no screen and no question: givens are the values in internal form,
// mask the elements given. An ArithmeticFault of the script becomes the
// account's message (End Fault); never throws otherwise but for memory.
TSolvedCase SolveGivens(int mask, const TElementTable& givens);
// The six texts the output step writes for solution s (0 Value, 1 Alt) of a
// solved case, in p's conventions (p as the computation left it); a given
// element keeps its typed text. captions are the check boxes' captions, which
// the relations name ('= C').
std::array<std::string, ElementCount>
SolutionTexts(const TProblem& p, const TSolvedCase& c, int s,
              const std::array<std::string, ElementCount>& captions,
              const TNumberText& numberText = FormatNumber);
// The number the output step writes for sought element k holding v (a Value
// or an Alt): v in the type's conventions, its complement where the type
// shows one, then signed; nothing when it writes a relation to the opposite
// element instead (v is 0, 180, or an undetermined marker). With p.Limits, 0
// and 180 are numbers, and only the markers are relations: OpenMarker is
// then written as its relation to the other open elements ("= 180 - Z").

std::optional<double> ShownNumber(const TProblem& p, int k, double v);

} // namespace kelmar
