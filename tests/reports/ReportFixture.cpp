/*
 * Builds, for the report tests, a test database with one plain table per report result. On top of
 * it sits a connection whose procedure registry answers the cash module's two procedures from
 * those tables. It also makes a temporary working folder holding a copy of the report projects,
 * the five report modules, and the held results each module reads through its connection names,
 * with every module's previews sent to capture. The constructor's order is needed: the tables
 * exist before anything reads them, and the current folder switches to the copy only after the
 * projects are copied. The destructor switches back. The remaining functions add rows, remove or
 * restore the project copy, and read a PDF's text with pdftotext.
 */
#include "ReportFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace rv::test {

namespace {

// The cash module's two procedures, answered from the fixture's tables.
const ProcedureRegistry &cashProcedures()
{
    // The registry is built once, on first use, and shared by every fixture. Its procedures
    // therefore capture only their column lists, by value, and no fixture state.
    static const ProcedureRegistry registry = [] {
        ProcedureRegistry r;
        // These columns are declared in the same order the select below lists them, since kinds
        // and names are matched by position.
        const QList<ResultColumn> cash{{QStringLiteral("HORA"), FieldKind::FixedText},
                                       {QStringLiteral("DS_TIPO_LANCAMENTO"), FieldKind::FixedText},
                                       {QStringLiteral("VL_LANCAMENTO"), FieldKind::Decimal},
                                       {QStringLiteral("NR_MATRICULA"), FieldKind::Integer},
                                       {QStringLiteral("Nm_Usuario"), FieldKind::FixedText},
                                       {QStringLiteral("VL_DESPESA"), FieldKind::Decimal},
                                       {QStringLiteral("VL_RECEITA"), FieldKind::Decimal},
                                       {QStringLiteral("VL_SALDO"), FieldKind::Decimal},
                                       {QStringLiteral("Fl_Receita"), FieldKind::Boolean},
                                       {QStringLiteral("DT_LANCAMENTO"), FieldKind::DateTime}};
        // The procedure ignores its arguments, so any date range returns every caixa_rel row in
        // insertion order.
        ProcedureDef caixa{QStringLiteral("PRS_CONSULTA_CAIXA_RELATORIO"),
                           {{QStringLiteral("@datainicial"), FieldKind::Text},
                            {QStringLiteral("@datafinal"), FieldKind::Text}},
                           false,
                           false,
                           [cash](ServerContext &ctx, const ProcedureArgs &) -> std::optional<RowSet> {
                               // The column kinds come from the declared list, so the query
                               // converts each value the way the report expects.
                               QList<FieldKind> kinds;
                               for (const ResultColumn &c : cash)
                                   kinds << c.kind;
                               RowSet rows = ctx.query(
                                   QStringLiteral("select HORA, DS_TIPO_LANCAMENTO, VL_LANCAMENTO, NR_MATRICULA, "
                                                  "Nm_Usuario, VL_DESPESA, VL_RECEITA, VL_SALDO, Fl_Receita, DT_LANCAMENTO "
                                                  "from caixa_rel order by seq"),
                                   {}, kinds);
                               // The declared columns replace whatever the query reported, so the
                               // names and kinds are the same on either backend.
                               rows.columns = cash;
                               return rows;
                           },
                           cash};
        r.add(caixa);
        const QList<ResultColumn> year{{QStringLiteral("mesId"), FieldKind::Integer},
                                       {QStringLiteral("lancamentos"), FieldKind::Integer},
                                       {QStringLiteral("receita"), FieldKind::Decimal},
                                       {QStringLiteral("Mes"), FieldKind::FixedText},
                                       {QStringLiteral("Status"), FieldKind::FixedText}};
        // The annual procedure also ignores its @ano argument and returns every month row, ordered
        // by mesId.
        ProcedureDef anual{QStringLiteral("proc_rel_Caixa_Anual"),
                           {{QStringLiteral("@ano"), FieldKind::Integer}},
                           false,
                           false,
                           [year](ServerContext &ctx, const ProcedureArgs &) -> std::optional<RowSet> {
                               RowSet rows = ctx.query(
                                   QStringLiteral("select mesId, lancamentos, receita, Mes, Status from caixa_anual "
                                                  "order by mesId"),
                                   {},
                                   {FieldKind::Integer, FieldKind::Integer, FieldKind::Decimal, FieldKind::FixedText,
                                    FieldKind::FixedText});
                               rows.columns = year;
                               return rows;
                           },
                           year};
        r.add(anual);
        return r;
    }();
    return registry;
}

void copyFolder(const QString &from, const QString &to)
{
    // Only files at the top level are copied; subfolders are not. QFile::copy does not overwrite a
    // file that already exists.
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), QDir(to).filePath(name));
}

// Parameters the screens set, added to a result whose fixture statement needs none.
void addParam(HeldResult &held, const QString &name, const QVariant &value)
{
    // Each parameter is declared as text. An Int or LongLong value is then set as an integer, and
    // anything else as its string. For example, 12 becomes an integer and a date text stays a
    // string.
    Param p(name, FieldKind::Text);
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        p.setAsInteger(value.toLongLong());
    else
        p.setAsString(value.toString());
    // The parameter is appended after any declared ones, so a report or screen can read it by
    // name.
    held.params().append(p);
}

} // namespace

ReportFixture::ReportFixture(Backend backend)
{
    m_database = std::make_unique<TestDatabase>(backend);
    // The connection uses the database's settings and the cash procedures, so the cash module's
    // calls reach the tables created next.
    m_connection = std::make_unique<Connection>(m_database->settings(), &cashProcedures());
    createTables();
    // The previous folder is saved before the switch below, and the destructor restores it.
    m_previousFolder = QDir::currentPath();
    copyProjects();
    QDir::setCurrent(m_folder.path());

    // Only the cash module is given the connection. The others read only the held results bound to
    // them in createResults.
    financeiro = std::make_unique<TRVFINANCEIRO>(*m_connection);
    motoqueiro = std::make_unique<TRVMOTOQUEIRO>();
    pedidos = std::make_unique<TRVPEDIDOS>();
    radio = std::make_unique<TrvRadio>();
    adm = std::make_unique<TRMAdm>();
    // The results are created after the modules because createResults binds them to those modules.
    createResults();
    // Every module's preview goes to capture instead of opening a window, so the tests can inspect
    // what was generated.
    for (ReportModule *m : std::initializer_list<ReportModule *>{financeiro.get(), motoqueiro.get(), pedidos.get(),
                                                                  radio.get(), adm.get()})
        m->setPreview(&capture);
}

ReportFixture::~ReportFixture()
{
    QDir::setCurrent(m_previousFolder);
    // The cash module is released here, before the members destroyed after this body, among them
    // the connection it was given.
    financeiro.reset();
}

QString ReportFixture::projectPath(const QString &fileName) const
{
    return QDir(m_folder.path()).filePath(QStringLiteral("RELATORIOS/") + fileName);
}

void ReportFixture::removeProjects()
{
    // Deletes the whole copied projects folder, so a test can run a report whose project file is
    // missing; copyProjects puts it back.
    QDir(QDir(m_folder.path()).filePath(QStringLiteral("RELATORIOS"))).removeRecursively();
}

void ReportFixture::copyProjects()
{
    copyFolder(QStringLiteral(RAVELTO_REPORT_PROJECTS_DIR), QDir(m_folder.path()).filePath(QStringLiteral("RELATORIOS")));
}

void ReportFixture::exec(const QString &sql, const QVariantList &args)
{
    // Statements run straight on the server side of the connection, with no held result involved.
    m_connection->serverExec(sql, args);
}

void ReportFixture::createTables()
{
    exec(QStringLiteral("create table caixa_rel (seq integer primary key, HORA char(6), DS_TIPO_LANCAMENTO char(100), "
                        "VL_LANCAMENTO decimal(12,2), NR_MATRICULA integer, Nm_Usuario char(100), "
                        "VL_DESPESA decimal(12,2), VL_RECEITA decimal(12,2), VL_SALDO decimal(13,2), Fl_Receita integer, "
                        "DT_LANCAMENTO timestamp)"));
    exec(QStringLiteral("create table caixa_anual (mesId integer, lancamentos integer, receita decimal(32,2), "
                        "Mes char(9), Status char(20))"));
    exec(QStringLiteral("create table extrato_diaria (NR_MATRICULA integer, ID_MOVIMENTACAO integer, "
                        "ID_TIPO_LANCAMENTO smallint, DT_LANCAMENTO timestamp, VL_LANCAMENTO decimal(12,2), "
                        "ID_FUNCIONARIO integer)"));
    exec(QStringLiteral("create table moto_turno (NR_MATRICULA integer, NM_MOTOQUEIRO char(50), TURNO char(20))"));
    exec(QStringLiteral("create table pedido_rel (ID_PEDIDO integer, TELEFONE integer, SOLICITANTE char(50), "
                        "\"ENDEREÇO\" varchar(123), ANTIGA char(20), BAIRRO char(50), TRAJETO varchar(510), "
                        "VALOR decimal(18,0), CATEGORIA_TELEFONE char(30), USUARIO char(20), OBS char(200), "
                        "hora char(5), datacad timestamp, ID_MOTOQUEIRO char(4))"));
    // The absent radios as the server may return them: no serial number column.
    exec(QStringLiteral("create table radio_ausente (Cd_Radio integer, Nr_Matricula integer, Nm_Motoqueiro char(50), "
                        "Dt_Locacao timestamp)"));
    exec(QStringLiteral("create table trajeto_rel (ID_TRAJETO integer, TRAJETO varchar(510), valorDia decimal(19,4), "
                        "ValorNoite decimal(19,4), PONTO char(50), DATACAD timestamp)"));
    exec(QStringLiteral("create table bairro_turno (bairro char(50), Total integer)"));
    exec(QStringLiteral("create table vale_funcionario (NM_FUNCIONARIO char(100), DT_LANCAMENTO timestamp, "
                        "VL_LANCAMENTO decimal(12,2), DS_TIPO_LANCAMENTO char(100))"));
}

void ReportFixture::createResults()
{
    Connection &c = *m_connection;
    // This result declares no columns. Its three parameters are added only so they can be read by
    // name, since the statement has no placeholders.
    cdsExtratodiaria = std::make_unique<HeldResult>(
        c, QStringLiteral("cdsExtratodiaria"), QStringLiteral("select * from extrato_diaria order by DT_LANCAMENTO"));
    addParam(*cdsExtratodiaria, QStringLiteral("Moto"), 12);
    addParam(*cdsExtratodiaria, QStringLiteral("DataInicio"), QStringLiteral("2024/01/03 00:00:00"));
    addParam(*cdsExtratodiaria, QStringLiteral("DataFim"), QStringLiteral("2024/31/03 23:59:59"));

    cdsRelMotoTurno = std::make_unique<HeldResult>(c, QStringLiteral("cdsRelMotoTurno"),
                                                   QStringLiteral("select * from moto_turno order by NR_MATRICULA"));
    addParam(*cdsRelMotoTurno, QStringLiteral("Turno"), QStringLiteral("NOITE "));

    // This result declares its columns, starting with a record-number column, and VALOR is marked
    // as currency.
    cdspedidodata = std::make_unique<HeldResult>(
        c, QStringLiteral("cdspedidodata"), QStringLiteral("select * from pedido_rel order by ID_PEDIDO"),
        QList<ParamDecl>{},
        QList<ColumnDecl>{col::recNo(QStringLiteral("Recno")), col::integer(QStringLiteral("ID_PEDIDO")),
                          col::integer(QStringLiteral("TELEFONE")), col::fixed(QStringLiteral("SOLICITANTE"), 50),
                          col::text(QStringLiteral("ENDEREÇO"), 123), col::fixed(QStringLiteral("ANTIGA"), 20),
                          col::fixed(QStringLiteral("BAIRRO"), 50), col::text(QStringLiteral("TRAJETO"), 510),
                          col::decimal(QStringLiteral("VALOR"), 18, 0).currency(),
                          col::fixed(QStringLiteral("CATEGORIA_TELEFONE"), 30), col::fixed(QStringLiteral("USUARIO"), 20),
                          col::fixed(QStringLiteral("OBS"), 200), col::fixed(QStringLiteral("hora"), 5),
                          col::dateTime(QStringLiteral("datacad")), col::fixed(QStringLiteral("ID_MOTOQUEIRO"), 4)});
    addParam(*cdspedidodata, QStringLiteral("dataInicial"), QStringLiteral("2024/15/03 00:00:00"));
    addParam(*cdspedidodata, QStringLiteral("Datafinal"), QStringLiteral("2024/16/03 23:59:59"));

    cdsRadioAusentes = std::make_unique<HeldResult>(c, QStringLiteral("cdsRadioAusentes"),
                                                    QStringLiteral("select * from radio_ausente order by Cd_Radio"));

    // This is the one result with a real placeholder. "CENTRO%" matches every row addTrajetos
    // writes, as each TRAJETO starts with "CENTRO / ".
    cdsTbTrajeto = std::make_unique<HeldResult>(
        c, QStringLiteral("cdsTbTrajeto"), QStringLiteral("select * from trajeto_rel where TRAJETO like :pTrajeto order by ID_TRAJETO"),
        QList<ParamDecl>{{QStringLiteral("pTrajeto"), FieldKind::Text}},
        QList<ColumnDecl>{col::text(QStringLiteral("TRAJETO"), 510), col::money(QStringLiteral("valorDia")),
                          col::money(QStringLiteral("ValorNoite")), col::fixed(QStringLiteral("PONTO"), 50),
                          col::dateTime(QStringLiteral("DATACAD")), col::integer(QStringLiteral("ID_TRAJETO")).required(),
                          col::recNo(QStringLiteral("RecNO"))});
    cdsTbTrajeto->paramByName(QStringLiteral("pTrajeto")).setAsString(QStringLiteral("CENTRO%"));

    cdsRelBairroTurno = std::make_unique<HeldResult>(c, QStringLiteral("cdsRelBairroTurno"),
                                                     QStringLiteral("select * from bairro_turno order by Total desc"));
    addParam(*cdsRelBairroTurno, QStringLiteral("dataI"), QStringLiteral("2024/09/03 19:00:00"));
    addParam(*cdsRelBairroTurno, QStringLiteral("dataF"), QStringLiteral("2024/10/03 06:59:59"));

    // The last three columns are required, and VL_LANCAMENTO is marked as currency.
    cdsRelValeFuncionario = std::make_unique<HeldResult>(
        c, QStringLiteral("cdsRelValeFuncionario"),
        QStringLiteral("select * from vale_funcionario order by DT_LANCAMENTO"), QList<ParamDecl>{},
        QList<ColumnDecl>{col::fixed(QStringLiteral("NM_FUNCIONARIO"), 100),
                          col::dateTime(QStringLiteral("DT_LANCAMENTO")).required(),
                          col::decimal(QStringLiteral("VL_LANCAMENTO"), 12, 2).currency().required(),
                          col::fixed(QStringLiteral("DS_TIPO_LANCAMENTO"), 100).required()});
    addParam(*cdsRelValeFuncionario, QStringLiteral("dataI"), QStringLiteral("2024/01/03 00:00:00"));
    addParam(*cdsRelValeFuncionario, QStringLiteral("dataF"), QStringLiteral("2024/31/03 23:59:59"));
    addParam(*cdsRelValeFuncionario, QStringLiteral("Funcionario"), QStringLiteral("todos"));

    // Each connection name is bound to a function that returns the result when asked, so the
    // module reads the fixture's current object. RvDsPedidoData and RvDsPedido1data share one
    // result.
    motoqueiro->bind(QStringLiteral("RvDsMotoqueiro"), [this] { return cdsExtratodiaria.get(); });
    motoqueiro->bind(QStringLiteral("RvDsMotoqueiroTurno"), [this] { return cdsRelMotoTurno.get(); });
    pedidos->bind(QStringLiteral("RvDsPedidoData"), [this] { return cdspedidodata.get(); });
    pedidos->bind(QStringLiteral("RvDsPedido1data"), [this] { return cdspedidodata.get(); });
    radio->bind(QStringLiteral("RvDsRadio"), [this] { return cdsRadioAusentes.get(); });
    adm->bind(QStringLiteral("RvDsTrajeto"), [this] { return cdsTbTrajeto.get(); });
    adm->bind(QStringLiteral("RvDsRelBairroTurno"), [this] { return cdsRelBairroTurno.get(); });
    adm->bind(QStringLiteral("RvDsRelfuncionario"), [this] { return cdsRelValeFuncionario.get(); });
}

// Each entry takes the next sequence number, so the cash procedure returns entries in the order
// they were added.
void ReportFixture::addCashEntry(const QString &hora, const QString &kind, double amount, const QVariant &courier,
                                 const QString &user, double expense, double income, double balance)
{
    // Every entry on 15/03/2024, at its time.
    const QTime time = QTime::fromString(hora.trimmed(), QStringLiteral("HH:mm"));
    // Fl_Receita is 1 when income is above zero. A time that does not parse as HH:mm after
    // trimming gives midnight.
    exec(QStringLiteral("insert into caixa_rel values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {++m_cashSeq, hora, kind, amount, courier, user, expense, income, balance, income > 0 ? 1 : 0,
          QDateTime(QDate(2024, 3, 15), time.isValid() ? time : QTime(0, 0))});
}

void ReportFixture::addTrajetos(int count)
{
    const QStringList places{QStringLiteral("JARDIM AMÉRICA"), QStringLiteral("VILA NOVA"), QStringLiteral("SÃO JOSÉ"),
                             QStringLiteral("BOA VISTA"), QStringLiteral("ALTO DA SERRA")};
    // All the inserts run inside one transaction.
    exec(QStringLiteral("BEGIN"));
    // Row 1 gets "CENTRO / VILA NOVA 1", 9.0 and 13.5, "PONTO CENTRAL" and 2 February 2009 at
    // 10:00. Rows divisible by 3 get an empty PONTO. Month and day stay within 1 to 12 and 1 to
    // 28.
    for (int i = 1; i <= count; ++i)
        exec(QStringLiteral("insert into trajeto_rel values (?, ?, ?, ?, ?, ?)"),
             {i, QStringLiteral("CENTRO / %1 %2").arg(places[i % places.size()]).arg(i), 8.0 + (i % 7),
              12.5 + (i % 7), i % 3 ? QStringLiteral("PONTO CENTRAL") : QString(),
              QDateTime(QDate(2009, 1 + i % 12, 1 + i % 28), QTime(10, 0))});
    exec(QStringLiteral("COMMIT"));
}

bool pdfToolAvailable()
{
    // True only when pdftotext is found on the executable path.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString pdfText(const QString &pdfPath)
{
    QProcess p;
    // -layout keeps the columns in place, and "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // After 30 seconds, or on a non-zero exit, an empty string is returned, which a caller cannot
    // tell apart from a PDF with no text.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace rv::test
