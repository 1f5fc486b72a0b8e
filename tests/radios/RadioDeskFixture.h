#pragma once
// The money desk's own couriers and radios, and what the desk wrote, read
// back: the rentals, the movements of the couriers' accounts, the cash entries.
//
//   1234 JOAO BATISTA   category 1 (fee 10), limit 40, balance -45
//   5678 MARCOS LEAL    category 1, limit 35, balance 0
//   4321 PEDRO ISENTO   category 3 (no fee), limit 30, balance -20
//   8765 RAUL COSTA     category 1, limit 50, holds radio 8
//   radios 7 (SN-007), 8 (SN-008, rented), 9 (SN-009), 5 (SN-005, in repair)
//
// The screens are used as ATENDENTE (user 2), so that a row naming user 1
// shows a fixed user where the logged-in one belongs.

#include "data/Money.h"
#include "tests/support/ScreenTest.h"

#include <QList>
#include <QVariant>

namespace rv::test {

void seedMoneyDesk(ContractDatabase &db);
// A debit of that many reais on the courier's account (a fee charged earlier).
void owe(ContractDatabase &db, qint64 matricula, qint64 reais);

// Any amount the database gives back.
Money money(const QVariant &value);

struct Movement {
    qint64 rental = 0; // 0: none
    bool credit = false;
    Money amount;
    int kind = 0;
    int user = 0;
};
// The movements of a courier's account, oldest first.
QList<Movement> movements(ContractDatabase &db, qint64 matricula);

struct CashEntry {
    int book = 0;
    int kind = 0;
    Money amount;
    qint64 matricula = 0; // 0: none
    int user = 0;
    int employee = 0; // 0: none
};
QList<CashEntry> cashEntries(ContractDatabase &db);

// Rentals of all time.
qint64 rentalCount(ContractDatabase &db);

class MoneyDeskTest : public ScreenTest {
protected:
    void seed(ContractDatabase &db) override { seedMoneyDesk(db); }
    void SetUp() override;

    static constexpr int Atendente = 2;
};

} // namespace rv::test
