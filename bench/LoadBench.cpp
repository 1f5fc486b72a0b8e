// A centre's night on one PostgreSQL server: N seats (5, 15, 30), each with
// its own connections through the data layer, sending exactly the statements
// the screens send (the texts of orders/OrderStatements.h and
// radios/RentalStatements.h, the datasets of the data modules) on a clock like
// an attendant's, against the database of benchmark size (ScaledDatabase.h):
//
//   refresh      every second, on the seat's second connection as the main
//                window's BackgroundQuery runs it: exec prs_radio_locado
//                (goal at 30 seats: p99 under 5 ms)
//   caller_id    every 20 s: a telephone typed digit by digit (one lookup on
//                VW_CONSULTA_CLIENTE_TEL per keystroke) and the five latest
//                orders of the number found (p99 under 10 ms)
//   order        every 30 s: the order of the caller identified, inserted as
//                the order panel's button stores it (p99 under 20 ms)
//   clear        after each order: the press empties the window ("Fechar
//                pedido ?" answered Yes), and the emptied telephone runs the
//                caller lookup once more, with the empty text
//   rental_typing, rental, return  every two minutes or so: the rental
//                screen's lookups as the courier's number is typed, then the
//                press (one transaction); or the return of the radio the seat's
//                courier holds
//   order_log    every minute: the latest orders of the order log
//   floor        every second, on the refresh's connection but at its own
//                moment: "select 1" through the same data layer, the
//                machine's own tail (no goal: the others are read beside it)
//
// The figures are of seats in their shift, not of seats that just started:
// before the clock starts each seat has identified six callers and
// refreshed its list six times (RAVELTO_LOAD_WARMUP, default 6; 0 measures
// the seats from their first statement). A seat's first statements cost the
// server more: its server process is new and reads the catalog, each
// statement is prepared, and PostgreSQL plans a prepared statement for its
// values the first five times it runs it and makes the plan it keeps at the
// sixth.
// A seat runs for hours; a minute measured from a start of all seats at
// once would be the start alone.
//
// Each run lasts RAVELTO_LOAD_SECONDS (default 60) and prints, per kind of
// operation, the count, median, p99 and worst latency, the errors, and the
// CPU time of the server (its postmaster and every backend, from /proc) and
// of the driver. Then it checks the tally: every order and rental the seats
// were told succeeded is in the database exactly once, every seat's courier
// holds exactly the radio the seat thinks, and no radio is held twice.
//
// For the identifications it also prints where their time went: each
// statement by its place (the eight keystrokes, then the five latest
// orders), the seat's own work between the statements, the CPU time of the
// seat's thread and of its server process, and the time each of them spent
// runnable but waiting for a core (the kernel's schedstat); and the share of
// the run during which some task of the machine waited for a core (the
// kernel's CPU pressure). On two cores shared by the server, the seats and
// anything else the machine runs, the waits are the tail.
//
// PostgreSQL only (one SQLite file serves one seat); loopback only (the
// server's Unix socket).
#include "BenchDatabase.h"
#include "ScaledDatabase.h"

#include "data/Connection.h"
#include "data/Convert.h"
#include "data/Errors.h"
#include "data/Money.h"
#include "data/Query.h"
#include "data/Transaction.h"
#include "data/modules/TDMBUSCA.h"
#include "data/modules/TDMCADASTRO.h"
#include "data/modules/TDMMOTOQUEIRO.h"
#include "data/modules/TDMRADIO.h"
#include "data/modules/TDmLocacao.h"
#include "db/Contract.h"
#include "orders/OrderStatements.h"
#include "radios/RentalStatements.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <map>
#include <latch>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace rv;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int UserId = 1; // ADMIN, every database has him
constexpr int CallerPlaces = 9; // an identification's statements: eight keystrokes, the five latest orders

enum class Op { Refresh, CallerId, Order, Clear, RentalTyping, Rental, Return, OrderLog, Floor, Count };
const char *const OpNames[] = {"refresh", "caller_id", "order", "clear", "rental_typing", "rental", "return",
                               "order_log", "floor"};

int loadSeconds()
{
    const int s = qEnvironmentVariableIntValue("RAVELTO_LOAD_SECONDS");
    return s > 0 ? s : 60;
}

int warmUpRounds()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("RAVELTO_LOAD_WARMUP", &ok);
    return ok && n >= 0 ? n : 6;
}

// ------------------------------------------------------------ CPU time

double processCpuSeconds(const QString &pid, bool withChildren)
{
    return bench::processCpuMs(pid.toLongLong(), withChildren).value_or(0) / 1000;
}

QString parentOf(const QString &pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray s = f.readAll();
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? QString::fromLatin1(fields[1]) : QString();
}

// The test server's CPU time so far: its postmaster with the backends that
// ended, and the backends alive. -1 when the server's folder is unknown.
double serverCpuSeconds()
{
    QFile pidFile(QDir(qEnvironmentVariable("RAVELTO_PG_HOST")).filePath(QStringLiteral("data/postmaster.pid")));
    if (!pidFile.open(QIODevice::ReadOnly))
        return -1;
    const QString postmaster = QString::fromLatin1(pidFile.readLine().trimmed());
    double total = processCpuSeconds(postmaster, true);
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (!pid.front().isDigit() || pid == postmaster)
            continue;
        if (parentOf(pid) == postmaster)
            total += processCpuSeconds(pid, false);
    }
    return total;
}

double driverCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The driver's context switches so far (every thread): a statement costs its
// seat's thread two (waiting for the answer, woken by it); more are the data
// layer's own.
long driverContextSwitches()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_nvcsw + u.ru_nivcsw;
}

// A thread's or a process's CPU time and the time it spent runnable but
// waiting for a core (the kernel's schedstat, nanoseconds); zeros when the
// kernel does not say.
struct Sched {
    qint64 cpu = 0;
    qint64 wait = 0;
};

Sched schedOf(const QByteArray &path)
{
    Sched s;
    if (FILE *f = std::fopen(path.constData(), "r")) {
        long long cpu = 0, wait = 0;
        if (std::fscanf(f, "%lld %lld", &cpu, &wait) == 2)
            s = {cpu, wait};
        std::fclose(f);
    }
    return s;
}

// Microseconds so far during which some task of the machine waited for a
// core (the kernel's CPU pressure); -1 when the kernel does not say.
qint64 cpuPressureUs()
{
    QFile f(QStringLiteral("/proc/pressure/cpu"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray some = f.readLine();
    const int at = some.indexOf("total=");
    return some.startsWith("some") && at >= 0 ? some.mid(at + 6).trimmed().toLongLong() : -1;
}

// ------------------------------------------------------------ the seats

struct Pair {
    int courier = 0;
    int radio = 0;
    bool holding = false;
};

struct Outcome {
    std::vector<qint64> ns[int(Op::Count)];
    // Each statement of the identifications, and of the slow ones (over
    // 10 ms) the longest statement: one stall, or every statement slower.
    std::vector<qint64> callerTrips;
    std::vector<qint64> slowCallerWorstTrip;
    // Each statement by its place in the identification: the eight
    // keystrokes, then the five latest orders.
    std::vector<qint64> tripAt[CallerPlaces];
    // Of each identification: the seat's own work between its statements
    // (wall time), the CPU time and the wait for a core of the seat's thread
    // and of its server process; and of those over 10 ms, both waits added.
    std::vector<qint64> callerBetween, callerSeatCpu, callerSeatWait, callerServerCpu, callerServerWait;
    std::vector<qint64> slowCallerWaits;
    std::map<std::string, int> errors; // "kind: text" -> count
    qint64 statements = 0; // sent by the seat's two connections
    int ordersStored = 0;
    int rentals = 0;
    int returns = 0;
    bool holding = false;
    bool holdingUnknown = false; // a press failed: the seat cannot tell
};

class Seat {
public:
    Seat(int index, QString run, ConnectionSettings settings, QList<qint64> phones, std::optional<Pair> pair)
        : m_index(index), m_run(std::move(run)), m_settings(std::move(settings)), m_phones(std::move(phones)),
          m_pair(pair), m_random(1000u + unsigned(index))
    {
    }

    // Every seat warms up, then all start their clock at one moment.
    struct Start {
        explicit Start(int seats) : warm(seats) {}
        std::latch warm;
        std::latch go{1};
        Clock::time_point start, end;
    };

    Outcome play(Start &clock)
    {
        Connection main(m_settings, &db::contractProcedures());
        Connection refresh(m_settings, &db::contractProcedures());
        m_main = &main;
        TDMBUSCA busca(main);
        TDMCADASTRO cadastro(main);
        TDmLocacao locacao(main);
        TDMRADIO radio(main);
        TDMMOTOQUEIRO motoqueiro(main);
        const QString refreshText = busca.cdsRelRadioLocado.commandText();
        m_out.holding = m_pair && m_pair->holding;
        // The window's server process, to read its CPU and its waits (not a
        // statement of the screens: sent once, before the clock).
        try {
            const qint64 pid =
                main.serverQuery(QStringLiteral("select pg_backend_pid()"), {}).rows.value(0).value(0).toLongLong();
            m_serverSched = "/proc/" + QByteArray::number(pid) + "/schedstat";
            warmUp(busca, refresh, refreshText);
        } catch (const Error &e) {
            ++m_out.errors["warm-up: " + e.text().toStdString()];
        }
        const qint64 warmStatements = main.statementCount() + refresh.statementCount();
        clock.warm.count_down();
        clock.go.wait();
        const Clock::time_point start = clock.start;
        const Clock::time_point end = clock.end;

        // Seats start at different moments of each period, as calls come.
        auto offset = [&](int maxMs) { return std::chrono::milliseconds(m_random() % maxMs); };
        Clock::time_point next[int(Op::Count)];
        const std::chrono::milliseconds period[int(Op::Count)] = {
            std::chrono::seconds(1),   std::chrono::seconds(20),  std::chrono::seconds(30),
            std::chrono::seconds(30),  std::chrono::seconds(120), std::chrono::seconds(120),
            std::chrono::seconds(120), std::chrono::seconds(60),  std::chrono::seconds(1)};
        next[int(Op::Refresh)] = start + offset(1000);
        next[int(Op::CallerId)] = start + offset(20000);
        next[int(Op::Order)] = next[int(Op::CallerId)] + std::chrono::seconds(8) + offset(4000);
        next[int(Op::Rental)] = m_pair ? start + std::chrono::seconds(3) + offset(40000) : Clock::time_point::max();
        next[int(Op::Clear)] = Clock::time_point::max();        // part of the order's press
        next[int(Op::RentalTyping)] = Clock::time_point::max(); // part of the rental's turn
        next[int(Op::Return)] = Clock::time_point::max();
        next[int(Op::OrderLog)] = start + offset(60000);
        next[int(Op::Floor)] = start + offset(1000);

        while (true) {
            int op = 0;
            for (int k = 1; k < int(Op::Count); ++k)
                if (next[k] < next[op])
                    op = k;
            if (next[op] >= end)
                break;
            std::this_thread::sleep_until(next[op]);
            switch (Op(op)) {
            case Op::Refresh:
                timed(Op::Refresh, [&] { refresh.run(refreshText, ParamList(true)); });
                break;
            case Op::CallerId: {
                m_trips.clear();
                const Sched seat0 = schedOf("/proc/thread-self/schedstat");
                const Sched server0 = schedOf(m_serverSched);
                if (timed(Op::CallerId, [&] { identify(busca); }))
                    noteIdentification(seat0, server0);
                break;
            }
            case Op::Floor:
                timed(Op::Floor, [&] { refresh.run(QStringLiteral("select 1"), ParamList(true)); });
                break;
            case Op::Order:
                // "Fechar pedido ?" answered Yes: the press empties the window
                // for the next call, and emptying the telephone runs the
                // caller lookup once more, with the empty text.
                if (m_caller.found && timed(Op::Order, [&] { storeOrder(cadastro); }))
                    timed(Op::Clear, [&] { lookUpCaller(busca, QString()); });
                break;
            case Op::Rental:
                if (!m_out.holdingUnknown)
                    rentalTurn(busca, locacao, radio, motoqueiro);
                break;
            case Op::OrderLog:
                timed(Op::OrderLog, [&] {
                    busca.cdsMovimentoPedido.close();
                    busca.cdsMovimentoPedido.open();
                });
                break;
            default:
                break;
            }
            next[op] = std::max(next[op] + period[op], Clock::now());
        }
        m_out.statements = main.statementCount() + refresh.statementCount() - warmStatements;
        return std::move(m_out);
    }

private:
    template <class F>
    bool timed(Op op, F &&f)
    {
        QElapsedTimer t;
        t.start();
        try {
            f();
        } catch (const Error &e) {
            ++m_out.errors[std::string(OpNames[int(op)]) + ": " + e.text().toStdString()];
            return false;
        } catch (const std::exception &e) {
            ++m_out.errors[std::string(OpNames[int(op)]) + ": " + e.what()];
            return false;
        }
        m_out.ns[int(op)].push_back(t.nsecsElapsed());
        return true;
    }

    // The seat's first calls and refreshes, untimed.
    void warmUp(TDMBUSCA &busca, Connection &refresh, const QString &refreshText)
    {
        for (int i = 0; i < warmUpRounds(); ++i) {
            identify(busca);
            refresh.run(refreshText, ParamList(true));
        }
        m_trips.clear();
        m_caller = {};
    }

    void noteIdentification(const Sched &seat0, const Sched &server0)
    {
        const Sched seat = schedOf("/proc/thread-self/schedstat");
        const Sched server = schedOf(m_serverSched);
        const qint64 total = m_out.ns[int(Op::CallerId)].back();
        qint64 inStatements = 0;
        for (size_t i = 0; i < m_trips.size(); ++i) {
            inStatements += m_trips[i];
            if (i < size_t(CallerPlaces))
                m_out.tripAt[i].push_back(m_trips[i]);
        }
        m_out.callerTrips.insert(m_out.callerTrips.end(), m_trips.begin(), m_trips.end());
        m_out.callerBetween.push_back(total - inStatements);
        m_out.callerSeatCpu.push_back(seat.cpu - seat0.cpu);
        m_out.callerSeatWait.push_back(seat.wait - seat0.wait);
        m_out.callerServerCpu.push_back(server.cpu - server0.cpu);
        m_out.callerServerWait.push_back(server.wait - server0.wait);
        if (total > 10'000'000 && !m_trips.empty()) {
            m_out.slowCallerWorstTrip.push_back(*std::max_element(m_trips.begin(), m_trips.end()));
            m_out.slowCallerWaits.push_back(seat.wait - seat0.wait + server.wait - server0.wait);
        }
    }

    // The main window's identification at each keystroke of the telephone.
    void identify(TDMBUSCA &dm)
    {
        const QString phone = QString::number(m_phones[int(m_random() % m_phones.size())]);
        m_caller = {};
        for (int typed = 1; typed <= phone.size(); ++typed) {
            const Query &q = lookUpCaller(dm, phone.left(typed), &m_trips);
            if (q.isEmpty())
                continue;
            m_caller.found = true;
            m_caller.phone = phone.left(typed);
            for (const char *column : {"nome", "numero", "complemento", "antiga", "id_logradouro", "id_bairro",
                                       "id_categoria"})
                m_caller.fields[QLatin1String(column)] = q.fieldByName(QLatin1String(column)).asString();
            HeldResult &top5 = dm.cdspedidoTop5ped;
            top5.close();
            top5.paramByName(QStringLiteral("pTelefone")).setAsInteger(convert::toInteger(m_caller.phone));
            QElapsedTimer trip;
            trip.start();
            top5.open();
            m_trips.push_back(trip.nsecsElapsed());
            break;
        }
    }

    // The main window's caller lookup (IdentificaChamador) for the telephone
    // text; the time of the statement itself added to trips.
    static const Query &lookUpCaller(TDMBUSCA &dm, const QString &telephone, std::vector<qint64> *trips = nullptr)
    {
        Query &q = dm.QryConsultaCliente;
        q.close();
        q.setText(QLatin1String(orders::CallerLookupText));
        q.paramByName(QStringLiteral("Pfone")).setAsString(telephone);
        QElapsedTimer trip;
        trip.start();
        q.open();
        if (trips)
            trips->push_back(trip.nsecsElapsed());
        return q;
    }

    // The order panel's press, with the caller's own street and
    // neighbourhood as destination, at a day fare.
    void storeOrder(TDMCADASTRO &dm)
    {
        const auto &f = m_caller.fields;
        Query &q = dm.QryCadPedido;
        q.close();
        q.clearText();
        q.setText(QLatin1String(orders::InsertPedido));
        q.paramByName(QStringLiteral("pTelefone")).setAsInteger(convert::toInteger(m_caller.phone));
        q.paramByName(QStringLiteral("pSolicitante")).setAsString(f.value(QStringLiteral("nome")));
        q.paramByName(QStringLiteral("pIDlogradouro")).setAsInteger(convert::toInteger(f.value(QStringLiteral("id_logradouro"))));
        q.paramByName(QStringLiteral("pNUMERO")).setAsString(f.value(QStringLiteral("numero")));
        q.paramByName(QStringLiteral("pCOMPLEMENTO")).setAsString(f.value(QStringLiteral("complemento")));
        q.paramByName(QStringLiteral("pANTIGA")).setAsString(f.value(QStringLiteral("antiga")));
        q.paramByName(QStringLiteral("pIdbairro")).setAsInteger(convert::toInteger(f.value(QStringLiteral("id_bairro"))));
        q.paramByName(QStringLiteral("pID_DESTINO")).setAsInteger(convert::toInteger(f.value(QStringLiteral("id_bairro"))));
        q.paramByName(QStringLiteral("pIDtrajeto")).setAsInteger(0);
        q.paramByName(QStringLiteral("pVALOR")).setAsCurrency(Money::parse(QStringLiteral("7,5")));
        q.paramByName(QStringLiteral("pID_MOTOQUEIRO")).setAsCurrency(Money::parse(QStringLiteral("0")));
        q.paramByName(QStringLiteral("pID_CATEGORIA")).setAsInteger(convert::toInteger(f.value(QStringLiteral("id_categoria"))));
        q.paramByName(QStringLiteral("PID_USUARIO")).setAsInteger(UserId);
        // The driver's mark, to count its orders afterwards.
        q.paramByName(QStringLiteral("pOBS")).setAsString(
            QStringLiteral("%1-%2-%3").arg(m_run).arg(m_index).arg(m_out.ordersStored + m_failedOrders));
        try {
            q.execute();
        } catch (...) {
            ++m_failedOrders;
            throw;
        }
        ++m_out.ordersStored;
    }

    // The rental screen's lookups as the number is typed, then its press; or
    // the return screen's, for the radio the courier holds.
    void rentalTurn(TDMBUSCA &busca, TDmLocacao &loc, TDMRADIO &radio, TDMMOTOQUEIRO &moto)
    {
        const QString matricula = QString::number(m_pair->courier);
        const QDate today = QDate::currentDate();
        const QString monthFrom = QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy/dd/MM")) +
                                  QStringLiteral(" 00:00:00");
        const QString monthTo = today.toString(QStringLiteral("yyyy/dd/MM")) + QStringLiteral(" 23:59:59");
        auto counts = [&] {
            radio.cdsTotalLocacoesGerais.close();
            radio.cdsTotalLocacoesGerais.paramByName(QStringLiteral("aMoto")).setAsString(matricula);
            radio.cdsTotalLocacoesGerais.open();
            radio.cdsTotalLocacaoMes.close();
            radio.cdsTotalLocacaoMes.paramByName(QStringLiteral("moto")).setAsString(matricula);
            radio.cdsTotalLocacaoMes.paramByName(QStringLiteral("DataI")).setAsString(monthFrom);
            radio.cdsTotalLocacaoMes.paramByName(QStringLiteral("dataF")).setAsString(monthTo);
            radio.cdsTotalLocacaoMes.open();
        };
        auto balance = [&] {
            loc.cdsSaldoMotoqueiro.close();
            loc.cdsSaldoMotoqueiro.paramByName(QStringLiteral("aSaldo")).setAsString(matricula);
            loc.cdsSaldoMotoqueiro.open();
            return loc.cdsSaldoMotoqueiro.isEmpty() ? Money()
                                                    : loc.cdsSaldoMotoqueiro.fieldByName(QStringLiteral("Vl_Saldo")).asCurrency();
        };
        const Money payment = Money::parse(QStringLiteral("100"));

        if (m_out.holding) {
            qint64 rental = 0;
            if (!timed(Op::RentalTyping, [&] {
                    loc.cdsVerificaLocados.close();
                    loc.cdsVerificaLocados.paramByName(QStringLiteral("aMoto")).setAsString(matricula + QLatin1Char('%'));
                    loc.cdsVerificaLocados.open();
                    loc.cdsConsultaDevolucao.close();
                    loc.cdsConsultaDevolucao.paramByName(QStringLiteral("aMatricula")).setAsString(matricula);
                    loc.cdsConsultaDevolucao.open();
                    if (loc.cdsConsultaDevolucao.isEmpty())
                        throw ValidationError(QStringLiteral("no open rental of the seat's courier"));
                    rental = loc.cdsConsultaDevolucao.fieldByName(QStringLiteral("id_locacao")).asInteger();
                    loc.cdsUltimaLocacao.close();
                    loc.cdsUltimaLocacao.paramByName(QStringLiteral("aMotoqueiro")).setAsString(matricula);
                    loc.cdsUltimaLocacao.open();
                    counts();
                    balance();
                }))
                return;
            const bool done = timed(Op::Return, [&] {
                Transaction press(*m_main);
                Query &q = loc.QryLancaDevoluca;
                q.close();
                q.setText(QLatin1String(radios::ReturnText));
                q.paramByName(QStringLiteral("aIdLocacao")).setAsInteger(rental);
                q.paramByName(QStringLiteral("aUsuario")).setAsInteger(UserId);
                q.paramByName(QStringLiteral("aVlpagamento")).setAsCurrency(payment);
                q.paramByName(QStringLiteral("aIdstatusRadio")).setAsInteger(radios::RadioReturned);
                q.execute();
                loc.creditaMotoqueiro(m_pair->courier, rental, payment, TDmLocacao::MovimentoPagamento, UserId);
                loc.lancaCaixa(TDmLocacao::LancamentoLocacao, payment, m_pair->courier, UserId);
                press.commit();
            });
            if (done) {
                ++m_out.returns;
                m_out.holding = false;
            } else {
                m_out.holdingUnknown = true;
            }
            return;
        }

        Money fee;
        if (!timed(Op::RentalTyping, [&] {
                loc.cdsConsultaMotoqueiro.close();
                loc.cdsConsultaMotoqueiro.paramByName(QStringLiteral("aMatricula")).setAsString(matricula + QLatin1Char('%'));
                loc.cdsConsultaMotoqueiro.open();
                Query &q = busca.QryConsultaMotoqueiro;
                q.close();
                q.setText(QLatin1String(radios::CourierLookupText));
                q.paramByName(QStringLiteral("pMATRICULA")).setAsString(matricula);
                q.open();
                loc.cdsMotoqueirocomRadio.close();
                loc.cdsMotoqueirocomRadio.paramByName(QStringLiteral("Motoqueiro")).setAsString(matricula);
                loc.cdsMotoqueirocomRadio.open();
                counts();
                balance();
                radio.cdsLAtualizaLimiteMotoqueiro.close();
                radio.cdsLAtualizaLimiteMotoqueiro.paramByName(QStringLiteral("aMotoqueiro")).setAsString(matricula);
                radio.cdsLAtualizaLimiteMotoqueiro.open();
                Query &last = moto.qryUltimalocacao;
                last.close();
                last.setText(QLatin1String(radios::LastRentalText));
                last.paramByName(QStringLiteral("aMotoqueiro")).setAsString(matricula);
                last.open();
                loc.cdsRadioDisponivel.close();
                loc.cdsRadioDisponivel.paramByName(QStringLiteral("aRadio")).setAsString(QString::number(m_pair->radio));
                loc.cdsRadioDisponivel.open();
            }))
            return;
        const bool done = timed(Op::Rental, [&] {
            Transaction press(*m_main);
            Query &q = busca.QryConsultaMotoqueiro;
            q.close();
            q.setText(QLatin1String(radios::CourierLookupText));
            q.paramByName(QStringLiteral("pMATRICULA")).setAsString(matricula);
            q.open();
            if (q.isEmpty())
                throw ValidationError(QStringLiteral("courier not found"));
            fee = q.fieldByName(QStringLiteral("Vl_Categoria")).asCurrency();
            loc.cdsMotoqueirocomRadio.close();
            loc.cdsMotoqueirocomRadio.paramByName(QStringLiteral("Motoqueiro")).setAsString(matricula);
            loc.cdsMotoqueirocomRadio.open();
            if (!loc.cdsMotoqueirocomRadio.isEmpty())
                throw ValidationError(QStringLiteral("courier holds a radio"));
            loc.cdsRadioDisponivel.close();
            loc.cdsRadioDisponivel.paramByName(QStringLiteral("aRadio")).setAsString(QString::number(m_pair->radio));
            loc.cdsRadioDisponivel.open();
            if (loc.cdsRadioDisponivel.isEmpty())
                throw ValidationError(QStringLiteral("radio not free"));
            const Money before = balance();
            radio.cdsLAtualizaLimiteMotoqueiro.close();
            radio.cdsLAtualizaLimiteMotoqueiro.paramByName(QStringLiteral("aMotoqueiro")).setAsString(matricula);
            radio.cdsLAtualizaLimiteMotoqueiro.open();
            Query &rental = loc.qryIdLocacao;
            rental.close();
            rental.setText(QLatin1String(radios::RentalText));
            rental.paramByName(QStringLiteral("aRadio")).setAsInteger(m_pair->radio);
            rental.paramByName(QStringLiteral("aMatricula")).setAsInteger(m_pair->courier);
            rental.paramByName(QStringLiteral("aUsuario")).setAsInteger(UserId);
            rental.paramByName(QStringLiteral("aCategoria")).setAsInteger(1);
            rental.paramByName(QStringLiteral("aPagamento")).setAsCurrency(payment);
            rental.paramByName(QStringLiteral("aValor")).setAsCurrency(fee);
            rental.paramByName(QStringLiteral("aStatus")).setAsInteger(radios::RadioRented);
            rental.open();
            const qint64 rentalId = rental.fieldByName(QStringLiteral("ID_LOCACAO")).asInteger();
            rental.close();
            if (before.isNegative()) {
                Query &update = radio.qryAtualizaLimiteMotoqueiro;
                update.close();
                update.setText(QLatin1String(radios::LimitUpdateText));
                update.paramByName(QStringLiteral("aLimite")).setAsInteger(50);
                update.paramByName(QStringLiteral("aMotoqueiro")).setAsInteger(m_pair->courier);
                update.execute();
            }
            loc.creditaMotoqueiro(m_pair->courier, rentalId, payment, TDmLocacao::MovimentoPagamento, UserId);
            loc.lancaCaixa(TDmLocacao::LancamentoLocacao, payment, m_pair->courier, UserId);
            press.commit();
        });
        if (done) {
            ++m_out.rentals;
            m_out.holding = true;
        } else {
            m_out.holdingUnknown = true;
        }
    }

    struct Caller {
        bool found = false;
        QString phone;
        QMap<QString, QString> fields;
    };

    int m_index;
    QString m_run;
    ConnectionSettings m_settings;
    QList<qint64> m_phones;
    std::optional<Pair> m_pair;
    std::minstd_rand m_random;
    Caller m_caller;
    std::vector<qint64> m_trips;
    QByteArray m_serverSched; // the schedstat of the window's server process
    int m_failedOrders = 0;
    Connection *m_main = nullptr;
    Outcome m_out;
};

// Each seat's courier and radio, alternately a courier who holds one now
// (the seat returns it, then rents it again) and a free courier with a free
// radio (the seat rents it, then returns it), as far as they go.
std::vector<Pair> seatPairs(Connection &c)
{
    std::vector<Pair> holding, free;
    const RowSet open = c.serverQuery(QStringLiteral(
        "select l.Nr_Matricula, l.Cd_Radio from tb_locacao_radio l join tb_motoqueiro m on m.Nr_Matricula = "
        "l.Nr_Matricula where l.Dt_Devolucao is null and m.Dt_Saida is null order by l.Nr_Matricula"), {});
    for (const Row &r : open.rows)
        holding.push_back({r[0].toInt(), r[1].toInt(), true});
    const RowSet couriers = c.serverQuery(QStringLiteral(
        "select Nr_Matricula from tb_motoqueiro m where Dt_Saida is null and not exists (select 1 from "
        "tb_locacao_radio l where l.Nr_Matricula = m.Nr_Matricula and l.Dt_Devolucao is null) order by Nr_Matricula"), {});
    const RowSet radios = c.serverQuery(QStringLiteral(
        "select Cd_Radio from tb_radio r where Id_Status_Radio in (1, 5) and not exists (select 1 from "
        "tb_locacao_radio l where l.Cd_Radio = r.Cd_Radio and l.Dt_Devolucao is null) order by Cd_Radio"), {});
    for (int i = 0; i < couriers.rows.size() && i < radios.rows.size(); ++i)
        free.push_back({couriers.rows[i][0].toInt(), radios.rows[i][0].toInt(), false});
    std::vector<Pair> pairs;
    for (size_t i = 0; i < std::max(holding.size(), free.size()); ++i) {
        if (i < free.size())
            pairs.push_back(free[i]);
        if (i < holding.size())
            pairs.push_back(holding[i]);
    }
    return pairs;
}

qint64 scalar(Connection &c, const QString &sql, const QVariantList &args = {})
{
    return c.serverQuery(sql, args).rows.value(0).value(0).toLongLong();
}

void SeatsOnOneServer(benchmark::State &state)
{
    const int seats = int(state.range(0));
    bench::ScaledDatabase &scaled = bench::scaledDatabase(Backend::PostgreSQL);
    Connection &c = *scaled.connection;
    const QList<qint64> phones = bench::sampleTelephones(c);
    static int runs = 0;
    const QString run = QStringLiteral("CARGA%1S%2").arg(++runs).arg(seats);

    for (auto _ : state) {
        const std::vector<Pair> pairs = seatPairs(c);
        const qint64 lastRental = scalar(c, QStringLiteral("select coalesce(max(Id_Locacao), 0) from tb_locacao_radio"));
        std::vector<Outcome> outcomes(seats);
        std::vector<std::unique_ptr<Seat>> players;
        for (int s = 0; s < seats; ++s)
            players.push_back(std::make_unique<Seat>(
                s, run, scaled.settings, phones, s < int(pairs.size()) ? std::optional<Pair>(pairs[s]) : std::nullopt));

        Seat::Start clock(seats);
        std::vector<std::thread> threads;
        for (int s = 0; s < seats; ++s)
            threads.emplace_back([&, s] { outcomes[s] = players[s]->play(clock); });
        // The figures count from the start of the clock, the warm-up done.
        clock.warm.wait();
        const double server0 = serverCpuSeconds();
        const double driver0 = driverCpuSeconds();
        const long switches0 = driverContextSwitches();
        const qint64 pressure0 = cpuPressureUs();
        clock.start = Clock::now() + std::chrono::milliseconds(500);
        clock.end = clock.start + std::chrono::seconds(loadSeconds());
        clock.go.count_down();
        for (std::thread &t : threads)
            t.join();
        const double serverCpu = serverCpuSeconds() - server0;
        const double driverCpu = driverCpuSeconds() - driver0;
        const long switches = driverContextSwitches() - switches0;
        const qint64 pressure = pressure0 < 0 ? -1 : cpuPressureUs() - pressure0;
        const double runUs = std::chrono::duration<double, std::micro>(Clock::now() - clock.start).count();

        // The figures.
        std::printf("\n%d seats, %d s on one PostgreSQL server (each seat warmed up by %d identifications)\n", seats,
                    loadSeconds(), warmUpRounds());
        std::printf("  %-14s %7s %9s %9s %9s\n", "operation", "count", "median", "p99", "worst");
        std::map<std::string, int> errors;
        int stored = 0, rentals = 0, returns = 0;
        const auto print = [&](const char *name, std::vector<qint64> all) {
            if (all.empty())
                return;
            std::sort(all.begin(), all.end());
            const double median = all[all.size() / 2] / 1e6;
            const double p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)] / 1e6;
            const double worst = all.back() / 1e6;
            std::printf("  %-14s %7zu %7.2f ms %6.2f ms %6.2f ms\n", name, all.size(), median, p99, worst);
            state.counters[std::string(name) + "_p99_ms"] = p99;
        };
        for (int op = 0; op < int(Op::Count); ++op) {
            std::vector<qint64> all;
            for (const Outcome &o : outcomes)
                all.insert(all.end(), o.ns[op].begin(), o.ns[op].end());
            print(OpNames[op], std::move(all));
        }
        const auto gather = [&](std::vector<qint64> Outcome::*member) {
            std::vector<qint64> all;
            for (const Outcome &o : outcomes)
                all.insert(all.end(), (o.*member).begin(), (o.*member).end());
            return all;
        };
        std::printf("  caller_id, each statement; and the longest statement of each identification over 10 ms:\n");
        print("caller_trip", gather(&Outcome::callerTrips));
        print("slow_worst", gather(&Outcome::slowCallerWorstTrip));
        std::printf("  caller_id, each statement by its place (keystrokes 1-8, then the five latest orders):\n");
        for (int i = 0; i < CallerPlaces; ++i) {
            std::vector<qint64> at;
            for (const Outcome &o : outcomes)
                at.insert(at.end(), o.tripAt[i].begin(), o.tripAt[i].end());
            print(("place_" + std::to_string(i + 1)).c_str(), std::move(at));
        }
        std::printf("  caller_id, of each identification: the seat's work between its statements, the CPU and the\n"
                    "  wait for a core of the seat's thread and of its server process; of those over 10 ms, both\n"
                    "  waits added:\n");
        print("seat_between", gather(&Outcome::callerBetween));
        print("seat_cpu", gather(&Outcome::callerSeatCpu));
        print("seat_wait", gather(&Outcome::callerSeatWait));
        print("server_cpu", gather(&Outcome::callerServerCpu));
        print("server_wait", gather(&Outcome::callerServerWait));
        print("slow_waits", gather(&Outcome::slowCallerWaits));
        for (const Outcome &o : outcomes) {
            for (const auto &[text, n] : o.errors)
                errors[text] += n;
            stored += o.ordersStored;
            rentals += o.rentals;
            returns += o.returns;
        }
        qint64 statements = 0;
        for (const Outcome &o : outcomes)
            statements += o.statements;
        std::printf("  statements: %lld; driver context switches per statement: %.2f\n", statements,
                    statements ? double(switches) / double(statements) : 0.0);
        state.counters["driver_switches_per_statement"] = statements ? double(switches) / double(statements) : 0.0;
        int errorCount = 0;
        for (const auto &[text, n] : errors) {
            errorCount += n;
            std::printf("  error x%d: %s\n", n, text.c_str());
        }
        std::printf("  errors: %d\n", errorCount);
        if (server0 >= 0)
            std::printf("  CPU: server %.1f s (%.0f %% of one core), driver %.1f s (%.0f %%)\n", serverCpu,
                        100 * serverCpu / loadSeconds(), driverCpu, 100 * driverCpu / loadSeconds());
        if (pressure >= 0) {
            std::printf("  some task of the machine waited for a core during %.1f %% of the run\n",
                        100.0 * double(pressure) / runUs);
            state.counters["cpu_pressure_pct"] = 100.0 * double(pressure) / runUs;
        }
        // The machine's load (other work on the same cores) makes the tails.
        QFile loadavg(QStringLiteral("/proc/loadavg"));
        if (loadavg.open(QIODevice::ReadOnly))
            std::printf("  machine load average (1, 5, 15 min) at the end: %s\n",
                        loadavg.readAll().split(' ').mid(0, 3).join(' ').constData());
        state.counters["errors"] = errorCount;
        state.counters["server_cpu_s"] = serverCpu;
        state.counters["driver_cpu_s"] = driverCpu;

        // The tally: what the seats were told against what the database holds.
        const qint64 ordersFound = scalar(c, QStringLiteral("select count(*) from pedido where OBS like ?"),
                                          {run + QStringLiteral("-%")});
        const qint64 ordersDistinct = scalar(c, QStringLiteral("select count(distinct OBS) from pedido where OBS like ?"),
                                             {run + QStringLiteral("-%")});
        const qint64 rentalsFound =
            scalar(c, QStringLiteral("select count(*) from tb_locacao_radio where Id_Locacao > ?"), {lastRental});
        const qint64 radiosTwice = scalar(c, QStringLiteral(
            "select count(*) from (select Cd_Radio from tb_locacao_radio where Dt_Devolucao is null "
            "group by Cd_Radio having count(*) > 1) t"));
        const qint64 couriersTwice = scalar(c, QStringLiteral(
            "select count(*) from (select Nr_Matricula from tb_locacao_radio where Dt_Devolucao is null "
            "group by Nr_Matricula having count(*) > 1) t"));
        int holdingWrong = 0;
        for (int s = 0; s < seats && s < int(pairs.size()); ++s) {
            if (outcomes[s].holdingUnknown)
                continue;
            const qint64 held = scalar(
                c, QStringLiteral("select count(*) from tb_locacao_radio where Dt_Devolucao is null and "
                                  "Nr_Matricula = ? and Cd_Radio = ?"), {pairs[s].courier, pairs[s].radio});
            if (held != (outcomes[s].holding ? 1 : 0))
                ++holdingWrong;
        }
        const bool ok = ordersFound == stored && ordersDistinct == stored && rentalsFound == rentals &&
                        radiosTwice == 0 && couriersTwice == 0 && holdingWrong == 0;
        std::printf("  tally: orders %d told, %lld found (%lld distinct); rentals %d told, %lld found; returns %d; "
                    "radios held twice %lld, couriers holding two %lld, seats whose radio differs %d: %s\n",
                    stored, ordersFound, ordersDistinct, rentals, rentalsFound, returns, radiosTwice, couriersTwice,
                    holdingWrong, ok ? "OK" : "MISMATCH");
        std::fflush(stdout);
        state.counters["tally_ok"] = ok ? 1 : 0;
        if (!ok)
            state.SkipWithError("the tally does not match");
    }
}

[[maybe_unused]] const bool Registered = [] {
    if (bench::postgresAvailable())
        benchmark::RegisterBenchmark("SeatsOnOneServer/PostgreSQL", SeatsOnOneServer)
            ->Arg(5)
            ->Arg(15)
            ->Arg(30)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

} // namespace
