/*
 * Builds the report and statistics datasets, each from a name, a statement with named markers, the
 * declarations of those markers and, for some, the columns of the result. The helper window
 * declares the two text ends that most period statistics take. The constructor opens six of the
 * datasets once they are all built. Every other dataset is only constructed here, with its markers
 * declared, and is not opened.
 */
#include "TDMRELATORIO.h"

namespace rv {

namespace {

// The two ends of a statistics period, as texts, in marker order.
QList<ParamDecl> window(const char *from, const char *to)
{
    // The names must match the statement's markers, in the same order, spelling and case. For
    // example, window("DATAINICIO", "DATAFIM") declares the two markers of "PROC_CHAMAS_BAIRRO
    // :DATAINICIO,:DATAFIM". Both ends are declared as text, not as dates.
    return {{QLatin1String(from), FieldKind::Text}, {QLatin1String(to), FieldKind::Text}};
}

} // namespace

// Each member gets the shared connection, its own name and its statement. A few also get a column
// list that gives each result column's name and kind: integers, fixed-width texts such as Situacao
// at 17 characters, and decimals with precision and scale (32 and 2 here), marked as currency. The
// yearly cash summary is the only one with an integer marker (ano). cdsMotoqueiroAusente takes its
// shift as an integer, while cdsRelMotoTurno takes its shift as text. cdsRadioAusentes and
// cdsRelTrajeto take no markers at all.
TDMRELATORIO::TDMRELATORIO(Connection &c)
    : cdsChamadasBairro(c, QStringLiteral("cdsChamadasBairro"), QStringLiteral("PROC_CHAMAS_BAIRRO :DATAINICIO,:DATAFIM"),
                        window("DATAINICIO", "DATAFIM"))
    , cdsRelmotoqueiro(c, QStringLiteral("cdsRelmotoqueiro"),
                       QStringLiteral("exec PRS_REL_MOTOQUEIRO :datainicial ,:dataFinal"),
                       window("datainicial", "dataFinal"))
    , cdsRelLogradouro(c, QStringLiteral("cdsRelLogradouro"),
                       QStringLiteral("exec PRS_REL_LOGRADOURO :DataInicial ,:dataFim"), window("DataInicial", "dataFim"))
    , cdsRelSetor(c, QStringLiteral("cdsRelSetor"), QStringLiteral("exec PRC_CORRIDA_SETOR :datainicial ,:DataFim"),
                  window("datainicial", "DataFim"))
    , cdsReltelefone(c, QStringLiteral("cdsReltelefone"),
                     QStringLiteral("exec PRS_REL_CATEGORIA_TELEFONE :datainicial ,:datafim "),
                     window("datainicial", "datafim"))
    , cdsReltP(c, QStringLiteral("cdsReltP"), QStringLiteral(" EXEC PROC_RELTELEFONE_PUBLICO :DATAINICIO ,:DATAFIM "),
               window("DATAINICIO", "DATAFIM"))
    , cdsRelClienteFixo(c, QStringLiteral("cdsRelClienteFixo"),
                        QStringLiteral("exec PRS_REL_CLIENTE_PEDIDO :DATAINICO ,:DATAFIM "),
                        window("DATAINICO", "DATAFIM"))
    , cdsRelUsuario(c, QStringLiteral("cdsRelUsuario"), QStringLiteral("PROC_CHAMADAS_USUARIO :DATAINICIO ,:DATAFIM "),
                    window("DATAINICIO", "DATAFIM"))
    , cdsRelExtratoMotoqueiro(c, QStringLiteral("cdsRelExtratoMotoqueiro"),
                              QStringLiteral("Prc_Extrato_Motoqueiro :dataInicio ,:datafim "),
                              window("dataInicio", "datafim"),
                              {col::integer(QStringLiteral("nr_matricula")), col::integer(QStringLiteral("locaçoes")),
                               col::decimal(QStringLiteral("Recebimentos"), 32, 2).currency(),
                               col::fixed(QStringLiteral("Situacao"), 17)})
    , cdsRelLocacaoTurno(c, QStringLiteral("cdsRelLocacaoTurno"),
                         QStringLiteral("exec PRS_LOCACAO_TURNO :dataInicio ,:datafim "), window("dataInicio", "datafim"))
    , cdsrelMovimentoCaixaAno(c, QStringLiteral("cdsrelMovimentoCaixaAno"), QStringLiteral("proc_rel_Caixa_Anual :ano"),
                              {{QStringLiteral("ano"), FieldKind::Integer}},
                              {col::integer(QStringLiteral("mesId")), col::integer(QStringLiteral("lancamentos")),
                               col::decimal(QStringLiteral("receita"), 32, 2).currency(),
                               col::fixed(QStringLiteral("Mes"), 9), col::fixed(QStringLiteral("Status"), 20)})
    , cdsRelMotoTurno(c, QStringLiteral("cdsRelMotoTurno"), QStringLiteral("PRS_MOTOQUEIRO_TURNO :Turno"),
                      {{QStringLiteral("Turno"), FieldKind::Text}})
    , cdsMotoqueiroAusente(c, QStringLiteral("cdsMotoqueiroAusente"), QStringLiteral("exec PRC_MOTOQUEIRO_AUSENTE :turno"),
                           {{QStringLiteral("turno"), FieldKind::Integer}})
    , cdsSaidaMotoqueiro(c, QStringLiteral("cdsSaidaMotoqueiro"),
                         QStringLiteral("proc_saida_motoqueiro :datainicio ,:Datafim "),
                         {{QStringLiteral("datainicio"), FieldKind::Text}, {QStringLiteral("Datafim"), FieldKind::Text}})
    , cdsRadioAusentes(c, QStringLiteral("cdsRadioAusentes"), QStringLiteral("proc_radio_Ausente"))
    , cdsRelBairroTurno(c, QStringLiteral("cdsRelBairroTurno"), QStringLiteral("proc_chamadasbairro_periodo :dataI ,:dataF"),
                        {{QStringLiteral("dataI"), FieldKind::Text}, {QStringLiteral("dataF"), FieldKind::Text}})
    , cdsRelValeFuncionario(c, QStringLiteral("cdsRelValeFuncionario"),
                            QStringLiteral("exec proc_vale_funcionario :dataI ,:dataF ,:Funcionario"),
                            {{QStringLiteral("dataI"), FieldKind::Text},
                             {QStringLiteral("dataF"), FieldKind::Text},
                             {QStringLiteral("Funcionario"), FieldKind::Text}},
                            {col::fixed(QStringLiteral("NM_FUNCIONARIO"), 100),
                             col::dateTime(QStringLiteral("DT_LANCAMENTO")).required(),
                             col::decimal(QStringLiteral("VL_LANCAMENTO"), 12, 2).required().currency(),
                             col::fixed(QStringLiteral("DS_TIPO_LANCAMENTO"), 100).required()})
    , cdsRelTrajeto(c, QStringLiteral("cdsRelTrajeto"), QStringLiteral("proc_relCategoriaTrajeto"))
{
    // Only these six datasets are opened at construction, and in this order. Every member is
    // already built by the initialiser list, so each one opened here exists, along with the
    // connection it uses.
    cdsRelMotoTurno.open();
    cdsSaidaMotoqueiro.open();
    cdsRadioAusentes.open();
    cdsRelBairroTurno.open();
    cdsRelValeFuncionario.open();
    cdsRelTrajeto.open();
}

} // namespace rv
