// The route table and its printed table, the two reviews that move a route to
// another fare category from the grid, and the re-categorisation itself.
#include "routes/TfrmConsultaTrajeto.h"
#include "routes/TfrmTrajetoCtVal.h"
#include "routes/TfrmVTrajeto.h"

#include "forms/DatasetGrid.h"
#include "tests/db/OrderFixture.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/ScreenTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace rv;
using namespace rv::test;

namespace {
// Takes its own copy and returns it sorted, so an expectation need not depend on the order the
// database returns rows in; the route list's statement orders nothing.
QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}
} // namespace

class RouteScreensTest : public ScreenTest {
protected:
    // Seeds three neighbourhoods, three fare categories and five routes in trajeto2009, plus three
    // rows in the older trajeto list. CENTRO/MESSEJANA names a neighbourhood that is not seeded.
    // The older list leaves out CENTRO/MESSEJANA and BENFICA/ALDEOTA, so which routes come back
    // shows which table a screen reads.
    void seed(ContractDatabase &db) override
    {
        OrderFixture fx(db);
        for (const char *name : {"CENTRO", "ALDEOTA", "BENFICA"})
            fx.bairro(QLatin1String(name));
        curta = fx.category(8, 10, QStringLiteral("CURTA"));
        media = fx.category(12.5, 15, QStringLiteral("MEDIA"));
        // The dearest category has no night fare.
        db.exec(QStringLiteral("insert into categoria_valor (valorDia, valorNoite, Descricao) values (20, null, 'LONGA')"));
        // Reads back the id of the row just inserted as the largest id, which holds only while no
        // other category has a larger one.
        longa = db.scalar(QStringLiteral("select max(id_categoria_valor) from categoria_valor")).toInt();
        // Each route's id is kept in a field, so categoryOf and categories can check the database
        // directly.
        centroAldeota = fx.route(QStringLiteral("CENTRO/ALDEOTA"), curta);
        centroBenfica = fx.route(QStringLiteral("CENTRO/BENFICA"), curta);
        centroMessejana = fx.route(QStringLiteral("CENTRO/MESSEJANA"), media);
        aldeotaCentro = fx.route(QStringLiteral("ALDEOTA/CENTRO"), media);
        benficaAldeota = fx.route(QStringLiteral("BENFICA/ALDEOTA"), longa);
        // The older route list, with fares of its own, that the printed table reads.
        const QString older = QStringLiteral("insert into trajeto (TRAJETO, valorDia, ValorNoite, PONTO) values (?, ?, ?, ?)");
        // The older fares differ from the categories' fares: CENTRO/BENFICA is R$ 7,25 here and R$
        // 8,00 under CURTA. So the printout shows which list it read. fromUtf8 keeps the cedilla
        // of PRAÇA.
        db.exec(older, {"CENTRO/ALDEOTA", 9.0, 11.5, QString::fromUtf8("PRAÇA")});
        db.exec(older, {"CENTRO/BENFICA", 7.25, 9.0, "MERCADO"});
        db.exec(older, {"ALDEOTA/CENTRO", 10.0, 12.0, "SHOPPING"});
    }

    // Every test in this suite works as ADMIN, and the login comes after the base class has set
    // the program up.
    void SetUp() override
    {
        ScreenTest::SetUp();
        loginAs(QStringLiteral("ADMIN"));
    }

    // Creates the screen over the test's context, shows it and hands it back as its own type. The
    // dialog it replaces in the screen field is destroyed only after the new one exists.
    template <class T>
    T &open()
    {
        screen = std::make_unique<T>(ctx());
        showWindow(screen.get());
        return static_cast<T &>(*screen);
    }

    // Looks the grid up by object name under the current screen, so it follows whichever screen
    // open() last created.
    DatasetGrid *grid(const char *name) { return find<DatasetGrid>(screen.get(), QLatin1String(name)); }
    // The rows of a grid as "text|text|..." for the given fields.
    QStringList rows(const char *gridName, const QStringList &fields)
    {
        // Cells are read by field name through columnOfField, not by visible position, and as the
        // model displays them. Fares come formatted like "R$ 8,00", and a null night fare comes as
        // an empty cell.
        DatasetGrid *g = grid(gridName);
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList cells;
            for (const QString &f : fields)
                cells << g->model()->index(r, g->datasetModel()->columnOfField(f)).data().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    int categoryOf(int route)
    {
        // Reads the route's category from trajeto2009 itself, not from any grid, so it shows what
        // was actually posted.
        return db().scalar(QStringLiteral("select id_categoria_Valor from trajeto2009 where id_trajeto = ?"), {route})
            .toInt();
    }
    QList<int> categories()
    {
        // Always in the same order, with CENTRO/BENFICA at index 1, so a test can copy the list
        // and change one entry to state that only one route moved.
        QList<int> out;
        for (int route : {centroAldeota, centroBenfica, centroMessejana, aldeotaCentro, benficaAldeota})
            out << categoryOf(route);
        return out;
    }
    // The row of a route in a grid.
    int rowOf(const char *gridName, const QString &route)
    {
        // Gives -1 when the route is not in the grid, which typeId refuses.
        return int(rows(gridName, {QStringLiteral("TRAJETO")}).indexOf(route));
    }
    // Types a new Id into a route's row, leaving the editor open.
    void typeId(const char *gridName, const QString &route, const QString &id)
    {
        // The Id is taken to be column 0: that cell on the route's row is made current before
        // typing.
        DatasetGrid *g = grid(gridName);
        const int row = rowOf(gridName, route);
        ASSERT_GE(row, 0) << route.toStdString();
        focus(g);
        g->setCurrentIndex(g->model()->index(row, 0));
        // The first key opens the cell's editor, which takes the rest.
        type(g, id.left(1));
        // Only a multi-character Id needs the second step. The rest goes to the widget that holds
        // focus, which is the editor the first key opened.
        if (id.size() > 1)
            type(focused(), id.mid(1));
        // The editor must still be open afterwards, so the post happens only when the caller
        // leaves the row or closes the window.
        ASSERT_NE(g->indexWidget(g->currentIndex()), nullptr) << "the Id's editor is open";
    }
    // Leaves the edited row for the one above it (below it, on the first row).
    void leaveRow(const char *gridName)
    {
        // Moving the current row is what posts the edit. On row 0 there is no row above, so the
        // key goes down instead.
        pressKey(grid(gridName)->currentIndex().row() > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    // Counts the statements the connection has sent so far. Tests compare it before and after an
    // action to show that nothing reached the server.
    qint64 sent() { return modules().connection().statementCount(); }

    // Category and route ids filled by seed, 0 until then.
    int curta = 0, media = 0, longa = 0;
    int centroAldeota = 0, centroBenfica = 0, centroMessejana = 0, aldeotaCentro = 0, benficaAldeota = 0;
    // Owns the screen under test; replacing or resetting it destroys the dialog.
    std::unique_ptr<QDialog> screen;
};

// The filter waits for five characters. With "CENT" nothing is sent and the grid stays empty. The
// fifth character, "CENTR", brings the three routes starting with CENTRO but not ALDEOTA/CENTRO,
// each with its category's fares and description.
TEST_P(RouteScreensTest, TheRouteTableFollowsTheTypingFromTheFifthCharacter)
{
    open<TfrmConsultaTrajeto>();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Tabela de trajetos e valores "));
    EXPECT_TRUE(screen->windowState() & Qt::WindowMaximized);
    QLineEdit *edit = find<QLineEdit>(screen.get(), QStringLiteral("edtTrajeto"));
    const QStringList fields{"RecNO", "TRAJETO", "VALORDIA", "VALORNOITE", "DESCRICAO"};

    const qint64 before = sent();
    type(edit, QStringLiteral("CENT"));
    EXPECT_EQ(sent(), before);
    EXPECT_TRUE(rows("grdTrajeto", fields).isEmpty());
    type(edit, QStringLiteral("R"));
    // The statement orders nothing: the rows come in the database's order, numbered 1, 2, 3.
    EXPECT_EQ(rows("grdTrajeto", {QStringLiteral("RecNO")}), QStringList({"1", "2", "3"}));
    // Sorted because the row order is the database's; RecNO has just been checked as 1 to 3
    // whatever that order is.
    EXPECT_EQ(sorted(rows("grdTrajeto", fields.mid(1))),
              QStringList({"CENTRO/ALDEOTA|R$ 8,00|R$ 10,00|CURTA", "CENTRO/BENFICA|R$ 8,00|R$ 10,00|CURTA",
                           "CENTRO/MESSEJANA|R$ 12,50|R$ 15,00|MEDIA"}));
    // "CENTRO/B" narrows the list to the one route with that beginning.
    type(edit, QStringLiteral("O/B"));
    EXPECT_EQ(rows("grdTrajeto", {QStringLiteral("TRAJETO")}), QStringList({"CENTRO/BENFICA"}));
    // Back to four characters: the last list stays.
    for (int i = 0; i < 4; ++i)
        pressKey(Qt::Key_Backspace);
    // Four backspaces go from "CENTRO/B" through "CENTRO/", "CENTRO" and "CENTR" to "CENT". The
    // list queried at "CENTR" is the last one, and it stays at four characters.
    EXPECT_EQ(edit->text(), QStringLiteral("CENT"));
    EXPECT_EQ(sorted(rows("grdTrajeto", {QStringLiteral("TRAJETO")})),
              QStringList({"CENTRO/ALDEOTA", "CENTRO/BENFICA", "CENTRO/MESSEJANA"}));
    // The fare columns at positions 2 and 3 carry the captions Dia and Noite instead of their
    // field names.
    EXPECT_EQ(grid("grdTrajeto")->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Dia"));
    EXPECT_EQ(grid("grdTrajeto")->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Noite"));

    // The grid's rows are let go with the screen.
    screen.reset();
    // The route list's dataset lives in the DMBUSCA module, outside the screen, and must be closed
    // once the screen is gone.
    EXPECT_FALSE(modules().DMBUSCA().cdsTRAJETO2009.active());
}

TEST_P(RouteScreensTest, PrintingListsTheOlderRoutesWithTheirOwnFaresAndNothingUnderFiveCharacters)
{
    // The program finds its report projects below the current directory.
    const QString previous = QDir::currentPath();
    // The guard puts the working directory back however the test ends, the GTEST_SKIP below
    // included.
    const auto back = qScopeGuard([previous] { QDir::setCurrent(previous); });
    QDir::setCurrent(QStringLiteral(RAVELTO_SOURCE_DIR));
    ReportCapture capture;
    modules().setReportPreview(&capture);
    // Reports go to the capture instead of a preview window. This guard is declared after the
    // capture, so it detaches the capture before the capture is destroyed.
    const auto detach = qScopeGuard([this] { modules().setReportPreview(nullptr); });

    open<TfrmConsultaTrajeto>();
    QLineEdit *edit = find<QLineEdit>(screen.get(), QStringLiteral("edtTrajeto"));
    QPushButton *print = find<QPushButton>(screen.get(), QStringLiteral("btnImprimir"));
    type(edit, QStringLiteral("CENT"));
    click(print);
    // With "CENT" the print button produces no report at all.
    EXPECT_EQ(capture.count(), 0);

    // "CENTRO/" has seven characters and matches CENTRO/ALDEOTA and CENTRO/BENFICA in the older
    // list. R$ 7,25 is a fare only that list holds.
    type(edit, QStringLiteral("RO/"));
    click(print);
    ASSERT_EQ(capture.count(), 1);
    const QString report = capture.last().text();
    EXPECT_TRUE(report.contains(QStringLiteral("CENTRO/ALDEOTA"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("R$ 7,25"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("ALDEOTA/CENTRO"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("MESSEJANA"))) << "only the older list is printed";

    // The same report written to PDF and read back.
    if (!pdfToolAvailable())
        GTEST_SKIP() << "pdftotext is not installed";
    // The temporary folder, and the PDF in it, are removed when the test ends.
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("trajetos.pdf"));
    // Exports the same report, rptTbTrajeto, straight to a file with the "CENTRO/" filter the
    // screen left, which the heading text then shows.
    ASSERT_TRUE(modules().RMAdm().exportPdf(QStringLiteral("rptTbTrajeto"), pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Tabela de trajetos e valores"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Trajetos que começam por: CENTRO/"))) << text.toStdString();
    // Each pattern requires the route, day fare, night fare and point in that order, separated
    // only by whitespace, so fares printed on another route's line do not match.
    static const QRegularExpression aldeota(QStringLiteral("CENTRO/ALDEOTA\\s+R\\$ 9,00\\s+R\\$ 11,50\\s+PRAÇA"));
    static const QRegularExpression benfica(QStringLiteral("CENTRO/BENFICA\\s+R\\$ 7,25\\s+R\\$ 9,00\\s+MERCADO"));
    EXPECT_TRUE(aldeota.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(benfica.match(text).hasMatch()) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ALDEOTA/CENTRO"))) << text.toStdString();
}

TEST_P(RouteScreensTest, TheNeighbourhoodReviewMovesTheEditedRouteOnlyAndShowsTheNewFaresWhenAskedAgain)
{
    open<TfrmVTrajeto>();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Verifica Valor e categoria do trajeto"));
    auto *box = find<QComboBox>(screen.get(), QStringLiteral("cbbBairro"));
    // BENFICA must be among the neighbourhoods the box offers before it is chosen.
    EXPECT_GE(box->findText(QStringLiteral("BENFICA")), 0);
    box->setCurrentText(QStringLiteral("BENFICA"));
    click(find<QPushButton>(screen.get(), QStringLiteral("btnConsulta")));
    const QStringList fields{"id_categoria_valor", "TRAJETO", "VALORDIA", "VALORNOITE", "DESCRICAO"};
    // LONGA's null night fare shows as an empty cell between R$ 20,00 and the description.
    const QString c = QString::number(curta), l = QString::number(longa);
    EXPECT_EQ(rows("grdVTrajeto", fields),
              QStringList({l + "|BENFICA/ALDEOTA|R$ 20,00||LONGA", c + "|CENTRO/BENFICA|R$ 8,00|R$ 10,00|CURTA"}));

    // The Id typed and the row left: that route moves, at once and alone.
    const QList<int> before = categories();
    // Only CENTRO/BENFICA, index 1 of categories(), is expected to change, and only to LONGA. The
    // post happens on leaving the row, without any button.
    typeId("grdVTrajeto", QStringLiteral("CENTRO/BENFICA"), l);
    leaveRow("grdVTrajeto");
    QList<int> expected = before;
    expected[1] = longa;
    EXPECT_EQ(categories(), expected);
    // The grid keeps the old fares until the list is queried again.
    EXPECT_EQ(rows("grdVTrajeto", fields)[1], l + "|CENTRO/BENFICA|R$ 8,00|R$ 10,00|CURTA");
    click(find<QPushButton>(screen.get(), QStringLiteral("btnAtualiza")));
    // btnAtualiza queries again, and the same row now carries LONGA's fares and empty night fare.
    EXPECT_EQ(rows("grdVTrajeto", fields)[1], l + "|CENTRO/BENFICA|R$ 20,00||LONGA");
}

TEST_P(RouteScreensTest, TheCategoryReviewDropsAMovedRouteWhenQueriedAgain)
{
    // The category review lists the routes of one category and counts them in lblTotal.
    open<TfrmTrajetoCtVal>();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Trajeto por Categoria de valores"));
    auto *box = find<QComboBox>(screen.get(), QStringLiteral("cbbCategoria"));
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    // The box offers every category id in id order, including 1, which this seed does not add.
    EXPECT_EQ(offered, QStringList({"1", QString::number(curta), QString::number(media), QString::number(longa)}));
    box->setCurrentText(QString::number(curta));
    QPushButton *consulta = find<QPushButton>(screen.get(), QStringLiteral("btnConsulta"));
    click(consulta);
    QLabel *total = find<QLabel>(screen.get(), QStringLiteral("lblTotal"));
    // Two CURTA routes: CENTRO/ALDEOTA and CENTRO/BENFICA.
    EXPECT_EQ(total->text(), QStringLiteral("2"));

    // CENTRO/ALDEOTA is posted to MEDIA on leaving its row, and CENTRO/BENFICA must keep CURTA.
    // The grid keeps the moved row, with the old day fare R$ 8,00, until the next query.
    typeId("grdCtValor", QStringLiteral("CENTRO/ALDEOTA"), QString::number(media));
    leaveRow("grdCtValor");
    EXPECT_EQ(categoryOf(centroAldeota), media);
    EXPECT_EQ(categoryOf(centroBenfica), curta);
    EXPECT_EQ(rows("grdCtValor", {"id_categoria_valor", "TRAJETO", "VALORDIA"})[0],
              QString::number(media) + "|CENTRO/ALDEOTA|R$ 8,00");

    // Querying CURTA again drops the moved route, and the total follows from 2 to 1.
    click(consulta);
    EXPECT_EQ(total->text(), QStringLiteral("1"));
    EXPECT_EQ(rows("grdCtValor", {QStringLiteral("TRAJETO")}), QStringList({"CENTRO/BENFICA"}));

    // A category that is no whole number: the conversion error, nothing queried, the grid as it was.
    box->setCurrentText(QStringLiteral("dois"));
    // The text "dois" fails the conversion to an integer before any statement is built, so the
    // sent count and the grid stay as they were.
    const qint64 before = sent();
    messages.expectError(QStringLiteral("'dois' is not a valid integer value"));
    click(consulta);
    EXPECT_EQ(sent(), before);
    EXPECT_EQ(rows("grdCtValor", {QStringLiteral("TRAJETO")}), QStringList({"CENTRO/BENFICA"}));
}

// The Id edit that cannot be posted: text that is no whole number is refused
// before anything is sent; a category the database does not have comes back
// as its error, and no route changes.
TEST_P(RouteScreensTest, AnIdThatIsNoWholeNumberOrNoCategoryChangesNoRoute)
{
    // MEDIA's list holds CENTRO/MESSEJANA and ALDEOTA/CENTRO, and the edits go to the first.
    open<TfrmTrajetoCtVal>();
    find<QComboBox>(screen.get(), QStringLiteral("cbbCategoria"))->setCurrentText(QString::number(media));
    click(find<QPushButton>(screen.get(), QStringLiteral("btnConsulta")));
    const QList<int> before = categories();

    const qint64 sentBefore = sent();
    typeId("grdCtValor", QStringLiteral("CENTRO/MESSEJANA"), QStringLiteral("3a"));
    // The error comes when the row is left, since that is when the edit is posted. So it is
    // registered after typing and before leaving.
    messages.expectError(QStringLiteral("'3a' is not a valid integer value"));
    leaveRow("grdCtValor");
    // "3a" is refused before anything is sent.
    EXPECT_EQ(sent(), sentBefore);
    EXPECT_EQ(categories(), before);

    // Only the icon is set, so any text is accepted; the refusal of category 99 is the database's
    // own error.
    ExpectedMessage refused;
    refused.icon = MessageIcon::Error;
    messages.expect(refused);
    typeId("grdCtValor", QStringLiteral("CENTRO/MESSEJANA"), QStringLiteral("99"));
    leaveRow("grdCtValor");
    // No sent count is checked here, because this update does reach the database, which refuses
    // it.
    EXPECT_EQ(categories(), before);
}

// An edit still open when the window closes is posted, as leaving its row
// posts it; when the post is refused the window stays open with the error shown.
TEST_P(RouteScreensTest, AnEditOpenWhenTheReviewClosesIsPostedOrKeepsTheWindowOpen)
{
    // Both reviews run the same steps. Each pass ends by putting CENTRO/MESSEJANA back to MEDIA,
    // so the second pass starts from the seeded state.
    for (const bool neighbourhood : {true, false}) {
        SCOPED_TRACE(neighbourhood ? "TfrmVTrajeto" : "TfrmTrajetoCtVal");
        const char *gridName = neighbourhood ? "grdVTrajeto" : "grdCtValor";
        // CENTRO in the neighbourhood review and MEDIA in the category review both list
        // CENTRO/MESSEJANA.
        if (neighbourhood) {
            open<TfrmVTrajeto>();
            find<QComboBox>(screen.get(), QStringLiteral("cbbBairro"))->setCurrentText(QStringLiteral("CENTRO"));
        } else {
            open<TfrmTrajetoCtVal>();
            find<QComboBox>(screen.get(), QStringLiteral("cbbCategoria"))->setCurrentText(QString::number(media));
        }
        click(find<QPushButton>(screen.get(), QStringLiteral("btnConsulta")));
        // The target differs from MEDIA in both passes, so a successful post shows as a changed
        // category.
        const int target = neighbourhood ? longa : curta;

        // "x" stays in the open editor. Closing the window posts it, and the post fails on the
        // conversion.
        typeId(gridName, QStringLiteral("CENTRO/MESSEJANA"), QStringLiteral("x"));
        messages.expectError(QStringLiteral("'x' is not a valid integer value"));
        // The close is refused after the error, so the window stays visible and the route keeps
        // MEDIA.
        screen->close();
        EXPECT_TRUE(screen->isVisible()) << "a refused post keeps the window open";
        EXPECT_EQ(categoryOf(centroMessejana), media);

        // A valid Id goes into the same row. This time closing posts it, hides the window and
        // leaves no editor on the current cell.
        typeId(gridName, QStringLiteral("CENTRO/MESSEJANA"), QString::number(target));
        screen->close();
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(categoryOf(centroMessejana), target);
        EXPECT_EQ(grid(gridName)->indexWidget(grid(gridName)->currentIndex()), nullptr);
        screen.reset();
        // Puts CENTRO/MESSEJANA back to MEDIA directly in the database for the next pass.
        db().exec(QStringLiteral("update trajeto2009 set id_categoria_Valor = ? where id_trajeto = ?"),
                  {media, centroMessejana});
    }
}

// Instantiates the suite over both backends, which GetParam() tells apart below; every TEST_P
// above runs once for each.
RV_BOTH_BACKENDS(RouteScreensTest);

// ---------------------------------------------------------------- the re-categorisation

class AtualizaCategoriaTrajetoTest : public ScreenTest {};

TEST_P(AtualizaCategoriaTrajetoTest, MovesOneRouteByItsNumbersAndSaysWhetherOneRowChanged)
{
    // The category is changed through the DMBUSCA method directly, with no screen. This suite adds
    // no seed, so the test builds its own categories and routes.
    OrderFixture fx(db());
    const int curta = fx.category(8, 10, QStringLiteral("CURTA"));
    const int media = fx.category(12, 15, QStringLiteral("MEDIA"));
    const int a = fx.route(QStringLiteral("A/B"), curta);
    const int b = fx.route(QStringLiteral("B/A"), curta);
    TDMBUSCA &dm = modules().DMBUSCA();

    // The category comes first, then the route; true means one row changed. Only route a moves,
    // and b keeps CURTA.
    EXPECT_TRUE(dm.AtualizaCategoriaTrajeto(media, a));
    EXPECT_EQ(db().scalar(QStringLiteral("select id_categoria_Valor from trajeto2009 where id_trajeto = ?"), {a}).toInt(),
              media);
    EXPECT_EQ(db().scalar(QStringLiteral("select id_categoria_Valor from trajeto2009 where id_trajeto = ?"), {b}).toInt(),
              curta);
    // No such route: nothing changed.
    EXPECT_FALSE(dm.AtualizaCategoriaTrajeto(media, 999));
    // No such category: the database refuses, and the route keeps its category.
    EXPECT_THROW(dm.AtualizaCategoriaTrajeto(999, b), DatabaseError);
    // After the refused update, b still has CURTA.
    EXPECT_EQ(db().scalar(QStringLiteral("select id_categoria_Valor from trajeto2009 where id_trajeto = ?"), {b}).toInt(),
              curta);

    // The numbers travel as bound values: the server holds one update with
    // placeholders, none with the numbers written into it. (Selects, the
    // route list's and this one, are held prepared too.)
    if (GetParam() == Backend::PostgreSQL) {
        // Asks the PostgreSQL server itself which statements mentioning trajeto2009 it holds
        // prepared.
        const RowSet prepared = modules().connection().serverQuery(
            QStringLiteral("select statement from pg_prepared_statements where statement ilike '%trajeto2009%'"), {});
        static const QRegularExpression aSelect(QStringLiteral("^PREPARE \\S+ AS select\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        // Prepared selects are set aside. What remains must be exactly one statement, the update,
        // with $1 and $2 where the numbers go.
        QStringList statements;
        for (const Row &row : prepared.rows)
            if (!aSelect.match(row[0].toString()).hasMatch())
                statements << row[0].toString();
        ASSERT_EQ(statements.size(), 1) << statements.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(statements[0].endsWith(
            QStringLiteral("update trajeto2009 set id_categoria_Valor = $1 where id_trajeto = $2")))
            << statements[0].toStdString();
    }
}

// Same instantiation over both backends for this suite.
RV_BOTH_BACKENDS(AtualizaCategoriaTrajetoTest);
