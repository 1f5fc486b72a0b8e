/*
 * Searches the route list by the text typed. Once the text reaches MinimumText characters, each
 * change reloads the shared cdsTRAJETO2009 dataset that the grid shows. "Consulta" reloads a
 * second dataset, cdsTbTrajeto, with the same prefix pattern without touching the grid, and
 * "imprimir" does that reload and then runs the route table report. Both datasets belong to the
 * shared DMBUSCA module, so they outlive the form; the destructor closes the one bound to the
 * grid.
 */
#include "TfrmConsultaTrajeto.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "data/modules/TDMBUSCA.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

TfrmConsultaTrajeto::TfrmConsultaTrajeto(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmConsultaTrajeto"));
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowState(Qt::WindowMaximized);

    edtTrajeto = new QLineEdit(this);
    edtTrajeto->setObjectName(QStringLiteral("edtTrajeto"));
    edtTrajeto->setMinimumWidth(360);
    auto *label = new QLabel(QStringLiteral("Trajeto:"), this);
    label->setBuddy(edtTrajeto);
    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));
    BtnCancela = newButton(this, "BtnCancela", QStringLiteral("C&ancela"));
    btnImprimir = newButton(this, "btnImprimir", QStringLiteral("&imprimir"));

    // The grid shows a dataset of the shared search module rather than one owned by this form.
    grdTrajeto = new DatasetGrid(ctx.messages, this);
    grdTrajeto->setObjectName(QStringLiteral("grdTrajeto"));
    grdTrajeto->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTrajeto->bind(&ctx.modules.DMBUSCA().cdsTRAJETO2009,
                     {gridColumn(QStringLiteral("RecNO")).titled(QStringLiteral("RecNO")).wide(60),
                      gridColumn(QStringLiteral("TRAJETO")).wide(420),
                      gridColumn(QStringLiteral("VALORDIA")).titled(QStringLiteral("Dia")).wide(100).centred().asCurrency(),
                      gridColumn(QStringLiteral("VALORNOITE")).titled(QStringLiteral("Noite")).wide(100).centred().asCurrency(),
                      gridColumn(QStringLiteral("DESCRICAO")).wide(300)});

    auto *bar = new QHBoxLayout;
    bar->addWidget(label);
    bar->addWidget(edtTrajeto);
    bar->addWidget(btnConsulta);
    bar->addWidget(BtnCancela);
    bar->addWidget(btnImprimir);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grdTrajeto, 1);
    setMinimumSize(800, 500);
    edtTrajeto->setFocus();

    MessageService &messages = ctx.messages;
    connectGuarded(edtTrajeto, &QLineEdit::textChanged, this, messages, [this] { edtTrajetoChange(); });
    connectGuarded(btnConsulta, &QPushButton::clicked, this, messages, [this] { btnConsultaClick(); });
    connectGuarded(btnImprimir, &QPushButton::clicked, this, messages, [this] { btnImprimirClick(); });
    // Cancel leaves the table.
    connect(BtnCancela, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmConsultaTrajeto::~TfrmConsultaTrajeto()
{
    // Closing the grid's shared dataset when the form goes keeps it from staying open after the
    // window has gone.
    FormDestroy();
}

// Up to four characters the grid keeps what it shows.
void TfrmConsultaTrajeto::edtTrajetoChange()
{
    // With the minimum at 5, "Cent" returns here and "Centr" runs the query.
    if (edtTrajeto->text().size() < MinimumText)
        return;
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsTRAJETO2009;
    // The dataset is closed before the parameter is changed so that open runs the query with the
    // new value; "Centro" becomes the pattern "Centro%".
    cds.close();
    cds.paramByName(QStringLiteral("pTrajeto")).setAsString(edtTrajeto->text() + QLatin1Char('%'));
    cds.open();
}

// The rows of the printed table; the grid does not change.
void TfrmConsultaTrajeto::btnConsultaClick()
{
    if (edtTrajeto->text().size() < MinimumText)
        return;
    // This dataset is not bound to the grid, so the rows on screen stay as they were.
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsTbTrajeto;
    cds.close();
    cds.paramByName(QStringLiteral("pTrajeto")).setAsString(edtTrajeto->text() + QLatin1Char('%'));
    cds.open();
}

void TfrmConsultaTrajeto::btnImprimirClick()
{
    if (edtTrajeto->text().size() < MinimumText)
        return;
    // The reload comes first so the report prints the rows for the text now in the box.
    btnConsultaClick();
    // The report is run by name through the RMAdm report module.
    m_ctx.modules.RMAdm().run(QStringLiteral("rptTbTrajeto"));
}

void TfrmConsultaTrajeto::FormDestroy()
{
    m_ctx.modules.DMBUSCA().cdsTRAJETO2009.close();
}

} // namespace rv
