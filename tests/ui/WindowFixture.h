// Test helper: the main window as a user meets it. The controls' object names
// (the pinned ones tests and accessibility rely on), the actions a user takes
// on them, and a fixture that opens the window on a fake desktop in a fresh
// current directory, where a test may put a Kelmar.cnf of its own.
#pragma once

#include "FakeDesktop.h"
#include "restypes/ResolutionType.h"
#include "solver/ElementTable.h"
#include "ui/FigureWindow.h"
#include "ui/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using kelmar::ElementCount;
using kelmar::SideCount;

// Element rows in element index order.
inline const QStringList CheckBoxes{"ChkPa", "ChkPb", "ChkPc", "ChkGa", "ChkGb", "ChkGC"};
inline const QStringList Fields{"EdPa", "EdPb", "EdPc", "EdGa", "EdGb", "EdGc"};
inline const QStringList ElementLetters{"a", "b", "c", "A", "B", "C"};
inline const QStringList NoCaptions(ElementCount, QString());

template <typename Control>
Control* Find(const QWidget& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr) qFatal("no control %s", qPrintable(name));
    return control;
}

// The main window's figure window.
inline kelmar::FigureWindow* FigureOf(const QWidget& window) {
    return window.findChild<kelmar::FigureWindow*>();
}

inline QLineEdit* Field(const QWidget& window, int k) {
    return Find<QLineEdit>(window, Fields[k]);
}

inline QCheckBox* CheckBox(const QWidget& window, int k) {
    return Find<QCheckBox>(window, CheckBoxes[k]);
}

inline QStringList Captions(const QWidget& window) {
    QStringList captions;
    for (int k = 0; k < ElementCount; ++k)
        captions << CheckBox(window, k)->text();
    return captions;
}

inline QList<bool> Ticks(const QWidget& window) {
    QList<bool> ticks;
    for (int k = 0; k < ElementCount; ++k)
        ticks << CheckBox(window, k)->isChecked();
    return ticks;
}

inline void WriteConfiguration(const QByteArray& bytes) {
    QFile file(kelmar::ConfigFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write Kelmar.cnf");
}

// Offscreen, no window manager hands the activation back to the window when
// a message box closes: the test does, as the user's desktop would.
inline void Reactivate(QWidget& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qFatal("window not active");
}

// Keys for the window's focused control.
inline void PressKey(QWidget& window, Qt::Key key) {
    Reactivate(window);
    QTest::keyClick(QApplication::focusWidget(), key);
}

// Typed into the focused control, accented letters included (QTest's
// keyClicks takes ASCII only).
inline void TypeKeys(QWidget& window, const QString& text) {
    Reactivate(window);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
}

// A click on the box's indicator, where a user aims.
inline void Tick(QWidget& window, int k) {
    Reactivate(window);
    QCheckBox* box = CheckBox(window, k);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// A click into field k, then text typed after what it holds.
inline void TypeInto(QWidget& window, int k, const QString& text) {
    Reactivate(window);
    QLineEdit* field = Field(window, k);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, text);
}

// Replaces what field k holds by typing text.
inline void Retype(QWidget& window, int k, const QString& text) {
    Reactivate(window);
    QLineEdit* field = Field(window, k);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

inline void ClickButton(QWidget& window, const QString& name) {
    Reactivate(window);
    QTest::mouseClick(Find<QPushButton>(window, name), Qt::LeftButton);
}

// Picks entry i of the selector the way a user does, in its drop-down list.
inline void PickEntry(QWidget& window, int i) {
    Reactivate(window);
    auto* conf = Find<QComboBox>(window, "Conf");
    conf->setFocus(Qt::MouseFocusReason); // the click that opens the list
    conf->showPopup();
    QAbstractItemView* list = conf->view();
    list->setCurrentIndex(list->model()->index(i, 0));
    // Keys come from the platform to the window with the focus: the list
    // that Qt opens beside it does not take the focus.
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    // Offscreen, the closed list stays the active window until the
    // window takes the activation back.
    window.activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == conf; }))
        qFatal("the selector did not get the focus back");
}

// Each test in a fresh current directory, with a fake desktop: Begin() from
// the test's init(), End() from its cleanup().
struct TWindowFixture {
    std::unique_ptr<QTemporaryDir> Directory;
    QString PreviousDirectory;
    TFakeDesktopState Desktop;

    void Begin() {
        PreviousDirectory = QDir::currentPath();
        Directory = std::make_unique<QTemporaryDir>();
        if (!Directory->isValid() || !QDir::setCurrent(Directory->path()))
            qFatal("no temporary directory");
        Desktop = TFakeDesktopState{};
        // Nothing of the user's own configuration reaches a test.
        qputenv("XDG_CONFIG_HOME", Directory->filePath("config").toLocal8Bit());
    }

    void End() {
        QDir::setCurrent(PreviousDirectory);
        Directory.reset();
    }

    // A window on the fake desktop, not yet shown: its start-up has run.
    std::unique_ptr<kelmar::MainWindow> Make() {
        return std::make_unique<kelmar::MainWindow>(FakeDesktop(Desktop));
    }

    // A window on the fake desktop, shown, active and ready for input.
    std::unique_ptr<kelmar::MainWindow> Open() {
        auto window = Make();
        window->move(40, 30);
        window->show();
        Reactivate(*window);
        return window;
    }
};
