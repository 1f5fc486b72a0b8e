// The street search, the old street names and the neighbourhood registration.
#include "clients/TfrmCadBairro.h"
#include "clients/TfrmConsultaLogradouro.h"
#include "clients/TfrmConsultaRuasAntigas.h"

#include "forms/DatasetGrid.h"
#include "tests/db/OrderFixture.h"
#include "tests/support/ScreenTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace rv;
using namespace rv::test;

// Each test gets a database seeded with two neighbourhoods, four streets (DAS FLORES twice, in
// different neighbourhoods) and three old street names, logs in as ADMIN, and holds one open
// screen at a time in screen.
class StreetScreensTest : public ScreenTest {
protected:
    void seed(ContractDatabase &db) override
    {
        OrderFixture fx(db);
        const int centro = fx.bairro(QStringLiteral("CENTRO"));
        const int aldeota = fx.bairro(QStringLiteral("ALDEOTA"));
        fx.street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
        fx.street(QStringLiteral("TV"), QStringLiteral("DAS FLORES"), aldeota);
        fx.street(QStringLiteral("AV"), QStringLiteral("DOM LUIS"), aldeota);
        fx.street(QStringLiteral("AV"), QStringLiteral("BRASIL"), centro);
        // The RUA_ANTIGA rows carry plain texts and no street id, so nothing ties them to the
        // streets seeded above; RUA NOVA, the current name of TRAVESSA 3, is no seeded street at
        // all.
        const QString old = QStringLiteral("insert into RUA_ANTIGA (ANTIGA, NOME, BAIRRO, SETOR, CEP) values (?, ?, ?, ?, ?)");
        // RUA 12 is the old name of one street; RUA NOVA the current name of another.
        db.exec(old, {"RUA 12", "DAS FLORES", "CENTRO", "NORTE", "60000-001"});
        // TRAVESSA 3 can only be found by "rua" through its current name, which is what makes the
        // old-name search list two rows for that text.
        db.exec(old, {"TRAVESSA 3", "RUA NOVA", "ALDEOTA", "SUL", "60000-002"});
        db.exec(old, {"BECO 7", "DOM LUIS", "ALDEOTA", "SUL", "60000-003"});
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        loginAs(QStringLiteral("ADMIN"));
    }

    // The new dialog is built before assigning it to screen destroys the previous one; the cast
    // back to T holds because screen was just made from a T.
    template <class T>
    T &open()
    {
        screen = std::make_unique<T>(ctx());
        showWindow(screen.get());
        return static_cast<T &>(*screen);
    }

    QLineEdit *edit(const char *name) { return find<QLineEdit>(screen.get(), QLatin1String(name)); }
    DatasetGrid *grid(const char *name) { return find<DatasetGrid>(screen.get(), QLatin1String(name)); }
    // Unlike a sorting helper, this keeps the grid's own row order, so tests comparing its result
    // also check the order the screen lists rows in.
    QStringList shown(const char *gridName, const QString &field)
    {
        DatasetGrid *g = grid(gridName);
        // The column is looked up by field name, so these checks do not depend on where the grid
        // places that column.
        const int column = g->datasetModel()->columnOfField(field);
        QStringList texts;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            texts << g->model()->index(r, column).data().toString();
        return texts;
    }

    std::unique_ptr<QDialog> screen;
};

TEST_P(StreetScreensTest, TheStreetSearchNarrowsAsTypedAndByADoubleClick)
{
    open<TfrmConsultaLogradouro>();
    // "D" lists both DAS FLORES streets and DOM LUIS but not BRASIL, so the match is on the
    // street's name, not on its kind (RUA, TV, AV) or the shown text.
    type(edit("edtConsulta"), QStringLiteral("D"));
    EXPECT_EQ(shown("grdConsulta", QStringLiteral("ENDERECO")),
              QStringList({"RUA DAS FLORES - CENTRO", "TV DAS FLORES - ALDEOTA", "AV DOM LUIS - ALDEOTA"}));
    // The edit now reads "DA", which DOM LUIS no longer begins with.
    type(edit("edtConsulta"), QStringLiteral("A"));
    EXPECT_EQ(shown("grdConsulta", QStringLiteral("ENDERECO")),
              QStringList({"RUA DAS FLORES - CENTRO", "TV DAS FLORES - ALDEOTA"}));
    // An empty text asks for every street.
    erase(edit("edtConsulta"));
    // Four is every seeded street.
    EXPECT_EQ(grid("grdConsulta")->model()->rowCount(), 4);

    // A double click: the street's name becomes the search, which lists the streets of that name.
    const QStringList names = shown("grdConsulta", QStringLiteral("ENDERECO"));
    // The full list's order is not asserted, so the row is located first; indexOf returns
    // qsizetype, hence the cast.
    const int dom = int(names.indexOf(QStringLiteral("AV DOM LUIS - ALDEOTA")));
    ASSERT_GE(dom, 0);
    // Cell column 2 is double-clicked; the edit receives only the street's name, without kind or
    // neighbourhood.
    doubleClickCell(grid("grdConsulta"), dom, 2);
    EXPECT_EQ(edit("edtConsulta")->text(), QStringLiteral("DOM LUIS"));
    EXPECT_EQ(shown("grdConsulta", QStringLiteral("ENDERECO")), QStringList({"AV DOM LUIS - ALDEOTA"}));
}

TEST_P(StreetScreensTest, TheOldNameSearchListsOldAndCurrentNamesThatBeginWithTheText)
{
    open<TfrmConsultaRuasAntigas>();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Consulta ruas pela antiga."));
    // Lower-case "rua" still finds the upper-case rows: RUA 12 by its old name and TRAVESSA 3 by
    // its current name RUA NOVA.
    type(edit("edtAntiga"), QStringLiteral("rua"));
    QStringList both = shown("grdAntiga", QStringLiteral("ANTIGA"));
    // Sorted because the order of the two rows is not what is checked.
    both.sort();
    EXPECT_EQ(both, QStringList({"RUA 12", "TRAVESSA 3"}));
    // The text becomes "rua 1": RUA 12 still begins with it, RUA NOVA does not, leaving one row.
    type(edit("edtAntiga"), QStringLiteral(" 1"));
    EXPECT_EQ(shown("grdAntiga", QStringLiteral("NOME")), QStringList({"DAS FLORES"}));
    EXPECT_EQ(shown("grdAntiga", QStringLiteral("SETOR")), QStringList({"NORTE"}));
    EXPECT_EQ(shown("grdAntiga", QStringLiteral("CEP")), QStringList({"60000-001"}));
    // Nothing in the grid can be changed.
    EXPECT_EQ(grid("grdAntiga")->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_P(StreetScreensTest, ANeighbourhoodSentTwiceMakesTwoRowsAndAnEmptyNameNone)
{
    open<TfrmCadBairro>();
    // Counts the rows of one neighbourhood name, so the duplicate check does not depend on how
    // many other rows the table holds.
    const auto rows = [this](const QString &name) {
        return db().scalar(QStringLiteral("select count(*) from bairro where BAIRRO = ?"), {name}).toInt();
    };
    type(edit("edtBairro"), QStringLiteral("PARQUE SUL"));
    // The stand takes the fifty characters of its column.
    const QString stand = QStringLiteral("PONTO DA AVENIDA PRINCIPAL EM FRENTE AO MERCADO 12");
    // Exactly fifty characters: the stand must fill its column fully without being cut, and the
    // assertion keeps the text at that length.
    ASSERT_EQ(stand.size(), 50);
    type(edit("edtPonto"), stand);
    // Both clicks expect the success message, so nothing in the screen rejects a name already
    // registered; the count below proves two rows.
    for (int i = 0; i < 2; ++i) {
        messages.expect(MessageIcon::Information, QStringLiteral("Cadastrado com sucesso !"));
        click(find<QPushButton>(screen.get(), QStringLiteral("btnCadastra")));
    }
    EXPECT_EQ(rows(QStringLiteral("PARQUE SUL")), 2);
    // trimmed() because a fixed-width character column may return the value padded; max() just
    // picks one of the two equal stands.
    EXPECT_EQ(db().scalar(QStringLiteral("select max(PONTO) from bairro where BAIRRO = 'PARQUE SUL'")).toString().trimmed(),
              stand);
    // The fields keep what was typed and the window stays open.
    EXPECT_EQ(edit("edtBairro")->text(), QStringLiteral("PARQUE SUL"));
    EXPECT_TRUE(screen->isVisible());

    // Taken after the two inserts so the refused click is measured against the table as it then
    // stands.
    const qint64 before = db().count(QStringLiteral("bairro"));
    erase(edit("edtBairro"));
    // An empty name is refused with this error before anything is written, so the row count stays
    // as it was.
    messages.expectError(QStringLiteral("Informe o nome do bairro !"));
    click(find<QPushButton>(screen.get(), QStringLiteral("btnCadastra")));
    EXPECT_EQ(db().count(QStringLiteral("bairro")), before);

    // Cancelar only hides the dialog; the screen object stays alive for the visibility check.
    click(find<QPushButton>(screen.get(), QStringLiteral("btnCancela")));
    EXPECT_FALSE(screen->isVisible());
}

RV_BOTH_BACKENDS(StreetScreensTest);
