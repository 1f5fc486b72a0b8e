/*
 * Attaches small event-filter objects to fields and forms. One drops typed characters that are not
 * digits, and one re-sends typed lower-case text in upper case. One turns Enter into a move to the
 * next focusable field of the form's window, and one runs a guarded action when the focus leaves a
 * field. Each filter object is parented to the widget it serves. Free functions also build an
 * upper-cased LIKE expression and walk the focus chain for the Enter move.
 */
#include "KeyRules.h"

#include "Guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace rv {

namespace {

bool isDigits(const QString &text)
{
    // An empty text counts as digits, so a key press that carries no text is never swallowed.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Keys from Escape on (Tab, Backspace, Return, Delete, arrows, F-keys...) edit
// or navigate; they type no character.
bool isSpecialKey(int key)
{
    // In Qt's key enumeration the non-character keys run from Key_Escape up to Key_unknown, above
    // every character code.
    return key >= Qt::Key_Escape && key < Qt::Key_unknown;
}

class DigitsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isSpecialKey(key->key()) || (key->modifiers() & Qt::AltModifier))
                return false; // Backspace, editing and navigation keys; accelerators
            if (key->modifiers() & Qt::ControlModifier)
                return true;  // Ctrl with a character key types a control character
            // Any other key passes only when its whole text is 0 to 9: '5' reaches the field,
            // while 'a' or ',' is eaten (true stops the event).
            return !isDigits(key->text());
        }
        if (event->type() == QEvent::InputMethod) {
            auto *im = static_cast<QInputMethodEvent *>(event);
            // Text committed by an input method, such as a composed accent or an on-screen
            // keyboard, is held to the same digits rule.
            return !isDigits(im->commitString());
        }
        return false;
    }
};

class UpperCaseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The re-sent copy comes back through this same filter; the flag lets it pass instead of
        // re-sending it again without end.
        if (m_resending)
            return false;
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Shortcuts keep their original case.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            const QString upper = key->text().toUpper();
            // Digits, letters already in upper case and empty texts go on untouched.
            if (upper == key->text())
                return false;
            // The copy keeps the key code, modifiers, native data, auto-repeat and count, and
            // changes only the text, so the field treats it as the same key.
            QKeyEvent again(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                            key->nativeVirtualKey(), key->nativeModifiers(), upper, key->isAutoRepeat(),
                            key->count());
            resend(watched, &again);
            // The original is swallowed, so the field sees only the upper-cased copy.
            return true;
        }
        if (event->type() == QEvent::InputMethod) {
            auto *im = static_cast<QInputMethodEvent *>(event);
            const QString upper = im->commitString().toUpper();
            if (upper == im->commitString())
                return false;
            QInputMethodEvent again(im->preeditString(), im->attributes());
            // The replacement range is kept, so the upper-cased commit replaces the same span the
            // original would have.
            again.setCommitString(upper, im->replacementStart(), im->replacementLength());
            resend(watched, &again);
            return true;
        }
        return false;
    }

private:
    void resend(QObject *to, QEvent *event)
    {
        // sendEvent delivers synchronously, so the flag is set for exactly the delivery of the
        // copy.
        m_resending = true;
        QCoreApplication::sendEvent(to, event);
        m_resending = false;
    }
    bool m_resending = false;
};

// Sees the key events of the whole application and takes Enter when it is
// meant for a widget of its form's window.
class EnterAsTab : public QObject {
public:
    // Filtering at application level lets the form see Enter before the focused child does; the
    // object name lets installEnterAsTab find it.
    explicit EnterAsTab(QWidget *form) : QObject(form), m_form(form)
    {
        setObjectName(QLatin1String(Name));
        qApp->installEventFilter(this);
    }
    static constexpr const char *Name = "rvEnterAsTab";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The application filter sees every object's events, but only key presses on widgets
        // matter here.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Enter with Ctrl, Alt or Meta stays with the widget; Shift+Enter is still taken as a
        // move.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        auto *w = static_cast<QWidget *>(watched);
        QWidget *window = m_form->window();
        // Enter in any other window, such as a dialog opened over the form, is left alone.
        if (w != window && !window->isAncestorOf(w))
            return false;
        focusNextField(m_form);
        return true;
    }

private:
    QWidget *m_form;
};

QWidget *deepestFocusProxy(QWidget *w)
{
    // Follows the chain of focus proxies to the widget that really takes the focus.
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

class LeaveAction : public QObject {
public:
    LeaveAction(QWidget *field, MessageService &messages, std::function<void()> action)
        : QObject(field), m_field(field), m_messages(messages), m_action(std::move(action)),
          m_inside(field->hasFocus())
    {
        // A field created while it holds the focus starts inside, so its first focus-out already
        // counts as a leave.
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field)
            return false;
        if (event->type() == QEvent::FocusIn) {
            m_inside = true;
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Another window taking the focus for a while is not a leave.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
                || reason == Qt::MenuBarFocusReason)
                return false;
            // An ignored focus-out leaves m_inside true, so when the focus returns and later
            // really leaves, the action runs then. A window no longer visible is closing, not
            // being left.
            if (!m_inside || !m_field->window()->isVisible())
                return false;
            // Cleared before the action runs, so a second focus-out without a FocusIn in between
            // runs nothing.
            m_inside = false;
            guarded(m_messages, m_action);
        }
        return false;
    }

private:
    QWidget *m_field;
    MessageService &m_messages;
    std::function<void()> m_action;
    bool m_inside;
};

} // namespace

void SomenteDigitos(QWidget *field)
{
    field->installEventFilter(new DigitsFilter(field));
}

void forceUpperCase(QWidget *field)
{
    field->installEventFilter(new UpperCaseFilter(field));
}

QString upperCaseAZ(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

QString upperLikeFilter(const QString &column, const QString &value)
{
    // For NOME and d'avila, the pattern becomes D'AVILA%, then D''AVILA%, giving Upper(NOME)
    // like'D''AVILA%'.
    QString pattern = upperCaseAZ(value) + QLatin1Char('%');
    pattern.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("Upper(") + column + QStringLiteral(") like'") + pattern + QLatin1Char('\'');
}

void installEnterAsTab(QWidget *form)
{
    // Only direct children are looked at, so installing twice on one form leaves one filter.
    if (!form->findChild<QObject *>(QLatin1String(EnterAsTab::Name), Qt::FindDirectChildrenOnly))
        new EnterAsTab(form);
}

void focusNextField(QWidget *form)
{
    QWidget *window = form->window();
    QWidget *current = window->focusWidget();
    // With no focused widget, the walk starts from the window itself.
    if (!current)
        current = window;
    // The focus chain is circular, so the walk stops on coming back to the start or on a null
    // link; if nothing qualifies, the focus stays where it is.
    for (QWidget *test = current->nextInFocusChain(); test && test != current; test = test->nextInFocusChain()) {
        // The chain can pass through other windows' widgets, which are skipped along with the
        // window itself.
        if (test == window || !window->isAncestorOf(test))
            continue;
        QWidget *target = deepestFocusProxy(test);
        // The inner part of a compound control (the edit of a combo box) is
        // reached through the control itself.
        if (target != test && target->isAncestorOf(test))
            continue;
        // A widget whose proxy is the focused one would leave the focus where it already is.
        if (target == current)
            continue;
        // The widget that really takes the focus must accept Tab focus, so a ClickFocus list or a
        // NoFocus label is passed over.
        if (!target->isEnabled() || !(target->focusPolicy() & Qt::TabFocus))
            continue;
        if (!test->isVisibleTo(window) || !test->isEnabled())
            continue;
        // TabFocusReason makes the move look like a Tab to the field's own focus handlers.
        test->setFocus(Qt::TabFocusReason);
        return;
    }
}

void onLeave(QWidget *field, MessageService &messages, std::function<void()> action)
{
    // The helper keeps only a reference to messages, so the service must outlive the field; the
    // helper owns the action.
    new LeaveAction(field, messages, std::move(action));
}

} // namespace rv
