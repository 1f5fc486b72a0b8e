/*
 * Classifies values into FieldKinds and brings raw driver values to one representation per kind.
 * kindFromTypeName maps a declared column type name to a kind, and kindFromValue guesses one from
 * a QVariant's own type when nothing was declared. normaliseValue then converts a raw value for
 * its kind (whole numbers to qlonglong, amounts to Money, floats to double, date-times to
 * QDateTime, text without trailing blanks), returning at once when isNormalised already holds.
 * kindsCompatible decides whether a column's actual kind may stand where another was declared.
 */
#include "FieldKind.h"
#include "Convert.h"
#include "Money.h"

#include <QByteArray>
#include <QDateTime>
#include <cmath>

namespace rv {

bool isTextKind(FieldKind kind)
{
    return kind == FieldKind::Text || kind == FieldKind::FixedText;
}

bool isWholeNumberKind(FieldKind kind)
{
    return kind == FieldKind::Integer || kind == FieldKind::SmallInt;
}

bool isNumberKind(FieldKind kind)
{
    return isWholeNumberKind(kind) || kind == FieldKind::Decimal || kind == FieldKind::Currency
        || kind == FieldKind::Float;
}

bool isAmountKind(FieldKind kind)
{
    return kind == FieldKind::Decimal || kind == FieldKind::Currency;
}

QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Unknown: return QStringLiteral("Unknown");
    case FieldKind::Text: return QStringLiteral("String");
    case FieldKind::FixedText: return QStringLiteral("FixedChar");
    case FieldKind::Integer: return QStringLiteral("Integer");
    case FieldKind::SmallInt: return QStringLiteral("SmallInt");
    case FieldKind::Decimal: return QStringLiteral("BCD");
    case FieldKind::Currency: return QStringLiteral("Currency");
    case FieldKind::Float: return QStringLiteral("Float");
    case FieldKind::DateTime: return QStringLiteral("DateTime");
    case FieldKind::Boolean: return QStringLiteral("Boolean");
    case FieldKind::Blob: return QStringLiteral("Blob");
    }
    return {};
}

FieldKind kindFromTypeName(const QString &typeName)
{
    const QString t = typeName.trimmed().toLower();
    if (t.isEmpty())
        return FieldKind::Unknown;
    // The name is trimmed and lowered first, so " CHAR(10) " and "char(10)" both read as fixed
    // text; bpchar has to match exactly.
    if (t.startsWith(QLatin1String("char")) || t.startsWith(QLatin1String("nchar"))
        || t.startsWith(QLatin1String("character(")) || t == QLatin1String("bpchar"))
        return FieldKind::FixedText;
    if (t.startsWith(QLatin1String("varchar")) || t.startsWith(QLatin1String("nvarchar"))
        || t.startsWith(QLatin1String("character varying")) || t.startsWith(QLatin1String("text"))
        || t == QLatin1String("citext") || t.startsWith(QLatin1String("clob")))
        return FieldKind::Text;
    if (t == QLatin1String("smallint") || t == QLatin1String("int2") || t == QLatin1String("tinyint"))
        return FieldKind::SmallInt;
    if (t == QLatin1String("int") || t == QLatin1String("integer") || t == QLatin1String("int4")
        || t == QLatin1String("bigint") || t == QLatin1String("int8"))
        return FieldKind::Integer;
    // Only money and the exact precision and scale 19,4 read as Currency, and this test must come
    // before the broader decimal and numeric prefixes below; "numeric(18,2)" or "decimal(19, 4)"
    // with a blank fall through to Decimal.
    if (t == QLatin1String("money") || t.startsWith(QLatin1String("decimal(19,4)"))
        || t.startsWith(QLatin1String("numeric(19,4)")))
        return FieldKind::Currency;
    if (t.startsWith(QLatin1String("decimal")) || t.startsWith(QLatin1String("numeric")))
        return FieldKind::Decimal;
    if (t.startsWith(QLatin1String("float")) || t.startsWith(QLatin1String("double"))
        || t == QLatin1String("real"))
        return FieldKind::Float;
    if (t.startsWith(QLatin1String("datetime")) || t.startsWith(QLatin1String("timestamp"))
        || t == QLatin1String("date"))
        return FieldKind::DateTime;
    // bit must match exactly: "bit(8)" matches no test and reads as Unknown.
    if (t == QLatin1String("bit") || t.startsWith(QLatin1String("bool")))
        return FieldKind::Boolean;
    if (t == QLatin1String("image") || t == QLatin1String("blob") || t == QLatin1String("bytea"))
        return FieldKind::Blob;
    return FieldKind::Unknown;
}

FieldKind kindFromValue(const QVariant &raw)
{
    if (!raw.isValid() || raw.isNull())
        return FieldKind::Unknown;
    // Amounts and doubles both report Decimal, so with no declared kind normaliseValue sends a
    // double through toMoney rather than keeping it as a Float.
    if (isMoney(raw))
        return FieldKind::Decimal;
    switch (raw.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Decimal;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return FieldKind::DateTime;
    case QMetaType::Bool:
        return FieldKind::Boolean;
    case QMetaType::QByteArray:
        return FieldKind::Blob;
    // Any other type, QString included, reads as Text.
    default:
        return FieldKind::Text;
    }
}

namespace {

// Only blanks at the end are cut: "AB  " becomes "AB", while leading blanks and tabs stay.
QString trimTrailingBlanks(QString s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

// Text is tried as a whole number first, then as a floating number: "42" gives 42, "4.6" gives 5,
// and "abc" comes back as its trimmed text, so a normalised whole-number value may still be a
// string.
QVariant toWholeNumber(const QVariant &raw)
{
    if (isMoney(raw))
        return QVariant(qlonglong(raw.value<Money>().roundedReais()));
    switch (raw.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(qlonglong(std::llround(raw.toDouble())));
    case QMetaType::Bool:
        return QVariant(qlonglong(raw.toBool() ? 1 : 0));
    case QMetaType::QString: {
        bool ok = false;
        const QString s = raw.toString().trimmed();
        const qlonglong v = s.toLongLong(&ok);
        if (ok)
            return QVariant(v);
        const double d = s.toDouble(&ok);
        return ok ? QVariant(qlonglong(std::llround(d))) : QVariant(s);
    }
    default:
        return QVariant(raw.toLongLong());
    }
}

QVariant toDouble(const QVariant &raw)
{
    if (isMoney(raw))
        return QVariant(raw.value<Money>().toDouble());
    // Text that is no number comes back as the untrimmed text, not as zero.
    if (raw.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = raw.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(d) : QVariant(raw.toString());
    }
    return QVariant(raw.toDouble());
}

// An amount: PostgreSQL's numeric arrives as its decimal text, SQLite's as a
// whole number or a binary fraction (sums included), which is exact to the
// cent once rounded to it. A value that is no amount is kept as it came.
QVariant toMoney(const QVariant &raw)
{
    // Money::fromVariant giving no amount leaves the raw value unchanged.
    if (const std::optional<Money> m = Money::fromVariant(raw))
        return QVariant::fromValue(*m);
    return raw;
}

} // namespace

bool isNormalised(const QVariant &value, FieldKind kind)
{
    // An invalid value is the normalised NULL for every known kind, so normaliseValue returns it
    // untouched.
    if (!value.isValid())
        return kind != FieldKind::Unknown;
    if (value.isNull()) // a driver's typed null becomes the invalid value
        return false;
    switch (kind) {
    case FieldKind::Unknown:
        return false;
    case FieldKind::Text:
    case FieldKind::FixedText: {
        if (value.typeId() != QMetaType::QString)
            return false;
        const QString *s = static_cast<const QString *>(value.constData());
        // An empty string counts as normalised; a null QString or one ending in a blank does not,
        // and goes on to be trimmed.
        return !s->isNull() && (s->isEmpty() || s->back() != QLatin1Char(' '));
    }
    case FieldKind::Integer:
    case FieldKind::SmallInt:
        // Only LongLong counts: an Int or Short from the driver is converted to qlonglong, so
        // every whole number ends up with the same type.
        return value.typeId() == QMetaType::LongLong;
    case FieldKind::Decimal:
    case FieldKind::Currency:
        return isMoney(value);
    case FieldKind::Float:
        return value.typeId() == QMetaType::Double;
    case FieldKind::DateTime:
        return value.typeId() == QMetaType::QDateTime && !value.isNull();
    case FieldKind::Boolean:
        return value.typeId() == QMetaType::Bool;
    case FieldKind::Blob:
        return value.typeId() == QMetaType::QByteArray && !value.isNull();
    }
    return false;
}

QVariant normaliseValue(const QVariant &raw, FieldKind kind)
{
    if (isNormalised(raw, kind))
        return raw;
    if (!raw.isValid() || raw.isNull())
        return QVariant();
    // With no kind given, the value's own type decides: a QString is treated as text and trimmed,
    // a double goes through toMoney.
    if (kind == FieldKind::Unknown)
        kind = kindFromValue(raw);
    switch (kind) {
    case FieldKind::Unknown:
        return raw;
    case FieldKind::Text:
    case FieldKind::FixedText:
        // A text column gets the same display text that Field::textOf gives for a date-time, a
        // floating number or an amount.
        if (raw.typeId() == QMetaType::QDateTime)
            return QVariant(convert::formatDateTime(raw.toDateTime()));
        if (raw.typeId() == QMetaType::Double || raw.typeId() == QMetaType::Float)
            return QVariant(convert::formatNumber(raw.toDouble()));
        if (isMoney(raw))
            return QVariant(raw.value<Money>().toString());
        return QVariant(trimTrailingBlanks(raw.toString()));
    case FieldKind::Integer:
    case FieldKind::SmallInt:
        return toWholeNumber(raw);
    case FieldKind::Decimal:
    case FieldKind::Currency:
        return toMoney(raw);
    case FieldKind::Float:
        return toDouble(raw);
    case FieldKind::DateTime:
        if (raw.typeId() == QMetaType::QDateTime)
            return QVariant(raw.toDateTime());
        if (raw.typeId() == QMetaType::QDate)
            return QVariant(QDateTime(raw.toDate(), QTime(0, 0)));
        {
            const QDateTime dt = convert::parseStoredDateTime(raw.toString());
            // Text that parseStoredDateTime cannot read stays as text instead of becoming an
            // invalid date-time.
            return dt.isValid() ? QVariant(dt) : QVariant(raw.toString());
        }
    case FieldKind::Boolean:
        if (raw.typeId() == QMetaType::QString) {
            const QString s = raw.toString().trimmed().toLower();
            // The same three spellings that Field::asBoolean accepts as true.
            return QVariant(s == QLatin1String("1") || s == QLatin1String("t")
                            || s == QLatin1String("true"));
        }
        if (isMoney(raw))
            return QVariant(!raw.value<Money>().isZero());
        return QVariant(raw.toBool());
    case FieldKind::Blob:
        return QVariant(raw.toByteArray());
    }
    return raw;
}

bool kindsCompatible(FieldKind declared, FieldKind actual)
{
    // An Unknown kind on either side matches anything.
    if (declared == FieldKind::Unknown || actual == FieldKind::Unknown)
        return true;
    if (isTextKind(declared))
        return isTextKind(actual);
    // Whole-number kinds accept only whole numbers, while the other number kinds accept any number
    // kind: a Decimal column may carry Integer values, but an Integer column refuses Decimal ones.
    if (isWholeNumberKind(declared))
        return isWholeNumberKind(actual);
    if (isNumberKind(declared))
        return isNumberKind(actual);
    if (declared == FieldKind::Boolean)
        return actual == FieldKind::Boolean || isWholeNumberKind(actual);
    return declared == actual;
}

} // namespace rv
