#pragma once
// The statement texts of the radio rental and return screens that other code
// sends alike (the load driver of bench/ plays seats with exactly these texts).

namespace rv::radios {

inline constexpr char CourierLookupText[] =
    "select * from VW_CAD_MOTOQUEIRO where matricula= :pMATRICULA and dt_saida is null ";
inline constexpr char LastRentalText[] =
    "select top 1 * from tb_locacao_radio where nr_matricula =:aMotoqueiro order by id_locacao desc ";
inline constexpr char RentalText[] =
    "exec pri_locacao :aRadio,:aMatricula,:aUsuario,:aCategoria,:aPagamento,:aValor,:aStatus ";
// Couriers of category 3 pay no fee and keep the limit the office gave them.
inline constexpr char LimitUpdateText[] =
    "update tb_motoqueiro set vl_limite_debito = :aLimite where nr_matricula = :aMotoqueiro "
    "and coalesce(id_categoria, 0) <> 3";
inline constexpr char ReturnText[] = "exec pri_devolucao :aIdLocacao,:aUsuario,:aVlpagamento,:aIdstatusRadio";

constexpr int RadioRented = 2;
constexpr int RadioReturned = 5;

} // namespace rv::radios
