#pragma once
// The manager interface of a telephone exchange: the text protocol of
// key-value lines that open-source exchanges offer over TCP (port 5038 by
// custom). Each message is a block of "Key: Value" lines ended by a blank
// line; the client sends actions (Login, Ping), the exchange answers each with
// a Response and sends events as calls go.
//
//   ManagerReader reader;
//   ExchangeCalls calls({"201"}, {});
//   for (const ManagerMessage &m : reader.append(socket->readAll()))
//       for (const ExchangeCallEvent &e : calls.take(m)) ...;

#include "LineBuffer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace rv {

struct ManagerMessage {
    QList<QPair<QString, QString>> fields;

    // The value of a key, without regard to case; "" when absent.
    QString value(const QString &key) const;
    bool has(const QString &key) const;
    bool isEmpty() const { return fields.isEmpty(); }
};

// Cuts the exchange's bytes into messages. Lines that are no "Key: Value"
// (the greeting line, the free text of a command's output) are passed over;
// a message of absurd size is dropped.
class ManagerReader {
public:
    QList<ManagerMessage> append(const QByteArray &bytes);
    void clear();

private:
    LineBuffer m_lines{8192};
    ManagerMessage m_current;
    bool m_oversized = false;
};

// An action as the exchange reads it. Line breaks inside a value are dropped,
// so that no value can smuggle in an action of its own.
QByteArray managerAction(const QList<QPair<QString, QString>> &fields);

struct ExchangeCallEvent {
    enum class Kind { Ringing, Ended };
    Kind kind = Kind::Ringing;
    QString number;        // as the exchange gave it
    QString name;          // the caller's name, when the exchange knows it
    bool answered = false; // Ended: answered at the seat's telephone
};

// The calls of this seat from the exchange's events.
//
// Which channel is a call to this seat:
// - extensions given ("201", or "PJSIP/201"): a channel of one of these
//   devices that starts to ring (Newchannel or Newstate, ChannelState 5); the
//   caller is the channel's connected line (else its caller ID);
// - queues given: a caller joining one of them (QueueCallerJoin, Join);
// - neither: every new channel in state Ring (ChannelState 4), the caller
//   being its caller ID.
// The call is answered when such a channel comes up (Newstate, ChannelState 6)
// or an agent takes the queue caller (AgentConnect); it ends unanswered when
// all its channels hang up (Hangup) or the caller leaves the queue
// (QueueCallerAbandon) before that. Channels of one call (several extensions
// ringing for it) make one call, by their Linkedid.
class ExchangeCalls {
public:
    ExchangeCalls(QStringList extensions, QStringList queues);

    QList<ExchangeCallEvent> take(const ManagerMessage &message);
    // Forget every call (the connection was lost: no event will end them).
    void clear();
    int tracked() const { return int(m_calls.size()); }

private:
    struct Call {
        QString number;
        bool answered = false;
        QSet<QString> channels;
    };
    bool isSeatChannel(const QString &channel) const;
    void ring(const ManagerMessage &m, const QString &number, const QString &name, QList<ExchangeCallEvent> &out);
    void answer(const QString &uniqueid, QList<ExchangeCallEvent> &out);
    void channelGone(const QString &uniqueid, QList<ExchangeCallEvent> &out);

    QStringList m_extensions;
    QStringList m_queues;
    QHash<QString, Call> m_calls;          // by Linkedid (or the channel's Uniqueid)
    QHash<QString, QString> m_channelCall; // channel Uniqueid -> call key
};

} // namespace rv
