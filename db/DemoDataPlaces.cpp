// Cities, neighbourhoods and where they lie, streets and their old names.
#include "DemoDataLoader.h"
#include "DemoDataWords.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace rv::db::demo {

namespace {

// A person the town honours with a street: a title or not, first names, surnames.
QString personName(Random &r)
{
    const bool male = r.chance(65);
    auto first = [&] { return u(male ? r.pick(MaleStreetFirstNames) : r.pick(FemaleStreetFirstNames)); };
    auto title = [&] { return u(male ? r.pick(MaleTitles) : r.pick(FemaleTitles)); };
    const int form = r.below(100);
    if (form < 35) { // JOSÉ ALVES PEREIRA
        const QString name = first();
        const QString surname = u(r.pick(Surnames));
        QString last = u(r.pick(Surnames));
        while (last == surname)
            last = u(r.pick(Surnames));
        return name + QLatin1Char(' ') + surname + QLatin1Char(' ') + last;
    }
    if (form < 70) { // VEREADOR JOÃO LIMA
        const QString t = title();
        const QString name = first();
        return t + QLatin1Char(' ') + name + QLatin1Char(' ') + u(r.pick(Surnames));
    }
    if (form < 92) { // MARIA LÚCIA SANTOS, JOSÉ AUGUSTO LIMA: the usual first of two names
        const QString name = u(male ? MaleStreetFirstNames[r.below(4)] : FemaleStreetFirstNames[r.below(2)]);
        QString second = first();
        while (second == name)
            second = first();
        return name + QLatin1Char(' ') + second + QLatin1Char(' ') + u(r.pick(Surnames));
    }
    const QString t = title(); // CORONEL FONSECA
    return t + QLatin1Char(' ') + u(r.pick(Surnames));
}

// Distinct street names, shuffled: the famous ones, nature, places and dates,
// and people until there are enough.
QStringList streetNamePool(int wanted)
{
    QStringList names;
    QSet<QString> taken;
    auto add = [&](const QString &name) {
        if (!taken.contains(name)) {
            taken.insert(name);
            names << name;
        }
    };
    for (const char *name : FamousStreetNames)
        add(u(name));
    for (const char *name : NatureStreetNames)
        add(u(name));
    for (const char *name : PlaceStreetNames)
        add(u(name));
    for (const char *name : DateStreetNames)
        add(u(name));
    Random r(212);
    while (names.size() < wanted)
        add(personName(r));
    for (int i = int(names.size()) - 1; i > 0; --i)
        names.swapItemsAt(i, r.below(i + 1));
    return names;
}

} // namespace

// -------------------------------------------------------------- cities and neighbourhoods

QString Loader::neighbourhoodName(int k) const
{
    const int plain = count(PlainNeighbourhoods);
    if (k < plain)
        return u(PlainNeighbourhoods[k]);
    const int j = k - plain;
    return u(NeighbourhoodPrefixes[j % count(NeighbourhoodPrefixes)]) + QLatin1Char(' ')
        + u(GardenWords[(j / count(NeighbourhoodPrefixes)) % count(GardenWords)]);
}

// Neighbourhoods of the last sixth belong to the neighbouring cities.
int Loader::cityOf(int k) const
{
    const int own = m_size.neighbourhoods - m_size.neighbourhoods / 6;
    return k < own ? 0 : 1 + (k - own) % (count(Cities) - 1);
}

void Loader::locateNeighbourhoods()
{
    // The city of the business: the centre and the sectors around it (in the
    // order of Sectors: CENTRO, NORTE, SUL, LESTE, OESTE).
    static const QPoint SectorCentres[] = {{0, 0}, {0, 5000}, {0, -5000}, {5000, 0}, {-5000, 0}};
    // The neighbouring cities (in the order of Cities), some twenty kilometres away.
    static const QPoint CityCentres[] = {{0, 0}, {0, -19000}, {0, 19000}, {19000, 0}, {-19000, 0}};
    static_assert(std::size(SectorCentres) == std::size(Sectors) && std::size(CityCentres) == std::size(Cities));
    Random r(707);
    m_positions.clear();
    for (int k = 0; k < m_size.neighbourhoods; ++k) {
        const int city = cityOf(k);
        const int sector = k % count(Sectors);
        const QPoint centre = city == 0 ? SectorCentres[sector] : CityCentres[city];
        const int spread = city != 0 ? 1500 : sector == 0 ? 1800 : 2500;
        const int x = r.below(2 * spread + 1) - spread;
        const int y = r.below(2 * spread + 1) - spread;
        m_positions << centre + QPoint(x, y);
    }
}

int Loader::roadMetres(int from, int to) const
{
    const double dx = m_positions[from].x() - m_positions[to].x();
    const double dy = m_positions[from].y() - m_positions[to].y();
    return int(std::sqrt(dx * dx + dy * dy) * 1.3); // roads wind
}

void Loader::places()
{
    for (int i = 0; i < count(Cities); ++i)
        insert(QStringLiteral("cidade"), {QStringLiteral("id_cidade"), QStringLiteral("cidade"), QStringLiteral("Uf")},
               {i + 1, u(Cities[i].name), u(Cities[i].uf)});
    Random r(101);
    for (int k = 0; k < m_size.neighbourhoods; ++k) {
        const QDate registered = QDate(2009, 1, 5).addDays(r.below(400));
        insert(QStringLiteral("bairro"),
               {QStringLiteral("ID_BAIRRO"), QStringLiteral("BAIRRO"), QStringLiteral("PONTO"), QStringLiteral("datacad"),
                QStringLiteral("SETOR")},
               {neighbourhoodId(k), neighbourhoodName(k),
                // Neighbouring neighbourhoods share the stand nearest to them.
                u("PONTO ") + u(Stands[(k / 4) % count(Stands)]), registered.toString(QStringLiteral("dd/MM/yyyy")),
                u(Sectors[k % count(Sectors)])});
    }
}

// -------------------------------------------------------------- streets and their old names

// Most names are a single street of the city; now and then a name goes on in
// one or two neighbourhoods nearby as another kind of street (a RUA and a
// TRAVESSA of the same name), never in more than three neighbourhoods, and
// never twice in one.
void Loader::nameStreets()
{
    const int perNeighbourhood = m_size.streetsPerNeighbourhood;
    const QStringList pool = streetNamePool(streetCount());
    Random r(222);
    int kindWeights = 0;
    for (const StreetKind &k : StreetKinds)
        kindWeights += k.weight;
    auto drawKind = [&](const QList<const StreetKind *> &used) {
        for (;;) {
            int w = r.below(kindWeights);
            for (const StreetKind &candidate : StreetKinds) {
                if (w < candidate.weight) {
                    if (!used.contains(&candidate))
                        return &candidate;
                    break;
                }
                w -= candidate.weight;
            }
        }
    };
    QList<QList<Street>> pending(m_size.neighbourhoods); // names that go on here from a neighbourhood before
    int next = 0;
    m_streets.clear();
    for (int k = 0; k < m_size.neighbourhoods; ++k) {
        for (int s = 0; s < perNeighbourhood; ++s) {
            QList<Street> &waiting = pending[k];
            if (!waiting.isEmpty() && (waiting.size() >= perNeighbourhood - s || r.chance(50))) {
                m_streets << waiting.takeFirst();
                continue;
            }
            const Street street{drawKind({}), pool[next++]};
            m_streets << street;
            const int x = r.below(100);
            const int more = x < 3 ? 2 : x < 10 ? 1 : 0;
            if (!more)
                continue;
            // The nearest neighbourhoods of the city still to be named, with room.
            QList<int> near;
            for (int j = k + 1; j < m_size.neighbourhoods; ++j)
                if (cityOf(j) == cityOf(k) && pending[j].size() < perNeighbourhood / 3)
                    near << j;
            std::stable_sort(near.begin(), near.end(),
                             [&](int a, int b) { return roadMetres(k, a) < roadMetres(k, b); });
            QList<const StreetKind *> used{street.kind};
            for (int i = 0; i < std::min(more, int(near.size())); ++i) {
                used << drawKind(used);
                pending[near[i]].append({used.last(), street.name});
            }
        }
    }
}

void Loader::streets()
{
    Random r(202);
    QList<QVariantList> oldNames;
    int id = 0;
    for (int k = 0; k < m_size.neighbourhoods; ++k) {
        const City &city = Cities[cityOf(k)];
        QSet<QString> oldInNeighbourhood; // the old numbering did not repeat itself within a neighbourhood
        for (int s = 0; s < m_size.streetsPerNeighbourhood; ++s) {
            ++id;
            const Street &street = streetOf(k, s);
            const StreetKind *kind = street.kind;
            const QString cep = QStringLiteral("%1-%2")
                                    .arg(city.cepBase + k % 100, 5, 10, QLatin1Char('0'))
                                    .arg(100 + s * 10 + r.below(10), 3, 10, QLatin1Char('0'));
            QString oldName;
            if (r.chance(40)) {
                do
                    oldName = QStringLiteral("%1 %2").arg(u(kind->oldPrefix)).arg(1 + r.below(300));
                while (oldInNeighbourhood.contains(oldName));
                oldInNeighbourhood.insert(oldName);
            }
            const int end = r.chance(25) ? (k + 1) % m_size.neighbourhoods : k;
            insert(QStringLiteral("logradouro"),
                   {QStringLiteral("ID_LOGRADOURO"), QStringLiteral("LOGRADOURO"), QStringLiteral("NOME_LOGRADOURO"),
                    QStringLiteral("ID_BAIRRO"), QStringLiteral("BAIRRO_INICIO"), QStringLiteral("BAIRRO_FIM"),
                    QStringLiteral("REFERENCIA"), QStringLiteral("CIDADE"), QStringLiteral("UF"), QStringLiteral("CEP"),
                    QStringLiteral("ANTIGA"), QStringLiteral("id_cidade")},
                   {id, u(kind->word), street.name, neighbourhoodId(k), neighbourhoodName(k), neighbourhoodName(end),
                    r.chance(30) ? QVariant(u(r.pick(References))) : QVariant(), u(city.name), u(city.uf), cep,
                    oldName.isEmpty() ? QVariant() : QVariant(oldName), cityOf(k) + 1});
            if (!oldName.isEmpty() || r.chance(5)) {
                // The register of old names also keeps names from before the numbering.
                const QString old = oldName.isEmpty() ? u("ESTRADA DO ENGENHO ") + u(r.pick(Surnames)) : oldName;
                oldNames.append({old, u(kind->word) + QLatin1Char(' ') + street.name, neighbourhoodName(k),
                                 u(Sectors[k % count(Sectors)]), cep});
            }
        }
    }
    for (const QVariantList &row : std::as_const(oldNames))
        insert(QStringLiteral("RUA_ANTIGA"),
               {QStringLiteral("ANTIGA"), QStringLiteral("NOME"), QStringLiteral("BAIRRO"), QStringLiteral("SETOR"),
                QStringLiteral("CEP")},
               row);
}

} // namespace rv::db::demo
