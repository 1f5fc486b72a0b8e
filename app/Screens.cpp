#include "Screens.h"

#include "forms/ScreenRegistry.h"
#include "clients/TfrmCadCliente.h"
#include "orders/TfrmConsultaPedidoData.h"
#include "orders/TfrmMovimentoPedido.h"
#include "orders/TfrmTotalPedidoMes.h"
#include "orders/TfrmconsultaPedido.h"
#include "orders/TfrmtotalPedidodiames.h"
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
    screens.add<TfrmMovimentoPedido>(QStringLiteral("TfrmMovimentoPedido"));
    screens.add<TfrmConsultaPedidoData>(QStringLiteral("TfrmConsultaPedidoData"));
    screens.add<TfrmconsultaPedido>(QStringLiteral("TfrmconsultaPedido"));
    screens.add<TfrmtotalPedidodiames>(QStringLiteral("TfrmtotalPedidodiames"));
    screens.add<TfrmTotalPedidoMes>(QStringLiteral("TfrmTotalPedidoMes"));
    screens.add<TfrmRadioLocar>(QStringLiteral("TfrmRadioLocar"));
    screens.add<TfrmRadioDevolucao>(QStringLiteral("TfrmRadioDevolucao"));
    screens.add<TfrmParceirosRadio>(QStringLiteral("TfrmParceirosRadio"));
    screens.add<TfrmLancamentosAvulso>(QStringLiteral("TfrmLancamentosAvulso"));
    screens.add<TfrmlancamentoCaixa>(QStringLiteral("TfrmlancamentoCaixa"));
    screens.add<TfrmRecibo>(QStringLiteral("TfrmRecibo"));
}

} // namespace rv
