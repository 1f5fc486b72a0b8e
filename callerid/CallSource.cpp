/*
 * Runs a call source's try-and-retry cycle and tracks the calls it hears. start() and each expiry
 * of the single-shot retry timer call attempt(). fail() releases the device, drops every heard
 * call's gap timer and schedules the back-off's next wait, which nowWorking() resets. Each ring
 * restarts its number's gap timer, and when that timer expires the number is forgotten and ended()
 * is emitted unanswered.
 */
#include "CallSource.h"

namespace rv {

CallSource::CallSource(const CallerIdSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_backoff(settings.retryFirstMs, settings.retryLongestMs)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { attempt(); });
}

void CallSource::start()
{
    // A pending retry is cancelled, so attempt() does not also run from the timer.
    m_retry.stop();
    attempt();
}

void CallSource::fail(const QString &text)
{
    release();
    for (const Heard &h : std::as_const(m_heard))
        delete h.gap;
    m_heard.clear();
    m_retry.start(m_backoff.next());
    Q_EMIT failed(text);
}

void CallSource::nowWorking()
{
    m_backoff.reset();
    Q_EMIT working();
}

void CallSource::heardCall(const QString &number, const QString &name)
{
    auto h = m_heard.find(number);
    if (h != m_heard.end()) {
        h->gap->start();
        // A repeat ring with no name, or with the same name, only extends the gap.
        if (name.isEmpty() || name == h->name)
            return;
        h->name = name;
        Q_EMIT ringing(number, name);
        return;
    }
    auto *gap = new QTimer(this);
    gap->setSingleShot(true);
    gap->setInterval(m_settings.ringGapMs);
    connect(gap, &QTimer::timeout, this, [this, number] {
        const Heard h = m_heard.take(number);
        if (h.gap)
            h.gap->deleteLater();
        Q_EMIT ended(number, false);
    });
    gap->start();
    m_heard.insert(number, {name, gap});
    Q_EMIT ringing(number, name);
}

void CallSource::heardAgain(const QString &number)
{
    const auto h = m_heard.constFind(number);
    if (h != m_heard.constEnd())
        h->gap->start();
}

} // namespace rv
