/*
 * Implements CallSource over the exchange's manager interface. attempt() connects and arms a
 * deadline, and connected() sends the Login. readMessages() cuts the bytes into messages, and
 * handle() first waits for the Login's answer and then passes each message to ExchangeCalls, whose
 * events become ringing and ended. After login a ping timer checks m_lastHeard, which every read
 * restarts. Socket errors, disconnects, the deadline and a silent exchange all go through lost(),
 * which reports a single failure. release() tears everything down with m_releasing set, so its own
 * abort is not reported.
 */
#include "ExchangeSource.h"

namespace rv {

namespace {

// This ActionID is how handle() tells the Response to the Login apart from anything else sent
// before login.
const char *const LoginId = "ravelto-login";

} // namespace

ExchangeSource::ExchangeSource(const CallerIdSettings &settings, QObject *parent)
    : CallSource(settings, parent), m_calls(settings.extensions, settings.queues)
{
    m_connectDeadline.setSingleShot(true);
    // This fires only if the login is not answered in time, because handle() stops the timer on
    // success.
    connect(&m_connectDeadline, &QTimer::timeout, this, [this] { lost(QStringLiteral("sem resposta")); });
    m_ping.setInterval(settings.keepAliveMs);
    connect(&m_ping, &QTimer::timeout, this, [this] { keepAlive(); });
    connect(&m_socket, &QTcpSocket::connected, this, [this] { connected(); });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { readMessages(); });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] { lost(m_socket.errorString()); });
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] { lost(QStringLiteral("conexão encerrada")); });
}

// The socket goes last and says it disconnects as it goes: nobody here listens by then.
ExchangeSource::~ExchangeSource()
{
    QObject::disconnect(&m_socket, nullptr, this, nullptr);
    m_socket.abort();
}

void ExchangeSource::attempt()
{
    // Each attempt starts with no partial message, no tracked calls and no login, since nothing
    // from an earlier connection still holds.
    m_reader.clear();
    m_calls.clear();
    m_loggedIn = false;
    // The connection is made asynchronously; connected(), errorOccurred or the deadline decide
    // what follows. With the default keepAliveMs of 30000, the deadline is min(90000, 10000) =
    // 10000 ms.
    m_socket.connectToHost(settings().hostName, quint16(settings().effectivePort()));
    // Until the login's answer (three pings' worth, ten seconds at most): a host
    // that swallows the connection is a failure too.
    m_connectDeadline.start(qMin(3 * settings().keepAliveMs, 10000));
}

void ExchangeSource::release()
{
    // abort() may emit errorOccurred or disconnected at once; while m_releasing is set, lost()
    // ignores them.
    m_releasing = true;
    m_connectDeadline.stop();
    m_ping.stop();
    m_socket.abort();
    m_reader.clear();
    m_calls.clear();
    m_loggedIn = false;
    m_releasing = false;
}

void ExchangeSource::connected()
{
    // The silence check gets a valid starting point from the moment of connection.
    m_lastHeard.start();
    m_socket.write(managerAction({{QStringLiteral("Action"), QStringLiteral("Login")},
                                  {QStringLiteral("ActionID"), QLatin1String(LoginId)},
                                  {QStringLiteral("Username"), settings().userName},
                                  {QStringLiteral("Secret"), settings().password},
                                  {QStringLiteral("Events"), QStringLiteral("call,agent")}}));
}

void ExchangeSource::readMessages()
{
    m_lastHeard.start();
    // Any bytes, even a partial message, count as hearing from the exchange.
    for (const ManagerMessage &m : m_reader.append(m_socket.readAll())) {
        handle(m);
        // The rest of the messages in the same read are dropped once the socket is no longer
        // connected.
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return; // the login was refused
    }
}

void ExchangeSource::handle(const ManagerMessage &m)
{
    if (!m_loggedIn) {
        // Before login, everything except the Response carrying LoginId (the greeting, early
        // events) is ignored.
        if (m.value(QStringLiteral("ActionID")) != QLatin1String(LoginId) || !m.has(QStringLiteral("Response")))
            return;
        if (m.value(QStringLiteral("Response")).compare(QLatin1String("Success"), Qt::CaseInsensitive) != 0) {
            const QString why = m.value(QStringLiteral("Message"));
            fail(QStringLiteral("o PABX %1 recusou o login do usuário %2%3")
                     .arg(QStringLiteral("%1:%2").arg(settings().hostName).arg(settings().effectivePort()),
                          settings().userName, why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why)));
            return;
        }
        // The deadline is stopped before anything else, so it cannot later report a working
        // connection as lost.
        m_loggedIn = true;
        m_connectDeadline.stop();
        m_ping.start();
        nowWorking();
        return;
    }
    // After login, each message may yield any number of events, including none.
    for (const ExchangeCallEvent &e : m_calls.take(m)) {
        if (e.kind == ExchangeCallEvent::Kind::Ringing)
            Q_EMIT ringing(e.number, e.name);
        else
            Q_EMIT ended(e.number, e.answered);
    }
}

void ExchangeSource::keepAlive()
{
    // With keepAliveMs 30000, more than 90000 ms without any bytes counts as lost. The answer to
    // each Ping restarts m_lastHeard, so an exchange that answers never gets here.
    if (m_lastHeard.elapsed() > 3 * settings().keepAliveMs) {
        lost(QStringLiteral("o PABX parou de responder"));
        return;
    }
    m_socket.write(managerAction({{QStringLiteral("Action"), QStringLiteral("Ping")}}));
}

void ExchangeSource::lost(const QString &reason)
{
    // A dropped connection says so twice (the error, then disconnected), and
    // abort() in release() says it again: one failure is enough.
    if (m_releasing || retryDelay() > 0)
        return;
    const QString where = QStringLiteral("%1:%2").arg(settings().hostName).arg(settings().effectivePort());
    // m_loggedIn tells a connection that dropped apart from one that never got through the login.
    if (m_loggedIn)
        fail(QStringLiteral("a conexão com o PABX %1 caiu (%2)").arg(where, reason));
    else
        fail(QStringLiteral("não foi possível conectar ao PABX %1 (%2)").arg(where, reason));
}

} // namespace rv
