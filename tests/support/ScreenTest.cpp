/*
 * Builds the screen test fixture in order: database, seeded rows, data modules and a context over
 * the same settings. It also sets the current user from that user's row.
 */
#include "ScreenTest.h"

#include "data/Convert.h"
#include "db/Contract.h"

namespace rv::test {

void ScreenTest::SetUp()
{
    // The backend check comes before any database is made.
    RV_REQUIRE_BACKEND(GetParam());
    m_db.emplace(GetParam());
    seed(*m_db);
    m_modules = std::make_unique<DataModules>(m_db->settings(), &db::contractProcedures());
    m_ctx = std::make_unique<AppContext>(*m_modules, messages, clock);
    m_ctx->desktop = &desktop;
    m_watchdog = std::make_unique<ModalWatchdog>();
}

void ScreenTest::TearDown()
{
    // Leftover modal screens are closed before the expected messages are checked.
    closeLeftoverModals();
    messages.verify();
    // The context, the modules and the database go with the fixture, after
    // any screen a derived fixture holds.
}

void ScreenTest::loginAs(const QString &usuario)
{
    const RowSet rows = m_db->connection().serverQuery(
        QStringLiteral("select id_usuario, acesso, usuario from usuario where usuario = ?"), {usuario});
    // No matching row throws, so a misspelt user name stops the test at once.
    if (rows.rows.isEmpty())
        throw std::runtime_error("no user " + usuario.toStdString());
    const Row &row = rows.rows.first();
    CurrentUser &user = m_ctx->user;
    user.UsuarioLogadoId = row[0].toInt();
    // The access text is trimmed before conversion, as is the name below, so padding in the stored
    // value does not reach the context.
    user.UsuarioLogadoAcesso = convert::toInteger(row[1].toString().trimmed());
    user.UsuarioLogadoNome = row[2].toString().trimmed();
}

} // namespace rv::test
