/*
 * Centres a window on its screen's available area at every show, through an event filter object
 * that the window owns and deletes with itself.
 */
#include "WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace rv {

namespace {

class CentreOnShow : public QObject {
public:
    explicit CentreOnShow(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            if (const QScreen *s = window->screen()) {
                QRect frame = window->frameGeometry();
                // Moving the frame rather than the client area centres the window together with
                // its title bar.
                frame.moveCenter(s->availableGeometry().center());
                window->move(frame.topLeft());
            }
        }
        // The show goes on as usual; the filter only moves the window.
        return false;
    }
};

} // namespace

void centreOnDesktop(QWidget *window)
{
    new CentreOnShow(window);
}

} // namespace rv
