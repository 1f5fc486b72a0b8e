/*
 * Declares the report modules by name, each with the name of its report project, the path of its
 * report file and, for some, three title texts. Each module then declares, in order, the named
 * data connections its report reads. TRVFINANCEIRO alone builds its own two query datasets on the
 * Connection it is given, registers them behind its connections and opens them at once, so
 * constructing it needs a working Connection. TRVCLIENTE gives empty project and file names and
 * declares no connection.
 */
#include "ReportModules.h"

namespace rv {

// Empty project and file strings; this module declares no connections.
TRVCLIENTE::TRVCLIENTE() : ReportModule(QStringLiteral("TRVCLIENTE"), QString(), QString()) {}

TRVPEDIDOS::TRVPEDIDOS()
    : ReportModule(QStringLiteral("TRVPEDIDOS"), QStringLiteral("RvPedido"), QStringLiteral("relatorios\\pedidos.rav"),
                   {QStringLiteral("Report Status"), QStringLiteral("Consulta Pedido "), QStringLiteral("Consulta pedido")})
{
    // Connections are declared one at a time, in the order the report names them; each passes a
    // name only and no dataset provider.
    declareConnection(QStringLiteral("RvDsPedidoData"));
    declareConnection(QStringLiteral("RvDsPedido1data"));
    declareConnection(QStringLiteral("RvDsPedidoMotoqueiro"));
}

TRVMOTOQUEIRO::TRVMOTOQUEIRO()
    : ReportModule(QStringLiteral("TRVMOTOQUEIRO"), QStringLiteral("rvMotoqueiro"), QStringLiteral("RELATORIOS\\Motoqueiro.rav"))
{
    declareConnection(QStringLiteral("RvDsMotoqueiro"));
    declareConnection(QStringLiteral("RvDsRadioLocado"));
    declareConnection(QStringLiteral("RvDsMotoqueiroTurno"));
}

// Members are built before the constructor body runs, so the lambdas given to declareConnection
// below always point at datasets that already exist.
TRVFINANCEIRO::TRVFINANCEIRO(Connection &c)
    : ReportModule(QStringLiteral("TRVFINANCEIRO"), QStringLiteral("RvCaixa"), QStringLiteral("RELATORIOS\\rvFinanceiro.rav"),
                   {QStringLiteral("Caixa"), QStringLiteral("Caixa"), QStringLiteral("Rave Report")})
    , cdsCaixa(c, QStringLiteral("cdsCaixa"), QStringLiteral("PRS_CONSULTA_CAIXA_RELATORIO :datainicial ,:datafinal "),
               {{QStringLiteral("datainicial"), FieldKind::Text}, {QStringLiteral("datafinal"), FieldKind::Text}},
               {col::fixed(QStringLiteral("HORA"), 6), col::fixed(QStringLiteral("DS_TIPO_LANCAMENTO"), 100).required(),
                col::decimal(QStringLiteral("VL_LANCAMENTO"), 12, 2).required(), col::integer(QStringLiteral("NR_MATRICULA")),
                col::fixed(QStringLiteral("Nm_Usuario"), 100).required(),
                col::decimal(QStringLiteral("VL_DESPESA"), 12, 2).required(),
                col::decimal(QStringLiteral("VL_RECEITA"), 12, 2).required(), col::decimal(QStringLiteral("VL_SALDO"), 13, 2),
                col::boolean(QStringLiteral("Fl_Receita")).required(), col::recNo(QStringLiteral("RecNo")),
                // The day of each entry, for the reports of more than one day.
                col::dateTime(QStringLiteral("DT_LANCAMENTO"))})
    , cdsCaixaAnual(c, QStringLiteral("cdsCaixaAnual"), QStringLiteral("proc_rel_Caixa_Anual :ano"),
                    {{QStringLiteral("ano"), FieldKind::Integer}},
                    {col::integer(QStringLiteral("mesId")), col::integer(QStringLiteral("lancamentos")),
                     col::decimal(QStringLiteral("receita"), 32, 2).currency(), col::fixed(QStringLiteral("Mes"), 9),
                     col::fixed(QStringLiteral("Status"), 20)})
{
    // The provider lambda captures this and returns the member's address, so the report reads this
    // module's own dataset for as long as the module lives.
    declareConnection(QStringLiteral("RvDsCaixa"), [this] { return &cdsCaixa; });
    declareConnection(QStringLiteral("rvCnnCaixaAnual"), [this] { return &cdsCaixaAnual; });
    // Both datasets are opened here, with whatever parameter values they hold at construction; a
    // report for other dates or another year must set the parameters and reopen.
    cdsCaixa.open();
    cdsCaixaAnual.open();
}

TDM_REL::TDM_REL()
    : ReportModule(QStringLiteral("TDM_REL"), QStringLiteral("Rvravelto"), QStringLiteral("Relatorios\\rvcaixa.rav"))
{
    declareConnection(QStringLiteral("rvCaixaDia"));
}

TRMAdm::TRMAdm()
    : ReportModule(QStringLiteral("TRMAdm"), QStringLiteral("RvAdmim"), QStringLiteral("RELATORIOS\\adm.rav"),
                   {QStringLiteral("Report Status"), QStringLiteral("Ravelto Moto Táxi Ltda."), QStringLiteral("Rave Report")})
{
    declareConnection(QStringLiteral("RvDsTrajeto"));
    declareConnection(QStringLiteral("RvDsRelBairroTurno"));
    declareConnection(QStringLiteral("RvDsRelfuncionario"));
    declareConnection(QStringLiteral("rvRelTrajeto"));
}

TrvRadio::TrvRadio()
    : ReportModule(QStringLiteral("TrvRadio"), QStringLiteral("RvpjRadio"), QStringLiteral("RELATORIOS\\rvradio.rav"))
{
    declareConnection(QStringLiteral("RvDsRadio"));
}

} // namespace rv
