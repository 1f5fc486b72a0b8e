/*
 * Builds the client list window over the DMBUSCA module's cdsConsultaDadosCliente held result,
 * which the window reaches through the context and does not own. The constructor lays out the
 * controls, then FormCreate fills the filter choices, reopens the result and caches the category
 * column that the grid's row painter reads. The Filtra button and Enter in the value box narrow
 * the result in memory, and the label widens it again. A double click moves the result to the
 * clicked row, hands its telephone on and accepts the dialog; the destructor closes the result and
 * drops its filter.
 */
#include "TfrmCliente.h"

#include "TFrmconsultaEnderCliente.h"
#include "TfrmconsultaNomeCliente.h"

#include "forms/AbreFormModal.h"
#include "forms/ClickableLabel.h"
#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"
#include "data/modules/TDMBUSCA.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace rv {

namespace {

// The colour the desks' systems give the text of inactive window captions,
// a pale blue, behind the rows of residential telephones.
const QColor ResidentialBackground(216, 228, 248);

} // namespace

TfrmCliente::TfrmCliente(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmCliente"));
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowState(Qt::WindowMaximized);
    // The order matters: FormCreate fills cbbMotoqueiro and lblTotal and focuses edtvalor, all of
    // which createControls makes.
    createControls();
    FormCreate();
}

// The rows of two hundred thousand clients are not kept for the next opening,
// which reads the register again.
TfrmCliente::~TfrmCliente()
{
    // The result lives in the shared module, so closing alone would leave its filter flag on;
    // switching it off as well means whoever opens it next sees every row.
    HeldResult &list = m_ctx.modules.DMBUSCA().cdsConsultaDadosCliente;
    list.close();
    list.setFiltered(false);
}

QStringList TfrmCliente::filterColumns()
{
    // These texts go unchanged into the filter built by btnFiltraClick, so each must match a
    // column name of the result exactly; TELEFONE, DataCad and CHAMADAS are not offered.
    return {QStringLiteral("NOME"),       QStringLiteral("LOGRADOURO"), QStringLiteral("Endereco"),
            QStringLiteral("COMPLEMENTO"), QStringLiteral("ANTIGA"),    QStringLiteral("BAIRRO"),
            QStringLiteral("CIDADE"),     QStringLiteral("CEP"),        QStringLiteral("CATEGORIA_TELEFONE"),
            QStringLiteral("USUARIO"),    QStringLiteral("REFERENCIA"), QStringLiteral("PONTO"),
            QStringLiteral("UF")};
}

void TfrmCliente::createControls()
{
    // The tool bar: the searches by name and by address.
    tbrCliente = new QToolBar(this);
    tbrCliente->setObjectName(QStringLiteral("tbrCliente"));
    tbrCliente->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction *ac_cNomeCliente =
        tbrCliente->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Nome"));
    ac_cNomeCliente->setObjectName(QStringLiteral("ac_cNomeCliente"));
    ac_cNomeCliente->setToolTip(QStringLiteral("Consulta de clientes pelo nome"));
    QAction *ac_cEnderCliente =
        tbrCliente->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString::fromUtf8("Endereço"));
    ac_cEnderCliente->setObjectName(QStringLiteral("ac_cEnderCliente"));
    ac_cEnderCliente->setToolTip(QString::fromUtf8("Consulta de clientes pelo endereço"));

    // The filter bar.
    cbbMotoqueiro = newChoiceBox(this, "cbbMotoqueiro");
    cbbMotoqueiro->setMinimumWidth(200);
    edtvalor = new QLineEdit(this);
    edtvalor->setObjectName(QStringLiteral("edtvalor"));
    edtvalor->setMinimumWidth(260);
    btnFiltra = newButton(this, "btnFiltra", QStringLiteral("&Filtra"));
    lbldesativafiltro1 = new QLabel(QStringLiteral("Desativa Filtro"), this);
    lbldesativafiltro1->setObjectName(QStringLiteral("lbldesativafiltro1"));
    // The label acts as a button: its click turns the filter off and clears the count.
    onClick(lbldesativafiltro1, m_ctx.messages, [this] { lbldesativafiltro1Click(); });
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setMinimumWidth(80);

    auto *filterBar = new QGridLayout;
    auto *lblFiltra = new QLabel(QStringLiteral("Filtra por:"), this);
    lblFiltra->setBuddy(cbbMotoqueiro);
    auto *lblInformacao = new QLabel(QString::fromUtf8("Informação:"), this);
    lblInformacao->setBuddy(edtvalor);
    filterBar->addWidget(lblFiltra, 0, 0);
    filterBar->addWidget(lblInformacao, 0, 1);
    filterBar->addWidget(cbbMotoqueiro, 1, 0);
    filterBar->addWidget(edtvalor, 1, 1);
    filterBar->addWidget(btnFiltra, 1, 2);
    filterBar->addWidget(lbldesativafiltro1, 1, 3);
    filterBar->addWidget(lblTotal, 1, 4);
    // Column 5 holds no widget and takes all spare width, keeping the filter controls packed at
    // the left.
    filterBar->setColumnStretch(5, 1);

    // The grid: every column titled with its name; the telephone and the calls centred.
    DBGrid1 = new DatasetGrid(m_ctx.messages, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->bind(&m_ctx.modules.DMBUSCA().cdsConsultaDadosCliente,
                  {gridColumn(QStringLiteral("DataCad")).wide(150),
                   gridColumn(QStringLiteral("TELEFONE")).wide(80).centred(),
                   gridColumn(QStringLiteral("NOME")).wide(230),
                   gridColumn(QStringLiteral("LOGRADOURO")).wide(110),
                   gridColumn(QStringLiteral("Endereco")).wide(230),
                   gridColumn(QStringLiteral("COMPLEMENTO")).wide(120),
                   gridColumn(QStringLiteral("ANTIGA")).wide(70),
                   gridColumn(QStringLiteral("BAIRRO")).wide(200),
                   gridColumn(QStringLiteral("CIDADE")).wide(200),
                   gridColumn(QStringLiteral("CEP")).wide(80),
                   gridColumn(QStringLiteral("CATEGORIA_TELEFONE")).wide(160),
                   gridColumn(QStringLiteral("USUARIO")).wide(90),
                   gridColumn(QStringLiteral("REFERENCIA")).wide(220),
                   gridColumn(QStringLiteral("CHAMADAS")).wide(80).centred(),
                   gridColumn(QStringLiteral("PONTO")).wide(150),
                   gridColumn(QStringLiteral("UF")).wide(40)});
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The painter is asked per row and role; until FormCreate has set m_categoryColumn it finds a
    // negative index and returns nothing.
    DBGrid1->datasetModel()->setRowPainter(
        [this](const HeldResult &list, int row, int role) { return DBGrid1DrawColumnCell(list, row, role); });

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(tbrCliente);
    layout->addLayout(filterBar);
    layout->addWidget(DBGrid1, 1);
    setMinimumSize(800, 500);

    setTabOrder(cbbMotoqueiro, edtvalor);
    setTabOrder(edtvalor, btnFiltra);
    setTabOrder(btnFiltra, DBGrid1);

    MessageService &messages = m_ctx.messages;
    connectGuarded(ac_cNomeCliente, &QAction::triggered, this, messages, [this] { ac_cNomeClienteExecute(); });
    connectGuarded(ac_cEnderCliente, &QAction::triggered, this, messages, [this] { ac_cEnderClienteExecute(); });
    connectGuarded(btnFiltra, &QPushButton::clicked, this, messages, [this] { btnFiltraClick(); });
    // Enter in the value filters, as the button does.
    connectGuarded(edtvalor, &QLineEdit::returnPressed, this, messages, [this] { btnFiltraClick(); });
    // doubleClicked carries an index, which the argument-free lambdas given to connectGuarded do
    // not take, so this one is wired by hand and wrapped in guarded inside.
    QObject::connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
                     [this](const QModelIndex &index) { guarded(m_ctx.messages, [&] { DBGrid1DblClick(index); }); });
}

// The text columns offered to the filter, then the whole register, unfiltered.
void TfrmCliente::FormCreate()
{
    cbbMotoqueiro->addItems(filterColumns());
    // Index 0 is NOME, the first of filterColumns, as the default column.
    cbbMotoqueiro->setCurrentIndex(0);
    lblTotal->setText(QStringLiteral("Total"));

    HeldResult &list = m_ctx.modules.DMBUSCA().cdsConsultaDadosCliente;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The scope guard restores the cursor on every way out of this method, even if opening the
    // result throws, so the wait cursor cannot stay on.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Filter off before close and open, so the reopened register shows every row even if an
    // earlier window left a filter set.
    list.setFiltered(false);
    list.close();
    list.open();
    // Looked up once after open; a negative index, which DBGrid1DrawColumnCell treats as no
    // column, turns the residential painting off.
    m_categoryColumn = list.columnIndex(QStringLiteral("CATEGORIA_TELEFONE"));
    edtvalor->setFocus();
}

void TfrmCliente::ac_cNomeClienteExecute()
{
    AbreFormModal<TfrmconsultaNomeCliente>(m_ctx, this);
}

void TfrmCliente::ac_cEnderClienteExecute()
{
    AbreFormModal<TFrmconsultaEnderCliente>(m_ctx, this);
}

// Nothing to filter by without a column and a value. A column the list does
// not have is refused with the held result's error and the list stays as it was.
void TfrmCliente::btnFiltraClick()
{
    // The combo box's text is itself the column name used in the filter.
    const QString column = cbbMotoqueiro->currentText();
    const QString value = edtvalor->text();
    if (column.isEmpty() || value.isEmpty())
        return;
    HeldResult &list = m_ctx.modules.DMBUSCA().cdsConsultaDadosCliente;
    // A closed result is reopened first, so the filter and the count below apply to the rows just
    // read.
    if (!list.active())
        list.open();
    // The filter text is set before filtering is switched on, so recordCount on the next line
    // already counts only the rows that pass it.
    list.setFilter(upperLikeFilter(column, value));
    list.setFiltered(true);
    lblTotal->setText(QString::number(list.recordCount()));
}

void TfrmCliente::lbldesativafiltro1Click()
{
    // Only the flag is dropped; the filter text stays on the result until the next Filtra replaces
    // it.
    m_ctx.modules.DMBUSCA().cdsConsultaDadosCliente.setFiltered(false);
    lblTotal->clear();
}

// Residential telephones are painted apart; the selected row keeps the
// selection's colours, which the view paints over this background.
QVariant TfrmCliente::DBGrid1DrawColumnCell(const HeldResult &list, int visibleRow, int role) const
{
    // Any role other than the background, and any paint without a category column, gets an empty
    // QVariant and so the view's default.
    if (role != Qt::BackgroundRole || m_categoryColumn < 0)
        return {};
    // An exact, case-sensitive comparison: only the text RESIDENCIAL colours the row.
    if (list.fieldAt(visibleRow, m_categoryColumn).asString() == QLatin1String("RESIDENCIAL"))
        return ResidentialBackground;
    return {};
}

// The telephone to the main window (which identifies the caller), then the
// list closes. A double click where no row is does nothing.
void TfrmCliente::DBGrid1DblClick(const QModelIndex &index)
{
    HeldResult &list = m_ctx.modules.DMBUSCA().cdsConsultaDadosCliente;
    if (!index.isValid() || list.isEmpty())
        return;
    // Grid rows count from zero and record numbers from one, so row 0 is record 1.
    list.setRecNo(index.row() + 1);
    const QString telefone = list.fieldByName(QStringLiteral("TELEFONE")).asString();
    // Without a main window link the telephone goes nowhere, but the list still closes.
    if (m_ctx.mainLink)
        m_ctx.mainLink->handBackTelephone(telefone);
    accept();
}

} // namespace rv
