/*
 * Shows one month's order totals day by day in a fixed-size dialog. A month is chosen in an
 * upper-case combo box and a year is typed. The button reruns cdsRelPedidoMes with the month
 * number and year as "mes" and "ano", and the bound grid colours each day by its total through
 * grdConsulta1DrawColumnCell. The dataset belongs to the DMRELATORIO module reached through the
 * context, and the dialog closes it when it finishes.
 */
#include "TfrmtotalPedidodiames.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/KeyRules.h"
#include "forms/WindowPlacement.h"
#include "data/Convert.h"
#include "data/modules/TDMRELATORIO.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace rv {

TfrmtotalPedidodiames::TfrmtotalPedidodiames(AppContext &ctx, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmtotalPedidodiames"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    centreOnDesktop(this);
}

TfrmtotalPedidodiames::~TfrmtotalPedidodiames() = default;

void TfrmtotalPedidodiames::createControls()
{
    cbbmes = newChoiceBox(this, "cbbmes");
    forceUpperCase(cbbmes); // the box hands the keys to its edit
    // The month's number is its index plus one (JANEIRO 1, DEZEMBRO 12). The trailing empty entry
    // has an empty text, so choosing it is refused by the check in btnConsultaClick.
    cbbmes->addItems({QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QString::fromUtf8("MARÇO"),
                      QStringLiteral("ABRIL"), QStringLiteral("MAIO"), QStringLiteral("JUNHO"), QStringLiteral("JULHO"),
                      QStringLiteral("AGOSTO"), QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),
                      QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO"), QString()});
    // The box starts with no month chosen, so its text is empty and a query without a choice only
    // gets the warning.
    cbbmes->setCurrentIndex(-1);
    cbbmes->setMinimumContentsLength(12);
    edtAno = new QLineEdit(this);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    // The year box is wide enough for six zeros plus 16 pixels of margin.
    edtAno->setMaximumWidth(edtAno->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));

    grdConsulta1 = new DatasetGrid(m_ctx.messages, this);
    grdConsulta1->setObjectName(QStringLiteral("grdConsulta1"));
    const QList<GridColumn> columns{
        readable(grdConsulta1, gridColumn(QStringLiteral("dia")).titled(QStringLiteral("Dia")).wide(50), QStringLiteral("00")),
        readable(grdConsulta1, gridColumn(QStringLiteral("total")).titled(QStringLiteral("Total")).wide(70),
                 QStringLiteral("00000")),
        readable(grdConsulta1, gridColumn(QStringLiteral("status")).wide(157), QStringLiteral("NORMAL"))};
    grdConsulta1->bind(&m_ctx.modules.DMRELATORIO().cdsRelPedidoMes, columns);
    grdConsulta1->datasetModel()->setRowPainter(
        [this](const HeldResult &days, int row, int role) { return grdConsulta1DrawColumnCell(days, row, role); });
    grdConsulta1->verticalHeader()->hide();
    // Room for the columns, and for half a month's days above a scroll bar.
    int width = 2 * grdConsulta1->frameWidth() + grdConsulta1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    // Every column here has an explicit width, so the total is 50 + 70 + 157 = 277. With a frame
    // of 1 and a scroll bar extent of 17, the grid is 277 + 2 + 17 + 2 = 298 pixels wide.
    for (const GridColumn &c : columns)
        width += c.width;
    // The height holds sixteen rows, so a month of 28 to 31 days scrolls. The width above leaves
    // room for that scroll bar.
    grdConsulta1->setFixedSize(width, grdConsulta1->horizontalHeader()->sizeHint().height()
                                          + 16 * grdConsulta1->verticalHeader()->defaultSectionSize()
                                          + 2 * grdConsulta1->frameWidth());

    auto *top = new QGridLayout;
    auto *lblMes = new QLabel(QString::fromUtf8("Mês:"), this);
    lblMes->setBuddy(cbbmes);
    auto *lblAno = new QLabel(QStringLiteral("Ano:"), this);
    lblAno->setBuddy(edtAno);
    top->addWidget(lblMes, 0, 0);
    top->addWidget(cbbmes, 1, 0);
    top->addWidget(lblAno, 0, 1);
    top->addWidget(edtAno, 1, 1);
    top->addWidget(btnConsulta, 1, 2);
    // The empty fourth column takes all spare width, which keeps the labels, boxes and button
    // packed to the left.
    top->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdConsulta1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(cbbmes, edtAno);
    setTabOrder(edtAno, btnConsulta);
    setTabOrder(btnConsulta, grdConsulta1);
    cbbmes->setFocus();

    connectGuarded(btnConsulta, &QPushButton::clicked, this, m_ctx.messages, [this] { btnConsultaClick(); });
    connect(this, &QDialog::finished, this, [this] { guarded(m_ctx.messages, [this] { FormClose(); }); });
}

void TfrmtotalPedidodiames::btnConsultaClick()
{
    // Both month and year are required; the warning leaves the dataset and the rows already shown
    // untouched.
    if (cbbmes->currentText().isEmpty() || edtAno->text().isEmpty()) {
        m_ctx.messages.warning(QStringLiteral("Informe uma data valida !"));
        cbbmes->setFocus();
        return;
    }
    HeldResult &days = m_ctx.modules.DMRELATORIO().cdsRelPedidoMes;
    // The dataset is closed before the parameters change, so the open that follows reads the days
    // again.
    days.close();
    // A month typed that is none of the entries is month 0, which lists nothing.
    const int month = cbbmes->findText(cbbmes->currentText(), Qt::MatchFixedString) + 1;
    // MatchFixedString compares without case, so a typed "março" finds MARÇO at index 2 and sends
    // month 3.
    days.paramByName(QStringLiteral("mes")).setAsInteger(month);
    days.paramByName(QStringLiteral("ano")).setAsInteger(convert::toInteger(edtAno->text()));
    days.open();
}

void TfrmtotalPedidodiames::FormClose()
{
    m_ctx.modules.DMRELATORIO().cdsRelPedidoMes.close();
}

// The "total" column is looked up by name on each call. A total of 149 gets a red background only;
// 150 to 250 keep the defaults. At 251 and above, BackgroundRole gets Highlight and any other role
// the painter is asked for gets HighlightedText.
QVariant TfrmtotalPedidodiames::grdConsulta1DrawColumnCell(const HeldResult &days, int row, int role) const
{
    const int column = days.columnIndex(QStringLiteral("total"));
    const int total = days.fieldAt(row, column).asInteger();
    if (total < 150)
        return role == Qt::BackgroundRole ? QVariant(QColor(Qt::red)) : QVariant();
    if (total > 250) {
        // The selection colour, with the selection's text colour so that the figures stay readable.
        const QPalette &p = grdConsulta1->palette();
        return QVariant(p.color(role == Qt::BackgroundRole ? QPalette::Highlight : QPalette::HighlightedText));
    }
    return {};
}

} // namespace rv
