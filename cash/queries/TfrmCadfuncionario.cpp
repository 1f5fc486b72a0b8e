/*
 * A dialog that registers an employee. Six upper-cased fields are copied into the parameters of
 * the PROC_CAD_FUNCIONARIO stored procedure, which runs on OK. The procedure object is built once
 * with the dialog, on the module connection, and reused for each registration.
 */
#include "TfrmCadfuncionario.h"

#include "forms/Controls.h"
#include "forms/FormFields.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rv {

TfrmCadfuncionario::TfrmCadfuncionario(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , spCadFuncionario(ctx.modules.connection(), QStringLiteral("spCadFuncionario"), QStringLiteral("PROC_CAD_FUNCIONARIO"),
                       {{QStringLiteral("@RETURN_VALUE"), FieldKind::Integer},
                        {QStringLiteral("@NOME"), FieldKind::Text},
                        {QStringLiteral("@ENDERECO"), FieldKind::Text},
                        {QStringLiteral("@BAIRRO"), FieldKind::Text},
                        {QStringLiteral("@TELEFONE"), FieldKind::Integer},
                        {QStringLiteral("@CELULAR"), FieldKind::Integer},
                        {QStringLiteral("@EMAIL"), FieldKind::Text}})
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmCadfuncionario"));
    setWindowTitle(QString::fromUtf8(Caption));

    auto *grid = new QGridLayout;
    int row = 0;
    // Each call makes an upper-case edit of the given length and places it, with its caption, on
    // the next grid row.
    auto edit = [this, grid, &row](const char *name, const QString &caption, int maxLength) {
        QLineEdit *e = newEdit(this, name, maxLength);
        forceUpperCase(e);
        placeBeside(grid, row++, 0, caption, e);
        return e;
    };
    edtNome = edit("edtNome", QStringLiteral("Nome:"), 100);
    edtEndereco = edit("edtEndereco", QString::fromUtf8("Endereço"), 100);
    edtBairro = edit("edtBairro", QStringLiteral("Bairro"), 100);
    // Celular comes before Telefone on screen, and the tab order keeps that order.
    edtcelular = edit("edtcelular", QStringLiteral("Celular"), 20);
    edttelefone = edit("edttelefone", QStringLiteral("Telefone"), 20);
    edtEmail = edit("edtEmail", QStringLiteral("E-mail"), 100);
    // Keeps the edit column wide enough to read a full name or address.
    grid->setColumnMinimumWidth(1, 320);

    btnOK = newButton(this, "btnOK", QStringLiteral("&OK"));
    btnCANCELA = newButton(this, "btnCANCELA", QStringLiteral("C&ancela"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCANCELA);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Tab moves down the fields in screen order, then to OK, then to Cancela.
    const QList<QWidget *> tabOrder{edtNome, edtEndereco, edtBairro, edtcelular, edttelefone, edtEmail, btnOK, btnCANCELA};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    declareFields(this, {edtNome, edtEndereco, edtBairro, edtcelular, edttelefone, edtEmail});

    // Both OK and Cancela use guarded connections, like the handlers of the other dialogs.
    connectGuarded(btnOK, &QPushButton::clicked, this, ctx.messages, [this] { btnOKClick(); });
    connectGuarded(btnCANCELA, &QPushButton::clicked, this, ctx.messages, [this] { btnCANCELAClick(); });
    edtNome->setFocus();
}

// The texts go as typed; the server converts the numbers and refuses what is
// not one, storing nothing.
void TfrmCadfuncionario::btnOKClick()
{
    // Each parameter is set by name from its own edit; Telefone and Celular are matched by edit,
    // not by screen order.
    spCadFuncionario.paramByName(QStringLiteral("@NOME")).setAsString(edtNome->text());
    spCadFuncionario.paramByName(QStringLiteral("@ENDERECO")).setAsString(edtEndereco->text());
    spCadFuncionario.paramByName(QStringLiteral("@BAIRRO")).setAsString(edtBairro->text());
    spCadFuncionario.paramByName(QStringLiteral("@TELEFONE")).setAsString(edttelefone->text());
    spCadFuncionario.paramByName(QStringLiteral("@CELULAR")).setAsString(edtcelular->text());
    spCadFuncionario.paramByName(QStringLiteral("@EMAIL")).setAsString(edtEmail->text());
    // If execute throws, the success message and LimpaCampos below are skipped, so a refused
    // registration keeps what was typed.
    spCadFuncionario.execute();
    m_ctx.messages.information(QStringLiteral("Cadastro realizado com sucesso !"));
    LimpaCampos(this);
    // Focus returns to the name, ready for the next employee.
    edtNome->setFocus();
}

// Leaves without registering.
void TfrmCadfuncionario::btnCANCELAClick()
{
    // reject closes the dialog with a rejected result, and nothing is sent to the procedure.
    reject();
}

} // namespace rv
