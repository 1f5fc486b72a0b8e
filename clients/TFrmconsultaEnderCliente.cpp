/*
 * Searches clients by address with the shared search window, bound to cdsConsultaEndereco of
 * DMBUSCA. Typing and the button both put the text, with a trailing '%', into the address
 * parameter and open the result in parts. Errors from reading the later parts are shown through
 * the message service.
 */
#include "TFrmconsultaEnderCliente.h"

#include "forms/DatasetGrid.h"
#include "data/modules/TDMBUSCA.h"

#include <QLineEdit>

namespace rv {

namespace {
// Looked up by this exact name, accent included, on each search.
const QString AddressParam = QStringLiteral("pEndereço");
}

TFrmconsultaEnderCliente::TFrmconsultaEnderCliente(AppContext &ctx, QWidget *parent) : TFrmModeloConsulta(ctx, parent)
{
    setObjectName(QStringLiteral("FrmconsultaEnderCliente"));
    setWindowTitle(QString::fromUtf8(Caption));
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    HeldResult &cds = ctx.modules.DMBUSCA().cdsConsultaEndereco;
    setDataset(&cds, clientSearchColumns());
    // The rows after the first part come while the window waits for keys; a
    // failure then is shown as the keystroke's own would be.
    connect(&cds, &HeldResult::readingFailed, this, [this](const QString &text) { m_ctx.messages.error(text); });
}

void TFrmconsultaEnderCliente::edtConsultaChange()
{
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsConsultaEndereco;
    const QString text = edtConsulta->text();
    // Only a text of five or more characters closes the result first; a shorter one sets the
    // parameter and calls openInParts on the result as it stands.
    if (text.size() > 4)
        cds.close();
    // The '%' makes a prefix pattern: "RUA" is sent as "RUA%".
    cds.paramByName(AddressParam).setAsString(text + QLatin1Char('%'));
    cds.openInParts();
}

void TFrmconsultaEnderCliente::btnConsulaClick()
{
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsConsultaEndereco;
    // The button closes the result whatever the length of the text.
    cds.close();
    cds.paramByName(AddressParam).setAsString(edtConsulta->text() + QLatin1Char('%'));
    cds.openInParts();
}

void TFrmconsultaEnderCliente::grdConsultaDblClick(const QModelIndex &index)
{
    handBackTelephone(index);
}

} // namespace rv
