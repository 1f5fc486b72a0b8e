/*
 * Shows and prints the cash book of one year by month. The grid is bound once, in the constructor,
 * to cdsrelMovimentoCaixaAno, so btnConsulta refreshes it only by reopening that result with the
 * typed year. btnImprimir reopens a different result, cdsCaixaAnual of RVFINANCEIRO, runs its
 * report and leaves the grid as it was. Neither handler needs the other to have run first.
 */
#include "TfrmrelCaixaAnual.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/QueryControls.h"
#include "data/Convert.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rv {

TfrmrelCaixaAnual::TfrmrelCaixaAnual(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmrelCaixaAnual"));
    setWindowTitle(QString::fromUtf8(Caption));

    edtAno = new QLineEdit(this);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    // Four characters at most; any characters may be typed, and btnConsultaClick checks only for
    // an empty text before the conversion.
    edtAno->setMaxLength(4);
    // Captioned with their own names, as the screen was designed.
    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("btnConsulta"));
    btnImprimir = newButton(this, "btnImprimir", QStringLiteral("btnImprimir"));

    grdConsulta1 = new DatasetGrid(ctx.messages, this);
    grdConsulta1->setObjectName(QStringLiteral("grdConsulta1"));
    grdConsulta1->bind(&ctx.modules.DMRELATORIO().cdsrelMovimentoCaixaAno,
                       {gridColumn(QStringLiteral("mesId")).titled(QStringLiteral("Cod")).wide(40).rightAligned(),
                        gridColumn(QStringLiteral("lancamentos")).titled(QString::fromUtf8("Lançamentos")).wide(90).rightAligned(),
                        gridColumn(QStringLiteral("receita")).titled(QStringLiteral("Receita")).wide(110).asCurrency().rightAligned(),
                        gridColumn(QStringLiteral("Mes")).titled(QString::fromUtf8("Mês")).wide(100),
                        gridColumn(QStringLiteral("Status")).titled(QStringLiteral("Meta:")).wide(140)});
    grdConsulta1->offerCsvExport();

    auto *label = new QLabel(QStringLiteral("Ano:"), this);
    label->setBuddy(edtAno);
    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(edtAno, 0, 1);
    layout->addWidget(btnConsulta, 0, 2);
    layout->addWidget(btnImprimir, 0, 3);
    // Column 4 takes the spare width, so the edit and the buttons stay packed at the left while
    // the grid spans all five columns.
    layout->setColumnStretch(4, 1);
    layout->addWidget(grdConsulta1, 1, 0, 1, 5);
    resize(580, 400);

    connectGuarded(btnConsulta, &QPushButton::clicked, this, ctx.messages, [this] { btnConsultaClick(); });
    connectGuarded(btnImprimir, &QPushButton::clicked, this, ctx.messages, [this] { btnImprimirClick(); });
    edtAno->setFocus();
}

void TfrmrelCaixaAnual::btnConsultaClick()
{
    if (edtAno->text().isEmpty()) {
        m_ctx.messages.warning(QStringLiteral("Infome o ano correto ! "));
        edtAno->setFocus();
        return;
    }
    const int ano = convert::toInteger(edtAno->text());
    HeldResult &meses = m_ctx.modules.DMRELATORIO().cdsrelMovimentoCaixaAno;
    // The busy cursor lasts until the function returns, covering the close and the reopening of
    // the result.
    BusyCursor busy;
    // Closed before the parameter is set, then opened again, so the grid shows the rows of the
    // newly typed year.
    meses.close();
    meses.paramByName(QStringLiteral("ano")).setAsInteger(ano);
    meses.open();
}

// Prints the year typed, without the empty-year warning of the query: an
// empty year is refused by the conversion.
void TfrmrelCaixaAnual::btnImprimirClick()
{
    const int ano = convert::toInteger(edtAno->text());
    TRVFINANCEIRO &financeiro = m_ctx.modules.RVFINANCEIRO();
    HeldResult &anual = financeiro.cdsCaixaAnual;
    {
        // This block ends the busy cursor before the report is run, so the cursor does not stay
        // busy while the report is shown.
        BusyCursor busy;
        anual.close();
        anual.paramByName(QStringLiteral("ano")).setAsInteger(ano);
        anual.open();
    }
    financeiro.run(QStringLiteral("rptCaixaanual"));
}

} // namespace rv
