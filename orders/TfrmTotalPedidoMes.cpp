/*
 * Shows a year's order totals month by month in a fixed-size dialog. The year box lists FirstYear
 * through the context clock's current year and starts on the last one. The button reruns
 * cdsPedidoMensal with that year as its "ano" parameter. The grid bound to that dataset asks
 * grdConsulta1DrawColumnCell for each row's colours. The dataset lives in the DMRELATORIO module
 * reached through the context rather than in the dialog, so the dialog closes it when it finishes.
 */
#include "TfrmTotalPedidoMes.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/WindowPlacement.h"
#include "data/Convert.h"
#include "data/modules/TDMRELATORIO.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rv {

namespace {

// The inactive caption text colour of the classic desktop scheme the
// thresholds were chosen with: a light grey that the figures stay readable on.
const QColor InactiveCaptionText(212, 208, 200);

} // namespace

// CustomizeWindowHint makes only the listed hints apply, so the window has a title and a close
// button but no minimise or maximise button. The fixed-size hint matches the layout's SetFixedSize
// below.
TfrmTotalPedidoMes::TfrmTotalPedidoMes(AppContext &ctx, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmTotalPedidoMes"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    centreOnDesktop(this);
}

TfrmTotalPedidoMes::~TfrmTotalPedidoMes() = default;

void TfrmTotalPedidoMes::createControls()
{
    cbbAno = newChoiceBox(this, "cbbAno");
    // std::max keeps at least one year in the box even when the clock reads earlier than
    // FirstYear. A clock in 2005 gives the single entry 2008; a clock in 2024 gives the seventeen
    // entries 2008 to 2024.
    const int thisYear = std::max(FirstYear, m_ctx.clock.today().year());
    for (int year = FirstYear; year <= thisYear; ++year)
        cbbAno->addItem(QString::number(year));
    // The last entry is always the newest year, so this selects the current year, or FirstYear
    // when the clock is earlier.
    cbbAno->setCurrentIndex(cbbAno->count() - 1);
    cbbAno->setMinimumContentsLength(6);
    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));

    grdConsulta1 = new DatasetGrid(m_ctx.messages, this);
    grdConsulta1->setObjectName(QStringLiteral("grdConsulta1"));
    const QList<GridColumn> columns{
        readable(grdConsulta1, gridColumn(QStringLiteral("mes")).wide(50).centred(), QStringLiteral("00")),
        readable(grdConsulta1, gridColumn(QStringLiteral("extenso")).wide(120), QStringLiteral("FEVEREIRO")),
        readable(grdConsulta1, gridColumn(QStringLiteral("total")).wide(100).centred(), QStringLiteral("000000")),
        readable(grdConsulta1, gridColumn(QStringLiteral("Meta")), QStringLiteral("FALTAM 6000 PARA A META"))};
    grdConsulta1->bind(&m_ctx.modules.DMRELATORIO().cdsPedidoMensal, columns);
    // The painter is asked per row and per role; an empty QVariant leaves the grid's own colour in
    // place.
    grdConsulta1->datasetModel()->setRowPainter(
        [this](const HeldResult &months, int row, int role) { return grdConsulta1DrawColumnCell(months, row, role); });
    grdConsulta1->verticalHeader()->hide();
    // The twelve months, whole.
    int width = 2 * grdConsulta1->frameWidth() + 2;
    // A column given no width (here "Meta") counts at the header's default section size. With a
    // default of 100 and a frame of 1 pixel this gives 50 + 120 + 100 + 100 + 2 + 2 = 374.
    for (const GridColumn &c : columns)
        width += c.width > 0 ? c.width : grdConsulta1->horizontalHeader()->defaultSectionSize();
    // The height is the header plus exactly twelve rows plus the frames. No room is left for a
    // scroll bar, since a year never has more than twelve month rows.
    grdConsulta1->setFixedSize(width, grdConsulta1->horizontalHeader()->sizeHint().height()
                                          + 12 * grdConsulta1->verticalHeader()->defaultSectionSize()
                                          + 2 * grdConsulta1->frameWidth() + 2);

    lblTotalRegistros = new QLabel(this);
    lblTotalRegistros->setObjectName(QStringLiteral("lblTotalRegistros"));

    auto *top = new QHBoxLayout;
    auto *lblAno = new QLabel(QStringLiteral("Informe o Ano para consulta:"), this);
    lblAno->setBuddy(cbbAno);
    top->addWidget(lblAno);
    top->addWidget(cbbAno);
    top->addWidget(btnConsulta);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total de registros localizados:"), this));
    bottom->addWidget(lblTotalRegistros);
    bottom->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdConsulta1);
    layout->addLayout(bottom);
    // The dialog takes the layout's size hint and cannot be resized, which keeps it matched to the
    // grid's fixed size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(cbbAno, btnConsulta);
    setTabOrder(btnConsulta, grdConsulta1);
    cbbAno->setFocus();

    connectGuarded(btnConsulta, &QPushButton::clicked, this, m_ctx.messages, [this] { btnConsultaClick(); });
    // finished is emitted however the dialog ends (accept, reject or done), so the dataset is
    // closed on every way out.
    connect(this, &QDialog::finished, this, [this] { guarded(m_ctx.messages, [this] { FormClose(); }); });
}

void TfrmTotalPedidoMes::btnConsultaClick()
{
    // An empty year is refused before the dataset is touched, so the rows already shown stay.
    if (cbbAno->currentText().isEmpty()) {
        m_ctx.messages.warning(QStringLiteral("Informe o ano correto para consutla"));
        cbbAno->setFocus();
        return;
    }
    HeldResult &months = m_ctx.modules.DMRELATORIO().cdsPedidoMensal;
    // The dataset is closed before its parameter changes, so the open that follows reads the
    // months again for the new year.
    months.close();
    months.paramByName(QStringLiteral("ano")).setAsInteger(convert::toInteger(cbbAno->currentText()));
    months.open();
}

void TfrmTotalPedidoMes::FormClose()
{
    m_ctx.modules.DMRELATORIO().cdsPedidoMensal.close();
}

QVariant TfrmTotalPedidoMes::grdConsulta1DrawColumnCell(const HeldResult &months, int row, int role) const
{
    // Only the background is coloured; every other role keeps the grid's default.
    if (role != Qt::BackgroundRole)
        return {};
    // The "total" column is looked up by name on each call, so it need not keep a fixed place in
    // the result. For example, 6001 gives the grey, 5998 gives the tooltip base colour, and 5999
    // or 6000 fall through to the default.
    const int total = months.fieldAt(row, months.columnIndex(QStringLiteral("total"))).asInteger();
    if (total > 6000)
        return QVariant(InactiveCaptionText);
    if (total < 5999)
        return QVariant(grdConsulta1->palette().color(QPalette::ToolTipBase));
    return {};
}

} // namespace rv
