#pragma once
// The receipt screen. The attendant types the client's telephone (a known
// client's name and address fill in), the amount (its words follow at every
// keystroke) and the two dates; "&Recibo:" fills a new copy of the receipt
// template with them and opens it with the desktop's word processor, for
// printing. The template itself is never written (docs/receipts.md).

#include "forms/AppContext.h"
#include "data/Query.h"

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rv {

class TfrmRecibo : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Rebibo";

    TfrmRecibo(AppContext &ctx, QWidget *parent = nullptr);
    ~TfrmRecibo() override;

    // The client lookup by telephone, its text set at each change.
    Query QryCliente;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void FormCreate();
    void edtTelefoneChange();
    void edtValorChange();
    void btnReciboClick();
    void btnLimpaClick();
    void btnSairClick();

    AppContext &m_ctx;

    QLineEdit *edtTelefone;
    QLineEdit *edtCliente;
    QLineEdit *edtLogradouro;
    QLineEdit *edtNomeLogradouro;
    QLineEdit *edtNumero;
    QLineEdit *edtBairro;
    QLineEdit *edtCidade;
    QLineEdit *edtuf;
    QLineEdit *edtCep;
    QLineEdit *edtValor;
    QLineEdit *edtExtenso;
    QDateEdit *dtpDataVencimento;
    QDateEdit *dtpDatapagamento;

    QButtonGroup *m_formaPagamento;
    QRadioButton *rbDinheiro;
    QRadioButton *rbCheque;
    QRadioButton *rbCartao;

    QPushButton *btnRecibo;
    QPushButton *btnLimpa;
    QPushButton *btnSair;
};

} // namespace rv
