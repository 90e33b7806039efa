// The main window (its title, size and fonts in ui/WindowLook.h): the whole user
// interface.
//
// Data path: a control's event (box clicked, field left, button, Enter, type
// picked) runs one rule of problem/ on the window's TProblem; the rule runs
// the solver on the element table and writes results back through the
// TProblemUi operations below, which act on the controls of element row k.
// What the rule returns (the entry's outcome, the computation's account) is
// what the refusal note and the figure window show.
//
// Every handler runs inside Guard: a fault that leaves a rule (an
// ArithmeticFault, an IoFault, any std::exception) is shown by the default
// handler in a box captioned "Kelmar", and the window carries on.
#pragma once

#include "problem/Problem.h"
#include "restypes/ConfigLocation.h"
#include "ui/Desktop.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kelmar {

class FigureWindow;

class MainWindow : public QWidget, public TProblemUi {
    Q_OBJECT

public:
    // Builds the controls and runs the start-up sequence (FormCreate). A fault
    // during start-up is shown once the event loop runs, over the shown window.
    explicit MainWindow(TDesktop desktop = SystemDesktop(), QWidget* parent = nullptr);
    ~MainWindow() override;

    std::string FieldText(int k) const override;
    void SetFieldText(int k, std::string_view text) override;
    bool Ticked(int k) const override;
    void SetTickedState(int k, bool state) override;
    void SetFieldEditable(int k, bool on) override;
    std::string Caption(int k) const override;
    void SetCaption(int k, const std::string& text) override;
    std::string InfoText() const override;
    void SetInfoText(const std::string& text) override;
    std::optional<int> FocusedField() const override;
    void ShowError(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskSolution(const TSolutionQuestion& question) override;

    // The figure window (F2, or the window's context menu), beside this one.
    void OpenFigure();
    bool FigureOpen() const;

protected:
    // Field k losing the focus within the window runs its entry rule.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Remembers whether the figure window is open, for the next start.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BindEvents();

    void FormCreate();
    void ConfChange();
    void ConfTextEdited(const QString& text);
    bool ConfCommit();
    int FirstEntryBeginningWith(const QString& text) const;
    void InstallEntry(int i);
    void SelectResolutionType();
    void ChkClick(int k);
    void EdExit(int k);
    void EnterPressed();
    void NoteRefusal(const TEntryOutcome& outcome);
    void HideRefusalNote();
    void ShowFieldHint(int k);
    void ShowHelpWindow();
    void BtCalculClick();
    void BtRazClick();
    void BtLisezClick();
    void BtConfigClick();

    // The default fault handler, written once.
    void Guard(const std::function<void()>& action);
    void ReportFault(const QString& text);

    TProblem Problem;
    // The account of the last computation (filled while it runs).
    TSolvedCase LastCase;
    TDesktop Desktop;
    // The configuration file in use, found at start (restypes/ConfigLocation.h).
    TConfigLocation Config;
    // The selector entry whose type is installed, -1 before any.
    int InEffect = -1;
    // The selector's text as last shown.
    QString SelectorShown;
    // The selector shows a completion that Enter accepts.
    bool Completed = false;
    // Box k was last pressed with the pointer, not the keyboard.
    std::array<bool, ElementCount> PointerPress{};
    QPointer<QWidget> HelpWindow;

    QComboBox* Conf = nullptr;
    QPlainTextEdit* Info = nullptr;
    std::array<QCheckBox*, ElementCount> Chk{};
    std::array<QLineEdit*, ElementCount> Ed{};
    QPushButton* BtCalcul = nullptr;
    QPushButton* BtRaz = nullptr;
    QPushButton* BtConfig = nullptr;
    QPushButton* BtLisez = nullptr;
    QLabel* RefusalNote = nullptr;
    QTimer* RefusalNoteTimer = nullptr;
    FigureWindow* Figure = nullptr;
};

} // namespace kelmar
