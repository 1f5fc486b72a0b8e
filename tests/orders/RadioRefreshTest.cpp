// The list of rented radios, refreshed every second off the window's thread
// (the tests run the refresh themselves and wait for its answer), and what the
// refresh does while the database fails or cannot be reached.
#include "MainWindowFixture.h"

#include "db/Contract.h"
#include "login/Tfrmlog.h"
#include "tests/support/CourierFixture.h"
#include "tests/support/TcpRelay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <QScopeGuard>

#include <atomic>
#include <functional>
#include <stdexcept>

using namespace rv;
using namespace rv::test;

namespace {

// Answers through the scripted messages, after running a step of the test
// while the message is "showing" (the moment a real box runs its own loop
// and the timer goes on ticking).
class MessagesWithAStepInside final : public MessageService {
public:
    explicit MessagesWithAStepInside(MessageService &answers) : m_answers(answers) {}
    std::function<void(const MessageRequest &)> inside;

    MessageButton ask(const MessageRequest &request) override
    {
        if (inside)
            inside(request);
        return m_answers.ask(request);
    }

private:
    MessageService &m_answers;
};

QStringList entries(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class RadioRefreshTest : public MainWindowTest {
protected:
    // The rentals table out of reach and back: the refresh procedure fails meanwhile.
    void breakRentals() { db().exec(QStringLiteral("alter table tb_locacao_radio rename to tb_locacao_radio_fora")); }
    void repairRentals() { db().exec(QStringLiteral("alter table tb_locacao_radio_fora rename to tb_locacao_radio")); }
    QString count() { return find<QLabel>(&window(), QStringLiteral("lbltotalradio"))->text(); }
    // Ticks until one sends a run (each run's answer waited for); 0 when none did within limit ticks.
    int ticksUntilARun(int limit = 40)
    {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            const qint64 before = radioRefresh().runsStarted();
            refreshNow();
            if (radioRefresh().runsStarted() > before)
                return ticks;
        }
        return 0;
    }
};

TEST_P(RadioRefreshTest, ANewRentalShowsWithinTwoRefreshes)
{
    openMainWindow();
    stopRefresh();
    const QStringList three = {QStringLiteral("012 - 1234 - JOSE DA SILVA"), QStringLiteral("013 - 120 - ANTONIO LIMA"),
                               QStringLiteral("014 - 1001 - CARLOS NUNES")};
    EXPECT_EQ(entries(list("lstMotoqueiroRadio")), three);
    refreshNow();
    EXPECT_EQ(count(), QStringLiteral("3"));

    rent(db(), 15, 205, 10);
    window().timerTimer(); // the run goes out; the list waits for its rows
    EXPECT_EQ(list("lstMotoqueiroRadio")->count(), 3);
    waitForRefresh();
    EXPECT_EQ(list("lstMotoqueiroRadio")->count(), 4);
    EXPECT_EQ(list("lstMotoqueiroRadio")->item(3)->text(), QStringLiteral("015 - 205 - PAULO REIS"));
    EXPECT_EQ(count(), QStringLiteral("4"));
    // The courier list was loaded once; leaving the field checks the fresh rows.
    EXPECT_EQ(list("lstMotoqueiro")->count(), 3);
    EXPECT_TRUE(window().refreshStatus().isEmpty());
}

TEST_P(RadioRefreshTest, AnUnchangedListKeepsTheEntryTheAttendantPicked)
{
    openMainWindow();
    stopRefresh();
    QListWidget *radios = list("lstMotoqueiroRadio");
    clickItem(radios, 1);
    ASSERT_EQ(radios->currentRow(), 1);
    refreshNow();
    refreshNow();
    EXPECT_EQ(radios->currentRow(), 1);
    EXPECT_EQ(radios->count(), 3);
}

TEST_P(RadioRefreshTest, AFailingRefreshIsReportedOnceAndItsRecoveryIsShown)
{
    MessagesWithAStepInside service(messages);
    AppContext context(modules(), service, clock);
    const auto closing = qScopeGuard([this] { closeMainWindow(); }); // before the context goes
    openMainWindowIn(context);
    stopRefresh();
    refreshNow();
    const QStringList before = entries(list("lstMotoqueiroRadio"));

    // While the error box shows, the timer ticks on: those ticks run nothing.
    qint64 runsDuringTheBox = -1;
    service.inside = [&](const MessageRequest &request) {
        if (request.icon != MessageIcon::Error)
            return;
        const qint64 sent = radioRefresh().runsStarted();
        window().timerTimer();
        window().timerTimer();
        runsDuringTheBox = radioRefresh().runsStarted() - sent;
    };
    breakRentals();
    ExpectedMessage failure;
    failure.icon = MessageIcon::Error;
    failure.title = QStringLiteral("Ravelto");
    messages.expect(failure);
    refreshNow();
    messages.verify();
    EXPECT_EQ(runsDuringTheBox, 0);
    EXPECT_EQ(messages.requests().size(), 2); // the welcome and the one failure
    EXPECT_TRUE(messages.requests().last().text.contains(QStringLiteral("tb_locacao_radio")))
        << "the database's own text: " << messages.requests().last().text.toStdString();
    EXPECT_TRUE(window().refreshStatus().contains(QStringLiteral("Sem comunicação"))) << window().refreshStatus().toStdString();
    EXPECT_EQ(entries(list("lstMotoqueiroRadio")), before); // the last list stays

    // While it fails the refresh is tried again less and less often, quietly.
    for (int gap : {2, 4, 8, 16, 16})
        EXPECT_EQ(ticksUntilARun(), gap);
    EXPECT_EQ(messages.requests().size(), 2);

    // Back: no box, the status line says so, the list goes on.
    repairRentals();
    rent(db(), 15, 205, 10);
    EXPECT_EQ(ticksUntilARun(), 16);
    EXPECT_EQ(messages.requests().size(), 2);
    EXPECT_EQ(window().refreshStatus(), QStringLiteral("Comunicação com o banco de dados restabelecida às 10:00:00."));
    EXPECT_EQ(list("lstMotoqueiroRadio")->count(), 4);
    EXPECT_EQ(count(), QStringLiteral("4"));
    // Every tick runs it again.
    EXPECT_EQ(ticksUntilARun(), 1);

    // A later failure is a new one, reported again, and the waits start short again.
    breakRentals();
    messages.expect(failure);
    refreshNow();
    EXPECT_EQ(messages.requests().size(), 3);
    EXPECT_EQ(ticksUntilARun(), 2);
    repairRentals();
}

TEST_P(RadioRefreshTest, AnErrorThatIsNotTheDatabasesIsReportedOnceAndTheWindowGoesOn)
{
    // prs_radio_locado fails, when told to, with an error of no kind of ours.
    std::atomic<bool> failing{false};
    ProcedureRegistry procedures = db::contractProcedures();
    ProcedureDef holders = *procedures.find(QStringLiteral("prs_radio_locado"));
    holders.handler = [&failing, real = holders.handler](ServerContext &ctx, const ProcedureArgs &args) {
        if (failing)
            throw std::runtime_error("falha inesperada no servidor");
        return real(ctx, args);
    };
    procedures.add(holders);
    DataModules ownModules(db().settings(), &procedures);
    AppContext context(ownModules, messages, clock);
    const auto closing = qScopeGuard([this] { closeMainWindow(); }); // before the modules go
    openMainWindowIn(context);
    stopRefresh();
    refreshNow();

    failing = true;
    messages.expectError(QStringLiteral("falha inesperada no servidor"));
    for (int tick = 0; tick < 4; ++tick)
        refreshNow();
    messages.verify();
    EXPECT_EQ(messages.requests().size(), 2);
    EXPECT_TRUE(window().refreshStatus().contains(QStringLiteral("Sem comunicação")));

    failing = false;
    EXPECT_GT(ticksUntilARun(), 0);
    EXPECT_TRUE(window().refreshStatus().contains(QStringLiteral("restabelecida"))) << window().refreshStatus().toStdString();
    EXPECT_EQ(messages.requests().size(), 2);
    EXPECT_EQ(count(), QStringLiteral("3"));
}

TEST_P(RadioRefreshTest, AStalledNetworkPathIsReportedWhileTheWindowAnswersAndTheSeatRecoversByItself)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a network path to a server";
    // The seat reaches the server over TCP through a relay that can stop
    // forwarding without closing anything.
    TcpRelay relay(TcpRelay::testServerSocket());
    QList<QPair<QString, QString>> throughRelay;
    for (const auto &p : db().settings().pairs())
        if (p.first != QLatin1String("HostName") && p.first != QLatin1String("Port"))
            throughRelay.append(p);
    throughRelay.append({QStringLiteral("HostName"), QStringLiteral("127.0.0.1")});
    throughRelay.append({QStringLiteral("Port"), QString::number(relay.port())});
    DataModules seat(ConnectionSettings::fromPairs(throughRelay), &db::contractProcedures());
    AppContext context(seat, messages, clock);
    const auto closing = qScopeGuard([this] { closeMainWindow(); }); // before the modules go
    openMainWindowIn(context);
    // The window's own timer drives the refresh, as at the desk.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count() == QLatin1String("3"); }, 10000));
    EXPECT_GE(relay.accepted(), 2); // the window's connection and the refresh's

    // The longest the window went without answering its events, measured by a
    // timer of its own thread.
    QElapsedTimer sinceBeat;
    qint64 longestSilenceMs = 0;
    QTimer heartbeat;
    heartbeat.setInterval(20);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longestSilenceMs = qMax(longestSilenceMs, sinceBeat.restart());
    });

    ExpectedMessage failure;
    failure.icon = MessageIcon::Error;
    messages.expect(failure);
    relay.hold();
    QElapsedTimer stalled;
    stalled.start();
    sinceBeat.start();
    heartbeat.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return messages.requests().size() == 2; }, 25000)) << "no failure reported";
    const qint64 reportedAfterMs = stalled.elapsed();
    EXPECT_LT(reportedAfterMs, 15000);
    EXPECT_TRUE(window().refreshStatus().contains(QStringLiteral("Sem comunicação")));
    EXPECT_EQ(count(), QStringLiteral("3")); // the last list stays
    // And a few more seconds of the dead path, the refresh trying again meanwhile.
    QTest::qWait(3000);
    EXPECT_LT(longestSilenceMs, 2000) << "the window stopped answering for " << longestSilenceMs << " ms";

    relay.release();
    rent(db(), 15, 205, 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().refreshStatus().contains(QStringLiteral("restabelecida")); },
                                40000))
        << window().refreshStatus().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return count() == QLatin1String("4"); }, 5000));
    EXPECT_EQ(messages.requests().size(), 2); // the failure was reported once
    EXPECT_LT(longestSilenceMs, 2000) << "the window stopped answering for " << longestSilenceMs << " ms";
    heartbeat.stop();
    std::printf("failure reported after %lld ms; the window's longest silence %lld ms\n",
                static_cast<long long>(reportedAfterMs), static_cast<long long>(longestSilenceMs));
}

TEST_P(RadioRefreshTest, TheRefreshRunsWhileTheLoginShows)
{
    bool ticking = false;
    onModal<Tfrmlog>([&](Tfrmlog &frmlog) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *main = qobject_cast<TfrmPrincipal *>(w)) {
                ticking = find<QTimer>(main, QStringLiteral("timer"))->isActive();
                main->timerTimer();
                auto *refresh = find<BackgroundQuery>(main, QStringLiteral("radioRefresh"));
                EXPECT_TRUE(QTest::qWaitFor([&] { return !refresh->running(); }, 30000));
                EXPECT_EQ(find<QLabel>(main, QStringLiteral("lbltotalradio"))->text(), QStringLiteral("3"));
            }
        click(find<QPushButton>(&frmlog, QStringLiteral("btnCancela")));
    });
    TfrmPrincipal main(ctx());
    EXPECT_TRUE(ticking);
    // The program ends: the refresh stops with the connection closed.
    EXPECT_FALSE(find<QTimer>(&main, QStringLiteral("timer"))->isActive());
    EXPECT_FALSE(modules().connection().isOpen());
}

RV_BOTH_BACKENDS(RadioRefreshTest);
