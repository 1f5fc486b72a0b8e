#include "TfrmPrincipal.h"

#include "data/Errors.h"
#include "data/UserLayout.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

namespace rv {

namespace {

// The database as the attendant tells it to whoever looks after the seats:
// the file of a single seat, the server and database of several.
QString databaseDescription(const ConnectionSettings &settings)
{
    if (settings.backend() == Backend::SQLite)
        return QFileInfo(settings.sqliteFile()).fileName();
    QString server = settings.value(QStringLiteral("HostName"));
    if (server.isEmpty())
        server = QStringLiteral("localhost");
    const QString port = settings.value(QStringLiteral("Port"));
    if (!port.isEmpty() && port != QLatin1String("5432"))
        server += QLatin1Char(':') + port;
    return server + QLatin1Char('/') + settings.value(QStringLiteral("Database"));
}

QLabel *statusLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setContentsMargins(6, 0, 6, 0);
    return label;
}

} // namespace

// ------------------------------------------------------------- status line

// The status line: what the refresh has to say on the left; the database,
// the user and the caller identification's source at its right end.
void TfrmPrincipal::buildStatusLine()
{
    m_callerIdStatus = statusLabel(this, "lblIdentificador");
    m_callerIdStatus->hide(); // until the caller identification says where it listens
    m_databaseStatus = statusLabel(this, "lblBancoDados");
    m_userStatus = statusLabel(this, "lblUsuario");
    statusBar()->addPermanentWidget(m_callerIdStatus);
    statusBar()->addPermanentWidget(m_databaseStatus);
    statusBar()->addPermanentWidget(m_userStatus);
    try {
        m_databaseName = databaseDescription(m_ctx.modules.connection().settings());
    } catch (const Error &) {
        m_databaseName = m_ctx.modules.connection().settings().value(QStringLiteral("Database"));
    }
    showDatabaseReachable(true);
}

void TfrmPrincipal::showUserStatus()
{
    m_userStatus->setText(QStringLiteral("Usuário: %1").arg(m_ctx.user.UsuarioLogadoNome));
}

void TfrmPrincipal::showDatabaseReachable(bool reachable)
{
    if (reachable) {
        m_databaseStatus->setStyleSheet(QString());
        m_databaseStatus->setText(QStringLiteral("Banco: %1").arg(m_databaseName));
    } else {
        m_databaseStatus->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold;"));
        m_databaseStatus->setText(QStringLiteral("Banco: %1 (sem comunicação)").arg(m_databaseName));
    }
}

void TfrmPrincipal::setCallerIdState(const QString &state, bool working)
{
    showCallerIdStatus(state.isEmpty() ? QString() : QStringLiteral("Identificador: %1").arg(state), working);
}

// The line's own words (its failure and recovery already name it).
void TfrmPrincipal::showCallerIdStatus(const QString &text, bool working)
{
    m_callerIdStatus->setStyleSheet(working ? QString() : QStringLiteral("color: darkred; font-weight: bold;"));
    m_callerIdStatus->setText(text);
    m_callerIdStatus->setVisible(!text.isEmpty());
}

QString TfrmPrincipal::statusLine() const
{
    QStringList parts;
    for (const QLabel *label : {m_refreshStatus, m_callerIdStatus, m_databaseStatus, m_userStatus})
        if (!label->isHidden() && !label->text().isEmpty())
            parts << label->text();
    return parts.join(QStringLiteral(" | "));
}

// Utilitarios > Restaurar layout padrão: every remembered size, place, column
// and zoom forgotten; the grids that are open and this window take their
// designed sizes at once.
void TfrmPrincipal::ac_URestauraLayoutExecute()
{
    if (UserLayout *layout = UserLayout::current())
        layout->restoreDefaults();
    showMaximized();
}

} // namespace rv
