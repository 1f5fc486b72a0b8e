// The couriers not working, the couriers of a shift (on screen and printed)
// and the courier statement (orders and account movements, the movements
// printed with the same totals).
#include "CourierScreensFixture.h"

#include "couriers/TfrmMotoqueiroAusente.h"
#include "couriers/TfrmRelTurnoMotoqueiro.h"
#include "couriers/TfrmextratoMotoqueiro.h"
#include "forms/DatasetGrid.h"
#include "reports/engine/ReportPreview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

// An item of a pick list chosen as the attendant does it, with the arrow
// key from the empty box.
void choose(QComboBox *box, int index)
{
    focus(box);
    for (int i = box->currentIndex(); i < index; ++i)
        pressKey(Qt::Key_Down);
    if (box->currentIndex() != index)
        uiFailure(QStringLiteral("item %1 of %2 not reached").arg(index).arg(box->objectName()));
}

// A column of every row a grid shows.
QStringList column(DatasetGrid *grid, const QString &name)
{
    QStringList out;
    HeldResult *rows = grid->dataset();
    if (!rows || !rows->active())
        return out;
    for (int i = 0; i < rows->recordCount(); ++i)
        out << rows->fieldAt(i, rows->columnIndex(name)).asString();
    return out;
}

} // namespace

// Screens that print find their report projects below the current directory.
class CourierReportsTest : public CourierScreensTest {
protected:
    void SetUp() override
    {
        CourierScreensTest::SetUp();
        loginAs(QStringLiteral("ATENDENTE"));
        m_previous = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(RAVELTO_SOURCE_DIR));
        modules().setReportPreview(&capture);
    }
    void TearDown() override
    {
        screen.reset();
        modules().setReportPreview(nullptr);
        QDir::setCurrent(m_previous);
        CourierScreensTest::TearDown();
    }
    template <class T>
    T &open()
    {
        auto *s = new T(ctx());
        screen.reset(s);
        showWindow(s);
        return *s;
    }
    template <class T = QWidget>
    T *control(const char *name)
    {
        return find<T>(screen.get(), QLatin1String(name));
    }
    DatasetGrid *grid(const char *name) { return control<DatasetGrid>(name); }
    void press(const char *button) { click(control<QPushButton>(button)); }

    ReportCapture capture;
    std::unique_ptr<QDialog> screen;

private:
    QString m_previous;
};

// The couriers not working: the code sent is the position of the item chosen.
TEST_P(CourierReportsTest, TheAbsentCouriersOfTheShiftChosenOrOfEveryShift)
{
    auto &absent = open<TfrmMotoqueiroAusente>();
    HeldResult &rows = modules().DMRELATORIO().cdsMotoqueiroAusente;
    // Nothing chosen: every working courier who holds no radio (not 1003, who
    // holds one, nor 1007, who left).
    press("btnConsulta");
    EXPECT_EQ(rows.paramByName(QStringLiteral("turno")).value().toInt(), 0);
    EXPECT_EQ(column(grid("grdConsulta"), QStringLiteral("Nr_Matricula")),
              (QStringList{"1001", "1002", "1004", "1005", "1006"}));
    EXPECT_EQ(control<QLabel>("lbltotal")->text(), QStringLiteral("5 motoqueiros"));

    struct Case {
        int item;
        const char *text;
        int code;
        QStringList couriers;
    };
    const Case cases[] = {{0, "DIA", 1, {"1001"}},
                          {1, "NOITE ", 2, {"1002"}},
                          {2, "FREE LANCER ", 3, {"1004"}},
                          {3, "24 HORAS", 4, {"1005"}},
                          {4, "", 5, {"1006"}}}; // the empty item: the "12 POR 36" shift
    auto *turno = control<QComboBox>("cbbTurno");
    for (const Case &c : cases) {
        choose(turno, c.item);
        EXPECT_EQ(turno->currentText(), QLatin1String(c.text));
        press("btnConsulta");
        EXPECT_EQ(absent.shiftCode(), c.code) << c.text;
        EXPECT_EQ(rows.paramByName(QStringLiteral("turno")).value().toInt(), c.code) << c.text;
        EXPECT_EQ(column(grid("grdConsulta"), QStringLiteral("Nr_Matricula")), c.couriers) << c.text;
    }

    // A text typed over the item chosen is no item: every shift again.
    turno->setCurrentIndex(-1);
    choose(turno, 0);
    type(turno, QStringLiteral("X"));
    press("btnConsulta");
    EXPECT_EQ(rows.paramByName(QStringLiteral("turno")).value().toInt(), 0);
    EXPECT_EQ(rows.recordCount(), 5);
}

TEST_P(CourierReportsTest, TheShiftListSendsTheTextOfTheBoxBlankIncluded)
{
    open<TfrmRelTurnoMotoqueiro>();
    HeldResult &rows = modules().DMRELATORIO().cdsRelMotoTurno;
    choose(control<QComboBox>("cbbTurno"), 1);
    press("btnConsulta");
    EXPECT_EQ(rows.paramByName(QStringLiteral("Turno")).value().toString(), QStringLiteral("NOITE "));
    EXPECT_EQ(column(grid("grdConsulta"), QStringLiteral("NM_MOTOQUEIRO")), (QStringList{"JOAO PEREIRA", "Jorge Lima"}));
    EXPECT_EQ(control<QLabel>("lblTotal")->text(), QStringLiteral("2 motoqueiros"));
    // Any text typed goes as typed.
    control<QComboBox>("cbbTurno")->setCurrentIndex(-1);
    type(control<QComboBox>("cbbTurno"), QStringLiteral("12 por 36"));
    press("btnConsulta");
    EXPECT_EQ(rows.paramByName(QStringLiteral("Turno")).value().toString(),
              control<QComboBox>("cbbTurno")->currentText());
    EXPECT_EQ(column(grid("grdConsulta"), QStringLiteral("NR_MATRICULA")), QStringList{"1006"});
    // Closing the screen closes the list.
    screen->close();
    EXPECT_FALSE(rows.active());
}

// Printing runs the query again, with the shift in the box at that moment.
TEST_P(CourierReportsTest, TheShiftListPrintsTheShiftChosenWhenPrinting)
{
    open<TfrmRelTurnoMotoqueiro>();
    auto *turno = control<QComboBox>("cbbTurno");
    choose(turno, 1);
    press("btnConsulta");
    turno->setCurrentIndex(-1);
    choose(turno, 0);
    press("btnImprimir");
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().reportName, QStringLiteral("rptMotoqueiroturno"));
    const QString report = capture.last().text();
    EXPECT_TRUE(report.contains(QStringLiteral("Turno: DIA"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("JOSE ALVES"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("JOAO PEREIRA"))) << report.toStdString();
    EXPECT_EQ(column(grid("grdConsulta"), QStringLiteral("NM_MOTOQUEIRO")), QStringList{"JOSE ALVES"});
}

TEST_P(CourierReportsTest, TheStatementOpensOnTheMonthSoFarWithTheWorkingCouriers)
{
    open<TfrmextratoMotoqueiro>();
    EXPECT_EQ(control<QDateEdit>("dtpInicio")->date(), QDate(2009, 1, 1));
    EXPECT_EQ(control<QDateEdit>("dtpFim")->date(), QDate(2009, 1, 21));
    auto *moto = control<QComboBox>("cbbMotoqueiro");
    QStringList items;
    for (int i = 0; i < moto->count(); ++i)
        items << moto->itemText(i);
    EXPECT_EQ(items, (QStringList{"1001", "1002", "1003", "1004", "1005", "1006"}));
    EXPECT_TRUE(moto->currentText().isEmpty());
    EXPECT_FALSE(control<QRadioButton>("rbDiaria")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("rbCorridas")->isChecked());
    // Neither chosen: nothing is queried, nothing printed.
    type(moto, QStringLiteral("1001"));
    press("btnConsulta");
    EXPECT_EQ(grid("grdconsulta")->dataset(), nullptr);
    EXPECT_FALSE(control<QPushButton>("btnImprimir")->isEnabled());
}

// The orders of the period: both ends of it included, whole days, and only
// the courier's own.
TEST_P(CourierReportsTest, TheStatementListsTheCouriersOrdersOfThePeriod)
{
    open<TfrmextratoMotoqueiro>();
    click(control<QRadioButton>("rbCorridas"));
    type(control<QComboBox>("cbbMotoqueiro"), QStringLiteral("1001"));
    press("btnConsulta");
    HeldResult &orders = modules().DMBUSCA().cdsmotoqueiroAtendimento;
    EXPECT_EQ(grid("grdconsulta")->dataset(), &orders);
    EXPECT_EQ(orders.paramByName(QStringLiteral("DATAINICIO")).value().toString(), QStringLiteral("2009/01/01 00:00:00"));
    EXPECT_EQ(orders.paramByName(QStringLiteral("DATAFIM")).value().toString(), QStringLiteral("2009/21/01 23:59:59"));
    const QStringList ids = column(grid("grdconsulta"), QStringLiteral("ID_PEDIDO"));
    EXPECT_EQ(ids.size(), 3);
    EXPECT_TRUE(ids.contains(QString::number(firstOrder)));
    EXPECT_TRUE(ids.contains(QString::number(lastOrder)));
    for (int excluded : {before, after, otherCourier})
        EXPECT_FALSE(ids.contains(QString::number(excluded))) << excluded;
    EXPECT_EQ(control<QLabel>("lblTotais")->text(),
              QStringLiteral("Corridas: 3     Total das corridas: R$ 32,00"));
    // The orders are not printed.
    EXPECT_FALSE(control<QPushButton>("btnImprimir")->isEnabled());
}

// The account movements: fees negative, payments positive, and the printed
// statement carries the totals the screen shows.
TEST_P(CourierReportsTest, TheStatementsMovementsAndTheirPrintCarryTheSameTotals)
{
    open<TfrmextratoMotoqueiro>();
    click(control<QRadioButton>("rbDiaria"));
    type(control<QComboBox>("cbbMotoqueiro"), QStringLiteral("1001"));
    press("btnConsulta");
    EXPECT_EQ(grid("grdconsulta")->dataset(), &modules().DMBUSCA().cdsExtratodiaria);
    EXPECT_EQ(column(grid("grdconsulta"), QStringLiteral("VL_LANCAMENTO")),
              (QStringList{"-10", "10", "7,5", "-10"}));
    const QStringList totals{QString::fromUtf8("Diárias cobradas:\t2"), QString::fromUtf8("Total das diárias:\t-R$ 20,00"),
                             QStringLiteral("Pagamentos:\t2"), QStringLiteral("Total dos pagamentos:\tR$ 17,50"),
                             QString::fromUtf8("Saldo do período:\t-R$ 2,50")};
    QStringList onScreen;
    for (const QString &t : totals)
        onScreen << QString(t).replace(QLatin1Char('\t'), QLatin1Char(' '));
    EXPECT_EQ(control<QLabel>("lblTotais")->text(), onScreen.join(QStringLiteral("     ")));

    ASSERT_TRUE(control<QPushButton>("btnImprimir")->isEnabled());
    press("btnImprimir");
    ASSERT_EQ(capture.count(), 1);
    const ReportDocument &printed = capture.last();
    EXPECT_EQ(printed.reportName, QStringLiteral("rptextratodiaria"));
    const QStringList lines = printed.lines(printed.pageCount() - 1);
    for (const QString &t : totals)
        EXPECT_TRUE(lines.contains(t)) << t.toStdString() << "\n" << printed.text().toStdString();
    EXPECT_TRUE(printed.text().contains(QStringLiteral("Motoqueiro: 1001"))) << printed.text().toStdString();
    EXPECT_TRUE(printed.text().contains(QStringLiteral("01/01/2009 a 21/01/2009"))) << printed.text().toStdString();

    // The same pages on paper.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("extrato.pdf"));
    printed.writePdf(pdf, QStringLiteral("Extrato"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_GT(file.size(), 1000);

    // Choosing the orders takes the print away.
    click(control<QRadioButton>("rbCorridas"));
    EXPECT_FALSE(control<QPushButton>("btnImprimir")->isEnabled());
}

TEST_P(CourierReportsTest, AStatementWithoutANumberGivesTheConversionMessage)
{
    open<TfrmextratoMotoqueiro>();
    click(control<QRadioButton>("rbDiaria"));
    messages.expectError(QStringLiteral("'' is not a valid integer value"));
    press("btnConsulta");
    messages.verify();
    // The grid stays bound as the click set it.
    EXPECT_EQ(grid("grdconsulta")->dataset(), &modules().DMBUSCA().cdsExtratodiaria);
    type(control<QComboBox>("cbbMotoqueiro"), QStringLiteral("10A"));
    messages.expectError(QStringLiteral("'10A' is not a valid integer value"));
    press("btnConsulta");
    messages.verify();
}

// A statement printed before any query prints what the movements hold: none.
TEST_P(CourierReportsTest, AStatementPrintedBeforeAnyQueryPrintsNoMovement)
{
    open<TfrmextratoMotoqueiro>();
    click(control<QRadioButton>("rbDiaria"));
    press("btnImprimir");
    ASSERT_EQ(capture.count(), 1);
    EXPECT_TRUE(capture.last().text().contains(QString::fromUtf8("Nenhuma diária no período.")))
        << capture.last().text().toStdString();
}

RV_BOTH_BACKENDS(CourierReportsTest);
