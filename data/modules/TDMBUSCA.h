#pragma once
// Lookup and search datasets shared by the screens (login, order entry, the
// order log, client and street searches, route screens, radio partners).

#include "../HeldResult.h"
#include "../Query.h"

namespace rv {

class TDMBUSCA {
public:
    explicit TDMBUSCA(Connection &connection);

    Connection &connection;

    // Login
    HeldResult cdsVerificaUsuario;

    // The calls of a period by neighbourhood, and the employees (the advance
    // report's list)
    HeldResult CdsRelChamadasbairro;
    HeldResult cdsListaFuncionario;

    // Caller identification
    Query QryConsultaCliente;
    HeldResult cdspedidoTop5ped;
    // The name of a registered caller waiting in the main window's call queue
    HeldResult cdsNomeChamador;

    // Order entry lists
    Query Qrylistabairro;
    HeldResult cdsListalogradouro;
    HeldResult cdslistabairro;
    HeldResult cdsListatrajeto;
    HeldResult cdsListaCidade;

    // Couriers holding a rented radio
    HeldResult cdsRelRadioLocado;

    // Couriers: one working courier by registration number (the radio
    // rental), and the couriers whose number begins with the typed digits
    // (the cash entry screens)
    Query QryConsultaMotoqueiro;
    HeldResult cdsConsultaMotoqueiro;

    // The courier statement: the working couriers' registration numbers, and
    // a courier's orders of a period
    HeldResult cdsListaMotoqueiro;
    HeldResult cdsmotoqueiroAtendimento;

    // Radio partners: every partner row, the rows of a day or night partner,
    // and the change of a radio's partners
    HeldResult cdsParceirosRadio;
    HeldResult cdsPradioDia;
    HeldResult cdsPRadioN;
    Query QryparceiroRadio;

    // The order log (latest hundred orders) and the client searches
    HeldResult cdsMovimentoPedido;
    HeldResult cdsConsultaNome;
    HeldResult cdsConsultaEndereco;

    // Datasets of printed reports
    HeldResult cdspedidodata;     // the orders of a period
    HeldResult cdsExtratodiaria;  // a courier's daily charges
    HeldResult cdsTbTrajeto;      // the printed route table
    HeldResult cdsConsultacaixa;  // the cash entries of a period

    // The client list: the whole register with each client's calls
    HeldResult cdsConsultaDadosCliente;

    // Streets and their old names
    HeldResult cdsConsultalogradouro;
    HeldResult cdsConsultaRuasAntigas;

    // Routes with the fares of their category: the route table, the routes of
    // a neighbourhood and those of a fare category (both editable: a route
    // posted with another Id moves to that category), the categories
    HeldResult cdsTRAJETO2009;
    HeldResult cdsVTrajeto;
    HeldResult cdsCtValorTrajeto;
    HeldResult cdsCategoriaValorTrajeto;

    // Moves one route to another fare category; true when exactly one row
    // changed. Both numbers are bound, never written into the statement.
    bool AtualizaCategoriaTrajeto(qint64 categoria, qint64 trajeto);

private:
    void cdsVTrajetoAfterPost(HeldResult &posted);
    void cdsCtValorTrajetoAfterPost(HeldResult &posted);
    void recategorisePosted(HeldResult &posted);

    Query m_atualizaCategoria;
};

} // namespace rv
