#include "StatementDeadline.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace rv {

namespace {

using Clock = std::chrono::steady_clock;

// One thread for every connection of the process, asleep until the earliest
// deadline watched when it last looked. A statement that answers in time
// costs a duplicated descriptor and two short locks; the thread is woken only
// for a deadline earlier than the moment it sleeps until (a statement that
// comes after the last one ended finds it asleep until that one's deadline,
// and leaves it asleep: it finds the later deadline when it wakes).
class Watcher {
public:
    struct Entry {
        Clock::time_point due;
        int socket; // a duplicate: it stays this socket even after the driver closes its own
        std::shared_ptr<std::atomic<bool>> passed;
    };

    ~Watcher()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
        for (auto &[ticket, e] : m_entries)
            ::close(e.socket);
    }

    unsigned long long add(Entry entry)
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        const bool earliest = entry.due < m_nextDue;
        const unsigned long long ticket = ++m_lastTicket;
        m_entries.emplace(ticket, std::move(entry));
        if (earliest) {
            m_nextDue = m_entries.at(ticket).due;
            m_wake.notify_one();
        }
        return ticket;
    }

    void remove(unsigned long long ticket)
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(ticket);
        if (found == m_entries.end())
            return;
        ::close(found->second.socket);
        m_entries.erase(found);
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            const Clock::time_point now = Clock::now();
            Clock::time_point next = Clock::time_point::max();
            for (auto &[ticket, e] : m_entries) {
                if (e.due <= now && !e.passed->load()) {
                    // Said before it is done: the read it ends may look at once.
                    e.passed->store(true);
                    ::shutdown(e.socket, SHUT_RDWR);
                }
                if (!e.passed->load() && e.due < next)
                    next = e.due;
            }
            m_nextDue = next;
            if (next == Clock::time_point::max())
                m_wake.wait(lock);
            else
                m_wake.wait_until(lock, next);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<unsigned long long, Entry> m_entries;
    Clock::time_point m_nextDue = Clock::time_point::max();
    unsigned long long m_lastTicket = 0;
    bool m_stop = false;
    std::thread m_thread;
};

Watcher &watcher()
{
    static Watcher w;
    return w;
}

} // namespace

StatementDeadline::StatementDeadline(int socket, int milliseconds) : m_milliseconds(milliseconds)
{
    if (socket < 0 || milliseconds <= 0)
        return;
    const int own = ::dup(socket);
    if (own < 0)
        return;
    m_passed = std::make_shared<std::atomic<bool>>(false);
    m_ticket = watcher().add({Clock::now() + std::chrono::milliseconds(milliseconds), own, m_passed});
}

StatementDeadline::~StatementDeadline()
{
    if (m_ticket)
        watcher().remove(m_ticket);
}

} // namespace rv
