/*
 * Runs the relay's forwarding thread. One loop polls the listener and both sockets of each
 * client/server pair, copies bytes across, closes pairs whose side ended, and pairs each new
 * client with its own connection to the target Unix socket. The test thread reaches the loop only
 * through atomics (held, stop, unstall, stalled, accepted) and the stall text under m_stallLock.
 * Holding skips polling entirely; a stall stops watching one pair but leaves its sockets open.
 */
#include "TcpRelay.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace rv::test {

namespace {

struct Pair {
    int client = -1;
    int server = -1;
    // A stalled pair stays open but is left out of polling.
    bool stalled = false; // stopped alone (TcpRelay::stallAt)
};

// Everything read from one side written to the other; false when either is
// done. A stall armed for the text read stops the pair there, the text sent
// on or not as asked.
bool forward(int from, int to, const std::function<bool(const QByteArray &)> &stallsAt = {})
{
    // One recv per readiness; whatever else is waiting is read on a later poll round.
    char buffer[65536];
    const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
    // Zero means the peer closed and negative means an error; both end the pair.
    if (n <= 0)
        return false;
    // The stall test sees only this chunk, so a text split across two reads is not matched.
    // Returning true here drops the chunk, which is the Lost case.
    if (stallsAt && stallsAt(QByteArray::fromRawData(buffer, int(n))))
        return true;
    // Loops because send may write only part of the buffer. MSG_NOSIGNAL makes a closed peer an
    // error instead of SIGPIPE.
    for (ssize_t sent = 0; sent < n;) {
        const ssize_t w = ::send(to, buffer + sent, size_t(n - sent), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        sent += w;
    }
    return true;
}

int connectUnix(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    // Copies at most one byte less than sun_path, so the zeroed struct keeps a terminating zero.
    std::strncpy(address.sun_path, p.constData(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString TcpRelay::testServerSocket()
{
    const QString port = qEnvironmentVariable("RAVELTO_PG_PORT", QStringLiteral("5432"));
    // Directory plus ".s.PGSQL." and the port, 5432 when unset.
    return QDir(qEnvironmentVariable("RAVELTO_PG_HOST")).filePath(QStringLiteral(".s.PGSQL.") + port);
}

TcpRelay::TcpRelay(const QString &unixSocketPath, std::chrono::seconds lifetime) : m_target(unixSocketPath)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick one; getsockname reads it back into m_port.
    address.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0)
        throw std::runtime_error("the relay cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, once m_port is set; the deadline is fixed at construction.
    m_thread = std::thread(&TcpRelay::run, this, std::chrono::steady_clock::now() + lifetime);
}

TcpRelay::~TcpRelay()
{
    // The loop sees this within one 20 ms poll timeout, then closes its pairs before join returns.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

void TcpRelay::release()
{
    // The thread acts on m_unstall at the top of its next round; m_held is cleared directly.
    m_unstall = true;
    m_held = false;
}

void TcpRelay::stallAt(const QByteArray &text, Stall how)
{
    std::lock_guard lock(m_stallLock);
    m_stallText = text;
    m_stallHow = how;
    // Arming again clears the report of an earlier stall.
    m_stalled = false;
}

void TcpRelay::run(std::chrono::steady_clock::time_point end)
{
    std::vector<Pair> pairs;
    while (!m_stop && std::chrono::steady_clock::now() < end) {
        // exchange makes one release clear every stall and any armed text exactly once.
        if (m_unstall.exchange(false)) {
            for (Pair &p : pairs)
                p.stalled = false;
            std::lock_guard lock(m_stallLock);
            m_stallText.clear();
        }
        std::vector<pollfd> watched;
        // Entry 0 is the listener; pair w uses entries 1+2w (client) and 2+2w (server).
        std::vector<size_t> watchedPair; // the pair of each two entries after the listener
        // Read once per round, so the poll list and the skip below agree.
        const bool held = m_held;
        if (!held) {
            // Held, nothing is read: not even new connections, which the
            // kernel completes and keeps waiting.
            watched.push_back({m_listener, POLLIN, 0});
            for (size_t i = 0; i < pairs.size(); ++i) {
                if (pairs[i].stalled)
                    continue;
                watched.push_back({pairs[i].client, POLLIN, 0});
                watched.push_back({pairs[i].server, POLLIN, 0});
                watchedPair.push_back(i);
            }
        }
        // While held, the list is empty and poll only sleeps 20 ms. A timeout or error also skips
        // the round.
        if (::poll(watched.data(), nfds_t(watched.size()), 20) <= 0 || held)
            continue;
        std::vector<bool> done(pairs.size(), false);
        for (size_t w = 0; w < watchedPair.size(); ++w) {
            Pair &p = pairs[watchedPair[w]];
            const auto stallsAt = [this, &p](const QByteArray &data) {
                std::lock_guard lock(m_stallLock);
                if (m_stallText.isEmpty() || !data.contains(m_stallText))
                    return false;
                m_stallText.clear();
                p.stalled = true;
                m_stalled = true;
                // Forwarded returns false, so the chunk is still sent and only then does the pair
                // stop. Lost drops the chunk.
                return m_stallHow == Lost;
            };
            bool ok = true;
            if (watched[1 + 2 * w].revents & (POLLIN | POLLHUP | POLLERR))
                ok = forward(p.client, p.server, stallsAt);
            // After a stall the server side is not read, even in this round.
            if (ok && !p.stalled && (watched[2 + 2 * w].revents & (POLLIN | POLLHUP | POLLERR)))
                ok = forward(p.server, p.client);
            // A stalled pair is still ok here and stays open.
            done[watchedPair[w]] = !ok;
        }
        std::vector<Pair> alive;
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (done[i]) {
                ::close(pairs[i].client);
                ::close(pairs[i].server);
            } else {
                alive.push_back(pairs[i]);
            }
        }
        pairs = std::move(alive);
        // Accepted after pruning, so a new pair is not in this round's watch indexes.
        if (watched[0].revents & POLLIN) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0) {
                const int server = connectUnix(m_target);
                // When the target cannot be reached, the client is closed at once and not counted.
                if (server < 0) {
                    ::close(client);
                } else {
                    pairs.push_back({client, server});
                    ++m_accepted;
                }
            }
        }
    }
    // Stalled pairs are closed here too.
    for (const Pair &p : pairs) {
        ::close(p.client);
        ::close(p.server);
    }
}

} // namespace rv::test
