// Start-up failures: each is shown and ends the program with status 1 before
// any window exists.
#include "app/Startup.h"
#include "forms/Clock.h"
#include "forms/MessageService.h"
#include "orders/TfrmPrincipal.h"
#include "forms/DataModules.h"
#include "db/Contract.h"
#include "tests/support/ContractDatabase.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rv;

namespace {

class RecordingMessages : public MessageService {
public:
    // Records every request and answers with its first button, or Ok when it offers none, so no
    // dialog waits for a user.
    MessageButton ask(const MessageRequest &request) override
    {
        shown << request;
        return request.buttons.isEmpty() ? MessageButton::Ok : request.buttons.first();
    }
    QList<MessageRequest> shown;
};

QString settingsFile(const QTemporaryDir &dir, const QString &name, const QByteArray &entry)
{
    // Writes the entry lines under an [MSSQLConnection] section into a file of that name in the
    // folder, and returns the file's path.
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("[MSSQLConnection]\n" + entry);
    return path;
}

bool mainWindowExists()
{
    // True when any top-level widget is the main window.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmPrincipal *>(w))
            return true;
    return false;
}

} // namespace

TEST(Startup, EachFailureIsShownAndEndsWithStatusOne)
{
    // Every file a case uses lives in this folder and goes with it.
    QTemporaryDir dir;
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("nao-existe.ini"));
    // The Database entries below are relative, yet the message must carry this full path in the
    // folder. So the path is resolved against the settings file's folder.
    const QString missingDatabase = QDir(dir.path()).filePath(QStringLiteral("sem-banco.db"));
    // an existing file without the system's tables
    QFile(QDir(dir.path()).filePath(QStringLiteral("vazio.db"))).open(QIODevice::WriteOnly);
    // Each settings file, paired with text that its single error message must contain.
    const struct {
        QString file;
        QString expected; // part of the message
    } cases[] = {
        {missing, missing},
        {settingsFile(dir, QStringLiteral("mssql.ini"), "DriverName=MSSQL\nHostName=servidor\n"), QStringLiteral("\"MSSQL\"")},
        // a database without the system's tables: the first start-up dataset fails
        {settingsFile(dir, QStringLiteral("vazio.ini"), "DriverName=SQLite\nDatabase=vazio.db\n"), QStringLiteral("tb_motoqueiro")},
        // a database file that does not exist is not created empty
        {settingsFile(dir, QStringLiteral("sem-banco.ini"), "DriverName=SQLite\nDatabase=sem-banco.db\n"),
         missingDatabase},
        {settingsFile(dir, QStringLiteral("porta.ini"), "DriverName=PostgreSQL\nHostName=servidor\nPort=54x2\n"),
         QStringLiteral("Port")},
    };
    // Every case gets fresh messages and a fresh clock. It must end with status 1 after exactly
    // one error message titled Ravelto, and with no main window.
    for (const auto &c : cases) {
        RecordingMessages messages;
        FixedClock clock;
        EXPECT_EQ(runProgram(messages, clock, c.file), 1) << c.file.toStdString();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Ravelto"));
        EXPECT_TRUE(messages.shown[0].text.contains(c.expected)) << messages.shown[0].text.toStdString();
        EXPECT_FALSE(mainWindowExists());
    }
    // A start-up over a database file that does not exist must not leave one behind.
    EXPECT_FALSE(QFile::exists(missingDatabase));
}

namespace {
class ModulesTest : public ::testing::TestWithParam<Backend> {};
} // namespace

// Over a database of the contract every module is created, in its order, and
// each opens its start-up datasets with unset parameters.
TEST_P(ModulesTest, AreCreatedInTheirOrderOverAContractDatabase)
{
    RV_REQUIRE_BACKEND(GetParam());
    rv::test::ContractDatabase db(GetParam());
    // The modules are built over the contract database's settings and procedure list, without the
    // rest of the program's start-up.
    DataModules modules(db.settings(), &db::contractProcedures());
    // Seventeen modules, in this order.
    EXPECT_EQ(modules.creationOrder(),
              (QStringList{QStringLiteral("TDMPRINCIPAL"), QStringLiteral("TDMBUSCA"), QStringLiteral("TRVCLIENTE"),
                           QStringLiteral("TDMCADASTRO"), QStringLiteral("TRVPEDIDOS"), QStringLiteral("TRVMOTOQUEIRO"),
                           QStringLiteral("TRVFINANCEIRO"), QStringLiteral("TDMRADIO"), QStringLiteral("TdmGlobal"),
                           QStringLiteral("TDM_REL"), QStringLiteral("TDMUPDATE"), QStringLiteral("TDMRELATORIO"),
                           QStringLiteral("TRMAdm"), QStringLiteral("TDMVEICULO"), QStringLiteral("TDmLocacao"),
                           QStringLiteral("TrvRadio"), QStringLiteral("TDMMOTOQUEIRO")}));
    // A sample of start-up datasets, each from a different module, must be open after
    // construction.
    EXPECT_TRUE(modules.DMCADASTRO().cdsCadmotoqueiro.active());
    EXPECT_TRUE(modules.RVFINANCEIRO().cdsCaixa.active());
    EXPECT_TRUE(modules.DMRELATORIO().cdsRelValeFuncionario.active());
    EXPECT_TRUE(modules.DmLocacao().cdsMotoqueirocomRadio.active());
    EXPECT_TRUE(modules.DMMOTOQUEIRO().cdsTodosMotoqueirosATivos.active());
}

RV_BOTH_BACKENDS(ModulesTest);
