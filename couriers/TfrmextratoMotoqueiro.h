#pragma once
// The courier statement ("Extrato de atendimentos e diarias do motoqueiro"):
// one courier's orders ("Corridas") or the movements of his account
// ("Diarias": the daily fees negative, his payments positive) between two
// dates, both whole days included, with their totals under the grid. The
// account movements are printed with the same totals; the orders are not
// printed, so "&Imprimir" is offered only while "Diarias" is chosen.

#include "forms/AppContext.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace rv {

class DatasetGrid;

class TfrmextratoMotoqueiro : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Extrato de atendimentos e diarias do motoqueiro";

    TfrmextratoMotoqueiro(AppContext &ctx, QWidget *parent = nullptr);

private:
    void createControls();
    void FormCreate();
    void btnConsultaClick();
    void btnImprimirClick();
    void showTotals();

    AppContext &m_ctx;

    QRadioButton *rbDiaria;
    QRadioButton *rbCorridas;
    QComboBox *cbbMotoqueiro;
    QDateEdit *dtpInicio;
    QDateEdit *dtpFim;
    QPushButton *btnConsulta;
    QPushButton *btnImprimir;
    DatasetGrid *grdconsulta;
    QLabel *lblTotais;
};

} // namespace rv
