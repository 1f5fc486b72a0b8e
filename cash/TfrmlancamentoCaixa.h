#pragma once
// The cash entry screen ("Lançamentos"): money taken out of the cash book by
// hand (an expense, an employee's advance). The attendant types the amount,
// optionally the courier concerned, chooses the kind of entry and, for an
// advance, the employee; "&Lancar movimentacao" records the entry. The
// rental payments and the couriers' loose payments are recorded by their
// own screens, never here.

#include "forms/AppContext.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmlancamentoCaixa : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Lançamentos";

    TfrmlancamentoCaixa(AppContext &ctx, QWidget *parent = nullptr);

private:
    void createControls();
    void FormCreate();
    void edtMatriculaChange();
    void cbbtipolancamentoExit();
    void cbbFuncionarioChange();
    void btnLancarmovimentacaoClick();
    void btnRetornarClick();

    AppContext &m_ctx;

    QLineEdit *edtValor;
    QLineEdit *edtMatricula;
    QComboBox *cbbtipolancamento;
    QComboBox *cbbFuncionario;
    QPushButton *btnLancarmovimentacao;
    QPushButton *btnRetornar;
    DatasetGrid *grdConsulta;
    QLineEdit *edttipolancamento;
    QLineEdit *edtiffuncionario;
};

} // namespace rv
