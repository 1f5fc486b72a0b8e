/*
 * Reads the [CallerId] entry into a CallerIdSettings. load() gets the entry through
 * ConnectionSettings and gives the defaults (Source None) when reading throws. fromEntry() parses
 * each key, and only the first problem it finds is recorded. A number that is unreadable or out of
 * range keeps its default and sets the problem. effectivePort() and description() derive the port
 * and the status text from the parsed values.
 */
#include "CallerIdSettings.h"

#include "data/ConnectionSettings.h"
#include "data/Errors.h"

namespace rv {

namespace {

// These ports apply only when Port is missing, which leaves port at 0.
constexpr int ExchangePort = 5038;
constexpr int LinePort = 5139;

// Items are trimmed and blank ones are dropped: "ATZ| |AT+VCID=1 " gives ATZ and AT+VCID=1.
QStringList listOf(const QString &text, QChar separator)
{
    QStringList items;
    for (const QString &item : text.split(separator, Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

} // namespace

CallerIdSettings CallerIdSettings::load(const QString &file)
{
    try {
        // Any Error from reading the entry, a missing entry included, leaves the defaults with no
        // problem, so forSettingsFile gives nullptr.
        return fromEntry(ConnectionSettings::load(file, QString::fromLatin1(EntryName)));
    } catch (const Error &) {
        return {}; // no entry, no caller ID
    }
}

CallerIdSettings CallerIdSettings::fromEntry(const ConnectionSettings &entry)
{
    CallerIdSettings s;
    // Only the first problem is kept, so the status line shows the earliest one in the order the
    // keys are parsed.
    auto problem = [&s](const QString &text) {
        if (s.problem.isEmpty())
            s.problem = text;
    };
    // An empty value silently keeps the fallback. An unreadable or out-of-range value keeps the
    // fallback and records a problem: Digits=12 gives digits 8 and a problem.
    auto number = [&](const char *key, int fallback, int lowest, int highest) {
        const QString text = entry.value(QLatin1String(key)).trimmed();
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value < lowest || value > highest) {
            problem(QStringLiteral("o valor de %1 em [CallerId] não é válido: \"%2\"").arg(QLatin1String(key), text));
            return fallback;
        }
        return value;
    };

    // The value is lowercased before comparing, so "Modem" works; the problem message quotes the
    // value as written.
    const QString source = entry.value(QStringLiteral("Source")).trimmed().toLower();
    if (source.isEmpty() || source == QLatin1String("none"))
        s.source = Source::None;
    else if (source == QLatin1String("modem"))
        s.source = Source::Modem;
    else if (source == QLatin1String("exchange"))
        s.source = Source::Exchange;
    else if (source == QLatin1String("line"))
        s.source = Source::Line;
    else
        problem(QStringLiteral("Source=%1 em [CallerId] não é uma origem conhecida (none, modem, exchange ou line)")
                    .arg(entry.value(QStringLiteral("Source")).trimmed()));
    // An unknown Source also ends here, with source still None and the problem set, so no other
    // key is read.
    if (s.source == Source::None)
        return s;

    // The register holds at most eight digits.
    s.digits = number("Digits", 8, 1, 8);
    s.device = entry.value(QStringLiteral("Device")).trimmed();
    s.baudRate = number("BaudRate", s.baudRate, 50, 4000000);
    // Init replaces the default commands only when the key is present; a present but empty Init
    // gives no commands at all.
    if (entry.has(QStringLiteral("Init")))
        s.init = listOf(entry.value(QStringLiteral("Init")), QLatin1Char('|'));
    s.hostName = entry.value(QStringLiteral("HostName")).trimmed();
    s.port = number("Port", 0, 1, 65535);
    s.userName = entry.value(QStringLiteral("User_Name")).trimmed();
    // The password is not trimmed: surrounding spaces are kept as written.
    s.password = entry.value(QStringLiteral("Password"));
    s.extensions = listOf(entry.value(QStringLiteral("Extensions")), QLatin1Char(','));
    s.queues = listOf(entry.value(QStringLiteral("Queues")), QLatin1Char(','));
    // RingGap is given in seconds: the fallback is 8000 / 1000 = 8, RingGap=5 gives 5000 ms, and
    // the range is 1 to 600 seconds.
    s.ringGapMs = number("RingGap", s.ringGapMs / 1000, 1, 600) * 1000;

    // These checks run after the numbers are parsed, so a bad number found earlier wins over a
    // missing key.
    if (s.source == Source::Modem && s.device.isEmpty())
        problem(QStringLiteral("falta Device= em [CallerId] (a porta do modem, por exemplo /dev/ttyACM0 ou COM3)"));
    if (s.source == Source::Exchange && s.hostName.isEmpty())
        problem(QStringLiteral("falta HostName= em [CallerId] (o endereço do PABX)"));
    if (s.source == Source::Exchange && s.userName.isEmpty())
        problem(QStringLiteral("falta User_Name= em [CallerId] (o usuário da interface de gerência do PABX)"));
    return s;
}

int CallerIdSettings::effectivePort() const
{
    if (port > 0)
        return port;
    return source == Source::Exchange ? ExchangePort : LinePort;
}

QString CallerIdSettings::description() const
{
    switch (source) {
    case Source::Modem:
        return QStringLiteral("modem %1").arg(device);
    case Source::Exchange:
        return QStringLiteral("PABX %1:%2").arg(hostName).arg(effectivePort());
    case Source::Line:
        return QStringLiteral("porta local %1").arg(effectivePort());
    case Source::None:
        break;
    }
    return QStringLiteral("nenhuma origem");
}

} // namespace rv
