/*
 * Registers a neighbourhood and its stand by calling proc_cad_bairro on the application's
 * connection. The constructor declares the procedure's three parameters, limits each edit to the
 * column width and connects the two buttons. "&Cadastra" fills @bairro and @ponto from the edits
 * and executes the procedure; "C&ancela" closes the window.
 */
#include "TfrmCadBairro.h"

#include "forms/Controls.h"
#include "forms/Guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

namespace {
// Both the name and the stand hold 50 characters in the neighbourhood table.
constexpr int NameWidth = 50;
constexpr int StandWidth = 50;
} // namespace

TfrmCadBairro::TfrmCadBairro(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , procBairroIns(ctx.modules.connection(), QStringLiteral("procBairroIns"), QStringLiteral("proc_cad_bairro"),
                    {{QStringLiteral("@RETURN_VALUE"), FieldKind::Integer},
                     {QStringLiteral("@bairro"), FieldKind::Text},
                     {QStringLiteral("@ponto"), FieldKind::Text}})
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmCadBairro"));
    setWindowTitle(QString::fromUtf8(Caption));

    edtBairro = new QLineEdit(this);
    edtBairro->setObjectName(QStringLiteral("edtBairro"));
    // Longer names cannot be typed, so the text sent never exceeds the 50-character column.
    edtBairro->setMaxLength(NameWidth);
    edtPonto = new QLineEdit(this);
    edtPonto->setObjectName(QStringLiteral("edtPonto"));
    edtPonto->setMaxLength(StandWidth);
    btnCadastra = newButton(this, "btnCadastra", QStringLiteral("&Cadastra"));
    btnCancela = newButton(this, "btnCancela", QStringLiteral("C&ancela"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Bairro:"), edtBairro);
    fields->addRow(QStringLiteral("Ponto:"), edtPonto);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCadastra);
    buttons->addWidget(btnCancela);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // A fixed window in the middle of the desktop.
    setFixedSize(460, 130);
    edtBairro->setFocus();

    connectGuarded(btnCadastra, &QPushButton::clicked, this, ctx.messages, [this] { btnCadastraClick(); });
    connectGuarded(btnCancela, &QPushButton::clicked, this, ctx.messages, [this] { btnCancelaClick(); });
}

// The texts go as they are: the procedure refuses an empty name with its own message.
void TfrmCadBairro::btnCadastraClick()
{
    procBairroIns.paramByName(QStringLiteral("@bairro")).setAsString(edtBairro->text());
    procBairroIns.paramByName(QStringLiteral("@ponto")).setAsString(edtPonto->text());
    // The success message follows only when execute returns. The edits keep their texts, so a
    // second click sends the same neighbourhood again.
    procBairroIns.execute();
    m_ctx.messages.information(QStringLiteral("Cadastrado com sucesso !"));
}

void TfrmCadBairro::btnCancelaClick()
{
    // Closes the dialog with the rejected result.
    reject();
}

} // namespace rv
