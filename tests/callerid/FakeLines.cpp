/*
 * Test doubles for the caller-id lines. FakeExchange is a local TCP server speaking a manager
 * protocol of "Key: value" lines in blocks ended by an empty line: it greets each client, records
 * every message, answers Login against its secret or refuses all, answers Ping, rejects anything
 * else, and sends events only to logged-in clients. stop, dropClients and listenAgain take the
 * line down and back up on the same port. PseudoModem opens a pseudo-terminal pair and links its
 * slave's path at a given name, so the code under test opens it like a serial device while the
 * test reads carriage-return ended commands and writes replies on the master.
 */
#include "FakeLines.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

namespace rv::test {

// ---------------------------------------------------------------- exchange

FakeExchange::FakeExchange(QString secret) : m_secret(std::move(secret))
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    // No port is given, so the system picks a free one; it is kept so that listenAgain can reuse
    // it.
    if (!m_server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("the fake exchange cannot listen");
    m_port = m_server.serverPort();
}

FakeExchange::~FakeExchange()
{
    m_server.close();
    for (Client *c : std::as_const(m_clients)) {
        if (c->socket) {
            // Disconnected first, so that the disconnected handler, which deletes the client,
            // cannot run during the abort and free it a second time.
            QObject::disconnect(c->socket, nullptr, this, nullptr);
            c->socket->abort();
            delete c->socket;
        }
        delete c;
    }
}

void FakeExchange::accept()
{
    // Drains every pending connection, and each client gets the greeting before it sends anything.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *client = new Client;
        client->socket = socket;
        m_clients.append(client);
        connect(socket, &QTcpSocket::readyRead, this, [this, client] { read(*client); });
        connect(socket, &QTcpSocket::disconnected, this, [this, client] {
            m_clients.removeOne(client);
            if (client->socket)
                client->socket->deleteLater();
            delete client;
        });
        socket->write("Call Manager/5.0.1\r\n");
    }
}

void FakeExchange::read(Client &client)
{
    // The reader keeps partial bytes between reads, so one read can yield no message or several.
    for (const ManagerMessage &m : client.reader.append(client.socket->readAll())) {
        m_actions.append(m);
        const QString action = m.value(QStringLiteral("Action"));
        const QByteArray id = m.value(QStringLiteral("ActionID")).toUtf8();
        if (action.compare(QLatin1String("Login"), Qt::CaseInsensitive) == 0) {
            ++m_logins;
            // A refused login still counts: two failed attempts and then a good one leave three
            // logins and the client logged in.
            if (m_refuse || m.value(QStringLiteral("Secret")) != m_secret) {
                client.socket->write("Response: Error\r\nActionID: " + id + "\r\nMessage: Authentication failed\r\n\r\n");
                continue;
            }
            client.loggedIn = true;
            client.socket->write("Response: Success\r\nActionID: " + id
                                 + "\r\nMessage: Authentication accepted\r\n\r\nEvent: FullyBooted\r\n"
                                   "Privilege: system,all\r\nStatus: Fully Booted\r\n\r\n");
        } else if (action.compare(QLatin1String("Ping"), Qt::CaseInsensitive) == 0) {
            client.socket->write("Response: Success\r\nActionID: " + id + "\r\nPing: Pong\r\n\r\n");
        } else {
            client.socket->write("Response: Error\r\nMessage: Invalid/unknown command\r\n\r\n");
        }
    }
}

int FakeExchange::loggedIn() const
{
    int n = 0;
    // Counts only connected clients, because a disconnected one is removed from the list.
    for (const Client *c : m_clients)
        n += c->loggedIn ? 1 : 0;
    return n;
}

void FakeExchange::event(Fields fields)
{
    QByteArray bytes;
    for (const auto &[k, v] : fields)
        bytes += QByteArray(k) + ": " + v + "\r\n";
    bytes += "\r\n";
    for (Client *c : std::as_const(m_clients))
        if (c->loggedIn && c->socket)
            c->socket->write(bytes);
}

void FakeExchange::dropClients()
{
    // Iterates over a copy, because the disconnected handler removes clients from m_clients,
    // possibly during the loop itself.
    const QList<Client *> clients = m_clients;
    for (Client *c : clients)
        if (c->socket)
            c->socket->disconnectFromHost();
    // Processes events for up to 3 seconds while waiting for every client to go; if any remains,
    // it throws.
    if (!QTest::qWaitFor([this] { return m_clients.isEmpty(); }, 3000))
        throw std::runtime_error("the fake exchange's clients did not go");
}

void FakeExchange::stop()
{
    // Stops listening first so that no new client arrives while the others are being dropped.
    m_server.close();
    dropClients();
}

void FakeExchange::listenAgain()
{
    // The same port as at construction; this throws if something else has taken it in the
    // meantime.
    if (!m_server.listen(QHostAddress::LocalHost, m_port))
        throw std::runtime_error("the fake exchange cannot listen again on its port");
}

// ------------------------------------------------------------------- modem

PseudoModem::PseudoModem(QString link) : m_link(std::move(link))
{
    plugIn();
}

PseudoModem::~PseudoModem()
{
    unplug();
}

void PseudoModem::plugIn()
{
    // Calling plugIn again builds a new pair, closing the previous master and dropping its unread
    // bytes.
    unplug();
    // Non-blocking, so a read with nothing waiting returns at once and readCommand can poll
    // against its deadline.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        throw std::runtime_error("no pseudo-terminal pair");
    const QString terminal = QString::fromLocal8Bit(ptsname(m_master));
    // The old link is removed first because QFile::link fails when the name already exists.
    QFile::remove(m_link);
    if (!QFile::link(terminal, m_link))
        throw std::runtime_error("cannot link the pseudo-terminal");
}

void PseudoModem::unplug()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
    m_pending.clear();
}

QByteArray PseudoModem::readCommand(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        // Commands end at a carriage return: pending "AT\r\nATZ\r" yields "AT", then "\nATZ",
        // which trimming turns into "ATZ".
        const int cr = m_pending.indexOf('\r');
        if (cr >= 0) {
            const QByteArray command = m_pending.left(cr).trimmed();
            m_pending.remove(0, cr + 1);
            return command;
        }
        char buffer[256];
        // With the modem unplugged n is -1, and the loop only waits out the deadline.
        const ssize_t n = m_master >= 0 ? ::read(m_master, buffer, sizeof buffer) : -1;
        if (n > 0) {
            m_pending.append(buffer, int(n));
            continue;
        }
        if (deadline.hasExpired())
            return {};
        // Processes events so that code under test on this thread can run and write to the line.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(2);
    }
}

void PseudoModem::write(const QByteArray &bytes)
{
    // A short write counts as a failure, just like an error.
    if (m_master < 0 || ::write(m_master, bytes.constData(), size_t(bytes.size())) != bytes.size())
        throw std::runtime_error("the pseudo modem cannot write");
}

quint16 freeLocalPort()
{
    // Listening on port 0 gets a free port, and the probe closes at return, so at that moment
    // nothing listens on the port returned; if listening fails, serverPort gives 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace rv::test
