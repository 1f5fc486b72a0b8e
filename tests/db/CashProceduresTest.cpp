// The cash book's procedures on both backends: entries, the cash report with
// its running balance, the yearly summary, employees and their advances.
#include "data/Errors.h"
#include "data/Query.h"
#include "data/StoredProc.h"
#include "reports/modules/ReportModules.h"
#include "db/Contract.h"
#include "tests/support/ContractDatabase.h"
#include "tests/support/CourierFixture.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

// A fresh ContractDatabase is built for each test on each backend. The tests run the cash
// procedures directly and through the report module, as the screens do.
class CashProceduresTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db.emplace(GetParam());
    }
    std::optional<ContractDatabase> db;
};

// The column names in order. This lets a test compare a result's layout even when it has no rows.
QStringList names(const RowSet &rs)
{
    QStringList n;
    for (const ResultColumn &c : rs.columns)
        n << c.name;
    return n;
}

// A cash entry written directly at a given time (the procedure stamps the
// current time).
void entryAt(ContractDatabase &db, const QDateTime &at, int kind, double amount, const QVariant &matricula = {},
             int user = 1)
{
    // Writes one cash book 15 entry with the given timestamp, so tests can place entries on day
    // and month edges. The matricula defaults to a null QVariant, for entries that name no
    // courier.
    db.exec(QStringLiteral("insert into tb_movimento_caixa (id_caixa, id_tipo_lancamento, vl_lancamento, dt_lancamento, "
                           "nr_matricula, id_usuario) values (15, ?, ?, ?, ?, ?)"),
            {kind, amount, at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), matricula, user});
}

// pri_movimento_Caixa as the screens execute it, every parameter an integer.
void cashEntry(ContractDatabase &db, qint64 book, qint64 kind, qint64 amount, qint64 matricula, qint64 user)
{
    // Every parameter, the amount included, is bound with setAsInteger. The names looked up differ
    // in capitals from those in the statement text (aidcaixa against aIdCaixa). execute reads no
    // rows back.
    Query q(db.connection());
    q.setText(QStringLiteral("exec pri_movimento_Caixa :aidcaixa,:atipoLancamento,:aValor ,:aMatricula,:aUsuario"));
    q.paramByName(QStringLiteral("aIdCaixa")).setAsInteger(book);
    q.paramByName(QStringLiteral("aTipolancamento")).setAsInteger(kind);
    q.paramByName(QStringLiteral("aValor")).setAsInteger(amount);
    q.paramByName(QStringLiteral("aMatricula")).setAsInteger(matricula);
    q.paramByName(QStringLiteral("aUsuario")).setAsInteger(user);
    q.execute();
}

QString today(const char *time)
{
    // The date is written year/day/month, the order the date texts take throughout these tests. 15
    // March 2024 at 00:00:00 becomes "2024/15/03 00:00:00".
    return QDate::currentDate().toString(QStringLiteral("yyyy/dd/MM ")) + QLatin1String(time);
}

} // namespace

// Screens open these procedures before a period is chosen. With every parameter null each one must
// still return its full column layout, with no rows.
TEST_P(CashProceduresTest, StartUpCallsWithNullParametersReturnTheirColumnsAndNoRows)
{
    const RowSet caixa = db->open(QStringLiteral("PRS_CONSULTA_CAIXA_RELATORIO :datainicial ,:datafinal "),
                                  {{QStringLiteral("datainicial"), QVariant()}, {QStringLiteral("datafinal"), QVariant()}});
    EXPECT_TRUE(caixa.rows.isEmpty());
    // indexOf of 0 or more means the column is present. Only presence is checked here, not order;
    // the two results below are compared name for name in order.
    for (const char *c : {"HORA", "DS_TIPO_LANCAMENTO", "VL_LANCAMENTO", "NR_MATRICULA", "Nm_Usuario", "VL_DESPESA",
                          "VL_RECEITA", "VL_SALDO", "Fl_Receita"})
        EXPECT_GE(caixa.indexOf(QString::fromUtf8(c)), 0) << c;

    const RowSet anual = db->open(QStringLiteral("proc_rel_Caixa_Anual :ano"), {{QStringLiteral("ano"), QVariant()}});
    EXPECT_TRUE(anual.rows.isEmpty());
    EXPECT_EQ(names(anual), (QStringList{"mesId", "lancamentos", "receita", "Mes", "Status"}));

    const RowSet vale = db->open(QStringLiteral("exec proc_vale_funcionario :dataI ,:dataF ,:Funcionario"),
                                 {{QStringLiteral("dataI"), QVariant()},
                                  {QStringLiteral("dataF"), QVariant()},
                                  {QStringLiteral("Funcionario"), QVariant()}});
    EXPECT_TRUE(vale.rows.isEmpty());
    EXPECT_EQ(names(vale), (QStringList{"NM_FUNCIONARIO", "DT_LANCAMENTO", "VL_LANCAMENTO", "DS_TIPO_LANCAMENTO"}));
}

TEST_P(CashProceduresTest, ALooseReceiptGoesToCashBook15AndCreditsTheCourier)
{
    addCourier(*db, 37, QStringLiteral("JOAO"));
    // Cash book 15, kind 3, 120 for courier 37, entered by user 2.
    cashEntry(*db, 15, 3, 120, 37, 2);

    // The procedure is declared with its own typed parameter list. @PIntLocacao is left unset, and
    // the account row read below has a null id_locacao.
    StoredProc credit(db->connection(), QStringLiteral("spMovMotoqueiro"), QStringLiteral("PRI_MOTOQUEIRO_MOVIMENTO"),
                      {{QStringLiteral("@RETURN_VALUE"), FieldKind::Integer},
                       {QStringLiteral("@PIntMatricula"), FieldKind::Integer},
                       {QStringLiteral("@PIntLocacao"), FieldKind::Integer},
                       {QStringLiteral("@PBitCredito"), FieldKind::Boolean},
                       {QStringLiteral("@PDecMovimento"), FieldKind::Decimal},
                       {QStringLiteral("@PSntTipoMovimento"), FieldKind::SmallInt},
                       {QStringLiteral("@PIndUsuario"), FieldKind::Integer}});
    credit.paramByName(QStringLiteral("@PIntMatricula")).setAsInteger(37);
    credit.paramByName(QStringLiteral("@PBitCredito")).setAsBoolean(true);
    credit.paramByName(QStringLiteral("@PDecMovimento")).setAsDecimal(Money::fromReais(120));
    credit.paramByName(QStringLiteral("@PSntTipoMovimento")).setAsSmallInt(3);
    credit.paramByName(QStringLiteral("@PIndUsuario")).setAsInteger(2);
    credit.execute();
    // After the receipt and the credit, the courier's balance stands at 120.
    EXPECT_DOUBLE_EQ(value(credit.rows(), 0, QStringLiteral("Vl_Saldo")).toDouble(), 120.0);

    // After both calls the cash book holds exactly one entry, carrying the matricula and user as
    // passed and the amount as Money.
    const RowSet cash = db->connection().serverQuery(
        QStringLiteral("select id_caixa, id_tipo_lancamento, vl_lancamento, nr_matricula, id_usuario from tb_movimento_caixa"), {});
    ASSERT_EQ(cash.rows.size(), 1);
    EXPECT_EQ(cash.rows[0], (Row{qlonglong(15), qlonglong(3), QVariant::fromValue(Money::fromReais(120)), qlonglong(37), qlonglong(2)}));
    // The kinds are given per column so that fl_credito and vl_movimento come back typed as
    // Boolean and Money, matching the Row compared below.
    const RowSet account = db->connection().serverQuery(
        QStringLiteral("select nr_matricula, id_locacao, fl_credito, vl_movimento, id_tipo_movimento from tb_motoqueiro_movimento"),
        {}, {FieldKind::Integer, FieldKind::Integer, FieldKind::Boolean, FieldKind::Decimal, FieldKind::Integer});
    ASSERT_EQ(account.rows.size(), 1);
    EXPECT_EQ(account.rows[0], (Row{qlonglong(37), QVariant(), true, QVariant::fromValue(Money::fromReais(120)), qlonglong(3)}));
    // No rental was made along the way.
    EXPECT_EQ(db->count(QStringLiteral("tb_locacao_radio")), 0);

    // The day's report shows the entry as a loose courier receipt, with user 2 named ATENDENTE and
    // 120 of income.
    const RowSet report = db->open(QStringLiteral("PRS_CONSULTA_CAIXA_RELATORIO :datainicial ,:datafinal "),
                                   {{QStringLiteral("datainicial"), today("00:00:00")},
                                    {QStringLiteral("datafinal"), today("23:59:59")}});
    ASSERT_EQ(report.rows.size(), 1);
    EXPECT_EQ(value(report, 0, QStringLiteral("DS_TIPO_LANCAMENTO")).toString(),
              QStringLiteral("RECEBIMENTO AVULSO DE MOTOQUEIRO"));
    EXPECT_EQ(value(report, 0, QStringLiteral("Nm_Usuario")).toString(), QStringLiteral("ATENDENTE"));
    EXPECT_EQ(value(report, 0, QStringLiteral("NR_MATRICULA")).toLongLong(), 37);
    EXPECT_DOUBLE_EQ(value(report, 0, QStringLiteral("VL_RECEITA")).toDouble(), 120.0);
}

TEST_P(CashProceduresTest, ACashEntryNamingNothingKnownIsRefusedAndNothingIsWritten)
{
    addCourier(*db, 37, QStringLiteral("JOAO"));
    // Each case differs from a valid entry in one argument, with a piece of the message it must
    // raise. A zero amount and a negative one are both refused.
    const struct {
        qint64 book, kind, amount, matricula, user;
        const char *error;
    } refused[] = {
        {99, 3, 10, 37, 1, "Caixa 99 não cadastrado"},
        {15, 9, 10, 37, 1, "Tipo de lançamento 9 não cadastrado"},
        {15, 3, 0, 37, 1, "O valor do lançamento deve ser maior que zero"},
        {15, 3, -5, 37, 1, "O valor do lançamento deve ser maior que zero"},
        {15, 3, 10, 9999, 1, "Motoqueiro 9999 não cadastrado"},
        {15, 3, 10, 37, 77, "Usuário 77 não cadastrado"},
    };
    for (const auto &r : refused) {
        const QString error = errorOf([&] { cashEntry(*db, r.book, r.kind, r.amount, r.matricula, r.user); });
        EXPECT_TRUE(error.contains(QString::fromUtf8(r.error))) << r.error << ": " << error.toStdString();
    }
    // No refused call left a cash entry behind.
    EXPECT_EQ(db->count(QStringLiteral("tb_movimento_caixa")), 0);
}

TEST_P(CashProceduresTest, TheCashReportSplitsIncomeFromExpenseWithTheRunningBalanceOfThePeriod)
{
    addCourier(*db, 37, QStringLiteral("JOAO"));
    const QDate day(2009, 1, 21);
    // Entries at 23:59:59 the day before and at midnight the day after bracket the period. The
    // report must leave both out while keeping the one at 23:59:59 on the day.
    entryAt(*db, QDateTime(day.addDays(-1), QTime(23, 59, 59)), 1, 99, 37);
    entryAt(*db, QDateTime(day, QTime(8, 5, 0)), 1, 10, 37);
    entryAt(*db, QDateTime(day, QTime(9, 30, 0)), 2, 4.5, QVariant(), 2);
    entryAt(*db, QDateTime(day, QTime(23, 59, 59)), 3, 120, 37);
    entryAt(*db, QDateTime(day.addDays(1), QTime(0, 0, 0)), 1, 99, 37);

    // The cash report module opens its dataset at creation (NULL period) and
    // again for the day, with its declared columns and row numbers.
    TRVFINANCEIRO module(db->connection());
    EXPECT_EQ(module.cdsCaixa.recordCount(), 0);
    HeldResult &caixa = module.cdsCaixa;
    caixa.close();
    caixa.param(0).setAsString(QStringLiteral("2009/21/01 00:00:00"));
    caixa.param(1).setAsString(QStringLiteral("2009/21/01 23:59:59"));
    caixa.open();
    ASSERT_EQ(caixa.recordCount(), 3);
    const struct {
        const char *hora;
        double receita, despesa, saldo;
        bool income;
    } expected[] = {{"08:05", 10, 0, 10, true}, {"09:30", 0, 4.5, 5.5, false}, {"23:59", 120, 0, 125.5, true}};
    double receitas = 0, despesas = 0;
    caixa.first();
    for (const auto &e : expected) {
        EXPECT_EQ(caixa.fieldByName(QStringLiteral("HORA")).asString(), QString::fromLatin1(e.hora));
        EXPECT_DOUBLE_EQ(caixa.fieldByName(QStringLiteral("VL_RECEITA")).asFloat(), e.receita) << e.hora;
        EXPECT_DOUBLE_EQ(caixa.fieldByName(QStringLiteral("VL_DESPESA")).asFloat(), e.despesa) << e.hora;
        EXPECT_DOUBLE_EQ(caixa.fieldByName(QStringLiteral("VL_SALDO")).asFloat(), e.saldo) << e.hora;
        EXPECT_EQ(caixa.fieldByName(QStringLiteral("Fl_Receita")).asBoolean(), e.income) << e.hora;
        receitas += caixa.fieldByName(QStringLiteral("VL_RECEITA")).asFloat();
        despesas += caixa.fieldByName(QStringLiteral("VL_DESPESA")).asFloat();
        caixa.next();
    }
    // Income minus expense over the day equals the last running balance.
    EXPECT_DOUBLE_EQ(receitas - despesas, 125.5);
    caixa.first();
    caixa.next();
    // RecNo numbers the rows from 1, so the second row, the 09:30 expense, reads 2. It was entered
    // by user 2 and names no courier.
    EXPECT_EQ(caixa.fieldByName(QStringLiteral("RecNo")).asInteger(), 2);
    EXPECT_EQ(caixa.fieldByName(QStringLiteral("Nm_Usuario")).asString(), QStringLiteral("ATENDENTE"));
    EXPECT_TRUE(caixa.fieldByName(QStringLiteral("NR_MATRICULA")).isNull());
    EXPECT_EQ(caixa.fieldByName(QStringLiteral("DS_TIPO_LANCAMENTO")).asString(), QStringLiteral("DESPESA"));

    // The second cash report reads the same rows; the next day starts again from zero.
    const RowSet periodo = db->open(QStringLiteral("PRS_CONSULTA_CAIXA_PERIODO :datainicial ,:datafinal "),
                                    {{QStringLiteral("datainicial"), "2009/21/01 00:00:00"},
                                     {QStringLiteral("datafinal"), "2009/22/01 23:59:59"}});
    ASSERT_EQ(periodo.rows.size(), 4);
    EXPECT_DOUBLE_EQ(value(periodo, 3, QStringLiteral("VL_SALDO")).toDouble(), 224.5);
    // The 22nd on its own starts from zero and shows only its 99. No balance carries over from
    // earlier days.
    const RowSet next = db->open(QStringLiteral("PRS_CONSULTA_CAIXA_PERIODO :datainicial ,:datafinal "),
                                 {{QStringLiteral("datainicial"), "2009/22/01 00:00:00"},
                                  {QStringLiteral("datafinal"), "2009/22/01 23:59:59"}});
    ASSERT_EQ(next.rows.size(), 1);
    EXPECT_DOUBLE_EQ(value(next, 0, QStringLiteral("VL_SALDO")).toDouble(), 99.0);
}

TEST_P(CashProceduresTest, TheYearlySummaryMeasuresEachMonthAgainstTheMonthBefore)
{
    // December 2008's 50 is January's goal. January's kind 3 income of 100 meets it. The kind 2
    // expense counts as an entry (2 in all) but not as income. February's 80 then falls below
    // January's 100.
    entryAt(*db, QDateTime(QDate(2008, 12, 31), QTime(23, 59, 59)), 1, 50);
    entryAt(*db, QDateTime(QDate(2009, 1, 1), QTime(0, 0, 0)), 3, 100);
    entryAt(*db, QDateTime(QDate(2009, 1, 31), QTime(12, 0, 0)), 2, 30);
    entryAt(*db, QDateTime(QDate(2009, 2, 28), QTime(23, 59, 59)), 1, 80);
    entryAt(*db, QDateTime(QDate(2009, 4, 10), QTime(10, 0, 0)), 1, 80);

    TRVFINANCEIRO module(db->connection());
    HeldResult &anual = module.cdsCaixaAnual;
    anual.close();
    anual.param(0).setAsInteger(2009);
    anual.open();
    // The summary always has twelve rows, one per month, empty months included.
    ASSERT_EQ(anual.recordCount(), 12);
    const struct {
        int entries;
        double income;
        const char *month;
        const char *status;
    } expected[] = {{2, 100, "JANEIRO", "META ATINGIDA"},
                    {1, 80, "FEVEREIRO", "ABAIXO DA META"},
                    {0, 0, "MARÇO", "SEM MOVIMENTO"},
                    {1, 80, "ABRIL", "META ATINGIDA"},
                    {0, 0, "MAIO", "SEM MOVIMENTO"}};
    // March has no entries and reads SEM MOVIMENTO. April's 80 against March's nothing meets the
    // goal.
    anual.first();
    for (int m = 0; m < 5; ++m) {
        EXPECT_EQ(anual.fieldByName(QStringLiteral("mesId")).asInteger(), m + 1);
        EXPECT_EQ(anual.fieldByName(QStringLiteral("lancamentos")).asInteger(), expected[m].entries) << m + 1;
        EXPECT_DOUBLE_EQ(anual.fieldByName(QStringLiteral("receita")).asFloat(), expected[m].income) << m + 1;
        EXPECT_EQ(anual.fieldByName(QStringLiteral("Mes")).asString(), QString::fromUtf8(expected[m].month));
        EXPECT_EQ(anual.fieldByName(QStringLiteral("Status")).asString(), QString::fromUtf8(expected[m].status)) << m + 1;
        anual.next();
    }

    // This year: the running month is under way, the later ones are still to come.
    const QDate now = QDate::currentDate();
    // Row now.month() - 1 is the current month, counting rows from zero. The next row exists only
    // before December, hence the check.
    const RowSet thisYear = db->open(QStringLiteral("proc_rel_Caixa_Anual :ano"), {{QStringLiteral("ano"), now.year()}});
    ASSERT_EQ(thisYear.rows.size(), 12);
    EXPECT_EQ(value(thisYear, now.month() - 1, QStringLiteral("Status")).toString(), QStringLiteral("EM ANDAMENTO"));
    if (now.month() < 12) {
        EXPECT_EQ(value(thisYear, now.month(), QStringLiteral("Status")).toString(), QStringLiteral("A REALIZAR"));
    }
}

TEST_P(CashProceduresTest, EmployeesAreRegisteredWithTelephonesOfDigitsOnlyAndTheirAdvancesReported)
{
    // The registration procedure takes every field as text; the numeric telephone columns are
    // filled from that text.
    StoredProc cad(db->connection(), QStringLiteral("spCadFuncionario"), QStringLiteral("PROC_CAD_FUNCIONARIO"),
                   {{QStringLiteral("@RETURN_VALUE"), FieldKind::Integer},
                    {QStringLiteral("@NOME"), FieldKind::Text},
                    {QStringLiteral("@ENDERECO"), FieldKind::Text},
                    {QStringLiteral("@BAIRRO"), FieldKind::Text},
                    {QStringLiteral("@TELEFONE"), FieldKind::Text},
                    {QStringLiteral("@CELULAR"), FieldKind::Text},
                    {QStringLiteral("@EMAIL"), FieldKind::Text}});
    // Fills every parameter and runs the procedure. The StoredProc is reused across calls, so each
    // call overwrites all six fields.
    auto registerEmployee = [&](const char *name, const char *phone, const char *mobile) {
        cad.paramByName(QStringLiteral("@NOME")).setAsString(QString::fromUtf8(name));
        cad.paramByName(QStringLiteral("@ENDERECO")).setAsString(QStringLiteral("RUA DAS FLORES 10"));
        cad.paramByName(QStringLiteral("@BAIRRO")).setAsString(QStringLiteral("CENTRO"));
        cad.paramByName(QStringLiteral("@TELEFONE")).setAsString(QString::fromUtf8(phone));
        cad.paramByName(QStringLiteral("@CELULAR")).setAsString(QString::fromUtf8(mobile));
        cad.paramByName(QStringLiteral("@EMAIL")).setAsString(QStringLiteral("ANA@EXEMPLO.COM"));
        cad.execute();
    };
    registerEmployee("ANA PAULA", "32221234", "991234567");
    EXPECT_EQ(cad.paramByName(QStringLiteral("@RETURN_VALUE")).value().toInt(), 0);
    const RowSet stored = db->connection().serverQuery(
        QStringLiteral("select nm_funcionario, nr_telefone, nr_celular, ds_bairro from tb_funcionario"), {});
    ASSERT_EQ(stored.rows.size(), 1);
    // The digit-only telephone texts are stored as integers.
    EXPECT_EQ(stored.rows[0], (Row{QStringLiteral("ANA PAULA"), qlonglong(32221234), qlonglong(991234567), QStringLiteral("CENTRO")}));

    const struct {
        const char *name, *phone, *mobile, *error;
    } refused[] = {
        {"BETO", "3222-1234", "991234567", "Telefone inválido: '3222-1234'"},
        {"BETO", "", "991234567", "Telefone inválido: ''"},
        {"BETO", "32221234", "abc", "Celular inválido: 'abc'"},
        {"BETO", "32221234", "11991234567", "Celular inválido"},
        {"", "32221234", "991234567", "Informe o nome do funcionário"},
    };
    for (const auto &r : refused) {
        const QString error = errorOf([&] { registerEmployee(r.name, r.phone, r.mobile); });
        EXPECT_TRUE(error.contains(QString::fromUtf8(r.error))) << r.error << ": " << error.toStdString();
    }
    // None of the refused registrations added a row.
    EXPECT_EQ(db->count(QStringLiteral("tb_funcionario")), 1);

    // An advance names the employee; the report finds it by the name as typed.
    const qint64 ana = db->scalar(QStringLiteral("select id_funcionario from tb_funcionario")).toLongLong();
    // Kind 4 of 50 in cash book 15, with no matricula and user 1. A sixth argument carries the
    // employee's id.
    call(*db, QStringLiteral("pri_movimento_Caixa"), {15, 4, 50.0, QVariant(), 1, qlonglong(ana)});
    auto advances = [&](const QString &name) {
        return db->open(QStringLiteral("exec proc_vale_funcionario :dataI ,:dataF ,:Funcionario"),
                        {{QStringLiteral("dataI"), today("00:00:00")},
                         {QStringLiteral("dataF"), today("23:59:59")},
                         {QStringLiteral("Funcionario"), name}});
    };
    // "ana paula " finds the advance while "ANA" does not. The whole name has to be given, though
    // its case and the trailing space do not matter.
    const RowSet found = advances(QStringLiteral("ana paula "));
    ASSERT_EQ(found.rows.size(), 1);
    EXPECT_EQ(value(found, 0, QStringLiteral("NM_FUNCIONARIO")).toString(), QStringLiteral("ANA PAULA"));
    EXPECT_DOUBLE_EQ(value(found, 0, QStringLiteral("VL_LANCAMENTO")).toDouble(), 50.0);
    EXPECT_EQ(value(found, 0, QStringLiteral("DS_TIPO_LANCAMENTO")).toString(), QStringLiteral("VALE DE FUNCIONÁRIO"));
    EXPECT_TRUE(advances(QStringLiteral("ANA")).rows.isEmpty());
}

RV_BOTH_BACKENDS(CashProceduresTest);
