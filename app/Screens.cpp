#include "Screens.h"

#include "forms/ScreenRegistry.h"
#include "admin/TfrmAdmim.h"
#include "cash/queries/TfrmCadfuncionario.h"
#include "cash/queries/TfrmEstatisticasCaixa.h"
#include "cash/queries/TfrmconsultaCaixaData.h"
#include "cash/queries/TfrmrRelvaleFuncionario.h"
#include "cash/queries/TfrmrelCaixaAnual.h"
#include "clients/TfrmCadCliente.h"
#include "statistics/TfrmRelBairroTurno.h"
#include "statistics/TfrmRelestatisticas.h"
#include "statistics/TfrmrelBairroChamadas.h"

namespace rv {

// Each screen is added here under its class name.
void registerScreens(ScreenRegistry &screens)
{
    screens.add<TfrmCadCliente>(QStringLiteral("TfrmCadCliente"));

    // Cash reports, employees, call statistics and the administrative module.
    screens.add<TfrmconsultaCaixaData>(QStringLiteral("TfrmconsultaCaixaData"));
    screens.add<TfrmEstatisticasCaixa>(QStringLiteral("TfrmEstatisticasCaixa"));
    screens.add<TfrmrelCaixaAnual>(QStringLiteral("TfrmrelCaixaAnual"));
    screens.add<TfrmrRelvaleFuncionario>(QStringLiteral("TfrmrRelvaleFuncionario"));
    screens.add<TfrmCadfuncionario>(QStringLiteral("TfrmCadfuncionario"));
    screens.add<TfrmRelestatisticas>(QStringLiteral("TfrmRelestatisticas"));
    screens.add<TfrmrelBairroChamadas>(QStringLiteral("TfrmrelBairroChamadas"));
    screens.add<TfrmRelBairroTurno>(QStringLiteral("TfrmRelBairroTurno"));
    screens.add<TfrmAdmim>(QStringLiteral("TfrmAdmim"));
}

} // namespace rv
