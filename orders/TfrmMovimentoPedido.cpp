/*
 * Shows the order log over cdsMovimentoPedido on two stacked pages, each with its own grid bound
 * to the same held result, and lets the user filter it, run it again, close it or open an order's
 * correction. The controls are built once; FormCreate fills the filter's column box from the
 * source's text columns, and each showing by the program runs the list again in FormShow. The tool
 * bar actions switch pages and run the list again, btnFiltraClick and the "Desativa Filtro" label
 * turn a prefix filter on and off, and a double click moves the held result to the clicked row
 * before opening TfrmAtualizaPedido, which reads that row.
 */
#include "TfrmMovimentoPedido.h"

#include "TfrmAtualizaPedido.h"

#include "forms/AbreFormModal.h"
#include "forms/Controls.h"
#include "forms/DatasetFilter.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "data/modules/TDMBUSCA.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

namespace rv {

namespace {

// The columns both pages show, with the widths they were drawn with, widened
// where a title, a date or a number needs it in the font in use.
QList<GridColumn> logColumns(const QTableView *grid)
{
    // fit measures each sample in the given grid's font, which is why logColumns is called once
    // per grid.
    auto fit = [grid](const GridColumn &column, const QString &sample = {}) { return readable(grid, column, sample); };
    // The samples are the widest expected values: "000" for RecNo, since the log holds a hundred
    // rows, and "00/00/0000 00:00:00" for Data.
    return {fit(gridColumn(QStringLiteral("RecNo")).wide(50).shaded(QColor(Qt::gray)), QStringLiteral("000")),
            fit(gridColumn(QStringLiteral("ID_MOTOQUEIRO")).titled(QStringLiteral("Moto")).wide(50), QStringLiteral("0000")),
            fit(gridColumn(QStringLiteral("TELEFONE")).titled(QStringLiteral("Telefone")).centred(),
                QStringLiteral("00000000")),
            fit(gridColumn(QStringLiteral("SOLICITANTE")).titled(QStringLiteral("Solicitante")).wide(150)),
            fit(gridColumn(QStringLiteral("Endereco")).wide(299)),
            fit(gridColumn(QStringLiteral("BAIRRO")).wide(120)),
            fit(gridColumn(QStringLiteral("VALOR")).titled(QStringLiteral("R$")).wide(70).centred(), QStringLiteral("000")),
            fit(gridColumn(QStringLiteral("CATEGORIA_TELEFONE")).titled(QStringLiteral("Telefone ?")).wide(130)
                    .coloured(QColor(Qt::darkRed))),
            fit(gridColumn(QStringLiteral("USUARIO")).titled(QStringLiteral("Usuario")).wide(80), QStringLiteral("ATENDENTE")),
            fit(gridColumn(QStringLiteral("Data")).wide(120), QStringLiteral("00/00/0000 00:00:00")),
            fit(gridColumn(QStringLiteral("OBS")).wide(150))};
}

} // namespace

TfrmMovimentoPedido::TfrmMovimentoPedido(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmMovimentoPedido"));
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowState(Qt::WindowMaximized);
    createControls();
    FormCreate();
}

TfrmMovimentoPedido::~TfrmMovimentoPedido() = default;

// Both grids, the filter and the correction work on this one held result, so filtering or moving
// it on one page changes what the other shows.
HeldResult &TfrmMovimentoPedido::source()
{
    return m_ctx.modules.DMBUSCA().cdsMovimentoPedido;
}

void TfrmMovimentoPedido::createControls()
{
    MessageService &messages = m_ctx.messages;
    // Each action is added to the dialog itself, so its shortcut works from any widget in the
    // window; an empty key sequence, as for Consulta, gives no shortcut.
    auto action = [&](const char *name, const QString &caption, const QKeySequence &shortcut,
                      std::function<void()> run) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty()) {
            a->setShortcut(shortcut);
            // WindowShortcut makes the key active while focus is anywhere in this window, not only
            // on the tool bar.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(a);
        // The run is wrapped by connectGuarded, so a failing reopen is reported through the
        // message service.
        connectGuarded(a, &QAction::triggered, this, messages, std::move(run));
        return a;
    };
    ac_Atualiza = action("ac_Atualiza", QStringLiteral("Atualiza"), QKeySequence(Qt::Key_F2),
                         [this] { ac_AtualizaExecute(); });
    ac_Consulta = action("ac_Consulta", QStringLiteral("Consulta"), {}, [this] { ac_ConsultaExecute(); });
    ac_Sair = action("ac_Sair", QStringLiteral("Sair"), QKeySequence(Qt::Key_Delete), [this] { ac_SairExecute(); });

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {ac_Atualiza, ac_Consulta, ac_Sair})
        toolBar->addAction(a);

    // Two pages without tabs: the actions switch between them.
    pgcMovimento = new QStackedWidget(this);
    pgcMovimento->setObjectName(QStringLiteral("pgcMovimento"));
    tsMovimento = new QWidget(pgcMovimento);
    tsMovimento->setObjectName(QStringLiteral("tsMovimento"));
    tsConsulta = new QWidget(pgcMovimento);
    tsConsulta->setObjectName(QStringLiteral("tsConsulta"));
    // The pages are switched by widget, never by index, so their order here only fixes which one
    // the stack shows first.
    pgcMovimento->addWidget(tsMovimento);
    pgcMovimento->addWidget(tsConsulta);

    HeldResult *log = &source();
    grdMovimento = new DatasetGrid(messages, tsMovimento);
    grdMovimento->setObjectName(QStringLiteral("grdMovimento"));
    grdConsulta = new DatasetGrid(messages, tsConsulta);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    // The same setup runs for both grids, each bound to the one source with columns measured in
    // its own font.
    for (DatasetGrid *grid : {grdMovimento, grdConsulta}) {
        grid->bind(log, logColumns(grid));
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->verticalHeader()->hide(); // RecNo numbers the lines
        grid->horizontalHeader()->setStretchLastSection(true);
        // The grid is captured so the double-click handler can give focus back to the grid that
        // was clicked.
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid](const QModelIndex &index) {
            guarded(m_ctx.messages, [&] { grdMovimentoDblClick(grid, index.row()); });
        });
    }
    auto *movimentoLayout = new QVBoxLayout(tsMovimento);
    movimentoLayout->setContentsMargins(0, 0, 0, 0);
    movimentoLayout->addWidget(grdMovimento);

    // The filter bar of the "Consulta" page.
    cbbTabela = newChoiceBox(tsConsulta, "cbbTabela");
    cbbTabela->setMinimumContentsLength(20);
    edtvalor = new QLineEdit(tsConsulta);
    edtvalor->setObjectName(QStringLiteral("edtvalor"));
    edtvalor->setMinimumWidth(edtvalor->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('M'))));
    btnFiltra = newButton(tsConsulta, "btnFiltra", QStringLiteral("&Filtra"));
    lbldesativafiltro1 = new QLabel(QStringLiteral("Desativa Filtro"), tsConsulta);
    lbldesativafiltro1->setObjectName(QStringLiteral("lbldesativafiltro1"));
    // The label is styled like a link. QLabel has no click signal, so the click is caught in
    // eventFilter instead.
    lbldesativafiltro1->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lbldesativafiltro1->setCursor(Qt::PointingHandCursor);
    lbldesativafiltro1->installEventFilter(this);
    lblTotal = newBoldLabel(tsConsulta, "lblTotal", QStringLiteral("Total"));

    auto *bar = new QGridLayout;
    auto *lblFiltra = new QLabel(QStringLiteral("Filtra por:"), tsConsulta);
    lblFiltra->setBuddy(cbbTabela);
    auto *lblInformacao = new QLabel(QString::fromUtf8("Informação:"), tsConsulta);
    lblInformacao->setBuddy(edtvalor);
    bar->addWidget(lblFiltra, 0, 0);
    bar->addWidget(cbbTabela, 1, 0);
    bar->addWidget(lblInformacao, 0, 1);
    bar->addWidget(edtvalor, 1, 1);
    bar->addWidget(btnFiltra, 1, 2);
    bar->addWidget(lbldesativafiltro1, 1, 3);
    bar->addWidget(lblTotal, 1, 4);
    // The empty sixth column takes the spare width, so the filter controls stay packed to the
    // left.
    bar->setColumnStretch(5, 1);
    bar->setHorizontalSpacing(12);
    auto *consultaLayout = new QVBoxLayout(tsConsulta);
    consultaLayout->setContentsMargins(0, 0, 0, 0);
    consultaLayout->addLayout(bar);
    consultaLayout->addWidget(grdConsulta, 1);

    auto *layout = new QVBoxLayout(this);
    // setMenuBar puts the tool bar above the pages, outside the stacked widget, so it shows on
    // both.
    layout->setMenuBar(toolBar);
    layout->addWidget(pgcMovimento);

    setTabOrder(cbbTabela, edtvalor);
    setTabOrder(edtvalor, btnFiltra);
    setTabOrder(btnFiltra, grdConsulta);

    // Delete deletes inside a filter field that holds text; there, the field
    // takes the key before the window's shortcut would. (The column box hands
    // its keys to its edit itself: it is watched, not the edit.)
    edtvalor->installEventFilter(this);
    cbbTabela->installEventFilter(this);

    connectGuarded(btnFiltra, &QPushButton::clicked, this, messages, [this] { btnFiltraClick(); });
}

bool TfrmMovimentoPedido::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the label counts; returning true keeps the label from also
    // handling it.
    if (watched == lbldesativafiltro1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        guarded(m_ctx.messages, [this] { lbldesativafiltro1Click(); });
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool filterField = watched == edtvalor || watched == cbbTabela;
        // Example: with edtvalor empty, Delete closes the log; with "AB" in it, the key goes on to
        // the field and deletes. Shift+Delete and other modified keys always go to the field.
        const QString text = watched == edtvalor ? edtvalor->text() : cbbTabela->currentText();
        if (filterField && key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && text.isEmpty()) {
            // The action is triggered directly rather than by its shortcut, and returning true
            // keeps the field from also getting the key.
            ac_Sair->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Order log, FormCreate: the list page first, and the text columns of the
// source offered to the filter.
void TfrmMovimentoPedido::FormCreate()
{
    // The log always starts on the plain list page.
    pgcMovimento->setCurrentWidget(tsMovimento);
    for (const ColumnDecl &column : source().declaredColumns())
        if (column.kind == FieldKind::FixedText || column.kind == FieldKind::Text)
            cbbTabela->addItem(column.name);
    // No column is selected at first, so "&Filtra" does nothing until one is chosen.
    cbbTabela->setCurrentIndex(-1);
}

void TfrmMovimentoPedido::prepareReopening()
{
    setWindowState(Qt::WindowMaximized);
    pgcMovimento->setCurrentWidget(tsMovimento);
    // setText, unlike clear, also forgets what Ctrl+Z would bring back.
    cbbTabela->setCurrentIndex(-1);
    cbbTabela->lineEdit()->setText(QString());
    edtvalor->setText(QString());
    lblTotal->setText(QStringLiteral("Total"));
    for (DatasetGrid *grid : {grdMovimento, grdConsulta}) {
        grid->resetColumns();
        // Scroll positions survive hiding, so both are put back to the start for the next opening.
        grid->verticalScrollBar()->setValue(0);
        grid->horizontalScrollBar()->setValue(0);
    }
}

void TfrmMovimentoPedido::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Non-spontaneous shows come from the program (show or exec). A restore by the window system,
    // such as un-minimising, does not run the list again.
    if (!event->spontaneous())
        guarded(m_ctx.messages, [this] { FormShow(); });
}

// Each time the log shows: the latest hundred orders.
void TfrmMovimentoPedido::FormShow()
{
    HeldResult &log = source();
    log.close();
    log.open();
}

void TfrmMovimentoPedido::ac_AtualizaExecute()
{
    pgcMovimento->setCurrentWidget(tsMovimento);
    HeldResult &log = source();
    // The filter is switched off before the reopen, so the list shows every row the source
    // returns.
    log.setFiltered(false);
    log.close();
    log.open();
}

void TfrmMovimentoPedido::ac_ConsultaExecute()
{
    pgcMovimento->setCurrentWidget(tsConsulta);
    HeldResult &log = source();
    // Unlike Atualiza, the filter state is left as it is, so the total counts only the rows that
    // pass any filter now on.
    log.close();
    log.open();
    lblTotal->setText(QString::number(log.recordCount()));
}

void TfrmMovimentoPedido::ac_SairExecute()
{
    close();
}

void TfrmMovimentoPedido::btnFiltraClick()
{
    const QString column = cbbTabela->currentText();
    const QString value = edtvalor->text();
    // If either the column or the value is empty, the click does nothing and shows no message.
    if (column.isEmpty() || value.isEmpty())
        return;
    HeldResult &log = source();
    // open comes before the filter so the filter has an open result to apply to.
    log.open();
    // A column the list does not have is refused here and the list stays as it was.
    log.setFilter(prefixFilter(column, value));
    log.setFiltered(true);
    // The total counts the rows that pass the filter just set.
    lblTotal->setText(QString::number(log.recordCount()));
}

void TfrmMovimentoPedido::lbldesativafiltro1Click()
{
    HeldResult &log = source();
    // The filter goes off and the list runs again, the page returns to the plain list, and both
    // filter fields are emptied, so the next filter needs a new choice.
    log.setFiltered(false);
    log.close();
    log.open();
    pgcMovimento->setCurrentWidget(tsMovimento);
    cbbTabela->setCurrentIndex(-1);
    // The column box is editable, so its typed text is cleared separately from its selection.
    cbbTabela->setEditText(QString());
    edtvalor->clear();
}

// The correction of the order the line stands on; it runs the list again.
void TfrmMovimentoPedido::grdMovimentoDblClick(DatasetGrid *grid, int row)
{
    HeldResult &log = source();
    // A row outside the held result's count, for example one from a grid not yet redrawn after a
    // reopen, is ignored.
    if (row < 0 || row >= log.recordCount())
        return;
    // Grid rows count from 0 while RecNo counts from 1: the third line, row 2, becomes RecNo 3.
    // This move must come before the correction opens, since its FormCreate copies the current
    // row.
    log.setRecNo(row + 1);
    AbreFormModal<TfrmAtualizaPedido>(m_ctx, this);
    // After the modal correction closes, focus returns to the grid that was double-clicked.
    grid->setFocus();
}

} // namespace rv
