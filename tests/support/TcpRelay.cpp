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
#include <stdexcept>
#include <vector>

namespace rv::test {

namespace {

struct Pair {
    int client = -1;
    int server = -1;
};

// Everything read from one side written to the other; false when either is done.
bool forward(int from, int to)
{
    char buffer[65536];
    const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
    if (n <= 0)
        return false;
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
    address.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0)
        throw std::runtime_error("the relay cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread(&TcpRelay::run, this, std::chrono::steady_clock::now() + lifetime);
}

TcpRelay::~TcpRelay()
{
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

void TcpRelay::run(std::chrono::steady_clock::time_point end)
{
    std::vector<Pair> pairs;
    while (!m_stop && std::chrono::steady_clock::now() < end) {
        std::vector<pollfd> watched;
        const bool held = m_held;
        if (!held) {
            // Held, nothing is read: not even new connections, which the
            // kernel completes and keeps waiting.
            watched.push_back({m_listener, POLLIN, 0});
            for (const Pair &p : pairs) {
                watched.push_back({p.client, POLLIN, 0});
                watched.push_back({p.server, POLLIN, 0});
            }
        }
        if (::poll(watched.data(), nfds_t(watched.size()), 20) <= 0 || held)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0) {
                const int server = connectUnix(m_target);
                if (server < 0) {
                    ::close(client);
                } else {
                    pairs.push_back({client, server});
                    ++m_accepted;
                }
            }
        }
        std::vector<Pair> alive;
        for (size_t i = 0; i < pairs.size() && 1 + 2 * i + 1 < watched.size(); ++i) {
            const Pair &p = pairs[i];
            bool ok = true;
            if (watched[1 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))
                ok = forward(p.client, p.server);
            if (ok && (watched[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)))
                ok = forward(p.server, p.client);
            if (ok) {
                alive.push_back(p);
            } else {
                ::close(p.client);
                ::close(p.server);
            }
        }
        // Connections accepted in this round were not watched yet.
        for (size_t i = (watched.size() - 1) / 2; i < pairs.size(); ++i)
            alive.push_back(pairs[i]);
        pairs = std::move(alive);
    }
    for (const Pair &p : pairs) {
        ::close(p.client);
        ::close(p.server);
    }
}

} // namespace rv::test
