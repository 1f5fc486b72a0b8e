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
// Or only the connection that sends a given text, from that moment (a reply
// lost on the way back, or the request itself lost):
//
//   relay.stallAt("COMMIT", TcpRelay::Forwarded); ... relay.release();
//
// Loopback only; it stops by itself after its lifetime, whatever the test does.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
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
    // Everything forwards again, stalled connections included.
    void release();
    // Connections accepted so far.
    int accepted() const { return m_accepted; }

    // The next connection whose client sends the text stalls there, as hold()
    // would stall it alone: what holds the text reaches the server
    // (Forwarded: the server acts on it, its answer never comes back) or not
    // (Lost). Once, until release().
    enum Stall { Forwarded, Lost };
    void stallAt(const QByteArray &text, Stall how);
    // A connection stalled at the text so far.
    bool stalled() const { return m_stalled; }

private:
    void run(std::chrono::steady_clock::time_point end);

    QString m_target;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::mutex m_stallLock;
    QByteArray m_stallText; // empty: none armed
    Stall m_stallHow = Forwarded;
    std::atomic<bool> m_stalled{false};
    std::atomic<bool> m_unstall{false};
    std::thread m_thread;
};

} // namespace rv::test
