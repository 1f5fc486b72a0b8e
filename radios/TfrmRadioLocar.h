#pragma once
// The radio rental screen ("Locação de rádio"). The attendant types the
// courier's registration number (the screen shows the courier's fee, debit
// limit, next limit and balance), the radio's number (checked free as it is
// typed) and the payment taken at the counter. "&Locar" rents the radio to
// the courier found for the number on the screen: the rental, the payment
// credited to the courier's account, the cash entry and the courier's next
// debit limit are one transaction, and the main window's list of rented
// radios shows the new pair at once.

#include "forms/AppContext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace rv {

class DatasetGrid;

class TfrmRadioLocar : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Locação de rádio";

    TfrmRadioLocar(AppContext &ctx, QWidget *parent = nullptr);

private:
    void createControls();
    void edtMatriculaChange();
    void edtRadioChange();
    void edtvalorpagamentoChange();
    void edtvalorpagamentoExit();
    void btnLocarClick();
    void LimparClick();

    void listCouriers();
    void clearCourier();
    void refuseRadioHeld(const QString &matricula);
    void checkRadioFree();
    void showLastRental(const QString &matricula);
    void showBalance(const QString &matricula);
    void showNextLimit(const QString &matricula);
    void rent();

    AppContext &m_ctx;
    // The registration number whose courier the screen shows: set by a lookup
    // that found a working courier, emptied by every other change.
    QString m_courier;

    QLineEdit *edtMatricula;
    QLineEdit *edtMotoqueiro;
    QLineEdit *edtRadio;
    QLineEdit *edtSerialradio;
    QLineEdit *edtcategoriaDiaria;
    QLineEdit *edtvalorlocacao;
    QLineEdit *edttotallocacao;
    QLineEdit *edt_ultimalocao;
    QLineEdit *edttotallocacaomes;
    QLineEdit *edtlimitedebito;
    QLineEdit *edtproxlimite;
    QLineEdit *edtvalorpagamento;
    QLineEdit *edtsaldoatual;
    QLineEdit *edtnovosaldo;
    QLineEdit *edt_idCategoriaMotoqueiro;
    DatasetGrid *dbgrd1;
    QPushButton *btnLocar;
    QPushButton *Limpar;
    QPushButton *btnCancelar;
};

} // namespace rv
