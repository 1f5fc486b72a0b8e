#pragma once
// The number of orders per month of a year (proc_Conta_pedido_mes into
// cdsPedidoMensal) against the monthly goal of 6000, coloured by the month's
// number of orders: more than 6000 in the inactive caption text colour, fewer
// than 5999 in the tooltip colour, 5999 and 6000 plain. The years offered run
// from 2008 to the current one, which is chosen at opening; a year may also be
// typed. The dataset is closed when the screen closes.

#include "forms/AppContext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace rv {

class DatasetGrid;
class HeldResult;

class TfrmTotalPedidoMes : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Relatório de pedidos mensal: ";
    static constexpr int FirstYear = 2008;

    TfrmTotalPedidoMes(AppContext &ctx, QWidget *parent = nullptr);
    ~TfrmTotalPedidoMes() override;

private:
    void createControls();
    void btnConsultaClick();
    void FormClose();
    // The colours of a month's line (grdConsulta1DrawColumnCell).
    QVariant grdConsulta1DrawColumnCell(const HeldResult &months, int row, int role) const;

    AppContext &m_ctx;

    QComboBox *cbbAno = nullptr;
    QPushButton *btnConsulta = nullptr;
    DatasetGrid *grdConsulta1 = nullptr;
    QLabel *lblTotalRegistros = nullptr;
};

} // namespace rv
