// The radio return screen: the rental of the number on the screen closed with
// its payment, the payment credited and entered in the cash book, as one.
#include "RadioDeskFixture.h"

#include "radios/TfrmRadioDevolucao.h"
#include "tests/support/CourierFixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

// The screen's texts are compared word for word, so any change to them must be made here too.
const QString Confirm = QStringLiteral("Deseja devolver o Rádio ?");
const QString Returned = QStringLiteral("Devolulção cadastrada com sucesso !");
const QString IntoTheCashBook = QStringLiteral("inserindo no caixa ");
const QString Receipt = QStringLiteral("Deseja imprimir um comprovante de pagamento para o Motoqueiro ?");
const QString NoRentalShown = QStringLiteral("Nenhuma locação em aberto para a matricula informada !");

} // namespace

// 1234 holds radio 7 and owes 30.
class RadioReturnTest : public MoneyDeskTest {
protected:
    void seed(ContractDatabase &db) override
    {
        seedMoneyDesk(db);
        // The balance shown later is -30: -45 from the seed, minus the rental fee of 10, plus this
        // credit of 25, which has no rental.
        rental = rent(db, 7, 1234, 10);
        call(db, QStringLiteral("pri_motoqueiro_movimento"), {1234, QVariant(), true, 25, 3, 1});
    }
    // The screen is destroyed before the base class's teardown runs.
    void TearDown() override
    {
        screen.reset();
        MoneyDeskTest::TearDown();
    }
    TfrmRadioDevolucao &open()
    {
        screen = std::make_unique<TfrmRadioDevolucao>(ctx());
        showWindow(screen.get());
        return *screen;
    }
    QLineEdit *edit(const char *name) { return find<QLineEdit>(screen.get(), QLatin1String(name)); }
    QString text(const char *name) { return edit(name)->text(); }
    // On this screen, the return button is named btnLocar.
    void clickDevolver() { click(find<QPushButton>(screen.get(), QStringLiteral("btnLocar"))); }
    // True while the seeded rental has no return date.
    bool rentalOpen()
    {
        return db().scalar(QStringLiteral("select Dt_Devolucao from tb_locacao_radio where Id_Locacao = ?"), {rental})
            .isNull();
    }

    // The id given back by rent() in the seed, used to read exactly that rental's row.
    qint64 rental = 0;
    std::unique_ptr<TfrmRadioDevolucao> screen;
};

// The new balance is the current balance plus the payment: -30 + 20 = -10, and erasing the payment
// brings it back to -30. Removing one digit leaves 123, which belongs to no courier, so the
// earlier courier's fields are cleared.
TEST_P(RadioReturnTest, ShowsTheRentalAndTheNewBalanceAsThePaymentIsTyped)
{
    open();
    type(edit("edtMatricula"), QStringLiteral("1234"));
    EXPECT_EQ(text("edtMotoqueiro"), QStringLiteral("JOAO BATISTA"));
    EXPECT_EQ(text("edtRadio"), QStringLiteral("7"));
    EXPECT_EQ(text("edtSerialradio"), QStringLiteral("SN-007"));
    EXPECT_EQ(text("edtvalorlocacao"), QStringLiteral("10"));
    EXPECT_EQ(text("edtsaldoatual"), QStringLiteral("-30"));
    type(edit("edtvalorpagamento"), QStringLiteral("20"));
    EXPECT_EQ(text("edtnovosaldo"), QStringLiteral("-10"));
    erase(edit("edtvalorpagamento"));
    EXPECT_EQ(text("edtnovosaldo"), QStringLiteral("-30"));

    // Shortened, the number is nobody's: no rental and no balance of 1234 stay.
    focus(edit("edtMatricula"));
    pressKey(Qt::Key_Backspace);
    EXPECT_TRUE(text("edtsaldoatual").isEmpty());
    EXPECT_TRUE(text("edtnovosaldo").isEmpty());
    EXPECT_TRUE(text("edtRadio").isEmpty());
}

TEST_P(RadioReturnTest, ClosesTheRentalWithItsPaymentCreditAndCashEntry)
{
    open();
    type(edit("edtMatricula"), QStringLiteral("1234"));
    type(edit("edtvalorpagamento"), QStringLiteral("20"));
    // The questions and notices of a return with a payment: confirm, success, the cash-book
    // notice, the receipt question answered Yes, and the notice that follows it.
    messages.expect(Confirm, MessageButton::Yes);
    messages.expect(Returned);
    messages.expect(IntoTheCashBook);
    messages.expect(Receipt, MessageButton::Yes);
    messages.expect(QStringLiteral("Implemtação futura"));
    clickDevolver();
    messages.verify();

    // The rental must be closed with the payment of 20 and user 2, and its status must also be
    // written to the radio itself.
    const RowSet r = db().connection().serverQuery(
        QStringLiteral("select Dt_Devolucao, Vl_Pagamento_Devolucao, Cd_Usuario_Devolucao, Id_Status_Radio "
                       "from tb_locacao_radio where Id_Locacao = ?"),
        {rental});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_FALSE(r.rows[0][0].isNull());
    EXPECT_EQ(money(r.rows[0][1]), Money::fromReais(20));
    EXPECT_EQ(r.rows[0][2].toInt(), Atendente);
    EXPECT_EQ(r.rows[0][3].toInt(), 5);
    EXPECT_EQ(db().scalar(QStringLiteral("select Id_Status_Radio from tb_radio where Cd_Radio = 7")).toInt(), 5);

    // The payment is credited to the courier against this rental, and it is entered once in cash
    // book 15.
    const QList<Movement> account = movements(db(), 1234);
    ASSERT_FALSE(account.isEmpty());
    EXPECT_EQ(account.last().rental, rental);
    EXPECT_TRUE(account.last().credit);
    EXPECT_EQ(account.last().amount, Money::fromReais(20));
    EXPECT_EQ(account.last().kind, 1);
    EXPECT_EQ(account.last().user, Atendente);

    const QList<CashEntry> cash = cashEntries(db());
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(cash[0].book, 15);
    EXPECT_EQ(cash[0].kind, 1);
    EXPECT_EQ(cash[0].amount, Money::fromReais(20));
    EXPECT_EQ(cash[0].matricula, 1234);
    EXPECT_EQ(cash[0].user, Atendente);
    EXPECT_TRUE(text("edtMatricula").isEmpty());
}

// With a payment of 0, the rental still closes and a zero credit is still recorded, but no cash
// entry is made and neither the cash-book notice nor the receipt question is expected.
TEST_P(RadioReturnTest, APaymentOfZeroMakesNoCashEntryAndAsksNothing)
{
    open();
    type(edit("edtMatricula"), QStringLiteral("1234"));
    type(edit("edtvalorpagamento"), QStringLiteral("0"));
    messages.expect(Confirm, MessageButton::Yes);
    messages.expect(Returned);
    clickDevolver();
    messages.verify();
    EXPECT_FALSE(rentalOpen());
    EXPECT_EQ(movements(db(), 1234).last().amount, Money());
    EXPECT_TRUE(movements(db(), 1234).last().credit);
    EXPECT_TRUE(cashEntries(db()).isEmpty());
}

TEST_P(RadioReturnTest, ReturnsOnlyTheRentalOfTheNumberOnTheScreen)
{
    open();
    // The count of movements is taken before any refused press, so the final check proves none of
    // them wrote a movement.
    const qint64 before = movements(db(), 1234).size();
    // Found for 1234, then 5678 (who holds none) typed: nothing to return.
    type(edit("edtMatricula"), QStringLiteral("1234"));
    erase(edit("edtMatricula"));
    type(edit("edtMatricula"), QStringLiteral("5678"));
    type(edit("edtvalorpagamento"), QStringLiteral("20"));
    messages.expectError(NoRentalShown);
    clickDevolver();
    messages.verify();
    // An empty screen, and a payment that is not a whole amount.
    erase(edit("edtMatricula"));
    messages.expectError(NoRentalShown);
    clickDevolver();
    messages.verify();
    type(edit("edtMatricula"), QStringLiteral("1234"));
    erase(edit("edtvalorpagamento"));
    // Typing "-" alone is refused by the conversion before the "5" arrives; the complete -5 is
    // then refused at the button.
    messages.expectError(QStringLiteral("'-' is not a valid floating point value")); // while typing
    type(edit("edtvalorpagamento"), QStringLiteral("-5"));
    messages.verify();
    messages.expectError(QStringLiteral("O valor do pagamento não pode ser negativo."));
    clickDevolver();
    messages.verify();

    // After all four refusals, the rental is still open, 1234 has no new movement, 5678 has none,
    // and the cash book is empty.
    EXPECT_TRUE(rentalOpen());
    EXPECT_EQ(movements(db(), 1234).size(), before);
    EXPECT_TRUE(movements(db(), 5678).isEmpty());
    EXPECT_TRUE(cashEntries(db()).isEmpty());
}

RV_BOTH_BACKENDS(RadioReturnTest);
