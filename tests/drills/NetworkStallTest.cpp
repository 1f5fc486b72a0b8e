// The network path to the server stalls (connected, forwarding nothing) in
// the middle of a rental at the desk: the press fails within the statement
// deadline and says what is known of its outcome, the attendant is never told
// a failure where the rental may be recorded, and once the path is back the
// rental screen, typed again, shows what the server really holds.
#include "tests/orders/MainWindowFixture.h"
#include "tests/radios/RadioDeskFixture.h"

#include "data/Connection.h"
#include "db/Contract.h"
#include "radios/TfrmRadioLocar.h"
#include "tests/support/CourierFixture.h"
#include "tests/support/TcpRelay.h"
#include "tests/support/TestDatabase.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

const QString Confirm = QStringLiteral("Deseja concluir a locação ?");
const QString Rented = QStringLiteral("locacão realizada com sucesso !");
const QString Held = QStringLiteral("Motoqueiro já tem Rádio locado ");
const QString NoAnswer = QStringLiteral("O banco de dados não respondeu em 3 segundos.");
const QString MayHaveBeenRecorded = QStringLiteral("a operação pode ter sido registrada. Confira antes de repeti-la.");
const QString NotRecorded = QStringLiteral("nada desta operação foi registrado.");
constexpr int DeadlineMs = 3000;

} // namespace

// The seat's settings reaching the server through the relay, with a short deadline.
ConnectionSettings throughRelay(const ConnectionSettings &settings, const TcpRelay &relay)
{
    QList<QPair<QString, QString>> pairs;
    for (const auto &p : settings.pairs())
        if (p.first != QLatin1String("HostName") && p.first != QLatin1String("Port"))
            pairs.append(p);
    pairs.append({QStringLiteral("HostName"), QStringLiteral("127.0.0.1")});
    pairs.append({QStringLiteral("Port"), QString::number(relay.port())});
    pairs.append({QStringLiteral("Statement_Deadline"), QString::number(DeadlineMs / 1000)});
    return ConnectionSettings::fromPairs(pairs);
}

class NetworkStallTest : public MoneyDeskTest {
protected:
    void seed(ContractDatabase &db) override
    {
        MoneyDeskTest::seed(db);
        // A courier and a free radio for each case.
        for (int i = 1; i <= 3; ++i) {
            addCourier(db, 3000 + i, QStringLiteral("MOTOQUEIRO %1").arg(i), 1, 1, 50);
            addRadio(db, 30 + i, QStringLiteral("SN-03%1").arg(i));
        }
    }

    qint64 heldBy(qint64 matricula)
    {
        return db().scalar(QStringLiteral("select count(*) from tb_locacao_radio "
                                          "where Nr_Matricula = ? and Dt_Devolucao is null"),
                           {matricula})
            .toLongLong();
    }
};

TEST_P(NetworkStallTest, ARentalCutByAStalledPathSaysWhatIsKnownAndTheScreenShowsTheTruthAfterwards)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a network path to a server";
    struct Case {
        const char *what;
        QByteArray stallAt;
        TcpRelay::Stall how;
        QString says;
        bool recorded; // what the server holds afterwards
    };
    const Case cases[] = {
        {"the rental's insert lost on the way", "insert into tb_locacao_radio", TcpRelay::Lost, NotRecorded, false},
        {"the COMMIT lost on the way", "COMMIT", TcpRelay::Lost, MayHaveBeenRecorded, false},
        {"the COMMIT recorded, its answer lost", "COMMIT", TcpRelay::Forwarded, MayHaveBeenRecorded, true},
    };
    int number = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ++number;
        const QString matricula = QString::number(3000 + number);
        const QString radio = QStringLiteral("0%1").arg(30 + number);
        TcpRelay relay(TcpRelay::testServerSocket());
        DataModules seat(throughRelay(db().settings(), relay), &db::contractProcedures());
        ASSERT_EQ(seat.connection().statementDeadline(), DeadlineMs);
        AppContext context(seat, messages, clock);
        context.user = ctx().user;
        context.desktop = &desktop;
        TfrmRadioLocar screen(context);
        showWindow(&screen);
        auto *edtMatricula = find<QLineEdit>(&screen, QStringLiteral("edtMatricula"));
        type(edtMatricula, matricula);
        type(find<QLineEdit>(&screen, QStringLiteral("edtRadio")), radio);
        type(find<QLineEdit>(&screen, QStringLiteral("edtvalorpagamento")), QStringLiteral("5"));
        const qint64 rentalsBefore = rentalCount(db());

        relay.stallAt(k.stallAt, k.how);
        messages.expect(Confirm, MessageButton::Yes);
        ExpectedMessage failure;
        failure.icon = MessageIcon::Error;
        messages.expect(failure);
        QElapsedTimer pressed;
        pressed.start();
        click(find<QPushButton>(&screen, QStringLiteral("btnLocar")));
        const qint64 reportedAfterMs = pressed.elapsed();
        messages.verify();
        EXPECT_TRUE(relay.stalled()) << "the path never stalled at " << k.stallAt.constData();
        const QString text = messages.requests().last().text;
        EXPECT_TRUE(text.contains(k.says)) << text.toStdString();
        EXPECT_TRUE(text.contains(NoAnswer)) << text.toStdString();
        EXPECT_FALSE(text.contains(Rented));
        EXPECT_GE(reportedAfterMs, DeadlineMs - 100);
        EXPECT_LT(reportedAfterMs, DeadlineMs + 4000) << "the failure came late";

        // The path comes back; the screen goes on, and typed again it shows
        // what the server holds.
        relay.release();
        EXPECT_EQ(heldBy(3000 + number), k.recorded ? 1 : 0);
        EXPECT_EQ(rentalCount(db()), rentalsBefore + (k.recorded ? 1 : 0));
        erase(edtMatricula);
        if (k.recorded) {
            messages.expectError(Held);
            type(edtMatricula, matricula);
            messages.verify();
        } else {
            type(edtMatricula, matricula);
            messages.verify(); // no message: the courier holds no radio
            messages.expect(Confirm, MessageButton::Yes);
            messages.expect(Rented);
            messages.expect(QStringLiteral("Motoqueiro com Mensalidade Quitada")); // he owed nothing before
            click(find<QPushButton>(&screen, QStringLiteral("btnLocar")));
            messages.verify();
            EXPECT_EQ(heldBy(3000 + number), 1);
        }
        messages.clear();
    }
}

RV_BOTH_BACKENDS(NetworkStallTest);

// The main window over a stalled path: the caller lookup of the eighth digit
// fails within the deadline while the refresh fails on its own thread, the
// window answers again at once, and the lookup works when the path is back.
class WindowOnAStalledPathTest : public MainWindowTest {};

TEST_P(WindowOnAStalledPathTest, TheWindowReportsTheLookupWithinItsDeadlineAndGoesOnWhenThePathIsBack)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a network path to a server";
    TcpRelay relay(TcpRelay::testServerSocket());
    DataModules seat(throughRelay(db().settings(), relay), &db::contractProcedures());
    AppContext context(seat, messages, clock);
    const auto closing = qScopeGuard([this] { closeMainWindow(); }); // before the modules go
    openMainWindowIn(context);
    type(edit("edtTelefone"), QString::number(Maria).left(7));

    // The longest the window went without answering its events.
    QElapsedTimer sinceBeat;
    qint64 longestSilenceMs = 0;
    QTimer heartbeat;
    heartbeat.setInterval(20);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { longestSilenceMs = qMax(longestSilenceMs, sinceBeat.restart()); });

    relay.hold();
    sinceBeat.start();
    heartbeat.start();
    ExpectedMessage failure;
    failure.icon = MessageIcon::Error;
    failure.text = NoAnswer;
    messages.expect(failure);
    QElapsedTimer typed;
    typed.start();
    type(edit("edtTelefone"), QString::number(Maria).right(1));
    const qint64 reportedAfterMs = typed.elapsed();
    messages.verify();
    EXPECT_GE(reportedAfterMs, DeadlineMs - 100);
    EXPECT_LT(reportedAfterMs, DeadlineMs + 4000) << "the failure came late";
    EXPECT_NE(text("edtNome"), QStringLiteral("MARIA DA SILVA"));
    // The window answers at once, while the refresh waits on its own thread
    // for its own deadline and then reports its failure.
    QTest::qWait(500);
    const qint64 heldByTheLookupMs = longestSilenceMs;
    longestSilenceMs = 0;
    ExpectedMessage refreshFailure;
    refreshFailure.icon = MessageIcon::Error;
    messages.expect(refreshFailure);
    EXPECT_TRUE(QTest::qWaitFor([&] { return messages.pending() == 0; }, 20000)) << "the refresh reported nothing";
    QTest::qWait(500);
    EXPECT_LT(longestSilenceMs, 2000) << "the window stopped answering for " << longestSilenceMs << " ms";

    // The path comes back: the same digit typed again identifies the caller.
    relay.release();
    focus(edit("edtTelefone"));
    pressKey(Qt::Key_Backspace);
    type(edit("edtTelefone"), QString::number(Maria).right(1));
    EXPECT_EQ(text("edtNome"), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(focused(), edit("edtSolicitante"));
    heartbeat.stop();
    std::printf("lookup reported after %lld ms (deadline %d ms); the window held %lld ms by it, then at most %lld ms\n",
                static_cast<long long>(reportedAfterMs), DeadlineMs, static_cast<long long>(heldByTheLookupMs),
                static_cast<long long>(longestSilenceMs));
}

RV_BOTH_BACKENDS(WindowOnAStalledPathTest);

// A list read in parts is dropped (a key replaced it) while the path to the
// server is stalled: the request that asks the server to stop it cannot get
// through. The window waits no longer than the deadline, and the session ends
// there, since the request may still arrive later and stop whatever the
// session would run then; the next statement starts a session of its own.
class ListOnAStalledPathTest : public ::testing::TestWithParam<Backend> {
protected:
    struct Receiver final : Connection::PartReceiver {
        int rows = 0;
        QString failure;
        void receiveRow(Row &) override { ++rows; }
        void partRead(bool) override {}
        void partFailed(const QString &text) override { failure = text; }
    };
};

TEST_P(ListOnAStalledPathTest, DroppingItEndsTheSessionWithinTheDeadlineAndTheNextStatementsAreSound)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a network path to a server";
    RV_REQUIRE_BACKEND(GetParam());
    TestDatabase database(GetParam());
    TcpRelay relay(TcpRelay::testServerSocket());
    Connection seat(throughRelay(database.settings(), relay), nullptr);
    ParamList params(true);
    params.rebuild({QStringLiteral("pTexto")});
    params.byName(QStringLiteral("pTexto")).setAsString(QStringLiteral("A"));
    Receiver receiver;
    const Connection::Result first = seat.runInParts(
        QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 10000000) "
                       "select x, :pTexto as t from n"),
        params, 10, &receiver);
    ASSERT_EQ(first.rows.rows.size(), 10);
    ASSERT_TRUE(seat.rowsPending(&receiver));

    relay.hold();
    QElapsedTimer dropped;
    dropped.start();
    seat.dropPendingRows(&receiver);
    const qint64 droppedAfterMs = dropped.elapsed();
    EXPECT_LT(droppedAfterMs, DeadlineMs + 2000) << "the window waited on the stalled path";
    EXPECT_FALSE(seat.isOpen()) << "the session whose stop request may still arrive went on";
    EXPECT_FALSE(seat.rowsPending(&receiver));

    // The path comes back, and with it the stop request held on the way.
    relay.release();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(seat.serverQuery(QStringLiteral("select ?::integer + 0 * length(pg_sleep(0.01)::text)"), {i})
                      .rows[0][0],
                  QVariant(qlonglong(i)))
            << "statement " << i << " after the path came back";
    std::printf("the list dropped on a stalled path after %lld ms (deadline %d ms)\n",
                static_cast<long long>(droppedAfterMs), DeadlineMs);
}

RV_BOTH_BACKENDS(ListOnAStalledPathTest);
