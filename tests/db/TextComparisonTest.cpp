// Texts compare without regard to case for every letter, accented ones
// included, and alike on both backends: the same LIKE patterns and equalities
// find the same rows on indexed columns, on a view's computed column and in a
// procedure's own search. On SQLite the file stays the stock library's: its
// NOCASE indexes agree with the program's on the upper-case texts the screens
// store, whichever of the two wrote them.
#include "tests/support/ContractDatabase.h"

#include "data/Dialect.h"
#include "data/PostgresText.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>
#include <optional>

using namespace rv;
using rv::test::ContractDatabase;

namespace {

class TextComparisonTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db.emplace(GetParam());
        db->exec("insert into cidade (id_cidade, cidade, Uf) values (10, 'SÃO BENTO DAS PALMEIRAS', 'PE')");
        // One name typed in lower case (stored as typed), the others in upper case.
        db->exec("insert into bairro (ID_BAIRRO, BAIRRO) values (10, 'JOÃO PESSOA'), (11, 'JOAO PESSOA'), "
                 "(12, 'joão de barro'), (13, 'SÃO JOSÉ'), (14, 'PRAÇA DA SÉ'), (15, 'CAÇAPAVA'), "
                 "(16, 'ÁGUA FRIA'), (17, 'JOSÉ BONIFÁCIO'), (18, 'ENCRUZILHADA')");
        db->exec("insert into logradouro (ID_LOGRADOURO, LOGRADOURO, NOME_LOGRADOURO, ID_BAIRRO, id_cidade) values "
                 "(100, 'RUA', 'SÃO JOÃO', 13, 10), (101, 'AVENIDA', 'DA CONSTITUIÇÃO', 14, 10), "
                 "(102, 'RUA', 'SAO JOAO', 11, 10), (103, 'TRAVESSA', 'são josé', 13, 10)");
        const char *clients[][4] = {{"32220001", "JOÃO DA SILVA", "100", "10"},
                                    {"32220002", "JOAO SOUZA", "102", "12"},
                                    {"32220003", "JOSÉ ÂNGELO", "101", "7"},
                                    {"32220004", "joão batista", "101", "15"},
                                    {"32220005", "ÂNGELA MARIA", "103", "3"}};
        for (const auto &c : clients)
            db->exec("insert into cliente (TELEFONE, NOME, ID_LOGRADOURO, NUMERO, ID_BAIRRO, ID_CIDADE, ID_CATEGORIA) "
                     "values (?, ?, ?, ?, 13, 10, 1)",
                     {QString::fromUtf8(c[0]).toInt(), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]).toInt(),
                      QString::fromUtf8(c[3])});
    }

    // The plan of a statement as the program runs it with value bound to :p.
    // PostgreSQL prepares no EXPLAIN: the statement the connection prepared,
    // its values written in (checked to be the one the connection holds).
    QString planOf(const QString &text, const QString &value)
    {
        RowSet rows;
        if (GetParam() == Backend::SQLite) {
            rows = db->open(QStringLiteral("explain query plan ") + text, {{QStringLiteral("p"), value}});
        } else {
            QString sql = QString(text).replace(QStringLiteral(":p"), QStringLiteral("?"));
            QList<BoundValue> values{BoundValue{FieldKind::Text, value}};
            adaptPostgresLikes(sql, values);
            db->open(text, {{QStringLiteral("p"), value}});
            const QString numbered = replacePlaceholders(sql, [](int i) { return QStringLiteral("$%1").arg(i + 1); });
            EXPECT_EQ(db->connection()
                          .serverQuery(QStringLiteral("select count(*) from pg_prepared_statements "
                                                      "where position(? in statement) > 0"),
                                       {numbered})
                          .rows.value(0)
                          .value(0)
                          .toInt(),
                      1)
                << numbered.toStdString();
            sql = replacePlaceholders(sql, [&](int i) {
                return QLatin1Char('\'') + values[i].value.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
                       + QLatin1Char('\'');
            });
            rows = db->connection().serverQuery(QStringLiteral("explain ") + sql, {});
        }
        QStringList plan;
        for (const Row &row : rows.rows)
            for (const QVariant &v : row)
                plan << v.toString();
        return plan.join(QLatin1Char('\n'));
    }

    // The first column of the rows, separated by blanks.
    std::string firstColumn(const QString &text, const QString &value)
    {
        const RowSet rows = db->open(text, {{QStringLiteral("p"), value}});
        QStringList out;
        for (const Row &r : rows.rows)
            out << r.value(0).toString().trimmed();
        return out.join(QLatin1Char(' ')).toStdString();
    }

    std::optional<ContractDatabase> db;
};

} // namespace

TEST_P(TextComparisonTest, PatternsAndEqualitiesFindTheSameRowsOnBothBackends)
{
    const QString neighbourhoodLike =
        QStringLiteral("select ID_BAIRRO from bairro where BAIRRO like :p and ID_BAIRRO >= 10 order by ID_BAIRRO");
    const QString neighbourhoodNotLike =
        QStringLiteral("select ID_BAIRRO from bairro where BAIRRO not like :p and ID_BAIRRO >= 10 order by ID_BAIRRO");
    const QString neighbourhoodIs =
        QStringLiteral("select ID_BAIRRO from bairro where BAIRRO = :p order by ID_BAIRRO");
    const QString clientName = QStringLiteral("select TELEFONE from vw_cliente_2008 where nome like :p order by TELEFONE");
    const QString clientAddress =
        QStringLiteral("select TELEFONE from vw_cliente_2008 where endereco like :p order by TELEFONE");
    const QString clientAddressIs =
        QStringLiteral("select TELEFONE from vw_cliente_2008 where endereco = :p order by TELEFONE");
    const QString streets = QStringLiteral("PROC_CONSULTA_LOGRADOURO :p");
    struct Case {
        const QString &text;
        const char *value;
        const char *rows; // the first column of the rows, in order
    };
    const Case cases[] = {
        // An indexed column: a prefix in any case of its letters; an unaccented
        // letter is another letter.
        {neighbourhoodLike, "JOÃO%", "10 12"},
        {neighbourhoodLike, "joão%", "10 12"},
        {neighbourhoodLike, "JOãO%", "10 12"},
        {neighbourhoodLike, "joao%", "11"},
        {neighbourhoodLike, "jo%", "10 11 12 17"},
        {neighbourhoodLike, "JO_O%", "10 11 12"},
        {neighbourhoodLike, "%ÃO%", "10 12 13"},
        {neighbourhoodLike, "%são%", "13"},
        {neighbourhoodLike, "%sé", "13 14"},
        {neighbourhoodLike, "josé", ""},
        {neighbourhoodLike, "praça da sé", "14"},
        {neighbourhoodLike, "ca_apava", "15"},
        {neighbourhoodLike, "ÁGUA%", "16"},
        {neighbourhoodLike, "água%", "16"},
        {neighbourhoodLike, "agua%", ""},
        {neighbourhoodLike, "%", "10 11 12 13 14 15 16 17 18"},
        {neighbourhoodNotLike, "joão%", "11 13 14 15 16 17 18"},
        {neighbourhoodNotLike, "%Ç%", "10 11 12 13 16 17 18"},
        {neighbourhoodLike, "JOÃO PESSOA", "10"},
        {neighbourhoodLike, "joão pesso_", "10"},
        {neighbourhoodLike, "JOÃO PESSOA%", "10"},
        {neighbourhoodLike, "JOÃO PESSOAS%", ""},
        {neighbourhoodLike, "JOÃO PESSOB%", ""},
        {neighbourhoodLike, "jo%ssoa", "10 11"},
        {neighbourhoodLike, "ENCRUZILHADA%", "18"},
        {neighbourhoodLike, "encruzilhad", ""},
        {neighbourhoodIs, "joão pessoa", "10"},
        {neighbourhoodIs, "JOÃO DE BARRO", "12"},
        {neighbourhoodIs, "Praça Da Sé", "14"},
        {neighbourhoodIs, "PRACA DA SE", ""},
        // The name search (an indexed column under a view) and the address
        // search (a text the view composes).
        {clientName, "JOÃO%", "32220001 32220004"},
        {clientName, "joão%", "32220001 32220004"},
        {clientName, "JOSÉ ÂNG%", "32220003"},
        {clientName, "%ângel%", "32220003 32220005"},
        {clientName, "JOAO%", "32220002"},
        {clientAddress, "rua são joão%", "32220001"},
        {clientAddress, "%constituição, 7", "32220003"},
        {clientAddress, "%CONSTITUIÇÃO%", "32220003 32220004"},
        {clientAddress, "TRAVESSA SÃO JOSÉ%", "32220005"},
        {clientAddressIs, "Rua São João, 10", "32220001"},
        // A procedure's own search, ordered by the street's name.
        {streets, "são jo%", "103 100"},
        {streets, "SAO JO%", "102"},
        {streets, "%ÇÃO", "101"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with '%2'").arg(c.text, QString::fromUtf8(c.value)).toStdString());
        EXPECT_EQ(firstColumn(c.text, QString::fromUtf8(c.value)), c.rows);
    }
}

TEST_P(TextComparisonTest, CaseVariantsCountAsOneText)
{
    db->exec("insert into bairro (ID_BAIRRO, BAIRRO) values (20, 'ESTAÇÃO'), (21, 'estação'), (22, 'Estação')");
    EXPECT_EQ(db->scalar("select count(distinct BAIRRO) from bairro where ID_BAIRRO between 20 and 22").toInt(), 1);
    EXPECT_EQ(db->scalar("select count(*) from bairro b join bairro o on o.BAIRRO = b.BAIRRO "
                         "where b.ID_BAIRRO = 20")
                  .toInt(),
              3);
}

// The searches by the beginning of a text (names, addresses, routes, streets)
// are served by an index of the column on both backends, through a view too:
// on PostgreSQL the index of the column's lower case, which citext's own
// index cannot serve LIKE with.
TEST_P(TextComparisonTest, SearchesByTheBeginningOfATextUseTheColumnsIndex)
{
    const bool sqlite = GetParam() == Backend::SQLite;
    // The test's tables are small enough to be read whole: the plan shows
    // whether the index can serve.
    if (!sqlite)
        db->exec("SET enable_seqscan = off");
    struct Case {
        const char *text;
        const char *value;
        const char *index;
    };
    const Case cases[] = {
        {"select * from vw_cliente_2008 where nome like :p", "MARIA%", "ix_cliente_nome"},
        {"select * from vw_cliente_2008 where nome like :p", "joão da s%", "ix_cliente_nome"},
        {"select * from vw_cliente_2008 where endereco like :p", "RUA SÃO%", "ix_cliente_endereco"},
        {"select * from vw_cliente_2008 where endereco like :p", "avenida da%", "ix_cliente_endereco"},
        {"SELECT * FROM VW_TRAJETO WHERE TRAJETO LIKE :p", "CENTRO/A%", "ix_trajeto2009_trajeto"},
        {"select ID_LOGRADOURO from logradouro where NOME_LOGRADOURO like :p", "são j%", "ix_logradouro_nome"},
    };
    for (const Case &c : cases) {
        const QString value = QString::fromUtf8(c.value);
        SCOPED_TRACE(QStringLiteral("%1 with '%2'").arg(QString::fromUtf8(c.text), value).toStdString());
        const QString plan = planOf(QString::fromUtf8(c.text), value);
        const QString index = QString::fromUtf8(c.index) + (sqlite ? QString() : QStringLiteral("_inicio"));
        EXPECT_TRUE(plan.contains(index, Qt::CaseInsensitive)) << plan.toStdString();
    }
}

// The address search returns thousands of clients at its fifth character:
// the client view reads what it needs of each from the address's index, never
// the client's row (on PostgreSQL where the row's page is known to be visible
// to everyone, as a vacuum leaves it).
TEST_P(TextComparisonTest, TheAddressSearchReadsTheClientsFromTheIndexAlone)
{
    const QString search = QStringLiteral("select * from vw_cliente_2008 where endereco like :p");
    if (GetParam() == Backend::SQLite) {
        const QString plan = planOf(search, QStringLiteral("RUA S%"));
        EXPECT_TRUE(plan.contains(QStringLiteral("USING COVERING INDEX ix_cliente_endereco"))) << plan.toStdString();
        return;
    }
    // A vacuum marks the pages visible once no transaction (another test's
    // included) may still not see the rows.
    for (int i = 0; i < 50; ++i) {
        db->exec("VACUUM ANALYZE cliente");
        if (db->scalar("select relallvisible = relpages from pg_class where oid = 'cliente'::regclass").toBool())
            break;
        QThread::msleep(100);
    }
    // The test's table is small enough to be read whole, or through a bitmap
    // of its pages: the plan shows whether the index can serve alone.
    db->exec("SET enable_seqscan = off");
    db->exec("SET enable_bitmapscan = off");
    for (const char *value : {"RUA S%", "avenida da%"}) {
        SCOPED_TRACE(value);
        const QString plan = planOf(search, QString::fromUtf8(value));
        EXPECT_TRUE(plan.contains(QStringLiteral("Index Only Scan using ix_cliente_endereco_inicio")))
            << plan.toStdString();
    }
}

RV_BOTH_BACKENDS(TextComparisonTest);

namespace {

// The database file as the stock sqlite3 shell sees it: the same library,
// none of the program's collations or functions.
class StockShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.emplace(Backend::SQLite);
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), shellName);
        plain.setDatabaseName(db->settings().sqliteFile());
        ASSERT_TRUE(plain.open()) << plain.lastError().text().toStdString();
    }

    void TearDown() override { QSqlDatabase::removeDatabase(shellName); }

    // The first column of the rows, separated by blanks.
    std::string shell(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(shellName, false));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(QLatin1Char(' ')).toStdString();
    }

    std::string program(const QString &sql)
    {
        QStringList out;
        for (const Row &r : db->connection().serverQuery(sql, {}).rows)
            out << r.value(0).toString();
        return out.join(QLatin1Char(' ')).toStdString();
    }

    const QString shellName = QStringLiteral("stock-shell-") + QUuid::createUuid().toString(QUuid::Id128);
    std::optional<ContractDatabase> db;
};

} // namespace

TEST_F(StockShellTest, TheShellReadsEveryViewAndKeepsTheIndexesValid)
{
    // The program writes upper-case texts with accents; the shell finds its
    // indexes in order and reads every view.
    db->exec("insert into bairro (ID_BAIRRO, BAIRRO) values (10, 'SÃO JOSÉ'), (11, 'SANTO ANTÔNIO'), "
             "(12, 'SÃO CRISTÓVÃO'), (13, 'ÁGUA FRIA'), (14, 'SAO JOSE'), (15, 'ÔNIBUS × TREM'), (16, 'ÖSTERREICH')");
    EXPECT_EQ(shell(QStringLiteral("PRAGMA integrity_check")), "ok");
    const RowSet views =
        db->connection().serverQuery(QStringLiteral("select name from sqlite_master where type = 'view'"), {});
    ASSERT_FALSE(views.rows.isEmpty());
    for (const Row &view : views.rows)
        shell(QStringLiteral("select * from %1 limit 1").arg(view.value(0).toString()));
    // The shell's own NOCASE folds A to Z only.
    EXPECT_EQ(shell(QStringLiteral("select ID_BAIRRO from bairro where BAIRRO = 'sÃo josÉ'")),
              "10");
    EXPECT_EQ(shell(QStringLiteral("select ID_BAIRRO from bairro where BAIRRO like 'sÃo%' order by 1")),
              "10 12");

    // The shell writes upper-case texts; the program finds them through the index.
    shell(QStringLiteral("insert into bairro (ID_BAIRRO, BAIRRO) values (20, 'SÃO JOÃO'), (21, 'JOÃO PESSOA'), "
                         "(22, 'ÂNGELO × FILHO')"));
    EXPECT_EQ(program(QStringLiteral("PRAGMA integrity_check")), "ok");
    EXPECT_EQ(program(QStringLiteral("select ID_BAIRRO from bairro where BAIRRO = 'são joão'")),
              "20");
    EXPECT_EQ(program(QStringLiteral("select ID_BAIRRO from bairro indexed by ix_bairro_nome "
                                     "where BAIRRO >= 'joão' and BAIRRO < 'joãp'")),
              "21");
}

TEST_F(StockShellTest, UpperCaseTextsSortAsTheShellSortsThem)
{
    shell(QStringLiteral("create table palavra (p varchar(50) collate nocase)"));
    for (const char *word : {"ÁGUA", "AGUA", "ABACAXI", "ÂNCORA", "ÖSTERREICH", "Ö×", "ÕES", "ÔNIBUS", "×", "ß",
                             "STRAßE", "STRASSE", "ÇÃO", "CAO", "ÉDSON", "EDSON", "Z", "ª", "º", "1º", "10",
                             "ÝÞ", "ÀÈÌÒÙ", "ÉÊË", "ÍÎÏ", "ÑANDU", "NANDU", "@", "[", "_", "~"}) {
        QSqlQuery q(QSqlDatabase::database(shellName, false));
        q.prepare(QStringLiteral("insert into palavra values (?)"));
        q.addBindValue(QString::fromUtf8(word));
        ASSERT_TRUE(q.exec());
    }
    EXPECT_EQ(program(QStringLiteral("select p from palavra order by p")),
              shell(QStringLiteral("select p from palavra order by p")));
}
