/*
 * Makes a label act on a click: onClick underlines it, gives it the pointing hand and attaches a
 * ClickAction, a child of the label that filters its mouse releases and runs the action through
 * guarded with the message service.
 */
#include "ClickableLabel.h"

#include "Guard.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace rv {

namespace {

// Lives and dies with its label.
class ClickAction : public QObject {
public:
    ClickAction(QLabel *label, MessageService &messages, std::function<void()> action)
        : QObject(label), m_label(label), m_messages(messages), m_action(std::move(action))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Only a left-button release that lands inside the label runs the action. A press
            // dragged off the label before release does nothing.
            if (mouse->button() == Qt::LeftButton && m_label->rect().contains(mouse->position().toPoint())) {
                guarded(m_messages, m_action);
                return true;
            }
        }
        return false;
    }

private:
    QLabel *m_label;
    MessageService &m_messages;
    std::function<void()> m_action;
};

} // namespace

void onClick(QLabel *label, MessageService &messages, std::function<void()> action)
{
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    new ClickAction(label, messages, std::move(action));
}

} // namespace rv
