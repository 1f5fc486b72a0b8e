#include "TfrmEstatisticasCaixa.h"

#include "CashReport.h"
#include "forms/Guard.h"
#include "forms/QueryControls.h"
#include "data/Query.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rv {

namespace {

const char *const FirstEntryText = "select min(dt_lancamento) as primeiro from tb_movimento_caixa";

} // namespace

TfrmEstatisticasCaixa::TfrmEstatisticasCaixa(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmEstatisticasCaixa"));
    setWindowTitle(QString::fromUtf8(Caption));

    // The order of these five texts is the order of the Period enum: moving one here without
    // moving the enum would print another period.
    rgcaixa = new ChoiceGroup("rgcaixa", QStringLiteral("Caixa"),
                              {QStringLiteral("Dia"), QStringLiteral("Semana"), QString::fromUtf8("Mês"),
                               QStringLiteral("Ano"), QStringLiteral("Todos")},
                              this);
    frmestatisticas = new QPushButton(QStringLiteral("Imprimir"), this);
    frmestatisticas->setObjectName(QStringLiteral("frmestatisticas"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgcaixa);
    layout->addWidget(frmestatisticas);
    setMinimumWidth(220);

    connectGuarded(frmestatisticas, &QPushButton::clicked, this, ctx.messages, [this] { frmestatisticasClick(); });
}

void TfrmEstatisticasCaixa::frmestatisticasClick()
{
    const QDate today = m_ctx.clock.today();
    QDate first;
    switch (rgcaixa->itemIndex()) {
    case Dia:
        first = today;
        break;
    case Semana:
        first = mondayOf(today);
        break;
    case Mes:
        // On the 17th of a month the report runs from the 1st to the 17th; Ano likewise runs from
        // 1 January to today.
        first = QDate(today.year(), today.month(), 1);
        break;
    case Ano:
        first = QDate(today.year(), 1, 1);
        break;
    case Todos: {
        // Every entry of the book: from the day of the first one (today when
        // there is none, an empty report).
        Query qryPrimeiro(m_ctx.modules.connection(), QStringLiteral("qryPrimeiro"));
        qryPrimeiro.setText(QLatin1String(FirstEntryText));
        qryPrimeiro.open();
        const QDateTime at = qryPrimeiro.fieldByName(QStringLiteral("primeiro")).asDateTime();
        // A first entry dated after today also gives today, so the first day never comes after the
        // last day passed on.
        first = at.isValid() && at.date() < today ? at.date() : today;
        break;
    }
    // An index that matches none of the five Period values shows the message and prints nothing.
    default:
        m_ctx.messages.information(QStringLiteral("Selecione um periodo valido !"));
        return;
    }
    runCashReport(m_ctx, first, today, QStringLiteral("rptRelatorioCaixa"));
}

} // namespace rv
