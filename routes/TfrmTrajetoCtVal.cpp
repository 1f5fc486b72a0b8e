/*
 * Lists the routes of one fare category in an editable grid with their count. The category box is
 * filled once, at creation, from the shared category list. "Consulta" reopens the shared
 * cdsCtValorTrajeto with the chosen category, and "Atualiza" reopens it with the parameter already
 * set; both then refresh the count. Closing the window first posts any open grid edit, and a
 * refused edit keeps the window open.
 */
#include "TfrmTrajetoCtVal.h"

#include "RouteColumns.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/LookupList.h"
#include "data/Convert.h"
#include "data/modules/TDMBUSCA.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

TfrmTrajetoCtVal::TfrmTrajetoCtVal(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmTrajetoCtVal"));
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowState(Qt::WindowMaximized);

    cbbCategoria = newChoiceBox(this, "cbbCategoria");
    cbbCategoria->setMinimumWidth(100);
    auto *label = new QLabel(QStringLiteral("Categoria:"), this);
    label->setBuddy(cbbCategoria);
    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));
    btnAtualiza = newButton(this, "btnAtualiza", QStringLiteral("&Atualiza"));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setMinimumWidth(60);

    grdCtValor = new DatasetGrid(ctx.messages, this);
    grdCtValor->setObjectName(QStringLiteral("grdCtValor"));
    // The column set is the same one the neighbourhood review uses, so the only editable cell is
    // the route's category Id.
    grdCtValor->bind(&ctx.modules.DMBUSCA().cdsCtValorTrajeto, routeReviewColumns());

    auto *bar = new QHBoxLayout;
    bar->addWidget(label);
    bar->addWidget(cbbCategoria);
    bar->addWidget(btnConsulta);
    bar->addWidget(lblTotal);
    bar->addWidget(btnAtualiza);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grdCtValor, 1);
    setMinimumSize(800, 500);

    MessageService &messages = ctx.messages;
    connectGuarded(btnConsulta, &QPushButton::clicked, this, messages, [this] { btnConsultaClick(); });
    connectGuarded(btnAtualiza, &QPushButton::clicked, this, messages, [this] { btnAtualizaClick(); });
    // FormCreate runs only after the combo box exists, since it fills the box.
    FormCreate();
    cbbCategoria->setFocus();
}

// The category numbers, in ascending order.
void TfrmTrajetoCtVal::FormCreate()
{
    HeldResult &categorias = m_ctx.modules.DMBUSCA().cdsCategoriaValorTrajeto;
    categorias.open();
    cbbCategoria->addItems(columnTexts(categorias, QStringLiteral("id_categoria_valor")));
    // Index -1 leaves no category selected, so the user must choose one before querying.
    cbbCategoria->setCurrentIndex(-1);
}

// A category that is no whole number is refused before anything is queried,
// and the grid keeps what it shows.
void TfrmTrajetoCtVal::btnConsultaClick()
{
    const int categoria = convert::toInteger(cbbCategoria->currentText());
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsCtValorTrajeto;
    // The close comes after the conversion, so a refused category leaves the dataset open with its
    // old rows.
    cds.close();
    cds.paramByName(QStringLiteral("Categoria")).setAsInteger(categoria);
    cds.open();
    showCount();
}

// The same category again, as the neighbourhood review's "&Atualiza" does.
void TfrmTrajetoCtVal::btnAtualizaClick()
{
    HeldResult &cds = m_ctx.modules.DMBUSCA().cdsCtValorTrajeto;
    // No parameter is set here, so the reopen reuses the category last given to "Consulta".
    cds.close();
    cds.open();
    showCount();
}

void TfrmTrajetoCtVal::showCount()
{
    // The count is read after the reopen, so it reflects the rows now listed, for example 0 for a
    // category with no routes.
    lblTotal->setText(QString::number(m_ctx.modules.DMBUSCA().cdsCtValorTrajeto.recordCount()));
}

void TfrmTrajetoCtVal::done(int result)
{
    // QDialog routes accept, reject and closing the window through done, so an open edit is posted
    // on every way out; if posting fails, the dialog stays open.
    if (!grdCtValor->postEdit())
        return;
    QDialog::done(result);
}

} // namespace rv
