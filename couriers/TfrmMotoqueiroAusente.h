#pragma once
// The couriers not working ("Não estão trabalhando :"): the working couriers
// of the shift chosen who hold no radio now. The shift goes as its code, the
// position of the item chosen counted from 1 (0: no item chosen, or a text
// typed instead, which lists every shift). The fifth item is empty and sends
// 5, the "12 POR 36" shift.

#include "forms/AppContext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmMotoqueiroAusente : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Não estão trabalhando :";

    TfrmMotoqueiroAusente(AppContext &ctx, QWidget *parent = nullptr);

    // The code the query sends for what the shift box holds now.
    int shiftCode() const;

private:
    void createControls();
    void btnConsultaClick();

    AppContext &m_ctx;
    // The item chosen from the list; -1 when none was, or a text was typed since.
    int m_chosen = -1;

    QComboBox *cbbTurno;
    QPushButton *btnConsulta;
    QLabel *lbltotal;
    DatasetGrid *grdConsulta;
};

} // namespace rv
