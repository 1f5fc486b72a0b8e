/*
 * Lists the orders placed in a time window picked with a date and one of three radio buttons. The
 * Consulta button turns that choice into a ServerWindow through dayWindow, dayShiftWindow or
 * nightShiftWindow. It then reruns cdsConsultapedido with the window's from and to as "dataI" and
 * "dataF" and shows how many rows came back. The dialog opens maximised on the context clock's
 * date. The dataset is closed both when the dialog finishes and when it is destroyed.
 */
#include "TfrmconsultaPedido.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/ServerDates.h"
#include "data/modules/TDMRELATORIO.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rv {

TfrmconsultaPedido::TfrmconsultaPedido(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmconsultaPedido"));
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowState(Qt::WindowMaximized);
    createControls();
    // FormCreate comes after createControls because it writes into dtpData, which only exists once
    // the controls are built.
    FormCreate();
}

TfrmconsultaPedido::~TfrmconsultaPedido()
{
    // A destructor is noexcept by default, so anything thrown out of it would end the program;
    // FormDestroy therefore runs inside guarded with the message sink.
    guarded(m_ctx.messages, [this] { FormDestroy(); });
}

void TfrmconsultaPedido::createControls()
{
    dtpData = new QDateEdit(this);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));

    auto choice = [this](const QString &caption, const char *name) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    rbData = choice(QStringLiteral("Data"), "rbData");
    rbDia = choice(QStringLiteral("Dia"), "rbDia");
    rbNoite = choice(QStringLiteral("Noite"), "rbNoite");
    // The group makes the three choices exclusive. None is checked here, so until the attendant
    // picks one, btnConsultaClick returns without querying.
    auto *choices = new QButtonGroup(this);
    for (QRadioButton *r : {rbData, rbDia, rbNoite})
        choices->addButton(r);

    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));
    btnImprimir = newButton(this, "btnImprimir", QStringLiteral("&Imprimir"));
    lblTotal = newBoldLabel(this, "lblTotal");

    grdConsulta = new DatasetGrid(m_ctx.messages, this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    // The lambda binds grdConsulta into readable, so each column below names only its definition
    // and optional sample text.
    auto fit = [this](const GridColumn &column, const QString &sample = {}) {
        return readable(grdConsulta, column, sample);
    };
    // The RecNo column is shaded light grey, which sets it apart as the line number rather than
    // order data.
    grdConsulta->bind(&m_ctx.modules.DMRELATORIO().cdsConsultapedido,
                      {fit(gridColumn(QStringLiteral("RecNo")).wide(50).shaded(QColor(Qt::lightGray)), QStringLiteral("00000")),
                       fit(gridColumn(QStringLiteral("DAtacad")).wide(106), QStringLiteral("00/00/0000 00:00:00")),
                       fit(gridColumn(QStringLiteral("ID_MOTOQUEIRO")).wide(58)),
                       fit(gridColumn(QStringLiteral("TELEFONE")).wide(68), QStringLiteral("00000000")),
                       fit(gridColumn(QStringLiteral("SOLICITANTE")).wide(114), QStringLiteral("GABRIELA MACHADO CAMPOS")),
                       fit(gridColumn(QString::fromUtf8("ENDEREÇO")).wide(182), QStringLiteral("RUA DOS NAVEGANTES, 476 - APTO 603")),
                       fit(gridColumn(QStringLiteral("BAIRRO")).wide(88), QStringLiteral("PARQUE DAS OLIVEIRAS")),
                       fit(gridColumn(QStringLiteral("CATEGORIA_TELEFONE")).wide(97)),
                       fit(gridColumn(QStringLiteral("USUARIO")).wide(87), QStringLiteral("ATENDENTE"))});
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsulta->verticalHeader()->hide(); // RecNo numbers the lines
    // The last column, USUARIO, takes any width left over in the maximised window.
    grdConsulta->horizontalHeader()->setStretchLastSection(true);

    auto *bar = new QHBoxLayout;
    auto *lblData = new QLabel(QStringLiteral("Data:"), this);
    lblData->setBuddy(dtpData);
    bar->addWidget(lblData);
    bar->addWidget(dtpData);
    bar->addSpacing(12);
    for (QRadioButton *r : {rbData, rbDia, rbNoite})
        bar->addWidget(r);
    bar->addSpacing(12);
    bar->addWidget(btnConsulta);
    bar->addWidget(btnImprimir);
    bar->addSpacing(24);
    bar->addWidget(lblTotal);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    // Stretch factor 1 gives all the spare height to the grid; the button bar keeps its natural
    // height.
    layout->addWidget(grdConsulta, 1);

    // Of the three choices only rbData is placed in the tab chain.
    setTabOrder(dtpData, rbData);
    setTabOrder(rbData, btnConsulta);
    setTabOrder(btnConsulta, btnImprimir);
    setTabOrder(btnImprimir, grdConsulta);
    dtpData->setFocus();

    connectGuarded(btnConsulta, &QPushButton::clicked, this, m_ctx.messages, [this] { btnConsultaClick(); });
    connect(this, &QDialog::finished, this, [this] { guarded(m_ctx.messages, [this] { FormClose(); }); });
}

void TfrmconsultaPedido::FormCreate()
{
    dtpData->setDate(m_ctx.clock.today());
}

void TfrmconsultaPedido::btnConsultaClick()
{
    const QDate day = dtpData->date();
    // The window stays default-constructed only on the branch that returns, so the query always
    // runs with a window that one of the three helpers produced.
    ServerWindow window;
    if (rbData->isChecked())
        window = dayWindow(day);
    else if (rbNoite->isChecked())
        window = nightShiftWindow(day);
    else if (rbDia->isChecked())
        window = dayShiftWindow(day);
    else
        return;
    HeldResult &pedidos = m_ctx.modules.DMRELATORIO().cdsConsultapedido;
    // The dataset is closed before its parameters change, so the open that follows reads again
    // with the new window.
    pedidos.close();
    pedidos.paramByName(QStringLiteral("dataI")).setAsString(window.from);
    pedidos.paramByName(QStringLiteral("dataF")).setAsString(window.to);
    pedidos.open();
    // The count is the number of rows the open returned; 37 rows show "37 pedidos".
    lblTotal->setText(QString::number(pedidos.recordCount()) + QStringLiteral(" pedidos"));
}

void TfrmconsultaPedido::FormClose()
{
    m_ctx.modules.DMRELATORIO().cdsConsultapedido.close();
}

// The destructor closes the dataset as FormClose does. This covers a dialog destroyed without
// having been finished.
void TfrmconsultaPedido::FormDestroy()
{
    m_ctx.modules.DMRELATORIO().cdsConsultapedido.close();
}

} // namespace rv
