#pragma once
// The number of orders per day of a month (proc_Conta_pedido into
// cdsRelPedidoMes), one line per day, coloured by the day's number of orders:
// fewer than 150 red, more than 250 in the selection colour. The dataset is
// closed when the screen closes.

#include "forms/AppContext.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rv {

class DatasetGrid;
class HeldResult;

class TfrmtotalPedidodiames : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Total de pedidos por dia ";

    TfrmtotalPedidodiames(AppContext &ctx, QWidget *parent = nullptr);
    ~TfrmtotalPedidodiames() override;

private:
    void createControls();
    void btnConsultaClick();
    void FormClose();
    // The colours of a day's line (grdConsulta1DrawColumnCell).
    QVariant grdConsulta1DrawColumnCell(const HeldResult &days, int row, int role) const;

    AppContext &m_ctx;

    QComboBox *cbbmes = nullptr;
    QLineEdit *edtAno = nullptr;
    QPushButton *btnConsulta = nullptr;
    DatasetGrid *grdConsulta1 = nullptr;
};

} // namespace rv
