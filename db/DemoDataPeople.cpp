// Users, clients, couriers with their vehicles, employees.
#include "DemoDataLoader.h"
#include "DemoDataWords.h"
#include "data/Money.h"

#include <QRegularExpression>

namespace rv::db::demo {

namespace {

// Builds a CPF number, the Brazilian taxpayer id: nine random digits, then two check digits,
// printed as 999.999.999-99. It takes eleven draws from r, so any change here shifts every later
// value drawn from the same generator.
QString cpf(Random &r)
{
    int d[11];
    for (int i = 0; i < 9; ++i)
        d[i] = r.below(10);
    // The first check digit weights d[0..8] by 10 down to 2, and the second weights d[0..9] by 11
    // down to 2. A remainder of 10 becomes 0 through the final % 10. For the digits 1 to 9 the
    // sums are 210 and 255, giving 0 and 9, so the result is 123.456.789-09.
    for (int k = 9; k <= 10; ++k) {
        int sum = 0;
        for (int i = 0; i < k; ++i)
            sum += d[i] * (k + 1 - i);
        d[k] = (sum * 10) % 11 % 10;
    }
    QString s;
    for (int i = 0; i < 11; ++i) {
        s += QChar(u'0' + d[i]);
        if (i == 2 || i == 5)
            s += QLatin1Char('.');
        if (i == 8)
            s += QLatin1Char('-');
    }
    return s;
}

// Returns n random digits whose first digit is 1 to 9, so the number keeps its full length with no
// leading zero. n = 0 gives an empty string.
QString digits(Random &r, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + (i == 0 ? 1 + r.below(9) : r.below(10)));
    return s;
}

} // namespace

// -------------------------------------------------------------- users

void Loader::users()
{
    // ADMIN (1) and ATENDENTE (2) come with every database.
    const QStringList columns{QStringLiteral("id_usuario"), QStringLiteral("usuario"), QStringLiteral("senha"),
                              QStringLiteral("acesso"), QStringLiteral("nm_usuario")};
    // The ids start at 3 so they follow the two users every database already holds. The access
    // values are passed as text.
    insert(QStringLiteral("usuario"), columns, {3, u("CARLA"), u("1111"), u("2"), u("CARLA MENDES")});
    insert(QStringLiteral("usuario"), columns, {4, u("MARCOS"), u("2222"), u("2"), u("MARCOS TAVARES")});
    insert(QStringLiteral("usuario"), columns, {5, u("GERENTE"), u("GERENTE"), u("3"), u("GERENTE DA CENTRAL")});
}

// -------------------------------------------------------------- clients

// The telephone of client j (1-based): distinct 8-digit numbers (7919 is
// prime to 60,000,000, so j -> j * 7919 mod 60,000,000 never repeats).
QString Loader::telephoneOf(const QString &j)
{
    // j is an SQL expression, not a number. The cast to BIGINT keeps j * 7919 from overflowing
    // 32-bit arithmetic. Results lie between 30,000,000 and 89,999,999, and client 1 gets
    // 30007919.
    return QStringLiteral("(30000000 + (CAST(%1 AS BIGINT) * 7919) % 60000000)").arg(j);
}

void Loader::clients()
{
    // Street ids run from 1 to streets, which the JOIN on logradouro below relies on.
    const int streets = streetCount();
    // A client gets a second surname unless the draw is 0.
    const QString name =
        QStringLiteral("nm.nome || ' ' || s1.nome || CASE WHEN %1 <> 0 THEN ' ' || s2.nome ELSE '' END")
            .arg(rnd(QStringLiteral("n.i"), 4, 3));
    // Draws 0 and 1 give an apartment, 2 a house, 3 the back and 4 a block. Draws 5 to 9 leave the
    // complement NULL.
    const QString complement = QStringLiteral(
                                   "CASE %1 WHEN 0 THEN 'APTO ' || %2 WHEN 1 THEN 'APTO ' || %2 WHEN 2 THEN 'CASA ' || %3 "
                                   "WHEN 3 THEN 'FUNDOS' WHEN 4 THEN 'BLOCO ' || %4 ELSE NULL END")
                                   .arg(rnd(QStringLiteral("n.i"), 7, 10),
                                        text(QStringLiteral("(101 + %1 * 100 + %2)")
                                                 .arg(rnd(QStringLiteral("n.i"), 8, 12), rnd(QStringLiteral("n.i"), 9, 4))),
                                        text(QStringLiteral("(1 + %1)").arg(rnd(QStringLiteral("n.i"), 8, 6))),
                                        text(QStringLiteral("(1 + %1)").arg(rnd(QStringLiteral("n.i"), 9, 9))));
    // The thresholds 62, 80 and 97 split the 100 possible draws into shares of 62, 18, 17 and 3
    // for categories 1 to 4.
    const QString category = QStringLiteral("CASE WHEN %1 < 62 THEN 1 WHEN %1 < 80 THEN 2 WHEN %1 < 97 THEN 3 ELSE 4 END")
                                 .arg(rnd(QStringLiteral("n.i"), 10, 100));
    // Registered in the three years before the orders start.
    const QString registered =
        after(QStringLiteral("{registered}"), QStringLiteral("%1 * 86400 + %2")
                                                  .arg(rnd(QStringLiteral("n.i"), 11, 1095),
                                                       rnd(QStringLiteral("n.i"), 12, 86400)));
    // One INSERT … SELECT makes every client from the series n, whose length is the count
    // placeholder. The first arg call fills %1 to %9. The second call then fills %10 to %12, since
    // Qt's arg always replaces the lowest remaining placeholder. Each rnd call takes its own
    // second argument, so different columns draw different values for the same n.i.
    exec(series()
             + QStringLiteral("INSERT INTO cliente (TELEFONE, NOME, ID_LOGRADOURO, NUMERO, COMPLEMENTO, ANTIGA, "
                              "ID_BAIRRO, ID_CIDADE, UF, CEP, ID_CATEGORIA, ID_USUARIO, DATACAD) "
                              "SELECT %1, %2, l.ID_LOGRADOURO, %3, %4, CASE WHEN %5 = 0 THEN l.ANTIGA END, "
                              "l.ID_BAIRRO, l.id_cidade, l.UF, l.CEP, %6, 2 + %7, %8 "
                              "FROM n "
                              "JOIN logradouro l ON l.ID_LOGRADOURO = 1 + %9 "
                              "JOIN rv_demo_nome nm ON nm.i = %10 "
                              "JOIN rv_demo_sobrenome s1 ON s1.i = %11 "
                              "JOIN rv_demo_sobrenome s2 ON s2.i = %12")
                   .arg(telephoneOf(QStringLiteral("n.i")), name,
                        text(QStringLiteral("(1 + %1)").arg(rnd(QStringLiteral("n.i"), 6, 1500))), complement,
                        rnd(QStringLiteral("n.i"), 13, 2), category, rnd(QStringLiteral("n.i"), 14, 4), registered,
                        rnd(QStringLiteral("n.i"), 5, streets))
                   .arg(rnd(QStringLiteral("n.i"), 1, count(FirstNames)), rnd(QStringLiteral("n.i"), 2, count(Surnames)),
                        rnd(QStringLiteral("n.i"), 3, count(Surnames))),
         {{QStringLiteral("count"), m_size.clients},
          {QStringLiteral("registered"), stamp(m_historyStart.addDays(-1095))}});
}

// -------------------------------------------------------------- couriers

void Loader::vehicles()
{
    // Lookup ids run from 1 to n in table order. couriers() draws 1 + r.below(count(...)) from the
    // same lists, so the ids it picks always exist.
    auto list = [this](const char *table, const char *key, const char *column, const char *const *items, int n) {
        for (int i = 0; i < n; ++i)
            insert(QLatin1String(table), {QLatin1String(key), QLatin1String(column)}, {i + 1, u(items[i])});
    };
    list("veiculo_Modelo", "id_modelo", "modelo", Models, count(Models));
    list("veiculo_cor", "id_cor", "cor", Colours, count(Colours));
    list("veiculo_conservacao", "id_conservacao", "conservacao", Conditions, count(Conditions));
    list("veiculo_documentacao", "id_documentacao", "documentacao", Papers, count(Papers));
}

QList<Loader::Plan> Loader::plans() const
{
    // last is the index of the final day of the history. A plan ending before it means the courier
    // left.
    const int last = m_size.days - 1;
    QList<Plan> out;
    // Registration numbers follow one another with no gaps across all the groups below, so none
    // repeats. In the third value, i % 9 == 8 gives 2 for i = 8, 17, 26, and 1 otherwise.
    for (int i = 0; i < DayCouriers; ++i) // the day and night partners of radios 1 .. 34
        out.append({FirstMatricula + i, 1, i % 9 == 8 ? 2 : 1, 1 + i, 7, 12, 0, last, false});
    for (int i = 0; i < DayCouriers; ++i)
        out.append({FirstMatricula + DayCouriers + i, 2, i % 9 == 8 ? 2 : 1, 1 + i, 19, 12, 0, last, true});
    const int next = FirstMatricula + 2 * DayCouriers;
    // These four plans share the numbers from next upward. The last two plans use radio 37 with
    // patterns 1 and 2, which works() turns into even and odd days.
    out.append({next, 4, 3, 35, 7, 24, 0, last, true});      // 24 hours, exempt
    out.append({next + 1, 3, 2, 36, 9, 8, 3, last, false});  // free lancer
    out.append({next + 2, 5, 1, 37, 7, 12, 1, last, true});  // 12 by 36, one radio between two
    out.append({next + 3, 5, 1, 37, 7, 12, 2, last, true});
    for (int i = 0; i < LeftCouriers; ++i) // left the business during the history
        out.append({next + 4 + i, 1, 1, 38 + i, 7, 12, 0, m_size.days / 2 + i * 5, false});
    return out;
}

void Loader::couriers()
{
    // The fixed seed makes every load produce the same couriers. Adding, removing or reordering
    // any draw below changes all the values that come after it.
    Random r(404);
    const QStringList columns{
        QStringLiteral("Nr_Matricula"),     QStringLiteral("Nm_Motoqueiro"),     QStringLiteral("Cd_Turno"),
        QStringLiteral("Ds_Endereco"),      QStringLiteral("Id_Logradouro"),     QStringLiteral("numero"),
        QStringLiteral("Complemento"),      QStringLiteral("Nm_Bairro"),         QStringLiteral("id_bairro"),
        QStringLiteral("Nr_CEP"),           QStringLiteral("Nm_Cidade"),         QStringLiteral("ID_cidade"),
        QStringLiteral("Ds_Origem"),        QStringLiteral("Ds_Estado"),         QStringLiteral("Nr_Telefone"),
        QStringLiteral("Nr_CPF"),           QStringLiteral("Ds_Identidade"),     QStringLiteral("Fl_Sexo"),
        QStringLiteral("Dt_Nascimento"),    QStringLiteral("Nm_Pai"),            QStringLiteral("Nm_Mae"),
        QStringLiteral("Cd_Categoria_CNH"), QStringLiteral("Cd_Usuario"),        QStringLiteral("Dt_Cadastro"),
        QStringLiteral("Ds_Email"),         QStringLiteral("Vl_Limite_Debito"),  QStringLiteral("Nr_CNH"),
        QStringLiteral("Dt_Validade_CNH"),  QStringLiteral("Qt_Colete"),         QStringLiteral("Nr_Celular"),
        QStringLiteral("Cd_Estado_Civil"),  QStringLiteral("Fl_Servico_Entrega"), QStringLiteral("Dt_Saida"),
        QStringLiteral("Ds_Saida"),         QStringLiteral("Ds_OBS"),            QStringLiteral("Veiculoplaca"),
        QStringLiteral("Id_Categoria"),     QStringLiteral("Id_Veiculomodelo"),  QStringLiteral("Id_veiculocor"),
        QStringLiteral("Id_veiculoConservacao"), QStringLiteral("Id_veiculo_Documentacao"),
        QStringLiteral("Id_Veiculo_Municipio"), QStringLiteral("Ds_Orgao_Emissor_RG"),
        QStringLiteral("cd_localnascimento"), QStringLiteral("Rg_dataexpedicao"), QStringLiteral("VEICULO_ANO"),
        QStringLiteral("id_veiculoCidade")};
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const Plan &p : plans()) {
        const int k = r.below(m_size.neighbourhoods);
        const int s = r.below(m_size.streetsPerNeighbourhood);
        // This matches the order in which streets() numbers logradouro, one id per street of each
        // neighbourhood in turn. Neighbourhood 2 with s = 3 and 10 streets per neighbourhood gives
        // id 24.
        const int street = k * m_size.streetsPerNeighbourhood + s + 1;
        const City &city = Cities[cityOf(k)];
        // Most couriers are men.
        const bool male = r.chance(90);
        // The code treats the first MaleNames entries of FirstNames as men's names and the rest as
        // women's.
        const QString first = u(FirstNames[male ? r.below(MaleNames) : MaleNames + r.below(count(FirstNames) - MaleNames)]);
        const QString surname = u(r.pick(Surnames));
        // surname ends the courier's name. Below, it is also the last name of the father and the
        // mother.
        const QString name = first + QLatin1Char(' ') + u(r.pick(Surnames)) + QLatin1Char(' ') + surname;
        const QDate born = QDate(1965, 1, 1).addDays(r.below(35 * 365));
        const QDate registered = QDate(2008, 6, 1).addDays(r.below(12 * 365));
        const QString number = QString::number(1 + r.below(900));
        // A plate is three letters and a four-digit number from 1000 to 9999.
        const QString plate = QStringLiteral("%1%2%3-%4")
                                  .arg(letters[r.below(26)])
                                  .arg(letters[r.below(26)])
                                  .arg(letters[r.below(26)])
                                  .arg(1000 + r.below(9000));
        // A courier has left if their plan stops before the final day. The departure date is then
        // the day after the last day they worked, and both leaving fields stay NULL otherwise.
        const bool left = p.lastDay < m_size.days - 1;
        const QVariant leftAt = left ? QVariant(stamp(m_historyStart.addDays(p.lastDay + 1))) : QVariant();
        // The values must follow columns one for one. Moving a column means moving its value too.
        insert(QStringLiteral("tb_motoqueiro"), columns,
               {p.matricula,
                name,
                p.shift,
                streetOf(k, s).name + QStringLiteral(", ") + number,
                street,
                number,
                r.chance(30) ? QVariant(QStringLiteral("CASA %1").arg(1 + r.below(5))) : QVariant(),
                neighbourhoodName(k).left(40),
                neighbourhoodId(k),
                (city.cepBase + k % 100) * 1000 + 100 + s * 10,
                u(city.name).left(40),
                cityOf(k) + 1,
                u(r.pick(Cities).name).left(30),
                u(city.uf),
                QStringLiteral("(81) 3%1-%2").arg(digits(r, 3), digits(r, 4)),
                cpf(r),
                digits(r, 7),
                male,
                stamp(QDateTime(born, QTime(0, 0))),
                u(FirstNames[r.below(MaleNames)]) + QLatin1Char(' ') + surname,
                u(FirstNames[MaleNames + r.below(count(FirstNames) - MaleNames)]) + QLatin1Char(' ') + surname,
                r.chance(30) ? u("AB") : u("A"),
                1,
                stamp(QDateTime(registered, QTime(9, 0).addSecs(r.below(8 * 3600)))),
                r.chance(50) ? QVariant(first.toLower().normalized(QString::NormalizationForm_D)
                                            .remove(QRegularExpression(QStringLiteral("[^a-z]")))
                                        + QString::number(p.matricula) + QStringLiteral("@email.com.br"))
                             : QVariant(),
                p.shift == 4 ? 100.0 : (p.matricula % 3 == 0 ? 30.0 : 50.0),
                digits(r, 11),
                stamp(QDateTime(m_historyStart.date().addDays(-400 + r.below(2000)), QTime(0, 0))),
                QString::number(1 + r.below(2)),
                QStringLiteral("(81) 9%1-%2").arg(digits(r, 3), digits(r, 4)),
                1 + r.below(5),
                r.chance(40),
                leftAt,
                left ? QVariant(r.chance(50) ? u("PEDIU DESLIGAMENTO") : u("MUDOU DE CIDADE")) : QVariant(),
                r.chance(10) ? QVariant(u("PREFERE CORRIDAS CURTAS")) : QVariant(),
                plate,
                p.category,
                1 + r.below(count(Models)),
                1 + r.below(count(Colours)),
                1 + r.below(count(Conditions)),
                r.chance(85) ? 1 : 1 + r.below(count(Papers)),
                cityOf(k) + 1,
                u("SDS/") + u(city.uf),
                1 + r.below(count(Cities)),
                stamp(QDateTime(born.addYears(18 + r.below(5)), QTime(0, 0))),
                QString::number(2003 + r.below(20)),
                cityOf(k) + 1});
    }
    // ci is the index into plans() and is read back by rentals(). A rental id is d * 100 + ci + 1,
    // so the plan list must stay under 100 entries for planOf to recover ci.
    exec(QStringLiteral("CREATE TEMP TABLE rv_demo_escala (ci INTEGER PRIMARY KEY, matricula INTEGER, radio INTEGER, "
                        "categoria INTEGER, taxa DECIMAL(12,2), hora INTEGER, horas INTEGER, padrao INTEGER, "
                        "ultimo INTEGER, aberta INTEGER)"));
    // plans() reads only m_size and constants, so this second call gives the same list in the same
    // order as the loop above.
    const QList<Plan> all = plans();
    for (int ci = 0; ci < all.size(); ++ci) {
        const Plan &p = all[ci];
        // Category 1 pays 10 reais a day, category 2 pays 6, and any other category pays nothing.
        // Rentals with a zero fee produce no account movements or cash entries, because those
        // queries keep only positive values.
        const Money fee = Money::fromReais(p.category == 1 ? 10 : p.category == 2 ? 6 : 0);
        insert(QStringLiteral("rv_demo_escala"),
               {QStringLiteral("ci"), QStringLiteral("matricula"), QStringLiteral("radio"), QStringLiteral("categoria"),
                QStringLiteral("taxa"), QStringLiteral("hora"), QStringLiteral("horas"), QStringLiteral("padrao"),
                QStringLiteral("ultimo"), QStringLiteral("aberta")},
               {ci, p.matricula, p.radio, p.category, QVariant::fromValue(fee), p.hour, p.hours, p.pattern, p.lastDay,
                p.holdsAtEnd ? 1 : 0});
    }
}

// Employees, who take advances from the cash book.
void Loader::employees()
{
    // The fixed seed makes every load produce the same employees.
    Random r(606);
    const QDateTime employed(QDate(2015, 3, 2), QTime(9, 0));
    // The ids 1 to 5 are the values cashBook() matches through (d + 3 * id) % 12 = 0 when it
    // spreads the advances over the days.
    for (int e = 1; e <= 5; ++e) {
        const QString name = u(r.pick(FirstNames)) + QLatin1Char(' ') + u(r.pick(Surnames)) + QLatin1Char(' ')
            + u(r.pick(Surnames));
        const int k = r.below(m_size.neighbourhoods);
        // Each employee lives on the first street of a random neighbourhood.
        const Street &street = streetOf(k, 0);
        insert(QStringLiteral("tb_funcionario"),
               {QStringLiteral("id_funcionario"), QStringLiteral("nm_funcionario"), QStringLiteral("ds_endereco"),
                QStringLiteral("ds_bairro"), QStringLiteral("ds_email"), QStringLiteral("nr_telefone"),
                QStringLiteral("nr_celular"), QStringLiteral("dt_cadastro")},
               {e, name, u(street.kind->word) + QLatin1Char(' ') + street.name + QStringLiteral(", %1").arg(1 + r.below(900)),
                neighbourhoodName(k), QStringLiteral("funcionario%1@ravelto.com.br").arg(e), 30000000 + r.below(9999999),
                90000000 + r.below(9999999), stamp(employed.addDays(r.below(2000)))});
    }
}

} // namespace rv::db::demo
