/*
 * Reads one column value of the current row in the form the caller asks for: text, whole number,
 * floating number, amount, date-time or boolean. Each reader first turns NULL into its type's
 * empty value, then dispatches on the stored QVariant's type; a Money amount is tested before the
 * type switch because its custom type id matches none of the cases, and text falls back to the
 * convert helpers. asString and the screens share textOf, so both show a value the same way.
 */
#include "Field.h"
#include "Convert.h"
#include "Errors.h"

#include <cmath>

namespace rv {

QString Field::textOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (isMoney(value))
        return value.value<Money>().toString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return convert::formatNumber(value.toDouble());
    case QMetaType::QDateTime:
        return convert::formatDateTime(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString Field::asString() const
{
    return textOf(m_value);
}

int Field::asInteger() const
{
    if (isNull())
        return 0;
    // An amount has no case in the switch below, so it is caught here and read as its whole reais
    // through roundedReais.
    if (isMoney(m_value))
        return int(m_value.value<Money>().roundedReais());
    switch (m_value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return int(m_value.toLongLong());
    case QMetaType::Double:
        // llround rounds halves away from zero: 2.5 reads as 3, -2.5 as -3.
        return int(std::llround(m_value.toDouble()));
    case QMetaType::Bool:
        return m_value.toBool() ? 1 : 0;
    default:
        return convert::toInteger(m_value.toString());
    }
}

double Field::asFloat() const
{
    if (isNull())
        return 0.0;
    switch (m_value.typeId()) {
    case QMetaType::QString:
        return convert::toFloat(m_value.toString());
    case QMetaType::Bool:
        return m_value.toBool() ? 1.0 : 0.0;
    default:
        return m_value.toDouble();
    }
}

Money Field::asCurrency() const
{
    if (isNull())
        return {};
    // Text goes through Money::parse and anything else through Money::fromVariant; a value that
    // fromVariant cannot take as an amount raises ConversionError with the value's text.
    if (m_value.typeId() == QMetaType::QString)
        return Money::parse(m_value.toString());
    if (const std::optional<Money> m = Money::fromVariant(m_value))
        return *m;
    throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(m_value.toString()));
}

QDateTime Field::asDateTime() const
{
    if (isNull())
        return {};
    if (m_value.typeId() == QMetaType::QDateTime)
        return m_value.toDateTime();
    return convert::parseStoredDateTime(m_value.toString());
}

bool Field::asBoolean() const
{
    if (isNull())
        return false;
    if (isMoney(m_value))
        return !m_value.value<Money>().isZero();
    if (m_value.typeId() == QMetaType::QString) {
        const QString s = m_value.toString().trimmed().toLower();
        // Only "1", "true" and "t", after trimming and lowering, read as true: "yes" or "2" read
        // false, whereas a stored number reads true whenever it is nonzero.
        return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t");
    }
    return m_value.toBool();
}

} // namespace rv
