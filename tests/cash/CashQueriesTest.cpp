// The cash book read back, through the real screens on both backends: the
// report of a chosen day and of a period, the yearly summary, the employees'
// advances and the employee registration.
#include "cash/queries/TfrmCadfuncionario.h"
#include "cash/queries/TfrmEstatisticasCaixa.h"
#include "cash/queries/TfrmconsultaCaixaData.h"
#include "cash/queries/TfrmrRelvaleFuncionario.h"
#include "cash/queries/TfrmrelCaixaAnual.h"
#include "data/Money.h"
#include "forms/DatasetGrid.h"
#include "forms/QueryControls.h"
#include "reports/engine/ReportPreview.h"
#include "tests/support/ScreenTest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace rv;
using namespace rv::test;

namespace {

// The text pdftotext reads from a PDF file.
QString pdfText(const QString &pdfPath)
{
    // pdftotext is run with -layout, writing to standard output. A timeout of 30 seconds or a
    // non-zero exit gives an empty string, which the caller's assertion catches.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Fixture for the cash read-back screens. Reports are captured rather than shown, and the dataset
// parameters the screens set are read back as text.
class CashQueriesTest : public ScreenTest {
protected:
    void seed(ContractDatabase &db) override
    {
        // Employees are inserted directly, so their ids come from the database and are looked up
        // by name with employee().
        db.exec(QStringLiteral("insert into tb_funcionario (nm_funcionario, nr_telefone, nr_celular) values "
                               "('MARIA DAS DORES', 32221111, 988887777), ('JOSE AUGUSTO', 32222222, 977776666)"));
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        loginAs(QStringLiteral("ADMIN"));
        // The program finds its report projects below the current directory.
        m_previousFolder = QDir::currentPath();
        // The working folder changes for the whole test and is restored in TearDown, because the
        // report projects are found relative to it.
        QDir::setCurrent(QStringLiteral(RAVELTO_SOURCE_DIR));
        // Installing the capture makes each report run land in capture instead of a preview
        // window; TearDown removes it before the folder is restored.
        modules().setReportPreview(&capture);
    }
    void TearDown() override
    {
        modules().setReportPreview(nullptr);
        QDir::setCurrent(m_previousFolder);
        ScreenTest::TearDown();
    }

    // A cash entry made at a given time by ATENDENTE.
    void entry(const QDateTime &at, int kind, Money amount, const QVariant &employee = {})
    {
        db().exec(QStringLiteral("insert into tb_movimento_caixa (id_caixa, id_tipo_lancamento, vl_lancamento, "
                                 "dt_lancamento, id_usuario, id_funcionario) values (15, ?, ?, ?, 2, ?)"),
                  {kind, QVariant::fromValue(amount), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), employee});
    }
    int employee(const QString &name)
    {
        return db().scalar(QStringLiteral("select id_funcionario from tb_funcionario where nm_funcionario = ?"), {name})
            .toInt();
    }

    // The dataset that both the day report and the period report fill; the tests read it after
    // each click.
    HeldResult &caixa() { return modules().RVFINANCEIRO().cdsCaixa; }
    QString param(HeldResult &rows, const char *name)
    {
        return rows.paramByName(QLatin1String(name)).value().toString();
    }

    template <class T>
    T *child(QWidget *screen, const char *name)
    {
        return find<T>(screen, QLatin1String(name));
    }

    ReportCapture capture;

private:
    QString m_previousFolder;
};

TEST_P(CashQueriesTest, TheReportOfADaySendsItsTwoEndsAndNumbersItsEntries)
{
    // The entries at 23:59:59 the day before and at midnight the day after bracket 21 January, so
    // only the two entries in between belong to it.
    entry(QDateTime(QDate(2009, 1, 20), QTime(23, 59, 59)), 1, Money::fromReais(99));
    entry(QDateTime(QDate(2009, 1, 21), QTime(9, 30)), 2, Money::fromCents(450));
    entry(QDateTime(QDate(2009, 1, 21), QTime(8, 5)), 1, Money::fromReais(10));
    entry(QDateTime(QDate(2009, 1, 22), QTime(0, 0)), 1, Money::fromReais(99));

    TfrmconsultaCaixaData screen(ctx());
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Caixa"));
    showWindow(&screen);
    EXPECT_EQ(child<QDateEdit>(&screen, "dtpdata")->date(), QDate(2009, 1, 21)); // today
    click(child<QPushButton>(&screen, "btnConsulta"));

    ASSERT_EQ(capture.count(), 1);
    // The parameters are written year/day/month: 21 January 2009 becomes "2009/21/01". The day
    // runs from 00:00:00 to 23:59:59.
    EXPECT_EQ(param(caixa(), "datainicial"), QStringLiteral("2009/21/01 00:00:00"));
    EXPECT_EQ(param(caixa(), "datafinal"), QStringLiteral("2009/21/01 23:59:59"));
    // The two entries of the day, numbered in the order they were made.
    ASSERT_EQ(caixa().recordCount(), 2);
    const int recNo = caixa().columnIndex(QStringLiteral("RecNo"));
    const int hora = caixa().columnIndex(QStringLiteral("HORA"));
    EXPECT_EQ(caixa().fieldAt(0, recNo).asInteger(), 1);
    EXPECT_EQ(caixa().fieldAt(0, hora).asString(), QStringLiteral("08:05"));
    EXPECT_EQ(caixa().fieldAt(1, recNo).asInteger(), 2);
    EXPECT_EQ(caixa().fieldAt(1, hora).asString(), QStringLiteral("09:30"));
    const QStringList lines = capture.last().lines(0);
    // Each entry appears once in the captured text as a tab-separated line with its number, date
    // and time.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^1\t21/01/2009\t08:05\t"))).size() == 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^2\t21/01/2009\t09:30\t"))).size() == 1) << lines.join('\n').toStdString();

    // Another day chosen in the picker.
    child<QDateEdit>(&screen, "dtpdata")->setDate(QDate(2009, 1, 20));
    click(child<QPushButton>(&screen, "btnConsulta"));
    EXPECT_EQ(param(caixa(), "datainicial"), QStringLiteral("2009/20/01 00:00:00"));
    EXPECT_EQ(param(caixa(), "datafinal"), QStringLiteral("2009/20/01 23:59:59"));
    // Only the 23:59:59 entry belongs to the 20th; the midnight entry belongs to the 22nd.
    EXPECT_EQ(caixa().recordCount(), 1);
}

TEST_P(CashQueriesTest, ThePeriodStartsOnTheDayTheWeekTheMonthOrTheYearOfToday)
{
    entry(QDateTime(QDate(2008, 11, 3), QTime(7, 0)), 1, Money::fromReais(10)); // the book's first entry
    // Each case sets today, picks an item, and gives the start the screen must send. The end is
    // always today at 23:59:59.
    const struct {
        QDate today;
        int item;
        const char *from;
    } cases[] = {
        {QDate(2009, 1, 21), TfrmEstatisticasCaixa::Dia, "2009/21/01 00:00:00"},
        {QDate(2009, 1, 21), TfrmEstatisticasCaixa::Semana, "2009/19/01 00:00:00"}, // a Wednesday: from Monday
        {QDate(2009, 1, 19), TfrmEstatisticasCaixa::Semana, "2009/19/01 00:00:00"}, // a Monday
        {QDate(2009, 1, 25), TfrmEstatisticasCaixa::Semana, "2009/19/01 00:00:00"}, // a Sunday
        {QDate(2009, 3, 4), TfrmEstatisticasCaixa::Semana, "2009/02/03 00:00:00"},
        {QDate(2009, 1, 21), TfrmEstatisticasCaixa::Mes, "2009/01/01 00:00:00"},
        {QDate(2009, 1, 21), TfrmEstatisticasCaixa::Ano, "2009/01/01 00:00:00"},
        {QDate(2009, 5, 21), TfrmEstatisticasCaixa::Ano, "2009/01/01 00:00:00"},
        // On 1 January the year, the month and the day are the same day.
        {QDate(2009, 1, 1), TfrmEstatisticasCaixa::Ano, "2009/01/01 00:00:00"},
        {QDate(2009, 1, 1), TfrmEstatisticasCaixa::Mes, "2009/01/01 00:00:00"},
        {QDate(2009, 1, 1), TfrmEstatisticasCaixa::Dia, "2009/01/01 00:00:00"},
        // Every entry of the book: from the first one.
        {QDate(2009, 1, 21), TfrmEstatisticasCaixa::Todos, "2008/03/11 00:00:00"},
    };
    for (const auto &c : cases) {
        clock.set(QDateTime(c.today, QTime(10, 0)));
        TfrmEstatisticasCaixa screen(ctx());
        showWindow(&screen);
        auto *rgcaixa = child<ChoiceGroup>(&screen, "rgcaixa");
        ASSERT_EQ(rgcaixa->count(), 5);
        click(rgcaixa->item(c.item));
        // The capture is cleared after the item is clicked, so the count below covers only the
        // button's run.
        capture.clear();
        click(child<QPushButton>(&screen, "frmestatisticas"));
        ASSERT_EQ(capture.count(), 1) << c.item;
        EXPECT_EQ(capture.last().reportName.toLower(), QStringLiteral("rptrelatoriocaixa"));
        EXPECT_EQ(param(caixa(), "datainicial"), QLatin1String(c.from))
            << c.today.toString(Qt::ISODate).toStdString() << " item " << c.item;
        EXPECT_EQ(param(caixa(), "datafinal"), c.today.toString(QStringLiteral("yyyy/dd/MM 23:59:59")));
    }
}

TEST_P(CashQueriesTest, NoPeriodChosenIsRefusedAndNothingRuns)
{
    TfrmEstatisticasCaixa screen(ctx());
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Estatisticas"));
    showWindow(&screen);
    // Nothing is chosen when the screen opens.
    EXPECT_EQ(child<ChoiceGroup>(&screen, "rgcaixa")->itemIndex(), -1);
    // The statement count taken before the click shows that a refused period sends nothing to the
    // database.
    const qint64 sent = modules().connection().statementCount();
    messages.expect(QStringLiteral("Selecione um periodo valido !"));
    click(child<QPushButton>(&screen, "frmestatisticas"));
    EXPECT_EQ(capture.count(), 0);
    EXPECT_EQ(modules().connection().statementCount(), sent);
}

TEST_P(CashQueriesTest, ThePrintedPeriodReportCarriesTheTotalsOfItsEntries)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    // The 2008 entry lies outside January; its 1.000,00 must not reach the printout.
    entry(QDateTime(QDate(2008, 12, 31), QTime(23, 59, 59)), 1, Money::fromReais(1000)); // last year: outside
    entry(QDateTime(QDate(2009, 1, 2), QTime(8, 0)), 1, Money::fromReais(10));
    entry(QDateTime(QDate(2009, 1, 2), QTime(9, 0)), 2, Money::fromCents(450));
    entry(QDateTime(QDate(2009, 1, 15), QTime(10, 0)), 3, Money::fromCents(12035));
    entry(QDateTime(QDate(2009, 1, 21), QTime(9, 59)), 4, Money::fromReais(50), employee(QStringLiteral("JOSE AUGUSTO")));

    TfrmEstatisticasCaixa screen(ctx());
    showWindow(&screen);
    click(child<ChoiceGroup>(&screen, "rgcaixa")->item(TfrmEstatisticasCaixa::Mes));
    click(child<QPushButton>(&screen, "frmestatisticas"));
    ASSERT_EQ(capture.count(), 1);

    // What the screen's dataset holds: income, expense, and the balance the
    // server ran up to the last entry.
    Money receitas, despesas;
    // Kinds 1 and 3 arrive as income (10 + 120,35 = 130,35) and kinds 2 and 4 as expense (4,50 +
    // 50 = 54,50).
    for (int r = 0; r < caixa().recordCount(); ++r) {
        receitas += caixa().fieldAt(r, caixa().columnIndex(QStringLiteral("VL_RECEITA"))).asCurrency();
        despesas += caixa().fieldAt(r, caixa().columnIndex(QStringLiteral("VL_DESPESA"))).asCurrency();
    }
    // The balance is a running figure, so the last row holds the balance of the whole period.
    const Money saldo =
        caixa().fieldAt(caixa().recordCount() - 1, caixa().columnIndex(QStringLiteral("VL_SALDO"))).asCurrency();
    ASSERT_EQ(caixa().recordCount(), 4);
    EXPECT_EQ(receitas, Money::fromCents(13035));
    EXPECT_EQ(despesas, Money::fromCents(5450));
    EXPECT_EQ(saldo, receitas - despesas);

    // The temporary folder and the PDF inside it are removed when the test ends.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("caixa.pdf"));
    capture.last().writePdf(pdf, QStringLiteral("Caixa"));
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty());
    // Checks that a label is followed by whitespace and then the value in currency text. Both
    // parts are escaped because they contain characters that are special in a regular expression.
    const auto printed = [&text](const QString &label, Money value) {
        return text.contains(QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("\\s+")
                                                + QRegularExpression::escape(value.toCurrencyText())));
    };
    EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8("Lançamentos:\\s+4\\b")))) << text.toStdString();
    EXPECT_TRUE(printed(QStringLiteral("Total de receitas:"), receitas)) << text.toStdString();
    EXPECT_TRUE(printed(QStringLiteral("Total de despesas:"), despesas)) << text.toStdString();
    EXPECT_TRUE(printed(QString::fromUtf8("Saldo do período:"), saldo)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("01/01/2009 a 21/01/2009"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1.000,00"))) << text.toStdString();
}

TEST_P(CashQueriesTest, TheYearlySummaryAsksForTheYearAndRefusesOneThatIsNoNumber)
{
    entry(QDateTime(QDate(2008, 12, 10), QTime(8, 0)), 1, Money::fromReais(100));
    entry(QDateTime(QDate(2009, 1, 2), QTime(8, 0)), 1, Money::fromCents(6050));
    entry(QDateTime(QDate(2009, 1, 3), QTime(8, 0)), 2, Money::fromReais(5));

    TfrmrelCaixaAnual screen(ctx());
    EXPECT_EQ(screen.windowTitle(), QString::fromUtf8("Relatório da movimentação do caixa."));
    showWindow(&screen);
    auto *edtAno = child<QLineEdit>(&screen, "edtAno");
    auto *btnConsulta = child<QPushButton>(&screen, "btnConsulta");
    auto *btnImprimir = child<QPushButton>(&screen, "btnImprimir");
    // The button texts are pinned as their object names.
    EXPECT_EQ(btnConsulta->text(), QStringLiteral("btnConsulta"));
    EXPECT_EQ(btnImprimir->text(), QStringLiteral("btnImprimir"));
    HeldResult &meses = modules().DMRELATORIO().cdsrelMovimentoCaixaAno;

    // An empty year: the warning, the focus back in the year, nothing sent.
    const qint64 sent = modules().connection().statementCount();
    // An empty year is caught before any conversion: a warning with an Ok button only, focus back
    // in the year edit, and no statement sent.
    messages.expect(ExpectedMessage{MessageIcon::Warning, {}, QStringLiteral("Infome o ano correto ! "),
                                    QList<MessageButton>{MessageButton::Ok}});
    click(btnConsulta);
    EXPECT_EQ(focused(), edtAno);
    EXPECT_EQ(modules().connection().statementCount(), sent);

    // Printing an empty year is refused by the conversion, as is a year with letters.
    messages.expectError(QStringLiteral("'' is not a valid integer value"));
    click(btnImprimir);
    type(edtAno, QStringLiteral("abc"));
    messages.expectError(QStringLiteral("'abc' is not a valid integer value"));
    click(btnImprimir);
    messages.expectError(QStringLiteral("'abc' is not a valid integer value"));
    click(btnConsulta);
    // None of the refused tries ran a report or sent a statement.
    EXPECT_EQ(capture.count(), 0);
    EXPECT_EQ(modules().connection().statementCount(), sent);

    erase(edtAno);
    type(edtAno, QStringLiteral("2009"));
    click(btnConsulta);
    EXPECT_EQ(meses.paramByName(QStringLiteral("ano")).value().toInt(), 2009);
    auto *grid = child<DatasetGrid>(&screen, "grdConsulta1");
    // The grid has one row per month, empty months included.
    ASSERT_EQ(grid->model()->rowCount(), 12);
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Cod", QString::fromUtf8("Lançamentos"), "Receita", QString::fromUtf8("Mês"), "Meta:"}));
    const auto cell = [grid](int row, int column) { return grid->model()->index(row, column).data().toString(); };
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("2"));
    // January counts both entries as its two lançamentos, but its revenue is only the income of
    // 60,50; the expense of 5 is left out.
    EXPECT_EQ(cell(0, 2), QStringLiteral("R$ 60,50"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("JANEIRO"));
    // The server's own calendar tells how a month stands: 2009 is past.
    EXPECT_EQ(cell(0, 4), QStringLiteral("ABAIXO DA META"));
    // December has no entries in 2009 and is shown as having no movement.
    EXPECT_EQ(cell(11, 4), QStringLiteral("SEM MOVIMENTO"));

    click(btnImprimir);
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().reportName, QStringLiteral("rptCaixaanual"));
    // Printing fills a different dataset, cdsCaixaAnual, with the same year.
    EXPECT_EQ(modules().RVFINANCEIRO().cdsCaixaAnual.paramByName(QStringLiteral("ano")).value().toInt(), 2009);
    EXPECT_TRUE(capture.last().text().contains(QStringLiteral("JANEIRO"))) << capture.last().text().toStdString();
}

TEST_P(CashQueriesTest, TheAdvanceReportNeedsAnEmployeeAndSendsTheNameAsTyped)
{
    entry(QDateTime(QDate(2009, 1, 5), QTime(12, 0)), 4, Money::fromReais(30), employee(QStringLiteral("MARIA DAS DORES")));
    entry(QDateTime(QDate(2009, 1, 21), QTime(9, 0)), 4, Money::fromReais(20), employee(QStringLiteral("MARIA DAS DORES")));
    // The 31 December 2008 advance falls before the default period, and JOSE AUGUSTO's advance
    // belongs to someone else. Both become visible only in the second run.
    entry(QDateTime(QDate(2008, 12, 31), QTime(9, 0)), 4, Money::fromReais(70), employee(QStringLiteral("MARIA DAS DORES")));
    entry(QDateTime(QDate(2009, 1, 6), QTime(12, 0)), 4, Money::fromReais(15), employee(QStringLiteral("JOSE AUGUSTO")));

    TfrmrRelvaleFuncionario screen(ctx());
    EXPECT_EQ(screen.windowTitle(), QString::fromUtf8("Vale de funcionário"));
    showWindow(&screen);
    // The default period runs from 1 January 2009 to today.
    EXPECT_EQ(child<QDateEdit>(&screen, "dtpInicial")->date(), QDate(2009, 1, 1));
    EXPECT_EQ(child<QDateEdit>(&screen, "dtpFinal")->date(), QDate(2009, 1, 21));
    auto *cbbfuncionario = child<QComboBox>(&screen, "cbbfuncionario");
    QStringList listed;
    for (int i = 0; i < cbbfuncionario->count(); ++i)
        listed << cbbfuncionario->itemText(i);
    // MARIA DAS DORES comes first as seeded, so the list is not sorted by name.
    EXPECT_EQ(listed, (QStringList{"MARIA DAS DORES", "JOSE AUGUSTO"}));
    EXPECT_EQ(cbbfuncionario->currentText(), QString());
    HeldResult &vales = modules().DMRELATORIO().cdsRelValeFuncionario;

    const qint64 sent = modules().connection().statementCount();
    // Without an employee the screen warns and sends nothing.
    messages.expect(QStringLiteral("informe o funcionario !"));
    click(child<QPushButton>(&screen, "btnImprimir"));
    EXPECT_EQ(capture.count(), 0);
    EXPECT_EQ(modules().connection().statementCount(), sent);

    // Typed in lower case, sent as typed; the server finds the employee.
    type(cbbfuncionario->lineEdit(), QStringLiteral("maria das dores"));
    click(child<QPushButton>(&screen, "btnImprimir"));
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().reportName, QStringLiteral("rptvalefuncionario"));
    EXPECT_EQ(param(vales, "Funcionario"), QStringLiteral("maria das dores"));
    EXPECT_EQ(param(vales, "dataI"), QStringLiteral("2009/01/01 00:00:00"));
    EXPECT_EQ(param(vales, "dataF"), QStringLiteral("2009/21/01 23:59:59"));
    // Only MARIA DAS DORES's two advances of January 2009 match.
    EXPECT_EQ(vales.recordCount(), 2);

    // A name chosen from the list, over another period.
    child<QDateEdit>(&screen, "dtpInicial")->setDate(QDate(2008, 12, 1));
    cbbfuncionario->setCurrentIndex(1);
    click(child<QPushButton>(&screen, "btnImprimir"));
    EXPECT_EQ(param(vales, "Funcionario"), QStringLiteral("JOSE AUGUSTO"));
    // Moving the start to 1 December 2008 sends "2008/01/12". JOSE AUGUSTO has one advance in the
    // period.
    EXPECT_EQ(param(vales, "dataI"), QStringLiteral("2008/01/12 00:00:00"));
    EXPECT_EQ(vales.recordCount(), 1);
    EXPECT_TRUE(capture.last().text().contains(QStringLiteral("JOSE AUGUSTO")));
}

TEST_P(CashQueriesTest, AnEmployeeIsRegisteredOnceAndATelephoneWithADashIsRefused)
{
    TfrmCadfuncionario screen(ctx());
    EXPECT_EQ(screen.windowTitle(), QString::fromUtf8("Cadastro de funcionário "));
    showWindow(&screen);
    const auto edit = [&screen](const char *name) { return find<QLineEdit>(&screen, QLatin1String(name)); };
    auto *btnOK = child<QPushButton>(&screen, "btnOK");
    // The count includes the two seeded employees, so later checks compare against it and not
    // against fixed numbers.
    const qint64 before = db().count(QStringLiteral("tb_funcionario"));

    // Typed in tab order, letters in upper case.
    type(edit("edtNome"), QStringLiteral("ana paula"));
    pressTab();
    type(focused(), QStringLiteral("rua das flores, 12"));
    pressTab();
    type(focused(), QStringLiteral("centro"));
    pressTab();
    type(focused(), QStringLiteral("988776655"));
    pressTab();
    type(focused(), QStringLiteral("3222-1234"));
    pressTab();
    EXPECT_EQ(focused(), edit("edtEmail"));
    type(focused(), QStringLiteral("ana@exemplo.com"));
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("ANA PAULA"));
    EXPECT_EQ(edit("edttelefone")->text(), QStringLiteral("3222-1234"));

    // The server refuses the telephone; nothing is stored and the edits stay.
    messages.expectError(QString::fromUtf8("Telefone inválido: '3222-1234'. Informe somente os dígitos do número."));
    click(btnOK);
    EXPECT_EQ(db().count(QStringLiteral("tb_funcionario")), before);
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("ANA PAULA"));

    erase(edit("edttelefone"));
    type(edit("edttelefone"), QStringLiteral("32221234"));
    messages.expect(QStringLiteral("Cadastro realizado com sucesso !"));
    click(btnOK);
    EXPECT_EQ(db().count(QStringLiteral("tb_funcionario")), before + 1);
    // The row is read back as stored: numbers as qlonglong and every text in upper case, email
    // included.
    const RowSet stored = db().connection().serverQuery(
        QStringLiteral("select nm_funcionario, ds_endereco, ds_bairro, nr_telefone, nr_celular, ds_email "
                       "from tb_funcionario where nm_funcionario = 'ANA PAULA'"),
        {});
    ASSERT_EQ(stored.rows.size(), 1);
    EXPECT_EQ(stored.rows[0], (Row{QStringLiteral("ANA PAULA"), QStringLiteral("RUA DAS FLORES, 12"),
                                   QStringLiteral("CENTRO"), qlonglong(32221234), qlonglong(988776655),
                                   QStringLiteral("ANA@EXEMPLO.COM")}));

    // The edits are empty for the next employee: a second OK cannot register
    // the same one again.
    for (const char *name : {"edtNome", "edtEndereco", "edtBairro", "edtcelular", "edttelefone", "edtEmail"})
        EXPECT_EQ(edit(name)->text(), QString()) << name;
    // Focus returns to the name, and the now empty name is refused on the next OK.
    EXPECT_EQ(focused(), edit("edtNome"));
    messages.expectError(QString::fromUtf8("Informe o nome do funcionário."));
    click(btnOK);
    EXPECT_EQ(db().count(QStringLiteral("tb_funcionario")), before + 1);

    // "C&ancela" leaves without registering.
    type(edit("edtNome"), QStringLiteral("JOAO"));
    // Cancel rejects the dialog without storing the name typed.
    click(child<QPushButton>(&screen, "btnCANCELA"));
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_EQ(db().count(QStringLiteral("tb_funcionario")), before + 1);
}

RV_BOTH_BACKENDS(CashQueriesTest);
