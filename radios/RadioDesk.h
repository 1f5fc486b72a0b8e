#pragma once
// What the radio rental and the radio return screens show alike of a
// courier: the number of rentals (all of them, this month's), the latest
// rental, the balance of the account, and the new balance once the payment
// typed is taken.

#include "forms/AppContext.h"
#include "data/Money.h"

#include <QString>

class QLineEdit;

namespace rv {

// proc_Total_locacao_motoqueiro: the courier's rentals, shown when a count comes back.
void showRentalCount(AppContext &ctx, const QString &matricula, QLineEdit *edit);
// proc_Total_locacao_motoqueiro_mes: the rentals from the first of this month to today.
void showRentalCountThisMonth(AppContext &ctx, const QString &matricula, QLineEdit *edit);
// PRC_SALDO_MOTOQUEIRO: the balance (negative while the courier owes).
Money courierBalance(AppContext &ctx, const QString &matricula);

// The payment typed: a whole, non-negative number of reais ("" counts as 0),
// refused with the conversion message otherwise.
Money typedPayment(const QString &text);
// A field the attendant does not type into, its amount as readable as a typed one.
void showDisabled(QLineEdit *edit);

// "Novo saldo": the balance shown plus the payment typed (each 0 when empty);
// empty while no balance is shown.
QString newBalanceText(const QString &balance, const QString &payment);

} // namespace rv
