/*
 * Builds the screens' plain controls, each parented to the given widget and given the object name
 * passed in. It also places a field in a grid layout with a buddy label whose mnemonic moves focus
 * to the field.
 */
#include "Controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace rv {

QLineEdit *newEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Zero or a negative length leaves the edit's own limit.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QListWidget *newList(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

QPushButton *newButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Both are cleared, so Enter pressed in a dialog never presses this button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QComboBox *newChoiceBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // NoInsert keeps a typed text from becoming a new item.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLabel *newBoldLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

namespace {

QLabel *buddyLabel(const QString &caption, QWidget *field)
{
    // The label takes the field's current parent. The buddy makes the caption's mnemonic focus the
    // field.
    auto *label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    return label;
}

} // namespace

QLabel *placeBeside(QGridLayout *grid, int row, int labelColumn, const QString &caption, QWidget *field, int span)
{
    QLabel *label = buddyLabel(caption, field);
    grid->addWidget(label, row, labelColumn);
    grid->addWidget(field, row, labelColumn + 1, 1, span);
    return label;
}

QLabel *placeAbove(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span)
{
    QLabel *label = buddyLabel(caption, field);
    grid->addWidget(label, row, column, 1, span);
    grid->addWidget(field, row + 1, column, 1, span);
    return label;
}

} // namespace rv
