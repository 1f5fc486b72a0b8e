#pragma once
// The plain controls every screen builds, written once: each named as the
// screen declares it, buttons that never take Enter (on these screens Enter
// moves between fields, so no button is a default), and a field placed in a
// grid with its label, whose mnemonic reaches the field.
//
//   edtMatricula = newEdit(this, "edtMatricula", 4);
//   btnLocar = newButton(this, "btnLocar", QStringLiteral("&Locar"));
//   cbbTurno = newChoiceBox(this, "cbbTurno");                           // typed or picked, never added
//   lblTotal = newBoldLabel(this, "lblTotal");
//   placeBeside(grid, 0, 0, QStringLiteral("&Matricula:"), edtMatricula); // label in column 0, field in 1
//   placeAbove(grid, 0, 1, QStringLiteral("Nome"), edtNome, 3);           // label in row 0, field in row 1

#include <QString>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace rv {

// An edit; maxLength > 0 limits what can be typed or pasted into it.
QLineEdit *newEdit(QWidget *parent, const char *name, int maxLength = 0);
QListWidget *newList(QWidget *parent, const char *name);
// A button that is neither the dialog's default nor made one by the focus.
QPushButton *newButton(QWidget *parent, const char *name, const QString &caption);
// A box whose text can be typed as well as picked; a typed text is never added
// to its items.
QComboBox *newChoiceBox(QWidget *parent, const char *name);
// A label in bold, as the screens show their totals.
QLabel *newBoldLabel(QWidget *parent, const char *name, const QString &text = QString());

// The label in labelColumn and the field beside it, spanning span columns.
QLabel *placeBeside(QGridLayout *grid, int row, int labelColumn, const QString &caption, QWidget *field, int span = 1);
// The label in row and the field under it in row + 1, both spanning span columns.
QLabel *placeAbove(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span = 1);

} // namespace rv
