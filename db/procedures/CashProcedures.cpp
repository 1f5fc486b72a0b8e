// The cash book: entries, the cash reports, the yearly summary, employees and
// their advances.
#include "Registration.h"
#include "ProcedureSupport.h"

#include "data/Errors.h"

#include <array>

namespace rv::db {

namespace {

// Columns of both cash reports, in the order of the values of each Row built in cashReport; a
// column added here needs a value at the same place in that Row.
const Columns CashReportColumns{{QStringLiteral("HORA"), FieldKind::FixedText},
                                {QStringLiteral("DS_TIPO_LANCAMENTO"), FieldKind::FixedText},
                                {QStringLiteral("VL_LANCAMENTO"), FieldKind::Decimal},
                                {QStringLiteral("NR_MATRICULA"), FieldKind::Integer},
                                {QStringLiteral("Nm_Usuario"), FieldKind::FixedText},
                                {QStringLiteral("VL_DESPESA"), FieldKind::Decimal},
                                {QStringLiteral("VL_RECEITA"), FieldKind::Decimal},
                                {QStringLiteral("VL_SALDO"), FieldKind::Decimal},
                                {QStringLiteral("Fl_Receita"), FieldKind::Boolean},
                                {QStringLiteral("DT_LANCAMENTO"), FieldKind::DateTime}};

// Columns of the yearly summary, filled by position from the Row appended per month in
// yearSummary: month number 1 to 12, entry count, income, month name and status.
const Columns YearSummaryColumns{{QStringLiteral("mesId"), FieldKind::Integer},
                                 {QStringLiteral("lancamentos"), FieldKind::Integer},
                                 {QStringLiteral("receita"), FieldKind::Decimal},
                                 {QStringLiteral("Mes"), FieldKind::FixedText},
                                 {QStringLiteral("Status"), FieldKind::FixedText}};

// Columns of the advances list; they follow the select list of the query in employeeAdvances
// position by position.
const Columns AdvanceColumns{{QStringLiteral("NM_FUNCIONARIO"), FieldKind::FixedText},
                             {QStringLiteral("DT_LANCAMENTO"), FieldKind::DateTime},
                             {QStringLiteral("VL_LANCAMENTO"), FieldKind::Decimal},
                             {QStringLiteral("DS_TIPO_LANCAMENTO"), FieldKind::FixedText}};

// Indexed from zero, so month m reads MonthNames[m - 1]; month 3 gives "MARÇO". The names are
// turned into text with QString::fromUtf8.
const std::array<const char *, 12> MonthNames{"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// pri_movimento_Caixa: one entry in a cash book: the book, the kind of entry,
// the amount, the courier concerned (or none), the user who records it and,
// for an advance, the employee. Stamped with the database's time.
std::optional<RowSet> cashEntry(ServerContext &ctx, const ProcedureArgs &a)
{
    // Arguments are read by position, in the order the parameters are registered for
    // pri_movimento_Caixa below.
    const qint64 book = requiredInteger(a, 0, QStringLiteral("@PIdCaixa"));
    const qint64 kind = requiredInteger(a, 1, QStringLiteral("@PIdTipoLancamento"));
    const Money value = requiredMoney(a, 2, QStringLiteral("@PVlLancamento"));
    // The courier (index 3) and the employee (index 5) are optional: when absent, their existence
    // checks are skipped and orNull writes them as NULL.
    const std::optional<qint64> matricula = a.integer(3);
    const qint64 user = requiredInteger(a, 4, QStringLiteral("@PCdUsuario"));
    const std::optional<qint64> employee = a.integer(5);
    // Zero and negative amounts are refused before any lookup. Whether an entry counts as income
    // or expense comes from the kind's fl_receita flag, not from a sign, as cashReport reads it.
    if (!value.isPositive())
        throw DatabaseError(QStringLiteral("O valor do lançamento deve ser maior que zero."));
    // An invalid scalar result is taken as no matching row.
    auto exists = [&ctx](const char *sql, qint64 id) {
        return ctx.scalar(QString::fromLatin1(sql), {qlonglong(id)}).isValid();
    };
    // Each referenced id is checked in turn and the first missing one stops the entry with an
    // error naming it; the insert runs only when every check passes.
    if (!exists("select id_caixa from tb_caixa where id_caixa = ?", book))
        throw DatabaseError(QStringLiteral("Caixa %1 não cadastrado.").arg(book));
    if (!exists("select id_tipo_lancamento from tb_tipo_lancamento where id_tipo_lancamento = ?", kind))
        throw DatabaseError(QStringLiteral("Tipo de lançamento %1 não cadastrado.").arg(kind));
    if (matricula && !exists("select Nr_Matricula from tb_motoqueiro where Nr_Matricula = ?", *matricula))
        throw DatabaseError(QStringLiteral("Motoqueiro %1 não cadastrado.").arg(*matricula));
    if (!exists("select id_usuario from usuario where id_usuario = ?", user))
        throw DatabaseError(QStringLiteral("Usuário %1 não cadastrado.").arg(user));
    if (employee && !exists("select id_funcionario from tb_funcionario where id_funcionario = ?", *employee))
        throw DatabaseError(QStringLiteral("Funcionário %1 não cadastrado.").arg(*employee));
    // dt_lancamento is not in the column list, so the table supplies it.
    ctx.exec(QStringLiteral("insert into tb_movimento_caixa (id_caixa, id_tipo_lancamento, vl_lancamento, nr_matricula, "
                            "id_usuario, id_funcionario) values (?, ?, ?, ?, ?, ?)"),
             {qlonglong(book), qlonglong(kind), amount(value), orNull(matricula), qlonglong(user), orNull(employee)});
    // No rows are returned; the procedure is registered without result columns.
    return std::nullopt;
}

// A telephone number as the employee registration takes it: digits only,
// converted to an integer; anything else (an empty text included) refuses
// the registration naming the field.
qint64 telephone(const ProcedureArgs &a, int index, const QString &field)
{
    // A value that already arrived as non-text is taken as an integer directly, without the digit
    // check below.
    const BoundValue &raw = a.raw(index);
    if (!raw.isNull() && raw.value.typeId() != QMetaType::QString)
        return *a.integer(index);
    // The text is trimmed first, so " 33334444 " is accepted; a null argument becomes empty text
    // and is refused.
    const QString text = raw.isNull() ? QString() : raw.value.toString().trimmed();
    bool digits = !text.isEmpty();
    for (const QChar c : text)
        digits = digits && c.isDigit() && c.unicode() < 128;
    bool ok = false;
    // When digits is false, ok stays false and the error below fires; toLongLong also leaves ok
    // false when the text overflows qint64.
    const qint64 number = digits ? text.toLongLong(&ok) : 0;
    // Numbers above 2147483647, the largest 32-bit int, are refused: "21987654321" is rejected
    // while "987654321" passes.
    if (!ok || number > 2147483647)
        throw DatabaseError(QStringLiteral("%1 inválido: '%2'. Informe somente os dígitos do número.").arg(field, text));
    return number;
}

// PROC_CAD_FUNCIONARIO: registers an employee.
std::optional<RowSet> registerEmployee(ServerContext &ctx, const ProcedureArgs &a)
{
    // A null name becomes empty text, and a name of blanks only is refused after trimming; the
    // name is stored trimmed.
    const QString name = a.text(0).value_or(QString()).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("Informe o nome do funcionário."));
    // The phone is checked before the mobile, so when both are bad the error names the phone.
    const qint64 phone = telephone(a, 3, QStringLiteral("Telefone"));
    const qint64 mobile = telephone(a, 4, QStringLiteral("Celular"));
    // Address, district and e-mail pass through unchecked and are stored as NULL when absent.
    ctx.exec(QStringLiteral("insert into tb_funcionario (nm_funcionario, ds_endereco, ds_bairro, nr_telefone, "
                            "nr_celular, ds_email) values (?, ?, ?, ?, ?, ?)"),
             {name, orNull(a.text(1)), orNull(a.text(2)), qlonglong(phone), qlonglong(mobile), orNull(a.text(5))});
    return std::nullopt;
}

// PRS_CONSULTA_CAIXA_RELATORIO and PRS_CONSULTA_CAIXA_PERIODO: the entries of
// the period in the order they were made, each split into its income and
// expense part, with the balance of the period so far (income minus expense
// from the first entry of the period on; the report starts from zero).
std::optional<RowSet> cashReport(ServerContext &ctx, const ProcedureArgs &a)
{
    // A period that period() cannot produce yields the empty result with the right columns instead
    // of an error.
    const std::optional<Period> p = period(a, 0, 1);
    if (!p)
        return emptyResult(CashReportColumns);
    // Ordering by date, then id, keeps entries with the same timestamp in insertion order, so the
    // running balance comes out the same each time. The inner joins leave out entries whose kind
    // or user row is missing; the user's login stands in when nm_usuario is null.
    const RowSet entries = ctx.query(
        QStringLiteral("select c.dt_lancamento, t.ds_tipo_lancamento, c.vl_lancamento, c.nr_matricula, "
                       "coalesce(u.nm_usuario, u.usuario), t.fl_receita "
                       "from tb_movimento_caixa c "
                       "join tb_tipo_lancamento t on t.id_tipo_lancamento = c.id_tipo_lancamento "
                       "join usuario u on u.id_usuario = c.id_usuario "
                       "where c.dt_lancamento between ? and ? "
                       "order by c.dt_lancamento, c.id_movimento_caixa"),
        {p->from, p->to},
        {FieldKind::DateTime, FieldKind::Text, FieldKind::Decimal, FieldKind::Integer, FieldKind::Text,
         FieldKind::Boolean});
    RowSet out;
    Money balance;
    for (const Row &e : entries.rows) {
        const QDateTime at = e[0].toDateTime();
        const Money value = moneyOf(e[2]);
        const bool income = e[5].toBool();
        // Income 100, expense 30, income 50 give balances 100, 70 and 120.
        balance += income ? value : -value;
        // Seconds are dropped from HORA; the full timestamp goes last. The value lands in
        // VL_RECEITA or VL_DESPESA, the other getting zero: an expense of 30 gives VL_DESPESA 30
        // and VL_RECEITA 0.
        out.rows.append(Row{QString::asprintf("%02d:%02d", at.time().hour(), at.time().minute()), e[1], amount(value), e[3], e[4],
                            amount(income ? Money() : value), amount(income ? value : Money()), amount(balance),
                            income, at});
    }
    return shaped(CashReportColumns, out);
}

// proc_rel_Caixa_Anual: one row per month of the year. The goal of a month is
// the income of the month before (January: December of the year before); the
// status tells how the month stands against it.
std::optional<RowSet> yearSummary(ServerContext &ctx, const ProcedureArgs &a)
{
    // A missing year or one outside 1753 to 9998 gives the empty summary instead of an error.
    const std::optional<qint64> year = a.integer(0);
    if (!year || *year < 1753 || *year > 9998)
        return emptyResult(YearSummaryColumns);
    // Only income is summed per month; the count covers every entry, expenses included.
    struct Month {
        qint64 entries = 0;
        Money income;
    };
    // The range runs from midnight of the first day up to, not including, the first day of the
    // next month, so an entry at 00:00 on the 1st belongs to that month only. coalesce gives 0
    // income for a month without income entries.
    auto monthTotals = [&ctx](const QDate &first) {
        const RowSet r = ctx.query(
            QStringLiteral("select count(*), coalesce(%1, 0) "
                           "from tb_movimento_caixa c "
                           "join tb_tipo_lancamento t on t.id_tipo_lancamento = c.id_tipo_lancamento "
                           "where c.dt_lancamento >= ? and c.dt_lancamento < ?")
                .arg(amountSumSql(QStringLiteral("case when t.fl_receita then c.vl_lancamento else 0 end"))),
            {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0))});
        // Read with value() rather than [] so an empty result does not index out of range.
        return Month{r.rows.value(0).value(0).toLongLong(), moneyOf(r.rows.value(0).value(1))};
    };
    // The status follows the database's clock, compared by month through each month's first day.
    const QDate today = ctx.now().date();
    const QDate thisMonth(today.year(), today.month(), 1);
    Month previous = monthTotals(QDate(int(*year) - 1, 12, 1));
    RowSet out;
    for (int m = 1; m <= 12; ++m) {
        const QDate first(int(*year), m, 1);
        const Month month = monthTotals(first);
        QString status;
        // The order matters: the current and future months get their status from the calendar even
        // with entries; only past months are measured. Against a goal of 500, income 500 is META
        // ATINGIDA and 499 ABAIXO DA META.
        if (first > thisMonth)
            status = QStringLiteral("A REALIZAR");
        else if (first == thisMonth)
            status = QStringLiteral("EM ANDAMENTO");
        else if (month.entries == 0)
            status = QStringLiteral("SEM MOVIMENTO");
        else if (month.income >= previous.income)
            status = QStringLiteral("META ATINGIDA");
        else
            status = QStringLiteral("ABAIXO DA META");
        out.rows.append(Row{m, month.entries, amount(month.income), QString::fromUtf8(MonthNames[m - 1]), status});
        // previous moves on even after a month without movement, so the next month's goal is 0 and
        // any entries there, even expenses only, reach it.
        previous = month;
    }
    return shaped(YearSummaryColumns, out);
}

// proc_vale_funcionario: the entries made for one employee, named as the
// list shows the name (without regard to case or trailing blanks), within
// the period.
std::optional<RowSet> employeeAdvances(ServerContext &ctx, const ProcedureArgs &a)
{
    // Both the period and the name are required; either missing gives the empty result.
    const std::optional<Period> p = period(a, 0, 1);
    const std::optional<QString> name = a.text(2);
    if (!p || !name)
        return emptyResult(AdvanceColumns);
    QVariantList args;
    // Every employee is read and compared with sameServerText here, so the matching rule is that
    // helper's, not the database's. Employees sharing the name all have their ids collected.
    const RowSet employees = ctx.query(QStringLiteral("select id_funcionario, nm_funcionario from tb_funcionario"));
    for (const Row &e : employees.rows)
        if (sameServerText(e.value(1).toString(), *name))
            args << e.value(0).toLongLong();
    // Without a match the second query is skipped, which also avoids an empty "in ()" list.
    if (args.isEmpty())
        return emptyResult(AdvanceColumns);
    // One placeholder per id; the ids come first and the two period bounds after, matching the
    // order of the ? marks in the statement.
    const QStringList marks(args.size(), QStringLiteral("?"));
    args << p->from << p->to;
    // The inner join on tb_funcionario lists only entries tied to an employee, oldest first.
    return shaped(AdvanceColumns,
                  ctx.query(QStringLiteral("select f.nm_funcionario, c.dt_lancamento, c.vl_lancamento, "
                                           "t.ds_tipo_lancamento from tb_movimento_caixa c "
                                           "join tb_funcionario f on f.id_funcionario = c.id_funcionario "
                                           "join tb_tipo_lancamento t on t.id_tipo_lancamento = c.id_tipo_lancamento "
                                           "where c.id_funcionario in (%1) and c.dt_lancamento between ? and ? "
                                           "order by c.dt_lancamento, c.id_movimento_caixa")
                                .arg(marks.join(QLatin1Char(','))),
                            args));
}

} // namespace

// Each add gives the procedure name, its parameters in positional order, two flags, the handler
// and the result columns.
void registerCashProcedures(ProcedureRegistry &registry)
{
    // The period bounds are declared as text and converted by period() in each handler.
    const QList<ProcedureParam> periodParams{{QStringLiteral("@PDtInicial"), FieldKind::Text},
                                             {QStringLiteral("@PDtFinal"), FieldKind::Text}};
    // This order fixes the indexes cashEntry reads: index 3 is @PNrMatricula, index 5
    // @PIdFuncionario.
    registry.add({QStringLiteral("pri_movimento_Caixa"),
                  {{QStringLiteral("@PIdCaixa"), FieldKind::Integer},
                   {QStringLiteral("@PIdTipoLancamento"), FieldKind::SmallInt},
                   {QStringLiteral("@PVlLancamento"), FieldKind::Decimal},
                   {QStringLiteral("@PNrMatricula"), FieldKind::Integer},
                   {QStringLiteral("@PCdUsuario"), FieldKind::Integer},
                   {QStringLiteral("@PIdFuncionario"), FieldKind::Integer}},
                  true, false, cashEntry, {}});
    // @TELEFONE and @CELULAR are declared Integer, though telephone() also accepts text values.
    registry.add({QStringLiteral("PROC_CAD_FUNCIONARIO"),
                  {{QStringLiteral("@NOME"), FieldKind::Text},
                   {QStringLiteral("@ENDERECO"), FieldKind::Text},
                   {QStringLiteral("@BAIRRO"), FieldKind::Text},
                   {QStringLiteral("@TELEFONE"), FieldKind::Integer},
                   {QStringLiteral("@CELULAR"), FieldKind::Integer},
                   {QStringLiteral("@EMAIL"), FieldKind::Text}},
                  true, true, registerEmployee, {}});
    // Both report names share one handler and one shape, so they give the same rows for the same
    // period.
    registry.add({QStringLiteral("PRS_CONSULTA_CAIXA_RELATORIO"), periodParams, false, false, cashReport,
                  CashReportColumns});
    registry.add({QStringLiteral("PRS_CONSULTA_CAIXA_PERIODO"), periodParams, false, false, cashReport,
                  CashReportColumns});
    registry.add({QStringLiteral("proc_rel_Caixa_Anual"), {{QStringLiteral("@PAno"), FieldKind::Integer}}, false,
                  false, yearSummary, YearSummaryColumns});
    // The dates sit at 0 and 1 and the name at 2, the indexes employeeAdvances reads.
    registry.add({QStringLiteral("proc_vale_funcionario"),
                  {{QStringLiteral("@PDtInicial"), FieldKind::Text},
                   {QStringLiteral("@PDtFinal"), FieldKind::Text},
                   {QStringLiteral("@PNmFuncionario"), FieldKind::Text}},
                  false, false, employeeAdvances, AdvanceColumns});
}

} // namespace rv::db
