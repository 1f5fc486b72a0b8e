// A SQLite database that cannot grow any more while orders are stored
// (max_page_count gives SQLite's "database or disk is full", as a full disk
// does): the order is refused with a clear message, nothing of it is kept,
// the file stays intact and the program goes on, storing again once there is
// room.
#include "DrillSupport.h"

#include "data/Errors.h"
#include "data/Transaction.h"
#include "tests/support/ContractDatabase.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

TEST(DiskFullDrill, AnOrderThatFindsTheDiskFullIsRefusedClearlyAndNothingIsLost)
{
    ContractDatabase db(Backend::SQLite);
    Connection &c = db.connection();
    storeOrder(c, QStringLiteral("antes"));
    const qint64 pages = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));

    QString error;
    int stored = 0;
    for (int n = 1; n <= 20000 && error.isEmpty(); ++n) {
        try {
            storeOrder(c, QStringLiteral("cheio-%1").arg(n));
            ++stored;
        } catch (const DatabaseError &e) {
            error = e.text();
        }
    }
    ASSERT_FALSE(error.isEmpty()) << "the database never filled";
    EXPECT_TRUE(error.startsWith(QStringLiteral("O disco do banco de dados está cheio: nada desta operação foi "
                                                "registrado.")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("database or disk is full"))) << error.toStdString();

    // The program goes on: it reads, and a press of several writes on the
    // full disk is refused whole.
    EXPECT_EQ(db.count(QStringLiteral("pedido")), stored + 1);
    EXPECT_THROW(
        {
            Transaction press(c);
            storeOrder(c, QStringLiteral("lote-1"));
            for (int n = 2; n < 200; ++n)
                storeOrder(c, QStringLiteral("lote-%1").arg(n));
            press.commit();
        },
        DatabaseError);
    EXPECT_EQ(db.count(QStringLiteral("pedido")), stored + 1);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // Room again (the disk freed): the next order is stored.
    db.exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    storeOrder(c, QStringLiteral("depois"));
    EXPECT_EQ(db.count(QStringLiteral("pedido")), stored + 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from pedido where OBS = 'antes'")).toInt(), 1);
}
