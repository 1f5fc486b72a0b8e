/*
 * Lists the orders of a chosen date period in a grid bound to cdspedidodata, shows how many there
 * are, and prints the same period as a report. The constructor builds the controls and then sets
 * both dates to today, taken from the context clock. Each button goes through ConsultaPeriodo,
 * which closes the held result, fills its two date parameters from the window periodWindow makes
 * of the two dates, and opens it again. "&Consulta" then shows the row count in lbltotal, while
 * "&Imprimir" runs the report rptpedidodata over the rows just fetched.
 */
#include "TfrmConsultaPedidoData.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/ServerDates.h"
#include "data/modules/TDMBUSCA.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

TfrmConsultaPedidoData::TfrmConsultaPedidoData(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmConsultaPedidoData"));
    setWindowTitle(QString::fromUtf8(Caption));
    // The dialog opens maximised so the wide grid has room.
    setWindowState(Qt::WindowMaximized);
    createControls();
    FormCreate();
}

TfrmConsultaPedidoData::~TfrmConsultaPedidoData() = default;

void TfrmConsultaPedidoData::createControls()
{
    // Both date fields share this setup: a calendar popup and day/month/year display.
    auto date = [this](const char *name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    dtpInicial = date("dtpInicial");
    dtpFinal = date("dtpFinal");
    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));
    btnImprimir = newButton(this, "btnImprimir", QStringLiteral("&Imprimir"));
    lbltotal = newBoldLabel(this, "lbltotal");

    grdConsulta = new DatasetGrid(m_ctx.messages, this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    // Each column goes through readable with a sample of the widest value it should show, for
    // example "000000" for Recno or "R$ 000,00" for VALOR, measured in the grid's font. Columns
    // without a sample pass an empty one.
    auto fit = [this](const GridColumn &column, const QString &sample = {}) {
        return readable(grdConsulta, column, sample);
    };
    // The grid shows whatever cdspedidodata holds, so each run of ConsultaPeriodo refreshes it
    // without rebinding.
    grdConsulta->bind(&m_ctx.modules.DMBUSCA().cdspedidodata,
                      {fit(gridColumn(QStringLiteral("Recno")).wide(50).shaded(QColor(Qt::lightGray)), QStringLiteral("000000")),
                       fit(gridColumn(QStringLiteral("hora")).titled(QStringLiteral("HS:")).wide(50).centred(),
                           QStringLiteral("00:00")),
                       fit(gridColumn(QStringLiteral("ID_MOTOQUEIRO")).titled(QStringLiteral("Moto")).wide(50),
                           QStringLiteral("0000")),
                       fit(gridColumn(QStringLiteral("TELEFONE")).titled(QStringLiteral("Telefone")),
                           QStringLiteral("00000000")),
                       fit(gridColumn(QStringLiteral("SOLICITANTE")).titled(QStringLiteral("Solicitante")).wide(127),
                           QStringLiteral("GABRIELA MACHADO")),
                       fit(gridColumn(QString::fromUtf8("ENDEREÇO")).titled(QString::fromUtf8("Endereço")).wide(180),
                           QStringLiteral("RUA DOS NAVEGANTES, 1234")),
                       fit(gridColumn(QStringLiteral("BAIRRO")).titled(QStringLiteral("Bairro")).wide(100),
                           QStringLiteral("PARQUE DAS FLORES")),
                       fit(gridColumn(QStringLiteral("VALOR")).titled(QStringLiteral("Valor")).wide(50),
                           QStringLiteral("R$ 000,00")),
                       fit(gridColumn(QStringLiteral("CATEGORIA_TELEFONE")).titled(QStringLiteral("Tipo Telefone")).wide(100)),
                       fit(gridColumn(QStringLiteral("USUARIO")).titled(QStringLiteral("Atendente")).wide(100),
                           QStringLiteral("ATENDENTE")),
                       fit(gridColumn(QStringLiteral("OBS")).wide(200))});
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsulta->verticalHeader()->hide(); // Recno numbers the lines
    // The last column, OBS, takes any width left over.
    grdConsulta->horizontalHeader()->setStretchLastSection(true);

    auto *bar = new QHBoxLayout;
    auto *lblInicial = new QLabel(QStringLiteral("Data inicial:"), this);
    lblInicial->setBuddy(dtpInicial);
    auto *lblFinal = new QLabel(QStringLiteral("Data final:"), this);
    lblFinal->setBuddy(dtpFinal);
    bar->addWidget(lblInicial);
    bar->addWidget(dtpInicial);
    bar->addSpacing(12);
    bar->addWidget(lblFinal);
    bar->addWidget(dtpFinal);
    bar->addSpacing(12);
    bar->addWidget(btnConsulta);
    bar->addWidget(btnImprimir);
    bar->addSpacing(24);
    bar->addWidget(lbltotal);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grdConsulta, 1);

    // Tab runs from the first date through the buttons to the grid, and focus starts on the first
    // date.
    setTabOrder(dtpInicial, dtpFinal);
    setTabOrder(dtpFinal, btnConsulta);
    setTabOrder(btnConsulta, btnImprimir);
    setTabOrder(btnImprimir, grdConsulta);
    dtpInicial->setFocus();

    // Both handlers are connected through connectGuarded, so a failing query reaches the message
    // service instead of escaping the slot.
    connectGuarded(btnConsulta, &QPushButton::clicked, this, m_ctx.messages, [this] { btnConsultaClick(); });
    connectGuarded(btnImprimir, &QPushButton::clicked, this, m_ctx.messages, [this] { btnImprimirClick(); });
}

void TfrmConsultaPedidoData::FormCreate()
{
    // The date comes from the context clock, and both fields start on the same day, a one-day
    // period.
    const QDate today = m_ctx.clock.today();
    dtpInicial->setDate(today);
    dtpFinal->setDate(today);
}

void TfrmConsultaPedidoData::ConsultaPeriodo()
{
    HeldResult &pedidos = m_ctx.modules.DMBUSCA().cdspedidodata;
    // The parameters are set while the result is closed; open then runs the procedure with them.
    pedidos.close();
    // Only the two dates as they stand in the fields are used, and the bounds are passed as text
    // in whatever form ServerWindow holds them.
    const ServerWindow period = periodWindow(dtpInicial->date(), dtpFinal->date());
    pedidos.paramByName(QStringLiteral("dataInicial")).setAsString(period.from);
    pedidos.paramByName(QStringLiteral("Datafinal")).setAsString(period.to);
    pedidos.open();
}

void TfrmConsultaPedidoData::btnConsultaClick()
{
    ConsultaPeriodo();
    // The count is taken right after the open, so it matches the rows the grid now shows.
    lbltotal->setText(QString::number(m_ctx.modules.DMBUSCA().cdspedidodata.recordCount()));
}

void TfrmConsultaPedidoData::btnImprimirClick()
{
    // Printing fetches again, so the report follows the dates now in the fields even if
    // "&Consulta" was never pressed or the dates changed since; lbltotal is not updated here.
    ConsultaPeriodo();
    // The report is run by name from the RVPEDIDOS module over the cdspedidodata rows just
    // fetched.
    m_ctx.modules.RVPEDIDOS().run(QStringLiteral("rptpedidodata"));
}

} // namespace rv
