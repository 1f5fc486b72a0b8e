/*
 * Builds the courier statement dialog over two held results of the DMBUSCA module:
 * cdsmotoqueiroAtendimento for orders and cdsExtratodiaria for account movements. The radio pair
 * decides which one a query uses. The grid is rebound to it, with that kind's own column set, only
 * when the kind changes. A query closes the chosen dataset, sets its three positional parameters
 * (courier, start, end), reopens it and calls showTotals. showTotals decides which totals to
 * compute from the dataset the grid is bound to. FormCreate runs once after the controls exist.
 */
#include "TfrmextratoMotoqueiro.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/LookupList.h"
#include "forms/ServerDates.h"
#include "data/Convert.h"
#include "data/DatasetModel.h"
#include "data/Money.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rv {

namespace {

// Amounts line up on the right, as they are printed.
GridColumn amount(GridColumn column)
{
    // Only the alignment changes; the title and width the caller set are kept, because the column
    // is taken by value and returned.
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

// The account movements as the printed statement titles them.
QList<GridColumn> movementColumns()
{
    return {gridColumn(QStringLiteral("NR_MATRICULA")).titled(QString::fromUtf8("Matrícula")).wide(80),
            gridColumn(QStringLiteral("ID_MOVIMENTACAO")).titled(QString::fromUtf8("Movimentação")).wide(100),
            gridColumn(QStringLiteral("ID_TIPO_LANCAMENTO")).titled(QStringLiteral("Tipo")).wide(50).centred(),
            gridColumn(QStringLiteral("DT_LANCAMENTO")).titled(QStringLiteral("Data")).wide(140),
            amount(gridColumn(QStringLiteral("VL_LANCAMENTO")).titled(QStringLiteral("Valor")).wide(100)),
            gridColumn(QStringLiteral("ID_FUNCIONARIO")).titled(QString::fromUtf8("Funcionário")).wide(90)};
}

// Every column of the orders, narrow enough to be seen whole at 1366 pixels.
QList<GridColumn> orderColumns()
{
    return {gridColumn(QStringLiteral("ID_PEDIDO")).titled(QStringLiteral("Pedido")).wide(52),
            gridColumn(QStringLiteral("TELEFONE")).titled(QStringLiteral("Telefone")).wide(70),
            gridColumn(QStringLiteral("SOLICITANTE")).titled(QStringLiteral("Solicitante")).wide(140),
            gridColumn(QString::fromUtf8("ENDEREÇO")).titled(QString::fromUtf8("Endereço")).wide(200),
            gridColumn(QStringLiteral("ANTIGA")).titled(QStringLiteral("Antiga")).wide(50),
            gridColumn(QStringLiteral("BAIRRO")).titled(QStringLiteral("Bairro")).wide(110),
            gridColumn(QStringLiteral("TRAJETO")).titled(QStringLiteral("Trajeto")).wide(180),
            amount(gridColumn(QStringLiteral("VALOR")).titled(QStringLiteral("Valor")).wide(65)),
            gridColumn(QStringLiteral("CATEGORIA_TELEFONE")).titled(QStringLiteral("Categoria")).wide(100),
            gridColumn(QStringLiteral("USUARIO")).titled(QString::fromUtf8("Usuário")).wide(80),
            gridColumn(QStringLiteral("Data")).titled(QStringLiteral("Data")).wide(140),
            gridColumn(QStringLiteral("OBS")).titled(QStringLiteral("Obs")).wide(80),
            gridColumn(QStringLiteral("ID_MOTOQUEIRO")).titled(QStringLiteral("Moto")).wide(40)};
}

// Label and value, as the printed statement's summary lines show them.
QString total(const char *label, const QString &value)
{
    // For example total("Corridas:", "12") gives "Corridas: 12"; labels are read as UTF-8 so
    // accented ones such as "Diárias" come out right.
    return QString::fromUtf8(label) + QLatin1Char(' ') + value;
}

} // namespace

TfrmextratoMotoqueiro::TfrmextratoMotoqueiro(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmextratoMotoqueiro"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    // FormCreate must follow createControls, since it fills the date pickers and the courier box
    // made there.
    FormCreate();
    // Maximised, because the order columns add up to 1307 pixels, well past the 800-pixel minimum
    // size.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmextratoMotoqueiro::createControls()
{
    // Both radio buttons share this parent, so they exclude each other; neither starts checked, so
    // a query does nothing until one is picked.
    auto *kind = new QGroupBox(this);
    rbDiaria = new QRadioButton(QStringLiteral("Diarias"), kind);
    rbDiaria->setObjectName(QStringLiteral("rbDiaria"));
    rbCorridas = new QRadioButton(QStringLiteral("Corridas"), kind);
    rbCorridas->setObjectName(QStringLiteral("rbCorridas"));
    auto *kinds = new QHBoxLayout(kind);
    kinds->addWidget(rbDiaria);
    kinds->addWidget(rbCorridas);

    cbbMotoqueiro = newChoiceBox(this, "cbbMotoqueiro");
    cbbMotoqueiro->setMinimumContentsLength(6);
    auto datePicker = [this](const char *name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    dtpInicio = datePicker("dtpInicio");
    dtpFim = datePicker("dtpFim");
    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));
    btnImprimir = newButton(this, "btnImprimir", QStringLiteral("&Imprimir"));
    // Printing starts off and follows rbDiaria's checked state through the connection made below.
    btnImprimir->setEnabled(false);

    grdconsulta = new DatasetGrid(m_ctx.messages, this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    lblTotais = newBoldLabel(this, "lblTotais");

    auto labelled = [this](const char *caption, QWidget *field) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(field);
        return label;
    };
    auto *bar = new QHBoxLayout;
    bar->addWidget(kind);
    bar->addWidget(labelled("Motoqueiro", cbbMotoqueiro));
    bar->addWidget(cbbMotoqueiro);
    bar->addWidget(labelled("De", dtpInicio));
    bar->addWidget(dtpInicio);
    bar->addWidget(labelled("Até", dtpFim));
    bar->addWidget(dtpFim);
    bar->addWidget(btnConsulta);
    bar->addWidget(btnImprimir);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(lblTotais);
    setMinimumSize(800, 480);

    MessageService &messages = m_ctx.messages;
    // toggled passes the checked state straight to setEnabled; choosing Corridas unchecks Diarias,
    // which emits false and disables printing.
    connect(rbDiaria, &QRadioButton::toggled, btnImprimir, &QPushButton::setEnabled);
    connectGuarded(btnConsulta, &QPushButton::clicked, this, messages, [this] { btnConsultaClick(); });
    connectGuarded(btnImprimir, &QPushButton::clicked, this, messages, [this] { btnImprimirClick(); });
}

// The month so far, and the working couriers to choose from (read once).
void TfrmextratoMotoqueiro::FormCreate()
{
    const QDate today = m_ctx.clock.today();
    // The range runs from the first of the current month to today, taken from the context clock;
    // on the 17th it starts on the 1st of that month.
    dtpInicio->setDate(QDate(today.year(), today.month(), 1));
    dtpFim->setDate(today);
    cbbMotoqueiro->clear();
    // The items are registration numbers as text; btnConsultaClick turns the chosen one back into
    // an integer for the query.
    cbbMotoqueiro->addItems(columnTexts(m_ctx.modules.DMBUSCA().cdsListaMotoqueiro, QStringLiteral("nr_matricula")));
    // No courier is preselected.
    cbbMotoqueiro->setCurrentIndex(-1);
}

void TfrmextratoMotoqueiro::btnConsultaClick()
{
    TDMBUSCA &busca = m_ctx.modules.DMBUSCA();
    HeldResult *rows = nullptr;
    if (rbCorridas->isChecked()) {
        rows = &busca.cdsmotoqueiroAtendimento;
        // The grid is rebound only when the kind changes, so repeating a query of the same kind
        // keeps the grid as it is.
        if (grdconsulta->dataset() != rows)
            grdconsulta->bind(rows, orderColumns());
    } else if (rbDiaria->isChecked()) {
        rows = &busca.cdsExtratodiaria;
        if (grdconsulta->dataset() != rows)
            grdconsulta->bind(rows, movementColumns());
    } else {
        // With neither kind chosen, nothing is queried and the last totals stay on screen.
        return;
    }
    // Cleared before opening, so a query that throws leaves no totals from the previous one under
    // the new attempt.
    lblTotais->clear();
    // Closed first so that open() runs the query again with the parameters set below.
    rows->close();
    const ServerWindow period = periodWindow(dtpInicio->date(), dtpFim->date());
    // Parameters are positional: 0 is the registration number, 1 and 2 are the bounds of the date
    // window that periodWindow builds from the two pickers.
    rows->param(0).setAsInteger(convert::toInteger(cbbMotoqueiro->currentText()));
    rows->param(1).setAsString(period.from);
    rows->param(2).setAsString(period.to);
    rows->open();
    showTotals();
}

// The movements as the last query left them.
void TfrmextratoMotoqueiro::btnImprimirClick()
{
    // Checked again even though the button is disabled otherwise, so the report runs only while
    // Diarias is chosen.
    if (rbDiaria->isChecked())
        m_ctx.modules.RVMOTOQUEIRO().run(QStringLiteral("rptextratodiaria"));
}

// Under the orders, their number and fares; under the account movements, the
// fees charged, the payments and the balance of the period.
void TfrmextratoMotoqueiro::showTotals()
{
    HeldResult *rows = grdconsulta->dataset();
    // Before any query the grid has no dataset, and a closed one has no rows to total.
    if (!rows || !rows->active())
        return;
    // The kind is recognised by the dataset's identity; any dataset other than the orders is
    // totalled as account movements.
    if (rows == &m_ctx.modules.DMBUSCA().cdsmotoqueiroAtendimento) {
        // The column is looked up by name once, and each row is then read by index.
        const int fare = rows->columnIndex(QStringLiteral("VALOR"));
        Money sum;
        for (int r = 0; r < rows->recordCount(); ++r)
            sum += rows->fieldAt(r, fare).asCurrency();
        lblTotais->setText(total("Corridas:", QString::number(rows->recordCount())) + QStringLiteral("     ")
                           + total("Total das corridas:", formatCurrency(sum)));
        return;
    }
    const int amount = rows->columnIndex(QStringLiteral("VL_LANCAMENTO"));
    int fees = 0;
    int payments = 0;
    Money charged;
    Money paid;
    for (int r = 0; r < rows->recordCount(); ++r) {
        const Money m = rows->fieldAt(r, amount).asCurrency();
        // The sign decides the kind: rows -30, -30, +50 and 0 give 2 fees totalling -60 and 1
        // payment of 50; the zero counts in neither.
        if (m.isNegative()) {
            ++fees;
            charged += m;
        } else if (m.isPositive()) {
            ++payments;
            paid += m;
        }
    }
    // The balance is charged + paid because fees are already negative: -60 + 50 = -10. The five
    // parts are joined with five spaces.
    lblTotais->setText(QStringList{total("Diárias cobradas:", QString::number(fees)),
                                   total("Total das diárias:", formatCurrency(charged)),
                                   total("Pagamentos:", QString::number(payments)),
                                   total("Total dos pagamentos:", formatCurrency(paid)),
                                   total("Saldo do período:", formatCurrency(charged + paid))}
                           .join(QStringLiteral("     ")));
}

} // namespace rv
