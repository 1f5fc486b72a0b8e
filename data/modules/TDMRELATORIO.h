#pragma once
// Report and statistics datasets.

#include "../HeldResult.h"

namespace rv {

class TDMRELATORIO {
public:
    explicit TDMRELATORIO(Connection &connection);

    HeldResult cdsRelMotoTurno;
    // Whole courier rows: the working couriers of a shift who hold no radio.
    HeldResult cdsMotoqueiroAusente;
    HeldResult cdsSaidaMotoqueiro;
    HeldResult cdsRadioAusentes;
    HeldResult cdsRelBairroTurno;
    HeldResult cdsRelValeFuncionario;
    HeldResult cdsRelTrajeto;
};

} // namespace rv
