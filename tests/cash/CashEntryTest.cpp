// The cash entry screens: a courier's loose payment, recorded in the cash
// book and credited to his account as one, and the entries made by hand.
#include "tests/radios/RadioDeskFixture.h"

#include "cash/TfrmLancamentosAvulso.h"
#include "cash/TfrmlancamentoCaixa.h"
#include "forms/DatasetGrid.h"
#include "tests/support/CourierFixture.h"
#include "tests/support/LostCommit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

const QString Confirm = QStringLiteral("Deseja Lançar a movimentação no caixa ?");
const QString Received = QStringLiteral("Recebimento Cadastrado com sucesso ! ");
const QString Receipt = QStringLiteral("Deseja imprimir o comprovante de pagamento para Motoqueiro ?");

} // namespace

// Fixture for the loose-receipt screen. Each test opens a fresh screen, scripts the dialogs it
// expects through messages, and then reads the cash book and the account of courier 1234 straight
// from the database.
class LooseReceiptTest : public MoneyDeskTest {
protected:
    // The screen is destroyed before the base fixture tears down, so it never outlives the context
    // it was built from.
    void TearDown() override
    {
        screen.reset();
        MoneyDeskTest::TearDown();
    }
    // Builds a new screen, replacing any earlier one, and shows it so that typing, focus and
    // clicks reach its widgets.
    TfrmLancamentosAvulso &open()
    {
        screen = std::make_unique<TfrmLancamentosAvulso>(ctx());
        showWindow(screen.get());
        return *screen;
    }
    QLineEdit *edit(const char *name) { return find<QLineEdit>(screen.get(), QLatin1String(name)); }
    void credit() { click(find<QPushButton>(screen.get(), QStringLiteral("btnCredito"))); }
    // Both halves of a receipt are checked: the cash book must be empty and the courier's account
    // must still hold only its seeded row.
    void expectNothingRecorded()
    {
        EXPECT_TRUE(cashEntries(db()).isEmpty());
        EXPECT_EQ(movements(db(), 1234).size(), 1); // the debt of the seed
    }

    std::unique_ptr<TfrmLancamentosAvulso> screen;
};

TEST_P(LooseReceiptTest, RecordsTheCashEntryAndTheCourierCreditTogether)
{
    open();
    DatasetGrid *grid = find<DatasetGrid>(screen.get(), QStringLiteral("grdConsulta"));
    EXPECT_FALSE(grid->isVisible());
    // The first digit alone opens the lookup grid. In the seed, only courier 1234 has a number
    // starting with 1, so the grid shows one row.
    type(edit("edtMatricula"), QStringLiteral("1"));
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->dataset()->recordCount(), 1); // 1234
    // type appends to what is already there, so "1" followed by "234" makes 1234, the number
    // stored below.
    type(edit("edtMatricula"), QStringLiteral("234"));
    type(edit("edtValorPagamento"), QStringLiteral("120"));
    // The dialogs are expected in this order: the confirmation answered Yes, the success notice,
    // and the receipt question answered No, so nothing is printed.
    messages.expect(Confirm, MessageButton::Yes);
    messages.expect(Received);
    messages.expect(Receipt, MessageButton::No);
    credit();
    messages.verify();

    // A loose receipt writes one row in cash book 15 and one credit on the account. Both carry
    // kind 3 and the same amount and user, and the credit has rental 0 because it belongs to no
    // rental.
    const QList<CashEntry> cash = cashEntries(db());
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(cash[0].book, 15);
    EXPECT_EQ(cash[0].kind, 3);
    EXPECT_EQ(cash[0].amount, Money::fromReais(120));
    EXPECT_EQ(cash[0].matricula, 1234);
    EXPECT_EQ(cash[0].user, Atendente);
    const QList<Movement> account = movements(db(), 1234);
    ASSERT_EQ(account.size(), 2);
    EXPECT_TRUE(account[1].credit);
    EXPECT_EQ(account[1].amount, Money::fromReais(120));
    EXPECT_EQ(account[1].kind, 3);
    EXPECT_EQ(account[1].rental, 0);
    EXPECT_EQ(account[1].user, Atendente);
    // After a success the screen empties both edits and hides the grid, ready for the next
    // courier.
    EXPECT_TRUE(edit("edtMatricula")->text().isEmpty());
    EXPECT_TRUE(edit("edtValorPagamento")->text().isEmpty());
    EXPECT_FALSE(grid->isVisible());
}

TEST_P(LooseReceiptTest, RecordsNothingForAZeroAmountARefusalOrAnAmountWithCents)
{
    open();
    type(edit("edtMatricula"), QStringLiteral("1234"));
    type(edit("edtValorPagamento"), QStringLiteral("0"));
    // With an amount of 0 the press shows no dialog at all. verify with nothing expected confirms
    // that no dialog appeared.
    credit(); // nothing is asked or said
    messages.verify();

    // The edit is erased first because type appends; typing straight away would give "050" rather
    // than "50".
    erase(edit("edtValorPagamento"));
    type(edit("edtValorPagamento"), QStringLiteral("50"));
    // Answering No to the confirmation is reported as an error asking for correct data, not as a
    // silent cancel.
    messages.expect(Confirm, MessageButton::No);
    messages.expectError(QStringLiteral("Informe todos os dados corretamente "));
    credit();
    messages.verify();

    erase(edit("edtValorPagamento"));
    // The amount is converted as an integer, so whole reais only: "1,5" fails in the conversion,
    // before any question is asked.
    type(edit("edtValorPagamento"), QStringLiteral("1,5"));
    messages.expectError(QStringLiteral("'1,5' is not a valid integer value"));
    credit();
    messages.verify();
    expectNothingRecorded();
}

// A courier the cash book knows but the account does not: the credit fails
// after the cash entry was sent, and the cash entry goes with it.
TEST_P(LooseReceiptTest, ACreditThatFailsTakesTheCashEntryWithIt)
{
    open();
    type(edit("edtMatricula"), QStringLiteral("1234"));
    type(edit("edtValorPagamento"), QStringLiteral("30"));
    // Renaming the movement table makes the account insert fail after the cash insert has been
    // sent. The table is renamed back before any checks, because expectNothingRecorded reads it.
    db().exec(QStringLiteral("alter table tb_motoqueiro_movimento rename to tb_motoqueiro_movimento_fora"));
    // Only the error icon is required, not the text of the failure.
    ExpectedMessage failed;
    failed.icon = MessageIcon::Error;
    messages.expect(Confirm, MessageButton::Yes);
    messages.expect(failed);
    credit();
    messages.verify();
    db().exec(QStringLiteral("alter table tb_motoqueiro_movimento_fora rename to tb_motoqueiro_movimento"));
    expectNothingRecorded();
    // After the failure the amount stays in its edit, so the same receipt can be sent again.
    EXPECT_EQ(edit("edtValorPagamento")->text(), QStringLiteral("30"));
}

TEST_P(LooseReceiptTest, AReceiptWhoseCommitMeetsADeadConnectionIsNotRepeatedByTheNextPress)
{
    // The connection drop needs a server connection, so the test runs only on PostgreSQL.
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "only a server drops connections";
    open();
    type(edit("edtMatricula"), QStringLiteral("1234"));
    type(edit("edtValorPagamento"), QStringLiteral("120"));
    // The connection is cut as the commit of the transaction touching tb_movimento_caixa goes out,
    // so the screen cannot tell whether the receipt landed.
    dropConnectionAtCommit(db(), QStringLiteral("tb_movimento_caixa"));
    ExpectedMessage lost;
    lost.icon = MessageIcon::Error;
    messages.expect(Confirm, MessageButton::Yes);
    messages.expect(lost);
    credit();
    messages.verify();
    restoreCommits(db(), QStringLiteral("tb_movimento_caixa"));
    // The error must tell the user that the receipt may have been recorded, not that it failed.
    EXPECT_TRUE(messages.requests().last().text.contains(QStringLiteral("pode ter sido registrada")))
        << messages.requests().last().text.toStdString();
    // The amount is gone: pressing again records nothing until it is typed again.
    EXPECT_TRUE(edit("edtValorPagamento")->text().isEmpty());
    // With the amount cleared, a second press fails on the conversion of the empty text and sends
    // nothing, so an uncertain receipt cannot be recorded twice.
    messages.expectError(QStringLiteral("'' is not a valid integer value"));
    credit();
    messages.verify();
    expectNothingRecorded();
}

RV_BOTH_BACKENDS(LooseReceiptTest);

// The entry screen: the outgoings of the cash book.
class CashEntryTest : public MoneyDeskTest {
protected:
    // The money-desk seed plus two employees registered through the procedure. BRUNO SOUZA's id is
    // read back because the database assigns it.
    void seed(ContractDatabase &db) override
    {
        seedMoneyDesk(db);
        for (const char *name : {"ANA PAULA", "BRUNO SOUZA"})
            call(db, QStringLiteral("PROC_CAD_FUNCIONARIO"),
                 {QString::fromUtf8(name), QString(), QString(), 32221234, 988887777, QString()});
        bruno = db.scalar(QStringLiteral("select id_funcionario from tb_funcionario where nm_funcionario = 'BRUNO SOUZA'"))
                    .toInt();
    }
    void TearDown() override
    {
        screen.reset();
        MoneyDeskTest::TearDown();
    }
    TfrmlancamentoCaixa &open()
    {
        screen = std::make_unique<TfrmlancamentoCaixa>(ctx());
        showWindow(screen.get());
        return *screen;
    }
    QLineEdit *edit(const char *name) { return find<QLineEdit>(screen.get(), QLatin1String(name)); }
    QComboBox *combo(const char *name) { return find<QComboBox>(screen.get(), QLatin1String(name)); }
    // The combo is focused before its index is set, as a user's choice would be. findText returns
    // -1 for an unknown text, which leaves nothing chosen.
    void choose(const char *name, const QString &text)
    {
        QComboBox *c = combo(name);
        focus(c);
        c->setCurrentIndex(c->findText(text));
    }
    void record() { click(find<QPushButton>(screen.get(), QStringLiteral("btnLancarmovimentacao"))); }

    int bruno = 0;
    std::unique_ptr<TfrmlancamentoCaixa> screen;
};

TEST_P(CashEntryTest, RecordsAnEntryOfTheKindChosen)
{
    open();
    // The four kinds start with none chosen, and both seeded employees are listed.
    EXPECT_EQ(combo("cbbtipolancamento")->count(), 4);
    EXPECT_EQ(combo("cbbtipolancamento")->currentIndex(), -1);
    EXPECT_EQ(combo("cbbFuncionario")->count(), 2);

    // An expense, with no courier: no employee is named, even one chosen.
    type(edit("edtValor"), QStringLiteral("30"));
    // For an expense, the employee chosen here is still stored as 0, as is the courier number.
    choose("cbbtipolancamento", QStringLiteral("DESPESA"));
    choose("cbbFuncionario", QStringLiteral("BRUNO SOUZA"));
    messages.expect(Confirm, MessageButton::Yes);
    messages.expect(QStringLiteral("Lançamento cadastrado com sucesso !"));
    record();
    messages.verify();

    // An advance names its employee.
    type(edit("edtValor"), QStringLiteral("50"));
    type(edit("edtMatricula"), QStringLiteral("1234"));
    choose("cbbtipolancamento", QString::fromUtf8("VALE DE FUNCIONÁRIO"));
    choose("cbbFuncionario", QStringLiteral("BRUNO SOUZA"));
    // Choosing an employee by name fills the hidden id edit with that employee's database id.
    EXPECT_EQ(edit("edtiffuncionario")->text(), QString::number(bruno));
    messages.expect(Confirm, MessageButton::Yes);
    messages.expect(QStringLiteral("Lançamento cadastrado com sucesso !"));
    record();
    messages.verify();

    // The entries come back in the order they were made. DESPESA is stored as kind 2 and VALE DE
    // FUNCIONÁRIO as kind 4, and only the advance keeps the courier number and the employee.
    const QList<CashEntry> cash = cashEntries(db());
    ASSERT_EQ(cash.size(), 2);
    EXPECT_EQ(cash[0].book, 15);
    EXPECT_EQ(cash[0].kind, 2);
    EXPECT_EQ(cash[0].amount, Money::fromReais(30));
    EXPECT_EQ(cash[0].matricula, 0);
    EXPECT_EQ(cash[0].user, Atendente);
    EXPECT_EQ(cash[0].employee, 0);
    EXPECT_EQ(cash[1].kind, 4);
    EXPECT_EQ(cash[1].amount, Money::fromReais(50));
    EXPECT_EQ(cash[1].matricula, 1234);
    EXPECT_EQ(cash[1].employee, bruno);
}

TEST_P(CashEntryTest, RefusesWhatItCannotRecord)
{
    struct Case {
        const char *what;
        QString kind;
        QString amount;
        QString employee;
        QString says;
    };
    // Each case names the kind to choose (empty means none), the amount typed, and the error the
    // screen must give.
    const Case cases[] = {
        {"no kind", QString(), QStringLiteral("10"), QString(), QStringLiteral("Escolha o tipo de lançamento.")},
        {"a rental payment", QString::fromUtf8("LOCAÇÃO DE RÁDIO"), QStringLiteral("10"), QString(),
         QStringLiteral("Os pagamentos de locação e os recebimentos de motoqueiro são lançados em Rádio > Locar, "
                        "Devolver e Receber.")},
        {"a loose receipt", QStringLiteral("RECEBIMENTO AVULSO DE MOTOQUEIRO"), QStringLiteral("10"), QString(),
         QStringLiteral("Os pagamentos de locação e os recebimentos de motoqueiro são lançados em Rádio > Locar, "
                        "Devolver e Receber.")},
        {"an amount of 0", QStringLiteral("DESPESA"), QStringLiteral("0"), QString(),
         QStringLiteral("Informe um valor maior que zero.")},
        {"an amount with cents", QStringLiteral("DESPESA"), QStringLiteral("2,5"), QString(),
         QStringLiteral("'2,5' is not a valid integer value")},
        {"an advance without its employee", QString::fromUtf8("VALE DE FUNCIONÁRIO"), QStringLiteral("10"), QString(),
         QStringLiteral("Escolha o funcionário do vale.")},
    };
    // Every case gets a fresh screen, reset at the end, so no case sees what the one before left
    // behind.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open();
        type(edit("edtValor"), c.amount);
        if (!c.kind.isEmpty())
            choose("cbbtipolancamento", c.kind);
        messages.expectError(c.says);
        record();
        messages.verify();
        screen.reset();
    }
    // None of the six refusals wrote anything to the cash book.
    EXPECT_TRUE(cashEntries(db()).isEmpty());
}

RV_BOTH_BACKENDS(CashEntryTest);
