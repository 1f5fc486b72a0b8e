// The radio partners screen: the radios of a day or a night partner, the
// change of a radio's partners, and the absent-radio report.
#include "RadioDeskFixture.h"

#include "radios/TfrmParceirosRadio.h"
#include "forms/DatasetGrid.h"
#include "reports/engine/ReportPreview.h"
#include "tests/orders/MainWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

// The radios a grid lists, as the screen shows them.
QStringList radiosIn(DatasetGrid *grid)
{
    // Returns an empty list when the grid has no dataset yet; otherwise each record becomes
    // "radio:day:night" in the dataset's own order, as in "10:1200:5600", so a test compares both
    // the rows and their order.
    QStringList out;
    HeldResult *rows = grid->dataset();
    if (!rows)
        return out;
    // Column positions are looked up by name for every record, so the helper does not depend on
    // the grid's column order.
    for (int i = 0; i < rows->recordCount(); ++i)
        out << QStringLiteral("%1:%2:%3")
                   .arg(rows->fieldAt(i, rows->columnIndex(QStringLiteral("radio"))).asString(),
                        rows->fieldAt(i, rows->columnIndex(QStringLiteral("ParceiroDia"))).asString(),
                        rows->fieldAt(i, rows->columnIndex(QStringLiteral("Parceironoite"))).asString());
    return out;
}

} // namespace

// Adds four partner rows to the desk seed: the day partners 1200 and 1234 both begin with 12, and
// "7" and "007" are kept as separate rows that both read as radio seven.
class RadioPartnersTest : public MoneyDeskTest {
protected:
    void seed(ContractDatabase &db) override
    {
        seedMoneyDesk(db);
        for (const QVariantList &row : QList<QVariantList>{{"10", "1200", "5600"},
                                                           {"7", "1234", "5678"},
                                                           {"2", "8765", "1234"},
                                                           {"007", "4321", "8765"}})
            db.exec(QStringLiteral("insert into tb_Radio_Parceiro (radio, ParceiroDia, Parceironoite) values (?, ?, ?)"),
                    row);
    }
    // The screen is destroyed before the base class's teardown runs.
    void TearDown() override
    {
        screen.reset();
        MoneyDeskTest::TearDown();
    }
    // Each call builds a new screen over the fixture's context, replacing any earlier one.
    TfrmParceirosRadio &open()
    {
        screen = std::make_unique<TfrmParceirosRadio>(ctx());
        showWindow(screen.get());
        return *screen;
    }
    QLineEdit *edit(const char *name) { return find<QLineEdit>(screen.get(), QLatin1String(name)); }
    DatasetGrid *grid(const char *name) { return find<DatasetGrid>(screen.get(), QLatin1String(name)); }
    // Reads the table directly rather than the screen, trimming both partners; a radio with no row
    // gives an empty string, and an empty night partner gives "4321/".
    QString partnersOf(const QString &radio)
    {
        const RowSet r = db().connection().serverQuery(
            QStringLiteral("select ParceiroDia, Parceironoite from tb_Radio_Parceiro where radio = ?"), {radio});
        return r.rows.isEmpty() ? QString()
                                : r.rows[0][0].toString().trimmed() + QLatin1Char('/') + r.rows[0][1].toString().trimmed();
    }

    std::unique_ptr<TfrmParceirosRadio> screen;
};

// The day search "12" finds radios 10 and 7, the night search "1234" then lists only radio 2, and
// one more digit in the day field makes it "129", which no row has.
TEST_P(RadioPartnersTest, TheLastSearchTypedFillsTheGrid)
{
    open();
    type(edit("edtPdia"), QStringLiteral("12"));
    EXPECT_EQ(radiosIn(grid("grdConsultaRadio")),
              (QStringList{QStringLiteral("10:1200:5600"), QStringLiteral("7:1234:5678")}));
    type(edit("edtPNoite"), QStringLiteral("1234"));
    EXPECT_EQ(radiosIn(grid("grdConsultaRadio")), QStringList{QStringLiteral("2:8765:1234")});
    type(edit("edtPdia"), QStringLiteral("9"));
    EXPECT_TRUE(radiosIn(grid("grdConsultaRadio")).isEmpty()); // 129: nobody's
}

TEST_P(RadioPartnersTest, ChangesTheRadiosPartnersAndListsThemByRadioNumber)
{
    open();
    // The listing grid is loaded by this action.
    find<QAction>(screen.get(), QStringLiteral("ac_Atualiza"))->trigger();
    // Listed as soon as the page shows, by the radio's number.
    EXPECT_EQ(radiosIn(grid("grdListaradio")),
              (QStringList{QStringLiteral("2:8765:1234"), QStringLiteral("7:1234:5678"),
                           QStringLiteral("007:4321:8765"), QStringLiteral("10:1200:5600")}));

    // Only the day partner is typed, so the check below shows that the empty night field is
    // written as an empty partner.
    type(edit("edtRadio"), QStringLiteral("7"));
    type(edit("edtDia"), QStringLiteral("4321"));
    click(find<QPushButton>(screen.get(), QStringLiteral("Button1")));
    EXPECT_EQ(partnersOf(QStringLiteral("7")), QStringLiteral("4321/")); // the emptied night partner
    EXPECT_TRUE(radiosIn(grid("grdListaradio")).contains(QStringLiteral("7:4321:")));

    // A radio without partners is said so, and nothing changes.
    erase(edit("edtRadio"));
    // Radio 99 has no row in tb_Radio_Parceiro.
    type(edit("edtRadio"), QStringLiteral("99"));
    messages.expect(QStringLiteral("O rádio 99 não tem parceiros cadastrados: nada foi alterado."));
    click(find<QPushButton>(screen.get(), QStringLiteral("Button1")));
    messages.verify();

    // With the radio field empty, the required-field error is shown. Afterwards, radio 10 is
    // unchanged and there are still four rows, so neither refused press wrote anything.
    erase(edit("edtRadio"));
    messages.expectError(QStringLiteral("Os Seguintes campos são requeridos para conclusão do pedido : \rRádio\r"));
    click(find<QPushButton>(screen.get(), QStringLiteral("Button1")));
    messages.verify();
    EXPECT_EQ(partnersOf(QStringLiteral("10")), QStringLiteral("1200/5600"));
    EXPECT_EQ(db().count(QStringLiteral("tb_Radio_Parceiro")), 4);
}

RV_BOTH_BACKENDS(RadioPartnersTest);

// Rádio > Ausentes: the radios away from the desk as they stand when it is
// chosen (the dataset read at start-up is read again).
class AbsentRadioReportTest : public MainWindowTest {
protected:
    void seed(ContractDatabase &db) override { seedMoneyDesk(db); }
};

TEST_P(AbsentRadioReportTest, PrintsTheRadiosAwayNow)
{
    // The working directory points at the source tree during the run, and the guard restores it
    // even when an assertion ends the test early.
    const QString previous = QDir::currentPath();
    const auto back = qScopeGuard([previous] { QDir::setCurrent(previous); });
    QDir::setCurrent(QStringLiteral(RAVELTO_SOURCE_DIR));
    ReportCapture capture;
    modules().setReportPreview(&capture);
    // The capture is detached by a guard so that later tests do not print into it.
    const auto detach = qScopeGuard([this] { modules().setReportPreview(nullptr); });

    openMainWindow();
    // Changed after the main window has opened, so the report shows the new status only if it
    // reads the radios again when chosen.
    db().exec(QStringLiteral("update tb_radio set Id_Status_Radio = 4 where Cd_Radio = 9")); // lost since start-up
    find<QAction>(&window(), QStringLiteral("Ausentes1"))->trigger();
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.last().reportName, QStringLiteral("rptradioausente"));
    const QString report = capture.last().text();
    // Radio 8's holder, the repair status, radio 9's new status and the heading must appear; the
    // free radio 7 must not.
    for (const char *expected : {"RAUL COSTA", "EM MANUTENÇÃO", "EXTRAVIADO", "Rádios ausentes:"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(expected))) << expected << "\n" << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("SN-007"))) << report.toStdString();
}

RV_BOTH_BACKENDS(AbsentRadioReportTest);
