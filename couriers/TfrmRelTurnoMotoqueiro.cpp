/*
 * Lists the couriers of one shift from the report module's held result cdsRelMotoTurno, with their
 * count beside the buttons, and prints them through RVMOTOQUEIRO. createControls builds the
 * widgets, binds the grid to that dataset and wires both buttons through connectGuarded with the
 * context's message service. btnConsultaClick is the only place the dataset is re-queried, and
 * printing calls it first. The dataset belongs to the module rather than to the dialog, so done()
 * has to close it.
 */
#include "TfrmRelTurnoMotoqueiro.h"

#include "CourierCounts.h"

#include "forms/Controls.h"
#include "forms/DatasetGrid.h"
#include "forms/Guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv {

TfrmRelTurnoMotoqueiro::TfrmRelTurnoMotoqueiro(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmRelTurnoMotoqueiro"));
    setWindowTitle(QString::fromUtf8(Caption));
    createControls();
    cbbTurno->setFocus();
}

void TfrmRelTurnoMotoqueiro::createControls()
{
    cbbTurno = newChoiceBox(this, "cbbTurno");
    cbbTurno->addItems({QStringLiteral("DIA"), QStringLiteral("NOITE "), QStringLiteral("FREE LANCER "),
                        QStringLiteral("12 POR 36"), QStringLiteral("24 HORAS")});
    // The box starts with no item chosen, so the shift sent is whatever the box shows until the
    // user picks one.
    cbbTurno->setCurrentIndex(-1);
    cbbTurno->setMinimumContentsLength(14);
    btnConsulta = newButton(this, "btnConsulta", QStringLiteral("&Consulta"));
    btnImprimir = newButton(this, "btnImprimir", QStringLiteral("&Imprimir"));
    lblTotal = newBoldLabel(this, "lblTotal");
    grdConsulta = new DatasetGrid(m_ctx.messages, this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    grdConsulta->horizontalHeader()->setStretchLastSection(true);
    grdConsulta->bind(&m_ctx.modules.DMRELATORIO().cdsRelMotoTurno,
                      {gridColumn(QStringLiteral("NR_MATRICULA")).titled(QStringLiteral("Matricula")).wide(70),
                       gridColumn(QStringLiteral("NM_MOTOQUEIRO")).titled(QStringLiteral("Nome")).wide(280),
                       gridColumn(QStringLiteral("TURNO")).titled(QStringLiteral("Turno")).wide(100)});

    auto *turno = new QLabel(QStringLiteral("Turno"), this);
    turno->setBuddy(cbbTurno);
    auto *bar = new QHBoxLayout;
    bar->addWidget(turno);
    bar->addWidget(cbbTurno);
    bar->addWidget(btnConsulta);
    bar->addWidget(btnImprimir);
    bar->addStretch();
    bar->addWidget(lblTotal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grdConsulta, 1);
    // The size is fixed: the grid's three columns (70 + 280 + 100 pixels) fit in 560, and the last
    // one stretches to fill the rest.
    setFixedSize(560, 460);

    MessageService &messages = m_ctx.messages;
    connectGuarded(btnConsulta, &QPushButton::clicked, this, messages, [this] { btnConsultaClick(); });
    connectGuarded(btnImprimir, &QPushButton::clicked, this, messages, [this] { btnImprimirClick(); });
}

void TfrmRelTurnoMotoqueiro::btnConsultaClick()
{
    HeldResult &shift = m_ctx.modules.DMRELATORIO().cdsRelMotoTurno;
    // Closed before the parameter changes so that open() runs the query again with the new shift,
    // and the grid bound to this dataset shows the fresh rows.
    shift.close();
    shift.paramByName(QStringLiteral("Turno")).setAsString(cbbTurno->currentText());
    shift.open();
    // The count is the number of rows the query returned, formatted by couriersCount.
    lblTotal->setText(couriersCount(shift.recordCount()));
}

// The shift in the box now, read again and printed.
void TfrmRelTurnoMotoqueiro::btnImprimirClick()
{
    btnConsultaClick();
    m_ctx.modules.RVMOTOQUEIRO().run(QStringLiteral("rptMotoqueiroturno"));
}

void TfrmRelTurnoMotoqueiro::done(int result)
{
    // done() is reached by accept and reject alike, including the window's close button, so the
    // module's dataset is closed however the dialog ends, before QDialog finishes ending it.
    m_ctx.modules.DMRELATORIO().cdsRelMotoTurno.close();
    QDialog::done(result);
}

} // namespace rv
