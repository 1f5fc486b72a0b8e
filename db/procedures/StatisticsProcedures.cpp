// Call statistics: orders of a period counted by neighbourhood, courier,
// street, sector, telephone category, public telephone, client and attendant.
//
// Every summary counts the orders (pedido) whose registration time lies in the
// window, both ends included. The database groups them by a key (an id, a
// telephone); the groups are then labelled, groups with the same label (a
// neighbourhood registered twice, "Centro" and "CENTRO") are merged, and the
// rows come largest total first, then by label.

#include "Registration.h"
#include "ProcedureSupport.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace rv::db {

namespace {

// The label of a group whose name is missing (an order without a neighbourhood,
// a neighbourhood without a sector, a courier number with no courier).
const QString &unknownLabel()
{
    static const QString label = QStringLiteral("NÃO INFORMADO");
    return label;
}

struct Summary {
    QString name;
    // Label columns first, then the counted columns; the first counted column
    // is the number of orders, which orders the rows.
    Columns columns;
    int labels = 1;
    // Rows in the order of the columns; the first two '?' take the window.
    QString sql;
    QVariantList extraArgs;
    // The labels hold the key the orders were grouped by (a telephone, a
    // courier's number): no two groups share them, nothing is merged.
    bool keyedLabels = false;
    // The groups fetched otherwise than by running sql over the window (rows
    // in the order of the columns, grouped by their key); sql stays the plain
    // statement it falls back to.
    RowSet (*groups)(ServerContext &, const Summary &, const Period &) = nullptr;
};

QString mergeKey(const Row &row, int labels)
{
    QString key;
    for (int i = 0; i < labels; ++i) {
        const QVariant &v = row[i];
        key += v.isNull() ? QStringLiteral("\x01") : v.toString().trimmed().toCaseFolded();
        key += QChar(0x1F);
    }
    return key;
}

// A label as the rows are ordered by it: numbers as numbers, texts without
// regard to case, missing labels last. Made once per row, not per comparison:
// a month of calls by client has some hundred thousand rows.
struct LabelKey {
    bool missing = false;
    bool number = false;
    qint64 value = 0;
    QString text;
};

LabelKey labelKey(const QVariant &v)
{
    LabelKey k;
    k.missing = v.isNull();
    k.number = v.typeId() == QMetaType::LongLong;
    if (k.number)
        k.value = v.toLongLong();
    else if (!k.missing)
        k.text = v.toString();
    return k;
}

bool labelLess(const LabelKey &a, const LabelKey &b)
{
    if (a.missing || b.missing)
        return !a.missing && b.missing;
    if (a.number && b.number)
        return a.value < b.value;
    const QString at = a.number ? QString::number(a.value) : a.text;
    const QString bt = b.number ? QString::number(b.value) : b.text;
    return QString::compare(at, bt, Qt::CaseInsensitive) < 0;
}

// Labels the groups, merges those with equal labels and sorts them.
RowSet mergedTotals(const Summary &summary, RowSet rows)
{
    for (Row &row : rows.rows)
        for (int i = 0; i < summary.labels; ++i)
            if (row[i].isNull() && isTextKind(summary.columns[i].kind))
                row[i] = unknownLabel();

    QList<Row> merged;
    if (summary.keyedLabels) {
        merged = std::move(rows.rows);
    } else {
        QHash<QString, int> at;
        for (Row &row : rows.rows) {
            const QString key = mergeKey(row, summary.labels);
            const auto found = at.constFind(key);
            if (found == at.constEnd()) {
                at.insert(key, int(merged.size()));
                merged.append(std::move(row));
                continue;
            }
            Row &into = merged[*found];
            for (int i = summary.labels; i < into.size(); ++i) {
                if (row[i].isNull())
                    continue;
                if (isWholeNumberKind(summary.columns[i].kind))
                    into[i] = QVariant(into[i].toLongLong() + row[i].toLongLong());
                else if (isAmountKind(summary.columns[i].kind))
                    into[i] = amount(moneyOf(into[i]) + moneyOf(row[i]));
                else
                    into[i] = QVariant(into[i].toDouble() + row[i].toDouble());
            }
        }
    }

    // Largest total first, then by label.
    const int labels = summary.labels;
    const qsizetype n = merged.size();
    std::vector<qint64> totals(static_cast<size_t>(n));
    std::vector<LabelKey> keys(static_cast<size_t>(n * labels));
    for (qsizetype r = 0; r < n; ++r) {
        totals[size_t(r)] = merged[r][labels].toLongLong();
        for (int i = 0; i < labels; ++i)
            keys[size_t(r * labels + i)] = labelKey(merged[r][i]);
    }
    std::vector<qsizetype> order(static_cast<size_t>(n));
    for (qsizetype r = 0; r < n; ++r)
        order[size_t(r)] = r;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (totals[size_t(a)] != totals[size_t(b)])
            return totals[size_t(a)] > totals[size_t(b)];
        for (int i = 0; i < labels; ++i) {
            const LabelKey &ka = keys[size_t(a * labels + i)];
            const LabelKey &kb = keys[size_t(b * labels + i)];
            if (labelLess(ka, kb))
                return true;
            if (labelLess(kb, ka))
                return false;
        }
        return false;
    });
    QList<Row> sorted;
    sorted.reserve(n);
    for (qsizetype r : order)
        sorted.append(std::move(merged[r]));
    rows.rows = std::move(sorted);
    return rows;
}

RowSet plainGroups(ServerContext &ctx, const Summary &summary, const Period &period)
{
    QVariantList bound{period.from, period.to};
    bound += summary.extraArgs;
    return ctx.query(summary.sql, bound);
}

RowSet runSummary(ServerContext &ctx, const ProcedureArgs &args, const Summary &summary)
{
    const std::optional<Period> period = periodArgs(args, 0);
    if (!period)
        return emptyResult(summary.columns);
    if (summary.groups)
        return mergedTotals(summary, shaped(summary.columns, summary.groups(ctx, summary, *period)));
    return mergedTotals(summary, shaped(summary.columns, plainGroups(ctx, summary, *period)));
}

void addSummary(ProcedureRegistry &registry, const Summary &summary, const QStringList &paramNames)
{
    ProcedureDef def;
    def.name = summary.name;
    for (const QString &p : paramNames)
        def.params.append({p, FieldKind::Text});
    def.result = summary.columns;
    def.handler = [summary](ServerContext &ctx, const ProcedureArgs &args) -> std::optional<RowSet> {
        return runSummary(ctx, args, summary);
    };
    registry.add(std::move(def));
}

// The orders of the window grouped by one of their columns: "select <column>,
// count(*) ... group by <column>", as a derived table t for the labels' joins.
QString groupedOrders(const QString &column, const QString &more = {}, const QString &join = {},
                      const QString &condition = {})
{
    return QStringLiteral("(select p.%1, count(*) as total%2 from pedido p %3 where p.datacad between ? and ? %4 "
                          "group by p.%1) t")
        .arg(column, more, join, condition);
}

// The calls by client from the counts the database keeps per telephone and
// month with the client's name (pedido_cliente_mes): a month of some 160,000
// orders is some 90,000 rows counted and named, read with nothing to group
// and no client to look up.
//
// Each month the window touches is either taken from the kept counts, less
// the orders of its part outside the window (a window that starts at 07:00,
// or ends today with the rest of the month to come), or counted from the
// orders of its part inside, whichever has fewer orders to group by the
// counts of each day (pedido_dia). The months taken from the kept counts
// lie together (only the first and the last month may be cut by the window),
// so the window is: the kept months, with their orders without a telephone
// (which are not kept), less or plus the orders between the window's ends
// and the kept months' ends. One statement reads it all, so that every part
// sees the same orders; the parts of one telephone are added here, and a
// telephone whose orders were all taken away is left out.
//
// Times are the wall-clock times the orders hold, without a zone: months
// and days are cut on them as written.
namespace clientMonths {

QDateTime wallTime(const QDate &date, const QTime &time = QTime(0, 0))
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime wallTime(const QDateTime &t)
{
    return wallTime(t.date(), t.time());
}

QDateTime monthStart(const QDateTime &t)
{
    return wallTime(QDate(t.date().year(), t.date().month(), 1));
}

// About how many orders lie in [from, until) of the days counted: a day cut
// by an end counts for the share of it inside.
double ordersBetween(const QHash<QDate, qint64> &perDay, const QDateTime &from, const QDateTime &until)
{
    constexpr double secondsPerDay = 86400.0;
    double n = 0;
    for (QDate day = from.date(); day.isValid() && wallTime(day) < until; day = day.addDays(1)) {
        const qint64 count = perDay.value(day);
        if (count == 0)
            continue;
        const QDateTime start = std::max(from, wallTime(day));
        const QDateTime end = std::min(until, wallTime(day.addDays(1)));
        n += double(count) * double(start.secsTo(end)) / secondsPerDay;
    }
    return n;
}

// The orders of a stretch grouped by telephone, counted plus or minus.
QString orders(const char *range, bool minus)
{
    return QStringLiteral("select p.telefone, %1count(*) from pedido p where %2 group by p.telefone")
        .arg(minus ? QStringLiteral("-") : QString(), QLatin1String(range));
}

// Adds up the rows of the same telephone (the first column; the last holds
// the count) and leaves out those that come to nothing.
void addUpByTelephone(QList<Row> &rows)
{
    QHash<qint64, qsizetype> at;
    qsizetype noTelephone = -1;
    QList<Row> out;
    out.reserve(rows.size());
    for (Row &row : rows) {
        const qsizetype last = row.size() - 1;
        qsizetype *found = nullptr;
        if (row[0].isNull()) {
            found = &noTelephone;
        } else {
            const auto it = at.find(row[0].toLongLong());
            found = it == at.end() ? &at.insert(row[0].toLongLong(), -1).value() : &it.value();
        }
        if (*found < 0) {
            *found = out.size();
            out.append(std::move(row));
        } else {
            Row &into = out[*found];
            into[last] = QVariant(into[last].toLongLong() + row[last].toLongLong());
        }
    }
    out.removeIf([](const Row &row) { return row.constLast().toLongLong() == 0; });
    rows = std::move(out);
}

RowSet groups(ServerContext &ctx, const Summary &summary, const Period &period)
{
    const QDateTime from = wallTime(period.from);
    const QDateTime to = wallTime(period.to);
    if (from > to)
        return plainGroups(ctx, summary, period);

    // Which months to take from the kept counts.
    const QDateTime firstMonth = monthStart(from);
    const QDateTime afterLastMonth = monthStart(to).addMonths(1);
    const QHash<QDate, qint64> perDay = ordersPerDay(ctx, firstMonth.date(), afterLastMonth.date());
    const QDateTime afterTo = to.addSecs(1);
    QDateTime keptFrom, keptUntil;
    for (QDateTime month = firstMonth; month < afterLastMonth; month = month.addMonths(1)) {
        const QDateTime next = month.addMonths(1);
        const double inside = ordersBetween(perDay, std::max(from, month), std::min(afterTo, next));
        const double outside = ordersBetween(perDay, month, std::max(from, month))
                               + ordersBetween(perDay, std::min(afterTo, next), next);
        if (outside > inside)
            continue;
        if (keptFrom.isNull())
            keptFrom = month;
        keptUntil = next;
    }
    if (keptFrom.isNull())
        return plainGroups(ctx, summary, period);

    // One month's counts carry the names; the NULL ones (a telephone of no
    // client, or one registered while another seat recorded the month's
    // first order of the number) are looked up again, found on their own
    // index. (Looked up by a subquery of every row, the statement would be
    // costed as if every row were, and PostgreSQL would compile it first.)
    // The counts of several months are added up first and then named.
    // SQLite, without statistics, would rather read the whole month again for
    // the rows without a name, and look up the time of every order without a
    // telephone from the index of the telephones: their indexes are named.
    const bool sqlite = ctx.backend() == Backend::SQLite;
    QString kept;
    QVariantList bound;
    if (keptFrom.addMonths(1) == keptUntil) {
        kept = QStringLiteral("select k.telefone, k.NOME, k.total from pedido_cliente_mes k "
                              "where k.mes = ? and k.NOME is not null "
                              "union all select k.telefone, c.NOME, k.total from pedido_cliente_mes k%1 "
                              "left join cliente c on c.TELEFONE = k.telefone where k.mes = ? and k.NOME is null")
                   .arg(sqlite ? QStringLiteral(" indexed by ix_pedido_cliente_mes_sem_nome") : QString());
        bound << keptFrom << keptFrom;
    } else {
        kept = QStringLiteral("select t.telefone, c.NOME, t.total from (select k.telefone, sum(k.total) as total "
                              "from pedido_cliente_mes k where k.mes >= ? and k.mes < ? group by k.telefone) t "
                              "left join cliente c on c.TELEFONE = t.telefone");
        bound << keptFrom << keptUntil;
    }
    const QString orphans = sqlite ? QStringLiteral(" indexed by ix_pedido_sem_telefone") : QString();
    QStringList parts;
    parts << QStringLiteral("select p.telefone, count(*) as total from pedido p%1 where p.telefone is null "
                            "and p.datacad >= ? and p.datacad < ? group by p.telefone")
                 .arg(orphans);
    bound << keptFrom << keptUntil;
    if (from < keptFrom) {
        parts << orders("p.datacad >= ? and p.datacad < ?", false);
        bound << from << keptFrom;
    } else if (from > keptFrom) {
        parts << orders("p.datacad >= ? and p.datacad < ?", true);
        bound << keptFrom << from;
    }
    if (to >= keptUntil) {
        parts << orders("p.datacad >= ? and p.datacad <= ?", false);
        bound << keptUntil << to;
    } else {
        parts << orders("p.datacad > ? and p.datacad < ?", true);
        bound << to << keptUntil;
    }
    RowSet rows = ctx.query(QStringLiteral("%1 union all select t.telefone, c.NOME, t.total from (%2) t "
                                           "left join cliente c on c.TELEFONE = t.telefone")
                                .arg(kept, parts.join(QStringLiteral(" union all "))),
                            bound);
    addUpByTelephone(rows.rows);
    return rows;
}

} // namespace clientMonths

// Orders by the neighbourhood they were taken in (pedido.id_bairro).
Summary byNeighbourhood(const QString &name, const QString &bairro, const QString &total)
{
    return {name,
            {{bairro, FieldKind::FixedText}, {total, FieldKind::Integer}},
            1,
            QStringLiteral("select b.BAIRRO, t.total from %1 left join bairro b on b.ID_BAIRRO = t.id_bairro")
                .arg(groupedOrders(QStringLiteral("id_bairro"))),
            {}};
}

QList<Summary> periodSummaries()
{
    const QString total = QStringLiteral("total");
    return {
        byNeighbourhood(QStringLiteral("PRS_CHAMADAS_BAIRRO"), QStringLiteral("BAIRRO"), total),
        byNeighbourhood(QStringLiteral("PROC_CHAMAS_BAIRRO"), QStringLiteral("BAIRRO"), total),

        // By courier (pedido.ID_MOTOQUEIRO), with the sum of the fares.
        {QStringLiteral("PRS_REL_MOTOQUEIRO"),
         {{QStringLiteral("NR_MATRICULA"), FieldKind::Integer},
          {QStringLiteral("NM_MOTOQUEIRO"), FieldKind::FixedText},
          {total, FieldKind::Integer},
          {QStringLiteral("VALOR"), FieldKind::Decimal}},
         2,
         QStringLiteral("select t.ID_MOTOQUEIRO, m.Nm_Motoqueiro, t.total, t.valor from %1 "
                        "left join tb_motoqueiro m on m.Nr_Matricula = t.ID_MOTOQUEIRO")
             .arg(groupedOrders(QStringLiteral("ID_MOTOQUEIRO"),
                                QStringLiteral(", %1 as valor").arg(amountSumSql(QStringLiteral("p.VALOR"))))),
         {},
         true},

        // By pick-up street (pedido.id_logradouro), with the street's neighbourhood.
        {QStringLiteral("PRS_REL_LOGRADOURO"),
         {{QStringLiteral("LOGRADOURO"), FieldKind::FixedText},
          {QStringLiteral("NOME_LOGRADOURO"), FieldKind::FixedText},
          {QStringLiteral("BAIRRO"), FieldKind::FixedText},
          {total, FieldKind::Integer}},
         3,
         QStringLiteral("select l.LOGRADOURO, l.NOME_LOGRADOURO, b.BAIRRO, t.total from %1 "
                        "left join logradouro l on l.ID_LOGRADOURO = t.id_logradouro "
                        "left join bairro b on b.ID_BAIRRO = l.ID_BAIRRO")
             .arg(groupedOrders(QStringLiteral("id_logradouro"))),
         {}},

        // By the sector of the order's neighbourhood (bairro.SETOR).
        {QStringLiteral("PRC_CORRIDA_SETOR"),
         {{QStringLiteral("SETOR"), FieldKind::FixedText}, {total, FieldKind::Integer}},
         1,
         QStringLiteral("select b.SETOR, t.total from %1 left join bairro b on b.ID_BAIRRO = t.id_bairro")
             .arg(groupedOrders(QStringLiteral("id_bairro"))),
         {}},

        // By the telephone category of the order (pedido.ID_CATEGORIA).
        {QStringLiteral("PRS_REL_CATEGORIA_TELEFONE"),
         {{QStringLiteral("CATEGORIA_TELEFONE"), FieldKind::FixedText}, {total, FieldKind::Integer}},
         1,
         QStringLiteral("select c.categoria_telefone, t.total from %1 "
                        "left join categoria_telefone c on c.id_categoria = t.ID_CATEGORIA")
             .arg(groupedOrders(QStringLiteral("ID_CATEGORIA"))),
         {}},

        // Orders whose telephone category is a public one, by telephone.
        {QStringLiteral("PROC_RELTELEFONE_PUBLICO"),
         {{QStringLiteral("TELEFONE"), FieldKind::Integer},
          {QStringLiteral("NOME"), FieldKind::FixedText},
          {total, FieldKind::Integer}},
         2,
         QStringLiteral("select t.telefone, c.NOME, t.total from %1 left join cliente c on c.TELEFONE = t.telefone")
             .arg(groupedOrders(QStringLiteral("telefone"), {},
                                QStringLiteral("join categoria_telefone k on k.id_categoria = p.ID_CATEGORIA"),
                                QStringLiteral("and k.fl_publico = ?"))),
         {QVariant(true)},
         true},

        // By client (pedido.telefone).
        {QStringLiteral("PRS_REL_CLIENTE_PEDIDO"),
         {{QStringLiteral("TELEFONE"), FieldKind::Integer},
          {QStringLiteral("NOME"), FieldKind::FixedText},
          {total, FieldKind::Integer}},
         2,
         QStringLiteral("select t.telefone, c.NOME, t.total from %1 left join cliente c on c.TELEFONE = t.telefone")
             .arg(groupedOrders(QStringLiteral("telefone"))),
         {},
         true,
         clientMonths::groups},

        // By attendant (pedido.ID_USUARIO).
        {QStringLiteral("PROC_CHAMADAS_USUARIO"),
         {{QStringLiteral("USUARIO"), FieldKind::FixedText}, {total, FieldKind::Integer}},
         1,
         QStringLiteral("select u.usuario, t.total from %1 left join usuario u on u.id_usuario = t.ID_USUARIO")
             .arg(groupedOrders(QStringLiteral("ID_USUARIO"))),
         {}},
    };
}

} // namespace

void registerStatisticsProcedures(ProcedureRegistry &registry)
{
    const QStringList window{QStringLiteral("@DataInicial"), QStringLiteral("@DataFinal")};

    // Neighbourhood calls of a shift window (its two ends are shift times).
    addSummary(registry,
               byNeighbourhood(QStringLiteral("proc_chamadasbairro_periodo"), QStringLiteral("bairro"),
                               QStringLiteral("Total")),
               window);
    for (const Summary &summary : periodSummaries())
        addSummary(registry, summary, window);
}

} // namespace rv::db
