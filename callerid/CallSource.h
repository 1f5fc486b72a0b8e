#pragma once
// A place calls are heard from: the modem, the exchange, the local line feed.
// Each reports the calls as the line gives their numbers (normalising is the
// service's), and its own failures; after a failure it tries again by
// itself, first soon, then less and less often (never more than
// retryLongestMs apart), so that a device unplugged for an hour costs
// nothing and one plugged back in is heard within seconds. Nothing here
// blocks: sockets and the serial port are read as their bytes come.

#include "CallerIdSettings.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

namespace rv {

// The waits between tries: first, then twice as long each time, up to longest.
class Backoff {
public:
    Backoff(int firstMs, int longestMs) : m_first(firstMs), m_longest(longestMs) {}
    int next()
    {
        m_current = m_current == 0 ? m_first : qMin(2 * m_current, m_longest);
        return m_current;
    }
    void reset() { m_current = 0; }

private:
    int m_first;
    int m_longest;
    int m_current = 0;
};

class CallSource : public QObject {
    Q_OBJECT

public:
    explicit CallSource(const CallerIdSettings &settings, QObject *parent = nullptr);

    // Starts listening; failures come as failed() and are retried.
    void start();
    // The wait before the next try, in milliseconds (0 when none is due).
    int retryDelay() const { return m_retry.isActive() ? m_retry.interval() : 0; }

Q_SIGNALS:
    // A call rings (again, with a name it did not have before).
    void ringing(const QString &number, const QString &name);
    void ended(const QString &number, bool answered);
    // Each failure; the next try is already planned.
    void failed(const QString &text);
    // Listening, after start() or after a failure.
    void working();

protected:
    // Open the device, connect, listen: the one try (start and every retry).
    virtual void attempt() = 0;
    // What the source must drop after a failure (the socket, the port).
    virtual void release() {}

    // A failure: released, the calls it heard forgotten, said, and tried again after the back-off.
    void fail(const QString &text);
    // Working: the back-off starts over.
    void nowWorking();

    // For sources that hear a call again and again rather than its end: the
    // number heard (ringing once, or again with a new name), heard again
    // (a ring without number), and the end after ringGapMs without either.
    void heardCall(const QString &number, const QString &name = {});
    void heardAgain(const QString &number);

    const CallerIdSettings &settings() const { return m_settings; }

private:
    CallerIdSettings m_settings;
    Backoff m_backoff;
    QTimer m_retry;
    struct Heard {
        QString name;
        QTimer *gap = nullptr;
    };
    QHash<QString, Heard> m_heard;
};

} // namespace rv
