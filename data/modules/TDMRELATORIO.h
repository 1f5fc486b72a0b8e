#pragma once
// Report and statistics datasets.

#include "../HeldResult.h"

namespace rv {

class TDMRELATORIO {
public:
    explicit TDMRELATORIO(Connection &connection);

    HeldResult cdsRelMotoTurno;
    HeldResult cdsSaidaMotoqueiro;
    HeldResult cdsRadioAusentes;
    HeldResult cdsRelBairroTurno;
    HeldResult cdsRelValeFuncionario;
    HeldResult cdsRelTrajeto;

    // Order queries and totals: the orders of a day or a shift, the orders
    // per day of a month, the orders per month of a year.
    HeldResult cdsConsultapedido;
    HeldResult cdsRelPedidoMes;
    HeldResult cdsPedidoMensal;
};

} // namespace rv
