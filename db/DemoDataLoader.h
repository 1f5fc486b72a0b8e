#pragma once
// The loader of the demo data (db/DemoData.h), private to db/DemoData*.cpp.
// One class, its parts in files by concern:
//
//   DemoDataLoader.cpp  the order of the load, statements and batches, the
//                       SQL that differs by backend, the temporary word tables
//   DemoDataPlaces.cpp  cities, neighbourhoods and where they lie, streets
//                       and their old names
//   DemoDataPeople.cpp  users, clients, couriers with their vehicles, employees
//   DemoDataOrders.cpp  fare categories, routes, orders
//   DemoDataRadios.cpp  radios and partners, rentals, courier accounts, the
//                       cash book

#include "DemoData.h"

#include "data/ConnectionSettings.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstddef>

namespace rv::db::demo {

struct StreetKind;

// The same sequence everywhere (std::mt19937's distributions are not portable).
class Random {
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T &pick(const T (&items)[N]) { return items[below(int(N))]; }

private:
    quint64 m_state;
};

// A pseudo-random whole number in [0, modulo) computed by the database from an
// integer expression: the same value on both backends (64-bit arithmetic, no
// overflow: every product stays below 2^62).
QString rnd(const QString &expression, int salt, qint64 modulo);

class Loader {
public:
    Loader(Connection &connection, DemoSize size, const QDate &loadDate);

    void run();

private:
    // ---- statements (DemoDataLoader.cpp)

    // Runs a statement whose {name} markers take the values given, bound in order.
    void exec(QString sql, const QHash<QString, QVariant> &values = {});
    // Rows of the small tables go a hundred at a time; the rows of one table
    // are sent before those of the next, which may refer to them.
    void insert(const QString &table, const QStringList &columns, const QVariantList &values);
    void flush();

    bool sqlite() const { return m_backend == Backend::SQLite; }
    // The rows i = 1 .. {count} of a set-based insert, as a WITH clause.
    QString series() const;
    // A time some seconds after a base time (a column or a {marker}).
    QString after(const QString &base, const QString &seconds) const;
    QString truth(bool v) const;
    static QString text(const QString &expression);
    static QString stamp(const QDateTime &t);

    // Words the set-based inserts draw from.
    void temporaryWords();
    void dropTemporaryWords();
    // Keys were given explicitly: the next ones the database assigns come after them.
    void fixIdentities();

    // ---- places (DemoDataPlaces.cpp)

    struct Street {
        const StreetKind *kind;
        QString name;
    };

    QString neighbourhoodName(int k) const;
    int cityOf(int k) const;
    static int neighbourhoodId(int k) { return 2 + k; } // 1 is "NÃO INFORMADO"
    // Where the neighbourhoods lie (metres east and north of the city's centre)
    // and the distance by road between two of them.
    void locateNeighbourhoods();
    int roadMetres(int from, int to) const;
    int streetCount() const { return m_size.neighbourhoods * m_size.streetsPerNeighbourhood; }
    void nameStreets();
    const Street &streetOf(int k, int s) const { return m_streets[k * m_size.streetsPerNeighbourhood + s]; }
    void places();
    void streets();

    // ---- people (DemoDataPeople.cpp)

    // How a courier works: his shift, his radio, the hours of his rentals.
    struct Plan {
        int matricula;
        int shift;       // tb_turno
        int category;    // tb_categoria_motoqueiro
        int radio;
        int hour;        // the rental starts at this hour
        int hours;       // and the radio comes back before this many hours later
        int pattern;     // 0: six days a week; 1: even days; 2: odd days; 3: now and then
        int lastDay;     // the last day of the history he works (he left after it)
        bool holdsAtEnd; // his rental of the last day is still open
    };

    // Registration numbers have four digits, as the attendants type them:
    // the courier lookups of the rental and the cash screens start at the fourth.
    static constexpr int FirstMatricula = 1001;
    static constexpr int DayCouriers = 34;
    static constexpr int LeftCouriers = 8;

    QList<Plan> plans() const;
    static QString telephoneOf(const QString &j);
    void users();
    void clients();
    void vehicles();
    void couriers();
    void employees();

    // ---- routes and orders (DemoDataOrders.cpp)

    static constexpr int Categories = 9;

    void routes();
    void orders();

    // ---- radios and money (DemoDataRadios.cpp)

    static constexpr int Radios = 53;

    QString works() const;
    void radios();
    void rentals();
    void courierAccounts();
    void cashBook();

    Connection &m_c;
    Backend m_backend;
    DemoSize m_size;
    QDateTime m_historyStart;
    QList<QPoint> m_positions;
    QList<Street> m_streets;
    QString m_pendingTable;
    QStringList m_pendingColumns;
    QList<QVariantList> m_pending;
};

} // namespace rv::db::demo
