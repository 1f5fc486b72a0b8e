#pragma once
// Report and statistics datasets.

#include "../HeldResult.h"

namespace rv {

class TDMRELATORIO {
public:
    explicit TDMRELATORIO(Connection &connection);

    // The call statistics of a period, one dataset per summary (the
    // departures, cdsSaidaMotoqueiro, below), each with the period's two ends.
    HeldResult cdsChamadasBairro;
    HeldResult cdsRelmotoqueiro;
    HeldResult cdsRelLogradouro;
    HeldResult cdsRelSetor;
    HeldResult cdsReltelefone;
    HeldResult cdsReltP;
    HeldResult cdsRelClienteFixo;
    HeldResult cdsRelUsuario;
    HeldResult cdsRelExtratoMotoqueiro;
    HeldResult cdsRelLocacaoTurno;
    // The yearly cash summary shown on screen (the report reads TRVFINANCEIRO's).
    HeldResult cdsrelMovimentoCaixaAno;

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
