/*
 * Builds the rental and return datasets and the queries that record money. Two helpers then write
 * through the shared queries. Each helper call closes its query, sets a new statement text, binds
 * every marker by name and runs it. This means each call stands alone and keeps nothing from the
 * query's earlier use. Three of the lookup datasets are opened as soon as the object is built.
 */
#include "TDmLocacao.h"

namespace rv {

// The six queries are built with only a name. Their statement text is set by whichever code uses
// them, as the two helpers below do before each run.
TDmLocacao::TDmLocacao(Connection &c)
    : cdsConsultaDevolucao(c, QStringLiteral("cdsConsultaDevolucao"),
                           QStringLiteral("proc_consulta_devolucao_radio :aMatricula "),
                           {{QStringLiteral("aMatricula"), FieldKind::Text}})
    , cdsVerificaLocados(c, QStringLiteral("cdsVerificaLocados"), QStringLiteral("PROC_lista_Radio_locado :aMoto"),
                         {{QStringLiteral("aMoto"), FieldKind::Text}})
    , cdsMotoqueirocomRadio(c, QStringLiteral("cdsMotoqueirocomRadio"),
                            QStringLiteral("prs_verifica_radio_locado :Motoqueiro"),
                            {{QStringLiteral("Motoqueiro"), FieldKind::Text}})
    , cdsConsultaMotoqueiro(c, QStringLiteral("cdsConsultaMotoqueiro"),
                            QStringLiteral("Select * from vw_cad_motoqueiro where matricula like :aMatricula and "
                                           "dt_saida is null  "),
                            {{QStringLiteral("aMatricula"), FieldKind::Text}})
    , cdsRadioDisponivel(c, QStringLiteral("cdsRadioDisponivel"), QStringLiteral("PRC_SEL_RADIO_DISPONIVEL :aRadio"),
                         {{QStringLiteral("aRadio"), FieldKind::Text}})
    , cdsSaldoMotoqueiro(c, QStringLiteral("cdsSaldoMotoqueiro"), QStringLiteral("PRC_SALDO_MOTOQUEIRO :aSaldo"),
                         {{QStringLiteral("aSaldo"), FieldKind::Text}})
    , cdsUltimaLocacao(c, QStringLiteral("cdsUltimaLocacao"), QStringLiteral("proc_ultima_locacao :aMotoqueiro"),
                       {{QStringLiteral("aMotoqueiro"), FieldKind::Text}})
    , qryIdLocacao(c, QStringLiteral("qryIdLocacao"))
    , qryMovMotoqueiro(c, QStringLiteral("qryMovMotoqueiro"))
    , qrylancaCaixa(c, QStringLiteral("qrylancaCaixa"))
    , QryLancaDevoluca(c, QStringLiteral("QryLancaDevoluca"))
    , qryTipoLancamento(c, QStringLiteral("qryTipoLancamento"))
    , QryFuncionario(c, QStringLiteral("QryFuncionario"))
{
    // Only these three lookups are opened here. The other datasets are constructed with their
    // markers declared but are not opened.
    cdsConsultaDevolucao.open();
    cdsVerificaLocados.open();
    cdsMotoqueirocomRadio.open();
}

void TDmLocacao::lancaCaixa(int tipoLancamento, Money valor, std::optional<int> matricula, int usuario,
                            std::optional<int> funcionario)
{
    // qrylancaCaixa is shared, so it is closed before its text is replaced. This keeps an earlier
    // result or statement from lingering into this entry.
    Query &q = qrylancaCaixa;
    q.close();
    // The statement has a sixth marker only when an employee is given. Without an employee,
    // aFuncionario is absent from the text, which is why it is bound further down only in that
    // case.
    q.setText(funcionario ? QStringLiteral("exec pri_movimento_Caixa :aidcaixa,:atipoLancamento,:aValor ,:aMatricula,"
                                           ":aUsuario,:aFuncionario")
                          : QStringLiteral("exec pri_movimento_Caixa :aidcaixa,:atipoLancamento,:aValor ,:aMatricula,"
                                           ":aUsuario"));
    // Every entry is booked to CaixaCentral. The caller chooses the kind, the amount and the
    // people involved, but not the cash book.
    q.paramByName(QStringLiteral("aIdCaixa")).setAsInteger(CaixaCentral);
    q.paramByName(QStringLiteral("aTipolancamento")).setAsInteger(tipoLancamento);
    q.paramByName(QStringLiteral("aValor")).setAsCurrency(valor);
    // An absent courier clears the marker, so the procedure receives NULL rather than a zero
    // registration number.
    if (matricula)
        q.paramByName(QStringLiteral("aMatricula")).setAsInteger(*matricula);
    else
        q.paramByName(QStringLiteral("aMatricula")).clear();
    q.paramByName(QStringLiteral("aUsuario")).setAsInteger(usuario);
    if (funcionario)
        q.paramByName(QStringLiteral("aFuncionario")).setAsInteger(*funcionario);
    // The statement is executed rather than opened, so no row is read back from this call.
    q.execute();
}

void TDmLocacao::creditaMotoqueiro(int matricula, std::optional<qint64> locacao, Money pagamento, int tipoMovimento,
                                   int usuario)
{
    Query &q = qryMovMotoqueiro;
    // The query is closed before its text is replaced, for the same reason as in lancaCaixa,
    // because it may still hold the last call's row.
    q.close();
    q.setText(QStringLiteral("exec pri_motoqueiro_movimento :aMatricula,:aidlocacao,:atipocredito,:aPagamento,"
                             ":atipomovimento,:aUsuario"));
    q.paramByName(QStringLiteral("aMatricula")).setAsInteger(matricula);
    // A payment with no rental clears the marker, so the procedure receives NULL for the rental's
    // Id.
    if (locacao)
        q.paramByName(QStringLiteral("aIdLocacao")).setAsInteger(*locacao);
    else
        q.paramByName(QStringLiteral("aIdLocacao")).clear();
    q.paramByName(QStringLiteral("atipocredito")).setAsInteger(1);
    q.paramByName(QStringLiteral("aPagamento")).setAsCurrency(pagamento);
    q.paramByName(QStringLiteral("aTipoMovimento")).setAsInteger(tipoMovimento);
    q.paramByName(QStringLiteral("aUsuario")).setAsInteger(usuario);
    // The procedure answers with a row (the movement and the balance), so it is opened.
    q.open();
    // The returned row is discarded straight away. Nothing from it reaches the caller.
    q.close();
}

} // namespace rv
