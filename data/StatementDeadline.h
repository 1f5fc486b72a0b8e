#pragma once
// The longest one statement may wait for the server. Over a network path that
// swallows what is sent without answering (a NAT or a relay that stopped
// forwarding), nothing else ends the wait: the peer's kernel acknowledges
// every packet, so neither TCP keepalives nor the TCP user timeout see a dead
// path, libpq has no read timeout, and a cancel request would travel the same
// dead path. While a StatementDeadline is alive, a watcher thread cuts the
// socket (shut down in both directions) once the deadline passes, so that the
// driver's blocking read returns an error at once.
//
//   StatementDeadline deadline(socket, 30000);
//   ... driver calls on that socket ...
//   if (deadline.passed()) ... the connection is dead: close it, reconnect later
//
// A socket below 0 or a deadline of 0 watches nothing.

#include <atomic>
#include <memory>

namespace rv {

class StatementDeadline {
public:
    StatementDeadline(int socket, int milliseconds);
    ~StatementDeadline();
    StatementDeadline(const StatementDeadline &) = delete;
    StatementDeadline &operator=(const StatementDeadline &) = delete;

    // The deadline passed and the socket was cut.
    bool passed() const { return m_passed && m_passed->load(); }
    int milliseconds() const { return m_milliseconds; }

private:
    int m_milliseconds;
    std::shared_ptr<std::atomic<bool>> m_passed; // shared with the watcher
    unsigned long long m_ticket = 0;
};

} // namespace rv
