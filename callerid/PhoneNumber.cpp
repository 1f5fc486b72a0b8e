/*
 * Sorts a raw caller number into Number, Withheld or Invalid by scanning it character by
 * character, and cuts a Number down to its last digits for the register.
 */
#include "PhoneNumber.h"

#include <QStringList>

namespace rv {

namespace {

bool isWithheldMarker(const QString &text)
{
    static const QStringList markers = {
        QStringLiteral("P"),         QStringLiteral("O"),       QStringLiteral("PRIVATE"),
        QStringLiteral("ANONYMOUS"), QStringLiteral("UNKNOWN"), QStringLiteral("<UNKNOWN>"),
        QStringLiteral("RESTRICTED"), QStringLiteral("UNAVAILABLE"), QStringLiteral("PRIVADO"),
    };
    // The text is upper-cased first, so "private" and "<unknown>" match too.
    return markers.contains(text.toUpper());
}

bool isSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')
           || c == QLatin1Char('(') || c == QLatin1Char(')');
}

} // namespace

CallerNumber classifyNumber(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty() || isWithheldMarker(text))
        return {CallerNumber::Kind::Withheld, {}};
    QString digits;
    digits.reserve(text.size());
    // Digits are kept and separators are dropped, so "+55 (85) 3222-1111" gives "558532221111"; a
    // single letter makes the whole number Invalid.
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (!isSeparator(c))
            return {CallerNumber::Kind::Invalid, {}};
    }
    // Separators with no digits, such as "()" or a lone "+", are Invalid.
    if (digits.isEmpty())
        return {CallerNumber::Kind::Invalid, {}};
    return {CallerNumber::Kind::Number, digits};
}

QString normaliseNumber(const QString &raw, int keep)
{
    const CallerNumber n = classifyNumber(raw);
    if (n.kind != CallerNumber::Kind::Number)
        return {};
    // With keep 8, "558532221111" gives "32221111"; a number of eight digits or fewer comes back
    // whole.
    return n.digits.size() > keep ? n.digits.right(keep) : n.digits;
}

} // namespace rv
