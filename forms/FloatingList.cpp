/*
 * Keeps a lookup's list box floating at its edit's position inside the list's parent widget. A
 * helper object owned by the list watches the list, the edit and the edit's ancestors. It places
 * the list again whenever the list shows, or whenever a watched widget moves or resizes while the
 * list is visible.
 */
#include "FloatingList.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace rv {

namespace {

class ListUnderEdit : public QObject {
public:
    // The filter goes on the edit and on every ancestor below the host, because moving any of them
    // shifts the edit relative to the host. It also goes on the host, whose resize changes the
    // room available. Parenting to the list removes the helper with it.
    ListUnderEdit(QLineEdit *edit, QListWidget *list) : QObject(list), m_edit(edit), m_list(list)
    {
        list->installEventFilter(this);
        for (QWidget *w = edit; w && w != list->parentWidget(); w = w->parentWidget())
            w->installEventFilter(this);
        list->parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        // Returning false lets every event go on to its widget.
        if (watched == m_list ? t == QEvent::Show
                              : (t == QEvent::Move || t == QEvent::Resize) && m_list->isVisible())
            place();
        return false;
    }

private:
    void place()
    {
        QWidget *host = m_list->parentWidget();
        const QPoint top = m_edit->mapTo(host, QPoint(0, 0));
        // The width is at least 260 but never wider than the host: a 120-wide edit in a 200-wide
        // host gives 200.
        const int width = std::min(std::max(m_edit->width(), 260), host->width());
        // The list is kept inside the host horizontally: with host 500 and width 260, an edit at x
        // 400 puts the list at 240.
        const int x = std::clamp(top.x(), 0, std::max(0, host->width() - width));
        const int below = top.y() + m_edit->height();
        int height = 220;
        int y = below;
        // With host 500 and the edit at top 380 and bottom 400, the list has no room below (620 >
        // 500), so it goes above at y 160. With host 300 and the edit at top 150 and bottom 170,
        // there is room neither above nor below, so it stays below, shrunk to 130 (never under
        // 80).
        if (below + height > host->height()) {
            if (top.y() - height >= 0)
                y = top.y() - height;
            else
                height = std::max(80, host->height() - below);
        }
        m_list->setGeometry(x, y, width, height);
        // Raising keeps the list over sibling widgets that would otherwise paint above it.
        m_list->raise();
    }

    QLineEdit *m_edit;
    QListWidget *m_list;
};

} // namespace

void floatUnderEdit(QLineEdit *edit, QListWidget *list)
{
    new ListUnderEdit(edit, list);
}

} // namespace rv
