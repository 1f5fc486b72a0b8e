/*
 * Runs the radio return dialog. Typing a registration number refreshes a grid of couriers holding
 * a radio whose number starts with it. It also looks up that exact number's open rental, its
 * latest rental, its counts and its balance. The rental id and the number it was found for are
 * kept in m_rental and m_rentalOf, which every keystroke first clears. The return button acts only
 * on that kept rental and, after confirmation, writes the return, the credit and any cash entry in
 * one transaction. It then tells the main window to reload its rented radios and clears the
 * screen.
 */
#include "TfrmRadioDevolucao.h"

#include "RadioDesk.h"
#include "RentalStatements.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/FormFields.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"
#include "data/Convert.h"
#include "data/Transaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

namespace {

using radios::ReturnText;
// Shown when the return button finds no rental kept for the number on the screen.
const char *const NoRentalShown = "Nenhuma locação em aberto para a matricula informada !";

using radios::RadioReturned;

} // namespace

TfrmRadioDevolucao::TfrmRadioDevolucao(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmRadioDevolucao"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    edtMatricula->setFocus();
}

void TfrmRadioDevolucao::createControls()
{
    // Every edit is upper-cased as typed, read-only ones included.
    auto edit = [this](const char *name) {
        QLineEdit *e = newEdit(this, name);
        forceUpperCase(e);
        return e;
    };
    edtMatricula = edit("edtMatricula");
    edtMotoqueiro = edit("edtMotoqueiro");
    edtRadio = edit("edtRadio");
    edtSerialradio = edit("edtSerialradio");
    edtcategoriaDiaria = edit("edtcategoriaDiaria");
    edtvalorlocacao = edit("edtvalorlocacao");
    edttotallocacao = edit("edttotallocacao");
    edtultimalocao = edit("edtultimalocao");
    edttotallocacaomes = edit("edttotallocacaomes");
    edtlimitedebito = edit("edtlimitedebito");
    edtvalorpagamento = edit("edtvalorpagamento");
    edtsaldoatual = edit("edtsaldoatual");
    edtnovosaldo = edit("edtnovosaldo");

    edtMatricula->setMaxLength(4);
    SomenteDigitos(edtMatricula);
    // Two characters cap a payment at 99; whether they are digits is checked only when returning,
    // by typedPayment.
    edtvalorpagamento->setMaxLength(2);
    // Filled from lookups only: read-only and out of focus, so Tab moves between the number, the
    // payment and the buttons.
    for (QLineEdit *shown : {edtMotoqueiro, edtRadio, edtSerialradio, edtcategoriaDiaria, edtvalorlocacao,
                             edttotallocacao, edtultimalocao, edttotallocacaomes, edtlimitedebito}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    // Disabled so they take no input, and kept readable by showDisabled.
    for (QLineEdit *shown : {edtsaldoatual, edtnovosaldo})
        showDisabled(shown);

    dbgrd1 = new DatasetGrid(m_ctx.messages, this);
    dbgrd1->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1->setFocusPolicy(Qt::NoFocus);
    // The grid follows this result, which edtMatriculaChange reopens on every keystroke.
    dbgrd1->bind(&m_ctx.modules.DMRADIO().cdsVerificaLocados,
                 {gridColumn(QStringLiteral("Nr_Matricula")).titled(QStringLiteral("Matricula")).wide(70),
                  gridColumn(QStringLiteral("Nm_Motoqueiro")).titled(QStringLiteral("Motoqueiro")).wide(300)});

    btnLocar = newButton(this, "btnLocar", QStringLiteral("&Devolver"));
    btnLimpar = newButton(this, "btnLimpar", QStringLiteral("&Limpar"));
    btnCancelar = newButton(this, "btnCancelar", QStringLiteral("&Cancelar"));

    auto *fields = new QGridLayout;
    auto place = [fields](const QString &caption, QLineEdit *field, int row, int column) {
        placeBeside(fields, row, column * 2, caption, field);
    };
    place(QStringLiteral("&Matricula:"), edtMatricula, 0, 0);
    place(QStringLiteral("&Motoqueiro:"), edtMotoqueiro, 0, 1);
    place(QStringLiteral("&Radio:"), edtRadio, 1, 0);
    place(QStringLiteral("&Serial"), edtSerialradio, 1, 1);
    place(QStringLiteral("Categoria Diaria"), edtcategoriaDiaria, 2, 0);
    place(QStringLiteral("Valor da locação"), edtvalorlocacao, 2, 1);
    place(QStringLiteral("Total de locações"), edttotallocacao, 3, 0);
    place(QStringLiteral("Ultima Locação"), edtultimalocao, 3, 1);
    place(QStringLiteral("Total Mês"), edttotallocacaomes, 4, 0);
    place(QStringLiteral("Limite de debito"), edtlimitedebito, 4, 1);
    place(QStringLiteral("Valor Pagamento"), edtvalorpagamento, 5, 0);
    place(QStringLiteral("Saldo atual"), edtsaldoatual, 5, 1);
    place(QStringLiteral("Novo saldo"), edtnovosaldo, 6, 1);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnLocar);
    buttons->addWidget(btnLimpar);
    buttons->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(dbgrd1, 1);
    layout->addLayout(buttons);
    setFixedSize(660, 480);

    declareFields(this, {edtMatricula, edtMotoqueiro, edtRadio, edtSerialradio, edtcategoriaDiaria, edtvalorlocacao,
                         edttotallocacao, edtultimalocao, edttotallocacaomes, edtlimitedebito, edtvalorpagamento,
                         edtsaldoatual, edtnovosaldo});

    // Only these take focus, in this order; setTabOrder chains each pair.
    const QList<QWidget *> tabOrder{edtMatricula, edtvalorpagamento, btnLocar, btnLimpar, btnCancelar};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    installEnterAsTab(this);

    MessageService &messages = m_ctx.messages;
    connectGuarded(edtMatricula, &QLineEdit::textChanged, this, messages, [this] { edtMatriculaChange(); });
    connectGuarded(edtvalorpagamento, &QLineEdit::textChanged, this, messages, [this] { edtvalorpagamentoChange(); });
    onLeave(edtvalorpagamento, messages, [this] { edtvalorpagamentoExit(); });
    connectGuarded(btnLocar, &QPushButton::clicked, this, messages, [this] { btnLocarClick(); });
    connectGuarded(btnLimpar, &QPushButton::clicked, this, messages, [this] { btnLimparClick(); });
    // Cancel only rejects the dialog; nothing kept is written.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// No rental shown: nothing of an earlier lookup stays for "Devolver" to act on.
void TfrmRadioDevolucao::forgetRental()
{
    m_rental = 0;
    m_rentalOf.clear();
    // The counts and balances are not cleared here; edtMatriculaChange clears them itself.
    for (QLineEdit *shown : {edtMotoqueiro, edtRadio, edtSerialradio, edtcategoriaDiaria, edtvalorlocacao,
                             edtultimalocao, edtlimitedebito})
        shown->clear();
}

// Digit by digit: the couriers holding a radio whose number begins with the
// digits, and the open rental of the number typed; the counts and the
// balance from the fourth digit on.
void TfrmRadioDevolucao::edtMatriculaChange()
{
    const QString matricula = edtMatricula->text();
    forgetRental();
    for (QLineEdit *balance : {edtsaldoatual, edtnovosaldo, edttotallocacao, edttotallocacaomes})
        balance->clear();

    HeldResult &holders = m_ctx.modules.DMRADIO().cdsVerificaLocados;
    holders.close();
    // A prefix match: '12' asks for '12%', and an empty field asks for '%'.
    holders.paramByName(QStringLiteral("aMoto")).setAsString(matricula + QLatin1Char('%'));
    holders.open();

    HeldResult &rental = m_ctx.modules.DmLocacao().cdsConsultaDevolucao;
    rental.close();
    rental.paramByName(QStringLiteral("aMatricula")).setAsString(matricula);
    rental.open();
    // No open rental: the grid is still refreshed, but nothing is kept, so the return button
    // refuses.
    if (rental.isEmpty())
        return;
    const std::pair<const char *, QLineEdit *> columns[] = {
        {"nm_motoqueiro", edtMotoqueiro},       {"cd_radio", edtRadio},
        {"NR_SERIAL", edtSerialradio},          {"Categoria_diaria", edtcategoriaDiaria},
        {"vl_limite_debito", edtlimitedebito},  {"valor_locacao", edtvalorlocacao},
    };
    for (const auto &[column, edit] : columns)
        copyUnlessNull(rental.fieldByName(QLatin1String(column)), edit);
    // Set only after a rental was found, so m_rentalOf names the exact number whose rental
    // m_rental is.
    m_rental = rental.fieldByName(QStringLiteral("id_locacao")).asInteger();
    m_rentalOf = matricula;

    HeldResult &latest = m_ctx.modules.DmLocacao().cdsUltimaLocacao;
    latest.close();
    latest.paramByName(QStringLiteral("aMotoqueiro")).setAsString(matricula);
    latest.open();
    edtultimalocao->setText(latest.isEmpty() ? QString()
                                             : convert::formatDateTime(
                                                   latest.fieldByName(QStringLiteral("Dt_Locacao")).asDateTime()));
    // The overall count and the balance wait for four digits, the registration length; the month
    // count is asked for at any length.
    if (matricula.size() >= 4)
        showRentalCount(m_ctx, matricula, edttotallocacao);
    showRentalCountThisMonth(m_ctx, matricula, edttotallocacaomes);
    if (matricula.size() >= 4) {
        const QString balance = courierBalance(m_ctx, matricula).toString();
        edtsaldoatual->setText(balance);
        // The new balance is recomputed here as well, since a payment may already be typed.
        edtnovosaldo->setText(newBalanceText(balance, edtvalorpagamento->text()));
    }
}

void TfrmRadioDevolucao::edtvalorpagamentoChange()
{
    // Any payment edit, including the '0' set on leaving an empty field, updates the new balance.
    edtnovosaldo->setText(newBalanceText(edtsaldoatual->text(), edtvalorpagamento->text()));
}

void TfrmRadioDevolucao::edtvalorpagamentoExit()
{
    if (edtvalorpagamento->text().isEmpty())
        edtvalorpagamento->setText(QStringLiteral("0"));
}

// Checked before anything is asked or written: the rental shown belongs to
// the number on the screen, and the payment is a whole amount.
void TfrmRadioDevolucao::btnLocarClick()
{
    if (m_rentalOf.isEmpty() || m_rentalOf != edtMatricula->text())
        throw ValidationError(QString::fromUtf8(NoRentalShown));
    // A negative amount throws here, before the attendant is asked to confirm; an empty field is a
    // zero payment.
    const Money payment = typedPayment(edtvalorpagamento->text());
    if (!m_ctx.messages.confirm(QStringLiteral("Deseja devolver o Rádio ?")))
        return;
    // The 0 shown here also updates the new balance through textChanged; the payment itself was
    // already parsed above as zero.
    if (edtvalorpagamento->text().isEmpty())
        edtvalorpagamento->setText(QStringLiteral("0"));
    // The kept registration, not the edit, is passed; the check above makes them equal.
    giveBack(convert::toInteger(m_rentalOf), payment);

    m_ctx.messages.information(QStringLiteral("Devolulção cadastrada com sucesso !"));
    if (payment.isPositive())
        m_ctx.messages.information(QStringLiteral("inserindo no caixa "));
    // mainLink may be absent; only when it is set is the main window's list of rented radios
    // reloaded.
    if (m_ctx.mainLink)
        m_ctx.mainLink->reloadRentedRadios();
    // The screen is cleared before the receipt question, so it is empty again whatever the answer.
    btnLimparClick();
    if (payment.isPositive()
        && m_ctx.messages.confirm(QStringLiteral("Deseja imprimir um comprovante de pagamento para o Motoqueiro ?")))
        m_ctx.messages.information(QStringLiteral("Implemtação futura"));
}

// The return, the payment credited on the rental and its cash entry: one transaction.
void TfrmRadioDevolucao::giveBack(int matricula, Money payment)
{
    TDmLocacao &dm = m_ctx.modules.DmLocacao();
    const int user = m_ctx.user.UsuarioLogadoId;
    // The commit is the last step, reached only if the return, the credit and the cash entry all
    // ran without throwing.
    Transaction press(m_ctx.modules.connection());
    Query &q = dm.QryLancaDevoluca;
    q.close();
    q.setText(QString::fromLatin1(ReturnText));
    // m_rental is the rental found for m_rentalOf; the radio's status is set to RadioReturned.
    q.paramByName(QStringLiteral("aIdLocacao")).setAsInteger(m_rental);
    q.paramByName(QStringLiteral("aUsuario")).setAsInteger(user);
    q.paramByName(QStringLiteral("aVlpagamento")).setAsCurrency(payment);
    q.paramByName(QStringLiteral("aIdstatusRadio")).setAsInteger(RadioReturned);
    q.execute();
    // The credit is recorded even for a zero payment; the cash entry only for a positive one.
    dm.creditaMotoqueiro(matricula, m_rental, payment, TDmLocacao::MovimentoPagamento, user);
    if (payment.isPositive())
        dm.lancaCaixa(TDmLocacao::LancamentoLocacao, payment, matricula, user);
    press.commit();
}

void TfrmRadioDevolucao::btnLimparClick()
{
    // When this empties edtMatricula, its textChanged runs edtMatriculaChange, which forgets the
    // kept rental.
    LimpaCampos(this);
    edtMatricula->setFocus();
}

} // namespace rv
