/*
 * Runs the radio rental dialog: the attendant types a courier number, a radio number and a
 * payment, and "Locar" records the rental. Typing the number always reopens the courier grid, and
 * at four digits it looks the courier up, refuses one who already holds a radio, and shows his
 * fee, counts, balance, next limit and last rental. Typing three radio digits checks that radio is
 * free. m_courier holds the number whose lookup succeeded, and btnLocarClick rents only when it
 * still equals the typed number. rent then checks again inside one Transaction, writes everything,
 * commits at the end and empties the screen.
 */
#include "TfrmRadioLocar.h"

#include "RadioDesk.h"
#include "RentalStatements.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/FormFields.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"
#include "data/Connection.h"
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

using radios::CourierLookupText;
using radios::LastRentalText;
using radios::LimitUpdateText;
using radios::RentalText;

// These texts are kept as UTF-8 bytes and each use converts them with QString::fromUtf8, so the
// accented letters survive.
const char *const NotFound = "Motoqueiro não localizado,verifique o numero da matricula !";
const char *const RadioHeld = "Motoqueiro já tem Rádio locado ";
const char *const RadioNotFree = "O Rádio selecionado não esta disponivel ";
const char *const LimitTooLow = "Limite insuficiente para um nova locação ";

using radios::RadioRented;

// Whole reais, halves to the even neighbour, as the next limit is shown.
qint64 roundedHalfEven(Money amount)
{
    const qint64 cents = amount.cents();
    // C++ division truncates toward zero, so for a negative amount both reais and rest are
    // negative, and the second branch rounds away from zero. For example, -1350 cents gives -13
    // and -50, and since -13 is odd the result is -14.
    qint64 reais = cents / 100;
    // Worked cases: 1250 cents gives 12 rest 50, and 12 is even, so 12; 1350 gives 13 rest 50,
    // which is odd, so 14; 1351 gives rest 51, so 14.
    const qint64 rest = cents % 100;
    if (rest > 50 || (rest == 50 && reais % 2 != 0))
        ++reais;
    else if (rest < -50 || (rest == -50 && reais % 2 != 0))
        --reais;
    return reais;
}

} // namespace

TfrmRadioLocar::TfrmRadioLocar(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmRadioLocar"));
    setWindowTitle(QString::fromUtf8(Caption));
    // The controls must exist before listCouriers reads edtMatricula. On an empty number its
    // parameter is just "%".
    createControls();
    listCouriers();
    edtMatricula->setFocus();
}

void TfrmRadioLocar::createControls()
{
    auto edit = [this](const char *name) {
        // Every field, including the read-only ones, is forced to upper case.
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
    edt_ultimalocao = edit("edt_ultimalocao");
    edttotallocacaomes = edit("edttotallocacaomes");
    edtlimitedebito = edit("edtlimitedebito");
    edtproxlimite = edit("edtproxlimite");
    edtvalorpagamento = edit("edtvalorpagamento");
    edtsaldoatual = edit("edtsaldoatual");
    edtnovosaldo = edit("edtnovosaldo");
    edt_idCategoriaMotoqueiro = edit("edt_idCategoriaMotoqueiro");
    // The hidden category is read by rent as the rental's category. LimparClick puts the 1 back
    // after clearing.
    edt_idCategoriaMotoqueiro->setText(QStringLiteral("1"));
    edt_idCategoriaMotoqueiro->setFocusPolicy(Qt::NoFocus);
    edt_idCategoriaMotoqueiro->hide();

    // These lengths match the thresholds in the handlers: the courier lookup runs at four
    // characters and the radio check at three. A payment has at most two digits.
    edtMatricula->setMaxLength(4);
    edtRadio->setMaxLength(3);
    edtvalorpagamento->setMaxLength(2);
    for (QLineEdit *digits : {edtMatricula, edtRadio, edtvalorpagamento})
        SomenteDigitos(digits);
    // What the screen shows is not typed over.
    for (QLineEdit *shown : {edtMotoqueiro, edtSerialradio, edtcategoriaDiaria, edtvalorlocacao, edttotallocacao,
                             edt_ultimalocao, edttotallocacaomes}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    // These four show computed values and are disabled rather than read-only.
    for (QLineEdit *shown : {edtlimitedebito, edtproxlimite, edtsaldoatual, edtnovosaldo})
        showDisabled(shown);

    dbgrd1 = new DatasetGrid(m_ctx.messages, this);
    dbgrd1->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1->setFocusPolicy(Qt::NoFocus);
    // The grid shows cdsConsultaMotoqueiro, the same result that listCouriers closes and reopens
    // on each change of the number.
    dbgrd1->bind(&m_ctx.modules.DmLocacao().cdsConsultaMotoqueiro,
                 {gridColumn(QStringLiteral("MATRICULA")).titled(QStringLiteral("Matricula")).wide(70),
                  gridColumn(QStringLiteral("NOME")).titled(QStringLiteral("Nome")).wide(260),
                  gridColumn(QStringLiteral("TURNO")).titled(QStringLiteral("Turno")).wide(110)});

    btnLocar = newButton(this, "btnLocar", QStringLiteral("&Locar"));
    Limpar = newButton(this, "Limpar", QStringLiteral("Limpar"));
    btnCancelar = newButton(this, "btnCancelar", QStringLiteral("&Cancelar"));

    auto *fields = new QGridLayout;
    auto place = [fields](const QString &caption, QLineEdit *field, int row, int column) {
        // The logical column is doubled, so each caption and field pair sits apart from the pair
        // in the next logical column.
        placeBeside(fields, row, column * 2, caption, field);
    };
    place(QStringLiteral("&Matricula:"), edtMatricula, 0, 0);
    place(QStringLiteral("&Motoqueiro:"), edtMotoqueiro, 0, 1);
    place(QStringLiteral("&Radio:"), edtRadio, 1, 0);
    place(QStringLiteral("&Serial"), edtSerialradio, 1, 1);
    place(QStringLiteral("Categoria Diaria"), edtcategoriaDiaria, 2, 0);
    place(QStringLiteral("Valor da locação"), edtvalorlocacao, 2, 1);
    place(QStringLiteral("Total de locações"), edttotallocacao, 3, 0);
    place(QStringLiteral("Ultima Locação"), edt_ultimalocao, 3, 1);
    place(QStringLiteral("Total Mês"), edttotallocacaomes, 4, 0);
    place(QStringLiteral("Limite de debito"), edtlimitedebito, 4, 1);
    place(QStringLiteral("Proximo limite"), edtproxlimite, 5, 0);
    place(QStringLiteral("Valor Pagamento"), edtvalorpagamento, 5, 1);
    place(QStringLiteral("Saldo atual"), edtsaldoatual, 6, 0);
    place(QStringLiteral("Novo saldo"), edtnovosaldo, 6, 1);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnLocar);
    buttons->addWidget(Limpar);
    buttons->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(dbgrd1, 1);
    layout->addLayout(buttons);
    setMinimumSize(640, 480);

    // The screen's order of controls: LimpaCampos empties them in this order.
    declareFields(this, {edtMatricula, edtMotoqueiro, edtRadio, edtSerialradio, edtcategoriaDiaria, edtvalorlocacao,
                         edttotallocacao, edt_ultimalocao, edttotallocacaomes, edtlimitedebito, edtproxlimite,
                         edtvalorpagamento, edtsaldoatual, edtnovosaldo, edt_idCategoriaMotoqueiro});
    // btnLocarClick calls VerificaCamposRequeridos on this dialog before a rental.
    markRequired(edtMatricula, QStringLiteral("Matricula"));
    markRequired(edtRadio, QStringLiteral("Radio"));

    // Only the three typed fields and the buttons are in the tab chain. The displayed fields have
    // no focus at all.
    const QList<QWidget *> tabOrder{edtMatricula, edtRadio, edtvalorpagamento, btnLocar, Limpar, btnCancelar};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    installEnterAsTab(this);

    MessageService &messages = m_ctx.messages;
    // textChanged fires on programmatic setText and clear too, not only on typing. A handler
    // therefore runs whenever any code empties these fields.
    connectGuarded(edtMatricula, &QLineEdit::textChanged, this, messages, [this] { edtMatriculaChange(); });
    connectGuarded(edtRadio, &QLineEdit::textChanged, this, messages, [this] { edtRadioChange(); });
    connectGuarded(edtvalorpagamento, &QLineEdit::textChanged, this, messages, [this] { edtvalorpagamentoChange(); });
    // Leaving an empty payment field writes "0" into it.
    onLeave(edtvalorpagamento, messages, [this] { edtvalorpagamentoExit(); });
    connectGuarded(btnLocar, &QPushButton::clicked, this, messages, [this] { btnLocarClick(); });
    connectGuarded(Limpar, &QPushButton::clicked, this, messages, [this] { LimparClick(); });
    // Cancel closes the dialog directly, without a guard or confirmation.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The working couriers whose number begins with the digits typed.
void TfrmRadioLocar::listCouriers()
{
    HeldResult &couriers = m_ctx.modules.DmLocacao().cdsConsultaMotoqueiro;
    couriers.close();
    // For example, typed "12" becomes the parameter "12%".
    couriers.paramByName(QStringLiteral("aMatricula")).setAsString(edtMatricula->text() + QLatin1Char('%'));
    couriers.open();
}

// Nothing of an earlier courier stays on the screen: neither his fee, limit
// and balance (a rental would be judged by them) nor his counts.
void TfrmRadioLocar::clearCourier()
{
    // m_courier is emptied first, so no rental is possible until a lookup succeeds again.
    m_courier.clear();
    for (QLineEdit *shown : {edtMotoqueiro, edtcategoriaDiaria, edtvalorlocacao, edttotallocacao, edt_ultimalocao,
                             edttotallocacaomes, edtlimitedebito, edtproxlimite, edtsaldoatual, edtnovosaldo})
        shown->clear();
}

// Digit by digit: the grid follows the digits; from the fourth on, the
// courier of that number, his rentals, balance and next limit.
void TfrmRadioLocar::edtMatriculaChange()
{
    const QString matricula = edtMatricula->text();
    clearCourier();
    listCouriers();
    bool found = false;
    // The field holds at most four characters, so the lookup runs only on a full number.
    if (matricula.size() >= 4) {
        Query &q = m_ctx.modules.DMBUSCA().QryConsultaMotoqueiro;
        q.close();
        q.setText(QString::fromLatin1(CourierLookupText));
        q.paramByName(QStringLiteral("pMATRICULA")).setAsString(matricula);
        q.open();
        found = !q.isEmpty();
        if (!found) {
            m_ctx.messages.warning(QString::fromUtf8(NotFound));
        } else {
            copyUnlessNull(q.fieldByName(QStringLiteral("nome")), edtMotoqueiro);
            copyUnlessNull(q.fieldByName(QStringLiteral("diaria")), edtcategoriaDiaria);
            copyUnlessNull(q.fieldByName(QStringLiteral("Vl_Categoria")), edtvalorlocacao);
            copyUnlessNull(q.fieldByName(QStringLiteral("LIMITE_DEBITO")), edtlimitedebito);
            m_courier = matricula;
            // If he already holds a radio, this throws and the rest of this handler is skipped.
            // The rental count, balance, next limit and last rental then stay empty, while
            // m_courier is already set.
            refuseRadioHeld(matricula);
            showRentalCount(m_ctx, matricula, edttotallocacao);
        }
    }
    // The month count and last rental run for any text, found or not. The balance and next limit
    // run only for a found courier.
    showRentalCountThisMonth(m_ctx, matricula, edttotallocacaomes);
    if (found) {
        showBalance(matricula);
        showNextLimit(matricula);
    }
    showLastRental(matricula);
}

void TfrmRadioLocar::refuseRadioHeld(const QString &matricula)
{
    // A non-empty cdsMotoqueirocomRadio for this number means he still holds a radio.
    HeldResult &held = m_ctx.modules.DmLocacao().cdsMotoqueirocomRadio;
    held.close();
    held.paramByName(QStringLiteral("Motoqueiro")).setAsString(matricula);
    held.open();
    if (!held.isEmpty())
        throw ValidationError(QString::fromUtf8(RadioHeld));
}

void TfrmRadioLocar::showLastRental(const QString &matricula)
{
    Query &q = m_ctx.modules.DMMOTOQUEIRO().qryUltimalocacao;
    q.close();
    q.setText(QString::fromLatin1(LastRentalText));
    q.paramByName(QStringLiteral("aMotoqueiro")).setAsString(matricula);
    q.open();
    // clearCourier emptied the field earlier, so a courier with no rental, or a null date, leaves
    // it blank.
    if (!q.isEmpty() && !q.fieldByName(QStringLiteral("dt_locacao")).isNull())
        edt_ultimalocao->setText(convert::formatDateTime(q.fieldByName(QStringLiteral("dt_locacao")).asDateTime()));
}

// The balance alone, in both fields: a payment typed earlier is added again
// when it is typed again.
void TfrmRadioLocar::showBalance(const QString &matricula)
{
    const QString balance = courierBalance(m_ctx, matricula).toString();
    edtsaldoatual->setText(balance);
    edtnovosaldo->setText(balance);
}

void TfrmRadioLocar::showNextLimit(const QString &matricula)
{
    HeldResult &limit = m_ctx.modules.DMRADIO().cdsLAtualizaLimiteMotoqueiro;
    limit.close();
    limit.paramByName(QStringLiteral("aMotoqueiro")).setAsString(matricula);
    limit.open();
    // The limit is rounded to whole reais by roundedHalfEven, so 152.50 shows 152 and 153.50 shows
    // 154. rent later writes this text back as an integer.
    if (!limit.isEmpty())
        edtproxlimite->setText(
            QString::number(roundedHalfEven(limit.fieldByName(QStringLiteral("Novo_limite")).asCurrency())));
}

void TfrmRadioLocar::edtRadioChange()
{
    // The serial is cleared on every change, so a shown serial always belongs to the radio number
    // last checked.
    edtSerialradio->clear();
    if (edtRadio->text().size() >= 3)
        checkRadioFree();
}

// Whatever the length of the number: a radio that is not free is refused.
void TfrmRadioLocar::checkRadioFree()
{
    HeldResult &radio = m_ctx.modules.DmLocacao().cdsRadioDisponivel;
    radio.close();
    radio.paramByName(QStringLiteral("aRadio")).setAsString(edtRadio->text());
    radio.open();
    // The check throws before copying, so a radio that is not free leaves the serial empty.
    if (radio.isEmpty())
        throw ValidationError(QString::fromUtf8(RadioNotFree));
    copyUnlessNull(radio.fieldByName(QStringLiteral("NR_SERIAL")), edtSerialradio);
}

void TfrmRadioLocar::edtvalorpagamentoChange()
{
    // The new balance is recomputed on each keystroke from the current-balance field, not from the
    // database.
    edtnovosaldo->setText(newBalanceText(edtsaldoatual->text(), edtvalorpagamento->text()));
}

void TfrmRadioLocar::edtvalorpagamentoExit()
{
    if (edtvalorpagamento->text().isEmpty())
        edtvalorpagamento->setText(QStringLiteral("0"));
}

void TfrmRadioLocar::btnLocarClick()
{
    // Declining the confirmation does nothing at all. The fields, including an empty payment, stay
    // as they were.
    if (!m_ctx.messages.confirm(QStringLiteral("Deseja concluir a locação ?")))
        return;
    if (edtvalorpagamento->text().isEmpty())
        edtvalorpagamento->setText(QStringLiteral("0"));
    // The required fields, the courier number and the radio, are checked before the courier match
    // below.
    VerificaCamposRequeridos(this);
    // Only to the courier the screen found for the number it shows.
    if (m_courier.isEmpty() || m_courier != edtMatricula->text())
        throw ValidationError(QString::fromUtf8(NotFound));
    rent();
}

// One transaction: the rules checked on what the database holds now, the
// rental, the courier's next limit, the payment credited on this rental and
// the cash entry. Nothing of it is kept unless all of it is.
void TfrmRadioLocar::rent()
{
    // All screen values are read before the transaction opens. The payment comes from the typed
    // text, not from the shown new balance.
    const QString matricula = edtMatricula->text();
    const int courier = convert::toInteger(matricula);
    const int radio = convert::toInteger(edtRadio->text());
    const int category = convert::toInteger(edt_idCategoriaMotoqueiro->text());
    const Money payment = typedPayment(edtvalorpagamento->text());
    TDmLocacao &dm = m_ctx.modules.DmLocacao();
    const int user = m_ctx.user.UsuarioLogadoId;
    bool settled = false;
    {
        // Every throw below leaves this block before press.commit(), so the writes in it are never
        // committed.
        Transaction press(m_ctx.modules.connection());
        Query &q = m_ctx.modules.DMBUSCA().QryConsultaMotoqueiro;
        q.close();
        q.setText(QString::fromLatin1(CourierLookupText));
        q.paramByName(QStringLiteral("pMATRICULA")).setAsString(matricula);
        q.open();
        if (q.isEmpty())
            throw ValidationError(QString::fromUtf8(NotFound));
        // The fee and limit come from this fresh read, not from the screen fields filled at lookup
        // time.
        const Money fee = q.fieldByName(QStringLiteral("Vl_Categoria")).asCurrency();
        const Money limit = q.fieldByName(QStringLiteral("LIMITE_DEBITO")).asCurrency();
        refuseRadioHeld(matricula);
        // Both rules are checked again here. checkRadioFree also rewrites the serial field.
        checkRadioFree();

        // Worked limit check: with limit 50, balance -40 and payment 0, the debt is 40 and the
        // rental is allowed. With balance -60 and payment 5, the debt is 55, 50 < 55 holds, and
        // the rental is refused.
        const Money balance = courierBalance(m_ctx, matricula);
        edtsaldoatual->setText(balance.toString());
        edtnovosaldo->setText((balance + payment).toString());
        // This refreshes edtproxlimite, which the limit update below reads back.
        showNextLimit(matricula);
        // The debt left after the payment may reach the limit, not pass it.
        if (limit < -(balance + payment))
            throw ValidationError(QString::fromUtf8(LimitTooLow));

        Query &rental = dm.qryIdLocacao;
        rental.close();
        rental.setText(QString::fromLatin1(RentalText));
        rental.paramByName(QStringLiteral("aRadio")).setAsInteger(radio);
        rental.paramByName(QStringLiteral("aMatricula")).setAsInteger(courier);
        rental.paramByName(QStringLiteral("aUsuario")).setAsInteger(user);
        rental.paramByName(QStringLiteral("aCategoria")).setAsInteger(category);
        rental.paramByName(QStringLiteral("aPagamento")).setAsCurrency(payment);
        rental.paramByName(QStringLiteral("aValor")).setAsCurrency(fee);
        rental.paramByName(QStringLiteral("aStatus")).setAsInteger(RadioRented);
        // The statement is opened rather than executed because it returns the new rental's
        // ID_LOCACAO.
        rental.open();
        if (rental.isEmpty() || rental.fieldByName(QStringLiteral("ID_LOCACAO")).isNull())
            throw DatabaseError(QStringLiteral("A locação não foi registrada: o banco de dados não informou o número "
                                               "da locação."));
        const qint64 rentalId = rental.fieldByName(QStringLiteral("ID_LOCACAO")).asInteger();
        rental.close();

        // Settled depends on the balance before the payment. Only a negative balance leads to
        // writing the courier's next limit.
        settled = !balance.isNegative();
        if (!settled) {
            Query &update = m_ctx.modules.DMRADIO().qryAtualizaLimiteMotoqueiro;
            update.close();
            update.setText(QString::fromLatin1(LimitUpdateText));
            // The value written is the rounded whole-real text that showNextLimit just put on the
            // screen.
            update.paramByName(QStringLiteral("aLimite")).setAsInteger(convert::toInteger(edtproxlimite->text()));
            update.paramByName(QStringLiteral("aMotoqueiro")).setAsInteger(courier);
            update.execute();
        }
        // The credit is recorded even for a zero payment. A cash entry is made only for a positive
        // payment.
        dm.creditaMotoqueiro(courier, rentalId, payment, TDmLocacao::MovimentoPagamento, user);
        if (payment.isPositive())
            dm.lancaCaixa(TDmLocacao::LancamentoLocacao, payment, courier, user);
        press.commit();
    }
    // These messages and the reload come only after a commit. A failure inside the block skips
    // them.
    m_ctx.messages.information(QStringLiteral("locacão realizada com sucesso !"));
    if (settled)
        m_ctx.messages.information(QStringLiteral("Motoqueiro com Mensalidade Quitada"));
    // mainLink may be null, and then no list is reloaded.
    if (m_ctx.mainLink)
        m_ctx.mainLink->reloadRentedRadios();
    LimparClick();
}

// An empty screen, as for a new rental; the hidden rental category keeps 1.
void TfrmRadioLocar::LimparClick()
{
    // Emptying edtMatricula through textChanged reruns its handler, which reopens the courier grid
    // for "%".
    LimpaCampos(this);
    edt_idCategoriaMotoqueiro->setText(QStringLiteral("1"));
    edtMatricula->setFocus();
}

} // namespace rv
