/*
 * Fills the courier fields that the rental and the return screens share. Each lookup closes its
 * held result, sets the registration number (and, for the month, the dates) as parameters and
 * reopens it, so the result reflects the last number asked for. The two counts write into the
 * given edit only when a non-null total comes back; otherwise the edit keeps what it held, so
 * callers clear it first.
 */
#include "RadioDesk.h"

#include "forms/ServerDates.h"
#include "data/Convert.h"
#include "data/Errors.h"

#include <QLineEdit>
#include <QPalette>

namespace rv {

void showRentalCount(AppContext &ctx, const QString &matricula, QLineEdit *edit)
{
    HeldResult &total = ctx.modules.DMRADIO().cdsTotalLocacoesGerais;
    total.close();
    total.paramByName(QStringLiteral("aMoto")).setAsString(matricula);
    total.open();
    if (!total.isEmpty() && !total.fieldByName(QStringLiteral("total")).isNull())
        edit->setText(total.fieldByName(QStringLiteral("total")).asString());
}

void showRentalCountThisMonth(AppContext &ctx, const QString &matricula, QLineEdit *edit)
{
    const QDate today = ctx.clock.today();
    // The window runs from the 1st of the current month to today, as the application clock gives
    // it; on the 1st both ends are the same day.
    const ServerWindow month = periodWindow(QDate(today.year(), today.month(), 1), today);
    HeldResult &total = ctx.modules.DMRADIO().cdsTotalLocacaoMes;
    total.close();
    total.paramByName(QStringLiteral("moto")).setAsString(matricula);
    total.paramByName(QStringLiteral("DataI")).setAsString(month.from);
    total.paramByName(QStringLiteral("dataF")).setAsString(month.to);
    total.open();
    if (!total.isEmpty() && !total.fieldByName(QStringLiteral("total")).isNull())
        edit->setText(total.fieldByName(QStringLiteral("total")).asString());
}

Money courierBalance(AppContext &ctx, const QString &matricula)
{
    HeldResult &saldo = ctx.modules.DmLocacao().cdsSaldoMotoqueiro;
    saldo.close();
    saldo.paramByName(QStringLiteral("aSaldo")).setAsString(matricula);
    saldo.open();
    // No row back means a zero balance, not an error.
    return saldo.isEmpty() ? Money() : saldo.fieldByName(QStringLiteral("Vl_Saldo")).asCurrency();
}

Money typedPayment(const QString &text)
{
    // A blank payment, or one of spaces only, is zero, so an untouched field never blocks the
    // action.
    if (text.trimmed().isEmpty())
        return Money();
    const int reais = convert::toInteger(text);
    if (reais < 0)
        throw ValidationError(QStringLiteral("O valor do pagamento não pode ser negativo."));
    return Money::fromReais(reais);
}

void showDisabled(QLineEdit *edit)
{
    edit->setEnabled(false);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    edit->setPalette(palette);
}

QString newBalanceText(const QString &balance, const QString &payment)
{
    if (balance.isEmpty())
        return QString();
    // A balance of -30 with a payment of 20 gives -10; an empty payment adds nothing to the
    // balance shown.
    const Money paid = payment.trimmed().isEmpty() ? Money() : Money::parse(payment);
    return (Money::parse(balance) + paid).toString();
}

} // namespace rv
