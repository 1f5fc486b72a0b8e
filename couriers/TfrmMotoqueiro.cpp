/*
 * Lists the working couriers held in the courier data module's cdsTodosMotoqueirosATivos and
 * filters them in memory by the start of one text column. FormCreate fills the criterion box with
 * that dataset's text columns. btnFiltraClick opens the dataset if closed, sets a filter built by
 * prefixFilter and shows the count, while the caption button drops the filter and closes the
 * dataset. The update action and a double click open TfrmAtualizaMotoqueiro modally on the current
 * courier, then reread the dataset and go back to that courier.
 */
#include "TfrmMotoqueiro.h"

#include "CourierCounts.h"
#include "TfrmAtualizaMotoqueiro.h"

#include "forms/AbreFormModal.h"
#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace rv {

namespace {

// The in-memory filter: the column's value, upper-cased, begins with the
// typed text (its letters a to z upper-cased, a quote doubled).
QString prefixFilter(const QString &column, const QString &typed)
{
    // Example: column Nome, typed o'br: upper-cased to O'BR, % appended, quote doubled, giving
    // Upper(Nome) like'O''BR%'.
    QString pattern = upperCaseAZ(typed) + QLatin1Char('%');
    pattern.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("Upper(") + column + QStringLiteral(") like'") + pattern + QLatin1Char('\'');
}

} // namespace

TfrmMotoqueiro::TfrmMotoqueiro(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmMotoqueiro"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    FormCreate();
    // Maximized after the controls exist, keeping any state flags already set.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmMotoqueiro::createControls()
{
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ac_Cadastro = new QAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Cadastro"), this);
    ac_Cadastro->setObjectName(QStringLiteral("ac_Cadastro"));
    ac_cNome = new QAction(style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Nome"), this);
    ac_cNome->setObjectName(QStringLiteral("ac_cNome"));
    // The courier list has no record page of its own: its record is the update screen.
    ac_Cadastro->setVisible(false);
    toolbar->addAction(ac_Cadastro);
    toolbar->addAction(ac_cNome);
    ac_AtualizaMotoqueiro = new QAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                        QStringLiteral("Atualiza Motoqueiro"), this);
    ac_AtualizaMotoqueiro->setObjectName(QStringLiteral("ac_AtualizaMotoqueiro"));
    auto *update = new QToolBar(this);
    update->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    update->addAction(ac_AtualizaMotoqueiro);

    m_pages = new QStackedWidget(this);
    // Two pages: Consulta holds the panel and the grid, Cadastro is given no content here and its
    // action is hidden.
    Consulta = new QWidget(m_pages);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    Cadastro = new QWidget(m_pages);
    Cadastro->setObjectName(QStringLiteral("Cadastro"));
    m_pages->addWidget(Consulta);
    m_pages->addWidget(Cadastro);

    cbbMotoqueiro = newChoiceBox(Consulta, "cbbMotoqueiro");
    cbbMotoqueiro->setMinimumContentsLength(14);
    edtvalor = new QLineEdit(Consulta);
    edtvalor->setObjectName(QStringLiteral("edtvalor"));
    edtvalor->setMinimumWidth(220);
    btnFiltra = newButton(Consulta, "btnFiltra", QStringLiteral("&Filtra"));
    // A link-like caption that acts when clicked.
    auto *off = lbldesativafiltro1 = new QPushButton(QStringLiteral("Desativa Filtro"), Consulta);
    off->setObjectName(QStringLiteral("lbldesativafiltro1"));
    off->setFlat(true);
    // Not auto-default, so Enter in the dialog is not taken as a click on this caption.
    off->setAutoDefault(false);
    off->setCursor(Qt::PointingHandCursor);
    QFont underlined = off->font();
    underlined.setUnderline(true);
    off->setFont(underlined);
    lblTotal = newBoldLabel(Consulta, "lblTotal", QStringLiteral("Total"));

    auto *panel = new QGridLayout;
    auto *criterio = new QLabel(QStringLiteral("Criterio"), Consulta);
    criterio->setBuddy(cbbMotoqueiro);
    auto *informacao = new QLabel(QString::fromUtf8("Informação"), Consulta);
    informacao->setBuddy(edtvalor);
    panel->addWidget(criterio, 0, 0);
    panel->addWidget(informacao, 0, 1);
    panel->addWidget(cbbMotoqueiro, 1, 0);
    panel->addWidget(edtvalor, 1, 1);
    panel->addWidget(btnFiltra, 1, 2);
    panel->addWidget(off, 1, 3);
    panel->addWidget(lblTotal, 1, 4);
    panel->setColumnStretch(5, 1);

    // The grid shows the module's dataset itself, so its rows and filter are the ones kept between
    // openings.
    DBGrid1 = new DatasetGrid(m_ctx.messages, Consulta);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->bind(&m_ctx.modules.DMMOTOQUEIRO().cdsTodosMotoqueirosATivos,
                  {gridColumn(QStringLiteral("Matricula")).titled(QStringLiteral("Matricula")).wide(65),
                   gridColumn(QStringLiteral("Nome")).titled(QStringLiteral("Nome")).wide(190),
                   gridColumn(QStringLiteral("Endereco")).titled(QString::fromUtf8("Endereço")).wide(160),
                   gridColumn(QStringLiteral("Numero")).titled(QString::fromUtf8("Nº")).wide(36),
                   gridColumn(QStringLiteral("Complemento")).titled(QStringLiteral("Compl.")).wide(75),
                   gridColumn(QStringLiteral("Bairro")).titled(QStringLiteral("Bairro")).wide(140),
                   gridColumn(QStringLiteral("Telefone")).titled(QStringLiteral("Telefone")).wide(110),
                   gridColumn(QStringLiteral("Celular")).titled(QStringLiteral("Celular")).wide(110),
                   gridColumn(QStringLiteral("Veiculo_Ano")).titled(QStringLiteral("Ano")).wide(38),
                   gridColumn(QStringLiteral("Placa")).titled(QStringLiteral("Placa")).wide(78),
                   gridColumn(QStringLiteral("Cor")).titled(QStringLiteral("Cor")).wide(78),
                   gridColumn(QStringLiteral("Modelo")).titled(QStringLiteral("Modelo")).wide(112),
                   gridColumn(QStringLiteral("Turno")).titled(QStringLiteral("Turno")).wide(96)});

    auto *consulta = new QVBoxLayout(Consulta);
    consulta->addLayout(panel);
    consulta->addWidget(DBGrid1, 1);

    auto *bars = new QHBoxLayout;
    bars->addWidget(toolbar);
    bars->addWidget(update);
    bars->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bars);
    layout->addWidget(m_pages, 1);
    setMinimumSize(800, 480);

    MessageService &messages = m_ctx.messages;
    connectGuarded(ac_Cadastro, &QAction::triggered, this, messages, [this] { ac_CadastroExecute(); });
    connectGuarded(ac_cNome, &QAction::triggered, this, messages, [this] { ac_cNomeExecute(); });
    connectGuarded(ac_AtualizaMotoqueiro, &QAction::triggered, this, messages, [this] { AtualizaMotoqueiro1Click(); });
    connectGuarded(btnFiltra, &QPushButton::clicked, this, messages, [this] { btnFiltraClick(); });
    connectGuarded(off, &QPushButton::clicked, this, messages, [this] { lbldesativafiltro1Click(); });
    // A double click runs the same update as the toolbar action, on the dataset's current row.
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, messages, [this] { AtualizaMotoqueiro1Click(); });
}

// The filter columns: the text fields of the list, in the list's order.
void TfrmMotoqueiro::FormCreate()
{
    cbbMotoqueiro->clear();
    // Only text columns, by their declared names, which prefixFilter puts into the filter as they
    // stand.
    for (const ColumnDecl &c : m_ctx.modules.DMMOTOQUEIRO().cdsTodosMotoqueirosATivos.declaredColumns())
        if (isTextKind(c.kind))
            cbbMotoqueiro->addItem(c.name);
    // No criterion chosen at start: btnFiltraClick does nothing until one is.
    cbbMotoqueiro->setCurrentIndex(-1);
    m_pages->setCurrentWidget(Consulta);
}

void TfrmMotoqueiro::ac_CadastroExecute()
{
    m_pages->setCurrentWidget(Cadastro);
}

void TfrmMotoqueiro::ac_cNomeExecute()
{
    m_pages->setCurrentWidget(Consulta);
    // Going back to the query page closes the dataset and empties the grid; the next filter opens
    // it again.
    m_ctx.modules.DMMOTOQUEIRO().cdsTodosMotoqueirosATivos.close();
}

void TfrmMotoqueiro::btnFiltraClick()
{
    const QString column = cbbMotoqueiro->currentText();
    const QString value = edtvalor->text();
    // An empty criterion or value leaves the current filter and rows as they are.
    if (column.isEmpty() || value.isEmpty())
        return;
    HeldResult &couriers = m_ctx.modules.DMMOTOQUEIRO().cdsTodosMotoqueirosATivos;
    // Opened only when closed: an open dataset is filtered again in memory, not reread.
    if (!couriers.active())
        couriers.open();
    couriers.setFilter(prefixFilter(column, value));
    couriers.setFiltered(true);
    showTotal();
}

void TfrmMotoqueiro::lbldesativafiltro1Click()
{
    HeldResult &couriers = m_ctx.modules.DMMOTOQUEIRO().cdsTodosMotoqueirosATivos;
    // Filtering is switched off before the close, and the count label is emptied along with the
    // rows.
    couriers.setFiltered(false);
    couriers.close();
    lblTotal->clear();
}

// The update of the current courier (none when the list is empty: the update
// opens empty). The list is read again afterwards, under its filter, and stays
// on that courier.
void TfrmMotoqueiro::AtualizaMotoqueiro1Click()
{
    HeldResult &couriers = m_ctx.modules.DMMOTOQUEIRO().cdsTodosMotoqueirosATivos;
    // A current row is read only when there is one: an open, non-empty dataset not past its end.
    const bool listed = couriers.active() && !couriers.isEmpty() && !couriers.eof();
    const QString matricula = listed ? couriers.fieldByName(QStringLiteral("Matricula")).asString() : QString();
    auto screen = std::make_unique<TfrmAtualizaMotoqueiro>(m_ctx, this);
    // Without a number the update opens empty; with one, load runs before the screen is shown.
    if (!matricula.isEmpty())
        screen->load(matricula);
    showModalAndDestroy(std::move(screen));
    // A closed list stays closed: only an open one is reread.
    if (!couriers.active())
        return;
    // Close then open rereads the rows, so what the update wrote shows in the grid.
    couriers.close();
    couriers.open();
    if (!matricula.isEmpty())
        couriers.locate(QStringLiteral("Matricula"), matricula);
    // The count is refreshed only under a filter, the case in which btnFiltraClick shows it.
    if (couriers.filtered())
        showTotal();
}

void TfrmMotoqueiro::showTotal()
{
    lblTotal->setText(couriersCount(m_ctx.modules.DMMOTOQUEIRO().cdsTodosMotoqueirosATivos.recordCount()));
}

} // namespace rv
