#include "Schema.h"
#include "Views.h"

#include <QRegularExpression>

namespace rv::db {

namespace {

ColumnDef col(const char *name, const char *type, bool required = false)
{
    ColumnDef c;
    c.name = QString::fromUtf8(name);
    c.type = QString::fromUtf8(type);
    c.required = required;
    return c;
}

ColumnDef identityKey(const char *name)
{
    ColumnDef c = col(name, "int", true);
    c.key = true;
    c.identity = true;
    return c;
}

ColumnDef key(const char *name, const char *type = "int")
{
    ColumnDef c = col(name, type, true);
    c.key = true;
    return c;
}

ColumnDef stampedAt(const char *name, bool required = true)
{
    ColumnDef c = col(name, "datetime", required);
    c.stamped = true;
    return c;
}

ColumnDef withDefault(ColumnDef c, const char *value)
{
    c.defaultValue = QString::fromUtf8(value);
    return c;
}

IndexDef index(const char *name, QStringList columns, bool unique = false)
{
    return {QString::fromUtf8(name), std::move(columns), unique, false, {}};
}

IndexDef searchedByBeginning(IndexDef index, QStringList carried = {})
{
    index.searchedByBeginning = true;
    index.carried = std::move(carried);
    return index;
}

ForeignKeyDef ref(const char *column, const char *table, const char *referenced)
{
    return {QString::fromUtf8(column), QString::fromUtf8(table), QString::fromUtf8(referenced)};
}

QList<TableDef> buildTables()
{
    QList<TableDef> t;

    // Users of the system; names and passwords stored in upper case.
    t.append({QStringLiteral("usuario"),
              {identityKey("id_usuario"), col("usuario", "char(20)"), col("senha", "char(50)"),
               col("acesso", "char(20)"), col("nm_usuario", "varchar(100)")},
              {index("ix_usuario_login", {QStringLiteral("usuario"), QStringLiteral("senha")})},
              {}});

    t.append({QStringLiteral("categoria_telefone"),
              {identityKey("id_categoria"), col("categoria_telefone", "varchar(30)", true),
               withDefault(col("fl_publico", "bit", true), "0")},
              {},
              {}});

    t.append({QStringLiteral("cidade"),
              {identityKey("id_cidade"), col("cidade", "varchar(50)", true), col("Uf", "varchar(10)")},
              {index("ix_cidade_nome", {QStringLiteral("cidade")})},
              {}});

    // Neighbourhoods; a name may be registered twice.
    t.append({QStringLiteral("bairro"),
              {identityKey("ID_BAIRRO"), col("BAIRRO", "char(50)", true), col("PONTO", "char(50)"),
               col("datacad", "char(50)"), col("SETOR", "varchar(30)")},
              {index("ix_bairro_nome", {QStringLiteral("BAIRRO")})},
              {}});

    t.append({QStringLiteral("logradouro"),
              {identityKey("ID_LOGRADOURO"), col("LOGRADOURO", "char(10)"), col("NOME_LOGRADOURO", "char(70)"),
               col("ID_BAIRRO", "int"), col("BAIRRO_INICIO", "char(50)"), col("BAIRRO_FIM", "char(50)"),
               col("REFERENCIA", "char(50)"), col("CIDADE", "char(50)"), col("UF", "char(20)"),
               col("CEP", "char(20)"), col("ANTIGA", "char(20)"), col("id_cidade", "int")},
              {searchedByBeginning(index("ix_logradouro_nome", {QStringLiteral("NOME_LOGRADOURO")})),
               index("ix_logradouro_bairro", {QStringLiteral("ID_BAIRRO")})},
              {ref("ID_BAIRRO", "bairro", "ID_BAIRRO"), ref("id_cidade", "cidade", "id_cidade")}});

    t.append({QStringLiteral("RUA_ANTIGA"),
              {identityKey("id_rua_antiga"), col("ANTIGA", "varchar(70)"), col("NOME", "varchar(70)"),
               col("BAIRRO", "varchar(50)"), col("SETOR", "varchar(30)"), col("CEP", "varchar(20)")},
              {index("ix_rua_antiga_antiga", {QStringLiteral("ANTIGA")}),
               index("ix_rua_antiga_nome", {QStringLiteral("NOME")})},
              {}});

    // Clients, one per telephone number.
    t.append({QStringLiteral("cliente"),
              {key("TELEFONE"), col("NOME", "char(50)", true), col("ID_LOGRADOURO", "int", true),
               col("NUMERO", "char(50)", true), col("COMPLEMENTO", "char(50)"), col("ANTIGA", "char(10)"),
               col("ID_BAIRRO", "int", true), col("ID_CIDADE", "int", true), col("UF", "varchar(50)"),
               col("CEP", "varchar(50)"), col("ID_CATEGORIA", "int", true), col("ID_USUARIO", "int"),
               stampedAt("DATACAD"),
               // Kept by the database (keptColumnStatements): the orders of the
               // telephone, and the address as one text.
               withDefault(col("CHAMADAS", "int", true), "0"), col("ENDERECO", "varchar(173)")},
              {searchedByBeginning(index("ix_cliente_nome", {QStringLiteral("NOME")})),
               index("ix_cliente_logradouro", {QStringLiteral("ID_LOGRADOURO")}),
               // The address search returns thousands of clients at its fifth
               // character: what the client view reads of each is in the index.
               searchedByBeginning(index("ix_cliente_endereco", {QStringLiteral("ENDERECO")}),
                                   {QStringLiteral("TELEFONE"), QStringLiteral("NOME"), QStringLiteral("ANTIGA"),
                                    QStringLiteral("CEP"), QStringLiteral("DATACAD"), QStringLiteral("ID_BAIRRO"),
                                    QStringLiteral("ID_LOGRADOURO"), QStringLiteral("ID_CIDADE"),
                                    QStringLiteral("ID_CATEGORIA"), QStringLiteral("ID_USUARIO")})},
              {ref("ID_LOGRADOURO", "logradouro", "ID_LOGRADOURO"), ref("ID_BAIRRO", "bairro", "ID_BAIRRO"),
               ref("ID_CIDADE", "cidade", "id_cidade"), ref("ID_CATEGORIA", "categoria_telefone", "id_categoria"),
               ref("ID_USUARIO", "usuario", "id_usuario")},
              // Each order rewrites its client's row (CHAMADAS), leaving the page
              // unmarked until a vacuum: the server's own rule would wait for
              // 40,000 changed clients (a week of orders), by when the address
              // search visits most rows; 500 keeps it to a few percent.
              500});

    // Fare categories and the routes that belong to them.
    t.append({QStringLiteral("categoria_valor"),
              {identityKey("id_categoria_valor"), col("valorDia", "decimal(9,2)", true),
               col("valorNoite", "decimal(9,2)"), col("Descricao", "char(100)")},
              {},
              {}});

    t.append({QStringLiteral("trajeto2009"),
              {identityKey("id_trajeto"), col("trajeto", "varchar(200)", true),
               col("id_categoria_Valor", "int", true), stampedAt("DATACAD", false)},
              {searchedByBeginning(index("ix_trajeto2009_trajeto", {QStringLiteral("trajeto")})),
               index("ix_trajeto2009_categoria", {QStringLiteral("id_categoria_Valor")})},
              {ref("id_categoria_Valor", "categoria_valor", "id_categoria_valor")}});

    // The older route table with fares of its own (printed route table).
    t.append({QStringLiteral("trajeto"),
              {identityKey("ID_TRAJETO"), col("TRAJETO", "nvarchar(510)"), col("valorDia", "decimal(19,4)"),
               col("ValorNoite", "decimal(19,4)"), col("PONTO", "char(50)"), stampedAt("DATACAD", false)},
              {index("ix_trajeto_trajeto", {QStringLiteral("TRAJETO")})},
              {}});

    // Courier reference lists.
    t.append({QStringLiteral("tb_turno"),
              {key("Cd_Turno", "smallint"), col("Ds_Turno", "varchar(20)", true)}, {}, {}});
    t.append({QStringLiteral("tb_estado_civil"),
              {key("Cd_Estado_Civil", "smallint"), col("Ds_Estado_Civil", "varchar(30)", true)}, {}, {}});
    t.append({QStringLiteral("tb_categoria_motoqueiro"),
              {key("Id_Categoria", "smallint"), col("Ds_Categoria", "varchar(100)", true),
               col("Vl_Categoria", "decimal(12,2)", true)},
              {},
              {}});
    t.append({QStringLiteral("veiculo_Modelo"),
              {identityKey("id_modelo"), col("modelo", "varchar(50)", true)}, {}, {}});
    t.append({QStringLiteral("veiculo_cor"), {identityKey("id_cor"), col("cor", "varchar(10)", true)}, {}, {}});
    t.append({QStringLiteral("veiculo_conservacao"),
              {identityKey("id_conservacao"), col("conservacao", "varchar(50)", true)}, {}, {}});
    t.append({QStringLiteral("veiculo_documentacao"),
              {identityKey("id_documentacao"), col("documentacao", "varchar(50)", true)}, {}, {}});

    // Couriers; a courier works for the business while Dt_Saida is null.
    t.append({QStringLiteral("tb_motoqueiro"),
              {key("Nr_Matricula"),
               col("Nm_Motoqueiro", "char(80)", true),
               col("Cd_Turno", "smallint", true),
               col("Ds_Endereco", "char(100)"),
               col("Id_Logradouro", "int"),
               col("numero", "char(10)"),
               col("Complemento", "nvarchar(20)"),
               col("Nm_Bairro", "char(40)"),
               col("id_bairro", "int"),
               col("Nr_CEP", "int", true),
               col("Nm_Cidade", "char(40)"),
               col("ID_cidade", "int"),
               col("Ds_Origem", "char(30)"),
               col("Ds_Estado", "char(2)"),
               col("Nr_Telefone", "char(100)", true),
               col("Nr_CPF", "char(30)", true),
               col("Ds_Identidade", "char(20)", true),
               col("Fl_Sexo", "bit"),
               col("Dt_Nascimento", "datetime", true),
               col("Nm_Pai", "char(80)", true),
               col("Nm_Mae", "char(80)", true),
               col("Cd_Categoria_CNH", "char(10)", true),
               col("Cd_Usuario", "int", true),
               stampedAt("Dt_Cadastro"),
               col("Ds_Email", "char(40)"),
               withDefault(col("Vl_Limite_Debito", "decimal(12,2)", true), "0"),
               col("Nr_CNH", "char(13)", true),
               col("Dt_Validade_CNH", "datetime", true),
               col("Qt_Colete", "char(20)", true),
               col("Nr_Celular", "char(40)"),
               col("Cd_Estado_Civil", "smallint", true),
               col("Ds_Foto", "image"),
               col("Fl_Servico_Entrega", "bit"),
               col("Dt_Saida", "datetime"),
               col("Ds_Saida", "char(80)"),
               col("Ds_OBS", "char(200)"),
               col("Veiculoplaca", "char(50)"),
               col("Id_Categoria", "smallint", true),
               col("Id_Veiculomodelo", "int"),
               col("Id_veiculocor", "int"),
               col("Id_veiculoConservacao", "int"),
               col("Id_veiculo_Documentacao", "int"),
               col("Id_Veiculo_Municipio", "int"),
               col("Ds_Orgao_Emissor_RG", "nvarchar(20)"),
               col("cd_localnascimento", "int"),
               col("Rg_dataexpedicao", "datetime"),
               col("VEICULO_ANO", "char(15)"),
               col("id_veiculoCidade", "int")},
              {index("ix_motoqueiro_saida", {QStringLiteral("Dt_Saida")})},
              {ref("Cd_Turno", "tb_turno", "Cd_Turno"), ref("Cd_Estado_Civil", "tb_estado_civil", "Cd_Estado_Civil"),
               ref("Id_Categoria", "tb_categoria_motoqueiro", "Id_Categoria"),
               ref("Id_Logradouro", "logradouro", "ID_LOGRADOURO"), ref("id_bairro", "bairro", "ID_BAIRRO"),
               ref("Id_Veiculomodelo", "veiculo_Modelo", "id_modelo"), ref("Id_veiculocor", "veiculo_cor", "id_cor"),
               ref("id_veiculoCidade", "cidade", "id_cidade"), ref("Cd_Usuario", "usuario", "id_usuario")}});

    // Orders, one per call dispatched. The courier is kept as a number without a
    // reference: an order may name courier 0 ("no courier").
    t.append({QStringLiteral("pedido"),
              {identityKey("id_pedido"), col("telefone", "int"), col("solicitante", "char(50)", true),
               col("id_logradouro", "int"), col("numero", "varchar(50)"), col("complemento", "varchar(50)"),
               col("antiga", "char(20)"), col("id_bairro", "int"), col("id_destino", "int"),
               col("id_trajeto", "int"), col("VALOR", "decimal(18,2)", true), col("ID_MOTOQUEIRO", "int"),
               col("ID_CATEGORIA", "int"), col("ID_USUARIO", "int"), col("OBS", "char(200)"),
               stampedAt("datacad")},
              {index("ix_pedido_telefone", {QStringLiteral("telefone"), QStringLiteral("id_pedido")}),
               index("ix_pedido_datacad", {QStringLiteral("datacad")}),
               index("ix_pedido_motoqueiro", {QStringLiteral("ID_MOTOQUEIRO"), QStringLiteral("datacad")})},
              {}});

    // Radios and their rentals.
    t.append({QStringLiteral("tb_status_radio"),
              {key("Id_Status_Radio", "smallint"), col("Ds_Status_Radio", "varchar(30)", true)}, {}, {}});
    t.append({QStringLiteral("tb_radio"),
              {key("Cd_Radio"), col("Nr_Serial", "varchar(30)", true),
               withDefault(col("Id_Status_Radio", "smallint", true), "1")},
              {},
              {ref("Id_Status_Radio", "tb_status_radio", "Id_Status_Radio")}});
    t.append({QStringLiteral("tb_locacao_radio"),
              {identityKey("Id_Locacao"), col("Cd_Radio", "int", true), col("Nr_Matricula", "int", true),
               stampedAt("Dt_Locacao"), col("Cd_Usuario", "int", true), col("Id_Categoria", "smallint", true),
               col("Vl_Pagamento", "decimal(12,2)"), col("Vl_Locacao", "decimal(12,2)", true),
               col("Id_Status_Radio", "smallint", true), col("Dt_Devolucao", "datetime"),
               col("Vl_Pagamento_Devolucao", "decimal(12,2)"), col("Cd_Usuario_Devolucao", "int")},
              {index("ix_locacao_matricula", {QStringLiteral("Nr_Matricula"), QStringLiteral("Id_Locacao")}),
               index("ix_locacao_radio", {QStringLiteral("Cd_Radio"), QStringLiteral("Dt_Devolucao")}),
               index("ix_locacao_data", {QStringLiteral("Dt_Locacao")})},
              {ref("Cd_Radio", "tb_radio", "Cd_Radio"), ref("Nr_Matricula", "tb_motoqueiro", "Nr_Matricula"),
               ref("Id_Status_Radio", "tb_status_radio", "Id_Status_Radio")}});

    // The day and night partners of each radio (registration numbers as text).
    t.append({QStringLiteral("tb_Radio_Parceiro"),
              {identityKey("id_parceria"), col("radio", "char(20)", true), col("ParceiroDia", "char(20)", true),
               col("Parceironoite", "char(20)", true)},
              {index("ix_parceiro_radio", {QStringLiteral("radio")}),
               index("ix_parceiro_dia", {QStringLiteral("ParceiroDia")}),
               index("ix_parceiro_noite", {QStringLiteral("Parceironoite")})},
              {}});

    // Employees who take cash advances.
    t.append({QStringLiteral("tb_funcionario"),
              {identityKey("id_funcionario"), col("nm_funcionario", "varchar(100)", true),
               col("ds_endereco", "varchar(100)"), col("ds_bairro", "varchar(100)"), col("ds_email", "varchar(100)"),
               col("nr_telefone", "int"), col("nr_celular", "int"), stampedAt("dt_cadastro")},
              {index("ix_funcionario_nome", {QStringLiteral("nm_funcionario")})},
              {}});

    // The cash book: kinds of entry, cash books, entries.
    t.append({QStringLiteral("tb_tipo_lancamento"),
              {key("id_tipo_lancamento", "smallint"), col("ds_tipo_lancamento", "char(100)", true),
               col("fl_receita", "bit", true)},
              {},
              {}});
    t.append({QStringLiteral("tb_caixa"),
              {key("id_caixa"), col("ds_caixa", "varchar(50)", true), stampedAt("dt_abertura")}, {}, {}});
    t.append({QStringLiteral("tb_movimento_caixa"),
              {identityKey("id_movimento_caixa"), col("id_caixa", "int", true),
               col("id_tipo_lancamento", "smallint", true), col("vl_lancamento", "decimal(12,2)", true),
               stampedAt("dt_lancamento"), col("nr_matricula", "int"), col("id_usuario", "int", true),
               col("id_funcionario", "int")},
              {index("ix_movimento_caixa_data", {QStringLiteral("dt_lancamento")}),
               index("ix_movimento_caixa_matricula", {QStringLiteral("nr_matricula")})},
              {ref("id_caixa", "tb_caixa", "id_caixa"),
               ref("id_tipo_lancamento", "tb_tipo_lancamento", "id_tipo_lancamento"),
               ref("id_usuario", "usuario", "id_usuario"), ref("id_funcionario", "tb_funcionario", "id_funcionario")}});

    // The courier account: credits (payments) and debits (rental fees).
    t.append({QStringLiteral("tb_motoqueiro_movimento"),
              {identityKey("id_movimentacao"), col("nr_matricula", "int", true), col("id_locacao", "int"),
               col("fl_credito", "bit", true), col("vl_movimento", "decimal(12,2)", true),
               col("id_tipo_movimento", "smallint", true), col("id_usuario", "int"), stampedAt("dt_lancamento"),
               col("id_funcionario", "int")},
              {index("ix_motoqueiro_movimento", {QStringLiteral("nr_matricula"), QStringLiteral("dt_lancamento")})},
              {}});

    return t;
}

QString sqliteType(const ColumnDef &c)
{
    if (c.identity)
        return QStringLiteral("INTEGER");
    return c.type;
}

QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

QString defaultFor(Backend backend, const ColumnDef &c)
{
    if (c.stamped)
        return backend == Backend::SQLite ? QStringLiteral(" DEFAULT (datetime('now','localtime'))")
                                          : QStringLiteral(" DEFAULT localtimestamp(0)");
    if (c.defaultValue.isEmpty())
        return {};
    if (backend == Backend::PostgreSQL && c.type.compare(QLatin1String("bit"), Qt::CaseInsensitive) == 0)
        return c.defaultValue == QLatin1String("0") ? QStringLiteral(" DEFAULT false") : QStringLiteral(" DEFAULT true");
    return QStringLiteral(" DEFAULT ") + c.defaultValue;
}

} // namespace

const ColumnDef *TableDef::column(const QString &n) const
{
    for (const ColumnDef &c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const QList<TableDef> &tables()
{
    static const QList<TableDef> all = buildTables();
    return all;
}

const TableDef *table(const QString &name)
{
    for (const TableDef &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString postgresType(const QString &type)
{
    const QString t = type.toLower();
    if (t == QLatin1String("int"))
        return QStringLiteral("integer");
    if (t == QLatin1String("smallint"))
        return QStringLiteral("smallint");
    if (isTextType(t))
        return QStringLiteral("citext");
    if (t.startsWith(QLatin1String("decimal")))
        return QStringLiteral("numeric") + t.mid(7);
    if (t == QLatin1String("datetime"))
        return QStringLiteral("timestamp(0) without time zone");
    if (t == QLatin1String("bit"))
        return QStringLiteral("boolean");
    if (t == QLatin1String("image"))
        return QStringLiteral("bytea");
    return type;
}

bool isTextType(const QString &type)
{
    const QString t = type.toLower();
    return t.startsWith(QLatin1String("char")) || t.startsWith(QLatin1String("varchar"))
        || t.startsWith(QLatin1String("nvarchar")) || t.startsWith(QLatin1String("nchar"));
}

int textWidth(const QString &type)
{
    static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
    const auto m = width.match(type);
    return isTextType(type) && m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList supportStatements(Backend backend)
{
    if (backend == Backend::SQLite)
        return {};
    return {
        // Text compares without regard to case, as on the original server.
        QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"),
        // LIKE on an integer column ("matricula like '12%'"): the text of the number.
        QStringLiteral("CREATE OR REPLACE FUNCTION rv_integer_like(integer, text) RETURNS boolean "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT $1::text LIKE $2'"),
        QStringLiteral("CREATE OR REPLACE FUNCTION rv_integer_like(integer, bigint) RETURNS boolean "
                       "LANGUAGE sql IMMUTABLE AS 'SELECT $1::text LIKE $2::text'"),
        QStringLiteral("CREATE OPERATOR ~~ (LEFTARG = integer, RIGHTARG = text, FUNCTION = rv_integer_like)"),
        QStringLiteral("CREATE OPERATOR ~~ (LEFTARG = integer, RIGHTARG = bigint, FUNCTION = rv_integer_like)"),
    };
}

QString indexStatement(const TableDef &table, const IndexDef &index)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, table.name,
             index.columns.join(QStringLiteral(", ")));
}

QString beginningIndexStatement(const TableDef &table, const IndexDef &index)
{
    const QString carried = index.carried.isEmpty()
                                ? QString()
                                : QStringLiteral(" INCLUDE (%1)").arg((index.columns + index.carried).join(QStringLiteral(", ")));
    return QStringLiteral("CREATE INDEX %1_inicio ON %2 ((lower(%3::text) COLLATE \"C\"))%4")
        .arg(index.name, table.name, index.columns.value(0), carried);
}

namespace {

// PostgreSQL: a count kept by the database over the orders, once per statement
// (a load of many orders is counted in one update). For each kind of write a
// function named rv_pedido_<name>_<kind>, made from body, where %1 is the
// function's name and %2 the rows written: the column given with n = 1 for a
// new row and -1 for an old one; and the trigger tg_pedido_<name>_<kind>
// that runs it with the statement's rows.
QStringList perStatementOrderTriggers(const QString &name, const QString &column, const QString &body)
{
    const QString function = QStringLiteral("rv_pedido_%1_%2").arg(name);
    const QString added = QStringLiteral("SELECT %1, 1 AS n FROM novos").arg(column);
    const QString taken = QStringLiteral("SELECT %1, -1 AS n FROM antigos").arg(column);
    return {
        body.arg(function.arg(QStringLiteral("ins")), added),
        body.arg(function.arg(QStringLiteral("del")), taken),
        body.arg(function.arg(QStringLiteral("upd")),
                 QStringLiteral("%1 UNION ALL SELECT %2, 1 FROM novos").arg(taken, column)),
        QStringLiteral("CREATE TRIGGER tg_pedido_%1_ins AFTER INSERT ON pedido REFERENCING NEW TABLE AS novos "
                       "FOR EACH STATEMENT EXECUTE FUNCTION %2()")
            .arg(name, function.arg(QStringLiteral("ins"))),
        QStringLiteral("CREATE TRIGGER tg_pedido_%1_del AFTER DELETE ON pedido REFERENCING OLD TABLE AS antigos "
                       "FOR EACH STATEMENT EXECUTE FUNCTION %2()")
            .arg(name, function.arg(QStringLiteral("del"))),
        QStringLiteral("CREATE TRIGGER tg_pedido_%1_upd AFTER UPDATE ON pedido "
                       "REFERENCING OLD TABLE AS antigos NEW TABLE AS novos "
                       "FOR EACH STATEMENT EXECUTE FUNCTION %2()")
            .arg(name, function.arg(QStringLiteral("upd"))),
    };
}

// Two columns of cliente are kept by the database, whatever writes the rows:
//   CHAMADAS  the number of orders whose telephone is the client's, so that
//             the client list reads it instead of counting every order; a
//             client registered after orders of its number starts with them;
//   ENDERECO  the client's address as one text (the street's kind and name,
//             the number, the complement), so that the address search finds
//             it on an index instead of composing every client's address.
QStringList keptColumnStatements(Backend backend)
{
    const QString count = QStringLiteral("(SELECT COUNT(*) FROM pedido WHERE telefone = %1.TELEFONE)");
    // The address of a row (new or NEW), its street looked up; cut to the column's width.
    const auto address = [](const QString &row) {
        return QStringLiteral("(SELECT SUBSTR(%1, 1, 173) FROM (SELECT 1 AS um) x "
                              "LEFT JOIN logradouro l ON l.ID_LOGRADOURO = %2.ID_LOGRADOURO)")
            .arg(addressExpression(QStringLiteral("l.LOGRADOURO"), QStringLiteral("l.NOME_LOGRADOURO"),
                                   row + QStringLiteral(".NUMERO"), row + QStringLiteral(".COMPLEMENTO")),
                 row);
    };
    const QString streetAddress =
        QStringLiteral("SUBSTR(%1, 1, 173)")
            .arg(addressExpression(QStringLiteral("%1.LOGRADOURO"), QStringLiteral("%1.NOME_LOGRADOURO"),
                                   QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO")));
    if (backend == Backend::SQLite) {
        const QString recompute = QStringLiteral("UPDATE cliente SET CHAMADAS = %1, ENDERECO = %2 "
                                                 "WHERE TELEFONE = new.TELEFONE;")
                                      .arg(count.arg(QStringLiteral("new")), address(QStringLiteral("new")));
        return {
            QStringLiteral("CREATE TRIGGER tg_pedido_chamadas_ins AFTER INSERT ON pedido "
                           "WHEN new.telefone IS NOT NULL BEGIN "
                           "UPDATE cliente SET CHAMADAS = CHAMADAS + 1 WHERE TELEFONE = new.telefone; END"),
            QStringLiteral("CREATE TRIGGER tg_pedido_chamadas_del AFTER DELETE ON pedido "
                           "WHEN old.telefone IS NOT NULL BEGIN "
                           "UPDATE cliente SET CHAMADAS = CHAMADAS - 1 WHERE TELEFONE = old.telefone; END"),
            QStringLiteral("CREATE TRIGGER tg_pedido_chamadas_upd AFTER UPDATE OF telefone ON pedido "
                           "WHEN old.telefone IS NOT new.telefone BEGIN "
                           "UPDATE cliente SET CHAMADAS = CHAMADAS - 1 WHERE TELEFONE = old.telefone; "
                           "UPDATE cliente SET CHAMADAS = CHAMADAS + 1 WHERE TELEFONE = new.telefone; END"),
            QStringLiteral("CREATE TRIGGER tg_cliente_mantidas_ins AFTER INSERT ON cliente BEGIN %1 END")
                .arg(recompute),
            QStringLiteral("CREATE TRIGGER tg_cliente_mantidas_upd "
                           "AFTER UPDATE OF TELEFONE, ID_LOGRADOURO, NUMERO, COMPLEMENTO ON cliente BEGIN %1 END")
                .arg(recompute),
            QStringLiteral("CREATE TRIGGER tg_logradouro_endereco AFTER UPDATE OF LOGRADOURO, NOME_LOGRADOURO "
                           "ON logradouro BEGIN UPDATE cliente SET ENDERECO = %1 "
                           "WHERE ID_LOGRADOURO = new.ID_LOGRADOURO; END")
                .arg(streetAddress.arg(QStringLiteral("new"))),
        };
    }
    QStringList statements = perStatementOrderTriggers(
        QStringLiteral("chamadas"), QStringLiteral("telefone"),
        QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "UPDATE cliente c SET CHAMADAS = c.CHAMADAS + d.n FROM (SELECT telefone, SUM(n) AS n FROM (%2) x "
                       "WHERE telefone IS NOT NULL GROUP BY telefone HAVING SUM(n) <> 0) d "
                       "WHERE c.TELEFONE = d.telefone; RETURN NULL; END $$"));
    return statements << QStringList{
        QStringLiteral("CREATE OR REPLACE FUNCTION rv_cliente_mantidas() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "NEW.CHAMADAS := %1; NEW.ENDERECO := %2; RETURN NEW; END $$")
            .arg(count.arg(QStringLiteral("NEW")), address(QStringLiteral("NEW"))),
        QStringLiteral("CREATE TRIGGER tg_cliente_mantidas BEFORE INSERT OR UPDATE OF TELEFONE, ID_LOGRADOURO, "
                       "NUMERO, COMPLEMENTO ON cliente FOR EACH ROW EXECUTE FUNCTION rv_cliente_mantidas()"),
        QStringLiteral("CREATE OR REPLACE FUNCTION rv_logradouro_endereco() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "BEGIN UPDATE cliente SET ENDERECO = %1 WHERE ID_LOGRADOURO = NEW.ID_LOGRADOURO; "
                       "RETURN NULL; END $$")
            .arg(streetAddress.arg(QStringLiteral("NEW"))),
        QStringLiteral("CREATE TRIGGER tg_logradouro_endereco AFTER UPDATE OF LOGRADOURO, NOME_LOGRADOURO "
                       "ON logradouro FOR EACH ROW EXECUTE FUNCTION rv_logradouro_endereco()"),
    };
}

// The number of orders registered on each day, kept by the database whatever
// writes the orders, so that the daily totals of a month and the monthly
// totals of a year add a few hundred numbers instead of counting two million
// orders. A day is the registration time's date at midnight, so that
// "dia >= ? and dia < ?" takes the same bounds as the orders' own times. On
// PostgreSQL each session adds to a part of its own (parte: the server
// process's id modulo 16), so that seats registering orders at the same moment
// do not wait for each other on one row; the total of a day is the sum of its
// parts. On SQLite, one writer at a time, there is one part.
QStringList dayCountStatements(Backend backend)
{
    const QString table = QStringLiteral("CREATE TABLE pedido_dia (dia %1 NOT NULL, parte int NOT NULL, "
                                         "total int NOT NULL, PRIMARY KEY (dia, parte))");
    if (backend == Backend::SQLite) {
        const auto add = [](const QString &row, int n) {
            return QStringLiteral("INSERT INTO pedido_dia (dia, parte, total) VALUES (datetime(date(%1.datacad)), 0, %2) "
                                  "ON CONFLICT (dia, parte) DO UPDATE SET total = total + %2;")
                .arg(row)
                .arg(n);
        };
        const auto counted = [](const QString &row) {
            return QStringLiteral("datetime(date(%1.datacad)) IS NOT NULL").arg(row);
        };
        return {
            table.arg(QStringLiteral("datetime")),
            QStringLiteral("CREATE TRIGGER tg_pedido_dia_ins AFTER INSERT ON pedido WHEN %1 BEGIN %2 END")
                .arg(counted(QStringLiteral("new")), add(QStringLiteral("new"), 1)),
            QStringLiteral("CREATE TRIGGER tg_pedido_dia_del AFTER DELETE ON pedido WHEN %1 BEGIN %2 END")
                .arg(counted(QStringLiteral("old")), add(QStringLiteral("old"), -1)),
            QStringLiteral("CREATE TRIGGER tg_pedido_dia_upd_old AFTER UPDATE OF datacad ON pedido "
                           "WHEN old.datacad IS NOT new.datacad AND %1 BEGIN %2 END")
                .arg(counted(QStringLiteral("old")), add(QStringLiteral("old"), -1)),
            QStringLiteral("CREATE TRIGGER tg_pedido_dia_upd_new AFTER UPDATE OF datacad ON pedido "
                           "WHEN old.datacad IS NOT new.datacad AND %1 BEGIN %2 END")
                .arg(counted(QStringLiteral("new")), add(QStringLiteral("new"), 1)),
        };
    }
    return QStringList{table.arg(QStringLiteral("timestamp(0)"))}
           << perStatementOrderTriggers(
                  QStringLiteral("dia"), QStringLiteral("datacad"),
                  QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                 "INSERT INTO pedido_dia (dia, parte, total) "
                                 "SELECT dia, pg_backend_pid() % 16, SUM(n) FROM (SELECT date_trunc('day', datacad) AS dia, n "
                                 "FROM (%2) x) d WHERE dia IS NOT NULL GROUP BY dia HAVING SUM(n) <> 0 "
                                 "ON CONFLICT (dia, parte) DO UPDATE SET total = pedido_dia.total + EXCLUDED.total; "
                                 "RETURN NULL; END $$"));
}

// The number of orders of each telephone in each month, with the client's
// name, kept by the database whatever writes the orders and the clients, so
// that the calls by client of a month read the month's clients (some 90,000)
// counted and named instead of grouping its orders (some 160,000; per day a
// client seldom calls twice, so counts per client and day would save
// nothing) and looking up each client (most of the time on PostgreSQL, which
// reads every client to join them). A month is the registration time's
// first day at midnight, taking the same bounds as the orders' own times.
// NOME is the name of the client of the telephone, NULL while there is none;
// the readers look the NULL ones up again, found on an index of their own
// (on PostgreSQL a client registered while another seat records the month's
// first order of the number leaves it NULL). Orders without a telephone are
// not kept here: they too are found on an index of their own
// (ix_pedido_sem_telefone).
//
// On PostgreSQL the orders are counted once per statement, in the order of
// the key, so that two statements of many orders take their rows' locks in
// the same order; first the clients' rows are locked against a change of
// name, so that of a renaming and an order's new row one waits for the
// other and the later one, on a fresh snapshot, writes the new name. A
// TRUNCATE of the orders empties the counts, one of the clients unnames
// them (SQLite has no TRUNCATE: its DELETE runs the triggers).
QStringList clientMonthCountStatements(Backend backend)
{
    const QString table = QStringLiteral("CREATE TABLE pedido_cliente_mes (mes %1 NOT NULL, telefone int NOT NULL, "
                                         "total int NOT NULL, NOME %2, PRIMARY KEY (mes, telefone))%3");
    const QStringList indexes{
        QStringLiteral("CREATE INDEX ix_pedido_cliente_mes_telefone ON pedido_cliente_mes (telefone)"),
        QStringLiteral("CREATE INDEX ix_pedido_cliente_mes_sem_nome ON pedido_cliente_mes (mes) WHERE NOME IS NULL"),
        QStringLiteral("CREATE INDEX ix_pedido_sem_telefone ON pedido (datacad) WHERE telefone IS NULL"),
    };
    if (backend == Backend::SQLite) {
        const auto month = [](const QString &row) {
            return QStringLiteral("datetime(%1.datacad, 'start of month')").arg(row);
        };
        const auto add = [&](const QString &row, int n) {
            return QStringLiteral("INSERT INTO pedido_cliente_mes (mes, telefone, total, NOME) VALUES (%1, %2.telefone, "
                                  "%3, (SELECT NOME FROM cliente WHERE TELEFONE = %2.telefone)) "
                                  "ON CONFLICT (mes, telefone) DO UPDATE SET total = total + %3;")
                .arg(month(row), row)
                .arg(n);
        };
        const auto counted = [&](const QString &row) {
            return QStringLiteral("%1.telefone IS NOT NULL AND %2 IS NOT NULL").arg(row, month(row));
        };
        const QString moved = QStringLiteral("(old.telefone IS NOT new.telefone OR %1 IS NOT %2)")
                                  .arg(month(QStringLiteral("old")), month(QStringLiteral("new")));
        const auto name = [](const QString &telephone, const QString &value, const QString &when = QString()) {
            return QStringLiteral("UPDATE pedido_cliente_mes SET NOME = %1 WHERE telefone = %2%3;")
                .arg(value, telephone, when);
        };
        return QStringList{table.arg(QStringLiteral("datetime"), QStringLiteral("char(50)"),
                                     QStringLiteral(" WITHOUT ROWID"))}
               << indexes
               << QStringList{
                      QStringLiteral("CREATE TRIGGER tg_pedido_cliente_mes_ins AFTER INSERT ON pedido WHEN %1 "
                                     "BEGIN %2 END")
                          .arg(counted(QStringLiteral("new")), add(QStringLiteral("new"), 1)),
                      QStringLiteral("CREATE TRIGGER tg_pedido_cliente_mes_del AFTER DELETE ON pedido WHEN %1 "
                                     "BEGIN %2 END")
                          .arg(counted(QStringLiteral("old")), add(QStringLiteral("old"), -1)),
                      QStringLiteral("CREATE TRIGGER tg_pedido_cliente_mes_upd_old AFTER UPDATE OF telefone, datacad "
                                     "ON pedido WHEN %1 AND %2 BEGIN %3 END")
                          .arg(moved, counted(QStringLiteral("old")), add(QStringLiteral("old"), -1)),
                      QStringLiteral("CREATE TRIGGER tg_pedido_cliente_mes_upd_new AFTER UPDATE OF telefone, datacad "
                                     "ON pedido WHEN %1 AND %2 BEGIN %3 END")
                          .arg(moved, counted(QStringLiteral("new")), add(QStringLiteral("new"), 1)),
                      QStringLiteral("CREATE TRIGGER tg_cliente_nome_mes_ins AFTER INSERT ON cliente BEGIN %1 END")
                          .arg(name(QStringLiteral("new.TELEFONE"), QStringLiteral("new.NOME"))),
                      QStringLiteral("CREATE TRIGGER tg_cliente_nome_mes_upd AFTER UPDATE OF NOME, TELEFONE ON cliente "
                                     "BEGIN %1 %2 END")
                          .arg(name(QStringLiteral("old.TELEFONE"), QStringLiteral("NULL"),
                                    QStringLiteral(" AND old.TELEFONE IS NOT new.TELEFONE")),
                               name(QStringLiteral("new.TELEFONE"), QStringLiteral("new.NOME"))),
                      QStringLiteral("CREATE TRIGGER tg_cliente_nome_mes_del AFTER DELETE ON cliente BEGIN %1 END")
                          .arg(name(QStringLiteral("old.TELEFONE"), QStringLiteral("NULL"))),
                  };
    }
    return QStringList{table.arg(QStringLiteral("timestamp(0)"), QStringLiteral("citext"), QString())}
           << indexes
           << perStatementOrderTriggers(
                  QStringLiteral("cliente_mes"), QStringLiteral("telefone, datacad"),
                  QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                 "PERFORM 1 FROM cliente WHERE TELEFONE IN (SELECT telefone FROM (%2) x) "
                                 "ORDER BY TELEFONE FOR SHARE; "
                                 "INSERT INTO pedido_cliente_mes (mes, telefone, total, NOME) "
                                 "SELECT d.mes, d.telefone, d.n, c.NOME FROM (SELECT date_trunc('month', datacad) AS mes, "
                                 "telefone, SUM(n) AS n FROM (%2) x WHERE telefone IS NOT NULL AND datacad IS NOT NULL "
                                 "GROUP BY 1, 2 HAVING SUM(n) <> 0) d LEFT JOIN cliente c ON c.TELEFONE = d.telefone "
                                 "ORDER BY d.mes, d.telefone "
                                 "ON CONFLICT (mes, telefone) DO UPDATE "
                                 "SET total = pedido_cliente_mes.total + EXCLUDED.total; "
                                 "RETURN NULL; END $$"))
           << QStringList{
                  QStringLiteral("CREATE OR REPLACE FUNCTION rv_pedido_cliente_mes_truncate() RETURNS trigger "
                                 "LANGUAGE plpgsql AS $$ BEGIN DELETE FROM pedido_cliente_mes; RETURN NULL; END $$"),
                  QStringLiteral("CREATE TRIGGER tg_pedido_cliente_mes_truncate AFTER TRUNCATE ON pedido "
                                 "FOR EACH STATEMENT EXECUTE FUNCTION rv_pedido_cliente_mes_truncate()"),
                  QStringLiteral("CREATE OR REPLACE FUNCTION rv_cliente_nome_mes() RETURNS trigger LANGUAGE plpgsql "
                                 "AS $$ BEGIN "
                                 "IF TG_OP = 'TRUNCATE' THEN "
                                 "UPDATE pedido_cliente_mes SET NOME = NULL WHERE NOME IS NOT NULL; RETURN NULL; END IF; "
                                 "IF TG_OP = 'DELETE' THEN "
                                 "UPDATE pedido_cliente_mes SET NOME = NULL WHERE telefone = OLD.TELEFONE; RETURN NULL; "
                                 "END IF; "
                                 "IF TG_OP = 'UPDATE' THEN IF OLD.TELEFONE <> NEW.TELEFONE THEN "
                                 "UPDATE pedido_cliente_mes SET NOME = NULL WHERE telefone = OLD.TELEFONE; END IF; END IF; "
                                 "UPDATE pedido_cliente_mes SET NOME = NEW.NOME WHERE telefone = NEW.TELEFONE; "
                                 "RETURN NULL; END $$"),
                  QStringLiteral("CREATE TRIGGER tg_cliente_nome_mes AFTER INSERT OR DELETE OR UPDATE OF NOME, TELEFONE "
                                 "ON cliente FOR EACH ROW EXECUTE FUNCTION rv_cliente_nome_mes()"),
                  QStringLiteral("CREATE TRIGGER tg_cliente_nome_mes_truncate AFTER TRUNCATE ON cliente "
                                 "FOR EACH STATEMENT EXECUTE FUNCTION rv_cliente_nome_mes()"),
              };
}

// The version of the rented radios' list (the couriers holding a radio, with
// their names), which every seat reads each second: on PostgreSQL the commit
// of whatever changes one of its rows sets radio_locado_versao.versao to its
// own transaction's number, which no other transaction of the server ever
// had; a seat that read the list at the version still there answers it
// again without reading it (prs_radio_locado). The triggers run at the
// commit, after every other lock of the transaction is taken, so that
// writers wait on this row only for each other's commit, never crosswise.
// SQLite serves one seat and reads the list itself.
QStringList radioListVersionStatements(Backend backend)
{
    if (backend == Backend::SQLite)
        return {};
    QStringList out{
        QStringLiteral("CREATE TABLE radio_locado_versao (versao bigint NOT NULL)"),
        QStringLiteral("INSERT INTO radio_locado_versao (versao) VALUES (0)"),
        QStringLiteral("CREATE OR REPLACE FUNCTION rv_radio_locado_versao() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "BEGIN UPDATE radio_locado_versao SET versao = txid_current() WHERE versao <> txid_current(); "
                       "RETURN NULL; END $$"),
    };
    const QList<std::pair<QString, QString>> watched = {
        {QStringLiteral("tb_locacao_radio"), QStringLiteral("Id_Locacao, Cd_Radio, Nr_Matricula, Dt_Devolucao")},
        {QStringLiteral("tb_radio"), QStringLiteral("Cd_Radio")},
        {QStringLiteral("tb_motoqueiro"), QStringLiteral("Nr_Matricula, Nm_Motoqueiro")},
    };
    for (const auto &[table, columns] : watched) {
        out << QStringLiteral("CREATE CONSTRAINT TRIGGER tg_%1_versao AFTER INSERT OR DELETE OR UPDATE OF %2 ON %1 "
                              "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION rv_radio_locado_versao()")
                   .arg(table, columns);
        out << QStringLiteral("CREATE TRIGGER tg_%1_versao_truncate AFTER TRUNCATE ON %1 "
                              "FOR EACH STATEMENT EXECUTE FUNCTION rv_radio_locado_versao()")
                   .arg(table);
    }
    return out;
}

} // namespace

QStringList tableStatements(Backend backend)
{
    QStringList out;
    const bool sqlite = backend == Backend::SQLite;
    for (const TableDef &t : tables()) {
        QStringList parts;
        QStringList keys;
        for (const ColumnDef &c : t.columns)
            if (c.key)
                keys << c.name;
        for (const ColumnDef &c : t.columns) {
            QString line = c.name + QLatin1Char(' ');
            if (c.identity) {
                line += sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                               : QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
            } else {
                line += sqlite ? sqliteType(c) : postgresType(c.type);
                if (c.required)
                    line += QStringLiteral(" NOT NULL");
                line += defaultFor(backend, c);
                if (sqlite && isTextType(c.type))
                    line += QStringLiteral(" COLLATE NOCASE");
            }
            parts << line;
        }
        bool identityKeyed = false;
        for (const ColumnDef &c : t.columns)
            identityKeyed = identityKeyed || c.identity;
        if (!identityKeyed && !keys.isEmpty())
            parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
        // A text longer than its column is refused, naming the column.
        for (const ColumnDef &c : t.columns) {
            const int w = textWidth(c.type);
            if (w > 0)
                parts << QStringLiteral("CONSTRAINT %1 CHECK (%2(%3) <= %4)")
                             .arg(quoted(QStringLiteral("%1.%2 > %3 caracteres").arg(t.name, c.name).arg(w)),
                                  sqlite ? QStringLiteral("length") : QStringLiteral("char_length"), c.name)
                             .arg(w);
            // SQLite keeps whatever it is given; numbers must be numbers.
            const QString type = c.type.toLower();
            if (sqlite && !c.identity
                && (type == QLatin1String("int") || type == QLatin1String("smallint")))
                parts << QStringLiteral("CONSTRAINT %1 CHECK (typeof(%2) IN ('integer','null'))")
                             .arg(quoted(QStringLiteral("%1.%2 deve ser inteiro").arg(t.name, c.name)), c.name);
            if (sqlite && type.startsWith(QLatin1String("decimal")))
                parts << QStringLiteral("CONSTRAINT %1 CHECK (typeof(%2) IN ('integer','real','null'))")
                             .arg(quoted(QStringLiteral("%1.%2 deve ser número").arg(t.name, c.name)), c.name);
        }
        for (const ForeignKeyDef &f : t.references)
            parts << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)").arg(f.column, f.table, f.referenced);
        QString options;
        if (!sqlite && t.vacuumAfter > 0)
            options = QStringLiteral(" WITH (autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_threshold = %1)")
                          .arg(t.vacuumAfter);
        out << QStringLiteral("CREATE TABLE %1 (\n  %2\n)%3").arg(t.name, parts.join(QStringLiteral(",\n  ")), options);
        for (const IndexDef &i : t.indexes) {
            if (sqlite && !i.carried.isEmpty()) {
                IndexDef carrying = i;
                carrying.columns += i.carried;
                out << indexStatement(t, carrying);
                continue;
            }
            out << indexStatement(t, i);
            if (!sqlite && i.searchedByBeginning)
                out << beginningIndexStatement(t, i);
        }
    }
    out << keptColumnStatements(backend);
    out << dayCountStatements(backend);
    out << clientMonthCountStatements(backend);
    out << radioListVersionStatements(backend);
    return out;
}

} // namespace rv::db
