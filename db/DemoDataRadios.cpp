// Radios and partners, rentals, courier accounts, the cash book.
#include "DemoDataLoader.h"

#include <algorithm>

namespace rv::db::demo {

namespace {

// The rule of payment of a rental (the day d, the plan's index ci):
//   (d + ci) % 5 = 0: the courier pays nothing that day;
//   (d + ci) % 5 = 1: he pays at the rental and also settles the day before with a loose receipt;
//   otherwise he pays at the rental, or one time in three at the return.
// So no balance falls below two daily fees, well within every debit limit.
QString dayOf(const QString &rental) { return QStringLiteral("((%1 - 1) / 100)").arg(rental); }
QString planOf(const QString &rental) { return QStringLiteral("((%1 - 1) % 100)").arg(rental); }

// The loose receipts: on the days of the rule above, an hour after the
// rental, by one of the attendants.
QString isLoose()
{
    return QStringLiteral("((%1 + %2) % 5 = 1)").arg(dayOf(QStringLiteral("l.Id_Locacao")), planOf(QStringLiteral("l.Id_Locacao")));
}

QString looseUser()
{
    return QStringLiteral("(2 + %1)").arg(rnd(QStringLiteral("l.Id_Locacao"), 35, 3));
}

} // namespace

// -------------------------------------------------------------- radios, partners, rentals

void Loader::radios()
{
    Random r(505);
    for (int radio = 1; radio <= Radios; ++radio) {
        // 51 and 52 are being repaired, 53 was lost; the states of the others follow their rentals.
        const int state = radio == 53 ? 4 : radio >= 51 ? 3 : 1;
        insert(QStringLiteral("tb_radio"),
               {QStringLiteral("Cd_Radio"), QStringLiteral("Nr_Serial"), QStringLiteral("Id_Status_Radio")},
               {radio, QStringLiteral("MTR%1").arg(7000000 + r.below(2000000)), state});
    }
    // The partners of each radio in use (registration numbers as text).
    const QList<Plan> all = plans();
    QHash<int, QPair<int, int>> partners;
    for (const Plan &p : all) {
        if (p.lastDay < m_size.days - 1)
            continue;
        auto &pair = partners[p.radio];
        const bool night = p.shift == 2 || (p.pattern == 2);
        if (night)
            pair.second = p.matricula;
        else
            pair.first = p.matricula;
    }
    QList<int> radios = partners.keys();
    std::sort(radios.begin(), radios.end());
    for (int radio : radios) {
        QPair<int, int> pair = partners.value(radio);
        // A radio kept by one courier has him for both shifts.
        if (!pair.first)
            pair.first = pair.second;
        if (!pair.second)
            pair.second = pair.first;
        insert(QStringLiteral("tb_Radio_Parceiro"),
               {QStringLiteral("radio"), QStringLiteral("ParceiroDia"), QStringLiteral("Parceironoite")},
               {QString::number(radio), QString::number(pair.first), QString::number(pair.second)});
    }
}

// The days a courier of the plan e works, for the day d of the history.
QString Loader::works() const
{
    return QStringLiteral("(d.d <= e.ultimo AND ((e.padrao = 0 AND (d.d + e.ci) % 7 <> 0) "
                          "OR (e.padrao = 1 AND d.d % 2 = 0) OR (e.padrao = 2 AND d.d % 2 = 1) "
                          "OR (e.padrao = 3 AND %1 = 0)))")
        .arg(rnd(QStringLiteral("d.d * 100 + e.ci"), 31, 3));
}

void Loader::rentals()
{
    const QString rental = QStringLiteral("(d.d * 100 + e.ci + 1)");
    const QString open = QStringLiteral("(d.d = %1 AND e.aberta = 1)").arg(m_size.days - 1);
    const QString q = QStringLiteral("((d.d + e.ci) % 5)");
    const QString atReturn = QStringLiteral("(%1 = 0)").arg(rnd(rental, 32, 3));
    const QString payAtRental =
        QStringLiteral("CASE WHEN %1 = 0 OR (%1 > 1 AND %2) THEN 0 ELSE e.taxa END").arg(q, atReturn);
    const QString payAtReturn = QStringLiteral("CASE WHEN %1 > 1 AND %2 THEN e.taxa ELSE 0 END").arg(q, atReturn);
    const QString start = after(QStringLiteral("{start}"),
                                QStringLiteral("d.d * 86400 + e.hora * 3600 + %1 * 60").arg(rnd(rental, 33, 20)));
    const QString back = after(QStringLiteral("{start}"), QStringLiteral("d.d * 86400 + (e.hora + e.horas) * 3600 - (1 + %1) * 60")
                                                              .arg(rnd(rental, 34, 25)));
    exec(series()
             + QStringLiteral("INSERT INTO tb_locacao_radio (Id_Locacao, Cd_Radio, Nr_Matricula, Dt_Locacao, Cd_Usuario, "
                              "Id_Categoria, Vl_Pagamento, Vl_Locacao, Id_Status_Radio, Dt_Devolucao, "
                              "Vl_Pagamento_Devolucao, Cd_Usuario_Devolucao) "
                              "SELECT %1, e.radio, e.matricula, %2, 1, e.categoria, %3, e.taxa, "
                              "CASE WHEN %4 THEN 2 ELSE 5 END, CASE WHEN %4 THEN NULL ELSE %5 END, "
                              "CASE WHEN %4 THEN NULL ELSE %6 END, CASE WHEN %4 THEN NULL ELSE 1 END "
                              "FROM (SELECT i - 1 AS d FROM n) d JOIN rv_demo_escala e ON %7")
                   .arg(rental, start, payAtRental, open, back, payAtReturn, works()),
         {{QStringLiteral("count"), m_size.days}, {QStringLiteral("start"), stamp(m_historyStart)}});
    // A radio in an open rental is rented; one that came back is returned.
    exec(QStringLiteral("UPDATE tb_radio SET Id_Status_Radio = CASE "
                        "WHEN EXISTS (SELECT 1 FROM tb_locacao_radio l WHERE l.Cd_Radio = tb_radio.Cd_Radio "
                        "AND l.Dt_Devolucao IS NULL) THEN 2 ELSE 5 END "
                        "WHERE EXISTS (SELECT 1 FROM tb_locacao_radio l WHERE l.Cd_Radio = tb_radio.Cd_Radio)"));
}

// -------------------------------------------------------------- the courier accounts and the cash book

void Loader::courierAccounts()
{
    // The movements of each rental: its fee (a debit), the payments at the
    // rental and at the return, the loose receipt settling the day before.
    const QString movements =
        QStringLiteral("SELECT l.Nr_Matricula AS m, l.Id_Locacao AS loc, %1 AS credito, l.Vl_Locacao AS v, 2 AS tipo, "
                       "1 AS usuario, l.Dt_Locacao AS quando, 1 AS ordem FROM tb_locacao_radio l WHERE l.Vl_Locacao > 0 "
                       "UNION ALL SELECT l.Nr_Matricula, l.Id_Locacao, %2, l.Vl_Pagamento, 1, 1, l.Dt_Locacao, 2 "
                       "FROM tb_locacao_radio l WHERE l.Vl_Pagamento > 0 "
                       "UNION ALL SELECT l.Nr_Matricula, l.Id_Locacao, %2, l.Vl_Pagamento_Devolucao, 1, 1, "
                       "l.Dt_Devolucao, 3 FROM tb_locacao_radio l WHERE l.Vl_Pagamento_Devolucao > 0 "
                       "UNION ALL SELECT l.Nr_Matricula, NULL, %2, l.Vl_Locacao, 3, %3, %4, 4 "
                       "FROM tb_locacao_radio l WHERE l.Vl_Locacao > 0 AND %5")
            .arg(truth(false), truth(true), looseUser(), after(QStringLiteral("l.Dt_Locacao"), QStringLiteral("3600")),
                 isLoose());
    exec(QStringLiteral("INSERT INTO tb_motoqueiro_movimento (nr_matricula, id_locacao, fl_credito, vl_movimento, "
                        "id_tipo_movimento, id_usuario, dt_lancamento) "
                        "SELECT x.m, x.loc, x.credito, x.v, x.tipo, x.usuario, x.quando FROM (%1) x "
                        "ORDER BY x.quando, x.loc, x.ordem")
             .arg(movements));
}

void Loader::cashBook()
{
    // The cash book: every payment of a radio (kind 1, entered by the radio
    // screens as user 1), the loose receipts (kind 3), a daily expense
    // (kind 2) and the advances of the employees (kind 4).
    const QString day = QStringLiteral("d.d");
    const QString cash =
        QStringLiteral("SELECT 1 AS tipo, l.Vl_Pagamento AS v, l.Dt_Locacao AS quando, l.Nr_Matricula AS m, 1 AS usuario, "
                       "CAST(NULL AS INTEGER) AS f FROM tb_locacao_radio l WHERE l.Vl_Pagamento > 0 "
                       "UNION ALL SELECT 1, l.Vl_Pagamento_Devolucao, l.Dt_Devolucao, l.Nr_Matricula, 1, NULL "
                       "FROM tb_locacao_radio l WHERE l.Vl_Pagamento_Devolucao > 0 "
                       "UNION ALL SELECT 3, l.Vl_Locacao, %1, l.Nr_Matricula, %2, NULL "
                       "FROM tb_locacao_radio l WHERE l.Vl_Locacao > 0 AND %3 "
                       "UNION ALL SELECT 2, 10 + %4, %5, NULL, 2 + %6, NULL FROM (SELECT i - 1 AS d FROM n) d "
                       "UNION ALL SELECT 4, 20 + %7 * 10, %8, NULL, 5, f.id_funcionario "
                       "FROM (SELECT i - 1 AS d FROM n) d JOIN tb_funcionario f ON (d.d + 3 * f.id_funcionario) % 12 = 0")
            .arg(after(QStringLiteral("l.Dt_Locacao"), QStringLiteral("3600")), looseUser(), isLoose(), rnd(day, 36, 70),
                 after(QStringLiteral("{start}"), QStringLiteral("d.d * 86400 + 12 * 3600 + %1 * 60").arg(rnd(day, 37, 90))),
                 rnd(day, 38, 3), rnd(QStringLiteral("d.d * 10 + f.id_funcionario"), 39, 14),
                 after(QStringLiteral("{start}"), QStringLiteral("d.d * 86400 + 10 * 3600 + f.id_funcionario * 60")));
    exec(series()
             + QStringLiteral("INSERT INTO tb_movimento_caixa (id_caixa, id_tipo_lancamento, vl_lancamento, dt_lancamento, "
                              "nr_matricula, id_usuario, id_funcionario) "
                              "SELECT 15, x.tipo, x.v, x.quando, x.m, x.usuario, x.f FROM (%1) x "
                              "ORDER BY x.quando, x.tipo")
                   .arg(cash),
         {{QStringLiteral("count"), m_size.days}, {QStringLiteral("start"), stamp(m_historyStart)}});
}

} // namespace rv::db::demo
