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

namespace rv {

// Each screen is added here under its class name.
void registerScreens(ScreenRegistry &screens)
{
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
}

} // namespace rv
