// Cities, neighbourhoods, streets and their old names.
#include "DemoDataLoader.h"
#include "DemoDataWords.h"

namespace rv::db::demo {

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

void Loader::streets()
{
    Random r(202);
    QList<QVariantList> oldNames;
    int id = 0;
    int kindWeights = 0;
    for (const StreetKind &k : StreetKinds)
        kindWeights += k.weight;
    for (int k = 0; k < m_size.neighbourhoods; ++k) {
        const City &city = Cities[cityOf(k)];
        for (int s = 0; s < m_size.streetsPerNeighbourhood; ++s) {
            ++id;
            int w = r.below(kindWeights);
            const StreetKind *kind = &StreetKinds[0];
            for (const StreetKind &candidate : StreetKinds) {
                if (w < candidate.weight) {
                    kind = &candidate;
                    break;
                }
                w -= candidate.weight;
            }
            // Different names within a neighbourhood; the same name recurs elsewhere.
            const QString name = u(StreetNames[(k * 37 + s * 13) % count(StreetNames)]);
            const QString cep = QStringLiteral("%1-%2")
                                    .arg(city.cepBase + k % 100, 5, 10, QLatin1Char('0'))
                                    .arg(100 + s * 10 + r.below(10), 3, 10, QLatin1Char('0'));
            const QString oldName = r.chance(40) ? QStringLiteral("%1 %2").arg(u(kind->oldPrefix)).arg(1 + r.below(300))
                                                 : QString();
            const int end = r.chance(25) ? (k + 1) % m_size.neighbourhoods : k;
            insert(QStringLiteral("logradouro"),
                   {QStringLiteral("ID_LOGRADOURO"), QStringLiteral("LOGRADOURO"), QStringLiteral("NOME_LOGRADOURO"),
                    QStringLiteral("ID_BAIRRO"), QStringLiteral("BAIRRO_INICIO"), QStringLiteral("BAIRRO_FIM"),
                    QStringLiteral("REFERENCIA"), QStringLiteral("CIDADE"), QStringLiteral("UF"),
                    QStringLiteral("CEP"), QStringLiteral("ANTIGA"), QStringLiteral("id_cidade")},
                   {id, u(kind->word), name, neighbourhoodId(k), neighbourhoodName(k), neighbourhoodName(end),
                    r.chance(30) ? QVariant(u(r.pick(References))) : QVariant(), u(city.name), u(city.uf), cep,
                    oldName.isEmpty() ? QVariant() : QVariant(oldName), cityOf(k) + 1});
            if (!oldName.isEmpty() || r.chance(5)) {
                // The register of old names also keeps names from before the numbering.
                const QString old = oldName.isEmpty() ? u("ESTRADA DO ENGENHO ") + u(r.pick(Surnames)) : oldName;
                oldNames.append({old, u(kind->word) + QLatin1Char(' ') + name, neighbourhoodName(k),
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
