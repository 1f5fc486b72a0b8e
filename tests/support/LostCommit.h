#pragma once
// A connection that dies at the COMMIT of a press (PostgreSQL only): a
// deferred trigger on a table ends the server process of whichever
// connection commits a row of it, so the server undoes the transaction while
// the program can only tell that the connection went during the commit.
//
//   dropConnectionAtCommit(db(), "tb_movimento_caixa");
//   ... a press that writes a cash entry: its commit meets a dead connection
//   restoreCommits(db(), "tb_movimento_caixa");

#include "ContractDatabase.h"

namespace rv::test {

void dropConnectionAtCommit(ContractDatabase &db, const QString &table);
void restoreCommits(ContractDatabase &db, const QString &table);

} // namespace rv::test
