// Order queries and order totals: the orders of a window (all of them, or one
// courier's), the number of orders per day of a month and per month of a year.

#include "Registration.h"
#include "ProcedureSupport.h"

#include <QDate>
#include <QHash>

namespace rv::db {

namespace {

// ---------------------------------------------------------------- order rows

// The values of one order, as every order result takes them.
enum OrderValue {
    Id, Telefone, Solicitante, Endereco, Antiga, Bairro, Trajeto, Valor, Categoria, Usuario, Obs, Motoqueiro,
    Datacad, Hora, OrderValueCount
};

struct OrderColumn {
    ResultColumn column;
    OrderValue value;
};
using OrderShape = QList<OrderColumn>;

// The columns every shape shares, up to OBS.
OrderShape orderShape(std::initializer_list<OrderColumn> tail, bool dataBeforeObs)
{
    OrderShape shape{{{QStringLiteral("ID_PEDIDO"), FieldKind::Integer}, Id},
                     {{QStringLiteral("TELEFONE"), FieldKind::Integer}, Telefone},
                     {{QStringLiteral("SOLICITANTE"), FieldKind::FixedText}, Solicitante},
                     {{QStringLiteral("ENDEREÇO"), FieldKind::FixedText}, Endereco},
                     {{QStringLiteral("ANTIGA"), FieldKind::FixedText}, Antiga},
                     {{QStringLiteral("BAIRRO"), FieldKind::FixedText}, Bairro},
                     {{QStringLiteral("TRAJETO"), FieldKind::Text}, Trajeto},
                     {{QStringLiteral("VALOR"), FieldKind::Decimal}, Valor},
                     {{QStringLiteral("CATEGORIA_TELEFONE"), FieldKind::FixedText}, Categoria},
                     {{QStringLiteral("USUARIO"), FieldKind::FixedText}, Usuario}};
    if (dataBeforeObs)
        shape.append({{QStringLiteral("Data"), FieldKind::DateTime}, Datacad});
    shape.append({{QStringLiteral("OBS"), FieldKind::FixedText}, Obs});
    shape.append(tail);
    return shape;
}

// The order views' row: ... USUARIO, Data, OBS, ID_MOTOQUEIRO.
const OrderShape &viewShape()
{
    static const OrderShape s = orderShape({{{QStringLiteral("ID_MOTOQUEIRO"), FieldKind::FixedText}, Motoqueiro}}, true);
    return s;
}

// The orders of a period: ... OBS, hora, datacad, ID_MOTOQUEIRO.
const OrderShape &periodShape()
{
    static const OrderShape s = orderShape({{{QStringLiteral("hora"), FieldKind::FixedText}, Hora},
                                            {{QStringLiteral("datacad"), FieldKind::DateTime}, Datacad},
                                            {{QStringLiteral("ID_MOTOQUEIRO"), FieldKind::FixedText}, Motoqueiro}},
                                           false);
    return s;
}

// The orders of a day or a shift: ... OBS, ID_MOTOQUEIRO, DAtacad.
const OrderShape &dayShape()
{
    static const OrderShape s = orderShape({{{QStringLiteral("ID_MOTOQUEIRO"), FieldKind::FixedText}, Motoqueiro},
                                            {{QStringLiteral("DAtacad"), FieldKind::DateTime}, Datacad}},
                                           false);
    return s;
}

Columns columnsOf(const OrderShape &shape)
{
    Columns c;
    for (const OrderColumn &oc : shape)
        c.append(oc.column);
    return c;
}

// The texts of a small table by id, read whole, as a left join on the id
// gives them (NULL for no id or an unknown one), each held once.
class TextsById {
public:
    TextsById(ServerContext &ctx, const QString &sql)
    {
        for (Row &r : ctx.query(sql).rows) {
            QVariant text = std::move(r[1]);
            if (!isNormalised(text, FieldKind::Text))
                text = normaliseValue(text, FieldKind::Text);
            m_texts.insert(r[0].toLongLong(), std::move(text));
        }
    }
    QVariant of(const QVariant &id) const { return id.isNull() ? QVariant() : m_texts.value(id.toLongLong()); }

private:
    QHash<qlonglong, QVariant> m_texts;
};

// A joined value held once per id of the row it came from (a NULL id: the value).
QVariant sharedById(QHash<qlonglong, QVariant> &held, const QVariant &id, QVariant &&value)
{
    if (id.isNull())
        return std::move(value);
    auto found = held.find(id.toLongLong());
    if (found == held.end())
        found = held.insert(id.toLongLong(), std::move(value));
    return *found;
}

// A courier's registration number as text, one text per courier.
QVariant courierText(QHash<qlonglong, QVariant> &texts, const QVariant &matricula)
{
    if (matricula.isNull())
        return {};
    if (matricula.typeId() != QMetaType::LongLong)
        return QVariant(matricula.toString());
    auto found = texts.find(matricula.toLongLong());
    if (found == texts.end())
        found = texts.insert(matricula.toLongLong(), QVariant(matricula.toString()));
    return *found;
}

// The time of an order as HH:mm, one text per minute of the day.
QVariant timeOfDay(QHash<int, QVariant> &texts, const QVariant &registered)
{
    if (registered.isNull())
        return {};
    const QDateTime at = registered.toDateTime();
    if (!at.isValid())
        return QVariant(at.toString(QStringLiteral("HH:mm")));
    const int minute = at.time().hour() * 60 + at.time().minute();
    auto found = texts.find(minute);
    if (found == texts.end())
        found = texts.insert(minute, QVariant(at.toString(QStringLiteral("HH:mm"))));
    return *found;
}

// The orders registered in the window (both ends included), oldest first, of
// one courier when one is given, in the shape asked for. The fare comes with no
// decimal places, the courier's registration number as text.
RowSet orderRows(ServerContext &ctx, const OrderShape &shape, const Period &period,
                 std::optional<qint64> courier = std::nullopt)
{
    QVariantList args;
    QString condition = QStringLiteral("p.datacad between ? and ?");
    if (courier) {
        condition.prepend(QStringLiteral("p.ID_MOTOQUEIRO = ? and "));
        args << qlonglong(*courier);
    }
    args << period.from << period.to;
    static const QList<FieldKind> kinds{
        FieldKind::Integer, FieldKind::Integer, FieldKind::Text,    FieldKind::Text,    FieldKind::Text,
        FieldKind::Text,    FieldKind::Text,    FieldKind::Text,    FieldKind::Integer, FieldKind::Text,
        FieldKind::Decimal, FieldKind::Integer, FieldKind::Integer, FieldKind::Text,    FieldKind::Integer,
        FieldKind::DateTime, FieldKind::Integer};

    // A month holds some 165,000 orders: each order's row is made as it is
    // read (the result is never held twice) and its values moved along. The
    // texts that repeat over orders are held once and shared by the rows: the
    // few neighbourhoods, categories and users read whole and joined here,
    // the routes by their id, the old names, couriers and times of day.
    const TextsById bairros(ctx, QStringLiteral("select ID_BAIRRO, BAIRRO from bairro"));
    const TextsById categorias(ctx, QStringLiteral("select id_categoria, categoria_telefone from categoria_telefone"));
    const TextsById usuarios(ctx, QStringLiteral("select id_usuario, usuario from usuario"));
    QHash<qlonglong, QVariant> trajetos;
    SharedTexts antigas;
    QHash<qlonglong, QVariant> couriers;
    QHash<int, QVariant> times; // by minute of the day
    RowSet out = emptyResult(columnsOf(shape));
    Row values(OrderValueCount);
    ctx.queryEach(
        QStringLiteral("select p.id_pedido, p.telefone, p.solicitante, l.LOGRADOURO, l.NOME_LOGRADOURO, p.numero, "
                       "p.complemento, p.antiga, p.id_bairro, t.trajeto, round(p.VALOR, 0), p.ID_CATEGORIA, "
                       "p.ID_USUARIO, p.OBS, p.ID_MOTOQUEIRO, p.datacad, p.id_trajeto "
                       "from pedido p "
                       "left join logradouro l on l.ID_LOGRADOURO = p.id_logradouro "
                       "left join trajeto2009 t on t.id_trajeto = p.id_trajeto "
                       "where %1 order by p.datacad, p.id_pedido")
            .arg(condition),
        args, [&](Row &r) {
            for (int i = 0; i < kinds.size(); ++i)
                if (!isNormalised(r[i], kinds[i]))
                    r[i] = normaliseValue(r[i], kinds[i]);
            values[Endereco] = addressText(r[3], r[4], r[5], r[6], 123);
            values[Motoqueiro] = courierText(couriers, r[14]);
            values[Hora] = timeOfDay(times, r[15]);
            values[Id] = std::move(r[0]);
            values[Telefone] = std::move(r[1]);
            values[Solicitante] = std::move(r[2]);
            values[Antiga] = antigas.share(std::move(r[7]));
            values[Bairro] = bairros.of(r[8]);
            values[Trajeto] = sharedById(trajetos, r[16], std::move(r[9]));
            values[Valor] = std::move(r[10]);
            values[Categoria] = categorias.of(r[11]);
            values[Usuario] = usuarios.of(r[12]);
            values[Obs] = std::move(r[13]);
            values[Datacad] = std::move(r[15]);
            Row row;
            row.reserve(shape.size());
            for (const OrderColumn &oc : shape) // each value once in a shape
                row.append(std::move(values[oc.value]));
            out.rows.append(std::move(row));
        });
    return out;
}

ProcedureDef windowProcedure(const QString &name, const OrderShape &shape, const QString &from, const QString &to)
{
    ProcedureDef def;
    def.name = name;
    def.params = {{from, FieldKind::Text}, {to, FieldKind::Text}};
    def.result = columnsOf(shape);
    def.handler = [shape](ServerContext &ctx, const ProcedureArgs &args) -> std::optional<RowSet> {
        const std::optional<Period> period = periodArgs(args, 0);
        if (!period)
            return emptyResult(columnsOf(shape));
        return orderRows(ctx, shape, *period);
    };
    return def;
}

// The orders of one courier in the window.
std::optional<RowSet> pedidoMotoPeriodo(ServerContext &ctx, const ProcedureArgs &args)
{
    const std::optional<qint64> courier = args.integer(0);
    const std::optional<Period> period = periodArgs(args, 1);
    if (!courier || !period)
        return emptyResult(columnsOf(viewShape()));
    return orderRows(ctx, viewShape(), *period, courier);
}

// ---------------------------------------------------------------- totals

// How a day went, by its number of orders: the same bands the daily totals
// screen paints (below 150 red, above 250 highlighted).
QString dayStatus(qint64 total)
{
    if (total < 150)
        return QStringLiteral("BAIXO");
    if (total > 250)
        return QStringLiteral("ALTO");
    return QStringLiteral("NORMAL");
}

// The monthly goal of orders.
constexpr qint64 MonthlyGoal = 6000;

QString goalText(qint64 total)
{
    if (total >= MonthlyGoal)
        return QStringLiteral("META ATINGIDA");
    return QStringLiteral("FALTAM %1 PARA A META").arg(MonthlyGoal - total);
}

QString monthName(int month)
{
    static const char *const names[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                        "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

const Columns &dayTotalColumns()
{
    static const Columns c{{QStringLiteral("dia"), FieldKind::Integer},
                           {QStringLiteral("total"), FieldKind::Integer},
                           {QStringLiteral("status"), FieldKind::FixedText}};
    return c;
}

const Columns &monthTotalColumns()
{
    static const Columns c{{QStringLiteral("mes"), FieldKind::Integer},
                           {QStringLiteral("total"), FieldKind::Integer},
                           {QStringLiteral("extenso"), FieldKind::FixedText},
                           {QStringLiteral("Meta"), FieldKind::FixedText}};
    return c;
}

// A year the date arithmetic can hold; anything else (0, a NULL) lists nothing.
bool usableYear(const std::optional<qint64> &year)
{
    return year && *year >= 1 && *year <= 9998;
}

// One row per day of the month, days without orders included.
std::optional<RowSet> contaPedido(ServerContext &ctx, const ProcedureArgs &args)
{
    const std::optional<qint64> month = args.integer(0);
    const std::optional<qint64> year = args.integer(1);
    RowSet out = emptyResult(dayTotalColumns());
    if (!month || *month < 1 || *month > 12 || !usableYear(year))
        return out;
    const QDate first(int(*year), int(*month), 1);
    const QHash<QDate, qint64> perDay = ordersPerDay(ctx, first, first.addMonths(1));
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const qint64 total = perDay.value(first.addDays(day - 1));
        out.rows.append({QVariant(qlonglong(day)), QVariant(qlonglong(total)), QVariant(dayStatus(total))});
    }
    return out;
}

// One row per month of the year, months without orders included.
std::optional<RowSet> contaPedidoMes(ServerContext &ctx, const ProcedureArgs &args)
{
    const std::optional<qint64> year = args.integer(0);
    RowSet out = emptyResult(monthTotalColumns());
    if (!usableYear(year))
        return out;
    const QDate january(int(*year), 1, 1);
    QList<qint64> perMonth(13, 0);
    const QHash<QDate, qint64> perDay = ordersPerDay(ctx, january, january.addYears(1));
    for (auto it = perDay.cbegin(); it != perDay.cend(); ++it)
        perMonth[it.key().month()] += it.value();
    for (int month = 1; month <= 12; ++month) {
        const qint64 total = perMonth[month];
        out.rows.append({QVariant(qlonglong(month)), QVariant(qlonglong(total)), QVariant(monthName(month)),
                         QVariant(goalText(total))});
    }
    return out;
}

} // namespace

void registerOrderProcedures(ProcedureRegistry &registry)
{
    registry.add(windowProcedure(QStringLiteral("proc_PEDIDO_PERIODO"), periodShape(), QStringLiteral("@DataInicial"),
                                 QStringLiteral("@DataFinal")));
    registry.add(windowProcedure(QStringLiteral("proc_consulta_Pedido"), dayShape(), QStringLiteral("@DataI"),
                                 QStringLiteral("@DataF")));

    ProcedureDef moto;
    moto.name = QStringLiteral("PRC_PEDIDO_MOTO_PERIODO");
    moto.params = {{QStringLiteral("@Moto"), FieldKind::Integer},
                   {QStringLiteral("@DataInicio"), FieldKind::Text},
                   {QStringLiteral("@DataFim"), FieldKind::Text}};
    moto.result = columnsOf(viewShape());
    moto.handler = pedidoMotoPeriodo;
    registry.add(std::move(moto));

    ProcedureDef days;
    days.name = QStringLiteral("proc_Conta_pedido");
    days.params = {{QStringLiteral("@mes"), FieldKind::Integer}, {QStringLiteral("@ano"), FieldKind::Integer}};
    days.result = dayTotalColumns();
    days.handler = contaPedido;
    registry.add(std::move(days));

    ProcedureDef months;
    months.name = QStringLiteral("proc_Conta_pedido_mes");
    months.params = {{QStringLiteral("@ano"), FieldKind::Integer}};
    months.result = monthTotalColumns();
    months.handler = contaPedidoMes;
    registry.add(std::move(months));
}

} // namespace rv::db
