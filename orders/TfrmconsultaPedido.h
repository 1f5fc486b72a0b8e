#pragma once
// The orders of one day, of its day shift (07:00:00 to 18:59:59) or of the
// night that ends on its morning (19:00:00 of the day before to 06:59:59),
// from proc_consulta_Pedido into cdsConsultapedido, with their number. No
// choice made, "&Consulta" does nothing; "&Imprimir" prints nothing. The
// dataset is closed when the screen closes.

#include "forms/AppContext.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace rv {

class DatasetGrid;

class TfrmconsultaPedido : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Consulta pedido por data";

    TfrmconsultaPedido(AppContext &ctx, QWidget *parent = nullptr);
    ~TfrmconsultaPedido() override;

private:
    void createControls();
    void FormCreate();
    void btnConsultaClick();
    void FormClose();
    void FormDestroy();

    AppContext &m_ctx;

    QDateEdit *dtpData = nullptr;
    QRadioButton *rbData = nullptr;
    QRadioButton *rbDia = nullptr;
    QRadioButton *rbNoite = nullptr;
    QPushButton *btnConsulta = nullptr;
    QPushButton *btnImprimir = nullptr;
    QLabel *lblTotal = nullptr;
    DatasetGrid *grdConsulta = nullptr;
};

} // namespace rv
