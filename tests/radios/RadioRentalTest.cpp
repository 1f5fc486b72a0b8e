// The radio rental screen: what it shows of a courier, the rules of a rental,
// and a rental recorded whole or not at all, on the desk's own couriers.
#include "RadioDeskFixture.h"

#include "app/Screens.h"
#include "radios/TfrmRadioLocar.h"
#include "data/Connection.h"
#include "data/Transaction.h"
#include "data/modules/TDmLocacao.h"
#include "db/Contract.h"
#include "tests/orders/MainWindowFixture.h"
#include "tests/support/CourierFixture.h"
#include "tests/support/LostCommit.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace rv;
using namespace rv::test;

namespace {

const QString Confirm = QStringLiteral("Deseja concluir a locação ?");
const QString Rented = QStringLiteral("locacão realizada com sucesso !");
const QString Settled = QStringLiteral("Motoqueiro com Mensalidade Quitada");
const QString NotFound = QStringLiteral("Motoqueiro não localizado,verifique o numero da matricula !");
const QString Held = QStringLiteral("Motoqueiro já tem Rádio locado ");
const QString NotFree = QStringLiteral("O Rádio selecionado não esta disponivel ");
const QString LimitTooLow = QStringLiteral("Limite insuficiente para um nova locação ");

Money reais(qint64 value)
{
    return Money::fromReais(value);
}

} // namespace

class RadioRentalTest : public MoneyDeskTest {
protected:
    void TearDown() override
    {
        screen.reset();
        MoneyDeskTest::TearDown();
    }

    TfrmRadioLocar &open()
    {
        screen = std::make_unique<TfrmRadioLocar>(ctx());
        showWindow(screen.get());
        return *screen;
    }
    QLineEdit *edit(const char *name) { return find<QLineEdit>(screen.get(), QLatin1String(name)); }
    QString text(const char *name) { return edit(name)->text(); }
    // "Locar", the question answered Yes, and what is to follow it.
    void press(const std::function<void()> &then = {})
    {
        messages.expect(Confirm, MessageButton::Yes);
        if (then)
            then();
        click(find<QPushButton>(screen.get(), QStringLiteral("btnLocar")));
        messages.verify();
    }
    void pressRefused(const QString &error)
    {
        press([&] { messages.expectError(error); });
    }
    void fill(const QString &matricula, const QString &radio, const QString &payment)
    {
        type(edit("edtMatricula"), matricula);
        type(edit("edtRadio"), radio);
        if (!payment.isEmpty())
            type(edit("edtvalorpagamento"), payment);
    }
    // Nothing but the seed: the rental of radio 8, two debits, no cash entry.
    void expectNothingWritten()
    {
        EXPECT_EQ(rentalCount(db()), 1);
        EXPECT_EQ(movements(db(), 1234).size(), 1);
        EXPECT_TRUE(cashEntries(db()).isEmpty());
        EXPECT_EQ(money(db().scalar(QStringLiteral("select Vl_Limite_Debito from tb_motoqueiro where Nr_Matricula = 1234"))),
                  reais(40));
        EXPECT_EQ(db().scalar(QStringLiteral("select Id_Status_Radio from tb_radio where Cd_Radio = 7")).toInt(), 1);
    }

    std::unique_ptr<TfrmRadioLocar> screen;
};

TEST_P(RadioRentalTest, ShowsTheCourierAndRecordsTheRentalItsPaymentAndTheCashEntryAsOne)
{
    open();
    type(edit("edtMatricula"), QStringLiteral("1234"));
    EXPECT_EQ(text("edtMotoqueiro"), QStringLiteral("JOAO BATISTA"));
    EXPECT_EQ(text("edtvalorlocacao"), QStringLiteral("10"));
    EXPECT_EQ(text("edtlimitedebito"), QStringLiteral("40"));
    EXPECT_EQ(text("edtsaldoatual"), QStringLiteral("-45"));
    EXPECT_EQ(text("edtnovosaldo"), QStringLiteral("-45"));
    EXPECT_EQ(text("edtproxlimite"), QStringLiteral("50"));
    type(edit("edtRadio"), QStringLiteral("007"));
    EXPECT_EQ(text("edtSerialradio"), QStringLiteral("SN-007"));

    // A debt of 41 after the payment passes the limit of 40.
    type(edit("edtvalorpagamento"), QStringLiteral("4"));
    EXPECT_EQ(text("edtnovosaldo"), QStringLiteral("-41"));
    pressRefused(LimitTooLow);
    expectNothingWritten();

    // A debt of 40 reaches it: the rental goes through.
    erase(edit("edtvalorpagamento"));
    type(edit("edtvalorpagamento"), QStringLiteral("5"));
    EXPECT_EQ(text("edtnovosaldo"), QStringLiteral("-40"));
    press([&] { messages.expect(Rented); });

    const RowSet rental = db().connection().serverQuery(
        QStringLiteral("select Id_Locacao, Cd_Radio, Cd_Usuario, Id_Categoria, Vl_Pagamento, Vl_Locacao, "
                       "Id_Status_Radio, Dt_Devolucao from tb_locacao_radio where Nr_Matricula = 1234"),
        {});
    ASSERT_EQ(rental.rows.size(), 1);
    const Row &r = rental.rows[0];
    const qint64 id = r[0].toLongLong();
    EXPECT_EQ(r[1].toInt(), 7);
    EXPECT_EQ(r[2].toInt(), Atendente);
    EXPECT_EQ(r[3].toInt(), 1);
    EXPECT_EQ(money(r[4]), reais(5));
    EXPECT_EQ(money(r[5]), reais(10));
    EXPECT_EQ(r[6].toInt(), 2);
    EXPECT_TRUE(r[7].isNull());
    EXPECT_EQ(db().scalar(QStringLiteral("select Id_Status_Radio from tb_radio where Cd_Radio = 7")).toInt(), 2);

    const QList<Movement> account = movements(db(), 1234);
    ASSERT_EQ(account.size(), 3);
    EXPECT_EQ(account[1].rental, id);
    EXPECT_FALSE(account[1].credit);
    EXPECT_EQ(account[1].amount, reais(10));
    EXPECT_EQ(account[2].rental, id);
    EXPECT_TRUE(account[2].credit);
    EXPECT_EQ(account[2].amount, reais(5));
    EXPECT_EQ(account[2].kind, 1);
    EXPECT_EQ(account[2].user, Atendente);

    const QList<CashEntry> cash = cashEntries(db());
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(cash[0].book, 15);
    EXPECT_EQ(cash[0].kind, 1);
    EXPECT_EQ(cash[0].amount, reais(5));
    EXPECT_EQ(cash[0].matricula, 1234);
    EXPECT_EQ(cash[0].user, Atendente);

    // Rented while in debt: the next limit, five daily fees.
    EXPECT_EQ(money(db().scalar(QStringLiteral("select Vl_Limite_Debito from tb_motoqueiro where Nr_Matricula = 1234"))),
              reais(50));

    // Ready for the next rental; the hidden rental category is still 1.
    for (const char *name : {"edtMatricula", "edtRadio", "edtvalorpagamento", "edtMotoqueiro", "edtsaldoatual",
                             "edtnovosaldo", "edtlimitedebito", "edtproxlimite", "edtSerialradio"})
        EXPECT_TRUE(text(name).isEmpty()) << name;
    EXPECT_EQ(text("edt_idCategoriaMotoqueiro"), QStringLiteral("1"));
}

TEST_P(RadioRentalTest, ASettledCourierPaysNothingAndAnExemptCourierKeepsHisLimit)
{
    struct Case {
        const char *matricula;
        Money balanceAfter;
        bool settled;
        Money limitAfter;
    };
    // 5678 owes nothing: a payment of 0 is credited, nothing enters the cash
    // book, the limit stays. 4321 (category 3, no fee) owes 20: his limit stays.
    const Case cases[] = {{"5678", reais(-10), true, reais(35)}, {"4321", reais(-20), false, reais(30)}};
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.matricula);
        db().exec(QStringLiteral("update tb_radio set Id_Status_Radio = 1 where Cd_Radio = 9"));
        db().exec(QStringLiteral("update tb_locacao_radio set Dt_Devolucao = Dt_Locacao where Cd_Radio = 9"));
        fill(QLatin1String(c.matricula), QStringLiteral("009"), QString());
        press([&] {
            messages.expect(Rented);
            if (c.settled)
                messages.expect(Settled);
        });
        const qint64 matricula = QByteArray(c.matricula).toLongLong();
        const QList<Movement> account = movements(db(), matricula);
        ASSERT_FALSE(account.isEmpty());
        EXPECT_TRUE(account.last().credit);
        EXPECT_EQ(account.last().amount, Money());
        EXPECT_GT(account.last().rental, 0);
        EXPECT_EQ(money(db().scalar(QStringLiteral("select Vl_Limite_Debito from tb_motoqueiro where Nr_Matricula = ?"),
                                    {matricula})),
                  c.limitAfter);
        EXPECT_EQ(money(call(db(), QStringLiteral("PRC_SALDO_MOTOQUEIRO"), {matricula}).rows[0][1]), c.balanceAfter);
    }
    EXPECT_TRUE(cashEntries(db()).isEmpty());
}

TEST_P(RadioRentalTest, RefusesACourierWhoHoldsARadioAndARadioThatIsNotFree)
{
    open();
    // At the fourth digit, and again at "Locar".
    messages.expectError(Held);
    type(edit("edtMatricula"), QStringLiteral("8765"));
    messages.verify();
    type(edit("edtRadio"), QStringLiteral("009"));
    pressRefused(Held);
    EXPECT_EQ(rentalCount(db()), 1);

    // A rented radio, at the third digit and at "Locar"; a one-digit number is
    // checked too, and an empty one is refused.
    screen.reset();
    open();
    type(edit("edtMatricula"), QStringLiteral("1234"));
    messages.expectError(NotFree);
    type(edit("edtRadio"), QStringLiteral("008"));
    messages.verify();
    for (const QString &radio : {QStringLiteral("8"), QStringLiteral("5"), QStringLiteral("77")}) {
        SCOPED_TRACE(radio.toStdString());
        erase(edit("edtRadio"));
        type(edit("edtRadio"), radio);
        pressRefused(NotFree);
    }
    erase(edit("edtRadio"));
    pressRefused(QStringLiteral("Os Seguintes campos são requeridos para conclusão do pedido : \rRadio\r"));
    expectNothingWritten();
}

TEST_P(RadioRentalTest, RentsOnlyToTheCourierFoundForTheNumberOnTheScreen)
{
    open();
    // Not found: the earlier courier's values do not stay for "Locar" to use.
    fill(QStringLiteral("1234"), QStringLiteral("007"), QStringLiteral("9"));
    erase(edit("edtMatricula"));
    messages.expect(NotFound);
    type(edit("edtMatricula"), QStringLiteral("9999"));
    messages.verify();
    EXPECT_TRUE(text("edtvalorlocacao").isEmpty());
    EXPECT_TRUE(text("edtsaldoatual").isEmpty());
    pressRefused(NotFound);

    // Shortened below four digits: no lookup runs, and nothing is rented.
    erase(edit("edtMatricula"));
    type(edit("edtMatricula"), QStringLiteral("1234"));
    focus(edit("edtMatricula"));
    pressKey(Qt::Key_Backspace);
    ASSERT_EQ(text("edtMatricula"), QStringLiteral("123"));
    pressRefused(NotFound);
    expectNothingWritten();
}

// Without its cash book the cash entry fails, after the rental and the
// movements were sent: none of them stays, and no success is said.
class RentalWithoutCashBookTest : public RadioRentalTest {
protected:
    void seed(ContractDatabase &db) override
    {
        seedMoneyDesk(db);
        db.exec(QStringLiteral("delete from tb_caixa"));
    }
};

TEST_P(RentalWithoutCashBookTest, AFailingCashEntryLeavesNoRentalAndNoMovement)
{
    open();
    fill(QStringLiteral("1234"), QStringLiteral("007"), QStringLiteral("5"));
    pressRefused(QStringLiteral("Caixa 15 não cadastrado."));
    expectNothingWritten();
    EXPECT_EQ(text("edtMatricula"), QStringLiteral("1234")); // the screen keeps what was typed
}

TEST_P(RadioRentalTest, ARentalWhoseCommitMeetsADeadConnectionIsNotRepeatedBlindly)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "only a server drops connections";
    open();
    fill(QStringLiteral("1234"), QStringLiteral("007"), QStringLiteral("5"));
    dropConnectionAtCommit(db(), QStringLiteral("tb_movimento_caixa"));
    ExpectedMessage lost;
    lost.icon = MessageIcon::Error;
    press([&] { messages.expect(lost); });
    EXPECT_TRUE(messages.requests().last().text.contains(QStringLiteral("pode ter sido registrada")))
        << messages.requests().last().text.toStdString();
    restoreCommits(db(), QStringLiteral("tb_movimento_caixa"));
    // The server undid it; pressing again after checking records it once.
    expectNothingWritten();
    press([&] { messages.expect(Rented); });
    EXPECT_EQ(rentalCount(db()), 2);
    EXPECT_EQ(cashEntries(db()).size(), 1);
    // The courier holds the radio now: the screen says so at once.
    messages.expectError(Held);
    type(edit("edtMatricula"), QStringLiteral("1234"));
    messages.verify();
}

// Two seats rent radio 7 at once, each in the transaction of its press: the
// first holds the radio's lock until the second waits for it, then commits.
TEST_P(RadioRentalTest, TwoSeatsRentingOneRadioAtOnceMakeOneRental)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "seats wait for each other on the server's row locks";
    open();
    fill(QStringLiteral("1234"), QStringLiteral("007"), QStringLiteral("5"));

    std::atomic<bool> firstInside{false};
    std::atomic<bool> sawTheOtherWait{false};
    std::thread first([&] {
        Connection c(db().settings(), &db::contractProcedures());
        TDmLocacao dm(c);
        Transaction pressA(c);
        Query &rental = dm.qryIdLocacao;
        rental.setText(QStringLiteral("exec pri_locacao :aRadio,:aMatricula,:aUsuario,:aCategoria,:aPagamento,"
                                      ":aValor,:aStatus "));
        rental.paramByName(QStringLiteral("aRadio")).setAsInteger(7);
        rental.paramByName(QStringLiteral("aMatricula")).setAsInteger(5678);
        rental.paramByName(QStringLiteral("aUsuario")).setAsInteger(Atendente);
        rental.paramByName(QStringLiteral("aCategoria")).setAsInteger(1);
        rental.paramByName(QStringLiteral("aPagamento")).setAsCurrency(reais(5));
        rental.paramByName(QStringLiteral("aValor")).setAsCurrency(reais(10));
        rental.paramByName(QStringLiteral("aStatus")).setAsInteger(2);
        rental.open();
        const qint64 id = rental.fieldByName(QStringLiteral("ID_LOCACAO")).asInteger();
        dm.creditaMotoqueiro(5678, id, reais(5), TDmLocacao::MovimentoPagamento, Atendente);
        dm.lancaCaixa(TDmLocacao::LancamentoLocacao, reais(5), 5678, Atendente);
        firstInside = true;
        Connection watcher(db().settings(), nullptr);
        for (int i = 0; i < 200 && !sawTheOtherWait; ++i) {
            sawTheOtherWait = watcher.serverQuery(QStringLiteral("select count(*) from pg_stat_activity "
                                                                 "where wait_event_type = 'Lock'"),
                                                  {})
                                  .rows[0][0]
                                  .toInt()
                > 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        pressA.commit();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstInside.load(); }, 20000));
    ExpectedMessage refused;
    refused.icon = MessageIcon::Error;
    press([&] { messages.expect(refused); });
    first.join();
    EXPECT_TRUE(sawTheOtherWait);
    const QString said = messages.requests().last().text;
    EXPECT_TRUE(said.contains(QStringLiteral("não está disponível")) || said.startsWith(NotFree)) << said.toStdString();

    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from tb_locacao_radio where Cd_Radio = 7")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select Nr_Matricula from tb_locacao_radio where Cd_Radio = 7")).toInt(), 5678);
    EXPECT_EQ(movements(db(), 1234).size(), 1);
    EXPECT_EQ(movements(db(), 5678).size(), 2); // the fee and the payment
    ASSERT_EQ(cashEntries(db()).size(), 1);
    EXPECT_EQ(cashEntries(db())[0].matricula, 5678);
}

RV_BOTH_BACKENDS(RadioRentalTest);
RV_BOTH_BACKENDS(RentalWithoutCashBookTest);

// Rádio > Locar from the real main window: its list of rented radios shows
// the new pair as soon as the rental is made.
class RentalFromMainWindowTest : public MainWindowTest {
protected:
    void seed(ContractDatabase &db) override { seedMoneyDesk(db); }
    QStringList radios()
    {
        QStringList texts;
        QListWidget *l = list("lstMotoqueiroRadio");
        for (int i = 0; i < l->count(); ++i)
            texts << l->item(i)->text();
        return texts;
    }
};

TEST_P(RentalFromMainWindowTest, TheNewPairShowsAtOnce)
{
    registerScreens(ctx().screens);
    openMainWindow();
    stopRefresh();
    refreshNow();
    ASSERT_EQ(radios(), QStringList{QStringLiteral("008 - 8765 - RAUL COSTA")});

    QStringList shownAfterTheRental;
    onModal<TfrmRadioLocar>([&](TfrmRadioLocar &screen) {
        type(find<QLineEdit>(&screen, QStringLiteral("edtMatricula")), QStringLiteral("1234"));
        type(find<QLineEdit>(&screen, QStringLiteral("edtRadio")), QStringLiteral("007"));
        type(find<QLineEdit>(&screen, QStringLiteral("edtvalorpagamento")), QStringLiteral("5"));
        messages.expect(Confirm, MessageButton::Yes);
        messages.expect(Rented);
        click(find<QPushButton>(&screen, QStringLiteral("btnLocar")));
        shownAfterTheRental = radios();
        screen.close();
    });
    find<QAction>(&window(), QStringLiteral("ac_rLocar"))->trigger();
    const QStringList both = {QStringLiteral("007 - 1234 - JOAO BATISTA"), QStringLiteral("008 - 8765 - RAUL COSTA")};
    EXPECT_EQ(shownAfterTheRental, both);
    EXPECT_EQ(find<QLabel>(&window(), QStringLiteral("lbltotalradio"))->text(), QStringLiteral("2"));
}

// A refresh run sent before the rental and answering after the list was read
// again brings older rows: they do not take the new pair away.
TEST_P(RentalFromMainWindowTest, ARefreshRunOlderThanTheRentalDoesNotHideIt)
{
    openMainWindow();
    stopRefresh();
    refreshNow();
    window().timerTimer();
    // The run reads the rentals now; its answer waits for the event loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    rent(db(), 7, 1234, 10);
    window().reloadRentedRadios();
    const QStringList both = {QStringLiteral("007 - 1234 - JOAO BATISTA"), QStringLiteral("008 - 8765 - RAUL COSTA")};
    EXPECT_EQ(radios(), both);
    waitForRefresh();
    EXPECT_EQ(radios(), both);
    refreshNow();
    EXPECT_EQ(radios(), both);
}

RV_BOTH_BACKENDS(RentalFromMainWindowTest);
