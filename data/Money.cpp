/*
 * Money is kept as a signed count of cents, and every conversion works on whole numbers:
 * parseDecimal shifts the digits of text into cents, fromDouble splits a double into mantissa and
 * exponent, and the text forms rebuild the amount from its quotient and remainder by 100.
 * Arithmetic checks each result against MaxCents before making it and throws ConversionError
 * through overflow(). The converters registered at load let QVariant turn a Money into SQL decimal
 * text or a double.
 */
#include "Money.h"
#include "Errors.h"

#include <algorithm>
#include <cmath>

namespace rv {

namespace {

// For code that handles values of any kind alike: QVariant::toString() gives
// the text a decimal number has in SQL ("12.5", "15", "-0.25", as a double's
// would be), which is also how the PostgreSQL driver writes a bound Money;
// toDouble() a value to show.
[[maybe_unused]] const bool registered = [] {
    // toString() writes a decimal comma and drops trailing zeros, so 1250 cents become "12,5" and
    // then "12.5".
    QMetaType::registerConverter<Money, QString>([](const Money &m) {
        return m.toString().replace(QLatin1Char(','), QLatin1Char('.'));
    });
    QMetaType::registerConverter<Money, double>(&Money::toDouble);
    return true;
}();

[[noreturn]] void overflow()
{
    throw ConversionError(QStringLiteral("Arithmetic overflow error converting expression to data type money."));
}

[[noreturn]] void invalidAmount(const QString &text)
{
    throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whole number from decimal digits that carry no leading zero; nullopt when
// it exceeds the largest amount.
std::optional<quint64> digitsValue(QStringView digits)
{
    // Nineteen digits always fit in a quint64, whose largest value has twenty, so the loop below
    // cannot wrap; the range is checked after it.
    if (digits.size() > 19)
        return std::nullopt;
    quint64 v = 0;
    for (const QChar c : digits)
        v = v * 10 + quint64(c.unicode() - '0');
    if (v > quint64(Money::MaxCents))
        return std::nullopt;
    return v;
}

enum class Parsed { Ok, Syntax, Range };

enum class BeyondTheCent { Round, Drop };

// A decimal number written [+-]digits[<separator>digits][e[+-]digits], exactly
// to the cent: the digits are shifted, never taken through a binary fraction.
Parsed parseDecimal(QStringView t, QChar separator, qint64 &cents, BeyondTheCent beyond = BeyondTheCent::Round)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype intStart = i;
    while (i < n && isDigit(t[i]))
        ++i;
    const QStringView intDigits = t.mid(intStart, i - intStart);
    QStringView fracDigits;
    if (i < n && t[i] == separator) {
        const qsizetype fracStart = ++i;
        while (i < n && isDigit(t[i]))
            ++i;
        fracDigits = t.mid(fracStart, i - fracStart);
    }
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return Parsed::Syntax;
    qint64 exponent = 0;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            negativeExponent = t[i] == QLatin1Char('-');
            ++i;
        }
        const qsizetype expStart = i;
        while (i < n && isDigit(t[i])) {
            // Beyond a few thousand the amount is 0 or does not fit either way.
            if (exponent < 100000)
                exponent = exponent * 10 + (t[i].unicode() - '0');
            ++i;
        }
        if (i == expStart)
            return Parsed::Syntax;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return Parsed::Syntax;

    // All the digits as one whole number D; the amount is D * 10^shift cents.
    QString all = intDigits.toString() + fracDigits.toString();
    qsizetype lead = 0;
    while (lead < all.size() && all[lead] == QLatin1Char('0'))
        ++lead;
    const QStringView digits = QStringView(all).mid(lead);
    if (digits.isEmpty()) {
        cents = 0;
        return Parsed::Ok;
    }
    // Each fraction digit lowers the scale by one and the cents raise it by two: "12,5" gives D =
    // 125 and shift 0 - 1 + 2 = 1, so 1250 cents.
    const qint64 shift = exponent - qint64(fracDigits.size()) + 2;
    quint64 value = 0;
    if (shift >= 0) {
        // A shifted number of more than 19 digits exceeds MaxCents, so it is refused before any
        // multiplying; the loop still checks each step for the 19-digit cases.
        if (qint64(digits.size()) + shift > 19)
            return Parsed::Range;
        const auto v = digitsValue(digits);
        if (!v)
            return Parsed::Range;
        value = *v;
        for (qint64 k = 0; k < shift; ++k) {
            if (value > quint64(Money::MaxCents) / 10)
                return Parsed::Range;
            value *= 10;
        }
        if (value > quint64(Money::MaxCents))
            return Parsed::Range;
    } else {
        // Digits beyond the cent: the first of them decides, halves away from
        // zero; or they are dropped.
        const qint64 kept = qint64(digits.size()) + shift;
        // kept is how many of D's digits reach the cent: "0,005" gives D = 5, shift -1, kept 0,
        // value 0, and the digit '5' rounds it to 1 cent; "0,0005" gives kept -1, so even the
        // first dropped digit is a zero and the amount is 0.
        if (kept < 0) {
            value = 0;
        } else {
            const auto v = digitsValue(digits.left(kept));
            if (!v)
                return Parsed::Range;
            value = *v;
            if (beyond == BeyondTheCent::Round && digits[kept] >= QLatin1Char('5')) {
                if (value == quint64(Money::MaxCents))
                    return Parsed::Range;
                ++value;
            }
        }
    }
    cents = negative ? -qint64(value) : qint64(value);
    return Parsed::Ok;
}

// Full stops every three digits from the right: 1234567 gives "1.234.567"; numbers of three digits
// or fewer are unchanged.
QString grouped(quint64 whole)
{
    QString digits = QString::number(whole);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return digits;
}

// |cents| divided by 10^(2 - decimals), halves away from zero, for 0 or 1 decimals.
quint64 roundedMagnitude(qint64 cents, int decimals)
{
    const quint64 divisor = decimals <= 0 ? 100 : 10;
    const quint64 magnitude = cents < 0 ? quint64(-cents) : quint64(cents);
    quint64 q = magnitude / divisor;
    // Comparing twice the remainder with the divisor rounds halves up in magnitude: 1250 cents
    // with 0 decimals give 12 remainder 50, and 100 >= 100 makes 13.
    if ((magnitude % divisor) * 2 >= divisor)
        ++q;
    return q;
}

// The digits of an amount with the given decimals: the whole part (grouped or
// not) and the decimals after a comma; the sign when the shown amount is not 0.
QString numberText(qint64 cents, int decimals, bool group)
{
    // Decimals beyond two only add zeros, since cents hold no more; below two the amount is
    // rounded first.
    decimals = std::clamp(decimals, 0, 6);
    quint64 whole = 0;
    QString fraction;
    if (decimals >= 2) {
        const quint64 magnitude = cents < 0 ? quint64(-cents) : quint64(cents);
        whole = magnitude / 100;
        fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'))
            + QString(decimals - 2, QLatin1Char('0'));
    } else {
        const quint64 scaled = roundedMagnitude(cents, decimals);
        if (decimals == 1) {
            whole = scaled / 10;
            fraction = QString::number(scaled % 10);
        } else {
            whole = scaled;
        }
    }
    QString text = group ? grouped(whole) : QString::number(whole);
    // An amount that rounds to all zeros is shown without a minus: -4 cents with one decimal
    // becomes "0,0", not "-0,0".
    const bool shownZero = whole == 0 && fraction.count(QLatin1Char('0')) == fraction.size();
    if (cents < 0 && !shownZero)
        text.prepend(QLatin1Char('-'));
    if (!fraction.isEmpty())
        text += QLatin1Char(',') + fraction;
    return text;
}

} // namespace

Money Money::fromCents(qint64 cents)
{
    // Only the lowest 64-bit value lies below -MaxCents; every other count is accepted as it is.
    if (cents < -MaxCents)
        overflow();
    return Money(cents);
}

Money Money::fromReais(qint64 reais)
{
    // Bounding reais by MaxCents / 100 keeps reais * 100 within range.
    if (reais > MaxCents / 100 || reais < -(MaxCents / 100))
        overflow();
    return Money(reais * 100);
}

std::optional<Money> Money::tryParse(const QString &text)
{
    qint64 cents = 0;
    if (parseDecimal(QStringView(text).trimmed(), QLatin1Char(','), cents) != Parsed::Ok)
        return std::nullopt;
    return Money(cents);
}

Money Money::parse(const QString &text)
{
    const std::optional<Money> m = tryParse(text);
    if (!m)
        invalidAmount(text);
    return *m;
}

std::optional<Money> Money::tryParseTruncated(const QString &text)
{
    qint64 cents = 0;
    if (parseDecimal(QStringView(text).trimmed(), QLatin1Char(','), cents, BeyondTheCent::Drop) != Parsed::Ok)
        return std::nullopt;
    return Money(cents);
}

Money Money::parseTruncated(const QString &text)
{
    const std::optional<Money> m = tryParseTruncated(text);
    if (!m)
        invalidAmount(text);
    return *m;
}

std::optional<Money> Money::fromDecimalText(const QString &text)
{
    qint64 cents = 0;
    if (parseDecimal(QStringView(text).trimmed(), QLatin1Char('.'), cents) != Parsed::Ok)
        return std::nullopt;
    return Money(cents);
}

std::optional<Money> Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return Money();
    // value = m * 2^e exactly, m a whole number of at most 53 bits; the cents
    // are m * 100 * 2^e rounded, worked out in whole numbers.
    int exp = 0;
    const double fraction = std::frexp(std::fabs(value), &exp);
    // frexp gives a fraction in [0.5, 1), so scaling it by 2^53 yields the 53-bit whole mantissa m
    // without loss.
    const quint64 m = quint64(std::ldexp(fraction, 53));
    const int e = exp - 53;
    const quint64 scaled = m * 100; // below 2^60
    quint64 cents = 0;
    // A nonnegative e shifts left, refused when the shift would pass MaxCents or the width of the
    // integer.
    if (e >= 0) {
        if (e >= 63 || scaled > (quint64(MaxCents) >> e))
            return std::nullopt;
        cents = scaled << e;
    } else if (-e < 64) {
        const int s = -e;
        cents = scaled >> s;
        const quint64 rest = scaled & ((quint64(1) << s) - 1);
        if (rest >= (quint64(1) << (s - 1)))
            ++cents;
    }
    return Money(value < 0 ? -qint64(cents) : qint64(cents));
}

std::optional<Money> Money::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (isMoney(value))
        return value.value<Money>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        // Whole numbers count reais, bounded so that the product by 100 fits; 15 becomes 1500
        // cents.
        const qint64 reais = value.toLongLong();
        if (reais > MaxCents / 100 || reais < -(MaxCents / 100))
            return std::nullopt;
        return Money(reais * 100);
    }
    case QMetaType::ULongLong: {
        const quint64 reais = value.toULongLong();
        if (reais > quint64(MaxCents / 100))
            return std::nullopt;
        return Money(qint64(reais) * 100);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Bool:
        return Money(value.toBool() ? 100 : 0);
    case QMetaType::QString: {
        const QString t = value.toString();
        // Text is read first as the database writes it, with a full stop, then as typed, with a
        // comma; "1,5" fails the first reading and is 150 cents by the second.
        if (const auto m = fromDecimalText(t))
            return m;
        return tryParse(t);
    }
    default:
        return std::nullopt;
    }
}

QString Money::toString() const
{
    const quint64 magnitude = m_cents < 0 ? quint64(-m_cents) : quint64(m_cents);
    QString text = QString::number(magnitude / 100);
    const int fraction = int(magnitude % 100);
    // The cents are shown with two digits, with one when the second is 0, and with none when both
    // are: 1205 gives "12,05", 1250 "12,5", 1200 "12".
    if (fraction % 10 != 0)
        text += QStringLiteral(",%1").arg(fraction, 2, 10, QLatin1Char('0'));
    else if (fraction != 0)
        text += QLatin1Char(',') + QString::number(fraction / 10);
    if (m_cents < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString Money::toDecimalText() const
{
    const quint64 magnitude = m_cents < 0 ? quint64(-m_cents) : quint64(m_cents);
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toCurrencyText() const
{
    const quint64 magnitude = m_cents < 0 ? quint64(-m_cents) : quint64(m_cents);
    return QStringLiteral("%1R$ %2,%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString(), grouped(magnitude / 100))
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toGroupedText(int decimals) const
{
    return numberText(m_cents, decimals, true);
}

QString Money::toPlainText(int decimals) const
{
    return numberText(m_cents, decimals, false);
}

qint64 Money::roundedReais() const
{
    // roundedMagnitude works on the magnitude, so the sign is put back afterwards, making -1250
    // give -13.
    const qint64 whole = qint64(roundedMagnitude(m_cents, 0));
    return m_cents < 0 ? -whole : whole;
}

double Money::toDouble() const
{
    return double(m_cents) / 100.0;
}

Money &Money::operator+=(Money other)
{
    // Each bound is checked before adding, so the sum never leaves [-MaxCents, MaxCents]; written
    // this way, the comparison itself cannot overflow.
    if ((other.m_cents > 0 && m_cents > MaxCents - other.m_cents)
        || (other.m_cents < 0 && m_cents < -MaxCents - other.m_cents))
        overflow();
    m_cents += other.m_cents;
    return *this;
}

Money &Money::operator-=(Money other)
{
    return *this += -other;
}

Money operator*(Money a, qint64 times)
{
    if (a.m_cents == 0 || times == 0)
        return Money();
    // The lowest 64-bit value has no positive counterpart, so its magnitude could not be taken
    // below.
    if (times == std::numeric_limits<qint64>::min())
        overflow();
    const quint64 magnitude = a.m_cents < 0 ? quint64(-a.m_cents) : quint64(a.m_cents);
    const quint64 count = times < 0 ? quint64(-times) : quint64(times);
    // Dividing MaxCents by the count checks the product without computing it: 5 daily fees of 1250
    // cents pass since 1250 <= MaxCents / 5.
    if (magnitude > quint64(Money::MaxCents) / count)
        overflow();
    const qint64 product = qint64(magnitude * count);
    return Money((a.m_cents < 0) != (times < 0) ? -product : product);
}

Money Money::dividedBy(qint64 count) const
{
    if (count == 0)
        throw ConversionError(QStringLiteral("Divide by zero error encountered."));
    const quint64 magnitude = m_cents < 0 ? quint64(-m_cents) : quint64(m_cents);
    // Negating count + 1 and adding 1 takes the magnitude even of the lowest 64-bit value, whose
    // plain negation would overflow.
    const quint64 divisor = count < 0 ? quint64(-(count + 1)) + 1 : quint64(count);
    quint64 q = magnitude / divisor;
    const quint64 rest = magnitude % divisor;
    // rest >= divisor - rest is 2 * rest >= divisor without the doubling: 1000 / 3 is 333
    // remainder 1 and stays 333, while 5 / 2 is 2 remainder 1 and becomes 3.
    if (rest >= divisor - rest)
        ++q;
    const qint64 result = qint64(q);
    return Money((m_cents < 0) != (count < 0) ? -result : result);
}

bool isMoney(const QVariant &value)
{
    // The stored type is compared exactly, so a number or text that could convert to Money does
    // not count.
    return value.metaType() == QMetaType::fromType<Money>();
}

} // namespace rv
