/*
 * Builds a report dialog of calls by neighbourhood for one shift over a period: two shift buttons,
 * start and end dates that both default to today, a query button, a print button and a grid bound
 * at construction to a dataset the report module holds for the whole run. The query turns the two
 * dates into a server window for the chosen shift and reopens that shared dataset with the
 * window's ends. Printing hands the report named "rptRelbairroTurno" to the report module and
 * never queries.
 */
#include "TfrmRelBairroTurno.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"
#include "forms/QueryControls.h"
#include "forms/ServerDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace rv {

TfrmRelBairroTurno::TfrmRelBairroTurno(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmRelBairroTurno"));
    setWindowTitle(QString::fromUtf8(Caption));

    // Neither shift starts checked, so a query made before a choice returns without touching the
    // dataset.
    rbDia = new QRadioButton(QStringLiteral("Dia"), this);
    rbDia->setObjectName(QStringLiteral("rbDia"));
    rbNoite = new QRadioButton(QStringLiteral("Noite"), this);
    rbNoite->setObjectName(QStringLiteral("rbNoite"));
    const QDate today = ctx.clock.today();
    dtpDataInicio = datePicker(this, "dtpDataInicio", today);
    dtpdataFim = datePicker(this, "dtpdataFim", today);
    btnOk = newButton(this, "btnOk", QStringLiteral("Consulta"));
    btnImprimir = newButton(this, "btnImprimir", QStringLiteral("Imprimir"));
    grdConsulta = new DatasetGrid(ctx.messages, this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    // What the dataset holds: the last query of the program's run, or the
    // empty result of the start-up.
    grdConsulta->bind(&ctx.modules.DMRELATORIO().cdsRelBairroTurno,
                      {gridColumn(QStringLiteral("bairro")).wide(300), gridColumn(QStringLiteral("Total")).wide(80).rightAligned()});
    grdConsulta->offerCsvExport();

    auto *shifts = new QHBoxLayout;
    shifts->addWidget(rbDia);
    shifts->addWidget(rbNoite);
    shifts->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addLayout(shifts, 0, 0, 1, 6);
    auto *de = new QLabel(QStringLiteral("De:"), this);
    de->setBuddy(dtpDataInicio);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), this);
    ate->setBuddy(dtpdataFim);
    layout->addWidget(de, 1, 0);
    layout->addWidget(dtpDataInicio, 1, 1);
    layout->addWidget(ate, 1, 2);
    layout->addWidget(dtpdataFim, 1, 3);
    layout->addWidget(btnOk, 1, 4);
    layout->addWidget(btnImprimir, 1, 5);
    // Column 6 stays empty in row 1 and takes all spare width, which keeps the dates and buttons
    // packed to the left; the grid spans it as well.
    layout->setColumnStretch(6, 1);
    layout->addWidget(grdConsulta, 2, 0, 1, 7);
    resize(600, 480);

    connectGuarded(btnOk, &QPushButton::clicked, this, ctx.messages, [this] { btnOkClick(); });
    connectGuarded(btnImprimir, &QPushButton::clicked, this, ctx.messages, [this] { btnImprimirClick(); });
}

void TfrmRelBairroTurno::btnOkClick()
{
    // Only the two shift branches fill this window; with neither button checked the method returns
    // before the dataset is touched.
    ServerWindow shift;
    if (rbDia->isChecked())
        shift = dayShiftWindow(dtpDataInicio->date(), dtpdataFim->date());
    else if (rbNoite->isChecked())
        shift = nightShiftWindow(dtpDataInicio->date(), dtpdataFim->date());
    else
        return;
    HeldResult &chamadas = m_ctx.modules.DMRELATORIO().cdsRelBairroTurno;
    // Lives until the method returns, so it spans the close, the parameters and the open.
    BusyCursor busy;
    // Closed before the parameters change and opened after, so the query runs with the new window;
    // the grid is bound to this same object.
    chamadas.close();
    chamadas.paramByName(QStringLiteral("dataI")).setAsString(shift.from);
    chamadas.paramByName(QStringLiteral("dataF")).setAsString(shift.to);
    chamadas.open();
}

// Prints the result of the last query as it stands, without querying again.
void TfrmRelBairroTurno::btnImprimirClick()
{
    m_ctx.modules.RMAdm().run(QStringLiteral("rptRelbairroTurno"));
}

} // namespace rv
