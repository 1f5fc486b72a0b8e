#include "Screens.h"

#include "forms/ScreenRegistry.h"
#include "clients/TfrmCadCliente.h"
#include "orders/TfrmMovimentoPedido.h"

namespace rv {

// Each screen is added here under its class name.
void registerScreens(ScreenRegistry &screens)
{
    screens.add<TfrmCadCliente>(QStringLiteral("TfrmCadCliente"));
    screens.add<TfrmMovimentoPedido>(QStringLiteral("TfrmMovimentoPedido"));
}

} // namespace rv
