/*
 * Turns the values a report shows into text. valueFormatFromName reads a format name from a
 * layout. formatValue settles Automatic through automaticFormat, then renders the value. Numbers
 * go through numberOf and formatGroupedNumber (or plainNumber for data files), date-times through
 * dateTimeOf, and Money values through Money's own cent-based methods. expandTemplate scans
 * placeholder text, asks a caller-supplied lookup for each name and passes each value it gets to
 * formatValue with the format named after the bar.
 */
#include "ReportFormat.h"

#include "data/Convert.h"
#include "data/DatasetModel.h"
#include "data/Errors.h"
#include "data/Procedures.h"

#include <cmath>

namespace rv {

std::optional<ValueFormat> valueFormatFromName(const QString &name)
{
    static const QList<QPair<QString, ValueFormat>> names{
        {QStringLiteral("auto"), ValueFormat::Automatic},  {QStringLiteral("text"), ValueFormat::Text},
        {QStringLiteral("integer"), ValueFormat::Integer}, {QStringLiteral("number"), ValueFormat::Number},
        {QStringLiteral("currency"), ValueFormat::Currency}, {QStringLiteral("date"), ValueFormat::Date},
        {QStringLiteral("datetime"), ValueFormat::DateTime}, {QStringLiteral("time"), ValueFormat::Time},
        {QStringLiteral("boolean"), ValueFormat::Boolean}, {QStringLiteral("pattern"), ValueFormat::Pattern},
    };
    // Names are matched trimmed and lower-cased, so " Date " reads as "date"; a blank name means
    // Automatic rather than an unknown name.
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return ValueFormat::Automatic;
    for (const auto &n : names)
        if (n.first == key)
            return n.second;
    return std::nullopt;
}

std::optional<double> numberOf(const QVariant &value)
{
    // NULL and invalid variants have no number, whatever their type.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QString:
        // A text that convert::toFloat rejects throws Error, which is turned into nullopt here
        // instead of reaching the caller.
        try {
            return convert::toFloat(value.toString());
        } catch (const Error &) {
            return std::nullopt;
        }
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    default: {
        // Any other type is accepted only when QVariant can convert it to double.
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    }
}

QString formatGroupedNumber(double value, int decimals)
{
    // Works in whole units of the last decimal so the integer and fraction parts come from one
    // rounding. For 1234.5 with 2 decimals: factor 100, scaled 123450, integer part "1234" grouped
    // to "1.234", fraction 123450 % 100 = 50, giving "1.234,50". The sign is taken from the
    // rounded value, so -0.004 gives "0,00" without a minus.
    decimals = std::clamp(decimals, 0, 6);
    const double factor = std::pow(10.0, decimals);
    const qint64 scaled = std::llround(value * factor);
    const qint64 magnitude = std::llabs(scaled);
    const qint64 unit = qint64(factor);
    QString digits = QString::number(magnitude / unit);
    // Inserts from the right in steps of three: "1234567" becomes "1234.567", then "1.234.567".
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    QString text = scaled < 0 ? QStringLiteral("-") + digits : digits;
    if (decimals > 0)
        text += QLatin1Char(',') + QStringLiteral("%1").arg(magnitude % unit, decimals, 10, QLatin1Char('0'));
    return text;
}

namespace {

// A plain number for data files: decimal comma, no grouping.
QString plainNumber(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 6);
    if (std::llround(value * std::pow(10.0, decimals)) == 0)
        value = 0.0; // no "-0,00"
    // QString::number neither groups thousands nor uses a comma, so 1234.5 with 2 decimals gives
    // "1234.50" and then "1234,50".
    QString text = QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// Date-times arrive as values, as stored texts, or as the year/day/month
// texts that the screens send as statement parameters.
QDateTime dateTimeOf(const QVariant &value)
{
    // A date alone is taken at midnight; non-text types other than these two give an invalid
    // QDateTime, which callers treat as "not a date".
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (value.typeId() != QMetaType::QString)
        return {};
    const QString text = value.toString();
    try {
        // The year/day/month parameter form is tried first; its Error only means the text is in
        // another form, so the other parsers are tried in turn and an invalid QDateTime is
        // returned if none matches.
        return parseYearDayMonth(text);
    } catch (const Error &) {
    }
    QDateTime dt = convert::parseStoredDateTime(text);
    if (!dt.isValid())
        dt = QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

ValueFormat automaticFormat(const QVariant &value, FieldKind kind, const FormatSpec &spec)
{
    // The order decides the result: a currency declaration wins over the field's kind, and kinds
    // are checked before the value's own type.
    if (spec.currencyKind || kind == FieldKind::Currency)
        return ValueFormat::Currency;
    if (isWholeNumberKind(kind))
        return ValueFormat::Integer;
    if (kind == FieldKind::Decimal || kind == FieldKind::Float)
        return ValueFormat::Number;
    if (kind == FieldKind::DateTime || value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = dateTimeOf(value);
        // A date-time at exactly 00:00 is shown as a date only; one at 14:30 keeps its time.
        return dt.isValid() && dt.time() == QTime(0, 0) ? ValueFormat::Date : ValueFormat::DateTime;
    }
    if (kind == FieldKind::Boolean || value.typeId() == QMetaType::Bool)
        return ValueFormat::Boolean;
    if (value.typeId() == QMetaType::Double || isMoney(value))
        return ValueFormat::Number;
    return ValueFormat::Text;
}

} // namespace

QString formatValue(const QVariant &value, FieldKind kind, const FormatSpec &spec, FormatPurpose purpose)
{
    if (!value.isValid() || value.isNull())
        return {};
    // The value's plain text is kept as the fallback for every format that cannot read the value.
    const ValueFormat format = spec.format == ValueFormat::Automatic ? automaticFormat(value, kind, spec) : spec.format;
    const QString asText = Field::textOf(value);
    switch (format) {
    case ValueFormat::Automatic:
    case ValueFormat::Text:
        return asText;
    case ValueFormat::Integer: {
        if (isMoney(value))
            return QString::number(value.value<Money>().roundedReais());
        const auto n = numberOf(value);
        return n ? QString::number(std::llround(*n)) : asText;
    }
    case ValueFormat::Number:
    case ValueFormat::Currency: {
        if (isMoney(value)) {
            // Amounts are shown from their cents, never through a binary fraction.
            const Money m = value.value<Money>();
            // Data files get plain digits with a decimal comma and no currency sign, whatever the
            // display format.
            if (purpose == FormatPurpose::Data)
                return m.toPlainText(spec.decimals);
            // Only the two-decimal case goes through formatCurrency; other decimal counts put "R$
            // " before the grouped number.
            if (format == ValueFormat::Currency)
                return spec.decimals == 2 ? formatCurrency(m) : QStringLiteral("R$ ") + m.toGroupedText(spec.decimals);
            return m.toGroupedText(spec.decimals);
        }
        const auto n = numberOf(value);
        if (!n)
            return asText;
        if (purpose == FormatPurpose::Data)
            return plainNumber(*n, spec.decimals);
        if (format == ValueFormat::Currency)
            return spec.decimals == 2 ? formatCurrency(*n) : QStringLiteral("R$ ") + formatGroupedNumber(*n, spec.decimals);
        return formatGroupedNumber(*n, spec.decimals);
    }
    case ValueFormat::Date:
    case ValueFormat::DateTime:
    case ValueFormat::Time: {
        const QDateTime dt = dateTimeOf(value);
        if (!dt.isValid())
            return asText;
        // Written digit by digit: a report of a year formats tens of thousands.
        const QDate d = dt.date();
        const QTime t = dt.time();
        if (format == ValueFormat::Date)
            return QString::asprintf("%02d/%02d/%04d", d.day(), d.month(), d.year());
        if (format == ValueFormat::Time)
            return QString::asprintf("%02d:%02d", t.hour(), t.minute());
        return QString::asprintf("%02d/%02d/%04d %02d:%02d", d.day(), d.month(), d.year(), t.hour(), t.minute());
    }
    case ValueFormat::Boolean: {
        const QString t = asText.trimmed().toLower();
        // Values that are not booleans count as true only for the texts "1", "true" or "t" after
        // trimming, in any case; "yes" or "2" show as "Não".
        const bool on = value.typeId() == QMetaType::Bool
            ? value.toBool()
            : (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("t"));
        return on ? QStringLiteral("Sim") : QStringLiteral("Não");
    }
    case ValueFormat::Pattern: {
        QString t = asText;
        // Every trailing '%' is removed, so "ABC%%" shows as "ABC".
        while (t.endsWith(QLatin1Char('%')))
            t.chop(1);
        return t.trimmed();
    }
    }
    // Reached only for a format value outside the enumeration's members.
    return asText;
}

QString expandTemplate(const QString &text, const std::function<std::optional<QVariant>(const QString &)> &lookup)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // "{{" and "}}" are checked before placeholders, so "{{x}}" comes out as the literal
        // "{x}"; a single '}' outside a placeholder is copied as it is.
        if (ch == QLatin1Char('{') && i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
            out += QLatin1Char('{');
            ++i;
            continue;
        }
        if (ch == QLatin1Char('}') && i + 1 < text.size() && text[i + 1] == QLatin1Char('}')) {
            out += QLatin1Char('}');
            ++i;
            continue;
        }
        if (ch != QLatin1Char('{')) {
            out += ch;
            continue;
        }
        // The placeholder ends at the first '}' after the opening brace.
        const int close = text.indexOf(QLatin1Char('}'), i + 1);
        if (close < 0) { // an unclosed brace is plain text
            out += text.mid(i);
            break;
        }
        const QString inner = text.mid(i + 1, close - i - 1);
        const int bar = inner.indexOf(QLatin1Char('|'));
        const QString name = (bar < 0 ? inner : inner.left(bar)).trimmed();
        FormatSpec spec;
        if (bar >= 0)
            spec.format = valueFormatFromName(inner.mid(bar + 1)).value_or(ValueFormat::Text);
        // The value is formatted with an unknown field kind, so Automatic is decided by the
        // value's own type; a name the lookup does not know adds nothing.
        if (const auto value = lookup(name))
            out += formatValue(*value, FieldKind::Unknown, spec);
        // The loop's increment then steps past the closing brace.
        i = close;
    }
    return out;
}

} // namespace rv
