/*
 * Reads the manager protocol and follows this seat's calls in it. ManagerReader groups LineBuffer
 * lines into messages ended by blank lines, and managerAction() builds outgoing blocks.
 * ExchangeCalls turns events into Ringing and Ended. It keeps m_calls, each call with its set of
 * channels, and m_channelCall, from each channel's Uniqueid to its call key. ring() adds to both
 * tables, answer() marks a call once, and channelGone() removes a channel and ends the call when
 * its last channel goes.
 */
#include "ManagerProtocol.h"

namespace rv {

namespace {

// Far more than any event has; past it, the block is no message.
constexpr int LongestMessage = 256;

enum ChannelState { Ring = 4, Ringing = 5, Up = 6 };

// A numeric ChannelState takes precedence over ChannelStateDesc; -1 means neither could be read
// and matches no branch in take().
int channelState(const ManagerMessage &m)
{
    bool ok = false;
    const int state = m.value(QStringLiteral("ChannelState")).toInt(&ok);
    if (ok)
        return state;
    const QString desc = m.value(QStringLiteral("ChannelStateDesc"));
    if (desc.compare(QLatin1String("Ring"), Qt::CaseInsensitive) == 0)
        return Ring;
    if (desc.compare(QLatin1String("Ringing"), Qt::CaseInsensitive) == 0)
        return Ringing;
    if (desc.compare(QLatin1String("Up"), Qt::CaseInsensitive) == 0)
        return Up;
    return -1;
}

// "<unknown>" and the like stand for nothing.
QString known(const QString &value)
{
    // "<unknown>" gives "".
    if (value.isEmpty() || value.startsWith(QLatin1Char('<')))
        return {};
    return value;
}

bool isEvent(const QString &event, const char *name)
{
    return event.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

QString ManagerMessage::value(const QString &key) const
{
    // With duplicate keys the first one wins; "" is returned both for an absent key and for an
    // empty value, and has() tells the two apart.
    for (const auto &f : fields)
        if (f.first.compare(key, Qt::CaseInsensitive) == 0)
            return f.second;
    return {};
}

bool ManagerMessage::has(const QString &key) const
{
    for (const auto &f : fields)
        if (f.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<ManagerMessage> ManagerReader::append(const QByteArray &bytes)
{
    QList<ManagerMessage> messages;
    for (const QByteArray &line : m_lines.append(bytes)) {
        // A blank line with nothing collected, such as a second blank line in a row, yields no
        // message; an oversized message is discarded whole.
        if (line.trimmed().isEmpty()) {
            if (!m_current.isEmpty() && !m_oversized)
                messages.append(m_current);
            m_current = {};
            m_oversized = false;
            continue;
        }
        // Lines with no colon, or one at the start, such as the greeting, are passed over.
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        // The limit counts fields, not bytes: the 257th field marks the message oversized.
        if (m_current.fields.size() >= LongestMessage) {
            m_oversized = true;
            continue;
        }
        // The line is split at the first colon only, so values that contain colons stay whole.
        m_current.fields.append({QString::fromUtf8(line.left(colon)).trimmed(),
                                 QString::fromUtf8(line.mid(colon + 1)).trimmed()});
    }
    return messages;
}

void ManagerReader::clear()
{
    m_lines.clear();
    m_current = {};
    m_oversized = false;
}

QByteArray managerAction(const QList<QPair<QString, QString>> &fields)
{
    QByteArray text;
    for (const auto &[key, value] : fields) {
        QString clean = value;
        // "x\r\nAction: Logoff" is sent as the single value "xAction: Logoff".
        clean.remove(QLatin1Char('\r'));
        clean.remove(QLatin1Char('\n'));
        text += key.toUtf8() + ": " + clean.toUtf8() + "\r\n";
    }
    return text + "\r\n";
}

ExchangeCalls::ExchangeCalls(QStringList extensions, QStringList queues)
    : m_extensions(std::move(extensions)), m_queues(std::move(queues))
{
}

void ExchangeCalls::clear()
{
    m_calls.clear();
    m_channelCall.clear();
}

// "PJSIP/201-0000002a" is device 201 of technology PJSIP; "Local/201@from-queue-00000001;2" is 201 too.
bool ExchangeCalls::isSeatChannel(const QString &channel) const
{
    // "PJSIP/201-0000002a": the device is "201-0000002a", cut at the last dash to "201", and
    // withTechnology is "PJSIP/201". "Local/201@from-queue-00000001;2" is cut at the last dash to
    // "201@from-queue", then at '@' to "201".
    const int slash = channel.indexOf(QLatin1Char('/'));
    if (slash <= 0)
        return false;
    QString device = channel.mid(slash + 1);
    const int dash = device.lastIndexOf(QLatin1Char('-'));
    if (dash > 0)
        device.truncate(dash);
    const int at = device.indexOf(QLatin1Char('@'));
    if (at > 0)
        device.truncate(at);
    const QString withTechnology = channel.left(slash + 1) + device;
    for (const QString &e : m_extensions)
        if (e.compare(device, Qt::CaseInsensitive) == 0 || e.compare(withTechnology, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<ExchangeCallEvent> ExchangeCalls::take(const ManagerMessage &m)
{
    QList<ExchangeCallEvent> out;
    const QString event = m.value(QStringLiteral("Event"));
    // Messages without an Event, such as the answer to a Ping, yield nothing.
    if (event.isEmpty())
        return out;
    const QString uniqueid = m.value(QStringLiteral("Uniqueid"));

    if (isEvent(event, "Newchannel") || isEvent(event, "Newstate")) {
        const int state = channelState(m);
        // Up is handled in every mode, because answer() acts only on channels already tracked.
        if (state == Up) {
            answer(uniqueid, out);
        } else if (!m_extensions.isEmpty()) {
            if (state == Ringing && isSeatChannel(m.value(QStringLiteral("Channel")))) {
                // The seat's own channel: its caller ID is the seat; the caller is on the other end.
                QString number = known(m.value(QStringLiteral("ConnectedLineNum")));
                QString name = known(m.value(QStringLiteral("ConnectedLineName")));
                if (number.isEmpty()) {
                    number = m.value(QStringLiteral("CallerIDNum"));
                    name = known(m.value(QStringLiteral("CallerIDName")));
                }
                ring(m, number, name, out);
            }
        } else if (m_queues.isEmpty() && isEvent(event, "Newchannel") && state == Ring) {
            ring(m, m.value(QStringLiteral("CallerIDNum")), known(m.value(QStringLiteral("CallerIDName"))), out);
        }
    } else if (isEvent(event, "QueueCallerJoin") || isEvent(event, "Join")) {
        const QString queue = m.value(QStringLiteral("Queue"));
        if (!m_queues.isEmpty() && m_queues.contains(queue, Qt::CaseInsensitive))
            ring(m, m.value(QStringLiteral("CallerIDNum")), known(m.value(QStringLiteral("CallerIDName"))), out);
    } else if (isEvent(event, "AgentConnect")) {
        answer(uniqueid, out);
    } else if (isEvent(event, "QueueCallerAbandon") || isEvent(event, "Hangup")) {
        channelGone(uniqueid, out);
    }
    return out;
}

void ExchangeCalls::ring(const ManagerMessage &m, const QString &number, const QString &name,
                         QList<ExchangeCallEvent> &out)
{
    const QString uniqueid = m.value(QStringLiteral("Uniqueid"));
    // A channel reported ringing twice (Newchannel, then Newstate) counts once.
    if (uniqueid.isEmpty() || m_channelCall.contains(uniqueid))
        return;
    // Channels that share a Linkedid are grouped into one call.
    QString key = m.value(QStringLiteral("Linkedid"));
    if (key.isEmpty())
        key = uniqueid;
    m_channelCall.insert(uniqueid, key);
    auto existing = m_calls.find(key);
    if (existing != m_calls.end()) {
        existing->channels.insert(uniqueid); // another telephone ringing for the same call
        return;
    }
    Call call;
    call.number = number;
    call.channels.insert(uniqueid);
    m_calls.insert(key, call);
    // Only the first channel of a call emits Ringing.
    out.append({ExchangeCallEvent::Kind::Ringing, number, name, false});
}

void ExchangeCalls::answer(const QString &uniqueid, QList<ExchangeCallEvent> &out)
{
    const auto key = m_channelCall.constFind(uniqueid);
    if (key == m_channelCall.constEnd())
        return;
    // Every key in m_channelCall has its call in m_calls: ring() inserts both, and channelGone()
    // takes the channel's entry before erasing the call.
    Call &call = m_calls[*key];
    // Several channels coming up for the same call yield a single Ended.
    if (call.answered)
        return;
    call.answered = true;
    out.append({ExchangeCallEvent::Kind::Ended, call.number, {}, true});
}

void ExchangeCalls::channelGone(const QString &uniqueid, QList<ExchangeCallEvent> &out)
{
    // take() removes the mapping; an untracked channel gives "" and nothing happens.
    const QString key = m_channelCall.take(uniqueid);
    if (key.isEmpty())
        return;
    auto call = m_calls.find(key);
    if (call == m_calls.end())
        return;
    call->channels.remove(uniqueid);
    if (!call->channels.isEmpty())
        return;
    // An answered call was already reported as Ended by answer(); only an unanswered one ends
    // here, with answered false.
    if (!call->answered)
        out.append({ExchangeCallEvent::Kind::Ended, call->number, {}, false});
    m_calls.erase(call);
}

} // namespace rv
