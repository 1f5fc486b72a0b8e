// The PostgreSQL server restarts in the middle of a shift (pg_ctl restart,
// fast and then immediate) while two seats store orders and a refresh runs:
// each seat's failing statement is reported, its next one reconnects, the
// refresh recovers by itself, and no order is lost or stored twice.
//
// The drill restarts the test server that every other test uses, so ctest
// runs it alone (RUN_SERIAL).
#include "DrillSupport.h"

#include "data/BackgroundQuery.h"
#include "data/Errors.h"
#include "db/Contract.h"
#include "tests/support/ContractDatabase.h"

#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace rv;
using namespace rv::test;

namespace {

struct Press {
    QString mark;
    bool ok = false;
    QString error;
    bool outcomeUnknown = false;
};

// A seat storing an order every few milliseconds, keeping what each press was told.
class OrderSeat {
public:
    OrderSeat(int number, ConnectionSettings settings) : m_number(number), m_settings(std::move(settings)) {}
    ~OrderSeat() { stop(); }

    void start()
    {
        m_thread = std::thread([this] {
            Connection c(m_settings, &db::contractProcedures());
            for (int n = 1; !m_stop; ++n) {
                Press p;
                p.mark = QStringLiteral("seat%1-%2").arg(m_number).arg(n);
                try {
                    storeOrder(c, p.mark);
                    p.ok = true;
                } catch (const Error &e) {
                    p.error = e.text();
                    p.outcomeUnknown = Connection::outcomeUnknown(e);
                }
                {
                    std::lock_guard lock(m_mutex);
                    m_presses.append(p);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
            }
        });
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    QList<Press> presses()
    {
        std::lock_guard lock(m_mutex);
        return m_presses;
    }
    int succeeded()
    {
        std::lock_guard lock(m_mutex);
        return int(std::count_if(m_presses.begin(), m_presses.end(), [](const Press &p) { return p.ok; }));
    }

private:
    int m_number;
    ConnectionSettings m_settings;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    QList<Press> m_presses;
};

} // namespace

TEST(ServerRestartDrill, SeatsReconnectAfterRestartsAndEveryReportedOrderIsStoredOnce)
{
    RV_REQUIRE_BACKEND(Backend::PostgreSQL);
    if (!serverToolsKnown())
        GTEST_SKIP() << "the test server's folder is unknown (RAVELTO_PG_DATA)";
    ContractDatabase db(Backend::PostgreSQL);
    // The test server commits asynchronously for speed; a centre's server
    // does not (synchronous_commit on, its default), and an immediate
    // restart must not lose what a seat was told is stored.
    auto pairs = db.settings().pairs();
    pairs.append({QStringLiteral("options"), QStringLiteral("-c synchronous_commit=on")});
    const ConnectionSettings seatSettings = ConnectionSettings::fromPairs(pairs);

    OrderSeat first(1, seatSettings), second(2, seatSettings);
    BackgroundQuery refresh(seatSettings, &db::contractProcedures(), QStringLiteral("exec prs_radio_locado"));
    int refreshed = 0, refreshFailed = 0;
    QObject::connect(&refresh, &BackgroundQuery::rowsReady, [&](const RowSet &) { ++refreshed; });
    QObject::connect(&refresh, &BackgroundQuery::failed, [&](const QString &) { ++refreshFailed; });
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, [&] { refresh.start(); });
    tick.start();
    first.start();
    second.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.succeeded() >= 5 && second.succeeded() >= 5 && refreshed > 0; },
                                15000));

    for (const char *mode : {"fast", "immediate"}) {
        SCOPED_TRACE(mode);
        QString out;
        const int status = runServerTool(
            QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), qEnvironmentVariable("RAVELTO_PG_DATA"), QStringLiteral("-l"),
             qEnvironmentVariable("RAVELTO_PG_HOST") + QStringLiteral("/server.log"), QStringLiteral("-w"),
             QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-m"), QLatin1String(mode),
             QStringLiteral("restart")},
            &out);
        ASSERT_EQ(status, 0) << out.toStdString();
        // Every seat stores again by itself, and so does the refresh.
        const int before1 = first.succeeded(), before2 = second.succeeded(), refreshedBefore = refreshed;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return first.succeeded() > before1 + 3 && second.succeeded() > before2 + 3 && refreshed > refreshedBefore; },
            20000))
            << "seats " << first.succeeded() - before1 << ", " << second.succeeded() - before2 << "; refresh "
            << refreshed - refreshedBefore;
    }
    first.stop();
    second.stop();
    tick.stop();

    // What each press was told against what the database holds.
    Connection after(db.settings(), nullptr); // the fixture's own connection died with the server
    const RowSet stored = after.serverQuery(QStringLiteral("select OBS, count(*) from pedido group by OBS"), {});
    QSet<QString> inDatabase;
    for (const Row &r : stored.rows) {
        EXPECT_EQ(r[1].toInt(), 1) << r[0].toString().toStdString() << " stored twice";
        inDatabase.insert(r[0].toString().trimmed());
    }
    int told = 0, failed = 0, unknownStored = 0;
    for (OrderSeat *seat : {&first, &second}) {
        int seatFailed = 0;
        for (const Press &p : seat->presses()) {
            if (p.ok) {
                ++told;
                EXPECT_TRUE(inDatabase.contains(p.mark)) << p.mark.toStdString() << " was reported stored and is missing";
                continue;
            }
            ++failed;
            ++seatFailed;
            EXPECT_FALSE(p.error.isEmpty());
            if (p.outcomeUnknown)
                unknownStored += inDatabase.contains(p.mark);
            else
                EXPECT_FALSE(inDatabase.contains(p.mark)) << p.mark.toStdString() << " failed and was stored: "
                                                          << p.error.toStdString();
        }
        // Each restart cut the seat's connection: its next statement failed.
        EXPECT_GE(seatFailed, 2);
    }
    // The only orders beyond those reported stored are presses reported as
    // of unknown outcome (the server went between the commit and its answer).
    EXPECT_EQ(inDatabase.size(), told + unknownStored);
    EXPECT_GT(refreshFailed, 0);
    std::printf("orders reported stored %d, failed presses %d (of unknown outcome and stored: %d), refresh runs %d "
                "(failed %d)\n",
                told, failed, unknownStored, refreshed, refreshFailed);
}
