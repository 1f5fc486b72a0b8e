/*
 * Lists the routes of a chosen neighbourhood in the shared route review grid. The neighbourhood
 * box is filled once, at creation, from the shared neighbourhood list. "Consulta" reopens
 * cdsVTrajeto with the chosen name as a prefix pattern, and "Atualiza" reopens it with the same
 * parameter. Closing the window posts any open grid edit first and stays open if the post is
 * refused.
 */
#include "TfrmVTrajeto.h"

#include "RouteColumns.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/LookupList.h"
#include "data/modules/TDMBUSCA.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

TfrmVTrajeto::TfrmVTrajeto(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmVTrajeto"));
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowState(Qt::WindowMaximized);

    cbbBairro = newChoiceBox(this, "cbbBairro");
    cbbBairro->setMinimumWidth(280);
    auto *label = new QLabel(QStringLiteral("Bairro:"), this);
    label->setBuddy(cbbBairro);
    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));
    btnAtualiza = newButton(this, "btnAtualiza", QStringLiteral("&Atualiza"));

    grdVTrajeto = new DatasetGrid(ctx.messages, this);
    grdVTrajeto->setObjectName(QStringLiteral("grdVTrajeto"));
    // The Id column is the only editable one, so a row edit changes just the route's category.
    grdVTrajeto->bind(&ctx.modules.DMBUSCA().cdsVTrajeto, routeReviewColumns());

    auto *bar = new QHBoxLayout;
    bar->addWidget(label);
    bar->addWidget(cbbBairro);
    bar->addWidget(btnConsulta);
    bar->addWidget(btnAtualiza);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grdVTrajeto, 1);
    setMinimumSize(800, 500);

    MessageService &messages = ctx.messages;
    connectGuarded(btnConsulta, &QPushButton::clicked, this, messages, [this] { btnConsultaClick(); });
    connectGuarded(btnAtualiza, &QPushButton::clicked, this, messages, [this] { btnAtualizaClick(); });
    FormCreate();
    cbbBairro->setFocus();
}

// The neighbourhoods as the shared list holds them (loaded now if it is not yet).
void TfrmVTrajeto::FormCreate()
{
    HeldResult &bairros = m_ctx.modules.DMBUSCA().cdslistabairro;
    bairros.open();
    cbbBairro->addItems(columnTexts(bairros, QStringLiteral("bairro")));
    // Nothing is selected at first, so the box shows no neighbourhood until the user picks one.
    cbbBairro->setCurrentIndex(-1);
}

void TfrmVTrajeto::btnConsultaClick()
{
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsVTrajeto;
    cds.close();
    // The chosen name gets a trailing "%", so "Centro" becomes "Centro%"; with no neighbourhood
    // chosen the parameter is just "%".
    cds.paramByName(QStringLiteral("pBairro")).setAsString(cbbBairro->currentText() + QLatin1Char('%'));
    cds.open();
}

// The same neighbourhood again: the routes with the fares of their categories now.
void TfrmVTrajeto::btnAtualizaClick()
{
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsVTrajeto;
    // No parameter is set, so the reopen uses the neighbourhood pattern from the last "Consulta".
    cds.close();
    cds.open();
}

void TfrmVTrajeto::done(int result)
{
    // A failed post returns before QDialog::done, so the dialog stays open whether it was
    // accepted, rejected or closed.
    if (!grdVTrajeto->postEdit())
        return;
    QDialog::done(result);
}

} // namespace rv
