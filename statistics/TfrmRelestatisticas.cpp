/*
 * Builds the statistics dialog: a period filter, start and end dates, eleven summary buttons that
 * m_summaries pairs each with one dataset of the report module, a query button, a total label and
 * a single grid. A filter choice only moves the start date. A query finds the checked summary,
 * binds the grid to its dataset, reopens that dataset with the period, then builds the grid's
 * columns from whatever columns the server returned. Each binding reinstalls a row painter that
 * colours the receipts statement's rows above the mark; the departures summary also puts its row
 * count in the label.
 */
#include "TfrmRelestatisticas.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/QueryControls.h"
#include "forms/ServerDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rv {

namespace {

// Widths fitted to what the first rows hold: the summaries' columns are the
// server's, known only once a result is there.
constexpr int FittedRows = 200;

} // namespace

TfrmRelestatisticas::TfrmRelestatisticas(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmRelestatisticas"));
    setWindowTitle(QString::fromUtf8(Caption));

    // The items must stay in the order of the Filter enum, because rgroupClick switches on the
    // clicked item's index.
    rgroup = new ChoiceGroup("rgroup", QString::fromUtf8("Opções de Filtragem"),
                             {QStringLiteral("Dia"), QStringLiteral("Semana"), QString::fromUtf8("Mês"),
                              QStringLiteral("Ano"), QStringLiteral("Todos")},
                             this);
    const QDate today = ctx.clock.today();
    // The start defaults to the first day of the current month and the end to today: a today that
    // is the 17th gives the 1st to the 17th.
    dtpInicio = datePicker(this, "dtpInicio", QDate(today.year(), today.month(), 1));
    dtpFim = datePicker(this, "dtpFim", today);

    auto *summaries = new QGroupBox(this);
    summaries->setObjectName(QStringLiteral("gbRelatorios"));
    auto *summaryLayout = new QVBoxLayout(summaries);
    // Each button is a child of the group box and goes into its vertical layout; sharing that
    // parent makes the radio buttons exclusive, so at most one is checked.
    auto radio = [summaries, summaryLayout](const char *name, const QString &caption) {
        auto *r = new QRadioButton(caption, summaries);
        r->setObjectName(QLatin1String(name));
        summaryLayout->addWidget(r, 0, Qt::AlignLeft);
        return r;
    };
    TDMRELATORIO &rel = ctx.modules.DMRELATORIO();
    rbBairro = radio("rbBairro", QStringLiteral("Bairro"));
    rbMotoqueiro = radio("rbMotoqueiro", QStringLiteral("Motoqueiro"));
    rbRua = radio("rbRua", QStringLiteral("Rua"));
    rbSetor = radio("rbSetor", QStringLiteral("Setor"));
    rbTelefone = radio("rbTelefone", QStringLiteral("Telefone"));
    rbOrelhao = radio("rbOrelhao", QStringLiteral("Orelhao"));
    rbCliente = radio("rbCliente", QStringLiteral("Cliente"));
    rbAtendente = radio("rbAtendente", QStringLiteral("Atendente"));
    rbRecebimentoMoto = radio("rbRecebimentoMoto", QStringLiteral("Extrato de diarias recebidas"));
    rbRelLocacoes = radio("rbRelLocacoes", QStringLiteral("Locacoes Turno"));
    rbSaidaMoto = radio("rbSaidaMoto", QStringLiteral("Saida Moto"));
    // btnConsultaClick finds the dataset only through this list, so a new summary needs a button
    // here and its pairing.
    m_summaries = {{rbBairro, &rel.cdsChamadasBairro},
                   {rbMotoqueiro, &rel.cdsRelmotoqueiro},
                   {rbRua, &rel.cdsRelLogradouro},
                   {rbSetor, &rel.cdsRelSetor},
                   {rbTelefone, &rel.cdsReltelefone},
                   {rbOrelhao, &rel.cdsReltP},
                   {rbCliente, &rel.cdsRelClienteFixo},
                   {rbAtendente, &rel.cdsRelUsuario},
                   {rbRecebimentoMoto, &rel.cdsRelExtratoMotoqueiro},
                   {rbRelLocacoes, &rel.cdsRelLocacaoTurno},
                   {rbSaidaMoto, &rel.cdsSaidaMotoqueiro}};

    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));

    grdConsulta1 = new DatasetGrid(ctx.messages, this);
    grdConsulta1->setObjectName(QStringLiteral("grdConsulta1"));
    // resizeColumnsToContents, called after each query, measures only this many rows of the
    // result.
    grdConsulta1->horizontalHeader()->setResizeContentsPrecision(FittedRows);
    grdConsulta1->offerCsvExport();

    auto *dates = new QGridLayout;
    auto date = [this, dates](const QString &caption, QDateEdit *picker, int row) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(picker);
        dates->addWidget(label, row, 0);
        dates->addWidget(picker, row, 1);
    };
    date(QString::fromUtf8("Início:"), dtpInicio, 0);
    date(QStringLiteral("Fim:"), dtpFim, 1);

    auto *side = new QVBoxLayout;
    side->addWidget(rgroup);
    side->addLayout(dates);
    side->addWidget(summaries);
    side->addWidget(btnConsulta);
    side->addWidget(lblTotal);
    side->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(grdConsulta1, 1);
    resize(1000, 640);
    setWindowState(Qt::WindowMaximized);

    connectGuarded(rgroup, &ChoiceGroup::itemClicked, this, ctx.messages, [this] { rgroupClick(); });
    connectGuarded(btnConsulta, &QPushButton::clicked, this, ctx.messages, [this] { btnConsultaClick(); });
}

// The start of the period follows the choice; the end stays. Nothing is queried.
void TfrmRelestatisticas::rgroupClick()
{
    const QDate today = m_ctx.clock.today();
    switch (rgroup->itemIndex()) {
    case Dia:
        dtpInicio->setDate(today);
        break;
    case Semana:
        dtpInicio->setDate(mondayOf(today));
        break;
    case Mes:
        // Mes gives the first day of the current month and Ano, below, the first of January.
        dtpInicio->setDate(QDate(today.year(), today.month(), 1));
        break;
    case Ano:
        dtpInicio->setDate(QDate(today.year(), 1, 1));
        break;
    default:
        break;
    }
}

void TfrmRelestatisticas::btnConsultaClick()
{
    const Summary *chosen = nullptr;
    // Keeps the last checked button found; with the buttons exclusive that is the only one.
    for (const Summary &s : std::as_const(m_summaries))
        if (s.button->isChecked())
            chosen = &s;
    // With no summary checked nothing is queried and the grid stays on what it showed.
    if (!chosen)
        return;
    HeldResult &rows = *chosen->dataset;
    // Bound first: a summary the server refuses leaves the grid on it, empty.
    bindGrid(rows, {});
    // The same code serves all eleven datasets, so each must take the period's start and end as
    // its first two parameters, by position rather than by name.
    const ServerWindow period = periodWindow(dtpInicio->date(), dtpFim->date());
    {
        BusyCursor busy;
        rows.close();
        rows.param(0).setAsString(period.from);
        rows.param(1).setAsString(period.to);
        rows.open();
        // Every column the server returned, amounts as currency and numbers
        // to the right.
        QList<GridColumn> columns;
        // A column of an amount kind is shown as currency, and also right-aligned when
        // isNumberKind holds for it; a text column keeps the plain left-aligned form.
        for (int i = 0; i < rows.columnCount(); ++i) {
            const ResultColumn &column = rows.column(i);
            GridColumn shown = gridColumn(column.name);
            if (isNumberKind(column.kind))
                shown = shown.rightAligned();
            columns << (isAmountKind(column.kind) ? shown.asCurrency() : shown);
        }
        // Binding again replaces the empty column list of the first binding and reinstalls the row
        // painter with it.
        bindGrid(rows, columns);
        // Inside the busy block, so measuring up to FittedRows rows happens under the busy cursor
        // too.
        grdConsulta1->resizeColumnsToContents();
    }
    // Only the departures summary writes the label; after any other summary it keeps its last
    // text.
    if (chosen->button == rbSaidaMoto)
        lblTotal->setText(QString::number(rows.recordCount()));
}

void TfrmRelestatisticas::bindGrid(HeldResult &rows, const QList<GridColumn> &columns)
{
    grdConsulta1->bind(&rows, columns);
    grdConsulta1->datasetModel()->setRowPainter(
        [this](const HeldResult &r, int row, int role) { return grdConsulta1DrawColumnCell(r, row, role); });
}

QVariant TfrmRelestatisticas::grdConsulta1DrawColumnCell(const HeldResult &rows, int row, int role) const
{
    // Compared by address, so only the receipts statement's own dataset is coloured; any other
    // role or dataset gets an empty QVariant and the grid's default.
    if (role != Qt::BackgroundRole || &rows != &m_ctx.modules.DMRELATORIO().cdsRelExtratoMotoqueiro)
        return {};
    // Looked up by name on each call; when the server's result has no such column the index is
    // negative and no row is marked.
    const int recebimentos = rows.columnIndex(QStringLiteral("Recebimentos"));
    if (recebimentos < 0)
        return {};
    // Strictly above the mark: 32400 cents, that is 324,00, leaves a row plain, while 324,01 marks
    // it.
    if (rows.fieldAt(row, recebimentos).asCurrency() > Money::fromCents(MarkedReceiptsCents))
        return markedRowColour();
    return {};
}

} // namespace rv
