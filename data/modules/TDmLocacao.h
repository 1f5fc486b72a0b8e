#pragma once
// Radio rental and return datasets.

#include "../HeldResult.h"
#include "../Money.h"
#include "../Query.h"

#include <optional>

namespace rv {

class TDmLocacao {
public:
    explicit TDmLocacao(Connection &connection);

    HeldResult cdsConsultaDevolucao;
    HeldResult cdsVerificaLocados;
    HeldResult cdsMotoqueirocomRadio;
    HeldResult cdsConsultaMotoqueiro;
    HeldResult cdsRadioDisponivel;
    HeldResult cdsSaldoMotoqueiro;
    HeldResult cdsUltimaLocacao;
    Query qryIdLocacao;
    Query qryMovMotoqueiro;
    Query qrylancaCaixa;
    Query QryLancaDevoluca;
    Query qryTipoLancamento;
    Query QryFuncionario;

    // The desk's cash book, the one every entry goes to.
    static constexpr int CaixaCentral = 15;
    // Kinds of cash entry (tb_tipo_lancamento) and of movement on a courier's
    // account that the screens record.
    static constexpr int LancamentoLocacao = 1;        // rental and return payments
    static constexpr int LancamentoDespesa = 2;
    static constexpr int LancamentoRecebimento = 3;    // a courier's loose payment
    static constexpr int LancamentoVale = 4;           // an employee's advance
    static constexpr int MovimentoPagamento = 1;       // a payment of a rental or a return

    // A cash entry (pri_movimento_Caixa through qrylancaCaixa): the kind, the
    // amount, the courier concerned (none: NULL), the user who records it
    // and, for an advance, the employee.
    void lancaCaixa(int tipoLancamento, Money valor, std::optional<int> matricula, int usuario,
                    std::optional<int> funcionario = std::nullopt);
    // A payment credited to a courier's account (pri_motoqueiro_movimento
    // through qryMovMotoqueiro), for a rental or for none.
    void creditaMotoqueiro(int matricula, std::optional<qint64> locacao, Money pagamento, int tipoMovimento,
                           int usuario);
};

} // namespace rv
