#include "TfrmrRelvaleFuncionario.h"

#include "forms/Controls.h"
#include "forms/Guard.h"
#include "forms/QueryControls.h"
#include "forms/ServerDates.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace rv {

TfrmrRelvaleFuncionario::TfrmrRelvaleFuncionario(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmrRelvaleFuncionario"));
    setWindowTitle(QString::fromUtf8(Caption));

    const QDate today = ctx.clock.today();
    dtpInicial = datePicker(this, "dtpInicial", QDate(today.year(), today.month(), 1));
    dtpFinal = datePicker(this, "dtpFinal", today);
    // A typed name stays as typed; it is not added to the list.
    cbbfuncionario = newChoiceBox(this, "cbbfuncionario");
    cbbfuncionario->setMinimumContentsLength(30);
    // Completion only where the case matches: the name goes to the server as
    // it shows, and a name typed in another case stays as typed.
    cbbfuncionario->completer()->setCaseSensitivity(Qt::CaseSensitive);
    btnImprimir = newButton(this, "btnImprimir", QStringLiteral("&Imprimir "));

    auto *layout = new QGridLayout(this);
    auto place = [layout](const QString &caption, QWidget *field, int row) {
        placeBeside(layout, row, 0, caption, field);
    };
    place(QStringLiteral("Data inicial:"), dtpInicial, 0);
    place(QStringLiteral("Data final:"), dtpFinal, 1);
    place(QString::fromUtf8("Funcionário:"), cbbfuncionario, 2);
    layout->addWidget(btnImprimir, 3, 1, Qt::AlignRight);

    connectGuarded(btnImprimir, &QPushButton::clicked, this, ctx.messages, [this] { btnImprimirClick(); });
    guarded(ctx.messages, [this] { FormCreate(); });
}

// The list of employees, read again at every opening so that one registered
// meanwhile is there.
void TfrmrRelvaleFuncionario::FormCreate()
{
    HeldResult &funcionarios = m_ctx.modules.DMBUSCA().cdsListaFuncionario;
    funcionarios.close();
    funcionarios.open();
    const int nome = funcionarios.columnIndex(QStringLiteral("nm_funcionario"));
    for (int r = 0; r < funcionarios.recordCount(); ++r)
        cbbfuncionario->addItem(funcionarios.fieldAt(r, nome).asString());
    cbbfuncionario->setCurrentIndex(-1);
}

void TfrmrRelvaleFuncionario::btnImprimirClick()
{
    const QString funcionario = cbbfuncionario->currentText();
    if (funcionario.isEmpty()) {
        m_ctx.messages.information(QStringLiteral("informe o funcionario !"));
        return;
    }
    HeldResult &vales = m_ctx.modules.DMRELATORIO().cdsRelValeFuncionario;
    const ServerWindow period = periodWindow(dtpInicial->date(), dtpFinal->date());
    {
        BusyCursor busy;
        vales.close();
        vales.paramByName(QStringLiteral("dataI")).setAsString(period.from);
        vales.paramByName(QStringLiteral("dataF")).setAsString(period.to);
        vales.paramByName(QStringLiteral("Funcionario")).setAsString(funcionario);
        vales.open();
    }
    m_ctx.modules.RMAdm().run(QStringLiteral("rptvalefuncionario"));
}

} // namespace rv
