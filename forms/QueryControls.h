#pragma once
// The small controls of the query and report screens, written once: a date
// picker, a group of exclusive choices of which none is chosen at first (the
// period of a cash report, the filter of the statistics), and the busy
// cursor shown while a long query runs.
//
//   dtpInicio = datePicker(this, "dtpInicio", firstOfMonth);
//   rgroup = new ChoiceGroup("rgroup", QStringLiteral("Opções de Filtragem"), {"Dia", "Semana", "Mês", "Ano", "Todos"}, this);
//   connectGuarded(rgroup, &ChoiceGroup::itemClicked, this, ctx.messages, [this] { rgroupClick(); });
//   { BusyCursor busy; cds.open(); }

#include <QDate>
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QDateEdit;
class QRadioButton;

namespace rv {

// A date picker showing dd/MM/yyyy, with a calendar that drops down.
QDateEdit *datePicker(QWidget *parent, const char *objectName, const QDate &date);

// The first day of the week of a date (weeks begin on Monday).
QDate mondayOf(const QDate &date);

// A titled group of radio items, at most one chosen; none at first. The
// items are named after the group and their position ("rgroup0", "rgroup1", ...).
class ChoiceGroup : public QGroupBox {
    Q_OBJECT

public:
    ChoiceGroup(const char *name, const QString &title, const QStringList &items, QWidget *parent = nullptr);

    // The chosen item, -1 when none is.
    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;
    QRadioButton *item(int index) const;

Q_SIGNALS:
    // The user chose an item (also when it was chosen already).
    void itemClicked(int index);

private:
    QButtonGroup *m_buttons;
};

// The wait cursor while it lives: for a query that may take a while.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace rv
