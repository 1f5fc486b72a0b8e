/*
 * Fills the program's screen registry, binding each kind string to a screen class through
 * ScreenRegistry::add. runProgram calls it once on the AppContext's registry, before the main
 * window is built. Screens are then opened by name: TfrmAdmim::openScreen checks the registry for
 * a kind string and hands it to AbreFormModal. A screen left out of this list, or added under a
 * different spelling, is unknown to those lookups.
 */
#include "Screens.h"

#include "forms/ScreenRegistry.h"
#include "clients/TfrmCadCliente.h"
#include "radios/TfrmParceirosRadio.h"
#include "radios/TfrmRadioDevolucao.h"
#include "radios/TfrmRadioLocar.h"
#include "cash/TfrmLancamentosAvulso.h"
#include "cash/TfrmlancamentoCaixa.h"
#include "receipts/TfrmRecibo.h"
#include "couriers/TfrmAtualizaMotoqueiro.h"
#include "couriers/TfrmMotoqueiro.h"
#include "couriers/TfrmMotoqueiroAusente.h"
#include "couriers/TfrmRelTurnoMotoqueiro.h"
#include "couriers/TfrmextratoMotoqueiro.h"
#include "admin/TfrmAdmim.h"
#include "cash/queries/TfrmCadfuncionario.h"
#include "cash/queries/TfrmconsultaCaixaData.h"
#include "cash/queries/TfrmEstatisticasCaixa.h"
#include "cash/queries/TfrmrelCaixaAnual.h"
#include "cash/queries/TfrmrRelvaleFuncionario.h"
#include "statistics/TfrmrelBairroChamadas.h"
#include "statistics/TfrmRelBairroTurno.h"
#include "statistics/TfrmRelestatisticas.h"

namespace rv {

// Each screen is added here under its class name.
void registerScreens(ScreenRegistry &screens)
{
    // The key is the class name as text, so the strings that callers pass must spell the class
    // exactly, case included.
    screens.add<TfrmCadCliente>(QStringLiteral("TfrmCadCliente"));
    screens.add<TfrmRadioLocar>(QStringLiteral("TfrmRadioLocar"));
    screens.add<TfrmRadioDevolucao>(QStringLiteral("TfrmRadioDevolucao"));
    screens.add<TfrmParceirosRadio>(QStringLiteral("TfrmParceirosRadio"));
    screens.add<TfrmLancamentosAvulso>(QStringLiteral("TfrmLancamentosAvulso"));
    screens.add<TfrmlancamentoCaixa>(QStringLiteral("TfrmlancamentoCaixa"));
    screens.add<TfrmRecibo>(QStringLiteral("TfrmRecibo"));
    screens.add<TfrmMotoqueiro>(QStringLiteral("TfrmMotoqueiro"));
    screens.add<TfrmAtualizaMotoqueiro>(QStringLiteral("TfrmAtualizaMotoqueiro"));
    screens.add<TfrmMotoqueiroAusente>(QStringLiteral("TfrmMotoqueiroAusente"));
    screens.add<TfrmRelTurnoMotoqueiro>(QStringLiteral("TfrmRelTurnoMotoqueiro"));
    screens.add<TfrmextratoMotoqueiro>(QStringLiteral("TfrmextratoMotoqueiro"));

    // Cash reports, employees, call statistics and the administrative module.
    screens.add<TfrmconsultaCaixaData>(QStringLiteral("TfrmconsultaCaixaData"));
    // TfrmEstatisticasCaixa, TfrmRelestatisticas and TfrmRelBairroTurno are registered here but
    // are not among the kinds the administrative menu opens.
    screens.add<TfrmEstatisticasCaixa>(QStringLiteral("TfrmEstatisticasCaixa"));
    screens.add<TfrmrelCaixaAnual>(QStringLiteral("TfrmrelCaixaAnual"));
    screens.add<TfrmrRelvaleFuncionario>(QStringLiteral("TfrmrRelvaleFuncionario"));
    screens.add<TfrmCadfuncionario>(QStringLiteral("TfrmCadfuncionario"));
    screens.add<TfrmRelestatisticas>(QStringLiteral("TfrmRelestatisticas"));
    screens.add<TfrmrelBairroChamadas>(QStringLiteral("TfrmrelBairroChamadas"));
    screens.add<TfrmRelBairroTurno>(QStringLiteral("TfrmRelBairroTurno"));
    // The administrative module itself is opened by kind "TfrmAdmim", like any other screen.
    screens.add<TfrmAdmim>(QStringLiteral("TfrmAdmim"));
}

} // namespace rv
