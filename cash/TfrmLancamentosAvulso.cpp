/*
 * A dialog where the registration typed in edtMatricula filters the courier grid, and "&Credito"
 * records the amount from edtValorPagamento. btnCreditoClick posts the cash entry and the courier
 * credit through DmLocacao inside one Transaction. The form is cleared only after both are
 * committed; any exception propagates out of the handler through connectGuarded.
 */
#include "TfrmLancamentosAvulso.h"

#include "CourierSearch.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/FormFields.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"
#include "data/Connection.h"
#include "data/Convert.h"
#include "data/Transaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

TfrmLancamentosAvulso::TfrmLancamentosAvulso(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmLancamentosAvulso"));
    // Caption is UTF-8 text (it has a cedilla), so it is read with fromUtf8.
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    edtMatricula->setFocus();
}

void TfrmLancamentosAvulso::createControls()
{
    edtMatricula = new QLineEdit(this);
    edtMatricula->setObjectName(QStringLiteral("edtMatricula"));
    // The registration takes four digits and the amount three, so the amount is at most 999.
    edtMatricula->setMaxLength(4);
    edtValorPagamento = new QLineEdit(this);
    edtValorPagamento->setObjectName(QStringLiteral("edtValorPagamento"));
    edtValorPagamento->setMaxLength(3);
    grdConsulta = courierSearchGrid(m_ctx, this);
    // The grid stays hidden until a registration digit is typed.
    grdConsulta->hide();

    btnCredito = newButton(this, "btnCredito", QStringLiteral("&Credito"));
    BtnCancela = newButton(this, "BtnCancela", QStringLiteral("&Cancela"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Motoqueiro"), this), 0, 0);
    fields->addWidget(edtMatricula, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Valor:"), this), 1, 0);
    fields->addWidget(edtValorPagamento, 1, 1);
    fields->setColumnStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCredito);
    buttons->addWidget(BtnCancela);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(grdConsulta, 1);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumSize(560, 360);

    declareFields(this, {edtMatricula, edtValorPagamento});
    setTabOrder(edtMatricula, edtValorPagamento);
    setTabOrder(edtValorPagamento, btnCredito);
    setTabOrder(btnCredito, BtnCancela);
    installEnterAsTab(this);

    // Every keystroke runs the courier search again.
    connectGuarded(edtMatricula, &QLineEdit::textChanged, this, m_ctx.messages, [this] { edtMatriculaChange(); });
    connectGuarded(btnCredito, &QPushButton::clicked, this, m_ctx.messages, [this] { btnCreditoClick(); });
    connect(BtnCancela, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLancamentosAvulso::edtMatriculaChange()
{
    // Clearing the field hides the grid, but the search still runs, with the pattern "%".
    grdConsulta->setVisible(!edtMatricula->text().isEmpty());
    searchCouriers(m_ctx, edtMatricula->text());
}

// A whole amount of at most three digits and a registration number, checked
// before anything is asked; the cash entry and the courier's credit are one
// transaction, so that the cash book never shows money the courier was not
// credited with.
void TfrmLancamentosAvulso::btnCreditoClick()
{
    // A blank, zero or negative amount returns without asking or showing anything.
    const int valor = convert::toInteger(edtValorPagamento->text());
    if (valor <= 0)
        return;
    const int matricula = convert::toInteger(edtMatricula->text());
    if (!m_ctx.messages.confirm(QStringLiteral("Deseja Lançar a movimentação no caixa ?")))
        throw ValidationError(QStringLiteral("Informe todos os dados corretamente "));

    // The whole reais typed become the Money posted to both the cash book and the courier.
    const Money amount = Money::fromReais(valor);
    TDmLocacao &dm = m_ctx.modules.DmLocacao();
    // The logged-in user is recorded on both entries.
    const int user = m_ctx.user.UsuarioLogadoId;
    try {
        // Both calls run before commit, so if either one throws, commit is never reached.
        Transaction press(m_ctx.modules.connection());
        dm.lancaCaixa(TDmLocacao::LancamentoRecebimento, amount, matricula, user);
        dm.creditaMotoqueiro(matricula, std::nullopt, amount, TDmLocacao::LancamentoRecebimento, user);
        press.commit();
    } catch (const DatabaseError &e) {
        // Whether it was recorded is unknown: the amount goes, so that a
        // second press cannot record it again before the attendant checks.
        if (Connection::outcomeUnknown(e))
            edtValorPagamento->clear();
        throw;
    }

    m_ctx.messages.information(QStringLiteral("Recebimento Cadastrado com sucesso ! "));
    if (m_ctx.messages.confirm(QStringLiteral("Deseja imprimir o comprovante de pagamento para Motoqueiro ?")))
        m_ctx.messages.information(QStringLiteral("Implementação futura"));
    // This is reached only after the commit, so a failed attempt keeps what was typed, except the
    // amount when the outcome is unknown.
    LimpaCampos(this);
    // Focus goes back to the registration, ready for the next receipt.
    edtMatricula->setFocus();
}

} // namespace rv
