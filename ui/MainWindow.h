// The main window "Kelmar R8odo12": the whole user interface.
//
// Data path: a control's event (box clicked, field left, button, Enter, type
// picked) runs one rule of problem/ on the window's TProblem; the rule runs
// the solver on the element table and writes results back through the
// TProblemUi operations below, which act on the controls of element row k.
//
// Every handler runs inside Guard: a fault that leaves a rule (an
// ArithmeticFault, an IoFault, any std::exception) is shown by the default
// handler in a box captioned "Kelmar", and the window carries on.
#pragma once

#include "problem/Problem.h"
#include "ui/Desktop.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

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
    void SetFieldText(int k, const std::string& text) override;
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

    // The figure window (F2, or the window's context menu), beside this one.
    void OpenFigure();
    bool FigureOpen() const;

protected:
    // Field k losing the focus within the window runs its entry rule.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BindEvents();

    void FormCreate();
    void ConfChange();
    void ConfTextEdited(const QString& text);
    void SelectResolutionType();
    void ChkClick(int k);
    void EdExit(int k);
    void EnterPressed();
    void BtCalculClick();
    void BtRazClick();
    void BtLisezClick();
    void BtConfigClick();

    // The default fault handler, written once.
    void Guard(const std::function<void()>& action);
    void ReportFault(const QString& text);

    TProblem Problem;
    TDesktop Desktop;

    QComboBox* Conf = nullptr;
    QPlainTextEdit* Info = nullptr;
    std::array<QCheckBox*, ElementCount> Chk{};
    std::array<QLineEdit*, ElementCount> Ed{};
    QPushButton* BtCalcul = nullptr;
    QPushButton* BtRaz = nullptr;
    QPushButton* BtConfig = nullptr;
    QPushButton* BtLisez = nullptr;
    FigureWindow* Figure = nullptr;
};

} // namespace kelmar
