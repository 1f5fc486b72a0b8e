#pragma once
// The loose receipt screen ("Lançamento avulso do caixa"): a courier hands in
// an amount; "&Credito" records it in the cash book and credits it to the
// courier's account, both in one transaction.

#include "forms/AppContext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmLancamentosAvulso : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Lançamento avulso do caixa";

    TfrmLancamentosAvulso(AppContext &ctx, QWidget *parent = nullptr);

private:
    void createControls();
    void edtMatriculaChange();
    void btnCreditoClick();

    AppContext &m_ctx;

    QLineEdit *edtMatricula;
    QLineEdit *edtValorPagamento;
    DatasetGrid *grdConsulta;
    QPushButton *btnCredito;
    QPushButton *BtnCancela;
};

} // namespace rv
