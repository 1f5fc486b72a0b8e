/*
 * Checks the keyboard helpers. installEnterAsTab makes Enter move to the next tab stop, wrapping
 * from the last to the first, without the field or button seeing the key. onLeave runs an action
 * when focus moves to another control of the same window, and shows a thrown error through the
 * messages. SomenteDigitos and forceUpperCase filter typed keys while text set by the program
 * stays as given, and upperCaseAZ changes only the letters a to z.
 */
#include "forms/KeyRules.h"
#include "data/Errors.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Ui.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

// Fields in tab order, some of which can take no focus.
struct EnterForm {
    // form is declared first so that it is already built when the later member initializers call
    // add.
    QWidget form;
    QLineEdit *first = add<QLineEdit>("first");
    QLineEdit *hidden = add<QLineEdit>("hidden");
    QLineEdit *disabled = add<QLineEdit>("disabled");
    QLineEdit *noTab = add<QLineEdit>("noTab");
    QComboBox *combo = add<QComboBox>("combo");
    QDateEdit *date = add<QDateEdit>("date");
    QPushButton *button = add<QPushButton>("button");
    QLineEdit *last = add<QLineEdit>("last");

    // The first call creates the form's layout; every widget is then added to it in member order,
    // which is also the tab order.
    template <class T>
    T *add(const char *name)
    {
        if (!form.layout())
            new QVBoxLayout(&form);
        auto *w = new T(&form);
        w->setObjectName(QString::fromLatin1(name));
        form.layout()->addWidget(w);
        return w;
    }

    EnterForm()
    {
        form.setObjectName(QStringLiteral("form"));
        // hidden, disabled and noTab (click focus only) cannot take focus from the keyboard, so
        // Enter must skip all three.
        hidden->hide();
        disabled->setEnabled(false);
        noTab->setFocusPolicy(Qt::ClickFocus);
        combo->setEditable(true);
        installEnterAsTab(&form);
    }
};

} // namespace

TEST(EnterAsTab, MovesThroughTheTabStopsAndWrapsFromTheLastToTheFirst)
{
    EnterForm f;
    showWindow(&f.form);
    int returnPressed = 0;
    QObject::connect(f.first, &QLineEdit::returnPressed, [&] { ++returnPressed; });

    focus(f.first);
    QStringList visited;
    // Five presses starting from first: combo, date, button, last, then a wrap back to first.
    for (int i = 0; i < 5; ++i) {
        pressEnter();
        visited << focused()->objectName();
    }
    // The combo box's own edit and the date picker's edit are reached through
    // their controls.
    EXPECT_EQ(visited, (QStringList{QStringLiteral("combo"), QStringLiteral("date"), QStringLiteral("button"),
                                    QStringLiteral("last"), QStringLiteral("first")}));
    EXPECT_EQ(returnPressed, 0); // the field never saw the Enter
}

TEST(EnterAsTab, EnterOnAButtonMovesOnWithoutClickingIt)
{
    EnterForm f;
    showWindow(&f.form);
    int clicks = 0;
    QObject::connect(f.button, &QPushButton::clicked, [&] { ++clicks; });
    focus(f.button);
    // Enter on the button moves focus to last and emits no click.
    pressEnter();
    EXPECT_EQ(focused(), f.last);
    EXPECT_EQ(clicks, 0);
}

TEST(LeaveAction, RunsWhenTheFocusMovesToAnotherControlOnly)
{
    EnterForm f;
    ScriptedMessages messages;
    int leaves = 0;
    // The leave action is counted on three kinds of departure: Enter, Tab and a mouse click on
    // another control.
    onLeave(f.first, messages, [&] { ++leaves; });
    showWindow(&f.form);

    focus(f.first);
    pressEnter();
    EXPECT_EQ(leaves, 1);

    focus(f.first);
    pressTab();
    EXPECT_EQ(leaves, 2);

    focus(f.first);
    click(f.button);
    EXPECT_EQ(leaves, 3);

    // A screen opened over the form takes the focus for a while: no leave.
    focus(f.first);
    {
        QDialog over(&f.form);
        auto *edit = new QLineEdit(&over);
        bool tookFocus = false;
        // The handler runs while exec is open: it moves focus into the dialog, records it, and
        // closes the dialog.
        onModal(QStringLiteral("QDialog"), [&](QDialog &d) {
            focus(edit);
            tookFocus = edit->hasFocus();
            d.close();
        });
        over.exec();
        EXPECT_TRUE(tookFocus);
    }
    // After the dialog closes, focus returns to first and the count stays at 3, so a modal screen
    // taking focus is not a leave.
    showWindow(&f.form);
    EXPECT_EQ(focused(), f.first);
    EXPECT_EQ(leaves, 3);
}

TEST(LeaveAction, AnActionMayKeepTheFocusInItsField)
{
    EnterForm f;
    ScriptedMessages messages;
    int leaves = 0, nextLeaves = 0;
    // The action puts focus back into first, so both Enter and Tab end in first, and combo's own
    // leave action never runs.
    onLeave(f.first, messages, [&] {
        ++leaves;
        f.first->setFocus();
    });
    onLeave(f.combo, messages, [&] { ++nextLeaves; });
    showWindow(&f.form);
    focus(f.first);
    pressEnter();
    EXPECT_EQ(focused(), f.first);
    pressTab();
    EXPECT_EQ(focused(), f.first);
    EXPECT_EQ(leaves, 2);
    EXPECT_EQ(nextLeaves, 0); // the control that nearly got the focus was never left
}

TEST(LeaveAction, AnErrorIsShownInTheErrorBox)
{
    EnterForm f;
    ScriptedMessages messages;
    // The ConversionError thrown by the action is caught and shown as exactly one error request.
    onLeave(f.first, messages, [] { throw ConversionError(QStringLiteral("'' is not a valid integer value")); });
    showWindow(&f.form);
    focus(f.first);
    messages.expectError(QStringLiteral("'' is not a valid integer value"));
    pressTab();
    messages.verify();
    EXPECT_EQ(messages.requests().size(), 1);
}

TEST(SomenteDigitos, TypedCharactersOtherThanDigitsAndBackspaceNeverArrive)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    SomenteDigitos(edit);
    showWindow(&form);
    // From "12a-3 ,4.Zé5" only the digits arrive; Backspace is still let through.
    type(edit, QStringLiteral("12a-3 ,4.Zé5"));
    EXPECT_EQ(edit->text(), QStringLiteral("12345"));
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    // Ctrl+V is blocked as a control character, so nothing is pasted. Left and Delete still work
    // and remove the final 4.
    pressKey(Qt::Key_V, Qt::ControlModifier); // a control character
    pressKey(Qt::Key_Left);
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
}

TEST(SomenteDigitos, TextSetByTheProgramIsKept)
{
    QLineEdit edit;
    SomenteDigitos(&edit);
    // setText does not pass through the key filter, so letters and spaces are kept.
    edit.setText(QStringLiteral("Não Informado"));
    EXPECT_EQ(edit.text(), QStringLiteral("Não Informado"));
}

TEST(UpperCase, TypedLettersArriveInUpperCaseAndProgramTextIsKept)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    forceUpperCase(edit);
    int edits = 0;
    QObject::connect(edit, &QLineEdit::textEdited, [&] { ++edits; });
    showWindow(&form);
    // The nine typed characters each emit textEdited, and typing upper-cases é to É, unlike
    // upperCaseAZ.
    type(edit, QStringLiteral("ana é 1/b"));
    EXPECT_EQ(edit->text(), QStringLiteral("ANA É 1/B"));
    EXPECT_EQ(edits, 9); // each key still reaches the field as typing
    edit->setText(QStringLiteral("não informado"));
    EXPECT_EQ(edit->text(), QStringLiteral("não informado"));
}

TEST(UpperCase, UpperCaseAZChangesOnlyTheLettersAToZ)
{
    // é, ç and ã stay as they are; only the ASCII letters change.
    EXPECT_EQ(upperCaseAZ(QStringLiteral("josé da silva 12-b")), QStringLiteral("JOSé DA SILVA 12-B"));
    EXPECT_EQ(upperCaseAZ(QStringLiteral("ÇÃO ção")), QStringLiteral("ÇÃO çãO"));
}
