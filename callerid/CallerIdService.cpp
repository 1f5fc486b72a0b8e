/*
 * Turns the raw signals of one CallSource into the CallerLine signals. The constructor builds the
 * source that the settings choose and routes its ringing, ended, failed and working signals into
 * private handlers. Those handlers normalise each raw number and keep m_ringing, the table of
 * calls ringing now, so that each call is announced once and is stopped only if it was announced.
 * A failure empties that table and is reported once, until the source signals working again. An
 * entry with a problem gets no source, and start() then reports the problem as the failure.
 */
#include "CallerIdService.h"

#include "CallSource.h"
#include "ExchangeSource.h"
#include "LineSource.h"
#include "ModemSource.h"
#include "PhoneNumber.h"

namespace rv {

namespace {

const char *const Prefix = "Identificador de chamadas: ";

// Gives nullptr for an entry with a problem and for Source None, so the constructor connects
// nothing and start() falls back to reporting the problem.
std::unique_ptr<CallSource> sourceFor(const CallerIdSettings &s)
{
    if (!s.problem.isEmpty())
        return nullptr;
    switch (s.source) {
    case CallerIdSettings::Source::Modem:
        return std::make_unique<ModemSource>(s);
    case CallerIdSettings::Source::Exchange:
        return std::make_unique<ExchangeSource>(s);
    case CallerIdSettings::Source::Line:
        return std::make_unique<LineSource>(s);
    case CallerIdSettings::Source::None:
        break;
    }
    return nullptr;
}

} // namespace

// m_source is built from m_settings rather than from the parameter, which works only because
// m_settings is declared before m_source; the parameter has already been moved from by then.
CallerIdService::CallerIdService(CallerIdSettings settings, QObject *parent)
    : CallerLine(parent), m_settings(std::move(settings)), m_source(sourceFor(m_settings))
{
    if (!m_source)
        return;
    // Each connection has this as its context object, so Qt drops it when the service is
    // destroyed.
    connect(m_source.get(), &CallSource::ringing, this,
            [this](const QString &raw, const QString &name) { sourceRinging(raw, name); });
    connect(m_source.get(), &CallSource::ended, this,
            [this](const QString &raw, bool answered) { sourceEnded(raw, answered); });
    connect(m_source.get(), &CallSource::failed, this, [this](const QString &text) { sourceFailed(text); });
    connect(m_source.get(), &CallSource::working, this, [this] { sourceWorking(); });
}

CallerIdService::~CallerIdService() = default;

std::unique_ptr<CallerIdService> CallerIdService::forSettingsFile(const QString &file)
{
    CallerIdSettings settings = CallerIdSettings::load(file);
    // Gives nullptr only when no caller ID is asked for and nothing is wrong; an entry with a
    // problem still gets a service, so that start() can report it.
    if (settings.source == CallerIdSettings::Source::None && settings.problem.isEmpty())
        return nullptr;
    return std::make_unique<CallerIdService>(std::move(settings));
}

void CallerIdService::start()
{
    if (!m_source) {
        // The problem goes through the same path as a source failure, so it is prefixed and
        // reported once.
        sourceFailed(m_settings.problem);
        return;
    }
    m_source->start();
}

bool CallerIdService::normalised(const QString &raw, QString &number) const
{
    const CallerNumber n = classifyNumber(raw);
    if (n.kind == CallerNumber::Kind::Invalid)
        return false;
    // A withheld number passes the check and is stored under "" in m_ringing.
    number = normaliseNumber(raw, m_settings.digits);
    return true;
}

// A call already ringing is told again only for a name it did not have: a
// device repeating itself reaches nobody.
void CallerIdService::sourceRinging(const QString &raw, const QString &name)
{
    QString number;
    if (!normalised(raw, number))
        return;
    // Example: a number that rings with no name emits ringing(number, ""); the same number with a
    // name emits again and stores the name; a third report with that name emits nothing.
    const auto known = m_ringing.find(number);
    if (known != m_ringing.end()) {
        if (name.isEmpty() || name == *known)
            return;
        *known = name;
    } else {
        m_ringing.insert(number, name);
    }
    Q_EMIT ringing(number, name);
}

void CallerIdService::sourceEnded(const QString &raw, bool answered)
{
    QString number;
    // remove() is false for a number that was never announced or has already ended, so no
    // stoppedRinging is emitted for it.
    if (!normalised(raw, number) || !m_ringing.remove(number))
        return;
    Q_EMIT stoppedRinging(number, answered);
}

// Said once; the source goes on trying by itself. The calls it was following
// can no longer be followed: they stop ringing as far as anyone can tell.
void CallerIdService::sourceFailed(const QString &text)
{
    // The keys are copied and the table is cleared before emitting, so a slot that calls
    // ringingCount() already sees zero.
    const QStringList numbers = m_ringing.keys();
    m_ringing.clear();
    for (const QString &number : numbers)
        Q_EMIT stoppedRinging(number, false);
    // A repeated failure still clears the calls, but the message itself is not sent again.
    if (m_failing)
        return;
    m_failing = true;
    Q_EMIT failed(QLatin1String(Prefix) + text);
}

void CallerIdService::sourceWorking()
{
    // recovered is emitted only after a failed; a source that works from the start reports
    // nothing.
    if (!m_failing)
        return;
    m_failing = false;
    Q_EMIT recovered();
}

} // namespace rv
