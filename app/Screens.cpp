#include "Screens.h"

#include "forms/ScreenRegistry.h"
#include "clients/TfrmCadCliente.h"
#include "orders/TfrmConsultaPedidoData.h"
#include "orders/TfrmMovimentoPedido.h"
#include "orders/TfrmTotalPedidoMes.h"
#include "orders/TfrmconsultaPedido.h"
#include "orders/TfrmtotalPedidodiames.h"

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
}

} // namespace rv
