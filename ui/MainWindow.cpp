#include "ui/MainWindow.h"

#include "problem/EntryRefusal.h"
#include "problem/FaultReport.h"
#include "restypes/ResolutionType.h"
#include "ui/FigureSettings.h"
#include "ui/FigureWindow.h"
#include "ui/HelpWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/OutsideCommands.h"
#include "ui/ShownText.h"
#include "ui/WindowLook.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <limits>
#include <tuple>
#include <vector>

namespace kelmar {

namespace {

// Element rows in element index order: object names (the boxes show the
// element letters until a type names them).
constexpr std::array<const char*, ElementCount> CheckBoxNames{"ChkPa", "ChkPb", "ChkPc",
                                                              "ChkGa", "ChkGb", "ChkGC"};
constexpr std::array<const char*, ElementCount> FieldNames{"EdPa", "EdPb", "EdPc",
                                                           "EdGa", "EdGb", "EdGc"};
constexpr std::array<const char*, ElementCount> DegreeLabelNames{"Label3", "Label4", "Label5",
                                                                 "Label6", "Label7", "Label8"};

// The window's layout, in client pixels at 96 dpi.
constexpr int RowPitch = 32;
constexpr int ListMargin = 24;        // the drop-down's frame and scroll bar
constexpr int RefusalNoteWidth = 320; // the refusal note wraps beyond
constexpr int RefusalNoteMs = 10000;  // and closes by itself after

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// A label whose caption the stand-in font draws wider than its box
// grows to the right rather than clipping it.
QLabel* FitWidth(QLabel* label) {
    const int needed = label->sizeHint().width();
    if (needed > label->width()) label->resize(needed, label->height());
    return label;
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}
std::string ToUtf8(const QString& text) {
    return text.toStdString();
}

// What a screen reader calls field k: its element's caption without the
// mnemonic markers ("&&" stands for "&"), or the element's letter while the
// type gives it no name.
QString FieldAccessibleName(const QString& caption, int k) {
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        name += caption[i];
    }
    return name.isEmpty() ? QString(QLatin1Char(ElementLetters[k])) : name;
}

// The fields' hint, their tool-tip while nothing more is to be said.
QString FieldHint() {
    return QStringLiteral("Format : dd°mm°ss");
}

// The field's background: the window's base colour while editable, the
// face ("menu") colour while read-only.
QPalette FieldPalette(const QPalette& window, bool editable) {
    QPalette palette = window;
    if (!editable) palette.setColor(QPalette::Base, window.color(QPalette::Window));
    return palette;
}

} // namespace

MainWindow::MainWindow(TDesktop desktop, QWidget* parent)
    : QWidget(parent), Desktop(std::move(desktop)) {
    BuildControls();
    BindEvents();
    Figure = new FigureWindow(Problem, *this, this);
    auto* figure = new QAction(QStringLiteral("Figure du triangle"), this);
    figure->setShortcut(Qt::Key_F2);
    connect(figure, &QAction::triggered, this, [this] { OpenFigure(); });
    addAction(figure);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    Guard([this] { FormCreate(); });
}

MainWindow::~MainWindow() {
    Conf->view()->removeEventFilter(this);
    Conf->removeEventFilter(this);
    for (int k = 0; k < ElementCount; ++k) {
        Chk[k]->removeEventFilter(this);
        Ed[k]->removeEventFilter(this);
    }
}

void MainWindow::BuildControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(MainWindowTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(WindowFont());

    Conf = Place(new QComboBox(this), "Conf", 8, 8, 169, 21);
    Conf->setEditable(true);
    Conf->setInsertPolicy(QComboBox::NoInsert);
    Conf->setCompleter(nullptr);
    Conf->addItem(QStringLiteral("Triangle sphérique"));
    Conf->setCurrentIndex(-1);
    Conf->lineEdit()->setPlaceholderText(QStringLiteral("Type de résolution"));
    Conf->setAccessibleName(QStringLiteral("Type de résolution"));

    Info = Place(new QPlainTextEdit(this), "Info", 8, 40, 169, 169);
    Info->setReadOnly(true);
    Info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Info->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Info->setFocusPolicy(Qt::ClickFocus);
    Info->setPalette(FieldPalette(palette(), false));
    Info->setAccessibleName(QStringLiteral("Informations"));

    const QFont heading = HeadingFont(font());
    for (auto [name, left, width, text] :
         {std::tuple{"Label1", 184, 57, "Param."}, std::tuple{"Label2", 264, 53, "Valeur"}}) {
        auto* label = Place(new QLabel(QString::fromLatin1(text), this), name, left, 4, width, 20);
        label->setFont(heading);
        FitWidth(label);
    }

    for (int k = 0; k < ElementCount; ++k) {
        Chk[k] = Place(new QCheckBox(QString(QLatin1Char(ElementLetters[k])), this),
                       CheckBoxNames[k], 192, 30 + RowPitch * k, 49, 17);
        Ed[k] = Place(new QLineEdit(this), FieldNames[k], 240, 28 + RowPitch * k, 105, 21);
        Ed[k]->setToolTip(FieldHint());
        // The entry rule reads whatever the field was given, however long:
        // cut at Qt's default 32767 characters, a pasted '45.000…0x' lost
        // its refused end and read as 45.
        Ed[k]->setMaxLength(std::numeric_limits<int>::max());
        Ed[k]->setAccessibleName(FieldAccessibleName(Chk[k]->text(), k));
        SetFieldEditable(k, false);
        FitWidth(Place(new QLabel(QStringLiteral("°"), this), DegreeLabelNames[k], 352,
                       32 + RowPitch * k, 4, 13));
    }

    // What the entry rule refused, and why: a note in the tool-tip's colours.
    RefusalNote = new QLabel(this, Qt::ToolTip);
    RefusalNote->setObjectName(QStringLiteral("Refus"));
    RefusalNote->setPalette(QToolTip::palette());
    RefusalNote->setFont(QToolTip::font());
    RefusalNote->setFrameStyle(QFrame::Box | QFrame::Plain);
    RefusalNote->setMargin(4);
    RefusalNote->setWordWrap(true);
    RefusalNote->setMaximumWidth(RefusalNoteWidth);
    RefusalNote->setAutoFillBackground(true);
    RefusalNoteTimer = new QTimer(this);
    RefusalNoteTimer->setSingleShot(true);
    RefusalNoteTimer->setInterval(RefusalNoteMs);
    connect(RefusalNoteTimer, &QTimer::timeout, this, [this] { RefusalNote->hide(); });

    BtCalcul =
        Place(new QPushButton(QStringLiteral("Calculer"), this), "BtCalcul", 224, 216, 137, 25);
    BtRaz = Place(new QPushButton(QStringLiteral("RàZ"), this), "BtRaz", 152, 216, 57, 25);
    BtConfig = Place(new QPushButton(QStringLiteral("Config"), this), "BtConfig", 80, 216, 57, 25);
    BtLisez = Place(new QPushButton(QStringLiteral("Aide"), this), "BtLisez", 8, 216, 57, 25);

    // Selector, boxes, fields (Tab skips the read-only ones), then buttons.
    std::vector<QWidget*> order{Conf};
    order.insert(order.end(), Chk.begin(), Chk.end());
    order.insert(order.end(), Ed.begin(), Ed.end());
    order.insert(order.end(), {BtCalcul, BtRaz, BtConfig, BtLisez, Info});
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::BindEvents() {
    // Only the user's own choices reach ConfChange: an entry picked with the
    // mouse, the arrow keys or the wheel, or the text edited. Qt's editable
    // combo box would also pick the entry matching its text when editing ends
    // and report that as activated; the selector never chooses by itself.
    disconnect(Conf->lineEdit(), &QLineEdit::editingFinished, Conf, nullptr);
    disconnect(Conf->lineEdit(), &QLineEdit::returnPressed, Conf, nullptr);
    connect(Conf, &QComboBox::activated, this, [this](int i) {
        Conf->lineEdit()->setCursorPosition(0); // a long title shows its beginning
        Completed = false;
        InstallEntry(i);
    });
    connect(Conf->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { SelectorShown = text; });
    connect(Conf->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { Guard([this, text] { ConfTextEdited(text); }); });
    Conf->view()->installEventFilter(this); // after the list's own filter, so it runs first
    Conf->installEventFilter(this);

    for (int k = 0; k < ElementCount; ++k) {
        connect(Chk[k], &QCheckBox::clicked, this, [this, k] { ChkClick(k); });
        Chk[k]->installEventFilter(this);
        Ed[k]->installEventFilter(this);
        // Once the user edits a field, the hint replaces what was said about it.
        connect(Ed[k], &QLineEdit::textEdited, this, [this, k] {
            HideRefusalNote();
            ShowFieldHint(k);
        });
    }
    connect(BtCalcul, &QPushButton::clicked, this, [this] { BtCalculClick(); });
    connect(BtRaz, &QPushButton::clicked, this, [this] { BtRazClick(); });
    connect(BtConfig, &QPushButton::clicked, this, [this] { BtConfigClick(); });
    connect(BtLisez, &QPushButton::clicked, this, [this] { BtLisezClick(); });

    // "Calculer" is the default button. The shortcut takes Enter before the
    // focused control sees it, so a field's returnPressed never fires as well.
    auto* enter = new QShortcut(this);
    enter->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    enter->setAutoRepeat(false);
    connect(enter, &QShortcut::activated, this, [this] { EnterPressed(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the selector's open list picks an entry there and nothing
    // else. Qt 6.4's list takes the key without claiming it, so the Enter
    // shortcut would compute as well: the list claims it here, before the
    // list's own handler runs, as later Qt versions do themselves.
    if (watched == Conf->view() && event->type() == QEvent::ShortcutOverride &&
        Conf->view()->isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) event->accept();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        // Focus passing to another window (a message box, another program)
        // or to a popup menu does not leave the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == Conf) Guard([this] { ConfCommit(); });
            for (int k = 0; k < ElementCount; ++k)
                if (watched == Ed[k]) EdExit(k);
        }
    }
    // How a box was last pressed: with the pointer, ticking it puts the
    // cursor into its field.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        for (int k = 0; k < ElementCount; ++k)
            if (watched == Chk[k]) PointerPress[k] = event->type() == QEvent::MouseButtonPress;
    return QWidget::eventFilter(watched, event);
}

void MainWindow::FormCreate() {
    // FormatNumber always writes "." whatever the locale: nothing to set.
    // The drop-down list widens to its longest title, frame included no wider
    // than the screen; the selector keeps its width. Each title is measured
    // once, as it comes: measuring the whole list again after each one made
    // the start-up grow with the square of the number of titles.
    const QScreen* screen = Conf->screen();
    const int widthLimit = screen != nullptr
                               ? std::max(0, screen->availableGeometry().width() - ListMargin)
                               : QWIDGETSIZE_MAX;
    int widest = 0;
    Config = FindConfigFile(ProcessConfigSearch(Desktop.SamplesFolder.toStdString()));
    QString unreadable;
    try {
        LoadTypeTitles(
            [&](const std::string& title) {
                // The entry shows the title, cut if need be, and keeps it whole for
                // looking its paragraph up.
                Conf->addItem(ShownText(FromUtf8(title)), FromUtf8(title));
                const QModelIndex added = Conf->model()->index(Conf->count() - 1, 0);
                widest =
                    std::max(widest, Conf->view()->sizeHintForIndex(added).width() + ListMargin);
                Conf->view()->setMinimumWidth(std::min(widest, widthLimit));
            },
            Config.File);
    } catch (const IoFault& fault) {
        // The titles read so far stay listed, and the window starts on the
        // built-in type all the same: with no type in effect its question
        // would lack the element's name. The box says which file failed.
        unreadable = QStringLiteral("%1 : %2\nLe type « %3 » est en vigueur.")
                         .arg(FromUtf8(Config.File.string()), FromUtf8(FaultReportText(fault)),
                              Conf->itemText(0));
    }
    Conf->setCurrentIndex(0);
    InEffect = 0;
    SelectResolutionType();
    // The selector has the focus at start with its text selected, as a
    // desktop's focused drop-down list has: the first keystroke begins a title.
    Conf->lineEdit()->selectAll();
    if (!unreadable.isEmpty()) ReportFault(unreadable);
}

void MainWindow::ConfChange() {
    Guard([this] {
        Figure->Forget(); // its names were the old type's
        SelectResolutionType();
    });
}

// Typing completes to the first title that begins with the typed text, as
// desktop drop-down lists do, and installs that entry as if it were picked.
// Deleting completes nothing, and a text that begins no title waits for the
// user to leave the selector or press Enter (ConfCommit): a stray keystroke
// never resets the problem.
void MainWindow::ConfTextEdited(const QString& text) {
    // A text cut back to a beginning of what was shown is a deletion.
    // (textEdited comes before textChanged: SelectorShown is still the old text.)
    const bool deleted = SelectorShown.startsWith(text);
    if (deleted || text.isEmpty()) return;
    const int i = FirstEntryBeginningWith(text);
    if (i < 0) return;
    Conf->setCurrentIndex(i);
    const QString completed = Conf->itemText(i);
    Conf->lineEdit()->setText(completed);
    Conf->lineEdit()->setSelection(static_cast<int>(text.size()),
                                   static_cast<int>(completed.size() - text.size()));
    Completed = true;
    if (i != InEffect) InstallEntry(i);
}

// The selector's text when the user leaves it or presses Enter in it: a
// beginning of a title installs that entry; an empty text looks nothing up;
// any other is reported once, and the type in effect stays. False when the
// text is the type in effect's, with nothing to do.
bool MainWindow::ConfCommit() {
    const QString text = Conf->currentText();
    const QString inEffect = InEffect >= 0 ? Conf->itemText(InEffect) : QString();
    const bool completed = Completed;
    Completed = false;
    if (text == inEffect) {
        // Enter accepts a completion shown; else the selector has nothing to settle.
        if (completed) Conf->lineEdit()->setCursorPosition(0);
        return completed;
    }
    const int i = text.isEmpty() ? -1 : FirstEntryBeginningWith(text);
    if (i >= 0) {
        Conf->setCurrentIndex(i);
        Conf->lineEdit()->setCursorPosition(0);
        if (i != InEffect) InstallEntry(i);
        return true;
    }
    Conf->setCurrentIndex(InEffect);
    Conf->setEditText(inEffect);
    Conf->lineEdit()->setCursorPosition(0);
    if (text.isEmpty()) return true;
    if (!Config.Exists) {
        // Looking the text up in a file that is not there.
        ReportFault(FromUtf8(FaultReportText(IoFault(ENOENT))));
        return true;
    }
    QString message = QStringLiteral("Aucun type de résolution ne commence par « %1 ».")
                          .arg(ShownText(text.left(60)));
    if (InEffect >= 0)
        message += QStringLiteral("\nLe type « %1 » reste en vigueur.").arg(inEffect);
    ShowError(ToUtf8(message));
    return true;
}

int MainWindow::FirstEntryBeginningWith(const QString& text) const {
    for (int i = 0; i < Conf->count(); ++i) {
        const QString title = i == 0 ? Conf->itemText(0) : Conf->itemData(i).toString();
        if (title.startsWith(text, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

void MainWindow::InstallEntry(int i) {
    InEffect = i;
    ConfChange();
}

void MainWindow::SelectResolutionType() {
    ApplyResolutionType(Problem, *this, [this]() -> std::optional<TResolutionType> {
        if (InEffect == 0) return BuiltInType();
        return ReadResolutionType(ToUtf8(Conf->itemData(InEffect).toString()), Config.File);
    });
}

void MainWindow::ChkClick(int k) {
    HideRefusalNote();
    TEntryOutcome outcome;
    Guard([this, k, &outcome] { outcome = SetTicked(Problem, *this, k); });
    NoteRefusal(outcome);
    // Ticked with the pointer, the box hands the cursor to its field; with the
    // keyboard the focus stays on the box, for the Tab order.
    if (PointerPress[k] && Chk[k]->isChecked()) {
        Ed[k]->setFocus(Qt::MouseFocusReason);
        Ed[k]->end(false);
    }
    PointerPress[k] = false;
}

void MainWindow::EdExit(int k) {
    HideRefusalNote();
    TEntryOutcome outcome;
    Guard([this, k, &outcome] { outcome = ApplyEntry(Problem, *this, k); });
    NoteRefusal(outcome);
}

void MainWindow::EnterPressed() {
    // A focused push button takes Enter for itself, as in the desktop's dialogs.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
        return;
    }
    // Enter in the selector first settles its text; when that is the type in
    // effect's, Enter computes.
    if (focusWidget() == Conf) {
        bool settled = false;
        Guard([this, &settled] { settled = ConfCommit(); });
        if (settled) return;
    }
    BtCalculClick();
}

void MainWindow::BtCalculClick() {
    HideRefusalNote();
    Guard([this] { Compute(Problem, *this, LastCase); });
    NoteRefusal(LastCase.FocusedEntry);
    Guard([this] { Figure->Follow(LastCase); });
}

void MainWindow::OpenFigure() {
    Guard([this] { Figure->Open(); });
}

bool MainWindow::FigureOpen() const {
    return Figure->isVisible();
}

// The figure window is hidden with this one: its state is taken before.
void MainWindow::closeEvent(QCloseEvent* event) {
    Guard([this] { RememberFigureOpen(FigureOpen()); });
    QWidget::closeEvent(event);
}

// The entry rule clears a refused field without a word and says so in its
// outcome; the window then says why, in a tool-tip at the field.
//
// The note opens under the field on its own, as a tool-tip would on hovering,
// and stays until the field is edited, another rule runs or a while has
// passed: Qt's own tool-tip closes at the next key release, the Tab that
// left the field.
void MainWindow::NoteRefusal(const TEntryOutcome& outcome) {
    if (!IsRefused(outcome.Kind)) return;
    const int k = outcome.Element;
    const QString note = FromUtf8(RefusalText(outcome));
    Ed[k]->setToolTip(note);
    RefusalNote->setText(note);
    // As wide as the text up to RefusalNoteWidth, as tall as its lines then.
    const int frame = 2 * (RefusalNote->margin() + RefusalNote->frameWidth());
    const int width =
        std::min(RefusalNoteWidth, RefusalNote->fontMetrics().horizontalAdvance(note) + frame + 2);
    RefusalNote->resize(width, RefusalNote->heightForWidth(width));
    const QPoint below = Ed[k]->mapToGlobal(QPoint(0, Ed[k]->height() + 2));
    const QRect screen =
        Ed[k]->screen() != nullptr ? Ed[k]->screen()->availableGeometry() : QRect();
    RefusalNote->move(
        std::max(screen.left(), std::min(below.x(), screen.right() - RefusalNote->width())),
        below.y());
    RefusalNote->show();
    RefusalNoteTimer->start();
}

void MainWindow::HideRefusalNote() {
    RefusalNote->hide();
    RefusalNoteTimer->stop();
}

// A field's tool-tip: its whole text when the field cannot show it all (a
// long result), else the format hint.
void MainWindow::ShowFieldHint(int k) {
    const QString text = Ed[k]->text();
    // The line edit's frame and inner margins take about 4 pixels a side.
    constexpr int InnerMargins = 8;
    const bool fits = Ed[k]->fontMetrics().horizontalAdvance(text) <= Ed[k]->width() - InnerMargins;
    Ed[k]->setToolTip(fits ? FieldHint() : text);
}

void MainWindow::BtRazClick() {
    HideRefusalNote();
    Guard([this] {
        ResetProblem(Problem, *this);
        Figure->Forget(); // nothing on screen answers to it any more
    });
}

void MainWindow::BtLisezClick() {
    Guard([this] {
        const THelpOpening opening = OpenHelp(Desktop, QCoreApplication::applicationDirPath(), this,
                                              [this](const QString& error) {
                                                  Guard([this, error] {
                                                      ShowError(ToUtf8(error));
                                                      ShowHelpWindow();
                                                  });
                                              });
        if (!opening.Error.isEmpty()) ShowError(ToUtf8(opening.Error));
        if (opening.OwnWindow) ShowHelpWindow();
    });
}

void MainWindow::ShowHelpWindow() {
    if (HelpWindow != nullptr) {
        HelpWindow->raise();
        HelpWindow->activateWindow();
        return;
    }
    HelpWindow = OpenHelpWindow(
        this,
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(HelpFileName)));
    if (HelpWindow == nullptr) ShowError("Le fichier Lisezmoi.rtf est absent");
}

void MainWindow::BtConfigClick() {
    Guard([this] {
        const QString userFolder =
            QString::fromStdString(UserConfigFolder(ProcessConfigSearch({})).string());
        const TConfigOpening opening =
            OpenConfigEditor(Desktop, Config, userFolder, this, [this](const QString& error) {
                Guard([this, error] { ShowError(ToUtf8(error)); });
            });
        Config = opening.InUse;
        if (!opening.Error.isEmpty()) ShowError(ToUtf8(opening.Error));
    });
}

void MainWindow::Guard(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& fault) {
        ReportFault(FromUtf8(FaultReportText(fault)));
    } catch (...) {
        ReportFault(QStringLiteral("Erreur interne."));
    }
}

void MainWindow::ReportFault(const QString& text) {
    // A fault while the window is being built waits for the event loop, which
    // runs once the entry point has shown the window.
    if (!isVisible()) {
        QTimer::singleShot(0, this, [this, text] { ShowFaultBox(this, text); });
        return;
    }
    ShowFaultBox(this, text);
}

std::string MainWindow::FieldText(int k) const {
    return ToUtf8(Ed[k]->text());
}

void MainWindow::SetFieldText(int k, std::string_view text) {
    Ed[k]->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    Ed[k]->setCursorPosition(0); // a number too long for the field shows its beginning
    ShowFieldHint(k);
}

bool MainWindow::Ticked(int k) const {
    return Chk[k]->isChecked();
}

void MainWindow::SetTickedState(int k, bool state) {
    if (Chk[k]->isChecked() == state) return;
    Chk[k]->setChecked(state);
    SetTicked(Problem, *this, k);
}

void MainWindow::SetFieldEditable(int k, bool on) {
    Ed[k]->setReadOnly(!on);
    // A read-only field takes the focus on a click, never on Tab: its text
    // can be selected and copied, and the field being left runs its rule.
    Ed[k]->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    Ed[k]->setPalette(FieldPalette(palette(), on));
}

std::string MainWindow::Caption(int k) const {
    return ToUtf8(Chk[k]->text());
}

void MainWindow::SetCaption(int k, const std::string& text) {
    Chk[k]->setText(ShownText(FromUtf8(text)));
    // A name longer than the box is cut on screen; its tool-tip shows it as
    // far as ShownText goes.
    Chk[k]->setToolTip(Chk[k]->sizeHint().width() > Chk[k]->width() ? Chk[k]->text() : QString());
    Ed[k]->setAccessibleName(FieldAccessibleName(Chk[k]->text(), k));
}

// The text's lines end with CR LF; the control keeps them as LF.
std::string MainWindow::InfoText() const {
    return ToUtf8(Info->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
}

void MainWindow::SetInfoText(const std::string& text) {
    Info->setPlainText(FromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

std::optional<int> MainWindow::FocusedField() const {
    const QWidget* focused = focusWidget();
    for (int k = 0; k < ElementCount; ++k)
        if (focused == Ed[k]) return k;
    return std::nullopt;
}

void MainWindow::ShowError(const std::string& text) {
    ShowErrorBox(this, FromUtf8(text));
}

bool MainWindow::AskYesNo(const std::string& text) {
    // An open figure says what is asked rather than show an earlier computation.
    Guard([this, &text] { Figure->Asking(text); });
    return AskYesNoBox(this, FromUtf8(text));
}

bool MainWindow::AskSolution(const TSolutionQuestion& question) {
    // An open figure shows both triangles while the user chooses, from the
    // account the computation has filled so far.
    const int yesSolution = question.YesSolution();
    Guard([this, yesSolution] { Figure->Preview(LastCase, yesSolution); });
    return AskYesNoBox(this, FromUtf8(question.Text()),
                       QStringLiteral("Oui : %1\nNon : %2")
                           .arg(FromUtf8(question.IfYes()), FromUtf8(question.IfNo())));
}

} // namespace kelmar
