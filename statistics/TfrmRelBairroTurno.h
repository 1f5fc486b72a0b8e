#pragma once
// The calls by neighbourhood of the day shifts (07:00:00 to 18:59:59) or the
// night shifts (19:00:00 of the day before to 06:59:59) of a period, and
// their printout. Only the two ends of the period are bound to the shift.

#include "forms/AppContext.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace rv {

class DatasetGrid;

class TfrmRelBairroTurno : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Relatório Chamadas no  Bairro ";

    TfrmRelBairroTurno(AppContext &ctx, QWidget *parent = nullptr);

private:
    void btnOkClick();
    void btnImprimirClick();

    AppContext &m_ctx;
    QRadioButton *rbDia;
    QRadioButton *rbNoite;
    QDateEdit *dtpDataInicio;
    QDateEdit *dtpdataFim;
    QPushButton *btnOk;
    QPushButton *btnImprimir;
    DatasetGrid *grdConsulta;
};

} // namespace rv
