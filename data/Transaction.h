#pragma once
// One press of a button that writes several things: all of it or none of it.
//
//   void TfrmLocacao::btnLocarClick()
//   {
//       ...checks...
//       Transaction press(m_ctx.modules.connection());
//       procLocacao.execute();        // pri_locacao joins the press's transaction
//       procMovimento.execute();      // the payment credited to the courier
//       qryCaixa.execute();           // the cash entry
//       press.commit();
//       m_ctx.messages.information(QStringLiteral("Locação realizada"));  // only after the commit
//   }
//
// Everything the connection runs between the guard's creation and commit()
// runs in one transaction: statements, held results opened, and procedures,
// which join it instead of opening their own. On SQLite it takes the write
// lock at once (BEGIN IMMEDIATE), as a writing procedure does, so two seats
// never deadlock. Leaving the scope without commit(), an error of any step
// on its way to the screen's error box, rolls the whole press back. A failed
// step is not to be caught and passed over inside the scope: after a failure
// the connection refuses every further statement of the transaction, and
// commit() rolls back and throws. No message box inside the scope: the
// transaction would hold its locks while the attendant reads.

#include "Connection.h"

namespace rv {

class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Makes the press's work permanent; throws when it cannot. Nothing is then
    // kept, except after OutcomeUnknownError (Errors.h): the COMMIT was sent
    // but its answer never came (a dead connection, the statement deadline),
    // so the work may have been recorded and the attendant must look before
    // pressing again.
    void commit();

private:
    Connection &m_connection;
    bool m_open = true;
};

} // namespace rv
