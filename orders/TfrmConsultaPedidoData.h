#pragma once
// The orders of a period (proc_PEDIDO_PERIODO into cdspedidodata): from the
// first date at 00:00:00 to the last at 23:59:59, oldest first, numbered,
// with their number; "&Imprimir" runs the same query and previews the report
// "rptpedidodata". The dataset stays open when the screen closes.

#include "forms/AppContext.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmConsultaPedidoData : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Consulta pedido:";

    TfrmConsultaPedidoData(AppContext &ctx, QWidget *parent = nullptr);
    ~TfrmConsultaPedidoData() override;

private:
    void createControls();
    void FormCreate();
    void btnConsultaClick();
    void btnImprimirClick();
    // Steps shared by both buttons: the period's orders fetched.
    void ConsultaPeriodo();

    AppContext &m_ctx;

    QDateEdit *dtpInicial = nullptr;
    QDateEdit *dtpFinal = nullptr;
    QPushButton *btnConsulta = nullptr;
    QPushButton *btnImprimir = nullptr;
    QLabel *lbltotal = nullptr;
    DatasetGrid *grdConsulta = nullptr;
};

} // namespace rv
