// The call statistics and the neighbourhood calls, through the real screens
// on both backends: the dates each summary is sent, what "Opções de
// Filtragem" changes, the departures count, the rows of the receipts
// statement marked by the row painted, the shift windows and the printout
// that does not query again.
#include "statistics/TfrmRelBairroTurno.h"
#include "statistics/TfrmRelestatisticas.h"
#include "statistics/TfrmrelBairroChamadas.h"
#include "data/Money.h"
#include "forms/DatasetGrid.h"
#include "forms/QueryControls.h"
#include "reports/engine/ReportPreview.h"
#include "tests/db/OrderFixture.h"
#include "tests/support/CourierFixture.h"
#include "tests/support/ScreenTest.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace rv;
using namespace rv::test;

class StatisticsScreensTest : public ScreenTest {
protected:
    // The calls sit one second either side of each period's ends, so each count shows which bound
    // is included. In January, 1 Jan 00:00:00 and 21 Jan 23:59:59 count, while 31 Dec 23:59:59 and
    // 22 Jan 00:00:00 do not; that leaves CENTRO 2 and ALDEOTA 1.
    void seed(ContractDatabase &db) override
    {
        OrderFixture fx(db);
        const int centro = fx.bairro(QStringLiteral("CENTRO"), QStringLiteral("NORTE"));
        const int aldeota = fx.bairro(QStringLiteral("ALDEOTA"), QStringLiteral("SUL"));
        const int flores = fx.street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
        fx.client(32221111, QStringLiteral("MARIA"), flores, centro);
        // Courier 12 takes the two CENTRO calls of 1 and 10 January.
        fx.courier(12, QStringLiteral("ANTONIO"));
        // January 2009, the end of 31 December and the start of 22 January outside.
        fx.order(OrderRow(32221111, at(2008, 12, 31, 23, 59, 59)).inBairro(aldeota));
        fx.order(OrderRow(32221111, at(2009, 1, 1, 0, 0, 0)).inBairro(centro).onStreet(flores).byCourier(12));
        fx.order(OrderRow(32221111, at(2009, 1, 10)).inBairro(centro).onStreet(flores).byCourier(12));
        // The third call on RUA DAS FLORES is placed in ALDEOTA, so the street counts 3 while its
        // neighbourhood column says CENTRO, the street's own neighbourhood.
        fx.order(OrderRow(32221111, at(2009, 1, 21, 23, 59, 59)).inBairro(aldeota).onStreet(flores));
        fx.order(OrderRow(32221111, at(2009, 1, 22, 0, 0, 0)).inBairro(aldeota));
        // The night of 9 to 10 March, and the day shifts of 10 to 12 March.
        fx.order(OrderRow(32221111, at(2009, 3, 9, 18, 59, 59)).inBairro(aldeota));
        // The night of 9 to 10 March: the CENTRO calls at 19:00:00 and 06:59:59 count, and the
        // ALDEOTA call at 18:59:59 before them does not.
        fx.order(OrderRow(32221111, at(2009, 3, 9, 19, 0, 0)).inBairro(centro));
        fx.order(OrderRow(32221111, at(2009, 3, 10, 6, 59, 59)).inBairro(centro));
        // The day shifts from 10 to 12 March: ALDEOTA at 07:00 on the 10th, 03:00 on the 11th and
        // 18:59:59 on the 12th. The CENTRO call at 19:00 on the 12th falls after them.
        fx.order(OrderRow(32221111, at(2009, 3, 10, 7, 0, 0)).inBairro(aldeota));
        fx.order(OrderRow(32221111, at(2009, 3, 11, 3, 0, 0)).inBairro(aldeota));
        fx.order(OrderRow(32221111, at(2009, 3, 12, 18, 59, 59)).inBairro(aldeota));
        fx.order(OrderRow(32221111, at(2009, 3, 12, 19, 0, 0)).inBairro(centro));
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        loginAs(QStringLiteral("ADMIN"));
    }

    // A payment credited to a courier at a time of January 2009.
    void credit(qint64 matricula, Money amount)
    {
        // Dated 15 January, inside the screen's default period of 1 to 21 January; the amount is
        // bound as Money.
        db().exec(QStringLiteral("insert into tb_motoqueiro_movimento (nr_matricula, fl_credito, vl_movimento, "
                                 "id_tipo_movimento, id_usuario, dt_lancamento) values (?, ?, ?, 1, 1, ?)"),
                  {qlonglong(matricula), true, QVariant::fromValue(amount), QStringLiteral("2009-01-15 10:00:00")});
    }

    // The parameter at that position, as text, as the screen set it.
    static QString param(HeldResult &rows, int index) { return rows.param(index).value().toString(); }
    qint64 sent() { return modules().connection().statementCount(); }

    template <class T>
    T *child(QWidget *screen, const char *name)
    {
        return find<T>(screen, QLatin1String(name));
    }
    // A grid's cells as "a|b|c" lines.
    static QStringList rowsOf(DatasetGrid *grid)
    {
        // Covers every column of the model as display text; a grid with no model gives an empty
        // list.
        QStringList out;
        QAbstractItemModel *m = grid->model();
        for (int r = 0; m && r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_P(StatisticsScreensTest, TheFilterOptionsMoveOnlyTheStartDateAndQueryNothing)
{
    TfrmRelestatisticas screen(ctx()); // today is Wednesday 21 January 2009
    EXPECT_EQ(screen.windowTitle(), QString::fromUtf8("Relatório de estatisticas"));
    showWindow(&screen);
    auto *dtpInicio = child<QDateEdit>(&screen, "dtpInicio");
    auto *dtpFim = child<QDateEdit>(&screen, "dtpFim");
    // The period opens on the first of the month and ends today. No filter option is chosen, and
    // the total is empty.
    EXPECT_EQ(dtpInicio->date(), QDate(2009, 1, 1));
    EXPECT_EQ(dtpFim->date(), QDate(2009, 1, 21));
    auto *rgroup = child<ChoiceGroup>(&screen, "rgroup");
    EXPECT_EQ(rgroup->title(), QString::fromUtf8("Opções de Filtragem"));
    EXPECT_EQ(rgroup->itemIndex(), -1);
    EXPECT_TRUE(child<QLabel>(&screen, "lblTotal")->text().isEmpty());

    // The end date is moved away from today, so the options can be seen to leave it alone.
    dtpFim->setDate(QDate(2009, 1, 25));
    const qint64 before = sent();
    // Each option rewrites only the start date, counted from today. Semana gives Monday 19
    // January, Dia gives today, and Ano and Mes give 1 January. Dia comes twice to show the change
    // goes back and forth.
    const struct {
        int item;
        QDate start;
    } cases[] = {{TfrmRelestatisticas::Semana, QDate(2009, 1, 19)},
                 {TfrmRelestatisticas::Dia, QDate(2009, 1, 21)},
                 {TfrmRelestatisticas::Ano, QDate(2009, 1, 1)},
                 {TfrmRelestatisticas::Dia, QDate(2009, 1, 21)},
                 {TfrmRelestatisticas::Mes, QDate(2009, 1, 1)}};
    for (const auto &c : cases) {
        click(rgroup->item(c.item));
        EXPECT_EQ(dtpInicio->date(), c.start) << c.item;
        EXPECT_EQ(dtpFim->date(), QDate(2009, 1, 25)) << c.item;
    }
    dtpInicio->setDate(QDate(2009, 1, 10));
    click(rgroup->item(TfrmRelestatisticas::Todos));
    EXPECT_EQ(dtpInicio->date(), QDate(2009, 1, 10));
    EXPECT_EQ(dtpFim->date(), QDate(2009, 1, 25));
    // None of the clicks sends a statement.
    EXPECT_EQ(sent(), before);
}

TEST_P(StatisticsScreensTest, EachSummaryIsShownForTheWholeDaysOfThePeriod)
{
    TDMRELATORIO &rel = modules().DMRELATORIO();
    // Each radio button with its caption, the dataset the grid must then show, and that grid's
    // first row.
    const struct {
        const char *radio;
        const char *caption;
        HeldResult *dataset;
        const char *firstRow; // the grid's first row, "" when there is none
    } summaries[] = {
        {"rbBairro", "Bairro", &rel.cdsChamadasBairro, "CENTRO|2"},
        {"rbMotoqueiro", "Motoqueiro", &rel.cdsRelmotoqueiro, "12|ANTONIO|2|R$ 20,00"},
        {"rbRua", "Rua", &rel.cdsRelLogradouro, "RUA|DAS FLORES|CENTRO|3"},
        {"rbSetor", "Setor", &rel.cdsRelSetor, "NORTE|2"},
        {"rbTelefone", "Telefone", &rel.cdsReltelefone, "RESIDENCIAL|3"},
        {"rbOrelhao", "Orelhao", &rel.cdsReltP, ""},
        {"rbCliente", "Cliente", &rel.cdsRelClienteFixo, "32221111|MARIA|3"},
        {"rbAtendente", "Atendente", &rel.cdsRelUsuario, "ADMIN|3"},
        {"rbRecebimentoMoto", "Extrato de diarias recebidas", &rel.cdsRelExtratoMotoqueiro, ""},
        {"rbRelLocacoes", "Locacoes Turno", &rel.cdsRelLocacaoTurno, "DIA|0|R$ 0,00|R$ 0,00"},
        {"rbSaidaMoto", "Saida Moto", &rel.cdsSaidaMotoqueiro, ""},
    };
    // One screen serves all the summaries in turn.
    TfrmRelestatisticas screen(ctx());
    showWindow(&screen);
    auto *grid = child<DatasetGrid>(&screen, "grdConsulta1");
    for (const auto &s : summaries) {
        auto *radio = child<QRadioButton>(&screen, s.radio);
        EXPECT_EQ(radio->text(), QString::fromUtf8(s.caption));
        click(radio);
        click(child<QPushButton>(&screen, "btnConsulta"));
        EXPECT_EQ(grid->dataset(), s.dataset) << s.radio;
        // The parameters are text with the day before the month: 1 January 00:00:00 to 21 January
        // 23:59:59, the whole of both end days.
        EXPECT_EQ(param(*s.dataset, 0), QStringLiteral("2009/01/01 00:00:00")) << s.radio;
        EXPECT_EQ(param(*s.dataset, 1), QStringLiteral("2009/21/01 23:59:59")) << s.radio;
        // Every column of the result, as the server returned it.
        EXPECT_EQ(grid->model()->columnCount(), s.dataset->columnCount()) << s.radio;
        EXPECT_EQ(grid->model()->rowCount(), s.dataset->recordCount()) << s.radio;
        // value(0) gives an empty string for a grid with no rows, matching the "" entries in the
        // table.
        EXPECT_EQ(rowsOf(grid).value(0), QString::fromUtf8(s.firstRow)) << s.radio;
    }
    // The grid's rows go to a spreadsheet as shown.
    EXPECT_EQ(child<QAction>(grid, "actSalvarCsv")->text(), QStringLiteral("Salvar como CSV..."));
    click(child<QRadioButton>(&screen, "rbBairro"));
    click(child<QPushButton>(&screen, "btnConsulta"));
    // The CSV starts with the UTF-8 byte-order mark, separates cells with ';' and ends lines with
    // CRLF. It keeps the header names and the displayed row order.
    EXPECT_EQ(grid->csv(), QByteArray("\xEF\xBB\xBF" "BAIRRO;total\r\nCENTRO;2\r\nALDEOTA;1\r\n"));
}

TEST_P(StatisticsScreensTest, NoSummaryChosenRunsNothing)
{
    TfrmRelestatisticas screen(ctx());
    showWindow(&screen);
    // With no radio button chosen, btnConsulta sends nothing and the grid gets no dataset.
    const qint64 before = sent();
    click(child<QPushButton>(&screen, "btnConsulta"));
    EXPECT_EQ(sent(), before);
    EXPECT_EQ(child<DatasetGrid>(&screen, "grdConsulta1")->dataset(), nullptr);
}

// A summary the server refuses: its error in the error box, the grid left on
// that summary's dataset, closed, the cursor back to normal.
TEST_P(StatisticsScreensTest, ARefusedSummaryIsShownAndLeavesTheGridOnItEmpty)
{
    TfrmRelestatisticas screen(ctx());
    showWindow(&screen);
    auto *grid = child<DatasetGrid>(&screen, "grdConsulta1");
    click(child<QRadioButton>(&screen, "rbBairro"));
    click(child<QPushButton>(&screen, "btnConsulta"));
    // A successful summary comes first, so the grid has rows the refused one must clear.
    ASSERT_GT(grid->model()->rowCount(), 0);

    // The attendants' table gone, the summary by attendant cannot be counted.
    db().exec(QStringLiteral("alter table usuario rename to usuario_antigo"));
    // Any text is accepted, but the icon must be an error and the title Ravelto.
    messages.expect(ExpectedMessage{MessageIcon::Error, QStringLiteral("Ravelto"), {}, {}});
    click(child<QRadioButton>(&screen, "rbAtendente"));
    click(child<QPushButton>(&screen, "btnConsulta"));
    HeldResult &usuarios = modules().DMRELATORIO().cdsRelUsuario;
    // The grid is left on cdsRelUsuario, which stays closed, with no rows and no busy cursor.
    EXPECT_EQ(grid->dataset(), &usuarios);
    EXPECT_FALSE(usuarios.active());
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(StatisticsScreensTest, TheDeparturesShowTheirCountAndTheOtherSummariesLeaveIt)
{
    TfrmRelestatisticas screen(ctx());
    showWindow(&screen);
    auto *lblTotal = child<QLabel>(&screen, "lblTotal");
    // Chooses a summary and queries it.
    auto consult = [&](const char *radio) {
        click(child<QRadioButton>(&screen, radio));
        click(child<QPushButton>(&screen, "btnConsulta"));
    };
    consult("rbBairro");
    // Only the departures summary writes the count; the neighbourhood summary leaves the label
    // empty.
    EXPECT_EQ(lblTotal->text(), QString());
    consult("rbSaidaMoto");
    EXPECT_EQ(lblTotal->text(), QStringLiteral("0"));

    addCourier(db(), 40, QStringLiteral("CARLOS"));
    addCourier(db(), 41, QStringLiteral("PAULO"));
    // Courier 40 leaves on 5 January and 41 at the last second of 21 January. Both fall in the
    // period, so the count is 2.
    setLeft(db(), 40, at(2009, 1, 5), QStringLiteral("MUDOU DE CIDADE"));
    setLeft(db(), 41, at(2009, 1, 21, 23, 59, 59));
    consult("rbSaidaMoto");
    EXPECT_EQ(lblTotal->text(), QStringLiteral("2"));
    consult("rbCliente");
    // The client summary that follows leaves the count at 2 instead of writing its own.
    EXPECT_EQ(lblTotal->text(), QStringLiteral("2"));
}

// The receipts statement marks the couriers who received more than R$ 324,00,
// compared in cents, by the row being painted whatever row is current.
TEST_P(StatisticsScreensTest, TheReceiptsAboveTheMarkAreColouredByTheRowPainted)
{
    addCourier(db(), 101, QStringLiteral("JOAO"));
    addCourier(db(), 102, QStringLiteral("PEDRO"));
    addCourier(db(), 103, QStringLiteral("TIAGO"));
    // 32400 cents is exactly R$ 324,00 and is not marked. 32401 is one cent above and is marked.
    // R$ 10,00 is well below.
    credit(101, Money::fromCents(32400));
    credit(102, Money::fromCents(32401));
    credit(103, Money::fromReais(10));

    TfrmRelestatisticas screen(ctx());
    showWindow(&screen);
    auto *grid = child<DatasetGrid>(&screen, "grdConsulta1");
    click(child<QRadioButton>(&screen, "rbRecebimentoMoto"));
    click(child<QPushButton>(&screen, "btnConsulta"));
    HeldResult &recebimentos = modules().DMRELATORIO().cdsRelExtratoMotoqueiro;
    // One row for each of the three couriers credited.
    ASSERT_EQ(recebimentos.recordCount(), 3);
    QAbstractItemModel *m = grid->model();
    // Columns are looked up by name, so rowOf finds a courier's row whatever order the summary
    // returns.
    const int matricula = recebimentos.columnIndex(QStringLiteral("nr_matricula"));
    const int valor = recebimentos.columnIndex(QStringLiteral("Recebimentos"));
    auto rowOf = [&](int nr) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, matricula).data().toInt() == nr)
                return r;
        return -1;
    };
    EXPECT_EQ(m->index(rowOf(102), valor).data().toString(), QStringLiteral("R$ 324,01"));
    // The colour the screen gives a marked row.
    const QVariant marked = TfrmRelestatisticas::markedRowColour();
    // Whichever row is current, each row is painted by its own receipts.
    for (int current : {101, 102, 103}) {
        // setRecNo counts from 1, so row r is record r + 1.
        recebimentos.setRecNo(rowOf(current) + 1);
        for (int c = 0; c < m->columnCount(); ++c) {
            // Every column of the marked row is painted, and the other two rows carry no
            // background at all.
            EXPECT_EQ(m->index(rowOf(102), c).data(Qt::BackgroundRole), marked) << current << " col " << c;
            EXPECT_FALSE(m->index(rowOf(101), c).data(Qt::BackgroundRole).isValid()) << current << " col " << c;
            EXPECT_FALSE(m->index(rowOf(103), c).data(Qt::BackgroundRole).isValid()) << current << " col " << c;
        }
    }

    // Another summary is not coloured, though the statement stands on 102.
    recebimentos.setRecNo(rowOf(102) + 1);
    click(child<QRadioButton>(&screen, "rbMotoqueiro"));
    click(child<QPushButton>(&screen, "btnConsulta"));
    // The model is read again after the new query, before checking.
    m = grid->model();
    ASSERT_GT(m->rowCount(), 0);
    // Only column 0 is checked on each row.
    for (int r = 0; r < m->rowCount(); ++r)
        EXPECT_FALSE(m->index(r, 0).data(Qt::BackgroundRole).isValid()) << r;
}

TEST_P(StatisticsScreensTest, TheNeighbourhoodCallsOfAPeriod)
{
    TfrmrelBairroChamadas screen(ctx());
    // The window keeps the title frmrelBairroChamadas.
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("frmrelBairro"));
    showWindow(&screen);
    auto *grid = child<DatasetGrid>(&screen, "grdConsulta");
    EXPECT_EQ(grid->model()->rowCount(), 0); // nothing until the first query
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("BAIRRO"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("total"));
    // Both dates start on today, 21 January.
    EXPECT_EQ(child<QDateEdit>(&screen, "dataInicial")->date(), QDate(2009, 1, 21));
    EXPECT_EQ(child<QDateEdit>(&screen, "datafinal")->date(), QDate(2009, 1, 21));

    child<QDateEdit>(&screen, "dataInicial")->setDate(QDate(2009, 1, 1));
    click(child<QPushButton>(&screen, "btnConsulta"));
    // This screen's dataset lives in DMBUSCA, not DMRELATORIO, and its parameters are set by name.
    HeldResult &chamadas = modules().DMBUSCA().CdsRelChamadasbairro;
    EXPECT_EQ(chamadas.paramByName(QStringLiteral("dataInicio")).value().toString(), QStringLiteral("2009/01/01 00:00:00"));
    EXPECT_EQ(chamadas.paramByName(QStringLiteral("datafinal")).value().toString(), QStringLiteral("2009/21/01 23:59:59"));
    // The 31 December and 22 January calls fall outside, leaving CENTRO 2 and ALDEOTA 1.
    EXPECT_EQ(rowsOf(grid), (QStringList{"CENTRO|2", "ALDEOTA|1"}));
}

TEST_P(StatisticsScreensTest, TheCallsOfTheShiftsAndTheirPrintoutWithoutQueryingAgain)
{
    // The working directory moves to the source tree for the report project; the last line of the
    // test puts it back.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(RAVELTO_SOURCE_DIR));
    ReportCapture capture;
    modules().setReportPreview(&capture);

    {
        // The screen lives only in this block, so the later one is a fresh screen over the same
        // module.
        TfrmRelBairroTurno screen(ctx());
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Relatório Chamadas no  Bairro "));
        showWindow(&screen);
        auto *grid = child<DatasetGrid>(&screen, "grdConsulta");
        auto *dtpDataInicio = child<QDateEdit>(&screen, "dtpDataInicio");
        auto *dtpdataFim = child<QDateEdit>(&screen, "dtpdataFim");
        EXPECT_EQ(dtpDataInicio->date(), QDate(2009, 1, 21));
        EXPECT_EQ(dtpdataFim->date(), QDate(2009, 1, 21));
        HeldResult &turno = modules().DMRELATORIO().cdsRelBairroTurno;

        // Printing before any query prints what the start-up left: no rows.
        click(child<QPushButton>(&screen, "btnImprimir"));
        // One report comes out, and its content is the empty-period text.
        ASSERT_EQ(capture.count(), 1);
        EXPECT_TRUE(capture.last().text().contains(QString::fromUtf8("Nenhuma chamada no período.")));

        // Neither shift chosen: nothing.
        dtpDataInicio->setDate(QDate(2009, 3, 10));
        // Both dates are set to 10 March before a shift is chosen.
        dtpdataFim->setDate(QDate(2009, 3, 10));
        qint64 before = sent();
        // With neither radio button chosen, btnOk sends nothing.
        click(child<QPushButton>(&screen, "btnOk"));
        EXPECT_EQ(sent(), before);

        click(child<QRadioButton>(&screen, "rbNoite"));
        click(child<QPushButton>(&screen, "btnOk"));
        // With both dates on 10 March, the night runs from 9 March 19:00:00 to 10 March 06:59:59,
        // which takes in the two CENTRO calls.
        EXPECT_EQ(param(turno, 0), QStringLiteral("2009/09/03 19:00:00"));
        EXPECT_EQ(param(turno, 1), QStringLiteral("2009/10/03 06:59:59"));
        EXPECT_EQ(rowsOf(grid), QStringList{"CENTRO|2"});

        // With the end moved to 12 March, the day shift opens at 07:00 on the start date and
        // closes at 18:59:59 on the end date.
        dtpdataFim->setDate(QDate(2009, 3, 12));
        click(child<QRadioButton>(&screen, "rbDia"));
        click(child<QPushButton>(&screen, "btnOk"));
        EXPECT_EQ(param(turno, 0), QStringLiteral("2009/10/03 07:00:00"));
        EXPECT_EQ(param(turno, 1), QStringLiteral("2009/12/03 18:59:59"));
        // The hours between the two ends count whole, the night of the 11th too.
        EXPECT_EQ(rowsOf(grid), QStringList{"ALDEOTA|3"});

        // The printout is the last query's result, not a new one.
        before = sent();
        // Printing reuses the held result, so no statement is sent.
        click(child<QPushButton>(&screen, "btnImprimir"));
        EXPECT_EQ(sent(), before);
        ASSERT_EQ(capture.count(), 2);
        EXPECT_EQ(capture.last().reportName, QStringLiteral("rptRelbairroTurno"));
        // On page 0 a tab separates each neighbourhood from its count, and the period prints as
        // day/month/year with hours and minutes.
        const QStringList lines = capture.last().lines(0);
        EXPECT_TRUE(lines.contains(QStringLiteral("ALDEOTA\t3"))) << lines.join('\n').toStdString();
        EXPECT_TRUE(capture.last().text().contains(QStringLiteral("10/03/2009 07:00 a 12/03/2009 18:59")))
            << capture.last().text().toStdString();
    }
    // A new screen shows the program's last result until it queries.
    TfrmRelBairroTurno again(ctx());
    // The new screen is neither shown nor queried, yet its grid shows cdsRelBairroTurno as the
    // previous screen left it.
    EXPECT_EQ(rowsOf(child<DatasetGrid>(&again, "grdConsulta")), QStringList{"ALDEOTA|3"});

    // Detaches the capture and restores the working directory.
    modules().setReportPreview(nullptr);
    QDir::setCurrent(previous);
}

// Same instantiation over both backends for this suite.
RV_BOTH_BACKENDS(StatisticsScreensTest);
