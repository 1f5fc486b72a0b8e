#include "Screens.h"

#include "forms/ScreenRegistry.h"
#include "clients/TfrmCadBairro.h"
#include "clients/TfrmCadCliente.h"
#include "clients/TfrmCliente.h"
#include "clients/TfrmConsultaLogradouro.h"
#include "clients/TfrmConsultaRuasAntigas.h"
#include "clients/TFrmconsultaEnderCliente.h"
#include "clients/TfrmconsultaNomeCliente.h"
#include "routes/TfrmConsultaTrajeto.h"
#include "routes/TfrmTrajetoCtVal.h"
#include "routes/TfrmVTrajeto.h"
#include "radios/TfrmParceirosRadio.h"
#include "radios/TfrmRadioDevolucao.h"
#include "radios/TfrmRadioLocar.h"
#include "cash/TfrmLancamentosAvulso.h"
#include "cash/TfrmlancamentoCaixa.h"
#include "receipts/TfrmRecibo.h"

namespace rv {

// Each screen is added here under its class name.
void registerScreens(ScreenRegistry &screens)
{
    screens.add<TfrmCadCliente>(QStringLiteral("TfrmCadCliente"));
    screens.add<TfrmCliente>(QStringLiteral("TfrmCliente"));
    screens.add<TfrmconsultaNomeCliente>(QStringLiteral("TfrmconsultaNomeCliente"));
    screens.add<TFrmconsultaEnderCliente>(QStringLiteral("TFrmconsultaEnderCliente"));
    screens.add<TfrmConsultaLogradouro>(QStringLiteral("TfrmConsultaLogradouro"));
    screens.add<TfrmConsultaRuasAntigas>(QStringLiteral("TfrmConsultaRuasAntigas"));
    screens.add<TfrmCadBairro>(QStringLiteral("TfrmCadBairro"));
    screens.add<TfrmConsultaTrajeto>(QStringLiteral("TfrmConsultaTrajeto"));
    screens.add<TfrmVTrajeto>(QStringLiteral("TfrmVTrajeto"));
    screens.add<TfrmTrajetoCtVal>(QStringLiteral("TfrmTrajetoCtVal"));
    screens.add<TfrmRadioLocar>(QStringLiteral("TfrmRadioLocar"));
    screens.add<TfrmRadioDevolucao>(QStringLiteral("TfrmRadioDevolucao"));
    screens.add<TfrmParceirosRadio>(QStringLiteral("TfrmParceirosRadio"));
    screens.add<TfrmLancamentosAvulso>(QStringLiteral("TfrmLancamentosAvulso"));
    screens.add<TfrmlancamentoCaixa>(QStringLiteral("TfrmlancamentoCaixa"));
    screens.add<TfrmRecibo>(QStringLiteral("TfrmRecibo"));
}

} // namespace rv
