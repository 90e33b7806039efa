// Test helper: answers the modal message boxes that open while it lives, in
// order, and records what each one showed.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

// How a box is answered: its first button ("OK", "&Oui"), the Enter key (its
// default button), the Escape key, or a close request (the title bar's
// button, Alt+F4).
enum class TAnswer { FirstButton, Enter, Escape, Close };
Q_DECLARE_METATYPE(TAnswer)

struct TShownBox {
    QString Title;
    QString Text;
    QString Details; // the informative text under the text
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    QPoint Position;
};

class TBoxAnswerer {
public:
    // answers are used in order; boxes beyond them get FirstButton.
    explicit TBoxAnswerer(QList<TAnswer> answers = {}) : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { AnswerOpenBox(); });
        timer_.start(1);
    }

    QList<TShownBox> Shown;

    QStringList Texts() const {
        QStringList texts;
        for (const TShownBox& box : Shown)
            texts << box.Text;
        return texts;
    }

private:
    void AnswerOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        TShownBox shown{box->windowTitle(), box->text(), box->informativeText(),
                        box->icon(),        {},          box->pos()};
        for (QAbstractButton* button : box->buttons())
            shown.Buttons << button->text();
        Shown << shown;
        const TAnswer answer = answers_.isEmpty() ? TAnswer::FirstButton : answers_.takeFirst();
        switch (answer) {
        case TAnswer::FirstButton:
            box->buttons().first()->click();
            break;
        case TAnswer::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case TAnswer::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case TAnswer::Close:
            box->close();
            break;
        }
    }

    QList<TAnswer> answers_;
    QTimer timer_;
};
