#pragma once
// Calls from a telephone exchange's manager interface over TCP.
//
// Connects, logs in (Login with the user and the password of the settings;
// the password goes to the exchange and nowhere else), and follows the call
// events (ManagerProtocol.h says which are this seat's). A refused login, a
// connection refused or dropped, or an exchange that stops answering the
// Ping sent every keepAliveMs is a failure, tried again with the back-off.

#include "CallSource.h"
#include "ManagerProtocol.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

namespace rv {

class ExchangeSource final : public CallSource {
    Q_OBJECT

public:
    explicit ExchangeSource(const CallerIdSettings &settings, QObject *parent = nullptr);
    ~ExchangeSource() override;

protected:
    void attempt() override;
    void release() override;

private:
    void connected();
    void readMessages();
    void handle(const ManagerMessage &message);
    void lost(const QString &reason);
    void keepAlive();

    QTcpSocket m_socket;
    ManagerReader m_reader;
    ExchangeCalls m_calls;
    QTimer m_connectDeadline;
    QTimer m_ping;
    QElapsedTimer m_lastHeard;
    bool m_loggedIn = false;
    bool m_releasing = false;
};

} // namespace rv
