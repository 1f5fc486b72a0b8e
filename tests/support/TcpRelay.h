#pragma once
// A relay on 127.0.0.1 in front of the test server's Unix socket, for seats
// that must reach the server over TCP, and for a network path that dies: held,
// it stops forwarding in both directions without closing anything (the
// relay's kernel still acknowledges what the client sends, as a NAT that lost
// its entry or a pulled cable beyond the first hop would leave it: only a
// client-side deadline notices). Released, it forwards again.
//
//   TcpRelay relay(TcpRelay::testServerSocket());
//   settings: HostName=127.0.0.1, Port=relay.port()
//   relay.hold(); ... relay.release();
//
// Loopback only; it stops by itself after its lifetime, whatever the test does.

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

namespace rv::test {

class TcpRelay {
public:
    explicit TcpRelay(const QString &unixSocketPath, std::chrono::seconds lifetime = std::chrono::seconds(180));
    ~TcpRelay();
    TcpRelay(const TcpRelay &) = delete;
    TcpRelay &operator=(const TcpRelay &) = delete;

    // The Unix socket of the PostgreSQL test server (RAVELTO_PG_HOST, RAVELTO_PG_PORT).
    static QString testServerSocket();

    quint16 port() const { return m_port; }
    void hold() { m_held = true; }
    void release() { m_held = false; }
    // Connections accepted so far.
    int accepted() const { return m_accepted; }

private:
    void run(std::chrono::steady_clock::time_point end);

    QString m_target;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::thread m_thread;
};

} // namespace rv::test
