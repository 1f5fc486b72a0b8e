/*
 * Tests the reading of statement text and the rewriting of server-side placeholders.
 * parseStatementText splits text into statements, each a list of pieces that are either plain text
 * or a named marker. It also gathers the distinct marker names, a top count, procedure calls with
 * their arguments, and whether rows come back. replacePlaceholders and rewriteLikes work on ?
 * placeholders: the first renumbers them, and the second hands each LIKE comparison against a
 * placeholder to a callback that rewrites it. The two helpers below flatten a statement's pieces
 * so that the expectations can be plain strings.
 */
#include "data/Dialect.h"
#include "data/Errors.h"
#include "data/LikeOperands.h"
#include "data/StatementText.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

// Keeps every marker in order, repeats included, unlike ParsedText::markers, which holds each name
// once.
QStringList markersOf(const ParsedStatement &st)
{
    QStringList m;
    for (const SqlPiece &p : st.pieces)
        if (p.type == SqlPiece::Type::Marker)
            m << p.text;
    return m;
}

// Writes each marker as ?, so the expected text checks the code around the markers without their
// names.
QString codeOf(const ParsedStatement &st)
{
    QString s;
    for (const SqlPiece &p : st.pieces)
        s += p.type == SqlPiece::Type::Marker ? QStringLiteral("?") : p.text;
    return s;
}

} // namespace

// Only the :pEndereço, :PVALOR and final :pvalor markers count. Those inside '10:30', "a:b" and
// the -- comment are text. Names are matched regardless of case, so :pvalor reuses the parameter
// first spelled PVALOR.
TEST(StatementText, MarkersAreReadWithAccentsAndOnlyOutsideLiterals)
{
    const ParsedText t = parseStatementText(
        QStringLiteral("select * from vw_cliente_2008 where endereco like :pEndereço and x = '10:30' and y = :PVALOR"
                       " and z = \"a:b\" -- :comentario\n and w = :pvalor"));
    ASSERT_EQ(t.statements.size(), 1);
    EXPECT_EQ(markersOf(t.statements[0]),
              (QStringList{QStringLiteral("pEndereço"), QStringLiteral("PVALOR"), QStringLiteral("pvalor")}));
    // the repeated name (in another case) is one parameter
    EXPECT_EQ(t.markers, (QStringList{QStringLiteral("pEndereço"), QStringLiteral("PVALOR")}));
    EXPECT_TRUE(t.statements[0].returnsRows);
}

// "top 100" leaves the code and is kept as the top count, and the dbo. prefix is dropped. The
// trailing blank is kept.
TEST(StatementText, TopBecomesALimitAndSchemaPrefixesGo)
{
    const ParsedText t = parseStatementText(
        QStringLiteral("select top 100 * from dbo.VW_Consulta_Pedido order by id_pedido desc "));
    ASSERT_EQ(t.statements.size(), 1);
    EXPECT_EQ(t.statements[0].top, 100);
    EXPECT_EQ(codeOf(t.statements[0]), QStringLiteral("select * from VW_Consulta_Pedido order by id_pedido desc "));
}

// A space is inserted only when the letters after a digit form a whole keyword. So 3where becomes
// "3 where" and 1end becomes "1 end", but 3wherever stays, and exponents and hex digits remain
// part of their numbers.
TEST(StatementText, ANumberIsSeparatedOnlyFromAKeywordGluedToIt)
{
    const struct {
        const char *text;
        const char *code;
    } cases[] = {
        {"update trajeto2009 set id_categoria_Valor =3where id_trajeto = 15",
         "update trajeto2009 set id_categoria_Valor =3 where id_trajeto = 15"},
        {"select * from x where a = 1and b = 2order by a", "select * from x where a = 1 and b = 2 order by a"},
        // numbers written with letters stay whole
        {"select 1e3, 0x1F, 2E-1 from x", "select 1e3, 0x1F, 2E-1 from x"},
        {"select * from x where a = 1end", "select * from x where a = 1 end"},
        {"select * from x where a = 3wherever", "select * from x where a = 3wherever"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codeOf(parseStatementText(QString::fromLatin1(c.text)).statements[0]), QString::fromLatin1(c.code))
            << c.text;
}

// A call is recognised with or without exec, in any case, and with the dbo. prefix dropped.
// Markers and literals each count as one argument.
TEST(StatementText, ProcedureCallsWithAndWithoutExec)
{
    const struct {
        const char *text;
        const char *name;
        int args;
    } cases[] = {
        {"exec proc_PEDIDO_PERIODO :dataInicial, :Datafinal", "proc_PEDIDO_PERIODO", 2},
        {"PRS_CHAMADAS_BAIRRO :dataInicio ,:datafinal", "PRS_CHAMADAS_BAIRRO", 2},
        {"proc_consulta_devolucao_radio :aMatricula ", "proc_consulta_devolucao_radio", 1},
        {" EXEC PROC_RELTELEFONE_PUBLICO :DATAINICIO ,:DATAFIM ", "PROC_RELTELEFONE_PUBLICO", 2},
        {"proc_radio_Ausente", "proc_radio_Ausente", 0},
        {"exec dbo.prs_radio_locado", "prs_radio_locado", 0},
        {"exec pri_x 15, 'a''b', NULL", "pri_x", 3},
    };
    for (const auto &c : cases) {
        const ParsedText t = parseStatementText(QString::fromLatin1(c.text));
        ASSERT_EQ(t.statements.size(), 1) << c.text;
        EXPECT_EQ(t.statements[0].kind, ParsedStatement::Kind::Procedure) << c.text;
        EXPECT_EQ(t.statements[0].procedure, QString::fromLatin1(c.name)) << c.text;
        EXPECT_EQ(t.statements[0].arguments.size(), c.args) << c.text;
    }
    // Literal arguments are converted: 15 becomes a number, the doubled quote in 'a''b' becomes
    // one quote, and NULL gives an invalid QVariant.
    const ParsedText lit = parseStatementText(QStringLiteral("exec pri_x 15, 'a''b', NULL"));
    EXPECT_EQ(lit.statements[0].arguments[0].literal.toLongLong(), 15);
    EXPECT_EQ(lit.statements[0].arguments[1].literal.toString(), QStringLiteral("a'b"));
    EXPECT_FALSE(lit.statements[0].arguments[2].literal.isValid());
}

TEST(StatementText, BatchesSplitAtLineBreaksAndSemicolons)
{
    const ParsedText t = parseStatementText(QStringLiteral(
        "update tb_motoqueiro set id_logradouro =:pIdLogradouro where nr_matricula =:pMatricula\n"
        "update tb_motoqueiro set complemento =:pComplemento where nr_matricula =:pMatricula\n"
        "  update tb_motoqueiro set id_veiculocor =:pCor where nr_matricula =:pmatricula "));
    // The five markers hold four names, because pMatricula and pmatricula are one parameter.
    ASSERT_EQ(t.statements.size(), 3);
    EXPECT_EQ(t.markers.size(), 4);
    // A trailing semicolon does not leave an empty second statement.
    const ParsedText semi = parseStatementText(QStringLiteral("Select * from cidade order by cidade ;"));
    EXPECT_EQ(semi.statements.size(), 1);
    // a line break inside one statement does not split it
    const ParsedText multi = parseStatementText(QStringLiteral("select *\nfrom cidade\nwhere id = :p"));
    EXPECT_EQ(multi.statements.size(), 1);
}

TEST(StatementText, AnUnclosedLiteralOrCommentIsRefused)
{
    EXPECT_THROW(parseStatementText(QStringLiteral("select * from x where a = 'abc")), DatabaseError);
    // the open comment would swallow the where clause of the update
    EXPECT_THROW(parseStatementText(QStringLiteral("update pedido set obs = :p /* corrige where id_pedido = :id")),
                 DatabaseError);
    // Once the comment is closed, the where clause is code again, so :p and :id are both markers.
    EXPECT_EQ(parseStatementText(QStringLiteral("update pedido set obs = :p /* corrige */ where id_pedido = :id"))
                  .markers.size(),
              2);
}

// The placeholders of a server-side statement: numbered for the server, and
// offered to the LIKE rewrites, only outside quoted texts and names.
TEST(StatementText, PlaceholdersAreOnlyTheQuestionMarksOutsideQuotes)
{
    // The callback gets the zero-based index of each ? outside quotes, so x gets $1 and y gets $2.
    EXPECT_EQ(replacePlaceholders(QStringLiteral("select '?', \"a?\" from t where x = ? and y = ?"),
                                  [](int i) { return QStringLiteral("$%1").arg(i + 1); }),
              QStringLiteral("select '?', \"a?\" from t where x = $1 and y = $2"));

    struct Case {
        const char *sql;
        const char *rewritten; // each offered LIKE becomes <column|negated|value>
    };
    // Values are taken by placeholder position. In the last case the ? inside 'like ?' is text, "=
    // ?" consumes v0, and d therefore gets v1. In the second case the quoted "x?" is skipped and
    // "= ?" keeps v0, so "not like" on c.nome gets v1 with negated 1. A LIKE whose operand is an
    // expression such as ? || '%' is not offered to the callback.
    const Case cases[] = {
        {"select a from t where nome like ? and b = '?'", "select a from t where <nome|0|v0> and b = '?'"},
        {"select a from t where \"x?\" = ? and c.nome not like ?", "select a from t where \"x?\" = ? and <c.nome|1|v1>"},
        {"select a from t where nome like ? || '%' and b = ?", "select a from t where nome like ? || '%' and b = ?"},
        {"select a from t where nome like ? order by nome", "select a from t where <nome|0|v0> order by nome"},
        {"select a from t where 'like ?' = ? and d like ?)", "select a from t where 'like ?' = ? and <d|0|v1>)"},
    };
    for (const Case &c : cases) {
        QString sql = QLatin1String(c.sql);
        QList<BoundValue> values{{FieldKind::Text, QStringLiteral("v0")}, {FieldKind::Text, QStringLiteral("v1")}};
        // The callback binds the value itself by appending it, so the text it returns replaces the
        // whole comparison, including its placeholder.
        rewriteLikes(sql, values, [](const LikeOfColumn &like, const BoundValue &value, QList<BoundValue> &bound) {
            bound.append(value);
            return std::optional<QString>(QStringLiteral("<%1|%2|%3>")
                                              .arg(like.column)
                                              .arg(like.negated ? 1 : 0)
                                              .arg(value.value.toString()));
        });
        EXPECT_EQ(sql, QLatin1String(c.rewritten)) << c.sql;
        // every value is still bound once, in its place
        ASSERT_EQ(values.size(), 2) << c.sql;
        EXPECT_EQ(values[0].value.toString(), QStringLiteral("v0")) << c.sql;
        EXPECT_EQ(values[1].value.toString(), QStringLiteral("v1")) << c.sql;
    }
}
