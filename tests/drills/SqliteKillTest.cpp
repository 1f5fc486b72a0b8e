// The program is killed (SIGKILL) while it stores orders on SQLite, at
// random moments, a bounded number of rounds: after each kill the database
// passes its integrity check and holds every order the program had reported
// stored before it died, each once.
#include "DrillSupport.h"

#include "tests/support/ContractDatabase.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

TEST(SqliteKillDrill, EveryOrderReportedBeforeTheKillIsThereAndTheFileIsIntact)
{
    ContractDatabase db(Backend::SQLite);
    // The settings the program runs with, chosen for this (docs/database.md).
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
    const QString file = db.settings().sqliteFile();
    db.connection().close();

    QRandomGenerator random(20261212);
    QSet<QString> reported;
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.start(QStringLiteral(RAVELTO_ORDER_WRITER), {file, QStringLiteral("r%1").arg(round)});
        ASSERT_TRUE(writer.waitForStarted());
        // A few orders first, then the kill at a random moment of the loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return writer.canReadLine(); }, 15000))
            << writer.readAllStandardError().toStdString();
        QTest::qWait(int(random.bounded(20, 400)));
        writer.kill(); // SIGKILL
        writer.waitForFinished();
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();
        for (const QByteArray &line : writer.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                reported.insert(QStringLiteral("r%1-%2").arg(round).arg(QString::fromLatin1(line.trimmed())));

        Connection after(db.settings(), nullptr);
        EXPECT_EQ(after.serverQuery(QStringLiteral("PRAGMA integrity_check"), {}).rows.value(0).value(0).toString(),
                  QStringLiteral("ok"));
        QSet<QString> stored;
        for (const Row &r : after.serverQuery(QStringLiteral("select OBS from pedido"), {}).rows) {
            const QString mark = r[0].toString().trimmed();
            EXPECT_FALSE(stored.contains(mark)) << mark.toStdString() << " stored twice";
            stored.insert(mark);
        }
        for (const QString &mark : std::as_const(reported))
            EXPECT_TRUE(stored.contains(mark)) << mark.toStdString() << " was reported stored and is missing";
        // At most the press under way when the kill came is there unreported.
        EXPECT_LE(stored.size(), reported.size() + round);
    }
    EXPECT_GT(reported.size(), 6);
}
