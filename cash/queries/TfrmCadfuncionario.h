#pragma once
// The employee registration: name, address, neighbourhood, mobile and
// telephone numbers and e-mail, stored by the server (PROC_CAD_FUNCIONARIO),
// which checks them. After a registration the edits are emptied for the next
// employee, so that a second "&OK" cannot register the same one twice.

#include "forms/AppContext.h"
#include "data/StoredProc.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace rv {

class TfrmCadfuncionario : public QDialog {
    Q_OBJECT

public:
    static constexpr const char *Caption = "Cadastro de funcionário ";

    TfrmCadfuncionario(AppContext &ctx, QWidget *parent = nullptr);

    StoredProc spCadFuncionario;

private:
    void btnOKClick();
    void btnCANCELAClick();

    AppContext &m_ctx;
    QLineEdit *edtNome;
    QLineEdit *edtEndereco;
    QLineEdit *edtBairro;
    QLineEdit *edtcelular;
    QLineEdit *edttelefone;
    QLineEdit *edtEmail;
    QPushButton *btnOK;
    QPushButton *btnCANCELA;
};

} // namespace rv
