#include "TfrmconsultaNomeCliente.h"

#include "forms/DatasetGrid.h"
#include "data/modules/TDMBUSCA.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace rv {

TfrmconsultaNomeCliente::TfrmconsultaNomeCliente(AppContext &ctx, QWidget *parent) : TFrmModeloConsulta(ctx, parent)
{
    setObjectName(QStringLiteral("frmconsultaNomeCliente"));
    setWindowTitle(QString::fromUtf8(Caption));
    lbltotal = new QLabel(this);
    lbltotal->setObjectName(QStringLiteral("lbltotal"));
    lbltotal->setMinimumWidth(60);
    searchBar->insertWidget(2, lbltotal);
    setDataset(&ctx.modules.DMBUSCA().cdsConsultaNome, clientSearchColumns());
}

// Opening a list that is open keeps it: with four characters or fewer the
// list is fetched only when none is held yet.
void TfrmconsultaNomeCliente::edtConsultaChange()
{
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsConsultaNome;
    const QString text = edtConsulta->text();
    if (text.size() > 4)
        cds.close();
    cds.paramByName(QStringLiteral("pNome")).setAsString(text + QLatin1Char('%'));
    cds.open();
    lbltotal->setText(QString::number(cds.recordCount()));
}

void TfrmconsultaNomeCliente::grdConsultaDblClick(const QModelIndex &index)
{
    handBackTelephone(index);
}

} // namespace rv
