#pragma once
// The registration of a neighbourhood with its stand (ponto). The procedure
// refuses an empty name; the same name may be registered again. The fields
// keep their texts after a registration and the window stays open.

#include "forms/AppContext.h"
#include "data/StoredProc.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace rv {

class TfrmCadBairro : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Cadastro de Bairro";

    TfrmCadBairro(AppContext &ctx, QWidget *parent = nullptr);

    // proc_cad_bairro: @RETURN_VALUE (declared, never read), @bairro, @ponto.
    StoredProc procBairroIns;

private:
    void btnCadastraClick();
    void btnCancelaClick();

    AppContext &m_ctx;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtPonto = nullptr;
    QPushButton *btnCadastra = nullptr;
    QPushButton *btnCancela = nullptr;
};

} // namespace rv
