// The three sources against what they talk to, inside the test: a modem at
// the far end of a pseudo-terminal pair, an exchange's manager interface and
// a feeding script over TCP on 127.0.0.1. Each hears its calls, ends them,
// says a failure once and comes back by itself; the service above them
// normalises the numbers and holds back what a source repeats.
#include "FakeLines.h"

#include "callerid/CallerIdService.h"
#include "callerid/ExchangeSource.h"
#include "callerid/LineSource.h"
#include "callerid/ModemSource.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

// Quick retries and ring gaps: the tests wait for them.
CallerIdSettings quick(CallerIdSettings::Source source)
{
    // Short timings so each test's waits stay within a few seconds: retries start at 50 ms and
    // grow to at most 200 ms, a call ends 300 ms after its last ring, and a command waits 500 ms
    // for its reply. The other fields keep their defaults.
    CallerIdSettings s;
    s.source = source;
    s.retryFirstMs = 50;
    s.retryLongestMs = 200;
    s.ringGapMs = 300;
    s.initReplyMs = 500;
    return s;
}

// The calls a source or the service told, as "ring <number> <name>" and "end <number> answered|missed".
class Heard : public QObject {
public:
    template <class Source>
    explicit Heard(Source &source)
    {
        // Picked at compile time: a CallSource's ringing, ended, failed and working signals, or
        // else CallerLine's ringing, stoppedRinging, failed and recovered signals. Both feed the
        // same lists, so sources and the service are checked alike.
        if constexpr (std::is_base_of_v<CallSource, Source>) {
            connect(&source, &CallSource::ringing, this, [this](const QString &n, const QString &name) { ring(n, name); });
            connect(&source, &CallSource::ended, this, [this](const QString &n, bool a) { end(n, a); });
            connect(&source, &CallSource::failed, this, [this](const QString &t) { failures << t; });
            connect(&source, &CallSource::working, this, [this] { ++working; });
        } else {
            connect(&source, &CallerLine::ringing, this, [this](const QString &n, const QString &name) { ring(n, name); });
            connect(&source, &CallerLine::stoppedRinging, this, [this](const QString &n, bool a) { end(n, a); });
            connect(&source, &CallerLine::failed, this, [this](const QString &t) { failures << t; });
            connect(&source, &CallerLine::recovered, this, [this] { ++working; });
        }
    }
    // Runs the event loop until at least count calls have been heard in all, or until the timeout
    // passes, and returns false on a timeout. The counts are totals since construction, not since
    // the last wait.
    bool waitFor(int count, int timeoutMs = 3000)
    {
        return QTest::qWaitFor([&] { return calls.size() >= count; }, timeoutMs);
    }
    bool waitWorking(int count = 1, int timeoutMs = 3000)
    {
        return QTest::qWaitFor([&] { return working >= count; }, timeoutMs);
    }

    QStringList calls;
    QStringList failures;
    int working = 0;

private:
    // Trimmed so that a call with no name leaves no trailing space.
    void ring(const QString &n, const QString &name) { calls << QStringLiteral("ring %1 %2").arg(n, name).trimmed(); }
    void end(const QString &n, bool answered)
    {
        calls << QStringLiteral("end %1 %2").arg(n, answered ? QStringLiteral("answered") : QStringLiteral("missed"));
    }
};

// A script feeding the line source.
class Feeder {
public:
    // Connects at once and blocks for up to three seconds; connected() says whether the connection
    // was made.
    explicit Feeder(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_connected = m_socket.waitForConnected(3000);
    }
    bool connected() const { return m_connected; }
    void send(const QByteArray &bytes)
    {
        // flush hands the bytes to the socket now, so they go out without waiting for the event
        // loop.
        m_socket.write(bytes);
        m_socket.flush();
    }

private:
    QTcpSocket m_socket;
    bool m_connected = false;
};

} // namespace

// ------------------------------------------------------------------ modem

TEST(ModemSourceTest, TheModemIsSetUpAndItsReportsRingTheCalls)
{
    QTemporaryDir dir;
    // The link lives in a temporary directory, which is removed with the test.
    PseudoModem modem(dir.filePath(QStringLiteral("modem")));
    CallerIdSettings s = quick(CallerIdSettings::Source::Modem);
    s.device = modem.device();
    s.init = {QStringLiteral("ATZ"), QStringLiteral("AT+VCID=1"), QStringLiteral("AT+GCI=16")};
    ModemSource source(s);
    Heard heard(source);
    // Started only after Heard is connected, so no early signal is missed.
    source.start();

    // Each command waits for its OK.
    EXPECT_EQ(modem.readCommand(), QByteArray("ATZ"));
    // The second command is not sent before the first one's OK, so 200 ms pass with nothing.
    EXPECT_EQ(modem.readCommand(200), QByteArray());
    // The modem's echo of the command comes before the OK and is not taken as the reply.
    modem.write("ATZ\r\r\nOK\r\n");
    EXPECT_EQ(modem.readCommand(), QByteArray("AT+VCID=1"));
    modem.write("\r\nOK\r\n");
    EXPECT_EQ(modem.readCommand(), QByteArray("AT+GCI=16"));
    // Working is said only after the last command's OK.
    EXPECT_EQ(heard.working, 0);
    modem.write("\r\nOK\r\n");
    ASSERT_TRUE(heard.waitWorking());

    // A call: the number rings, the name comes with it, the RINGs keep it
    // ringing and it stops ringing when they stop.
    modem.write("\r\nRING\r\n\r\nDATE = 0121\r\nTIME = 1000\r\nNMBR = 8532221111\r\nNAME = MARIA DA SILVA\r\n\r\n");
    // Two rings: one as soon as NMBR arrives, and another once the name is known.
    ASSERT_TRUE(heard.waitFor(2));
    EXPECT_EQ(heard.calls, (QStringList{QStringLiteral("ring 8532221111"), QStringLiteral("ring 8532221111 MARIA DA SILVA")}));
    // RINGs 150 ms apart keep the call alive past its 300 ms gap. The last one comes at 450 ms,
    // and at 550 ms the call is still ringing. Only after the RINGs stop does the gap pass, and
    // the call ends as missed.
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(150);
        modem.write("RING\r\n");
    }
    QTest::qWait(100);
    EXPECT_EQ(heard.calls.size(), 2) << "still ringing after 550 ms with a gap of 300";
    ASSERT_TRUE(heard.waitFor(3));
    EXPECT_EQ(heard.calls.last(), QStringLiteral("end 8532221111 missed"));

    // A withheld number, a name withheld, garbage between the lines.
    modem.write("RING\r\n\x01\xfe\xff garbage\r\nDATE = 0121\r\nTIME = 1001\r\nNMBR = P\r\nNAME = O\r\nRING\r\n");
    ASSERT_TRUE(heard.waitFor(5));
    EXPECT_EQ(heard.calls.mid(3), (QStringList{QStringLiteral("ring P"), QStringLiteral("end P missed")}));
    // None of these reports counts as a failure.
    EXPECT_TRUE(heard.failures.isEmpty());
}

TEST(ModemSourceTest, AModemThatRefusesTheSetUpOrIsGoneFailsAndIsTriedAgain)
{
    QTemporaryDir dir;
    PseudoModem modem(dir.filePath(QStringLiteral("modem")));
    CallerIdSettings s = quick(CallerIdSettings::Source::Modem);
    s.device = modem.device();
    s.init = {QStringLiteral("AT+VCID=1")};
    ModemSource source(s);
    Heard heard(source);
    source.start();
    EXPECT_EQ(modem.readCommand(), QByteArray("AT+VCID=1"));
    // An ERROR reply to a set-up command fails the set-up, and the failure names that command.
    modem.write("ERROR\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.failures.isEmpty(); }, 3000));
    EXPECT_TRUE(heard.failures.first().contains(QLatin1String("ERROR ao comando AT+VCID=1"))) << heard.failures.first().toStdString();
    // Tried again by itself: this time the modem agrees.
    EXPECT_EQ(modem.readCommand(), QByteArray("AT+VCID=1"));
    modem.write("OK\r\n");
    ASSERT_TRUE(heard.waitWorking());

    // Unplugged in the middle of a call: the call ends, the failure is said,
    // and the device is opened again until it is back.
    modem.write("RING\r\nDATE = 0121\r\nTIME = 1000\r\nNMBR = 32221111\r\n");
    ASSERT_TRUE(heard.waitFor(1));
    // The pair is closed under the source, and the failure it reports names the device.
    modem.unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.failures.size() >= 2; }, 3000));
    EXPECT_TRUE(heard.failures[1].contains(modem.device()));
    // With retries between 50 and 200 ms, 400 ms allows several opens, and each failed open is
    // reported.
    QTest::qWait(400); // several tries against no device
    EXPECT_GT(heard.failures.size(), 2);
    // While the device is gone, a retry delay is set.
    EXPECT_GT(source.retryDelay(), 0);
    // Once the device is back, the whole set-up runs again before calls are read.
    modem.plugIn();
    EXPECT_EQ(modem.readCommand(), QByteArray("AT+VCID=1"));
    modem.write("OK\r\n");
    ASSERT_TRUE(heard.waitWorking(2));
    modem.write("RING\r\nDATE = 0121\r\nTIME = 1002\r\nNMBR = 32221112\r\n");
    ASSERT_TRUE(heard.waitFor(2));
    EXPECT_EQ(heard.calls.last(), QStringLiteral("ring 32221112"));
}

TEST(ModemSourceTest, ABoxThatSpeaksNoAtIsReadAfterItsSilence)
{
    QTemporaryDir dir;
    PseudoModem modem(dir.filePath(QStringLiteral("modem")));
    CallerIdSettings s = quick(CallerIdSettings::Source::Modem);
    s.device = modem.device();
    // No Init is given, so the source sends ATZ and then AT+VCID=1. Nothing answers, and after 100
    // ms of silence for each command it goes on and reports working without any failure.
    s.initReplyMs = 100;
    ModemSource source(s);
    Heard heard(source);
    source.start();
    EXPECT_EQ(modem.readCommand(), QByteArray("ATZ"));
    EXPECT_EQ(modem.readCommand(), QByteArray("AT+VCID=1"));
    ASSERT_TRUE(heard.waitWorking());
    EXPECT_TRUE(heard.failures.isEmpty());
}

// --------------------------------------------------------------- exchange

TEST(ExchangeSourceTest, LogsInAndFollowsTheCallsOfTheSeat)
{
    // Listens on a free port and accepts the secret that the settings give below.
    FakeExchange pabx;
    CallerIdSettings s = quick(CallerIdSettings::Source::Exchange);
    s.hostName = QStringLiteral("127.0.0.1");
    s.port = pabx.port();
    s.userName = QStringLiteral("ravelto");
    s.password = QStringLiteral("segredo");
    s.extensions = {QStringLiteral("201")};
    ExchangeSource source(s);
    Heard heard(source);
    source.start();
    ASSERT_TRUE(heard.waitWorking());
    // The first action the exchange receives is the Login, carrying the user name.
    ASSERT_FALSE(pabx.actions().isEmpty());
    const ManagerMessage &login = pabx.actions().first();
    EXPECT_EQ(login.value(QStringLiteral("Action")), QStringLiteral("Login"));
    EXPECT_EQ(login.value(QStringLiteral("Username")), QStringLiteral("ravelto"));

    // Ringing at 201, answered there.
    pabx.event({{"Event", "Newchannel"}, {"Channel", "DAHDI/i1/8532221111-1"}, {"ChannelState", "4"},
                {"CallerIDNum", "8532221111"}, {"Uniqueid", "1.1"}, {"Linkedid", "1.1"}});
    pabx.event({{"Event", "Newchannel"}, {"Channel", "PJSIP/201-00000001"}, {"ChannelState", "5"},
                {"CallerIDNum", "201"}, {"ConnectedLineNum", "8532221111"}, {"ConnectedLineName", "MARIA"},
                {"Uniqueid", "1.2"}, {"Linkedid", "1.1"}});
    ASSERT_TRUE(heard.waitFor(1));
    // 201's channel comes Up, so the call ends as answered.
    pabx.event({{"Event", "Newstate"}, {"Channel", "PJSIP/201-00000001"}, {"ChannelState", "6"}, {"Uniqueid", "1.2"}});
    ASSERT_TRUE(heard.waitFor(2));
    // A second caller who hangs up before anyone answers.
    pabx.event({{"Event", "Newstate"}, {"Channel", "PJSIP/201-00000002"}, {"ChannelState", "5"},
                {"ConnectedLineNum", "32221112"}, {"Uniqueid", "2.2"}, {"Linkedid", "2.1"}});
    pabx.event({{"Event", "Hangup"}, {"Channel", "PJSIP/201-00000002"}, {"Uniqueid", "2.2"}});
    ASSERT_TRUE(heard.waitFor(4));
    EXPECT_EQ(heard.calls, (QStringList{QStringLiteral("ring 8532221111 MARIA"), QStringLiteral("end 8532221111 answered"),
                                        QStringLiteral("ring 32221112"), QStringLiteral("end 32221112 missed")}));
    EXPECT_TRUE(heard.failures.isEmpty());
}

TEST(ExchangeSourceTest, ARefusedLoginOrADroppedConnectionIsTriedAgain)
{
    FakeExchange pabx;
    pabx.refuseLogins(true);
    CallerIdSettings s = quick(CallerIdSettings::Source::Exchange);
    s.hostName = QStringLiteral("127.0.0.1");
    s.port = pabx.port();
    s.userName = QStringLiteral("ravelto");
    s.password = QStringLiteral("segredo");
    ExchangeSource source(s);
    Heard heard(source);
    source.start();
    // Each refusal leads to a new login, so at least three Login actions arrive within three
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pabx.logins() >= 3; }, 3000)) << "tried again and again";
    ASSERT_FALSE(heard.failures.isEmpty());
    EXPECT_TRUE(heard.failures.first().contains(QStringLiteral("recusou o login do usuário ravelto")))
        << heard.failures.first().toStdString();
    // No failure text contains the password.
    for (const QString &f : heard.failures)
        EXPECT_FALSE(f.contains(QLatin1String("segredo")));
    EXPECT_EQ(heard.working, 0);

    // Logins are accepted again, and the next retry succeeds without the test starting anything.
    pabx.refuseLogins(false);
    ASSERT_TRUE(heard.waitWorking());
    // A call in progress when the link drops is forgotten with it.
    pabx.event({{"Event", "Newchannel"}, {"ChannelState", "4"}, {"CallerIDNum", "32221111"}, {"Uniqueid", "9.1"}});
    ASSERT_TRUE(heard.waitFor(1));
    const int failuresBefore = int(heard.failures.size());
    // The exchange stops listening and drops the client, and the failure names the host.
    pabx.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.failures.size() > failuresBefore; }, 3000));
    EXPECT_TRUE(heard.failures.last().contains(QLatin1String("PABX 127.0.0.1")));
    QTest::qWait(300); // refused, again and again
    pabx.listenAgain();
    // Five seconds allow for the retry delay, which has grown while connections were refused.
    ASSERT_TRUE(heard.waitWorking(2, 5000));
    // The same caller again: a new call.
    pabx.event({{"Event", "Newchannel"}, {"ChannelState", "4"}, {"CallerIDNum", "32221111"}, {"Uniqueid", "9.1"}});
    // The new ring is the second call heard in all, so losing the link told no end for the call
    // that was ringing.
    ASSERT_TRUE(heard.waitFor(2));
    EXPECT_EQ(heard.calls.last(), QStringLiteral("ring 32221111"));
}

TEST(ExchangeSourceTest, AnExchangeThatStopsAnsweringIsALostLink)
{
    // A listener that accepts and never says a word: the login goes unanswered.
    QTcpServer mute;
    // Connections to this listener are accepted, but no byte is ever sent.
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    CallerIdSettings s = quick(CallerIdSettings::Source::Exchange);
    s.hostName = QStringLiteral("127.0.0.1");
    s.port = mute.serverPort();
    s.userName = QStringLiteral("ravelto");
    // With keepAliveMs at 100, an unanswered login soon counts as a lost link, and the failure
    // reports it with the expected text.
    s.keepAliveMs = 100;
    ExchangeSource source(s);
    Heard heard(source);
    source.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.failures.isEmpty(); }, 3000));
    EXPECT_TRUE(heard.failures.first().contains(QLatin1String("sem resposta"))) << heard.failures.first().toStdString();
}

// ------------------------------------------------------------------- line

TEST(LineSourceTest, EachFedNumberRingsUntilItIsNoLongerFed)
{
    CallerIdSettings s = quick(CallerIdSettings::Source::Line);
    s.port = freeLocalPort();
    LineSource source(s);
    Heard heard(source);
    source.start();
    // The port is taken during start, so working is already counted here, with no wait.
    ASSERT_EQ(heard.working, 1);
    Feeder first(quint16(s.port));
    Feeder second(quint16(s.port));
    ASSERT_TRUE(first.connected() && second.connected());
    // The line that is not a number is dropped, and "32221111" rings.
    first.send("32221111\r\nnot a number\r\n");
    // The line comes in two writes, and the pieces are joined before the line is read.
    second.send("85 3222-1112\tPEDRO");
    second.send("\n");
    ASSERT_TRUE(heard.waitFor(2));
    // The same number fed again while it rings adds nothing; once feeding stops, each call ends as
    // missed after the gap.
    first.send("32221111\n"); // still ringing: nothing new
    ASSERT_TRUE(heard.waitFor(4));
    // The two connections are read in no set order, so the list is sorted before it is compared.
    heard.calls.sort();
    EXPECT_EQ(heard.calls, (QStringList{QStringLiteral("end 32221111 missed"), QStringLiteral("end 85 3222-1112 missed"),
                                        QStringLiteral("ring 32221111"), QStringLiteral("ring 85 3222-1112 PEDRO")}));
}

TEST(LineSourceTest, APortHeldByAnotherProgramIsTakenWhenItIsFree)
{
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost));
    CallerIdSettings s = quick(CallerIdSettings::Source::Line);
    s.port = other.serverPort();
    LineSource source(s);
    Heard heard(source);
    source.start();
    // The port is in use, and start reports one failure at once, naming the port.
    ASSERT_EQ(heard.failures.size(), 1);
    EXPECT_TRUE(heard.failures.first().contains(QString::number(s.port)));
    other.close();
    // Once the other listener closes, a retry takes the port and working is said.
    ASSERT_TRUE(heard.waitWorking());
    Feeder feeder(quint16(s.port));
    ASSERT_TRUE(feeder.connected());
    feeder.send("32221111\n");
    ASSERT_TRUE(heard.waitFor(1));
}

// ---------------------------------------------------------------- service

TEST(CallerIdServiceTest, NumbersAreNormalisedAndAFloodIsHeardOnce)
{
    CallerIdSettings s = quick(CallerIdSettings::Source::Line);
    s.port = freeLocalPort();
    CallerIdService service(s);
    Heard heard(service);
    service.start();
    Feeder feeder(quint16(s.port));
    ASSERT_TRUE(feeder.connected());
    // A faulty device repeating a line thousands of times, and a withheld number.
    QByteArray flood;
    // Five thousand copies of one line, all normalising to 32221111.
    for (int i = 0; i < 5000; ++i)
        flood += "+55 (85) 3222-1111\r\n";
    // "P" is withheld and rings with an empty number. "###" is refused by the line source.
    feeder.send(flood + "P\n###\n");
    ASSERT_TRUE(heard.waitFor(2));
    QTest::qWait(50);
    // The flood rings once, as eight digits, and the withheld number rings with no number.
    EXPECT_EQ(heard.calls, (QStringList{QStringLiteral("ring 32221111"), QStringLiteral("ring")}));
    EXPECT_EQ(service.ringingCount(), 2);
    // The name it did not have rings it once more.
    feeder.send("3222-1111;MARIA\n3222-1111;MARIA\n");
    ASSERT_TRUE(heard.waitFor(3));
    EXPECT_EQ(heard.calls[2], QStringLiteral("ring 32221111 MARIA"));
    ASSERT_TRUE(heard.waitFor(5));
    EXPECT_EQ(service.ringingCount(), 0);
    QTest::qWait(50);
    EXPECT_EQ(heard.calls.size(), 5);
}

TEST(CallerIdServiceTest, AFailingSourceIsReportedOnceAndItsRecoveryOnce)
{
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost));
    CallerIdSettings s = quick(CallerIdSettings::Source::Line);
    s.port = other.serverPort();
    CallerIdService service(s);
    Heard heard(service);
    service.start();
    // The source fails again on each retry during these 500 ms, but the service reports only one
    // failure, with this prefix.
    QTest::qWait(500); // several tries
    ASSERT_EQ(heard.failures.size(), 1);
    EXPECT_TRUE(heard.failures.first().startsWith(QLatin1String("Identificador de chamadas: ")));
    other.close();
    // The recovery is reported once, and no failure follows it.
    ASSERT_TRUE(heard.waitWorking());
    QTest::qWait(300);
    EXPECT_EQ(heard.working, 1);
    EXPECT_EQ(heard.failures.size(), 1);
}

TEST(CallerIdServiceTest, AnEntryThatCannotBeUsedSaysSoAtStart)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ravelto.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A [CallerId] section with Source=modem and no Device.
    file.write("[MSSQLConnection]\nDriverName=SQLite\n\n[CallerId]\nSource=modem\n");
    file.close();
    // A section that cannot be used still gives a service, but the service has no source.
    std::unique_ptr<CallerIdService> service = CallerIdService::forSettingsFile(ini);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->source(), nullptr);
    Heard heard(*service);
    // start reports the problem once, and the text names Device=.
    service->start();
    ASSERT_EQ(heard.failures.size(), 1);
    EXPECT_TRUE(heard.failures.first().contains(QLatin1String("Device="))) << heard.failures.first().toStdString();

    // Opening WriteOnly again replaces the file's contents, this time with no [CallerId] section.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[MSSQLConnection]\nDriverName=SQLite\n");
    file.close();
    // With no section at all, forSettingsFile gives no service.
    EXPECT_FALSE(CallerIdService::forSettingsFile(ini)) << "no entry: no caller ID";
}
