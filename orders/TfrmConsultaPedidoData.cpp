#include "TfrmConsultaPedidoData.h"

#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/ServerDates.h"
#include "data/modules/TDMBUSCA.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

TfrmConsultaPedidoData::TfrmConsultaPedidoData(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmConsultaPedidoData"));
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowState(Qt::WindowMaximized);
    createControls();
    FormCreate();
}

TfrmConsultaPedidoData::~TfrmConsultaPedidoData() = default;

void TfrmConsultaPedidoData::createControls()
{
    auto date = [this](const char *name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    dtpInicial = date("dtpInicial");
    dtpFinal = date("dtpFinal");
    auto button = [this](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    btnConsulta = button(QStringLiteral("&Consulta"), "btnConsulta");
    btnImprimir = button(QStringLiteral("&Imprimir"), "btnImprimir");
    lbltotal = new QLabel(this);
    lbltotal->setObjectName(QStringLiteral("lbltotal"));
    QFont bold = lbltotal->font();
    bold.setBold(true);
    lbltotal->setFont(bold);

    grdConsulta = new DatasetGrid(m_ctx.messages, this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    auto wide = [this](int width) { return designedWidth(grdConsulta, width); };
    grdConsulta->bind(&m_ctx.modules.DMBUSCA().cdspedidodata,
                      {gridColumn(QStringLiteral("Recno")).wide(wide(50)).shaded(QColor(Qt::lightGray)),
                       gridColumn(QStringLiteral("hora")).titled(QStringLiteral("HS:")).wide(wide(50)).centred(),
                       gridColumn(QStringLiteral("ID_MOTOQUEIRO")).titled(QStringLiteral("Moto")).wide(wide(50)),
                       gridColumn(QStringLiteral("TELEFONE")).titled(QStringLiteral("Telefone")),
                       gridColumn(QStringLiteral("SOLICITANTE")).titled(QStringLiteral("Solicitante")).wide(wide(127)),
                       gridColumn(QString::fromUtf8("ENDEREÇO")).titled(QString::fromUtf8("Endereço")).wide(wide(180)),
                       gridColumn(QStringLiteral("BAIRRO")).titled(QStringLiteral("Bairro")).wide(wide(100)),
                       gridColumn(QStringLiteral("VALOR")).titled(QStringLiteral("Valor")).wide(wide(50)),
                       gridColumn(QStringLiteral("CATEGORIA_TELEFONE")).titled(QStringLiteral("Tipo Telefone"))
                           .wide(wide(100)),
                       gridColumn(QStringLiteral("USUARIO")).titled(QStringLiteral("Atendente")).wide(wide(100)),
                       gridColumn(QStringLiteral("OBS")).wide(wide(200))});
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);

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

    setTabOrder(dtpInicial, dtpFinal);
    setTabOrder(dtpFinal, btnConsulta);
    setTabOrder(btnConsulta, btnImprimir);
    setTabOrder(btnImprimir, grdConsulta);
    dtpInicial->setFocus();

    connectGuarded(btnConsulta, &QPushButton::clicked, this, m_ctx.messages, [this] { btnConsultaClick(); });
    connectGuarded(btnImprimir, &QPushButton::clicked, this, m_ctx.messages, [this] { btnImprimirClick(); });
}

void TfrmConsultaPedidoData::FormCreate()
{
    const QDate today = m_ctx.clock.today();
    dtpInicial->setDate(today);
    dtpFinal->setDate(today);
}

void TfrmConsultaPedidoData::ConsultaPeriodo()
{
    HeldResult &pedidos = m_ctx.modules.DMBUSCA().cdspedidodata;
    pedidos.close();
    const ServerWindow period = periodWindow(dtpInicial->date(), dtpFinal->date());
    pedidos.paramByName(QStringLiteral("dataInicial")).setAsString(period.from);
    pedidos.paramByName(QStringLiteral("Datafinal")).setAsString(period.to);
    pedidos.open();
}

void TfrmConsultaPedidoData::btnConsultaClick()
{
    ConsultaPeriodo();
    lbltotal->setText(QString::number(m_ctx.modules.DMBUSCA().cdspedidodata.recordCount()));
}

void TfrmConsultaPedidoData::btnImprimirClick()
{
    ConsultaPeriodo();
    m_ctx.modules.RVPEDIDOS().run(QStringLiteral("rptpedidodata"));
}

} // namespace rv
