// The main window's status line at a glance: the database the seat works on,
// the user, the caller identification's source, and the server out of reach.
#include "MainWindowFixture.h"

#include <QFileInfo>

using namespace rv;
using namespace rv::test;

class StatusLineTest : public MainWindowTest {
protected:
    // Renaming the rentals table makes the refresh procedure fail until repairRentals puts the
    // name back, so a test can break and recover the server's side at will.
    void breakRentals() { db().exec(QStringLiteral("alter table tb_locacao_radio rename to tb_locacao_radio_fora")); }
    void repairRentals() { db().exec(QStringLiteral("alter table tb_locacao_radio_fora rename to tb_locacao_radio")); }

    // What the attendant would read out to whoever looks after the seats.
    QString expectedDatabase()
    {
        // The line is expected to name the database by the seat's own connection settings, so the
        // test follows whichever backend it runs on.
        const ConnectionSettings &s = modules().connection().settings();
        if (GetParam() == Backend::SQLite)
            return QFileInfo(s.sqliteFile()).fileName();
        return s.value(QStringLiteral("HostName")) + QLatin1Char('/') + s.value(QStringLiteral("Database"));
    }
};

TEST_P(StatusLineTest, TheDatabaseTheUserAndTheCallerIdSourceAtAGlance)
{
    openMainWindow();
    stopRefresh();
    const QString database = expectedDatabase();
    // An empty name would let the comparisons below pass on a line that names no database at all.
    ASSERT_FALSE(database.isEmpty());
    EXPECT_EQ(window().statusLine(), QStringLiteral("Banco: %1 | Usuário: ATENDENTE").arg(database));

    // The caller identification says where it listens; until then nothing is claimed.
    window().setCallerIdState(QStringLiteral("porta /dev/ttyS0, aguardando chamadas"));
    EXPECT_EQ(window().statusLine(),
              QStringLiteral("Identificador: porta /dev/ttyS0, aguardando chamadas | Banco: %1 | Usuário: ATENDENTE")
                  .arg(database));
    // Passed with false, the state still comes first on the line, ahead of the database part.
    window().setCallerIdState(QStringLiteral("sem resposta do aparelho"), false);
    EXPECT_TRUE(window().statusLine().startsWith(QStringLiteral("Identificador: sem resposta do aparelho | ")));
    // An empty state takes the whole Identificador part off the line.
    window().setCallerIdState(QString());
    EXPECT_FALSE(window().statusLine().contains(QStringLiteral("Identificador")));
}

TEST_P(StatusLineTest, AServerOutOfReachIsSaidPlainlyAndItsReturnToo)
{
    openMainWindow();
    stopRefresh();
    // One good refresh before the table goes, so the failure below comes from the rename alone.
    refreshNow();
    const QString database = expectedDatabase();

    breakRentals();
    ExpectedMessage failure;
    failure.icon = MessageIcon::Error;
    failure.title = QStringLiteral("Ravelto");
    messages.expect(failure);
    refreshNow();
    messages.verify();
    const QString line = window().statusLine();
    // While out of reach the database part itself carries the mark, besides the separate notice
    // checked next.
    EXPECT_TRUE(line.contains(QStringLiteral("Banco: %1 (sem comunicação)").arg(database))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("Sem comunicação com o banco de dados"))) << line.toStdString();

    repairRentals();
    // After a failure the refresh does not run on every tick, so this ticks up to 40 times and
    // stops as soon as the mark is gone.
    for (int tick = 0; tick < 40 && window().statusLine().contains(QStringLiteral("(sem comunicação)")); ++tick)
        refreshNow();
    EXPECT_TRUE(window().statusLine().contains(QStringLiteral("restabelecida"))) << window().statusLine().toStdString();
    // Once recovered, the usual database and user parts follow the restored notice.
    EXPECT_TRUE(window().statusLine().contains(QStringLiteral("| Banco: %1 | Usuário: ATENDENTE").arg(database)))
        << window().statusLine().toStdString();
}

RV_BOTH_BACKENDS(StatusLineTest);
