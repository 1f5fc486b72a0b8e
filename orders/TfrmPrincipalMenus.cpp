/*
 * Builds the main window's menu bar and routes each menu entry to the screen or report it opens. A
 * local helper makes every named QAction, owned by the window, with its handler connected through
 * connectGuarded and the message service; entries without a handler are disabled. The entries that
 * open screens go through openScreen, which checks the user's access level for restricted screens,
 * skips kinds with no registered screen, and opens the rest modally through a slot kept per screen
 * kind. The Ausentes and Dia entries instead reopen a held result and run a report at once. The
 * administrative module does its own level check so that it can warn the user.
 */
#include "TfrmPrincipal.h"

#include "forms/AbreFormModal.h"
#include "forms/Guard.h"
#include "forms/ServerDates.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace rv {

// ------------------------------------------------------------------- menus

// The menu bar. Each named action is one QAction, shared by the entries that
// name it, with its shortcut working anywhere in the window, the menu closed
// or not. An action with nothing to run is greyed out; a plain entry can be
// chosen and does nothing.
void TfrmPrincipal::buildMenus()
{
    // The message service is bound once and handed to every guarded connection the helper below
    // makes.
    MessageService &messages = m_ctx.messages;
    // Each action is parented to the window, so the window owns it. Menus added later only hold
    // references to it, which lets one action appear under several menus.
    auto action = [&](const char *name, const QString &caption, std::function<void()> run,
                      const QKeySequence &shortcut = {}) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty()) {
            a->setShortcut(shortcut);
            // With a window context, the shortcut fires while any widget of this window has focus,
            // but not from other top-level windows.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // The action is added to the window itself, not only to a menu, so the window handles its
        // shortcut even when no menu containing it is open.
        addAction(a);
        // Passing {} as run gives an empty std::function. That connects nothing and disables the
        // action.
        if (run)
            connectGuarded(a, &QAction::triggered, this, messages, std::move(run));
        else
            a->setEnabled(false);
        return a;
    };
    // A plain entry is created and owned by its menu, with no connection. It stays enabled and is
    // never referenced again, so the helper returns nothing.
    auto plain = [](QMenu *menu, const QString &caption) { menu->addAction(caption); };

    // Cliente goes through openClientRegistration rather than openScreen. That routine ignores a
    // second request while a registration is already open.
    QAction *ac_Cliente = action("ac_Cliente", QStringLiteral("Cliente"), [this] { ac_ClienteExecute(); });
    QAction *ac_Clogradouro =
        action("ac_Clogradouro", QStringLiteral("Logradouro"), [this] { ac_cLogradouroExecute(); });
    QAction *ac_Bairro = action("ac_Bairro", QStringLiteral("Bairro"), [this] { ac_BairroExecute(); });
    // Cidade, Trajeto, Locações, Funcionario, the Cliente and Pedido reports, and Agenda Corrida
    // are created with no handler, so they show greyed out.
    QAction *ac_Cidade = action("ac_Cidade", QStringLiteral("Cidade"), {});
    QAction *ac_Trajeto = action("ac_Trajeto", QStringLiteral("Trajeto"), {});
    QAction *ac_VTrajeto = action("ac_VTrajeto", QStringLiteral("Categoria do Trajeto por Bairro"),
                                  [this] { ac_VTrajetoExecute(); });
    QAction *ac_TrajetoCtVal = action("ac_TrajetoCtVal", QStringLiteral("Trajeto por Categoria de Valores"),
                                      [this] { ac_TrajetoCtValExecute(); });
    // F2 opens the day's calls from anywhere in the window, without going through Movimento >
    // Corridas.
    QAction *ac_c_mCorridasdia = action("ac_c_mCorridasdia", QStringLiteral("Corridas Dia"),
                                        [this] { ac_c_mCorridasdiaExecute(); }, QKeySequence(Qt::Key_F2));
    // ac_Data is added to both Corridas and Caixa. Both entries are one action, so they share its
    // handler and its enabled state.
    QAction *ac_Data = action("ac_Data", QStringLiteral("Data"), [this] { ac_DataExecute(); });
    QAction *ac_mTurnoData =
        action("ac_mTurnoData", QStringLiteral("Bairro por Turno"), [this] { ac_mTurnoDataExecute(); });
    QAction *ac_mConsultaPedido = action("ac_mConsultaPedido", QStringLiteral("Pedidos por Data e Turno"),
                                         [this] { ac_mConsultaPedidoExecute(); });
    QAction *ac_mTotalPedidoDia = action("ac_mTotalPedidoDia", QStringLiteral("Total de Pedidos por Dia"),
                                         [this] { ac_mTotalPedidoDiaExecute(); });
    QAction *ac_mTotalPedidoMes = action("ac_mTotalPedidoMes", QString::fromUtf8("Total de Pedidos por Mês"),
                                         [this] { ac_mTotalPedidoMesExecute(); });
    QAction *ac_Clocacacoes = action("ac_Clocacacoes", QStringLiteral("Locações"), {});
    QAction *ac_cCliente = action("ac_cCliente", QStringLiteral("Cliente"), [this] { ac_CclienteExecute(); });
    QAction *ac_cNomeCliente =
        action("ac_cNomeCliente", QStringLiteral("Cliente por Nome"), [this] { ac_cNomeClienteExecute(); });
    QAction *ac_cEnderCliente = action("ac_cEnderCliente", QStringLiteral("Cliente por Endereço"),
                                       [this] { ac_cEnderClienteExecute(); });
    QAction *ac_cPedido = action("ac_cPedido", QStringLiteral("Pedido"), [this] { ac_cPedidoExecute(); });
    QAction *ac_cMotoqueiro =
        action("ac_cMotoqueiro", QStringLiteral("Motoqueiro"), [this] { ac_CmotoqueiroExecute(); });
    QAction *ac_cFuncionario = action("ac_cFuncionario", QStringLiteral("Funcionario"), {});
    QAction *ac_Cantigas = action("ac_Cantigas", QStringLiteral("Antigas"), [this] { ac_cAntigasExecute(); });
    QAction *Ac_CTrajeto = action("Ac_CTrajeto", QStringLiteral("Trajeto"), [this] { ac_cTrajetoExecute(); });
    QAction *ac_RCliente = action("ac_RCliente", QStringLiteral("Cliente"), {});
    QAction *ac_rPedido = action("ac_rPedido", QStringLiteral("Pedido"), {});
    QAction *ac_Restatisticas =
        action("ac_Restatisticas", QStringLiteral("Estatisticas"), [this] { ac_RestatisticasExecute(); });
    QAction *ac_motoTurno = action("ac_motoTurno", QStringLiteral("Turno"), [this] { ac_motoTurnoExecute(); });
    QAction *ac_mNaoTrabalhando = action("ac_mNaoTrabalhando", QStringLiteral("Não Trabalhando"),
                                         [this] { ac_mNaoTrabalhandoExecute(); });
    QAction *ac_MExtrato = action("ac_MExtrato", QStringLiteral("Extrato"), [this] { ac_MextratoExecute(); });
    // The Rádio entries carry Ctrl+L, Ctrl+D, Ctrl+R and Ctrl+P. Receber's Ctrl+R works the same
    // from the Caixa menu, since it is the same action.
    QAction *ac_rLocar = action("ac_rLocar", QStringLiteral("Locar"), [this] { ac_rLocarExecute(); },
                                QKeySequence(Qt::CTRL | Qt::Key_L));
    QAction *ac_RDevolver = action("ac_RDevolver", QStringLiteral("Devolver"), [this] { ac_RDevolverExecute(); },
                                   QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction *ac_Rreceber = action("ac_Rreceber", QStringLiteral("Receber"), [this] { ac_RreceberExecute(); },
                                  QKeySequence(Qt::CTRL | Qt::Key_R));
    QAction *ac_Rparceiros = action("ac_Rparceiros", QStringLiteral("Parceiros de Rádio"),
                                    [this] { ac_RparceirosExecute(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *ac_dia = action("ac_dia", QStringLiteral("Dia"), [this] { ac_diaExecute(); });
    QAction *Ausentes1 = action("Ausentes1", QStringLiteral("Ausentes"), [this] { Ausentes1Click(); });
    QAction *Lanardespezacredito1 = action("Lanardespezacredito1", QStringLiteral("Lançar Saidas"),
                                           [this] { Lanardespezacredito1Click(); });
    QAction *ac_Uagendarcorrida = action("ac_Uagendarcorrida", QStringLiteral("Agenda Corrida"), {});
    QAction *ac_URecibo = action("ac_URecibo", QStringLiteral("Recibo"), [this] { ac_UReciboExecute(); });
    QAction *ac_URestauraLayout = action("ac_URestauraLayout", QStringLiteral("Restaurar layout padrão"),
                                         [this] { ac_URestauraLayoutExecute(); });

    // The cash reports of a period and of a year, the employees' advances, the
    // calls by neighbourhood and the administrative module: level 3 only.
    QAction *ac_caixaEstatisticas = action("ac_caixaEstatisticas", QString::fromUtf8("Período"),
                                           [this] { ac_caixaEstatisticasExecute(); });
    QAction *ac_caixaAnual = action("ac_caixaAnual", QStringLiteral("Anual"), [this] { ac_caixaAnualExecute(); });
    QAction *valefuncionrio1 =
        action("valefuncionrio1", QString::fromUtf8("Vale de Funcionário"), [this] { valefuncionrio1Click(); });
    QAction *Chamadasporbairro1 =
        action("Chamadasporbairro1", QStringLiteral("Chamadas por Bairro"), [this] { Chamadasporbairro1Click(); });
    QAction *Chamadasporturno1 =
        action("Chamadasporturno1", QStringLiteral("Chamadas por Turno"), [this] { Chamadasporturno1Click(); });
    QAction *ModuloAdministrativo1 = action("ModuloAdministrativo1", QString::fromUtf8("Módulo Administrativo"),
                                            [this] { ModuloAdministrativo1Click(); });

    // Menus appear on the bar left to right in the order they are added below.
    QMenuBar *bar = menuBar();
    QMenu *cadastro = bar->addMenu(QStringLiteral("Cadastro"));
    cadastro->addAction(ac_Cliente);
    cadastro->addSeparator();
    // This plain "Funcionario" entry is selectable and does nothing. The Consulta menu's
    // Funcionario is a separate, disabled action.
    plain(cadastro, QStringLiteral("Funcionario"));
    cadastro->addSeparator();
    cadastro->addAction(ac_Clogradouro);
    cadastro->addAction(ac_Bairro);
    cadastro->addAction(ac_Cidade);
    cadastro->addSeparator();
    cadastro->addAction(ac_Trajeto);
    cadastro->addAction(ac_VTrajeto);
    cadastro->addAction(ac_TrajetoCtVal);
    cadastro->addSeparator();
    plain(cadastro, QStringLiteral("Motoqueiro"));
    cadastro->addSeparator();
    plain(cadastro, QStringLiteral("Sair"));

    // The ampersand makes Alt+M open Movimento; "C&onsulta" below gives Alt+O.
    QMenu *movimento = bar->addMenu(QStringLiteral("&Movimento"));
    QMenu *corridas = movimento->addMenu(QStringLiteral("Corridas"));
    corridas->addAction(ac_c_mCorridasdia);
    corridas->addAction(ac_Data);
    corridas->addAction(ac_mTurnoData);
    corridas->addSeparator();
    corridas->addAction(ac_mConsultaPedido);
    corridas->addAction(ac_mTotalPedidoDia);
    corridas->addAction(ac_mTotalPedidoMes);
    // Locações sits directly under Movimento, after the Corridas submenu, and is disabled.
    movimento->addAction(ac_Clocacacoes);

    QMenu *consulta = bar->addMenu(QStringLiteral("C&onsulta"));
    // ac_Clogradouro also appears here. So the Cadastro entry "Logradouro" and this one open the
    // same screen, TfrmConsultaLogradouro.
    for (QAction *a : {ac_cCliente, ac_cNomeCliente, ac_cEnderCliente, ac_cPedido, ac_cMotoqueiro, ac_cFuncionario,
                       ac_Clogradouro, ac_Cantigas, Ac_CTrajeto})
        consulta->addAction(a);

    QMenu *relatorio = bar->addMenu(QStringLiteral("Relatório"));
    relatorio->addAction(ac_RCliente);
    relatorio->addAction(ac_rPedido);
    // Financeiro is a plain entry between the disabled Pedido report and Estatisticas.
    plain(relatorio, QStringLiteral("Financeiro"));
    relatorio->addAction(ac_Restatisticas);
    // The courier reports form a submenu nested inside Relatório.
    QMenu *motoqueiro = relatorio->addMenu(QStringLiteral("Motoqueiro"));
    motoqueiro->addAction(ac_motoTurno);
    motoqueiro->addAction(ac_mNaoTrabalhando);
    motoqueiro->addAction(ac_MExtrato);
    relatorio->addSeparator();
    relatorio->addAction(Chamadasporbairro1);
    relatorio->addAction(Chamadasporturno1);

    QMenu *radio = bar->addMenu(QStringLiteral("Rádio"));
    for (QAction *a : {ac_rLocar, ac_RDevolver, ac_Rreceber, ac_Rparceiros})
        radio->addAction(a);
    radio->addSeparator();
    radio->addAction(Ausentes1);

    // Caixa reuses ac_Data and ac_Rreceber, the same actions shown under Corridas and Rádio.
    QMenu *caixa = bar->addMenu(QStringLiteral("Caixa"));
    caixa->addAction(ac_dia);
    caixa->addAction(ac_Data);
    caixa->addAction(ac_Rreceber);
    caixa->addAction(Lanardespezacredito1);
    // Both captions keep their trailing space as written, and both entries do nothing when chosen.
    plain(caixa, QStringLiteral("Contas a pagar "));
    plain(caixa, QStringLiteral("Contas a Receber "));
    caixa->addSeparator();
    caixa->addAction(ac_caixaEstatisticas);
    caixa->addAction(ac_caixaAnual);
    caixa->addAction(valefuncionrio1);

    QMenu *utilitarios = bar->addMenu(QStringLiteral("Utilitarios"));
    utilitarios->addAction(ac_Uagendarcorrida);
    utilitarios->addSeparator();
    utilitarios->addAction(ac_URecibo);
    utilitarios->addSeparator();
    utilitarios->addAction(ModuloAdministrativo1);
    utilitarios->addSeparator();
    utilitarios->addAction(ac_URestauraLayout);
}

// Every screen-opening entry funnels through here. The access check runs before the registry
// check, so a restricted kind is refused silently below level 3 whether or not it is registered.
void TfrmPrincipal::openScreen(const QString &kind, Access access)
{
    // Only level 3 passes a restricted screen; any other value returns without a message.
    // Unrestricted screens skip the check entirely.
    if (access == Access::Restricted && m_ctx.user.UsuarioLogadoAcesso != 3)
        return;
    // Screens still to come are not registered: their entries do nothing.
    if (!m_ctx.screens.contains(kind))
        return;
    // The slot passed is keyed by kind, so entries opening the same kind share it. For example,
    // Corridas Dia and Consulta > Pedido both open TfrmMovimentoPedido through
    // m_keptScreens["TfrmMovimentoPedido"].
    AbreFormModalKept(m_ctx, kind, m_keptScreens[kind]);
}

// The registration routine sets a flag while the screen is open. This is the same path the
// telephone field takes when a number is not found.
void TfrmPrincipal::ac_ClienteExecute() { openClientRegistration(); }
void TfrmPrincipal::ac_cLogradouroExecute() { openScreen(QStringLiteral("TfrmConsultaLogradouro")); }
// Bairro is restricted, unlike Logradouro next to it in Cadastro.
void TfrmPrincipal::ac_BairroExecute() { openScreen(QStringLiteral("TfrmCadBairro"), Access::Restricted); }
void TfrmPrincipal::ac_c_mCorridasdiaExecute() { openScreen(QStringLiteral("TfrmMovimentoPedido")); }
// Restricted, so both entries sharing ac_Data, under Corridas and under Caixa, do nothing below
// level 3.
void TfrmPrincipal::ac_DataExecute() { openScreen(QStringLiteral("TfrmconsultaCaixaData"), Access::Restricted); }
// The Corridas submenu's Bairro por Turno, Pedidos por Data e Turno and the daily and monthly
// totals are all restricted.
void TfrmPrincipal::ac_mTurnoDataExecute() { openScreen(QStringLiteral("TfrmConsultaPedidoData"), Access::Restricted); }
void TfrmPrincipal::ac_mConsultaPedidoExecute() { openScreen(QStringLiteral("TfrmconsultaPedido"), Access::Restricted); }
void TfrmPrincipal::ac_mTotalPedidoDiaExecute() { openScreen(QStringLiteral("TfrmtotalPedidodiames"), Access::Restricted); }
void TfrmPrincipal::ac_mTotalPedidoMesExecute() { openScreen(QStringLiteral("TfrmTotalPedidoMes"), Access::Restricted); }
// The Consulta menu's client, order, courier, old-street and route lookups carry no access rule.
void TfrmPrincipal::ac_CclienteExecute() { openScreen(QStringLiteral("TfrmCliente")); }
void TfrmPrincipal::ac_cPedidoExecute() { openScreen(QStringLiteral("TfrmMovimentoPedido")); }
void TfrmPrincipal::ac_CmotoqueiroExecute() { openScreen(QStringLiteral("TfrmMotoqueiro")); }
void TfrmPrincipal::ac_cAntigasExecute() { openScreen(QStringLiteral("TfrmConsultaRuasAntigas")); }
void TfrmPrincipal::ac_cTrajetoExecute() { openScreen(QStringLiteral("TfrmConsultaTrajeto")); }
void TfrmPrincipal::ac_RestatisticasExecute() { openScreen(QStringLiteral("TfrmRelestatisticas"), Access::Restricted); }
// Of the three courier reports, only Turno is restricted; Não Trabalhando and Extrato open for any
// level.
void TfrmPrincipal::ac_motoTurnoExecute() { openScreen(QStringLiteral("TfrmRelTurnoMotoqueiro"), Access::Restricted); }
void TfrmPrincipal::ac_mNaoTrabalhandoExecute() { openScreen(QStringLiteral("TfrmMotoqueiroAusente")); }
void TfrmPrincipal::ac_MextratoExecute() { openScreen(QStringLiteral("TfrmextratoMotoqueiro")); }
void TfrmPrincipal::ac_rLocarExecute() { openScreen(QStringLiteral("TfrmRadioLocar")); }
void TfrmPrincipal::ac_RDevolverExecute() { openScreen(QStringLiteral("TfrmRadioDevolucao")); }
// Receber opens TfrmLancamentosAvulso from both the Rádio and Caixa menus.
void TfrmPrincipal::ac_RreceberExecute() { openScreen(QStringLiteral("TfrmLancamentosAvulso")); }
void TfrmPrincipal::ac_RparceirosExecute() { openScreen(QStringLiteral("TfrmParceirosRadio")); }
// Receipts are the attendants' work: no access rule.
void TfrmPrincipal::ac_UReciboExecute() { openScreen(QStringLiteral("TfrmRecibo")); }

// The cash entry screen: the outgoings (expenses, employees' advances).
void TfrmPrincipal::Lanardespezacredito1Click() { openScreen(QStringLiteral("TfrmlancamentoCaixa")); }

// The radios away from the desk, as they stand now: read again before printing.
void TfrmPrincipal::Ausentes1Click()
{
    // The held result is closed and reopened, so its query runs again just before the report reads
    // it.
    HeldResult &ausentes = m_ctx.modules.DMRELATORIO().cdsRadioAusentes;
    ausentes.close();
    ausentes.open();
    // The report runs at once, with no screen in between and no access check.
    m_ctx.modules.rvRadio().run(QStringLiteral("rptradioausente"));
}

void TfrmPrincipal::ac_cNomeClienteExecute() { openScreen(QStringLiteral("TfrmconsultaNomeCliente")); }
void TfrmPrincipal::ac_cEnderClienteExecute() { openScreen(QStringLiteral("TFrmconsultaEnderCliente")); }
// Both route-category screens from Cadastro are restricted.
void TfrmPrincipal::ac_VTrajetoExecute() { openScreen(QStringLiteral("TfrmVTrajeto"), Access::Restricted); }
void TfrmPrincipal::ac_TrajetoCtValExecute() { openScreen(QStringLiteral("TfrmTrajetoCtVal"), Access::Restricted); }

// Today's cash report at once, for everybody.
void TfrmPrincipal::ac_diaExecute()
{
    // This path reads no screen and checks no level. It fills the cash dataset's date parameters
    // itself.
    TRVFINANCEIRO &financeiro = m_ctx.modules.RVFINANCEIRO();
    HeldResult &caixa = financeiro.cdsCaixa;
    // The dataset is closed before its parameters change, so the open below runs again with the
    // new dates.
    caixa.close();
    // The from and to bounds of today's window fill datainicial and datafinal as strings.
    const ServerWindow today = dayWindow(m_ctx.clock.today());
    caixa.paramByName(QStringLiteral("datainicial")).setAsString(today.from);
    caixa.paramByName(QStringLiteral("datafinal")).setAsString(today.to);
    caixa.open();
    // The report runs only after the dataset has been reopened with today's bounds.
    financeiro.run(QStringLiteral("rptRelatorioCaixa"));
}

// The Período and Anual cash reports, the employees' advance report and the two call reports are
// all restricted, as the comment on their actions says.
void TfrmPrincipal::ac_caixaEstatisticasExecute() { openScreen(QStringLiteral("TfrmEstatisticasCaixa"), Access::Restricted); }
void TfrmPrincipal::ac_caixaAnualExecute() { openScreen(QStringLiteral("TfrmrelCaixaAnual"), Access::Restricted); }
void TfrmPrincipal::valefuncionrio1Click() { openScreen(QStringLiteral("TfrmrRelvaleFuncionario"), Access::Restricted); }
void TfrmPrincipal::Chamadasporbairro1Click() { openScreen(QStringLiteral("TfrmrelBairroChamadas"), Access::Restricted); }
void TfrmPrincipal::Chamadasporturno1Click() { openScreen(QStringLiteral("TfrmRelBairroTurno"), Access::Restricted); }

// The administrative module: refused with a warning below level 3.
void TfrmPrincipal::ModuloAdministrativo1Click()
{
    // This entry checks the level itself rather than passing Access::Restricted. openScreen would
    // refuse without a word; this shows a warning first.
    if (m_ctx.user.UsuarioLogadoAcesso != 3) {
        m_ctx.messages.warning(QStringLiteral("Acesso Não autorizado !"));
        return;
    }
    // The level was checked just above, so the screen opens through openScreen with the default
    // access.
    openScreen(QStringLiteral("TfrmAdmim"));
}

} // namespace rv
