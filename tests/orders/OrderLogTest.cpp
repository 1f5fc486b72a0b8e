// The order log and the order correction, driven as the attendant drives
// them: the latest hundred orders numbered, the filter bar, the Delete key,
// and the correction of an order's courier and requester through a double
// click, checked against what reached the pedido table.
#include "MainWindowFixture.h"

#include "app/Screens.h"
#include "forms/DatasetGrid.h"
#include "orders/TfrmAtualizaPedido.h"
#include "orders/TfrmMovimentoPedido.h"
#include "tests/db/OrderFixture.h"
#include "tests/support/CourierFixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace rv;
using namespace rv::test;

namespace {

// The requesters of the orders added to the fixture's seven, in turn; four
// of every seven begin with MA, one of them typed in lower case.
const QStringList Requesters{QStringLiteral("MARCOS"), QStringLiteral("ANA"),   QStringLiteral("MANOEL"),
                             QStringLiteral("JOAO"),   QStringLiteral("maria luz"), QStringLiteral("PEDRO"),
                             QStringLiteral("MARTA")};
constexpr int Added = 98; // with the fixture's seven: 105 orders

QString cell(DatasetGrid *grid, int row, const QString &field)
{
    const int column = grid->datasetModel()->columnOfField(field);
    if (column < 0)
        uiFailure(QStringLiteral("no column %1 in %2").arg(field, grid->objectName()));
    return grid->model()->index(row, column).data().toString();
}

QStringList column(DatasetGrid *grid, const QString &field)
{
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << cell(grid, row, field);
    return texts;
}

// As the window system delivers a double click: a click, then the double
// click and its release (QTest's double click alone is not preceded by a press).
void doubleClickRow(QTableView *grid, int row)
{
    const QModelIndex index = grid->model()->index(row, 1);
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// A courier typed into the correction's box over what it showed.
void chooseCourier(TfrmAtualizaPedido &d, const QString &matricula)
{
    auto *box = find<QComboBox>(&d, QStringLiteral("cbbMotoqueiro"));
    focus(box);
    box->lineEdit()->selectAll();
    type(box, matricula);
}

const char *const NotWorking = "Não é permitido lancar corridas para motoqueiros que não estejam trabalhando !";

// Everything of the log that a user sees or reaches, one line per fact: the
// window, the page, the filter bar (the undo history of its fields included),
// the focus, and each grid's lines, current line, selection, scrolling and
// columns. Two logs with equal descriptions cannot be told apart.
QStringList describeLog(TfrmMovimentoPedido &log)
{
    QStringList facts;
    auto fact = [&facts](const QString &what, const QVariant &value) {
        facts << what + QStringLiteral(" = ") + value.toString();
    };
    fact(QStringLiteral("maximised"), log.windowState().testFlag(Qt::WindowMaximized));
    fact(QStringLiteral("title"), log.windowTitle());
    fact(QStringLiteral("page"), find<QStackedWidget>(&log, QStringLiteral("pgcMovimento"))->currentWidget()->objectName());
    QWidget *focus = QApplication::focusWidget();
    fact(QStringLiteral("focus"), focus ? focus->objectName() + QLatin1Char('/') + QLatin1String(focus->metaObject()->className())
                                        : QStringLiteral("none"));
    auto *tabela = find<QComboBox>(&log, QStringLiteral("cbbTabela"));
    QStringList items;
    for (int i = 0; i < tabela->count(); ++i)
        items << tabela->itemText(i);
    fact(QStringLiteral("cbbTabela items"), items.join(QLatin1Char(',')));
    fact(QStringLiteral("cbbTabela index"), tabela->currentIndex());
    auto *valor = find<QLineEdit>(&log, QStringLiteral("edtvalor"));
    for (QLineEdit *edit : {tabela->lineEdit(), valor}) {
        const QString name = edit == valor ? QStringLiteral("edtvalor") : QStringLiteral("cbbTabela");
        fact(name + QStringLiteral(" text"), edit->text());
        fact(name + QStringLiteral(" undo"), edit->isUndoAvailable());
        fact(name + QStringLiteral(" modified"), edit->isModified());
        fact(name + QStringLiteral(" cursor"), edit->cursorPosition());
        fact(name + QStringLiteral(" selection"), edit->selectedText());
    }
    fact(QStringLiteral("lblTotal"), find<QLabel>(&log, QStringLiteral("lblTotal"))->text());
    for (const char *name : {"grdMovimento", "grdConsulta"}) {
        auto *grid = find<DatasetGrid>(&log, QLatin1String(name));
        const QString g = QLatin1String(name) + QLatin1Char(' ');
        QAbstractItemModel *model = grid->model();
        fact(g + QStringLiteral("rows"), model->rowCount());
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(row, c).data().toString();
            fact(g + QString::number(row), cells.join(QLatin1Char('|')));
        }
        fact(g + QStringLiteral("current"), QStringLiteral("%1,%2").arg(grid->currentIndex().row()).arg(grid->currentIndex().column()));
        QStringList selected;
        for (const QModelIndex &index : grid->selectionModel()->selectedRows())
            selected << QString::number(index.row());
        selected.sort();
        fact(g + QStringLiteral("selected"), selected.join(QLatin1Char(',')));
        fact(g + QStringLiteral("scrolled"), QStringLiteral("%1,%2").arg(grid->horizontalScrollBar()->value())
                                                 .arg(grid->verticalScrollBar()->value()));
        QStringList columns;
        QHeaderView *header = grid->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int c = header->logicalIndex(visual);
            columns << QStringLiteral("%1:%2").arg(model->headerData(c, Qt::Horizontal).toString()).arg(header->sectionSize(c));
        }
        fact(g + QStringLiteral("columns"), columns.join(QLatin1Char(',')));
    }
    return facts;
}

} // namespace

class OrderLogTest : public MainWindowTest {
protected:
    void seed(ContractDatabase &db) override
    {
        MainWindowTest::seed(db);
        OrderFixture fx(db);
        for (int i = 0; i < Added; ++i)
            fx.order(OrderRow(Maria, at(2009, 1, 20, 10 + i / 60, i % 60))
                         .inBairro(i % 2 ? centro : aldeota)
                         .askedBy(Requesters[i % Requesters.size()])
                         .byCourier(i % 3 ? 120 : 1234)
                         .worth(10 + i % 5));
    }

    // The log, shown as the menu shows it (its list run again on showing).
    TfrmMovimentoPedido &openLog()
    {
        m_log = std::make_unique<TfrmMovimentoPedido>(ctx());
        showWindow(m_log.get());
        return *m_log;
    }
    void TearDown() override
    {
        m_log.reset();
        MainWindowTest::TearDown();
    }

    DatasetGrid *grid(const char *name) { return find<DatasetGrid>(m_log.get(), QLatin1String(name)); }
    QComboBox *cbbTabela() { return find<QComboBox>(m_log.get(), QStringLiteral("cbbTabela")); }
    QLineEdit *edtvalor() { return find<QLineEdit>(m_log.get(), QStringLiteral("edtvalor")); }
    QLabel *lblTotal() { return find<QLabel>(m_log.get(), QStringLiteral("lblTotal")); }
    QWidget *currentPage() { return find<QStackedWidget>(m_log.get(), QStringLiteral("pgcMovimento"))->currentWidget(); }
    QAction *logAction(const char *name) { return find<QAction>(m_log.get(), QLatin1String(name)); }

    // The filter bar's column and value, typed, and "&Filtra".
    void filter(const QString &columnName, const QString &value)
    {
        cbbTabela()->setEditText(QString());
        if (!columnName.isEmpty())
            type(cbbTabela(), columnName);
        edtvalor()->clear();
        if (!value.isEmpty())
            type(edtvalor(), value);
        click(find<QPushButton>(m_log.get(), QStringLiteral("btnFiltra")));
    }

    // What the pedido table holds, one line per order.
    QStringList orders()
    {
        const RowSet rows = db().connection().serverQuery(
            QStringLiteral("select id_pedido, ID_MOTOQUEIRO, solicitante, VALOR from pedido order by id_pedido"), {});
        QStringList lines;
        for (const Row &r : rows.rows)
            lines << QStringLiteral("%1|%2|%3|%4").arg(r[0].toString(), r[1].toString(), r[2].toString().trimmed(),
                                                         Field::textOf(r[3]));
        return lines;
    }
    QString orderLine(int id)
    {
        for (const QString &line : orders())
            if (line.startsWith(QString::number(id) + QLatin1Char('|')))
                return line;
        return {};
    }
    int newestId() { return db().scalar(QStringLiteral("select max(id_pedido) from pedido")).toInt(); }

    // A double click on a line of a grid of the log, and act on the correction
    // it opens (which the act closes, or "&Atualiza" does).
    void correct(DatasetGrid *grid, int row, std::function<void(TfrmAtualizaPedido &)> act)
    {
        bool opened = false;
        onModal<TfrmAtualizaPedido>([&](TfrmAtualizaPedido &d) {
            opened = true;
            act(d);
        });
        doubleClickRow(grid, row);
        EXPECT_TRUE(opened) << "the double click opened no correction";
    }

    std::unique_ptr<TfrmMovimentoPedido> m_log;
};

TEST_P(OrderLogTest, ListsTheLatestHundredNewestFirstNumberedAndFiltersThemByAnyTextColumn)
{
    openLog();
    DatasetGrid *movimento = grid("grdMovimento");
    EXPECT_EQ(currentPage()->objectName(), QStringLiteral("tsMovimento"));
    ASSERT_EQ(movimento->model()->rowCount(), 100);
    QStringList numbers;
    for (int i = 1; i <= 100; ++i)
        numbers << QString::number(i);
    EXPECT_EQ(column(movimento, QStringLiteral("RecNo")), numbers);
    EXPECT_EQ(modules().DMBUSCA().cdsMovimentoPedido.fieldAt(0, 1).asInteger(), newestId());
    EXPECT_EQ(modules().DMBUSCA().cdsMovimentoPedido.fieldAt(99, 1).asInteger(), newestId() - 99);
    EXPECT_EQ(cell(movimento, 0, QStringLiteral("SOLICITANTE")), Requesters[(Added - 1) % Requesters.size()]);

    // The filter bar offers the text columns, in the list's order.
    EXPECT_EQ(cbbTabela()->count(), 10);
    QStringList offered;
    for (int i = 0; i < cbbTabela()->count(); ++i)
        offered << cbbTabela()->itemText(i);
    EXPECT_EQ(offered, (QStringList{"RecNo", "SOLICITANTE", "Endereco", "ANTIGA", "BAIRRO", "TRAJETO",
                                    "CATEGORIA_TELEFONE", "USUARIO", "OBS", "ID_MOTOQUEIRO"}));

    logAction("ac_Consulta")->trigger();
    EXPECT_EQ(currentPage()->objectName(), QStringLiteral("tsConsulta"));
    EXPECT_EQ(lblTotal()->text(), QStringLiteral("100"));

    // Requesters beginning with MA, whatever their case, numbered again from 1.
    DatasetGrid *consulta = grid("grdConsulta");
    QAbstractItemModelTester tester(consulta->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    filter(QStringLiteral("SOLICITANTE"), QStringLiteral("ma"));
    const int ma = Added / 7 * 4;
    ASSERT_EQ(consulta->model()->rowCount(), ma);
    EXPECT_EQ(lblTotal()->text(), QString::number(ma));
    for (int row = 0; row < ma; ++row) {
        EXPECT_TRUE(cell(consulta, row, QStringLiteral("SOLICITANTE")).toUpper().startsWith(QStringLiteral("MA")));
        EXPECT_EQ(cell(consulta, row, QStringLiteral("RecNo")), QString::number(row + 1));
    }
    EXPECT_TRUE(column(consulta, QStringLiteral("SOLICITANTE")).contains(QStringLiteral("maria luz")));

    // An empty column or an empty value does nothing.
    filter(QStringLiteral("SOLICITANTE"), QString());
    filter(QString(), QStringLiteral("jo"));
    EXPECT_EQ(consulta->model()->rowCount(), ma);
    EXPECT_EQ(lblTotal()->text(), QString::number(ma));

    // A column the list lacks: the layer's error, and the list as it was.
    messages.expectError(QStringLiteral("cdsMovimentoPedido: Field 'NAOEXISTE' not found"));
    filter(QStringLiteral("NAOEXISTE"), QStringLiteral("x"));
    EXPECT_EQ(consulta->model()->rowCount(), ma);
    EXPECT_EQ(lblTotal()->text(), QString::number(ma));

    // The filter stays on while the list runs again.
    logAction("ac_Consulta")->trigger();
    EXPECT_EQ(consulta->model()->rowCount(), ma);

    // "Desativa Filtro": the hundred back, on the list page, the bar emptied.
    QTest::mouseClick(find<QLabel>(m_log.get(), QStringLiteral("lbldesativafiltro1")), Qt::LeftButton);
    EXPECT_EQ(movimento->model()->rowCount(), 100);
    EXPECT_EQ(currentPage()->objectName(), QStringLiteral("tsMovimento"));
    EXPECT_TRUE(cbbTabela()->currentText().isEmpty());
    EXPECT_TRUE(edtvalor()->text().isEmpty());
}

// RecNo, which the filter bar offers, matches the row number as text by its
// beginning, as the other columns match theirs.
// The log's lines (shaded numbers, the telephone kind in its colour, names
// and addresses cut to their columns, the current line) are painted exactly
// as Qt's own item painting paints them.
TEST_P(OrderLogTest, TheGridPaintsItsLinesAsQtsOwnPaintingDoes)
{
    openLog();
    DatasetGrid *g = grid("grdMovimento");
    QCoreApplication::processEvents();
    const QImage painted = g->grab().toImage();
    g->setItemDelegate(new QStyledItemDelegate(g));
    const QImage byQt = g->grab().toImage();
    EXPECT_EQ(painted.size(), byQt.size());
    EXPECT_TRUE(painted == byQt) << "the grid's lines differ from Qt's own painting";
}

TEST_P(OrderLogTest, AFilterOnTheRowNumberMatchesItsDigitsFromTheStart)
{
    openLog();
    logAction("ac_Consulta")->trigger();
    filter(QStringLiteral("RecNo"), QStringLiteral("1"));
    DatasetGrid *consulta = grid("grdConsulta");
    EXPECT_EQ(lblTotal()->text(), QStringLiteral("12")); // 1, 10 to 19, 100
    ASSERT_EQ(consulta->model()->rowCount(), 12);
    EXPECT_EQ(modules().DMBUSCA().cdsMovimentoPedido.fieldAt(11, 1).asInteger(), newestId() - 99);
    EXPECT_EQ(cell(consulta, 11, QStringLiteral("RecNo")), QStringLiteral("12"));

    // F2 ("Atualiza"): the whole list on its page, the filter off.
    focus(consulta);
    pressKey(Qt::Key_F2);
    EXPECT_EQ(currentPage()->objectName(), QStringLiteral("tsMovimento"));
    EXPECT_EQ(grid("grdMovimento")->model()->rowCount(), 100);
}

TEST_P(OrderLogTest, DeleteClosesTheLogExceptInsideAFilterFieldThatHoldsText)
{
    TfrmMovimentoPedido &log = openLog();
    logAction("ac_Consulta")->trigger();
    type(edtvalor(), QStringLiteral("mar"));
    edtvalor()->home(false);
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(edtvalor()->text(), QStringLiteral("ar"));
    EXPECT_TRUE(log.isVisible());

    erase(edtvalor());
    pressKey(Qt::Key_Delete);
    EXPECT_FALSE(log.isVisible()) << "Delete in the empty value field closes the log";

    // The column box alike.
    showWindow(&log);
    type(cbbTabela(), QStringLiteral("OBS"));
    cbbTabela()->lineEdit()->home(false);
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(cbbTabela()->currentText(), QStringLiteral("BS"));
    EXPECT_TRUE(log.isVisible());
    cbbTabela()->setEditText(QString());
    pressKey(Qt::Key_Delete);
    EXPECT_FALSE(log.isVisible()) << "Delete in the empty column box closes the log";

    showWindow(&log);
    focus(grid("grdConsulta"));
    pressKey(Qt::Key_Delete);
    EXPECT_FALSE(log.isVisible()) << "Delete in the grid closes the log";
}

TEST_P(OrderLogTest, TheCorrectionWritesTheCourierAndRequesterOfTheOrderDoubleClickedAndTheLogShowsThem)
{
    openLog();
    logAction("ac_Consulta")->trigger();
    filter(QStringLiteral("BAIRRO"), QStringLiteral("ald"));
    DatasetGrid *consulta = grid("grdConsulta");
    const int filtered = consulta->model()->rowCount();
    ASSERT_EQ(filtered, Added / 2);
    const int id = modules().DMBUSCA().cdsMovimentoPedido.fieldAt(2, 1).asInteger();
    const QStringList before = orders();

    correct(consulta, 2, [&](TfrmAtualizaPedido &d) {
        EXPECT_EQ(find<QLineEdit>(&d, QStringLiteral("dbidpedido"))->text(), QString::number(id));
        EXPECT_EQ(find<QLineEdit>(&d, QStringLiteral("edtsolicitante"))->text(), cell(consulta, 2, "SOLICITANTE"));
        // The order's own courier, who holds a radio, is the one offered first.
        EXPECT_EQ(find<QComboBox>(&d, QStringLiteral("cbbMotoqueiro"))->currentText(), cell(consulta, 2, "ID_MOTOQUEIRO"));
        chooseCourier(d, QStringLiteral("1001"));
        auto *solicitante = find<QLineEdit>(&d, QStringLiteral("edtsolicitante"));
        erase(solicitante);
        type(solicitante, QStringLiteral("jose"));
        messages.expect(QStringLiteral("Pedido atualizado !"));
        click(find<QPushButton>(&d, QStringLiteral("btnAtualiza")));
    });

    // That order alone changed.
    QStringList after = orders();
    ASSERT_EQ(after.size(), before.size());
    QStringList changed;
    for (int i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            changed << after[i];
    ASSERT_EQ(changed.size(), 1) << changed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(changed.first().startsWith(QStringLiteral("%1|1001|JOSE|").arg(id))) << changed.first().toStdString();

    // The log ran again, still filtered, standing on the order.
    EXPECT_EQ(consulta->model()->rowCount(), filtered);
    const int row = consulta->currentIndex().row();
    EXPECT_EQ(modules().DMBUSCA().cdsMovimentoPedido.fieldAt(row, 1).asInteger(), id);
    EXPECT_EQ(cell(consulta, row, QStringLiteral("ID_MOTOQUEIRO")), QStringLiteral("1001"));
    EXPECT_EQ(cell(consulta, row, QStringLiteral("SOLICITANTE")), QStringLiteral("JOSE"));
}

TEST_P(OrderLogTest, ACourierWithoutARadioIsRefusedAndNothingChanges)
{
    openLog();
    const QStringList before = orders();
    correct(grid("grdMovimento"), 0, [&](TfrmAtualizaPedido &d) {
        auto *box = find<QComboBox>(&d, QStringLiteral("cbbMotoqueiro"));
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        EXPECT_EQ(offered, (QStringList{"1001", "120", "1234"})) << "sorted as text";

        chooseCourier(d, QStringLiteral("205"));
        messages.expectError(QString::fromUtf8(NotWorking));
        click(find<QPushButton>(&d, QStringLiteral("btnAtualiza")));
        EXPECT_TRUE(d.isVisible());

        // An empty box is refused as well.
        chooseCourier(d, QString());
        erase(box->lineEdit());
        messages.expectError(QString::fromUtf8(NotWorking));
        click(find<QPushButton>(&d, QStringLiteral("btnAtualiza")));
        EXPECT_TRUE(d.isVisible());
        d.close();
    });
    EXPECT_EQ(orders(), before);
}

// The rented radios are read again at the press: a courier who returned his
// radio after the correction opened is refused, though the box offered him.
TEST_P(OrderLogTest, ACourierWhoReturnedHisRadioMeanwhileIsRefused)
{
    openLog();
    const QStringList before = orders();
    correct(grid("grdMovimento"), 0, [&](TfrmAtualizaPedido &d) {
        auto *box = find<QComboBox>(&d, QStringLiteral("cbbMotoqueiro"));
        ASSERT_GE(box->findText(QStringLiteral("120")), 0);
        const qint64 rental = db().scalar(QStringLiteral("select Id_Locacao from tb_locacao_radio "
                                                         "where Nr_Matricula = 120 and Dt_Devolucao is null"))
                                  .toLongLong();
        giveBack(db(), rental);

        chooseCourier(d, QStringLiteral("120"));
        messages.expectError(QString::fromUtf8(NotWorking));
        click(find<QPushButton>(&d, QStringLiteral("btnAtualiza")));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(box->findText(QStringLiteral("120")), -1) << "the box offers the couriers of now";
        d.close();
    });
    EXPECT_EQ(orders(), before);
}

// What is typed into the correction is a copy: the value is never stored,
// and a requester typed over and not written never shows in the log.
TEST_P(OrderLogTest, TypedOverValuesAreNeverStoredNorShownAsStored)
{
    openLog();
    DatasetGrid *movimento = grid("grdMovimento");
    const int id = newestId();
    const QString stored = orderLine(id);
    const QString requester = cell(movimento, 0, QStringLiteral("SOLICITANTE"));
    const QString value = cell(movimento, 0, QStringLiteral("VALOR"));

    // Typed over and closed without "&Atualiza".
    correct(movimento, 0, [&](TfrmAtualizaPedido &d) {
        auto *solicitante = find<QLineEdit>(&d, QStringLiteral("edtsolicitante"));
        erase(solicitante);
        type(solicitante, QStringLiteral("NINGUEM"));
        auto *valor = find<QLineEdit>(&d, QStringLiteral("edtvalor"));
        erase(valor);
        type(valor, QStringLiteral("999"));
        d.close();
    });
    EXPECT_EQ(cell(movimento, 0, QStringLiteral("SOLICITANTE")), requester);
    EXPECT_EQ(cell(movimento, 0, QStringLiteral("VALOR")), value);
    EXPECT_EQ(orderLine(id), stored);

    // Typed over and written: the value is not.
    correct(movimento, 0, [&](TfrmAtualizaPedido &d) {
        auto *valor = find<QLineEdit>(&d, QStringLiteral("edtvalor"));
        EXPECT_EQ(valor->text(), value);
        erase(valor);
        type(valor, QStringLiteral("999"));
        messages.expect(QStringLiteral("Pedido atualizado !"));
        click(find<QPushButton>(&d, QStringLiteral("btnAtualiza")));
    });
    EXPECT_EQ(orderLine(id), stored);
    EXPECT_EQ(cell(movimento, 0, QStringLiteral("VALOR")), value);
}

TEST_P(OrderLogTest, AnEmptiedRequesterIsStoredAsEmptyText)
{
    openLog();
    const int id = newestId();
    correct(grid("grdMovimento"), 0, [&](TfrmAtualizaPedido &d) {
        erase(find<QLineEdit>(&d, QStringLiteral("edtsolicitante")));
        messages.expect(QStringLiteral("Pedido atualizado !"));
        click(find<QPushButton>(&d, QStringLiteral("btnAtualiza")));
    });
    const QVariant solicitante = db().scalar(QStringLiteral("select solicitante from pedido where id_pedido = ?"), {id});
    EXPECT_FALSE(solicitante.isNull());
    EXPECT_EQ(solicitante.toString().trimmed(), QString());
    EXPECT_EQ(cell(grid("grdMovimento"), 0, QStringLiteral("SOLICITANTE")), QString());
}

// The order corrected is the one the log stood on when the window opened:
// its number cannot be typed over, a number shown otherwise is not the one
// written, and an order gone meanwhile is reported, with nothing written.
TEST_P(OrderLogTest, TheCorrectionWritesTheOrderTheLogStoodOnOrNothing)
{
    openLog();
    const int id = newestId();
    const QStringList before = orders();
    correct(grid("grdMovimento"), 0, [&](TfrmAtualizaPedido &d) {
        auto *dbidpedido = find<QLineEdit>(&d, QStringLiteral("dbidpedido"));
        EXPECT_TRUE(dbidpedido->isReadOnly());
        EXPECT_EQ(dbidpedido->focusPolicy(), Qt::NoFocus);
        QTest::keyClicks(dbidpedido, QStringLiteral("7"));
        EXPECT_EQ(dbidpedido->text(), QString::number(id));
        // Enter runs round the fields without ever stopping on the number.
        for (int i = 0; i < 6; ++i) {
            pressEnter();
            EXPECT_NE(focused(), dbidpedido);
        }

        dbidpedido->setText(QString::number(id - 1));
        chooseCourier(d, QStringLiteral("1234"));
        messages.expect(QStringLiteral("Pedido atualizado !"));
        click(find<QPushButton>(&d, QStringLiteral("btnAtualiza")));
    });
    QStringList after = orders();
    EXPECT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        if (!before[i].startsWith(QString::number(id) + QLatin1Char('|'))) {
            EXPECT_EQ(after[i], before[i]);
        }
    }
    EXPECT_TRUE(orderLine(id).startsWith(QStringLiteral("%1|1234|").arg(id))) << orderLine(id).toStdString();

    // The order removed while its correction is open.
    const QStringList now = orders();
    correct(grid("grdMovimento"), 0, [&](TfrmAtualizaPedido &d) {
        db().exec(QStringLiteral("delete from pedido where id_pedido = ?"), {id});
        chooseCourier(d, QStringLiteral("120"));
        messages.expectError(QString::fromUtf8("O pedido %1 não foi encontrado: nada foi atualizado !").arg(id));
        click(find<QPushButton>(&d, QStringLiteral("btnAtualiza")));
        EXPECT_TRUE(d.isVisible());
        d.close();
    });
    QStringList remaining = now;
    remaining.removeIf([id](const QString &line) { return line.startsWith(QString::number(id) + QLatin1Char('|')); });
    EXPECT_EQ(orders(), remaining);
}

// From the main window: F2 and Consulta > Pedido open the log for every
// level; the order queries and totals open for level 3 only.
TEST_P(OrderLogTest, TheMainMenuOpensTheOrderScreens)
{
    registerScreens(ctx().screens);
    openMainWindow();
    int opened = 0;
    onModal<TfrmMovimentoPedido>([&](TfrmMovimentoPedido &log) {
        ++opened;
        EXPECT_EQ(find<DatasetGrid>(&log, QStringLiteral("grdMovimento"))->model()->rowCount(), 100);
        EXPECT_TRUE(log.windowState().testFlag(Qt::WindowMaximized));
        log.close();
    });
    focus(edit("edtTelefone"));
    pressKey(Qt::Key_F2);
    onModal<TfrmMovimentoPedido>([&](TfrmMovimentoPedido &log) {
        ++opened;
        log.close();
    });
    find<QAction>(&window(), QStringLiteral("ac_cPedido"))->trigger();
    EXPECT_EQ(opened, 2);

    const char *restricted[] = {"ac_mTurnoData", "ac_mConsultaPedido", "ac_mTotalPedidoDia", "ac_mTotalPedidoMes"};
    for (const char *name : restricted)
        find<QAction>(&window(), QLatin1String(name))->trigger(); // level 2: nothing opens
    closeMainWindow();

    messages.clear();
    openMainWindow(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
    const char *screens[] = {"TfrmConsultaPedidoData", "TfrmconsultaPedido", "TfrmtotalPedidodiames",
                             "TfrmTotalPedidoMes"};
    for (int i = 0; i < 4; ++i) {
        bool opened = false;
        onModal(QLatin1String(screens[i]), [&](QDialog &d) {
            opened = true;
            d.close();
        });
        find<QAction>(&window(), QLatin1String(restricted[i]))->trigger();
        EXPECT_TRUE(opened) << restricted[i];
    }
}

// The main window builds the log at its first opening and keeps it: every
// later opening is a log that cannot be told from one just built, showing
// the latest hundred as the database holds them then, an order another seat
// stored meanwhile included, whatever was done to the log before it closed.
TEST_P(OrderLogTest, AReopenedLogCannotBeToldFromANewOne)
{
    registerScreens(ctx().screens);
    openMainWindow();
    QPointer<TfrmMovimentoPedido> first;
    QStringList built;
    onModal<TfrmMovimentoPedido>([&](TfrmMovimentoPedido &log) {
        first = &log;
        built = describeLog(log);

        // The filter page, a filter, a correction, the columns moved and
        // resized, the grids scrolled, text left in the bar with the focus on
        // it, the window no longer maximised.
        find<QAction>(&log, QStringLiteral("ac_Consulta"))->trigger();
        find<QComboBox>(&log, QStringLiteral("cbbTabela"))->setEditText(QString());
        type(find<QComboBox>(&log, QStringLiteral("cbbTabela")), QStringLiteral("SOLICITANTE"));
        type(find<QLineEdit>(&log, QStringLiteral("edtvalor")), QStringLiteral("ma"));
        click(find<QPushButton>(&log, QStringLiteral("btnFiltra")));
        auto *consulta = find<DatasetGrid>(&log, QStringLiteral("grdConsulta"));
        correct(consulta, 4, [&](TfrmAtualizaPedido &d) {
            auto *solicitante = find<QLineEdit>(&d, QStringLiteral("edtsolicitante"));
            erase(solicitante);
            type(solicitante, QStringLiteral("MAURO"));
            messages.expect(QStringLiteral("Pedido atualizado !"));
            click(find<QPushButton>(&d, QStringLiteral("btnAtualiza")));
        });
        for (auto *grid : {consulta, find<DatasetGrid>(&log, QStringLiteral("grdMovimento"))}) {
            grid->horizontalHeader()->resizeSection(3, 40);
            grid->horizontalHeader()->moveSection(1, 5);
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
            grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        }
        consulta->setCurrentIndex(consulta->model()->index(7, 2));
        type(find<QLineEdit>(&log, QStringLiteral("edtvalor")), QStringLiteral("r"));
        log.setWindowState(Qt::WindowNoState);
        log.close();
    });
    pressKey(Qt::Key_F2);
    ASSERT_TRUE(first);
    EXPECT_NE(built, QStringList()) << "the first opening was not seen";

    // Another seat stores an order while the log is closed.
    db().exec(QStringLiteral("insert into pedido (telefone, solicitante, id_logradouro, numero, complemento, antiga, "
                             "id_bairro, id_destino, id_trajeto, VALOR, ID_MOTOQUEIRO, ID_CATEGORIA, ID_USUARIO, OBS, "
                             "datacad) select telefone, 'MARINA OUTRA SEDE', id_logradouro, numero, complemento, antiga, "
                             "id_bairro, id_destino, id_trajeto, VALOR, ID_MOTOQUEIRO, ID_CATEGORIA, ID_USUARIO, OBS, "
                             "datacad from pedido where id_pedido = ?"),
              {newestId()});

    QStringList reopened;
    onModal<TfrmMovimentoPedido>([&](TfrmMovimentoPedido &log) {
        EXPECT_EQ(&log, first.data()) << "the log was built again, not kept";
        reopened = describeLog(log);
        EXPECT_EQ(cell(find<DatasetGrid>(&log, QStringLiteral("grdMovimento")), 0, QStringLiteral("SOLICITANTE")),
                  QStringLiteral("MARINA OUTRA SEDE"));
        log.close();
    });
    find<QAction>(&window(), QStringLiteral("ac_cPedido"))->trigger();

    // A log built now, at the first opening of a new session, over the same rows.
    closeMainWindow();
    EXPECT_FALSE(first) << "the kept log outlived the main window";
    openMainWindow();
    QStringList fresh;
    onModal<TfrmMovimentoPedido>([&](TfrmMovimentoPedido &log) {
        fresh = describeLog(log);
        log.close();
    });
    pressKey(Qt::Key_F2);
    ASSERT_FALSE(fresh.isEmpty());
    EXPECT_EQ(reopened.size(), fresh.size());
    QStringList differences;
    for (int i = 0; i < std::max(reopened.size(), fresh.size()); ++i)
        if (reopened.value(i) != fresh.value(i))
            differences << QStringLiteral("reopened: %1\n     new: %2").arg(reopened.value(i), fresh.value(i));
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
}

RV_BOTH_BACKENDS(OrderLogTest);
