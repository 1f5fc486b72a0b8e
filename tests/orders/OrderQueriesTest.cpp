// The order queries and the order totals: the date texts each screen sends,
// which orders fall inside a period, a day and a shift, the colours of the
// daily and monthly totals at their thresholds, the refusals, and the period
// report printed and read back from its PDF.
#include "forms/DatasetGrid.h"
#include "orders/TfrmConsultaPedidoData.h"
#include "orders/TfrmTotalPedidoMes.h"
#include "orders/TfrmconsultaPedido.h"
#include "orders/TfrmtotalPedidodiames.h"
#include "reports/engine/ReportPreview.h"
#include "tests/db/OrderFixture.h"
#include "tests/support/ScreenTest.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace rv;
using namespace rv::test;

namespace {

// Finds the view column through the dataset's own field-to-column mapping and returns that cell's
// display text. Tests can then name columns by field instead of by position.
QString cell(DatasetGrid *grid, int row, const QString &field)
{
    return grid->model()->index(row, grid->datasetModel()->columnOfField(field)).data().toString();
}

QStringList column(DatasetGrid *grid, const QString &field)
{
    // Reads the field on every row in model order. Comparing the result with a QStringList
    // therefore checks both which orders are listed and their order.
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << cell(grid, row, field);
    return texts;
}

// The background of a line's first cell, or an invalid colour when the line
// is drawn as any other.
QColor background(DatasetGrid *grid, int row)
{
    // Only column 0 is read. A default-constructed QColor is invalid, so tests can use isValid()
    // to tell an uncoloured line from a coloured one.
    const QVariant v = grid->model()->index(row, 0).data(Qt::BackgroundRole);
    return v.isValid() ? v.value<QColor>() : QColor();
}

} // namespace

// Each test opens one screen through open(), which owns it in m_screen. control() and press() look
// up widgets inside that screen, so they need an open screen. TearDown() destroys the screen
// before the base fixture's own cleanup.
class OrderQueriesTest : public ScreenTest {
protected:
    void seed(ContractDatabase &db) override
    {
        // Seeds one bairro, one street and one client. Every order belongs to that client and
        // carries its own time as the requester text, so the grid's SOLICITANTE column shows which
        // seeded times a query matched.
        OrderFixture fx(db);
        centro = fx.bairro(QStringLiteral("CENTRO"));
        const int street = fx.street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
        // The client's number 32221111 is reused by every later order. The PDF check also uses it
        // to pick out the report's order lines.
        fx.client(32221111, QStringLiteral("MARIA DA SILVA"), street, centro);
        // Orders on both sides of the ends of days and shifts, each named after its time.
        for (const QDateTime &t : {at(2009, 2, 26, 23, 59, 59), at(2009, 2, 27, 0, 0, 0), at(2009, 2, 28, 18, 59, 59),
                                   at(2009, 2, 28, 19, 0, 0), at(2009, 3, 1, 0, 0, 0), at(2009, 3, 1, 6, 59, 59),
                                   at(2009, 3, 1, 7, 0, 0), at(2009, 3, 1, 18, 59, 59), at(2009, 3, 1, 19, 0, 0),
                                   at(2009, 3, 1, 23, 59, 59), at(2009, 3, 2, 0, 0, 0), at(2008, 2, 29, 19, 0, 0),
                                   at(2008, 3, 1, 6, 59, 59)})
            fx.order(OrderRow(32221111, t).inBairro(centro).onStreet(street, QStringLiteral("120"))
                         .askedBy(t.toString(QStringLiteral("dd/MM HH:mm:ss"))).byCourier(1234).worth(12.5));
    }

    template <class T>
    T &open()
    {
        // The reference is taken before ownership moves, because after the move the local pointer
        // is empty. Reassigning m_screen destroys any screen opened earlier in the same test. T
        // must convert to QDialog to fit in m_screen.
        auto screen = std::make_unique<T>(ctx());
        T &ref = *screen;
        m_screen = std::move(screen);
        showWindow(m_screen.get());
        return ref;
    }
    void TearDown() override
    {
        // Destroying the screen first means its widgets and datasets are gone before
        // ScreenTest::TearDown() runs.
        m_screen.reset();
        ScreenTest::TearDown();
    }
    template <class T = QWidget>
    T *control(const char *name) { return find<T>(m_screen.get(), QLatin1String(name)); }
    void press(const char *button) { click(control<QPushButton>(button)); }

    // Bairro id returned by the fixture; it stays 0 until seed() has run.
    int centro = 0;
    std::unique_ptr<QDialog> m_screen;
};

TEST_P(OrderQueriesTest, ThePeriodQuerySendsWholeDaysAndListsTheirOrdersOldestFirst)
{
    open<TfrmConsultaPedidoData>();
    HeldResult &pedidos = modules().DMBUSCA().cdspedidodata;
    auto *inicial = control<QDateEdit>("dtpInicial");
    auto *final = control<QDateEdit>("dtpFinal");
    EXPECT_EQ(inicial->date(), QDate(2009, 1, 21)) << "today, by the program's clock";
    EXPECT_EQ(final->date(), QDate(2009, 1, 21));
    EXPECT_TRUE(control<QLabel>("lbltotal")->text().isEmpty());

    inicial->setDate(QDate(2009, 2, 27));
    final->setDate(QDate(2009, 3, 1));
    press("btnConsulta");
    // The parameter text is year/day/month plus time, so 27 February 2009 becomes "2009/27/02
    // 00:00:00". The final date gets 23:59:59, so 26/02 23:59:59, 02/03 00:00:00 and both 2008
    // orders fall outside. That leaves nine of the thirteen seeded orders.
    EXPECT_EQ(pedidos.paramByName(QStringLiteral("dataInicial")).value().toString(), QStringLiteral("2009/27/02 00:00:00"));
    EXPECT_EQ(pedidos.paramByName(QStringLiteral("Datafinal")).value().toString(), QStringLiteral("2009/01/03 23:59:59"));
    auto *grid = control<DatasetGrid>("grdConsulta");
    // Warning mode makes the model tester report inconsistencies as warnings instead of aborting.
    // It lives to the end of the test, so it also watches the re-query below.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(column(grid, QStringLiteral("SOLICITANTE")),
              (QStringList{"27/02 00:00:00", "28/02 18:59:59", "28/02 19:00:00", "01/03 00:00:00", "01/03 06:59:59",
                           "01/03 07:00:00", "01/03 18:59:59", "01/03 19:00:00", "01/03 23:59:59"}));
    // Recno numbers the listed lines from 1 in grid order.
    EXPECT_EQ(column(grid, QStringLiteral("Recno")), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // The hora column keeps hours and minutes only: 23:59:59 shows as "23:59".
    EXPECT_EQ(cell(grid, 8, QStringLiteral("hora")), QStringLiteral("23:59"));
    // This screen's total label holds the bare count, without a word after it.
    EXPECT_EQ(control<QLabel>("lbltotal")->text(), QStringLiteral("9"));

    // A single day: its first and last second, not the next day's first.
    inicial->setDate(QDate(2009, 3, 1));
    press("btnConsulta");
    EXPECT_EQ(control<QLabel>("lbltotal")->text(), QStringLiteral("6"));
    EXPECT_EQ(cell(grid, 0, QStringLiteral("SOLICITANTE")), QStringLiteral("01/03 00:00:00"));
    EXPECT_EQ(cell(grid, 5, QStringLiteral("SOLICITANTE")), QStringLiteral("01/03 23:59:59"));
}

TEST_P(OrderQueriesTest, TheDayQuerySendsTheDayTheDayShiftOrTheNightThatEndsOnIt)
{
    // choice is the radio button's object name. from and to are the expected parameter texts, and
    // orders holds the requester texts expected in grid order.
    struct Case {
        const char *choice;
        QDate day;
        const char *from;
        const char *to;
        QStringList orders;
    };
    const Case cases[] = {
        {"rbData", QDate(2009, 3, 1), "2009/01/03 00:00:00", "2009/01/03 23:59:59",
         {"01/03 00:00:00", "01/03 06:59:59", "01/03 07:00:00", "01/03 18:59:59", "01/03 19:00:00", "01/03 23:59:59"}},
        {"rbDia", QDate(2009, 3, 1), "2009/01/03 07:00:00", "2009/01/03 18:59:59", {"01/03 07:00:00", "01/03 18:59:59"}},
        // The night of 1 March begins on the last day of February, the 29th in a leap year.
        {"rbNoite", QDate(2009, 3, 1), "2009/28/02 19:00:00", "2009/01/03 06:59:59",
         {"28/02 19:00:00", "01/03 00:00:00", "01/03 06:59:59"}},
        {"rbNoite", QDate(2008, 3, 1), "2008/29/02 19:00:00", "2008/01/03 06:59:59", {"29/02 19:00:00", "01/03 06:59:59"}},
    };
    open<TfrmconsultaPedido>();
    HeldResult &pedidos = modules().DMRELATORIO().cdsConsultapedido;
    EXPECT_EQ(control<QDateEdit>("dtpData")->date(), QDate(2009, 1, 21));

    // No choice made: nothing runs.
    press("btnConsulta");
    // With no radio button checked, pressing the button leaves the dataset inactive and the label
    // empty.
    EXPECT_FALSE(pedidos.active());
    EXPECT_TRUE(control<QLabel>("lblTotal")->text().isEmpty());

    auto *grid = control<DatasetGrid>("grdConsulta");
    for (const Case &c : cases) {
        // Labels any failure in the loop with the choice and the ISO date, so a failing case can
        // be identified.
        SCOPED_TRACE(std::string(c.choice) + " " + c.day.toString(Qt::ISODate).toStdString());
        control<QDateEdit>("dtpData")->setDate(c.day);
        click(control<QRadioButton>(c.choice));
        press("btnConsulta");
        EXPECT_EQ(pedidos.paramByName(QStringLiteral("dataI")).value().toString(), QLatin1String(c.from));
        EXPECT_EQ(pedidos.paramByName(QStringLiteral("dataF")).value().toString(), QLatin1String(c.to));
        EXPECT_EQ(column(grid, QStringLiteral("SOLICITANTE")), c.orders);
        // This screen writes the count followed by " pedidos", unlike the period screen's bare
        // number.
        EXPECT_EQ(control<QLabel>("lblTotal")->text(), QStringLiteral("%1 pedidos").arg(c.orders.size()));
    }
    // After the loop the grid holds the 2008 night, and its first line is numbered 1.
    EXPECT_EQ(cell(grid, 0, QStringLiteral("RecNo")), QStringLiteral("1"));

    // Closing the screen closes its dataset.
    m_screen->close();
    EXPECT_FALSE(pedidos.active());
}

// The daily totals: below 150 orders red, above 250 the selection colour,
// 150 to 250 as any line.
TEST_P(OrderQueriesTest, DailyTotalsAreColouredAtTheirThresholds)
{
    // Adds 149, 150, 250 and 251 orders at noon on 1 to 4 April 2010. The seeded orders are in
    // 2008 and 2009, so they do not affect April 2010.
    OrderFixture fx(db());
    const int counts[] = {149, 150, 250, 251};
    for (int day = 1; day <= 4; ++day)
        fx.orders(counts[day - 1], OrderRow(32221111, at(2010, 4, day, 12)));

    open<TfrmtotalPedidodiames>();
    auto *mes = control<QComboBox>("cbbmes");
    // Twelve months plus an empty thirteenth entry at index 12. A later test uses that entry as an
    // invalid choice.
    ASSERT_EQ(mes->count(), 13);
    EXPECT_EQ(mes->itemText(2), QString::fromUtf8("MARÇO"));
    EXPECT_TRUE(mes->itemText(12).isEmpty());
    // The month number sent is the index plus one, so index 3 gives mes 4.
    mes->setCurrentIndex(3); // ABRIL
    type(control<QLineEdit>("edtAno"), QStringLiteral("2010"));
    press("btnConsulta");

    HeldResult &days = modules().DMRELATORIO().cdsRelPedidoMes;
    EXPECT_EQ(days.paramByName(QStringLiteral("mes")).value().toInt(), 4);
    EXPECT_EQ(days.paramByName(QStringLiteral("ano")).value().toInt(), 2010);
    auto *grid = control<DatasetGrid>("grdConsulta1");
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // One line per day of April, including days without orders. That is why 5 April appears with a
    // total of 0.
    ASSERT_EQ(grid->model()->rowCount(), 30);
    EXPECT_EQ(column(grid, QStringLiteral("total")).mid(0, 5), (QStringList{"149", "150", "250", "251", "0"}));
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    EXPECT_EQ(background(grid, 0), QColor(Qt::red));
    EXPECT_FALSE(background(grid, 1).isValid());
    EXPECT_FALSE(background(grid, 2).isValid());
    EXPECT_EQ(background(grid, 3), highlight);
    EXPECT_EQ(background(grid, 4), QColor(Qt::red)) << "a day without orders";
    // Every cell of the line, and the figures readable on the selection colour.
    EXPECT_EQ(grid->model()->index(3, 2).data(Qt::BackgroundRole).value<QColor>(), highlight);
    EXPECT_EQ(grid->model()->index(3, 1).data(Qt::ForegroundRole).value<QColor>(),
              grid->palette().color(QPalette::HighlightedText));

    m_screen->close();
    EXPECT_FALSE(days.active());
}

TEST_P(OrderQueriesTest, TheDailyTotalsWantAMonthAndAWholeYear)
{
    open<TfrmtotalPedidodiames>();
    auto *mes = control<QComboBox>("cbbmes");
    auto *ano = control<QLineEdit>("edtAno");
    HeldResult &days = modules().DMRELATORIO().cdsRelPedidoMes;

    // The empty thirteenth month.
    mes->setCurrentIndex(12);
    type(ano, QStringLiteral("2009"));
    messages.expect(MessageIcon::Warning, QStringLiteral("Informe uma data valida !"));
    press("btnConsulta");
    EXPECT_EQ(focused(), mes);
    EXPECT_FALSE(days.active());

    // A month but no year.
    mes->setCurrentIndex(0);
    ano->clear();
    messages.expect(MessageIcon::Warning, QStringLiteral("Informe uma data valida !"));
    press("btnConsulta");
    EXPECT_FALSE(days.active());

    // A year with a letter.
    type(ano, QStringLiteral("20O9"));
    messages.expectError(QStringLiteral("'20O9' is not a valid integer value"));
    press("btnConsulta");
    EXPECT_FALSE(days.active());

    // A month typed that is none of the entries is month 0: no days.
    erase(ano);
    type(ano, QStringLiteral("2009"));
    mes->setEditText(QString());
    type(mes, QStringLiteral("marco"));
    // The month box upper-cases typed text. "marco" becomes "MARCO", which matches no entry, so
    // month 0 is sent and no days come back.
    EXPECT_EQ(mes->currentText(), QStringLiteral("MARCO"));
    press("btnConsulta");
    EXPECT_EQ(days.paramByName(QStringLiteral("mes")).value().toInt(), 0);
    EXPECT_EQ(days.recordCount(), 0);

    // Typed as an entry is written, it is that month.
    mes->setEditText(QString());
    // "março" upper-cases to the written entry "MARÇO" at index 2. That gives month 3 and one line
    // for each of March 2009's 31 days.
    type(mes, QString::fromUtf8("março"));
    press("btnConsulta");
    EXPECT_EQ(days.paramByName(QStringLiteral("mes")).value().toInt(), 3);
    EXPECT_EQ(days.recordCount(), 31);
}

// The monthly totals: above 6000 the inactive caption text colour, below 5999
// the tooltip colour, 5999 and 6000 as any line.
TEST_P(OrderQueriesTest, MonthlyTotalsAreColouredAtTheirThresholds)
{
    OrderFixture fx(db());
    // Adds 5998, 5999, 6000 and 6001 orders on the 10th of January to April 2010.
    const int counts[] = {5998, 5999, 6000, 6001};
    for (int month = 1; month <= 4; ++month)
        fx.orders(counts[month - 1], OrderRow(32221111, at(2010, month, 10, 12)));
    // Setting the clock to June 2010 makes the year box preselect 2010.
    clock.set(QDateTime(QDate(2010, 6, 1), QTime(9, 0)));

    open<TfrmTotalPedidoMes>();
    auto *ano = control<QComboBox>("cbbAno");
    EXPECT_EQ(ano->currentText(), QStringLiteral("2010"));
    press("btnConsulta");
    auto *grid = control<DatasetGrid>("grdConsulta1");
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // One line per month, including months without orders, so May shows 0.
    ASSERT_EQ(grid->model()->rowCount(), 12);
    EXPECT_EQ(column(grid, QStringLiteral("total")).mid(0, 5), (QStringList{"5998", "5999", "6000", "6001", "0"}));
    EXPECT_EQ(cell(grid, 0, QStringLiteral("extenso")), QStringLiteral("JANEIRO"));
    // The Meta text counts the orders still needed (6000 − 5999 = 1) and switches to "META
    // ATINGIDA" once the total reaches 6000.
    EXPECT_EQ(cell(grid, 1, QStringLiteral("Meta")), QStringLiteral("FALTAM 1 PARA A META"));
    EXPECT_EQ(cell(grid, 2, QStringLiteral("Meta")), QStringLiteral("META ATINGIDA"));
    const QColor tooltip = grid->palette().color(QPalette::ToolTipBase);
    EXPECT_EQ(background(grid, 0), tooltip);
    EXPECT_FALSE(background(grid, 1).isValid());
    EXPECT_FALSE(background(grid, 2).isValid());
    // The line above the threshold takes a fixed RGB colour, not a palette role, so it is compared
    // with that exact value.
    EXPECT_EQ(background(grid, 3), QColor(212, 208, 200));
    EXPECT_EQ(background(grid, 4), tooltip) << "a month without orders";

    m_screen->close();
    EXPECT_FALSE(modules().DMRELATORIO().cdsPedidoMensal.active());
}

// The years offered run to the current one, chosen at opening; one may be typed.
TEST_P(OrderQueriesTest, TheMonthlyTotalsOfferTheYearsUpToThisOne)
{
    // With the clock in March 2026 the list runs from 2008 to 2026, 19 entries, and preselects the
    // last one.
    clock.set(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    open<TfrmTotalPedidoMes>();
    auto *ano = control<QComboBox>("cbbAno");
    ASSERT_EQ(ano->count(), 2026 - 2008 + 1);
    EXPECT_EQ(ano->itemText(0), QStringLiteral("2008"));
    EXPECT_EQ(ano->itemText(ano->count() - 1), QStringLiteral("2026"));
    EXPECT_EQ(ano->currentText(), QStringLiteral("2026"));

    HeldResult &months = modules().DMRELATORIO().cdsPedidoMensal;
    focus(ano);
    ano->lineEdit()->selectAll();
    // A year outside the list is still accepted once typed. 1999 is sent, and all twelve months
    // come back even with no orders in them.
    type(ano, QStringLiteral("1999"));
    press("btnConsulta");
    EXPECT_EQ(months.paramByName(QStringLiteral("ano")).value().toInt(), 1999);
    EXPECT_EQ(months.recordCount(), 12);

    ano->setEditText(QString());
    // An empty year gets this warning and focus returns to the year box.
    messages.expect(MessageIcon::Warning, QStringLiteral("Informe o ano correto para consutla"));
    press("btnConsulta");
    EXPECT_EQ(focused(), ano);

    type(ano, QStringLiteral("2o10"));
    messages.expectError(QStringLiteral("'2o10' is not a valid integer value"));
    press("btnConsulta");
    // The dataset ends inactive even though the 1999 query had opened it.
    EXPECT_FALSE(months.active());
}

// "&Imprimir" runs the period's query and previews "rptpedidodata"; the
// report written as PDF reads back with the period's orders.
TEST_P(OrderQueriesTest, ThePeriodReportPrintsThePeriodsOrders)
{
    const QString previous = QDir::currentPath();
    // The guard restores the previous working directory on every exit, including an early return
    // from a failed ASSERT or GTEST_SKIP.
    const auto back = qScopeGuard([previous] { QDir::setCurrent(previous); });
    QDir::setCurrent(QStringLiteral(RAVELTO_SOURCE_DIR));
    ReportCapture capture;
    modules().setReportPreview(&capture);
    // detach is declared after capture, so it is destroyed first. The modules therefore drop the
    // preview pointer before the capture object is destroyed.
    const auto detach = qScopeGuard([this] { modules().setReportPreview(nullptr); });

    open<TfrmConsultaPedidoData>();
    control<QDateEdit>("dtpInicial")->setDate(QDate(2009, 2, 28));
    control<QDateEdit>("dtpFinal")->setDate(QDate(2009, 2, 28));
    // Printing runs the period query and hands exactly one report to the preview, without filling
    // the count label.
    press("btnImprimir");
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().reportName, QStringLiteral("rptpedidodata"));
    EXPECT_TRUE(control<QLabel>("lbltotal")->text().isEmpty()) << "printing shows no count";

    // The skip comes after the capture checks, so those still run on machines without pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("pedidos.pdf"));
    capture.last().writePdf(pdf, QStringLiteral("Pedidos"));
    QProcess reader;
    // -layout keeps each report line's columns on one text line, and "-" sends the text to
    // standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Consulta de pedidos por período"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Período: 28/02/2009 a 28/02/2009"))) << text.toStdString();
    // Keeps only the lines with the client's number. simplified() collapses the runs of spaces
    // that the layout mode inserts between columns.
    QStringList rows;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("32221111")))
            rows << line.simplified();
    // 28 February has two orders, at 18:59:59 and 19:00:00.
    ASSERT_EQ(rows.size(), 2) << text.toStdString();
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("1 28/02/2009 18:59 1234 32221111 28/02 18:59:59 RUA DAS FLORES, 120")))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("2 28/02/2009 19:00 1234 32221111 28/02 19:00:00"))) << rows[1].toStdString();
    // The seeded value of 12.5 appears as R$ 13,00.
    EXPECT_TRUE(rows[1].contains(QStringLiteral("R$ 13,00"))) << "the fare rounded to whole reais";
    // The pattern allows any run of whitespace between the label and the count, since the layout
    // spacing varies.
    static const QRegularExpression total(QStringLiteral("Total de pedidos:\\s+2"));
    EXPECT_TRUE(total.match(text).hasMatch()) << text.toStdString();
}

RV_BOTH_BACKENDS(OrderQueriesTest);
