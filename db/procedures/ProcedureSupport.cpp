/*
 * Implements the shared helpers that procedure handlers call. They bring query rows to declared
 * column kinds, bind optional values as NULL, and raise DatabaseError naming a parameter the
 * caller left NULL. They also build SQL pieces for row locks and cent-exact sums, and read per-day
 * order counts and courier balances. None keeps state between calls: each works only on the
 * ServerContext or ProcedureArgs passed in.
 */
#include "ProcedureSupport.h"

#include "data/Errors.h"


namespace rv::db {

RowSet shaped(const Columns &columns, RowSet rows)
{
    const qsizetype n = columns.size();
    for (Row &row : rows.rows) {
        // Rows of the wrong length are padded or cut so each has exactly one value per column
        // before the values are normalised.
        if (row.size() != n)
            row.resize(n);
        // Values already in the column's kind are left as they are; only the others are converted.
        for (qsizetype i = 0; i < n; ++i)
            if (!isNormalised(row[i], columns[i].kind))
                row[i] = normaliseValue(row[i], columns[i].kind);
    }
    rows.columns = columns;
    return rows;
}

RowSet emptyResult(const Columns &columns)
{
    RowSet out;
    out.columns = columns;
    return out;
}

QVariant orNull(const std::optional<qint64> &v)
{
    return v ? QVariant(qlonglong(*v)) : QVariant();
}

QVariant orNull(const std::optional<QString> &v)
{
    return v ? QVariant(*v) : QVariant();
}

QVariant orNull(const std::optional<Money> &v)
{
    return v ? amount(*v) : QVariant();
}

QVariant orNull(const std::optional<QDateTime> &v)
{
    return v ? QVariant(*v) : QVariant();
}

qint64 requiredInteger(const ProcedureArgs &args, int index, const QString &param)
{
    const std::optional<qint64> v = args.integer(index);
    if (!v)
        throw DatabaseError(QStringLiteral("%1: o parâmetro %2 é obrigatório.").arg(args.procedure(), param));
    return *v;
}

Money requiredMoney(const ProcedureArgs &args, int index, const QString &param)
{
    const std::optional<Money> v = args.money(index);
    if (!v)
        throw DatabaseError(QStringLiteral("%1: o parâmetro %2 é obrigatório.").arg(args.procedure(), param));
    return *v;
}

QString forUpdate(const ServerContext &ctx)
{
    // Other backends get an empty text, so callers can append the result to any query
    // unconditionally.
    return ctx.backend() == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

QString amountSumSql(const QString &expression)
{
    // Example: 0.1 and 0.2 become 10 and 20, which sum to 30, and dividing by 100 gives 0.3.
    return QStringLiteral("(sum(round((%1) * 100)) / 100)").arg(expression);
}

Money moneyOf(const QVariant &value)
{
    // Both an invalid and a NULL variant give the default Money.
    if (!value.isValid() || value.isNull())
        return {};
    if (const std::optional<Money> m = Money::fromVariant(value))
        return *m;
    throw DatabaseError(QStringLiteral("Error converting data type %1 to numeric.").arg(QLatin1String(value.typeName())));
}

bool sameServerText(const QString &a, const QString &b)
{
    // Only trailing whitespace is dropped, so " noite" still differs from "noite".
    auto trimmed = [](const QString &s) {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1).isSpace())
            --n;
        return s.left(n);
    };
    return trimmed(a).compare(trimmed(b), Qt::CaseInsensitive) == 0;
}

std::optional<Period> period(const ProcedureArgs &args, int fromIndex, int toIndex)
{
    const std::optional<QDateTime> from = args.dateTime(fromIndex);
    const std::optional<QDateTime> to = args.dateTime(toIndex);
    if (!from || !to)
        return std::nullopt;
    return Period{*from, *to};
}

std::optional<Period> periodArgs(const ProcedureArgs &args, int first)
{
    return period(args, first, first + 1);
}

QHash<QDate, qint64> ordersPerDay(ServerContext &ctx, const QDate &from, const QDate &until)
{
    // Both bounds are bound as midnight and the upper one is exclusive, so the first of one month
    // to the first of the next covers exactly that month.
    const RowSet rows = ctx.query(QStringLiteral("select dia, sum(total) from pedido_dia "
                                                 "where dia >= ? and dia < ? group by dia"),
                                  {QDateTime(from, QTime(0, 0)), QDateTime(until, QTime(0, 0))},
                                  {FieldKind::DateTime, FieldKind::Integer});
    QHash<QDate, qint64> out;
    for (const Row &row : rows.rows)
        out.insert(row[0].toDateTime().date(), row[1].toLongLong());
    return out;
}

Money courierBalance(ServerContext &ctx, qint64 matricula)
{
    // The coalesce turns a courier with no movements into 0 rather than NULL.
    return moneyOf(ctx.scalar(QStringLiteral("select coalesce(%1, 0) from tb_motoqueiro_movimento "
                                             "where nr_matricula = ?")
                                  .arg(amountSumSql(QLatin1String(SignedMovementSql))),
                              {qlonglong(matricula)}));
}

QString addressText(const QVariant &kind, const QVariant &name, const QVariant &number, const QVariant &detail,
                    int width)
{
    const auto part = [](const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); };
    QString text = part(kind);
    const QString street = part(name);
    // Each separator is added only when text is already non-empty, so "RUA", "FLORES", "120" and
    // an empty detail give "RUA FLORES, 120".
    if (!street.isEmpty())
        text = text.isEmpty() ? street : text + QLatin1Char(' ') + street;
    const QString n = part(number);
    if (!n.isEmpty())
        text = text.isEmpty() ? n : text + QStringLiteral(", ") + n;
    const QString d = part(detail);
    if (!d.isEmpty())
        text = text.isEmpty() ? d : text + QStringLiteral(" - ") + d;
    // The cut comes after joining, so an over-long address loses its detail first.
    return text.left(width);
}

} // namespace rv::db
