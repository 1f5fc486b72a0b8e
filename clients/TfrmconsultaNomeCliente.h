#pragma once
// The search of clients by name: the clients whose name begins with the typed
// text, with their number beside the edit. The list is fetched when it is not
// loaded yet and, from the fifth character on, at every change; up to four
// characters keep the list already held (it outlives the screen). A double
// click hands the client's telephone to the main window and the search stays open.

#include "TFrmModeloConsulta.h"

namespace rv {

class TfrmconsultaNomeCliente : public TFrmModeloConsulta {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Nome do cliente:";

    TfrmconsultaNomeCliente(AppContext &ctx, QWidget *parent = nullptr);

protected:
    void edtConsultaChange() override;
    void grdConsultaDblClick(const QModelIndex &index) override;

private:
    QLabel *lbltotal = nullptr;
};

} // namespace rv
