/*
 * Builds a dialog of calls by neighbourhood over a period: start and end dates that both default
 * to today, a query button and a grid bound at construction to a dataset of the search module that
 * lives for the program's run. Each query computes the server window of the two dates and reopens
 * that shared dataset with its ends as dataInicio and datafinal. There is no choice to make first,
 * so every click queries.
 */
#include "TfrmrelBairroChamadas.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/QueryControls.h"
#include "forms/ServerDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace rv {

TfrmrelBairroChamadas::TfrmrelBairroChamadas(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmrelBairroChamadas"));
    setWindowTitle(QString::fromUtf8(Caption));

    const QDate today = ctx.clock.today();
    dataInicial = datePicker(this, "dataInicial", today);
    datafinal = datePicker(this, "datafinal", today);
    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));
    grdConsulta = new DatasetGrid(ctx.messages, this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    // What the dataset holds: nothing until the first query of the program's run.
    grdConsulta->bind(&ctx.modules.DMBUSCA().CdsRelChamadasbairro,
                      {gridColumn(QStringLiteral("BAIRRO")).wide(300), gridColumn(QStringLiteral("total")).wide(80).rightAligned()});
    grdConsulta->offerCsvExport();

    auto *layout = new QGridLayout(this);
    auto *de = new QLabel(QStringLiteral("De:"), this);
    de->setBuddy(dataInicial);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), this);
    ate->setBuddy(datafinal);
    layout->addWidget(de, 0, 0);
    layout->addWidget(dataInicial, 0, 1);
    layout->addWidget(ate, 0, 2);
    layout->addWidget(datafinal, 0, 3);
    layout->addWidget(btnConsulta, 0, 4);
    // The empty column 5 takes the spare width, keeping the dates and the button to the left; the
    // grid spans it too.
    layout->setColumnStretch(5, 1);
    layout->addWidget(grdConsulta, 1, 0, 1, 6);
    resize(520, 480);

    connectGuarded(btnConsulta, &QPushButton::clicked, this, ctx.messages, [this] { btnConsultaClick(); });
}

void TfrmrelBairroChamadas::btnConsultaClick()
{
    HeldResult &chamadas = m_ctx.modules.DMBUSCA().CdsRelChamadasbairro;
    // Computed before the busy cursor, which then covers only the close, the parameters and the
    // open.
    const ServerWindow period = periodWindow(dataInicial->date(), datafinal->date());
    BusyCursor busy;
    // Closed first so that the new parameters take effect when it opens again.
    chamadas.close();
    chamadas.paramByName(QStringLiteral("dataInicio")).setAsString(period.from);
    chamadas.paramByName(QStringLiteral("datafinal")).setAsString(period.to);
    chamadas.open();
}

} // namespace rv
