#pragma once
// The order correction, opened by the order log over the order its line
// stands on: the courier and the requester of that order are written, and
// nothing else. The order's number is taken when the window opens and cannot
// be changed; the requester and the value are copies that nothing stores
// until "&Atualiza" (the value never), so the log only ever shows what the
// database holds.
//
// Only a courier who holds a rented radio at the moment of the press is
// accepted: the list of rented radios is run again then, since the one the
// window opened with may be out of date (a radio returned meanwhile).

#include "forms/AppContext.h"
#include "data/Query.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rv {

class TfrmAtualizaPedido : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Atualiza pedido";

    TfrmAtualizaPedido(AppContext &ctx, QWidget *parent = nullptr);
    ~TfrmAtualizaPedido() override;

    // The screen's own statement.
    Query QryAtualizapedido;

private:
    void createControls();
    void FormCreate();
    void btnAtualizaClick();
    // The couriers who hold a radio, as registration numbers sorted as text;
    // the text in the box is kept.
    void offerCouriers(const QStringList &couriers);

    AppContext &m_ctx;
    // The order being corrected, as the log stood when the window opened.
    int m_idPedido = 0;

    QComboBox *cbbMotoqueiro = nullptr;
    QPushButton *btnAtualiza = nullptr;
    QLineEdit *dbidpedido = nullptr;
    QLineEdit *edtsolicitante = nullptr;
    QLineEdit *edtvalor = nullptr;
};

} // namespace rv
