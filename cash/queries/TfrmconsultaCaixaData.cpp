/*
 * Prints the cash report of one day, chosen in a date picker that starts at today's date from the
 * application clock.
 */
#include "TfrmconsultaCaixaData.h"

#include "CashReport.h"
#include "forms/Guard.h"
#include "forms/QueryControls.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace rv {

TfrmconsultaCaixaData::TfrmconsultaCaixaData(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmconsultaCaixaData"));
    setWindowTitle(QString::fromUtf8(Caption));

    // The initial date comes from ctx.clock, so the picker opens on the same day the other cash
    // forms take as today.
    dtpdata = datePicker(this, "dtpdata", ctx.clock.today());
    btnConsulta = new QPushButton(QStringLiteral("&Consulta"), this);
    btnConsulta->setObjectName(QStringLiteral("btnConsulta"));

    auto *layout = new QHBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Data:"), this);
    label->setBuddy(dtpdata);
    layout->addWidget(label);
    layout->addWidget(dtpdata);
    layout->addWidget(btnConsulta);

    connectGuarded(btnConsulta, &QPushButton::clicked, this, ctx.messages, [this] { btnConsultaClick(); });
    dtpdata->setFocus();
}

void TfrmconsultaCaixaData::btnConsultaClick()
{
    const QDate day = dtpdata->date();
    // The same date for both ends makes a one-day window.
    runCashReport(m_ctx, day, day, QStringLiteral("rptrelatoriocaixa"));
}

} // namespace rv
