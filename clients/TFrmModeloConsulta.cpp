/*
 * Builds the common search window: a label, an edit and a button in searchBar above the grid. The
 * handlers are connected to virtual methods whose base versions do nothing. A search subclass
 * calls setDataset to bind the grid to its held result and overrides the handlers it needs.
 * handBackTelephone reads the TELEFONE field of the double-clicked row from that same result and
 * passes it to the main window when one is linked.
 */
#include "TFrmModeloConsulta.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

TFrmModeloConsulta::TFrmModeloConsulta(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FrmModeloConsulta"));
    setWindowTitle(QString::fromUtf8(Caption));

    lblConsulta = new QLabel(QStringLiteral("Consulta:"), this);
    lblConsulta->setObjectName(QStringLiteral("lblConsulta"));
    edtConsulta = new QLineEdit(this);
    edtConsulta->setObjectName(QStringLiteral("edtConsulta"));
    edtConsulta->setMinimumWidth(360);
    lblConsulta->setBuddy(edtConsulta);
    btnConsula = newButton(this, "btnConsula", QStringLiteral("&Consulta"));
    grdConsulta = new DatasetGrid(ctx.messages, this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));

    searchBar = new QHBoxLayout;
    searchBar->addWidget(lblConsulta);
    searchBar->addWidget(edtConsulta);
    searchBar->addWidget(btnConsula);
    searchBar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchBar);
    layout->addWidget(grdConsulta, 1);

    // A fixed window in the middle of the desktop.
    setFixedSize(1100, 560);
    // Tab goes from the edit to the button and then to the grid.
    setTabOrder(edtConsulta, btnConsula);
    setTabOrder(btnConsula, grdConsulta);
    edtConsulta->setFocus();

    // The handlers are virtual: they reach the search in use once it is built.
    MessageService &messages = ctx.messages;
    connectGuarded(edtConsulta, &QLineEdit::textChanged, this, messages, [this] { edtConsultaChange(); });
    connectGuarded(btnConsula, &QPushButton::clicked, this, messages, [this] { btnConsulaClick(); });
    // The double click carries the row's index, so it is connected directly here, with its handler
    // wrapped in guarded, instead of going through connectGuarded.
    QObject::connect(grdConsulta, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded(m_ctx.messages, [&] { grdConsultaDblClick(index); });
    });
}

TFrmModeloConsulta::~TFrmModeloConsulta() = default;

void TFrmModeloConsulta::setDataset(HeldResult *dataset, const QList<GridColumn> &columns)
{
    // Kept for handBackTelephone, which reads the row from the same result the grid shows.
    m_dataset = dataset;
    grdConsulta->bind(dataset, columns);
}

void TFrmModeloConsulta::grdConsultaDblClick(const QModelIndex &) {}

void TFrmModeloConsulta::handBackTelephone(const QModelIndex &index)
{
    // Nothing happens before setDataset, for a click where no row is, or on an empty result.
    if (!m_dataset || !index.isValid() || m_dataset->isEmpty())
        return;
    // Grid rows count from 0 and record numbers from 1: the first row, 0, is record 1.
    m_dataset->setRecNo(index.row() + 1);
    const QString telefone = m_dataset->fieldByName(QStringLiteral("TELEFONE")).asString();
    // Without a linked main window the telephone is read but handed to nobody.
    if (m_ctx.mainLink)
        m_ctx.mainLink->handBackTelephone(telefone);
}

QList<GridColumn> clientSearchColumns()
{
    return {gridColumn(QStringLiteral("TELEFONE")).wide(80),
            gridColumn(QStringLiteral("NOME")).wide(220),
            gridColumn(QStringLiteral("endereco")).wide(320),
            gridColumn(QStringLiteral("ANTIGA")).wide(70),
            gridColumn(QStringLiteral("BAIRRO")).wide(200),
            gridColumn(QStringLiteral("CIDADE")).wide(200),
            gridColumn(QStringLiteral("CEP")).wide(80),
            gridColumn(QStringLiteral("CATEGORIA_TELEFONE")).wide(160),
            gridColumn(QStringLiteral("USUARIO")).wide(90),
            gridColumn(QStringLiteral("DATACAD")).wide(150),
            gridColumn(QStringLiteral("REFERENCIA")).wide(220)};
}

} // namespace rv
