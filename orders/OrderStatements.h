#pragma once
// The statement texts of the order entry that other code sends alike (the
// load driver of bench/ plays seats with exactly these texts).

namespace rv::orders {

inline constexpr char CallerLookupText[] = "select * from VW_CONSULTA_CLIENTE_TEL where fone= :Pfone";

inline constexpr char InsertPedido[] =
    "insert into pedido (telefone,solicitante,id_logradouro,numero,complemento,antiga,id_bairro,id_destino,"
    "id_trajeto,VALOR,ID_MOTOQUEIRO,ID_CATEGORIA,ID_USUARIO,OBS ) values  (:pTelefone,:pSolicitante,:pIDlogradouro,"
    ":pNUMERO,:pCOMPLEMENTO,:pANTIGA,:pIdbairro,:pID_DESTINO,:pIDtrajeto,:pVALOR,:pID_MOTOQUEIRO,:pID_CATEGORIA,"
    ":PID_USUARIO,:pOBS )";

} // namespace rv::orders
