/*
 * Builds the small shared controls: a dd/MM/yyyy date picker, the Monday of a date's week, a group
 * of radio items whose ids are their positions, and a scoped wait cursor.
 */
#include "QueryControls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rv {

QDateEdit *datePicker(QWidget *parent, const char *objectName, const QDate &date)
{
    auto *picker = new QDateEdit(date, parent);
    picker->setObjectName(QLatin1String(objectName));
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QDate mondayOf(const QDate &date)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday moves back 2 days, a Sunday
    // 6, and a Monday stays.
    return date.addDays(1 - date.dayOfWeek());
}

ChoiceGroup::ChoiceGroup(const char *name, const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        button->setObjectName(objectName() + QString::number(i));
        // The id is the position, which itemIndex, setItemIndex and item rely on.
        m_buttons->addButton(button, i);
        // As wide as its caption: a click beside it chooses nothing.
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
    layout->addStretch();
    connect(m_buttons, &QButtonGroup::idClicked, this, &ChoiceGroup::itemClicked);
}

int ChoiceGroup::itemIndex() const
{
    // This is -1 while no radio is checked, as at first.
    return m_buttons->checkedId();
}

void ChoiceGroup::setItemIndex(int index)
{
    // An index with no button, -1 included, changes nothing, so this cannot clear the choice.
    if (QAbstractButton *b = m_buttons->button(index))
        b->setChecked(true);
}

int ChoiceGroup::count() const
{
    return int(m_buttons->buttons().size());
}

QRadioButton *ChoiceGroup::item(int index) const
{
    return qobject_cast<QRadioButton *>(m_buttons->button(index));
}

BusyCursor::BusyCursor()
{
    // Override cursors stack: nested BusyCursors each push one, and each destructor pops one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace rv
