#pragma once
// The search of clients by address (kind and name of the street, number,
// complement as one text): the clients whose address begins with the typed
// text. Typing fetches the list as the name search does; "&Consulta" fetches
// it whatever the length. A double click hands the client's telephone to the
// main window and the search stays open.
//
// Five letters of an address ("AVENI", "TRAVE") match tens of thousands of
// clients: the list shows its first rows at once and takes the rest while the
// attendant reads or types on, so that no keystroke waits for the last row.

#include "TFrmModeloConsulta.h"

namespace rv {

class TFrmconsultaEnderCliente : public TFrmModeloConsulta {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Endereço do cliente:";

    TFrmconsultaEnderCliente(AppContext &ctx, QWidget *parent = nullptr);

protected:
    void edtConsultaChange() override;
    void btnConsulaClick() override;
    void grdConsultaDblClick(const QModelIndex &index) override;
};

} // namespace rv
