/*
 * An old-street lookup over DMBUSCA's cdsConsultaRuasAntigas. Every change of the text reopens the
 * result with the same prefix pattern in both its Antiga and nome parameters, so a row can match
 * by either name; nothing is read back from the grid.
 */
#include "TfrmConsultaRuasAntigas.h"

#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "data/modules/TDMBUSCA.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace rv {

TfrmConsultaRuasAntigas::TfrmConsultaRuasAntigas(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmConsultaRuasAntigas"));
    setWindowTitle(QString::fromUtf8(Caption));

    edtAntiga = new QLineEdit(this);
    edtAntiga->setObjectName(QStringLiteral("edtAntiga"));
    auto *label = new QLabel(QStringLiteral("Consulta pela antiga ou nome da antiga "), this);
    label->setBuddy(edtAntiga);

    grdAntiga = new DatasetGrid(ctx.messages, this);
    grdAntiga->setObjectName(QStringLiteral("grdAntiga"));
    grdAntiga->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAntiga->bind(&ctx.modules.DMBUSCA().cdsConsultaRuasAntigas,
                    {gridColumn(QStringLiteral("ANTIGA")).wide(160), gridColumn(QStringLiteral("NOME")).wide(260),
                     gridColumn(QStringLiteral("BAIRRO")).wide(170), gridColumn(QStringLiteral("SETOR")).wide(110),
                     gridColumn(QStringLiteral("CEP")).wide(90)});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edtAntiga);
    layout->addWidget(grdAntiga, 1);
    // A fixed window in the middle of the desktop.
    setFixedSize(860, 520);
    edtAntiga->setFocus();

    // No query runs until the first change, so the grid is empty when the window opens.
    connectGuarded(edtAntiga, &QLineEdit::textChanged, this, ctx.messages, [this] { edtAntigaChange(); });
}

void TfrmConsultaRuasAntigas::edtAntigaChange()
{
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsConsultaRuasAntigas;
    // Built once and given to both parameters: Pra becomes Pra% for each, and an empty box gives
    // %.
    const QString pattern = edtAntiga->text() + QLatin1Char('%');
    // Both parameters are changed while the result is closed, and the new rows are read by the
    // open that follows.
    cds.close();
    cds.paramByName(QStringLiteral("Antiga")).setAsString(pattern);
    cds.paramByName(QStringLiteral("nome")).setAsString(pattern);
    cds.open();
}

} // namespace rv
