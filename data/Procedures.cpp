/*
 * Implements the handler-side helpers for contract procedures. ServerContext forwards queries,
 * statements and nested calls to the shared Connection. ProcedureArgs turns positional arguments
 * into the type a handler asks for and raises DatabaseError with server-style messages when a
 * value does not convert. ProcedureRegistry keeps definitions under lower-cased names, so a lookup
 * ignores case once add has stored them.
 */
#include "Procedures.h"
#include "Connection.h"
#include "Convert.h"
#include "Errors.h"

#include <QRegularExpression>
#include <cmath>

namespace rv {

Backend ServerContext::backend() const
{
    return m_connection.backend();
}

RowSet ServerContext::query(const QString &sql, const QVariantList &args, const QList<FieldKind> &kinds)
{
    return m_connection.serverQuery(sql, args, kinds);
}

void ServerContext::queryEach(const QString &sql, const QVariantList &args, const RowSink &each)
{
    m_connection.serverQueryEach(sql, args, each);
}

QVariant ServerContext::scalar(const QString &sql, const QVariantList &args)
{
    const RowSet rs = query(sql, args);
    // No row, or a row without columns, gives an invalid QVariant rather than an error.
    if (rs.rows.isEmpty() || rs.rows.first().isEmpty())
        return {};
    return rs.rows.first().first();
}

int ServerContext::exec(const QString &sql, const QVariantList &args)
{
    return m_connection.serverExec(sql, args);
}

std::optional<RowSet> ServerContext::call(const QString &procedure, const QList<BoundValue> &args)
{
    return m_connection.callProcedureInline(procedure, args);
}

QDateTime ServerContext::now()
{
    // Both backends are asked for local time to the second, and the DateTime kind given to query
    // lets toDateTime read the single column.
    const QString sql = backend() == Backend::SQLite
        ? QStringLiteral("select datetime('now','localtime')")
        : QStringLiteral("select localtimestamp(0)");
    const RowSet rs = query(sql, {}, {FieldKind::DateTime});
    return rs.rows.isEmpty() ? QDateTime() : rs.rows.first().first().toDateTime();
}

bool ProcedureArgs::isNull(int i) const
{
    // Negative or past-the-end positions count as NULL, so a handler may read trailing optional
    // arguments without checking count.
    return i < 0 || i >= m_values.size() || m_values[i].isNull();
}

const BoundValue &ProcedureArgs::raw(int i) const
{
    // The function-local static gives out-of-range positions a NULL value whose reference stays
    // valid after the call.
    static const BoundValue null;
    return i < 0 || i >= m_values.size() ? null : m_values[i];
}

std::optional<QString> ProcedureArgs::text(int i) const
{
    if (isNull(i))
        return std::nullopt;
    const QVariant &v = m_values[i].value;
    // Money goes out as decimal text, and any comma that formatNumber writes in a double becomes a
    // full stop, so the text never carries a decimal comma.
    if (isMoney(v))
        return v.value<Money>().toDecimalText();
    if (v.typeId() == QMetaType::Double)
        return convert::formatNumber(v.toDouble()).replace(QLatin1Char(','), QLatin1Char('.'));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

std::optional<qint64> ProcedureArgs::integer(int i) const
{
    if (isNull(i))
        return std::nullopt;
    const QVariant &v = m_values[i].value;
    if (isMoney(v))
        return v.value<Money>().truncatedReais();
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong();
    case QMetaType::Double: {
        // A double is truncated toward zero, so 2.9 gives 2 and -2.9 gives -2.
        const double d = v.toDouble();
        return qint64(std::trunc(d));
    }
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default: {
        // Any other type goes through its text: blank text is 0, and text that is no whole number,
        // such as "12.5", throws.
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("Conversion failed when converting the varchar value '%1' to "
                                               "data type int (procedure %2).")
                                    .arg(v.toString(), m_procedure));
        return n;
    }
    }
}

namespace {

[[noreturn]] void notNumeric(const QVariant &v, const QString &procedure)
{
    // Only a string is named varchar in the message; every other type is named float.
    const QString type = v.typeId() == QMetaType::QString ? QStringLiteral("varchar") : QStringLiteral("float");
    throw DatabaseError(QStringLiteral("Error converting data type %1 to numeric: '%2' (procedure %3).")
                            .arg(type, v.toString(), procedure));
}

} // namespace

std::optional<double> ProcedureArgs::number(int i) const
{
    if (isNull(i))
        return std::nullopt;
    const QVariant &v = m_values[i].value;
    if (isMoney(v))
        return v.value<Money>().toDouble();
    double d = 0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0.0;
        bool ok = false;
        d = t.toDouble(&ok);
        if (!ok)
            notNumeric(v, m_procedure);
    } else {
        d = v.toDouble();
    }
    // The database's numbers have no NaN nor infinity.
    if (!std::isfinite(d))
        notNumeric(v, m_procedure);
    return d;
}

std::optional<Money> ProcedureArgs::money(int i) const
{
    if (isNull(i))
        return std::nullopt;
    const QVariant &v = m_values[i].value;
    // Text must be decimal text Money accepts, and blank text is zero Money; any other type goes
    // to Money::fromVariant, and a failure on either path throws.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return Money();
        if (const std::optional<Money> m = Money::fromDecimalText(t))
            return m;
        notNumeric(v, m_procedure);
    }
    if (const std::optional<Money> m = Money::fromVariant(v))
        return m;
    notNumeric(v, m_procedure);
}

std::optional<bool> ProcedureArgs::boolean(int i) const
{
    if (isNull(i))
        return std::nullopt;
    const QVariant &v = m_values[i].value;
    if (v.typeId() == QMetaType::QString) {
        // Only "1" and "true", in any case and with blanks around them, are true; any other text,
        // such as "yes", is false rather than an error.
        const QString t = v.toString().trimmed().toLower();
        return t == QLatin1String("1") || t == QLatin1String("true");
    }
    return v.toBool();
}

std::optional<QDateTime> ProcedureArgs::dateTime(int i) const
{
    if (isNull(i))
        return std::nullopt;
    const QVariant &v = m_values[i].value;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // Any value that is not a QDateTime must print in year/day/month form, so a QDate, whose text
    // uses hyphens, throws.
    return parseYearDayMonth(v.toString());
}

QDateTime parseYearDayMonth(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(\\d{4})/(\\d{1,2})/(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    const auto m = pattern.match(text);
    if (m.hasMatch()) {
        // The captures are year, day, month, so QDate takes 1, 3, 2: "2009/21/01" gives 21 January
        // 2009, and a month of 13 fails isValid and throws.
        const QDate date(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt());
        // Without a time the result is midnight; without seconds the empty capture's toInt gives
        // 0.
        const QTime time = m.captured(4).isEmpty()
            ? QTime(0, 0)
            : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
    }
    throw DatabaseError(
        QStringLiteral("Conversion failed when converting date and/or time from character string '%1'.")
            .arg(text));
}

void ProcedureRegistry::add(ProcedureDef def)
{
    // The lower-cased key makes find ignore case; adding a name already present, in any case,
    // replaces the earlier definition.
    const QString key = def.name.toLower();
    m_defs.insert(key, std::move(def));
}

const ProcedureDef *ProcedureRegistry::find(const QString &name) const
{
    auto it = m_defs.constFind(name.toLower());
    return it == m_defs.constEnd() ? nullptr : &it.value();
}

QStringList ProcedureRegistry::names() const
{
    QStringList n;
    // The declared names are returned, not the keys, and sorted ignoring case because QHash
    // iterates in no fixed order.
    for (const ProcedureDef &d : m_defs)
        n << d.name;
    n.sort(Qt::CaseInsensitive);
    return n;
}

} // namespace rv
