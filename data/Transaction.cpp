#include "Transaction.h"

namespace rv {

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    m_connection.beginTransaction();
}

Transaction::~Transaction()
{
    if (m_open)
        m_connection.rollbackTransaction();
}

void Transaction::commit()
{
    m_open = false; // a failed commit has already undone everything
    m_connection.commitTransaction();
}

} // namespace rv
