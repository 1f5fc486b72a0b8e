/*
 * Turns one raw line from a caller-ID device into a ModemLine. RING, OK and ERROR must match the
 * whole line, without regard to case. Other lines are read as KEY = value, with blanks trimmed
 * around both parts, and anything not recognised comes back as a default Other.
 */
#include "ModemReport.h"

namespace rv {

ModemLine readModemLine(const QByteArray &line)
{
    const QString text = QString::fromLatin1(line).trimmed();
    const QString upper = text.toUpper();
    if (upper == QLatin1String("RING"))
        return {ModemLine::Kind::Ring, {}};
    if (upper == QLatin1String("OK"))
        return {ModemLine::Kind::Ok, {}};
    if (upper == QLatin1String("ERROR"))
        return {ModemLine::Kind::Error, {}};

    const int eq = text.indexOf(QLatin1Char('='));
    // Both -1 (no '=') and 0 (a line that starts with '=') give Other.
    if (eq <= 0)
        return {};
    const QString key = upper.left(eq).trimmed();
    const QString value = text.mid(eq + 1).trimmed();
    if (key == QLatin1String("NMBR") || key == QLatin1String("DDN_NMBR"))
        return {ModemLine::Kind::Number, value};
    if (key == QLatin1String("NAME"))
        return {ModemLine::Kind::Name, value};
    if (key == QLatin1String("DATE"))
        return {ModemLine::Kind::Date, value};
    if (key == QLatin1String("TIME"))
        return {ModemLine::Kind::Time, value};
    return {};
}

} // namespace rv
