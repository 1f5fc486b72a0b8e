/*
 * The login dialog checks the user and password against the busca module's cdsVerificaUsuario
 * query. On success it writes the user's id, access level and name into the current user, greets
 * the user and accepts. Cancela rejects the dialog, and Escape and Enter are swallowed so those
 * keys close nothing.
 */
#include "Tfrmlog.h"

#include "forms/Controls.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"
#include "forms/WindowPlacement.h"
#include "data/Convert.h"
#include "data/modules/TDMBUSCA.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

Tfrmlog::Tfrmlog(AppContext &ctx, QWidget *parent)
    : Tfrmlog(ctx.modules.DMBUSCA(), ctx.messages, ctx.user, parent)
{
}

// A fixed-size dialog with a title and close button only; CustomizeWindowHint keeps the other
// title-bar buttons away.
Tfrmlog::Tfrmlog(TDMBUSCA &busca, MessageService &messages, CurrentUser &user, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , m_busca(busca)
    , m_messages(messages)
    , m_user(user)
{
    setObjectName(QStringLiteral("frmlog"));
    setWindowTitle(QStringLiteral("Login"));
    QPalette cream = palette();
    cream.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(cream);
    // Without this, the cream window colour is not painted behind the children.
    setAutoFillBackground(true);

    auto *lblUsuario = new QLabel(QStringLiteral("Usuario"), this);
    edtusuario = new QLineEdit(this);
    edtusuario->setObjectName(QStringLiteral("edtusuario"));
    lblUsuario->setBuddy(edtusuario);
    auto *lblSenha = new QLabel(QStringLiteral("Senha"), this);
    edtsenha = new QLineEdit(this);
    edtsenha->setObjectName(QStringLiteral("edtsenha"));
    edtsenha->setEchoMode(QLineEdit::Password);
    edtsenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // every character as "*"
    lblSenha->setBuddy(edtsenha);

    // Clicked or reached by their accelerators only: neither is the dialog's default.
    btnOk = newButton(this, "btnOk", QStringLiteral("&Ok"));
    btnCancela = newButton(this, "btnCancela", QStringLiteral("&Cancela"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblUsuario);
    layout->addWidget(edtusuario);
    layout->addWidget(lblSenha);
    layout->addWidget(edtsenha);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancela);
    layout->addLayout(buttons);
    // The dialog takes the layout's size, so its minimum equals its maximum and remembersPlace
    // treats it as fixed.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(edtusuario, edtsenha);
    setTabOrder(edtsenha, btnOk);
    setTabOrder(btnOk, btnCancela);
    // The user field starts with the focus, so typing goes there first.
    edtusuario->setFocus();

    connectGuarded(btnOk, &QPushButton::clicked, this, m_messages, [this] { btnOkClick(); });
    connectGuarded(btnCancela, &QPushButton::clicked, this, m_messages, [this] { btnCancelaClick(); });
    centreOnDesktop(this); // whatever window it belongs to
}

bool Tfrmlog::ValidaLogin(const QString &usuario, const QString &senha)
{
    HeldResult &cds = m_busca.cdsVerificaUsuario;
    // Closed first so the new parameters take effect on the next open.
    cds.close();
    cds.param(0).setAsString(upperCaseAZ(usuario));
    cds.param(1).setAsString(upperCaseAZ(senha));
    cds.open();
    // Any row at all means the pair is accepted.
    return !cds.isEmpty();
}

void Tfrmlog::btnOkClick()
{
    if (!ValidaLogin(edtusuario->text(), edtsenha->text())) {
        // A failed check only informs; the dialog stays open for another try.
        m_messages.information(QStringLiteral("Usuario ou senhas invalidos !"));
        return;
    }
    const HeldResult &cds = m_busca.cdsVerificaUsuario;
    // Read from the row the query stands on after open.
    m_user.UsuarioLogadoId = cds.fieldByName(QStringLiteral("id_usuario")).asInteger();
    // A text that is no whole number stops the login here, with the id already set.
    m_user.UsuarioLogadoAcesso = convert::toInteger(cds.fieldByName(QStringLiteral("acesso")).asString());
    m_user.UsuarioLogadoNome = cds.fieldByName(QStringLiteral("usuario")).asString();
    m_messages.information(QStringLiteral("Seja bem vindo"));
    accept();
}

void Tfrmlog::btnCancelaClick()
{
    // The main window ends the program when the login closes without success.
    reject();
}

void Tfrmlog::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the login and Enter presses no button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted here so QDialog never sees these keys: its Escape handling would reject the
        // dialog, and Enter could press a button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace rv
