#pragma once
// Stand-ins for what the caller-ID sources talk to, inside the test process.
//
//   FakeExchange pabx;                       // 127.0.0.1, a free port
//   settings.port = pabx.port();
//   pabx.event({{"Event", "Newchannel"}, ...});
//   pabx.dropClients(); pabx.stop(); pabx.listenAgain();
//
//   PseudoModem modem(dir.filePath("modem")); // a pseudo-terminal pair; the
//   settings.device = modem.device();         // device is a link to its
//   modem.expectCommand("ATZ"); modem.write("OK\r\n");   // terminal end
//   modem.unplug(); modem.plugIn();           // a new pair behind the link
//
// Waits run the event loop, so the source under test goes on working.

#include "callerid/ManagerProtocol.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <initializer_list>
#include <utility>

namespace rv::test {

using Fields = std::initializer_list<std::pair<const char *, const char *>>;

// A telephone exchange's manager interface: answers Login (accepting the one
// secret it was given) and Ping, and sends the events a test writes.
class FakeExchange : public QObject {
    Q_OBJECT

public:
    explicit FakeExchange(QString secret = QStringLiteral("segredo"));
    ~FakeExchange() override;

    quint16 port() const { return m_port; }
    // Refuse every login from now on (or accept them again).
    void refuseLogins(bool refuse) { m_refuse = refuse; }
    // An event to every client logged in.
    void event(Fields fields);
    // The connections closed from this end; the port still listens.
    void dropClients();
    // Not listening any more (connections refused), clients dropped.
    void stop();
    void listenAgain();

    int logins() const { return m_logins; }         // Login actions received
    int loggedIn() const;                           // clients logged in now
    const QList<ManagerMessage> &actions() const { return m_actions; }

private:
    struct Client {
        QPointer<QTcpSocket> socket;
        ManagerReader reader;
        bool loggedIn = false;
    };
    void accept();
    void read(Client &client);

    QTcpServer m_server;
    quint16 m_port = 0;
    QString m_secret;
    bool m_refuse = false;
    int m_logins = 0;
    QList<Client *> m_clients;
    QList<ManagerMessage> m_actions;
};

// A caller-ID modem: the far end of a pseudo-terminal pair, reached by the
// source through a link that a new pair replaces when the modem comes back.
class PseudoModem {
public:
    explicit PseudoModem(QString link);
    ~PseudoModem();
    PseudoModem(const PseudoModem &) = delete;
    PseudoModem &operator=(const PseudoModem &) = delete;

    const QString &device() const { return m_link; }
    // Reads up to the next CR (the command the source sent), waiting up to
    // timeoutMs; "" when none came.
    QByteArray readCommand(int timeoutMs = 3000);
    void write(const QByteArray &bytes);
    // The device goes away: the pair closed, the link left dangling.
    void unplug();
    // It comes back: a new pair behind the link.
    void plugIn();

private:
    QString m_link;
    int m_master = -1;
    QByteArray m_pending;
};

// A local port nobody listens on now.
quint16 freeLocalPort();

} // namespace rv::test
