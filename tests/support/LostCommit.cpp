/*
 * Installs and removes a deferred constraint trigger whose function ends the server process of the
 * committing connection, so committing an inserted row of the table fails.
 */
#include "LostCommit.h"

namespace rv::test {

void dropConnectionAtCommit(ContractDatabase &db, const QString &table)
{
    db.exec(QStringLiteral("create or replace function rv_cai_no_commit() returns trigger language plpgsql as "
                           "$$ begin perform pg_terminate_backend(pg_backend_pid()); return null; end $$"));
    db.exec(QStringLiteral("create constraint trigger rv_cai_no_commit after insert on %1 "
                           "deferrable initially deferred for each row execute function rv_cai_no_commit()")
                .arg(table));
}

void restoreCommits(ContractDatabase &db, const QString &table)
{
    // Drops only the trigger; the function stays, and the next install replaces it.
    db.exec(QStringLiteral("drop trigger rv_cai_no_commit on %1").arg(table));
}

} // namespace rv::test
