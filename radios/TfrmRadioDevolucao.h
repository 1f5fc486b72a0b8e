#pragma once
// The radio return screen ("Devolução"). The attendant types the courier's
// registration number; the screen shows the courier's open rental and
// balance. "&Devolver" closes that rental with the payment typed: the return,
// the payment credited to the courier's account and the cash entry are one
// transaction, and only the rental found for the number on the screen is
// closed.

#include "forms/AppContext.h"
#include "data/Money.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmRadioDevolucao : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Devolução";

    TfrmRadioDevolucao(AppContext &ctx, QWidget *parent = nullptr);

private:
    void createControls();
    void edtMatriculaChange();
    void edtvalorpagamentoChange();
    void edtvalorpagamentoExit();
    void btnLocarClick();
    void btnLimparClick();

    void forgetRental();
    void giveBack(int matricula, Money payment);

    AppContext &m_ctx;
    // The open rental the screen shows and the registration number it was
    // found for (empty: none shown).
    qint64 m_rental = 0;
    QString m_rentalOf;

    QLineEdit *edtMatricula;
    QLineEdit *edtMotoqueiro;
    QLineEdit *edtRadio;
    QLineEdit *edtSerialradio;
    QLineEdit *edtcategoriaDiaria;
    QLineEdit *edtvalorlocacao;
    QLineEdit *edttotallocacao;
    QLineEdit *edtultimalocao;
    QLineEdit *edttotallocacaomes;
    QLineEdit *edtlimitedebito;
    QLineEdit *edtvalorpagamento;
    QLineEdit *edtsaldoatual;
    QLineEdit *edtnovosaldo;
    DatasetGrid *dbgrd1;
    QPushButton *btnLocar;
    QPushButton *btnLimpar;
    QPushButton *btnCancelar;
};

} // namespace rv
