#pragma once
// The cash book of a year by month: entries, income and how each month
// stands against its goal, shown in the grid ("btnConsulta") and printed
// ("btnImprimir").

#include "forms/AppContext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmrelCaixaAnual : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Relatório da movimentação do caixa.";

    TfrmrelCaixaAnual(AppContext &ctx, QWidget *parent = nullptr);

private:
    void btnConsultaClick();
    void btnImprimirClick();

    AppContext &m_ctx;
    QLineEdit *edtAno;
    QPushButton *btnConsulta;
    QPushButton *btnImprimir;
    DatasetGrid *grdConsulta1;
};

} // namespace rv
