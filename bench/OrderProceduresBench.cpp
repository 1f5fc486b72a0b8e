// Order queries, order totals and call statistics on a database of 2,000,000
// orders (four years, about 41,000 a month), called as the screens call them.
// The database is built once per backend and kept for the run.
#include "BenchDatabase.h"

#include "data/Connection.h"
#include "data/Query.h"
#include "db/Contract.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using rv::Backend;
using rv::Connection;

// The order count and the 63-second spacing set in fill give the span: 2,000,000 × 63 s is about
// 1,458 days. The other counts are the row counts of each reference table, and the id formulas in
// fill keep to those ranges with modulo.
constexpr int Orders = 2000000;
constexpr int Clients = 20000;
constexpr int Bairros = 60;
constexpr int Streets = 500;
constexpr int Couriers = 80;

// Builds every table in one transaction, with server-side inserts, so no row crosses the
// connection. Each row's foreign keys come from its index i taken modulo the counts above, so
// every reference points at a row inserted earlier in the same transaction.
void fill(Connection &c)
{
    const bool sqlite = c.backend() == Backend::SQLite;
    // n(i) = 1..count, on either backend.
    const auto numbers = [sqlite](int count) {
        // The text is put in front of each insert so its select reads i from n. SQLite counts up
        // with a recursive CTE, PostgreSQL with generate_series.
        return sqlite ? QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ")
                            .arg(count)
                      : QStringLiteral("with n(i) as (select generate_series(1, %1)) ").arg(count);
    };
    c.serverExec(QStringLiteral("BEGIN"), {});
    c.serverExec(QStringLiteral("insert into cidade (id_cidade, cidade, Uf) values (1, 'FORTALEZA', 'CE')"), {});
    // The ids come out as 2..61, one more than i, and i % 6 spreads them over six SETOR values.
    c.serverExec(numbers(Bairros) + QStringLiteral("insert into bairro (ID_BAIRRO, BAIRRO, SETOR) "
                                                   "select i + 1, 'BAIRRO ' || i, 'SETOR ' || (i % 6) from n"),
                 {});
    // 2 + i % 60 stays inside the bairro ids 2..61: i = 59 gives 61, and i = 60 wraps to 2.
    c.serverExec(numbers(Streets) + QStringLiteral("insert into logradouro (ID_LOGRADOURO, LOGRADOURO, NOME_LOGRADOURO, "
                                                   "ID_BAIRRO, id_cidade) "
                                                   "select i, 'RUA', 'RUA NÚMERO ' || i, 2 + i % %1, 1 from n")
                                       .arg(Bairros),
                 {});
    // Phones run from 30000001 to 30020000 and streets from 1 to 500. The orders below key on
    // these phones.
    c.serverExec(numbers(Clients) + QStringLiteral("insert into cliente (TELEFONE, NOME, ID_LOGRADOURO, NUMERO, ID_BAIRRO, "
                                                   "ID_CIDADE, ID_CATEGORIA) "
                                                   "select 30000000 + i, 'CLIENTE ' || i, 1 + i % %1, '10', "
                                                   "2 + i % %2, 1, 1 + i % 4 from n")
                                       .arg(Streets)
                                       .arg(Bairros),
                 {});
    c.serverExec(numbers(Couriers) + QStringLiteral(
                     "insert into tb_motoqueiro (Nr_Matricula, Nm_Motoqueiro, Cd_Turno, Nr_CEP, Nr_Telefone, Nr_CPF, "
                     "Ds_Identidade, Dt_Nascimento, Nm_Pai, Nm_Mae, Cd_Categoria_CNH, Cd_Usuario, Nr_CNH, "
                     "Dt_Validade_CNH, Qt_Colete, Cd_Estado_Civil, Id_Categoria) "
                     "select i, 'MOTOQUEIRO ' || i, 1, 60000000, '0', '0', '0', '1980-01-01 00:00:00', 'P', 'M', "
                     "'A', 1, '0', '2030-01-01 00:00:00', '1', 1, 1 from n"),
                 {});
    // One order every 63 seconds from 1 January 2006.
    const QString when = sqlite ? QStringLiteral("datetime('2006-01-01 00:00:00', '+' || (i * 63) || ' seconds')")
                                : QStringLiteral("timestamp '2006-01-01 00:00:00' + i * interval '63 second'");
    // 30000001 + (i*7) % 20000 always hits a client phone, and i = 1 gives 30000008. Because 7
    // shares no factor with 20000, each run of 20,000 orders visits every client once.
    c.serverExec(numbers(Orders) + QStringLiteral(
                     "insert into pedido (telefone, solicitante, id_logradouro, numero, id_bairro, id_destino, "
                     "id_trajeto, VALOR, ID_MOTOQUEIRO, ID_CATEGORIA, ID_USUARIO, datacad) "
                     "select 30000001 + (i * 7) % %1, 'SOLICITANTE', 1 + i % %2, '10', 2 + i % %3, 2 + (i * 3) % %3, "
                     "1, 10, 1 + i % %4, 1 + i % 4, 1 + i % 2, %5 from n")
                                      .arg(Clients)
                                      .arg(Streets)
                                      .arg(Bairros)
                                      .arg(Couriers)
                                      .arg(when),
                 {});
    c.serverExec(QStringLiteral("COMMIT"), {});
    // On PostgreSQL, ANALYZE gives the planner statistics on the tables just loaded before any
    // timed query runs.
    if (!sqlite)
        c.serverExec(QStringLiteral("ANALYZE"), {});
}

// The settings are kept beside the connection because dropDatabases still needs the file name or
// schema after the connection is reset.
struct Built {
    rv::ConnectionSettings settings;
    std::unique_ptr<Connection> connection;
};

// There is at most one built database per backend for the whole run.
std::map<Backend, Built> &built()
{
    static std::map<Backend, Built> databases;
    return databases;
}

// The connections close while the application still exists; the SQLite file
// (some 300 MB) and the PostgreSQL schema go with them.
void dropDatabases()
{
    for (auto &[backend, b] : built()) {
        // The connection closes first, so the file or schema is no longer held when it is removed.
        b.connection.reset();
        if (backend == Backend::SQLite) {
            QFile::remove(b.settings.sqliteFile());
        } else {
            // The Schema key is dropped, whatever its case, so the admin connection opens without
            // that schema and can drop it with everything inside.
            rv::ConnectionSettings server = b.settings;
            const QString schema = server.value(QStringLiteral("Schema"));
            QList<QPair<QString, QString>> pairs;
            for (const auto &p : server.pairs())
                if (p.first.compare(QLatin1String("Schema"), Qt::CaseInsensitive) != 0)
                    pairs.append(p);
            Connection admin(rv::ConnectionSettings::fromPairs(pairs), nullptr);
            admin.serverExec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema), {});
        }
    }
    // Emptying the map leaves nothing to close a second time.
    built().clear();
}

Connection *database(Backend backend)
{
    auto it = built().find(backend);
    if (it != built().end())
        return it->second.connection.get();
    // The post routine is registered only with the first build, so dropDatabases runs once, at
    // application teardown, and covers both backends.
    if (built().empty())
        qAddPostRoutine(dropDatabases);
    Built b{rv::bench::freshDatabase(backend, QStringLiteral("orders")), nullptr};
    b.connection = std::make_unique<Connection>(b.settings, &rv::db::contractProcedures());
    // The schema must exist before fill inserts rows. The Connection sits behind a unique_ptr, so
    // the pointer returned stays valid after the Built is moved into the map.
    rv::db::createSchema(*b.connection);
    fill(*b.connection);
    return built().emplace(backend, std::move(b)).first->second.connection.get();
}

// Runs a statement text as a screen does; text parameters, or integers for numbers.
void run(benchmark::State &state, Backend backend, const QString &text, const QList<QVariant> &params)
{
    // The database is fetched before the loop, so a first build is never counted in the timing.
    Connection *c = database(backend);
    qint64 rows = 0;
    for (auto _ : state) {
        // A new Query in each iteration times the parsing of the text and the binding of the
        // parameters along with the call.
        rv::Query q(*c);
        q.setText(text);
        // Parameters are bound by position, in the order the placeholders appear in the text.
        for (int i = 0; i < params.size(); ++i) {
            rv::Param &p = q.params().at(i);
            // Only Int values bind as integers. The date strings, and anything else, bind as text.
            if (params[i].typeId() == QMetaType::Int)
                p.setAsInteger(params[i].toInt());
            else
                p.setAsString(params[i].toString());
        }
        q.open();
        // The row count of the last iteration is the one reported.
        rows = q.recordCount();
    }
    state.counters["rows"] = double(rows);
}

// The dates read year/day/month: 2008/31/03 is 31 March. At about 1,371 orders a day, the month
// holds some 42,500 orders.
const QString monthStart = QStringLiteral("2008/01/03 00:00:00");
const QString monthEnd = QStringLiteral("2008/31/03 23:59:59");

void orderBench(const char *name, const QString &text, const QList<QVariant> &params)
{
    // text and params are captured by value, so each registered benchmark keeps its own copy after
    // this call returns.
    rv::bench::registerPerBackend(
        name, [text, params](benchmark::State &state, Backend backend) { run(state, backend, text, params); },
        [](auto *b) { b->Unit(benchmark::kMillisecond); });
}

// The initializer runs during static initialization, so every benchmark is registered before the
// benchmark main runs.
[[maybe_unused]] const bool Registered = [] {
    // One month of each statistics summary.
    orderBench("ChamadasBairroMonth", QStringLiteral("PRS_CHAMADAS_BAIRRO :dataInicio ,:datafinal"), {monthStart, monthEnd});
    orderBench("ChamasBairroMonth", QStringLiteral("PROC_CHAMAS_BAIRRO :DATAINICIO,:DATAFIM"), {monthStart, monthEnd});
    // This window runs from 19:00 on 29 February to 06:59:59 on 31 March.
    orderBench("BairroTurnoNight", QStringLiteral("proc_chamadasbairro_periodo :dataI ,:dataF"),
               {QStringLiteral("2008/29/02 19:00:00"), QStringLiteral("2008/31/03 06:59:59")});
    orderBench("MotoqueiroMonth", QStringLiteral("exec PRS_REL_MOTOQUEIRO :datainicial ,:dataFinal"), {monthStart, monthEnd});
    orderBench("LogradouroMonth", QStringLiteral("exec PRS_REL_LOGRADOURO :DataInicial ,:dataFim"), {monthStart, monthEnd});
    orderBench("SetorMonth", QStringLiteral("exec PRC_CORRIDA_SETOR :datainicial ,:DataFim"), {monthStart, monthEnd});
    orderBench("CategoriaTelefoneMonth", QStringLiteral("exec PRS_REL_CATEGORIA_TELEFONE :datainicial ,:datafim "), {monthStart, monthEnd});
    orderBench("TelefonePublicoMonth", QStringLiteral(" EXEC PROC_RELTELEFONE_PUBLICO :DATAINICIO ,:DATAFIM "), {monthStart, monthEnd});
    orderBench("ClientePedidoMonth", QStringLiteral("exec PRS_REL_CLIENTE_PEDIDO :DATAINICO ,:DATAFIM "), {monthStart, monthEnd});
    orderBench("ChamadasUsuarioMonth", QStringLiteral("PROC_CHAMADAS_USUARIO :DATAINICIO ,:DATAFIM "), {monthStart, monthEnd});

    // Order lists and totals.
    orderBench("PedidoPeriodoDay", QStringLiteral("exec proc_PEDIDO_PERIODO :dataInicial, :Datafinal"),
               {QStringLiteral("2008/21/01 00:00:00"), QStringLiteral("2008/21/01 23:59:59")});
    // This is a single night, 19:00 on 20 January to 06:59:59 on 21 January.
    orderBench("ConsultaPedidoNight", QStringLiteral("exec proc_consulta_Pedido :dataI, :dataF"),
               {QStringLiteral("2008/20/01 19:00:00"), QStringLiteral("2008/21/01 06:59:59")});
    // The courier 12 is an int, so it binds as an integer. That id lies inside 1..80, and fill
    // gives it every 80th order.
    orderBench("PedidoMotoMonth", QStringLiteral("PRC_PEDIDO_MOTO_PERIODO :MOTO,:DATAINICIO,:DATAFIM "), {12, monthStart, monthEnd});
    // Month 3 and year 2008 also bind as integers.
    orderBench("ContaPedidoMonth", QStringLiteral("proc_Conta_pedido :mes,:ano"), {3, 2008});
    orderBench("ContaPedidoMesYear", QStringLiteral("exec proc_Conta_pedido_mes :ano"), {2008});
    orderBench("ConsultaDadosCliente", QStringLiteral("proc_consulta_DadosCliente"), {});
    return true;
}();

} // namespace
