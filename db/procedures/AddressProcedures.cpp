// Clients, streets, neighbourhoods and routes.

#include "Registration.h"
#include "ProcedureSupport.h"

#include "data/Errors.h"

#include <QHash>

namespace rv::db {

namespace {

// ---------------------------------------------------------------- routes

// A route with the fares of its category.
const Columns &routeColumns()
{
    static const Columns c{{QStringLiteral("id_trajeto"), FieldKind::Integer},
                           {QStringLiteral("TRAJETO"), FieldKind::FixedText},
                           {QStringLiteral("VALORDIA"), FieldKind::Decimal},
                           {QStringLiteral("VALORNOITE"), FieldKind::Decimal},
                           {QStringLiteral("DESCRICAO"), FieldKind::FixedText},
                           {QStringLiteral("id_categoria_valor"), FieldKind::Integer}};
    return c;
}

// The routes that pass the condition (SQL over t = trajeto2009), in the given order.
RowSet routeRows(ServerContext &ctx, const QString &condition, const QVariantList &args, const QString &order)
{
    return shaped(routeColumns(),
                  ctx.query(QStringLiteral("select t.id_trajeto, t.trajeto, c.valorDia, c.valorNoite, c.Descricao, "
                                           "t.id_categoria_Valor from trajeto2009 t "
                                           "join categoria_valor c on c.id_categoria_valor = t.id_categoria_Valor "
                                           "where %1 order by %2")
                                .arg(condition, order),
                            args));
}

ProcedureDef routeProcedure(const QString &name, QList<ProcedureParam> params, ProcedureHandler handler)
{
    ProcedureDef def;
    def.name = name;
    def.params = std::move(params);
    def.result = routeColumns();
    def.handler = std::move(handler);
    return def;
}

// The routes that concern a neighbourhood: routes are written "ORIGIN/DESTINATION",
// so a route is listed when its origin (the text before the "/") or its
// destination (the text after a "/") begins with the pattern.
std::optional<RowSet> verificaTrajetoBairro(ServerContext &ctx, const ProcedureArgs &args)
{
    const std::optional<QString> pattern = args.text(0);
    if (!pattern)
        return emptyResult(routeColumns());
    return routeRows(ctx, QStringLiteral("t.trajeto like ? or t.trajeto like ?"),
                     {*pattern, QStringLiteral("%/") + *pattern}, QStringLiteral("t.trajeto, t.id_trajeto"));
}

// The routes of one fare category.
std::optional<RowSet> corrigeTrajeto(ServerContext &ctx, const ProcedureArgs &args)
{
    const std::optional<qint64> category = args.integer(0);
    if (!category)
        return emptyResult(routeColumns());
    return routeRows(ctx, QStringLiteral("t.id_categoria_Valor = ?"), {qlonglong(*category)},
                     QStringLiteral("t.trajeto, t.id_trajeto"));
}

// The route table grouped by fare category: every route, category by category.
std::optional<RowSet> relCategoriaTrajeto(ServerContext &ctx, const ProcedureArgs &)
{
    return routeRows(ctx, QStringLiteral("1 = 1"), {}, QStringLiteral("t.id_categoria_Valor, t.trajeto, t.id_trajeto"));
}

// ---------------------------------------------------------------- clients

const Columns &clientListColumns()
{
    static const Columns c{{QStringLiteral("DataCad"), FieldKind::DateTime},
                           {QStringLiteral("TELEFONE"), FieldKind::Integer},
                           {QStringLiteral("NOME"), FieldKind::FixedText},
                           {QStringLiteral("LOGRADOURO"), FieldKind::FixedText},
                           {QStringLiteral("Endereco"), FieldKind::FixedText},
                           {QStringLiteral("COMPLEMENTO"), FieldKind::FixedText},
                           {QStringLiteral("ANTIGA"), FieldKind::FixedText},
                           {QStringLiteral("BAIRRO"), FieldKind::FixedText},
                           {QStringLiteral("CIDADE"), FieldKind::FixedText},
                           {QStringLiteral("CEP"), FieldKind::FixedText},
                           {QStringLiteral("CATEGORIA_TELEFONE"), FieldKind::FixedText},
                           {QStringLiteral("USUARIO"), FieldKind::FixedText},
                           {QStringLiteral("REFERENCIA"), FieldKind::FixedText},
                           {QStringLiteral("TELEFONE_1"), FieldKind::Integer},
                           {QStringLiteral("CHAMADAS"), FieldKind::Integer},
                           {QStringLiteral("PONTO"), FieldKind::FixedText},
                           {QStringLiteral("UF"), FieldKind::FixedText}};
    return c;
}

// A small table read whole, its rows by their id (the first column).
QHash<qint64, Row> rowsById(ServerContext &ctx, const QString &sql)
{
    RowSet rows = ctx.query(sql);
    QHash<qint64, Row> byId;
    byId.reserve(rows.rows.size());
    for (Row &row : rows.rows)
        byId.insert(row[0].toLongLong(), std::move(row));
    return byId;
}

// On SQLite, while it lives, the connection reads the file without mapping it
// into memory. The clients' pages lie among the orders' and a mapped page
// brings its neighbours with it: reading the register mapped held some 90 MB
// more for as long as the list was open, and was no faster.
class UnmappedRead {
public:
    explicit UnmappedRead(ServerContext &ctx) : m_ctx(ctx)
    {
        if (ctx.backend() != Backend::SQLite)
            return;
        m_mapped = ctx.scalar(QStringLiteral("PRAGMA mmap_size")).toLongLong();
        if (m_mapped > 0)
            ctx.exec(QStringLiteral("PRAGMA mmap_size = 0"));
    }
    ~UnmappedRead()
    {
        if (m_mapped <= 0)
            return;
        try {
            m_ctx.exec(QStringLiteral("PRAGMA mmap_size = %1").arg(m_mapped));
        } catch (const Error &) {
            // A connection that failed meanwhile is made again with its settings.
        }
    }
    UnmappedRead(const UnmappedRead &) = delete;
    UnmappedRead &operator=(const UnmappedRead &) = delete;

private:
    ServerContext &m_ctx;
    qint64 m_mapped = 0;
};

// A column of the row of that id; NULL when there is none (a left join).
QVariant columnOf(const QHash<qint64, Row> &rows, const QVariant &id, int column)
{
    if (id.isNull())
        return {};
    const auto found = rows.constFind(id.toLongLong());
    return found == rows.constEnd() ? QVariant() : found->value(column);
}

// The whole client register, by name: the address spelled out (street name and
// number; the kind of street and the complement have columns of their own), the
// reference point of the client's street, the stand of the client's
// neighbourhood and the number of orders (calls) of the client's telephone,
// which the database keeps in the client's row.
//
// Two hundred thousand clients come to the list at once: the few streets,
// neighbourhoods, cities, categories and users are read once and joined here,
// so that each row shares their texts instead of holding copies of its own.
std::optional<RowSet> consultaDadosCliente(ServerContext &ctx, const ProcedureArgs &)
{
    const QHash<qint64, Row> streets = rowsById(
        ctx, QStringLiteral("select ID_LOGRADOURO, LOGRADOURO, NOME_LOGRADOURO, REFERENCIA from logradouro"));
    const QHash<qint64, Row> bairros = rowsById(ctx, QStringLiteral("select ID_BAIRRO, BAIRRO, PONTO from bairro"));
    const QHash<qint64, Row> cidades = rowsById(ctx, QStringLiteral("select id_cidade, cidade from cidade"));
    const QHash<qint64, Row> categorias =
        rowsById(ctx, QStringLiteral("select id_categoria, categoria_telefone from categoria_telefone"));
    const QHash<qint64, Row> usuarios = rowsById(ctx, QStringLiteral("select id_usuario, usuario from usuario"));
    // On SQLite the table is read once and sorted rather than walked in the
    // order of the name index, which reads its pages over and over; the unary
    // plus keeps the name's collation. On PostgreSQL a case-insensitive text
    // lowers both sides at every comparison of the sort: the name is lowered
    // once per row instead, which is the same order.
    const QString byName =
        ctx.backend() == Backend::SQLite ? QStringLiteral("+NOME") : QStringLiteral("lower(NOME::text)");
    RowSet out = emptyResult(clientListColumns());
    const UnmappedRead unmapped(ctx);
    SharedTexts complements, antigas, ceps, ufs;
    // Each client's row is made as it is read: the register is never held twice.
    ctx.queryEach(
        QStringLiteral("select DATACAD, TELEFONE, NOME, ID_LOGRADOURO, NUMERO, COMPLEMENTO, ANTIGA, ID_BAIRRO, "
                       "ID_CIDADE, CEP, ID_CATEGORIA, ID_USUARIO, CHAMADAS, UF from cliente order by %1, TELEFONE")
            .arg(byName),
        {}, [&](Row &c) {
            const QVariant street = c[3];
            const QVariant bairro = c[7];
            out.rows.append({std::move(c[0]), c[1], std::move(c[2]), columnOf(streets, street, 1),
                             addressText({}, columnOf(streets, street, 2), c[4], {}, 121),
                             complements.share(std::move(c[5])), antigas.share(std::move(c[6])),
                             columnOf(bairros, bairro, 1), columnOf(cidades, c[8], 1), ceps.share(std::move(c[9])),
                             columnOf(categorias, c[10], 1), columnOf(usuarios, c[11], 1),
                             columnOf(streets, street, 3), c[1], std::move(c[12]), columnOf(bairros, bairro, 2),
                             ufs.share(std::move(c[13]))});
        });
    return out;
}

// ---------------------------------------------------------------- streets

const Columns &streetColumns()
{
    static const Columns c{{QStringLiteral("ID_LOGRADOURO"), FieldKind::Integer},
                           {QStringLiteral("LOGRADOURO"), FieldKind::FixedText},
                           {QStringLiteral("NOME_LOGRADOURO"), FieldKind::FixedText},
                           {QStringLiteral("ENDERECO"), FieldKind::FixedText},
                           {QStringLiteral("ID_BAIRRO"), FieldKind::Integer},
                           {QStringLiteral("BAIRRO_INICIO"), FieldKind::FixedText},
                           {QStringLiteral("BAIRRO_FIM"), FieldKind::FixedText},
                           {QStringLiteral("REFERENCIA"), FieldKind::FixedText},
                           {QStringLiteral("CIDADE"), FieldKind::FixedText},
                           {QStringLiteral("UF"), FieldKind::FixedText},
                           {QStringLiteral("CEP"), FieldKind::FixedText},
                           {QStringLiteral("ANTIGA"), FieldKind::FixedText},
                           {QStringLiteral("id_cidade"), FieldKind::Integer}};
    return c;
}

// The streets whose name (NOME_LOGRADOURO) matches the pattern, by name, kind
// of street and the neighbourhood where they begin. ENDERECO reads
// "RUA DAS FLORES - CENTRO".
std::optional<RowSet> consultaLogradouro(ServerContext &ctx, const ProcedureArgs &args)
{
    const std::optional<QString> pattern = args.text(0);
    RowSet out = emptyResult(streetColumns());
    if (!pattern)
        return out;
    // On PostgreSQL the case-insensitive texts are lowered once per row for
    // the sort, not at every comparison (half the statement's time): the same
    // order, as for the client list.
    const QString order = ctx.backend() == Backend::SQLite
                              ? QStringLiteral("NOME_LOGRADOURO, LOGRADOURO, BAIRRO_INICIO")
                              : QStringLiteral("lower(NOME_LOGRADOURO::text), lower(LOGRADOURO::text), "
                                               "lower(BAIRRO_INICIO::text)");
    const RowSet raw = ctx.query(
        QStringLiteral("select ID_LOGRADOURO, LOGRADOURO, NOME_LOGRADOURO, ID_BAIRRO, BAIRRO_INICIO, BAIRRO_FIM, "
                       "REFERENCIA, CIDADE, UF, CEP, ANTIGA, id_cidade from logradouro "
                       "where NOME_LOGRADOURO like ? order by %1, ID_LOGRADOURO")
            .arg(order),
        {*pattern});
    const Columns &columns = streetColumns();
    out.rows.reserve(raw.rows.size());
    for (const Row &r : raw.rows) {
        Row row{r[0], r[1], r[2], addressText(r[1], r[2], {}, r[4], 142), r[3], r[4], r[5], r[6], r[7], r[8], r[9],
                r[10], r[11]};
        for (int i = 0; i < row.size(); ++i)
            row[i] = normaliseValue(row[i], columns[i].kind);
        out.rows.append(std::move(row));
    }
    return out;
}

// ---------------------------------------------------------------- neighbourhoods

// Registers a neighbourhood with its stand. A name may be registered twice; an
// empty name is refused. The registration date is kept as text (dd/mm/yyyy).
std::optional<RowSet> cadBairro(ServerContext &ctx, const ProcedureArgs &args)
{
    const QString name = args.text(0).value_or(QString()).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("Informe o nome do bairro !"));
    const QString point = args.text(1).value_or(QString()).trimmed();
    ctx.exec(QStringLiteral("insert into bairro (BAIRRO, PONTO, datacad) values (?, ?, ?)"),
             {name, point.isEmpty() ? QVariant() : QVariant(point), ctx.now().toString(QStringLiteral("dd/MM/yyyy"))});
    return std::nullopt;
}

} // namespace

void registerAddressProcedures(ProcedureRegistry &registry)
{
    ProcedureDef clients;
    clients.name = QStringLiteral("proc_consulta_DadosCliente");
    clients.result = clientListColumns();
    clients.handler = consultaDadosCliente;
    registry.add(std::move(clients));

    ProcedureDef streets;
    streets.name = QStringLiteral("PROC_CONSULTA_LOGRADOURO");
    streets.params = {{QStringLiteral("@ENDERECO"), FieldKind::Text}};
    streets.result = streetColumns();
    streets.handler = consultaLogradouro;
    registry.add(std::move(streets));

    ProcedureDef bairro;
    bairro.name = QStringLiteral("proc_cad_bairro");
    bairro.params = {{QStringLiteral("@bairro"), FieldKind::Text}, {QStringLiteral("@ponto"), FieldKind::Text}};
    bairro.writes = true;
    bairro.hasReturnValue = true;
    bairro.handler = cadBairro;
    registry.add(std::move(bairro));

    registry.add(routeProcedure(QStringLiteral("proc_verificaTrajetobairro"),
                                {{QStringLiteral("@bairro"), FieldKind::Text}}, verificaTrajetoBairro));
    registry.add(routeProcedure(QStringLiteral("proc_CorrigeTrajeto"),
                                {{QStringLiteral("@categoria"), FieldKind::Integer}}, corrigeTrajeto));
    registry.add(routeProcedure(QStringLiteral("proc_relCategoriaTrajeto"), {}, relCategoriaTrajeto));
}

} // namespace rv::db
