/*
 * Builds every program-wide module in one fixed order and owns each one until destruction, noting
 * each name in m_order as it is made. The principal module is made first and supplies the
 * connection that the later data modules are constructed with. The report modules are then bound
 * by name to held results of the data modules. setReportPreview hands one preview to all report
 * modules, and the destructor frees the modules from last made to first.
 */
#include "DataModules.h"

namespace rv {

// Appends the name only after T's constructor has returned, so a module whose construction throws
// never appears in creationOrder(), and the modules already made are freed with their unique_ptr
// members.
template <class T, class... Args>
std::unique_ptr<T> DataModules::create(const char *name, Args &&...args)
{
    auto module = std::make_unique<T>(std::forward<Args>(args)...);
    m_order << QString::fromLatin1(name);
    return module;
}

DataModules::DataModules(ConnectionSettings settings, const ProcedureRegistry *procedures)
{
    // Must stay first: connection() reads this module's sqlconnection, and every module below that
    // takes c is given a reference to it.
    m_principal = create<TDMPRINCIPAL>("TDMPRINCIPAL", std::move(settings), procedures);
    Connection &c = connection();
    m_busca = create<TDMBUSCA>("TDMBUSCA", c);
    m_rvCliente = create<TRVCLIENTE>("TRVCLIENTE");
    m_cadastro = create<TDMCADASTRO>("TDMCADASTRO", c);
    m_rvPedidos = create<TRVPEDIDOS>("TRVPEDIDOS");
    m_rvMotoqueiro = create<TRVMOTOQUEIRO>("TRVMOTOQUEIRO");
    m_rvFinanceiro = create<TRVFINANCEIRO>("TRVFINANCEIRO", c);
    m_radio = create<TDMRADIO>("TDMRADIO", c);
    m_global = create<TdmGlobal>("TdmGlobal");
    m_rel = create<TDM_REL>("TDM_REL");
    m_update = create<TDMUPDATE>("TDMUPDATE", c);
    m_relatorio = create<TDMRELATORIO>("TDMRELATORIO", c);
    m_adm = create<TRMAdm>("TRMAdm");
    m_veiculo = create<TDMVEICULO>("TDMVEICULO", c);
    m_locacao = create<TDmLocacao>("TDmLocacao", c);
    m_rvRadio = create<TrvRadio>("TrvRadio");
    m_motoqueiro = create<TDMMOTOQUEIRO>("TDMMOTOQUEIRO", c);
    // Runs last, since it calls bind on report modules created late, such as m_rel, m_adm and
    // m_rvRadio.
    bindReportConnections();
}

// The data connections of the report modules read held results of modules
// created after them; the bindings are looked up when a report runs.
void DataModules::bindReportConnections()
{
    // Each lambda captures this and reaches m_busca or m_relatorio through it; two names,
    // RvDsPedidoData and RvDsPedido1data, lead to the same cdspedidodata.
    m_rvPedidos->bind(QStringLiteral("RvDsPedidoData"), [this] { return &m_busca->cdspedidodata; });
    m_rvPedidos->bind(QStringLiteral("RvDsPedido1data"), [this] { return &m_busca->cdspedidodata; });
    m_rvMotoqueiro->bind(QStringLiteral("RvDsMotoqueiro"), [this] { return &m_busca->cdsExtratodiaria; });
    m_rvMotoqueiro->bind(QStringLiteral("RvDsRadioLocado"), [this] { return &m_busca->cdsRelRadioLocado; });
    m_rvMotoqueiro->bind(QStringLiteral("RvDsMotoqueiroTurno"), [this] { return &m_relatorio->cdsRelMotoTurno; });
    m_rel->bind(QStringLiteral("rvCaixaDia"), [this] { return &m_busca->cdsConsultacaixa; });
    m_adm->bind(QStringLiteral("RvDsTrajeto"), [this] { return &m_busca->cdsTbTrajeto; });
    m_adm->bind(QStringLiteral("RvDsRelBairroTurno"), [this] { return &m_relatorio->cdsRelBairroTurno; });
    m_adm->bind(QStringLiteral("RvDsRelfuncionario"), [this] { return &m_relatorio->cdsRelValeFuncionario; });
    m_adm->bind(QStringLiteral("rvRelTrajeto"), [this] { return &m_relatorio->cdsRelTrajeto; });
    m_rvRadio->bind(QStringLiteral("RvDsRadio"), [this] { return &m_relatorio->cdsRadioAusentes; });
}

// Only the seven report modules get the preview; data modules are not touched, and nullptr is
// passed on as it is.
void DataModules::setReportPreview(ReportPreview *preview)
{
    for (ReportModule *m : std::initializer_list<ReportModule *>{m_rvCliente.get(), m_rvPedidos.get(), m_rvMotoqueiro.get(),
                                                                  m_rvFinanceiro.get(), m_rel.get(), m_adm.get(),
                                                                  m_rvRadio.get()})
        m->setPreview(preview);
}

// The resets follow the reverse of the constructor's order, so m_principal, whose connection the
// others were built with, is freed last.
DataModules::~DataModules()
{
    // Datasets go before the connection they run on.
    m_motoqueiro.reset();
    m_rvRadio.reset();
    m_locacao.reset();
    m_veiculo.reset();
    m_adm.reset();
    m_relatorio.reset();
    m_update.reset();
    m_rel.reset();
    m_global.reset();
    m_radio.reset();
    m_rvFinanceiro.reset();
    m_rvMotoqueiro.reset();
    m_rvPedidos.reset();
    m_cadastro.reset();
    m_rvCliente.reset();
    m_busca.reset();
    m_principal.reset();
}


} // namespace rv
