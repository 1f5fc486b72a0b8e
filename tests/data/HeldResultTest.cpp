// Held results: opening, declared columns, row numbers, filters, locate,
// edits, and the grid model over them.
#include "data/DatasetModel.h"
#include "data/Errors.h"
#include "data/HeldResult.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace rv;
using rv::test::TestDatabase;

namespace {

// Each test runs once per backend; SetUp builds a fresh database with six rows whose names mix
// upper and lower case and include a quote, for the filter and locate tests.
class HeldResultTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db = std::make_unique<TestDatabase>(GetParam());
        conn = std::make_unique<Connection>(db->settings(), nullptr);
        conn->serverExec(QStringLiteral("create table pessoa (id integer primary key, nome char(30), valor decimal(9,2))"), {});
        const char *names[] = {"ANA MARIA", "BRUNO", "ana paula", "O'BRIEN", "CARLOS", "ANTONIO"};
        int id = 1;
        // Braced initialisers evaluate left to right, so id++ yields the row's id and id * 10.5
        // then uses the next value: row 1 gets valor 21, which the currency grid test shows as R$
        // 21,00.
        for (const char *n : names)
            conn->serverExec(QStringLiteral("insert into pessoa values (?, ?, ?)"),
                             {id++, QString::fromLatin1(n), id * 10.5});
    }

    // Replaces any result held before, so a reference returned by an earlier call must not be used
    // after the next one.
    HeldResult *make(QList<ColumnDecl> columns = {})
    {
        // With no columns declared, every column of the statement is held, as the tests that call
        // make() with no arguments read id, nome and valor.
        held = std::make_unique<HeldResult>(*conn, QStringLiteral("cdsPessoa"),
                                            QStringLiteral("select * from pessoa order by id"), QList<ParamDecl>{},
                                            std::move(columns));
        return held.get();
    }

    QStringList visibleNames(HeldResult &h)
    {
        QStringList names;
        // Walks the visible rows only, so with a filter on it lists just the rows that pass.
        for (h.first(); !h.eof(); h.next())
            names << h.fieldByName(QStringLiteral("nome")).asString();
        return names;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
    std::unique_ptr<HeldResult> held;
};

} // namespace

TEST_P(HeldResultTest, RowsFetchedElsewhereAreHeldAsAnOpenWouldHoldThem)
{
    HeldResult &h = *make({col::integer(QStringLiteral("ID")).required(), col::fixed(QStringLiteral("NOME"), 30),
                           col::recNo(QStringLiteral("RecNo"))});
    h.open();
    // The record number set here is reset to 1 by hold.
    h.setRecNo(3);
    // The same statement run on another connection, with a row more.
    Connection other(db->settings(), nullptr);
    conn->serverExec(QStringLiteral("insert into pessoa values (7, 'NOVA', 1)"), {});
    // The fetched set carries all three table columns and the extra row, though only id and nome
    // are declared besides the row-number column.
    RowSet fetched = other.serverQuery(QStringLiteral("select * from pessoa order by id"), {});
    int changes = 0;
    QObject::connect(&h, &HeldResult::changed, [&] { ++changes; });
    h.hold(fetched);
    // hold emits changed once for the whole replacement.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(h.active());
    EXPECT_EQ(h.recordCount(), 7);
    EXPECT_EQ(h.recNo(), 1);
    h.last();
    EXPECT_EQ(h.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("NOVA"));
    // The row-number column counts from 1, so the last of seven rows reads 7.
    EXPECT_EQ(h.fieldByName(QStringLiteral("RecNo")).asInteger(), 7);
    EXPECT_EQ(h.columnCount(), 3); // undeclared columns dropped
    // Rows without a declared column are refused and the held ones stay.
    RowSet partial = fetched;
    // Removes nome from the header and, at its table position 1, from each row, so a declared
    // column has no data.
    partial.columns.removeAt(partial.indexOf(QStringLiteral("nome")));
    for (Row &r : partial.rows)
        r.removeAt(1);
    // The failed hold leaves the seven rows held before it.
    EXPECT_THROW(h.hold(partial), DatabaseError);
    EXPECT_EQ(h.recordCount(), 7);
}

// The rows are held as the result gave them and each declared column reads
// its own result column: declared in another order, with an undeclared
// column between them, a column declared twice, and nulls however the driver
// gives them.
TEST_P(HeldResultTest, DeclaredColumnsReadTheirOwnResultColumnsWhateverTheirOrder)
{
    // A row whose nome and valor are null, to check that a null is held as the invalid value.
    conn->serverExec(QStringLiteral("insert into pessoa values (7, null, null)"), {});
    // Held columns follow the declared order, not the table's: column 0 is nome, 1 the row number
    // and 2 id.
    HeldResult &h = *make({col::fixed(QStringLiteral("NOME"), 30), col::recNo(QStringLiteral("RecNo"), true),
                           col::integer(QStringLiteral("ID")).required()});
    h.open();
    ASSERT_EQ(h.columnCount(), 3);
    EXPECT_EQ(h.fieldAt(1, 0).asString(), QStringLiteral("BRUNO"));
    // The row-number column also reads as text: row index 1 is the second row.
    EXPECT_EQ(h.fieldAt(1, 1).asString(), QStringLiteral("2"));
    EXPECT_EQ(h.fieldAt(1, 2).asInteger(), 2);
    EXPECT_FALSE(h.fieldAt(6, 0).value().isValid()) << "a null is the invalid value on every backend";
    EXPECT_EQ(h.fieldAt(6, 2).asInteger(), 7);

    // The pattern follows like with no blank and still parses; Upper lets the lowercase name match
    // too.
    h.setFilter(QStringLiteral("Upper(NOME) like'AN%'"));
    h.setFiltered(true);
    EXPECT_EQ(visibleNames(h), (QStringList{QStringLiteral("ANA MARIA"), QStringLiteral("ana paula"), QStringLiteral("ANTONIO")}));
    EXPECT_TRUE(h.locate(QStringLiteral("id"), 6));
    EXPECT_EQ(h.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("ANTONIO"));
    // Within the filter the located row is the third visible one, so its row number is 3, not its
    // table position 6.
    EXPECT_EQ(h.fieldByName(QStringLiteral("RecNo")).asString(), QStringLiteral("3"));

    // An edit lands in its own column and no other.
    DatasetModel model(&h, {gridColumn(QStringLiteral("ID")).asEditable(), gridColumn(QStringLiteral("NOME")).asEditable()});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // With the filter still on, model row 1 is the second visible row (id 3); the model's column 1
    // is NOME.
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("ANA LUCIA")));
    EXPECT_TRUE(model.setData(model.index(0, 0), QStringLiteral("10")));
    // The model orders its columns ID, NOME while the result holds NOME, row number, ID, so each
    // edit is mapped by column name and lands only there.
    EXPECT_EQ(h.fieldAt(1, 0).asString(), QStringLiteral("ANA LUCIA"));
    EXPECT_EQ(h.fieldAt(1, 2).asInteger(), 3);
    EXPECT_EQ(h.fieldAt(0, 0).asString(), QStringLiteral("ANA MARIA"));
    EXPECT_EQ(h.fieldAt(0, 2).asInteger(), 10);

    // One result column declared twice: two values, each edited alone.
    HeldResult &twice = *make({col::integer(QStringLiteral("id")), col::smallint(QStringLiteral("ID")),
                               col::fixed(QStringLiteral("nome"), 30)});
    twice.open();
    EXPECT_EQ(twice.fieldAt(4, 0).asInteger(), 5);
    EXPECT_EQ(twice.fieldAt(4, 1).asInteger(), 5);
    EXPECT_EQ(twice.fieldAt(4, 2).asString(), QStringLiteral("CARLOS"));
    // Editing the first copy leaves the second at 5.
    twice.editValue(4, 0, QStringLiteral("50"));
    EXPECT_EQ(twice.fieldAt(4, 0).asInteger(), 50);
    EXPECT_EQ(twice.fieldAt(4, 1).asInteger(), 5);
}

// A declared column takes the form of its own kind whatever form the result
// gave: on SQLite a column whose values are of several kinds (the database
// reports no kind for it) declared as text holds every value as text.
TEST_P(HeldResultTest, ValuesAreHeldInTheFormOfTheirDeclaredColumn)
{
    // The misto column mixes text and numbers: on SQLite the case gives 'x' in row 1 and the
    // integer id elsewhere, while the other backend pads the id text with two blanks, which the
    // fixed column trims, so both read alike.
    const bool sqlite = GetParam() == Backend::SQLite;
    HeldResult h(*conn, QStringLiteral("cdsPessoa"),
                 QStringLiteral("select id as numero, %1 as misto, nome, valor from pessoa order by id")
                     .arg(sqlite ? QStringLiteral("case when id = 1 then 'x' else id end")
                                 : QStringLiteral("case when id = 1 then 'x' else cast(id as varchar) || '  ' end")),
                 {},
                 {col::smallint(QStringLiteral("numero")), col::fixed(QStringLiteral("misto"), 10),
                  col::text(QStringLiteral("nome"), 30), col::decimal(QStringLiteral("valor"), 9, 2)});
    h.open();
    ASSERT_EQ(h.recordCount(), 6);
    for (int r = 0; r < 6; ++r) {
        // numero is declared smallint but held as a qlonglong.
        EXPECT_EQ(h.fieldAt(r, 0).value(), QVariant(qlonglong(r + 1))) << "row " << r;
        const QVariant misto = h.fieldAt(r, 1).value();
        EXPECT_EQ(misto.typeId(), QMetaType::QString) << "row " << r;
        EXPECT_EQ(misto.toString(), r == 0 ? QStringLiteral("x") : QString::number(r + 1));
        // valor is held as Money whatever numeric type the driver delivered.
        EXPECT_TRUE(isMoney(h.fieldAt(r, 3).value())) << "row " << r;
    }
    EXPECT_EQ(h.fieldAt(1, 2).value(), QVariant(QStringLiteral("BRUNO")));
}

TEST_P(HeldResultTest, OpeningAnOpenResultKeepsItsRows)
{
    HeldResult &h = *make();
    h.open();
    EXPECT_EQ(h.recordCount(), 6);
    conn->serverExec(QStringLiteral("insert into pessoa values (7, 'NOVA', 1)"), {});
    // open on an active result keeps its rows, so the row inserted meanwhile appears only after
    // close and a new open run the statement again.
    h.open();
    EXPECT_EQ(h.recordCount(), 6);
    h.close();
    h.open();
    EXPECT_EQ(h.recordCount(), 7);
}

TEST_P(HeldResultTest, DeclaredColumnsAreCheckedAndOthersDropped)
{
    // valor is not declared, so it is dropped and columnIndex reports -1 for it.
    HeldResult &h = *make({col::recNo(QStringLiteral("RecNo")), col::fixed(QStringLiteral("NOME"), 30)});
    h.open();
    EXPECT_EQ(h.columnCount(), 2);
    EXPECT_EQ(h.columnIndex(QStringLiteral("valor")), -1);
    EXPECT_EQ(h.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("ANA MARIA")); // no trailing blanks

    // apelido is not in the result, so open throws with the name quoted and the result stays
    // inactive.
    HeldResult &missing = *make({col::integer(QStringLiteral("id")), col::fixed(QStringLiteral("apelido"), 10)});
    try {
        missing.open();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("'apelido'"))) << e.text().toStdString();
    }
    EXPECT_FALSE(missing.active());

    // nome holds text, so declaring it integer makes open throw.
    HeldResult &mismatch = *make({col::integer(QStringLiteral("nome"))});
    EXPECT_THROW(mismatch.open(), DatabaseError);
}

TEST_P(HeldResultTest, RowNumbersFollowTheFilter)
{
    HeldResult &h = *make({col::recNo(QStringLiteral("RecNo"), true), col::integer(QStringLiteral("id")),
                           col::fixed(QStringLiteral("nome"), 30)});
    h.open();
    h.setFilter(QStringLiteral("Upper(NOME) like'AN%'"));
    h.setFiltered(true);
    EXPECT_EQ(visibleNames(h), (QStringList{QStringLiteral("ANA MARIA"), QStringLiteral("ana paula"), QStringLiteral("ANTONIO")}));
    h.first();
    h.next();
    // The second visible row has id 3, so under the filter its row number is 2; unfiltered, the
    // last row's is 6.
    EXPECT_EQ(h.fieldByName(QStringLiteral("RecNo")).asString(), QStringLiteral("2"));
    EXPECT_EQ(h.fieldByName(QStringLiteral("id")).asInteger(), 3);
    h.setFiltered(false);
    EXPECT_EQ(h.recordCount(), 6);
    h.last();
    EXPECT_EQ(h.fieldByName(QStringLiteral("RecNo")).asString(), QStringLiteral("6"));
    // a filter survives re-running the statement
    h.setFiltered(true);
    h.close();
    h.open();
    // Three of the six rows pass the filter kept across close and open.
    EXPECT_EQ(h.recordCount(), 3);
}

TEST_P(HeldResultTest, FilterQuotingAndAnUnknownColumn)
{
    HeldResult &h = *make();
    h.open();
    // A doubled quote inside the pattern stands for one quote, as in SQL literals.
    h.setFilter(QStringLiteral("Upper(nome) like'O''B%'"));
    h.setFiltered(true);
    EXPECT_EQ(visibleNames(h), QStringList{QStringLiteral("O'BRIEN")});
    // a bad column leaves the result as it was
    try {
        h.setFilter(QStringLiteral("Upper(APELIDO) like'A%'"));
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("APELIDO")));
    }
    // The refused setFilter kept both the previous filter text and its one visible row.
    EXPECT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.filter(), QStringLiteral("Upper(nome) like'O''B%'"));
    h.setFiltered(false);
    // With filtering off an unknown column is accepted; switching the filter on throws, and
    // filtering then stays off with all six rows visible.
    h.setFilter(QStringLiteral("Upper(nada) like'A%'"));
    EXPECT_THROW(h.setFiltered(true), DatabaseError);
    EXPECT_FALSE(h.filtered());
    EXPECT_EQ(h.recordCount(), 6);
}

TEST_P(HeldResultTest, LocateByPrefixOrByNumber)
{
    HeldResult &h = *make();
    h.open();
    // A text locate matches a prefix: 'ana p' finds the row with id 3.
    EXPECT_TRUE(h.locate(QStringLiteral("nome"), QStringLiteral("ana p")));
    EXPECT_EQ(h.fieldByName(QStringLiteral("id")).asInteger(), 3);
    EXPECT_TRUE(h.locate(QStringLiteral("id"), QStringLiteral("5")));
    EXPECT_EQ(h.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("CARLOS"));
    // A failed locate leaves the cursor where it was.
    EXPECT_FALSE(h.locate(QStringLiteral("nome"), QStringLiteral("ZÉ")));
    EXPECT_EQ(h.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("CARLOS")); // stays
    // For a numeric column the text must convert whole, so '5x' finds nothing.
    EXPECT_FALSE(h.locate(QStringLiteral("id"), QStringLiteral("5x")));
}

TEST_P(HeldResultTest, AnEditedCellIsPostedAndTheHookRuns)
{
    HeldResult &h = *make({col::integer(QStringLiteral("id")).required(), col::fixed(QStringLiteral("nome"), 30)});
    h.open();
    QList<int> posted;
    // The hook receives the result positioned at the posted row, so it reads the new id.
    h.setAfterPost([&](HeldResult &r) { posted << r.fieldByName(QStringLiteral("id")).asInteger(); });
    DatasetModel model(&h, {gridColumn(QStringLiteral("id")).asEditable().titled(QStringLiteral("Id")),
                            gridColumn(QStringLiteral("nome"))});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Changing the third row's id from 3 to 30 posts the row at once and runs the hook.
    EXPECT_TRUE(model.setData(model.index(2, 0), QStringLiteral("30")));
    EXPECT_EQ(posted, QList<int>{30});
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("30"));
    // Only columns marked asEditable are editable.
    EXPECT_FALSE(model.flags(model.index(2, 1)) & Qt::ItemIsEditable);
    // an empty required cell cannot be posted
    QStringList errors;
    // Errors raised while posting go to the sink, and setData returns false instead of letting
    // them escape.
    model.setErrorSink([&](const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    // id is required, so an empty text is refused and the hook does not run again.
    EXPECT_FALSE(model.setData(model.index(1, 0), QString()));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(posted.size(), 1);
    // After close and open the model shows the six rows again; headers use the given title or else
    // the column name.
    h.close();
    h.open();
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Id"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("nome"));
}

TEST_P(HeldResultTest, TheGridShowsMoneyAsCurrency)
{
    HeldResult &h = *make();
    h.open();
    DatasetModel model(&h, {gridColumn(QStringLiteral("valor")).asCurrency(), gridColumn(QStringLiteral("nome"))});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Row 1 has valor 21 from SetUp, shown with the currency prefix and two decimals.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("R$ 21,00"));
    h.setFilter(QStringLiteral("Upper(nome) like'B%'"));
    h.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 1);
    // formatCurrency rounds to the cent and groups thousands with full stops, and a minus sign
    // goes before the prefix.
    EXPECT_EQ(formatCurrency(1234567.891), QStringLiteral("R$ 1.234.567,89"));
    EXPECT_EQ(formatCurrency(-5), QStringLiteral("-R$ 5,00"));
}

RV_BOTH_BACKENDS(HeldResultTest);
