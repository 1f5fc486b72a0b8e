/*
 * A street search dialog bound to DMBUSCA's cdsConsultalogradouro. Each change of the text closes
 * the result, sets its ENDERECO parameter to the text followed by a percent sign and opens it
 * again, so the grid shows the streets whose address begins with that text. A double click
 * positions the result on the clicked row and copies that street's name into the text box, whose
 * change then runs the search again.
 */
#include "TfrmConsultaLogradouro.h"

#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "data/modules/TDMBUSCA.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace rv {

TfrmConsultaLogradouro::TfrmConsultaLogradouro(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmConsultaLogradouro"));
    setWindowTitle(QString::fromUtf8(Caption));

    edtConsulta = new QLineEdit(this);
    edtConsulta->setObjectName(QStringLiteral("edtConsulta"));
    edtConsulta->setMinimumWidth(360);
    auto *label = new QLabel(QStringLiteral("Logradouro:"), this);
    label->setBuddy(edtConsulta);

    grdConsulta = new DatasetGrid(ctx.messages, this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsulta->bind(&ctx.modules.DMBUSCA().cdsConsultalogradouro,
                      {gridColumn(QStringLiteral("ID_LOGRADOURO")).wide(125),
                       gridColumn(QStringLiteral("LOGRADOURO")).wide(110),
                       gridColumn(QStringLiteral("ENDERECO")).wide(420),
                       gridColumn(QStringLiteral("ID_BAIRRO")).wide(95),
                       gridColumn(QStringLiteral("BAIRRO_INICIO")).wide(200),
                       gridColumn(QStringLiteral("BAIRRO_FIM")).wide(200),
                       gridColumn(QStringLiteral("REFERENCIA")).wide(280),
                       gridColumn(QStringLiteral("CIDADE")).wide(200),
                       gridColumn(QStringLiteral("UF")).wide(40),
                       gridColumn(QStringLiteral("CEP")).wide(80),
                       gridColumn(QStringLiteral("ANTIGA")).wide(90),
                       gridColumn(QStringLiteral("id_cidade")).wide(70)});

    auto *bar = new QHBoxLayout;
    bar->addWidget(label);
    bar->addWidget(edtConsulta);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grdConsulta, 1);
    resize(1100, 560);
    // The constructor never opens the result, so the grid stays empty until the first keystroke.
    edtConsulta->setFocus();

    connectGuarded(edtConsulta, &QLineEdit::textChanged, this, ctx.messages, [this] { edtConsultaChange(); });
    QObject::connect(grdConsulta, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded(m_ctx.messages, [&] { grdConsultaDblClick(index); });
    });
}

void TfrmConsultaLogradouro::edtConsultaChange()
{
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsConsultalogradouro;
    cds.close();
    // The parameter is changed only while the result is closed; the trailing % makes a prefix
    // match, so typing Av searches Av% and an empty box searches %, which lists every street.
    cds.paramByName(QStringLiteral("ENDERECO")).setAsString(edtConsulta->text() + QLatin1Char('%'));
    cds.open();
}

// The street's name becomes the search text, and its change lists the
// streets of that name. A double click where no row is does nothing.
void TfrmConsultaLogradouro::grdConsultaDblClick(const QModelIndex &index)
{
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsConsultalogradouro;
    if (!index.isValid() || cds.isEmpty())
        return;
    // Grid rows count from zero and record numbers from one, so the record is set before its name
    // is read.
    cds.setRecNo(index.row() + 1);
    edtConsulta->setText(cds.fieldByName(QStringLiteral("NOME_LOGRADOURO")).asString());
}

} // namespace rv
