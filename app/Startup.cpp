#include "Startup.h"
#include "QtTranslations.h"
#include "Screens.h"

#include "forms/AppContext.h"
#include "forms/DataModules.h"
#include "forms/MessageService.h"
#include "forms/WindowLayout.h"
#include "data/UserLayout.h"
#include "data/Errors.h"
#include "data/LocalTimeZone.h"
#include "db/Contract.h"
#include "orders/TfrmPrincipal.h"
#include "callerid/CallerIdService.h"

#include <QApplication>
#include <memory>

namespace rv {

int runRavelto(int argc, char **argv)
{
    settleLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravelto"));
    const QtTranslations portuguese;
    // Windows, grids and the preview as this user of the machine left them.
    UserLayout layout(UserLayout::defaultFile());
    const UserLayout::Current remembered(&layout);
    QtMessageService messages;
    SystemClock clock;
    return runProgram(messages, clock);
}

int runProgram(MessageService &messages, Clock &clock, const QString &settingsFile)
{
    std::unique_ptr<DataModules> modules;
    try {
        ConnectionSettings settings =
            ConnectionSettings::load(settingsFile.isEmpty() ? ConnectionSettings::locate() : settingsFile);
        settings.backend(); // an unknown driver is refused before anything else
        settings.requireExistingDatabase();
        modules = std::make_unique<DataModules>(std::move(settings), &db::contractProcedures());
    } catch (const Error &e) {
        messages.error(e.text());
        return 1;
    }

    AppContext context(*modules, messages, clock);
    registerScreens(context.screens);
    int status = 0;
    try {
        TfrmPrincipal main(context);
        // A cancelled login ends the program before the window is ever shown.
        if (main.loginSucceeded()) {
            const QString kind = QString::fromLatin1(main.metaObject()->className());
            // The seat's telephone line, when its ravelto.ini names one.
            std::unique_ptr<CallerIdService> callerId =
                CallerIdService::forSettingsFile(modules->connection().settings().sourceFile());
            if (callerId) {
                main.listenTo(*callerId);
                callerId->start();
            }
            if (restoreWindowPlace(&main, kind))
                main.show();
            else
                main.showMaximized();
            status = QApplication::exec();
            rememberWindowPlace(&main, kind);
        }
    } catch (const Error &e) {
        // An error while the main window is being set up ends the program.
        messages.error(e.text());
        status = 1;
    }
    modules.reset();
    return status;
}

} // namespace rv
