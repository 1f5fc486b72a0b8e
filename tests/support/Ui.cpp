/*
 * Implements the offscreen UI helpers by sending QTest key and mouse events to real widgets and
 * turning anything that cannot be done into a thrown exception. Helpers that move focus or click
 * first make the widget's window active through showWindow, since focus checks depend on it.
 * onModal and ModalWatchdog poll with timers instead of blocking, so their checks run inside the
 * event loop that a modal dialog's exec spins. closeLeftoverModals rejects whatever modal is still
 * active, at most twenty times.
 */
#include "Ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace rv::test {

// Throwing stops a helper sequence at the first step that cannot be done; onModal catches it
// inside a dialog and reports it as a test failure.
void uiFailure(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

void showWindow(QWidget *window)
{
    window->show();
    window->activateWindow();
    // The focus checks later on rely on the window being active, so a window that never becomes
    // active fails here rather than later.
    if (!QTest::qWaitForWindowActive(window))
        uiFailure(QStringLiteral("window %1 did not become active").arg(window->objectName()));
}

QWidget *focused()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        uiFailure(QStringLiteral("no widget has the focus"));
    return w;
}

void focus(QWidget *widget)
{
    if (!widget->isVisible() || !widget->isEnabled())
        uiFailure(QStringLiteral("%1 cannot take the focus (hidden or disabled)").arg(widget->objectName()));
    // Activating the window first lets the hasFocus check below succeed.
    if (!widget->window()->isActiveWindow())
        showWindow(widget->window());
    widget->setFocus(Qt::MouseFocusReason);
    if (!widget->hasFocus())
        uiFailure(QStringLiteral("%1 did not take the focus").arg(widget->objectName()));
}

void type(QWidget *widget, const QString &text)
{
    if (!widget->hasFocus())
        focus(widget);
    for (QChar c : text) {
        // ASCII characters go through keyClick with a char, which QTest maps to a key code and
        // text.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        // Letters beyond ASCII: Latin-1 ones have their own key codes.
        const QChar upper = c.toUpper();
        // Latin-1 letters use their upper-case code point as the key, e.g. 'ç' (0xE7) becomes 'Ç'
        // (0xC7), Qt::Key_Ccedilla; other characters send Key_unknown but still carry their text.
        const Qt::Key key = upper.unicode() <= 0xff ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(focused(), key, modifiers);
}

void erase(QWidget *widget)
{
    auto *edit = qobject_cast<QLineEdit *>(widget);
    if (!edit)
        uiFailure(QStringLiteral("%1 is not an edit").arg(widget->objectName()));
    if (!edit->hasFocus())
        focus(edit);
    // Moves the cursor to the end without selecting, so each Backspace removes one character; the
    // count is taken once, e.g. "abc" gives three presses.
    edit->end(false);
    for (qsizetype n = edit->text().size(); n > 0; --n)
        QTest::keyClick(edit, Qt::Key_Backspace);
}

void click(QAbstractButton *button)
{
    if (!button->isVisible() || !button->isEnabled())
        uiFailure(QStringLiteral("button %1 cannot be clicked (hidden or disabled)").arg(button->objectName()));
    if (!button->window()->isActiveWindow())
        showWindow(button->window());
    // The press moves the focus, so the leave action of the field runs first.
    if (button->focusPolicy() & Qt::ClickFocus)
        button->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

void clickItem(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    if (!item || !list->isVisible())
        uiFailure(QStringLiteral("list %1 shows no entry %2").arg(list->objectName()).arg(row));
    // Scrolls first so that the item's visual rect lies inside the viewport before its centre is
    // used.
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    if (list->focusPolicy() & Qt::ClickFocus)
        list->setFocus(Qt::MouseFocusReason);
    // Item views take mouse events on their viewport, not on the view itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void doubleClickCell(QAbstractItemView *grid, int row, int column)
{
    const QModelIndex index = grid->model() ? grid->model()->index(row, column) : QModelIndex();
    if (!index.isValid() || !grid->isVisible())
        uiFailure(QStringLiteral("grid %1 shows no cell %2, %3").arg(grid->objectName()).arg(row).arg(column));
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    if (grid->focusPolicy() & Qt::ClickFocus)
        grid->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The single click makes the cell current before the double click arrives.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

bool isOfClass(const QObject *object, const QString &className)
{
    for (const QMetaObject *m = object->metaObject(); m; m = m->superClass()) {
        const QString name = QString::fromLatin1(m->className());
        // Also compares the last "::" section, so "rv::TfrmCadCliente" matches "TfrmCadCliente";
        // the superClass walk lets a base class name match too.
        if (name == className || name.section(QStringLiteral("::"), -1) == className)
            return true;
    }
    return false;
}

void onModal(const QString &className, std::function<void(QDialog &)> act, int timeoutMs)
{
    // The timer is parented to qApp so it keeps firing after this function returns, while the
    // dialog's exec loop runs; the clock is freed by whichever branch stops the timer.
    auto *timer = new QTimer(qApp);
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, className, act, timeoutMs] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const bool ours = dialog && dialog->isVisible() && isOfClass(dialog, className);
        // Waits for the dialog to be active, but after half the timeout acts anyway, e.g. with
        // 5000 ms a visible but inactive dialog is acted on after 2500 ms.
        if (ours && (dialog->isActiveWindow() || clock->elapsed() > timeoutMs / 2)) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            try {
                act(*dialog);
            } catch (const std::exception &e) {
                ADD_FAILURE() << "inside " << className.toStdString() << ": " << e.what();
                if (dialog->isVisible())
                    dialog->reject();
            }
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no modal " << className.toStdString() << " opened within " << timeoutMs << " ms";
            // Any dialog here is a modal of another class, since a matching one would have been
            // acted on after half the timeout.
            if (dialog)
                dialog->reject();
        }
    });
    timer->start();
}

void closeLeftoverModals()
{
    // The bound keeps the loop finite if rejecting a dialog does not remove it as the active
    // modal.
    for (int guard = 0; guard < 20; ++guard) {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ADD_FAILURE() << "modal " << dialog->metaObject()->className() << " left open";
        dialog->reject();
    }
}

class ModalWatchdog::Timer : public QTimer {
public:
    explicit Timer(int limitMs) : m_limit(limitMs)
    {
        setInterval(100);
        connect(this, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A new or changed modal only restarts the clock, so one is closed at the first 100 ms
            // tick after the limit, e.g. just past 10 s with the default.
            if (modal != m_seen) {
                m_seen = modal;
                m_since.start();
                return;
            }
            if (modal && m_since.elapsed() > m_limit) {
                ADD_FAILURE() << "modal " << modal->metaObject()->className() << " open for more than " << m_limit
                              << " ms; closed";
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
                // Clearing m_seen makes the next tick start timing afresh for whatever modal is
                // active then.
                m_seen = nullptr;
            }
        });
        start();
    }

private:
    int m_limit;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_since;
};

ModalWatchdog::ModalWatchdog(int limitMs) : m_timer(new Timer(limitMs)) {}

ModalWatchdog::~ModalWatchdog()
{
    // The Timer has no parent, so deleting it here is what stops the watch.
    delete m_timer;
}

} // namespace rv::test
