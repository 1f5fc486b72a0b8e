// The searches of clients by name and by address: which keystrokes fetch the
// list, what "&Consulta" does, and the telephone handed to the main window.
#include "clients/TFrmconsultaEnderCliente.h"
#include "clients/TfrmconsultaNomeCliente.h"

#include "forms/DatasetGrid.h"
#include "forms/MainWindowLink.h"
#include "tests/db/OrderFixture.h"
#include "tests/support/ScreenTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

// The main window as the searches see it: what was handed back.
class RecordingMainWindow final : public MainWindowLink {
public:
    QStringList handedBack;
    QString telephone() const override { return {}; }
    void handBackTelephone(const QString &telephone) override { handedBack << telephone; }
    void focusRequester() override {}
    void reloadRentedRadios() override {}
};

} // namespace

class ClientSearchTest : public ScreenTest {
protected:
    void seed(ContractDatabase &db) override
    {
        OrderFixture fx(db);
        const int centro = fx.bairro(QStringLiteral("CENTRO"));
        const int flores = fx.street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
        const int palmeiras = fx.street(QStringLiteral("RUA"), QStringLiteral("DAS PALMEIRAS"), centro);
        const int brasil = fx.street(QStringLiteral("AVENIDA"), QStringLiteral("BRASIL"), centro);
        fx.client(32220001, QStringLiteral("ANA MARIA"), flores, centro, 1, QStringLiteral("10"));
        fx.client(32220002, QStringLiteral("ANTONIO CARLOS"), palmeiras, centro, 1, QStringLiteral("5"));
        fx.client(32220003, QStringLiteral("ANTONIA SOARES"), flores, centro, 1, QStringLiteral("22"),
                  QStringLiteral("APTO 3"));
        fx.client(32220004, QStringLiteral("ALICE"), brasil, centro, 1, QStringLiteral("100"));
        fx.client(32220005, QStringLiteral("BRUNO"), brasil, centro, 1, QStringLiteral("7"));
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        loginAs(QStringLiteral("ATENDENTE"));
        ctx().mainLink = &main;
    }

    template <class T>
    T &open()
    {
        screen = std::make_unique<T>(ctx());
        showWindow(screen.get());
        return static_cast<T &>(*screen);
    }

    QLineEdit *edit() { return find<QLineEdit>(screen.get(), QStringLiteral("edtConsulta")); }
    DatasetGrid *grid() { return find<DatasetGrid>(screen.get(), QStringLiteral("grdConsulta")); }
    QStringList shown(const QString &field)
    {
        const int column = grid()->datasetModel()->columnOfField(field);
        QStringList texts;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            texts << grid()->model()->index(r, column).data().toString();
        texts.sort();
        return texts;
    }

    RecordingMainWindow main;
    std::unique_ptr<QDialog> screen;
};

TEST_P(ClientSearchTest, TheNameSearchFetchesOnTheFirstCharacterThenFromTheFifthOn)
{
    open<TfrmconsultaNomeCliente>();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Nome do cliente:"));
    QLabel *count = find<QLabel>(screen.get(), QStringLiteral("lbltotal"));
    const QStringList everyA{"ALICE", "ANA MARIA", "ANTONIA SOARES", "ANTONIO CARLOS"};

    // The first character since the program started: every name that begins with it.
    type(edit(), QStringLiteral("A"));
    EXPECT_EQ(shown(QStringLiteral("NOME")), everyA);
    EXPECT_EQ(count->text(), QStringLiteral("4"));
    // Characters two to four keep the list held.
    const qint64 sent = modules().connection().statementCount();
    for (const QString &c : {QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("O")}) {
        type(edit(), c);
        EXPECT_EQ(shown(QStringLiteral("NOME")), everyA) << edit()->text().toStdString();
    }
    EXPECT_EQ(modules().connection().statementCount(), sent);
    // The fifth narrows it, and so does every change after it.
    type(edit(), QStringLiteral("N"));
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"ANTONIA SOARES", "ANTONIO CARLOS"}));
    EXPECT_EQ(count->text(), QStringLiteral("2"));
    type(edit(), QStringLiteral("IO"));
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"ANTONIO CARLOS"}));
    EXPECT_EQ(count->text(), QStringLiteral("1"));

    // The list outlives the screen: the next opening shows it at once, and up
    // to four characters do not replace it.
    screen.reset();
    open<TfrmconsultaNomeCliente>();
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"ANTONIO CARLOS"}));
    type(edit(), QStringLiteral("B"));
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"ANTONIO CARLOS"}));
    type(edit(), QStringLiteral("RUNO"));
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"BRUNO"}));
}

TEST_P(ClientSearchTest, ADoubleClickHandsTheTelephoneBackAndTheSearchStaysOpen)
{
    open<TfrmconsultaNomeCliente>();
    type(edit(), QStringLiteral("ANTONIA"));
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    doubleClickCell(grid(), 0, 1);
    EXPECT_EQ(main.handedBack, QStringList({QStringLiteral("32220003")}));
    EXPECT_TRUE(screen->isVisible());

    // The address search hands back the same way.
    screen.reset();
    open<TFrmconsultaEnderCliente>();
    type(edit(), QStringLiteral("AVENIDA BRASIL, 7"));
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    doubleClickCell(grid(), 0, 1);
    EXPECT_EQ(main.handedBack, QStringList({QStringLiteral("32220003"), QStringLiteral("32220005")}));
    EXPECT_TRUE(screen->isVisible());
}

TEST_P(ClientSearchTest, TheAddressSearchMatchesTheAddressAsOneTextAndConsultaFetchesAtAnyLength)
{
    open<TFrmconsultaEnderCliente>();
    EXPECT_EQ(screen->windowTitle(), QString::fromUtf8("Endereço do cliente:"));
    type(edit(), QStringLiteral("R"));
    EXPECT_EQ(shown(QStringLiteral("endereco")),
              QStringList({"RUA DAS FLORES, 10", "RUA DAS FLORES, 22 - APTO 3", "RUA DAS PALMEIRAS, 5"}));
    type(edit(), QStringLiteral("UA "));
    EXPECT_EQ(grid()->model()->rowCount(), 3);
    type(edit(), QStringLiteral("DAS F"));
    EXPECT_EQ(shown(QStringLiteral("endereco")), QStringList({"RUA DAS FLORES, 10", "RUA DAS FLORES, 22 - APTO 3"}));

    // "&Consulta" fetches whatever the length.
    erase(edit());
    type(edit(), QStringLiteral("AV"));
    EXPECT_EQ(grid()->model()->rowCount(), 3) << "two characters keep the list held (RUA D)";
    click(find<QPushButton>(screen.get(), QStringLiteral("btnConsula")));
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"ALICE", "BRUNO"}));
    // Whole rows are selected.
    EXPECT_EQ(grid()->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_P(ClientSearchTest, TheNameSearchsButtonDoesNothing)
{
    open<TfrmconsultaNomeCliente>();
    const qint64 sent = modules().connection().statementCount();
    click(find<QPushButton>(screen.get(), QStringLiteral("btnConsula")));
    EXPECT_EQ(modules().connection().statementCount(), sent);
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

RV_BOTH_BACKENDS(ClientSearchTest);

// Five letters of an address can match tens of thousands of clients: the list
// shows its first rows as the key is pressed and takes the rest while the
// window waits; a key pressed meanwhile starts the new list, and nothing of
// the one it replaced comes later.
class LongAddressListTest : public ClientSearchTest {
protected:
    static constexpr int OnBrasil = 1200;
    static constexpr int OnBeiraMar = 30;

    void seed(ContractDatabase &db) override
    {
        OrderFixture fx(db);
        const int centro = fx.bairro(QStringLiteral("CENTRO"));
        const int brasil = fx.street(QStringLiteral("AVENIDA"), QStringLiteral("BRASIL"), centro);
        const int beiraMar = fx.street(QStringLiteral("AVENIDA"), QStringLiteral("BEIRA MAR"), centro);
        for (int i = 1; i <= OnBrasil; ++i)
            fx.client(32230000 + i, QStringLiteral("CLIENTE %1").arg(i), brasil, centro, 1, QString::number(i));
        for (int i = 1; i <= OnBeiraMar; ++i)
            fx.client(32240000 + i, QStringLiteral("MORADOR %1").arg(i), beiraMar, centro, 1, QString::number(i));
    }

    HeldResult &found() { return modules().DMBUSCA().cdsConsultaEndereco; }
    void waitForTheLastRows()
    {
        for (int i = 0; i < 500 && found().reading(); ++i)
            QTest::qWait(10);
        ASSERT_FALSE(found().reading());
    }
};

TEST_P(LongAddressListTest, TheFirstRowsShowAtTheKeyAndTheRestFollowWhileTheWindowWaits)
{
    open<TFrmconsultaEnderCliente>();
    type(edit(), QStringLiteral("AVENI"));
    const int atTheKey = grid()->model()->rowCount();
    EXPECT_GT(atTheKey, 0);
    EXPECT_LT(atTheKey, OnBrasil + OnBeiraMar) << "the whole list was read before the key returned";
    EXPECT_TRUE(found().reading());
    QCoreApplication::processEvents();
    const int columnsAtTheKey = grid()->viewport()->geometry().left();
    waitForTheLastRows();
    QCoreApplication::processEvents();
    // The row numbers grew from three digits to four without moving the columns.
    EXPECT_EQ(grid()->viewport()->geometry().left(), columnsAtTheKey);
    QStringList addresses = shown(QStringLiteral("endereco"));
    ASSERT_EQ(addresses.size(), OnBrasil + OnBeiraMar);
    EXPECT_EQ(addresses.filter(QStringLiteral("AVENIDA BRASIL, ")).size(), OnBrasil);
    EXPECT_EQ(addresses.filter(QStringLiteral("AVENIDA BEIRA MAR, ")).size(), OnBeiraMar);
    EXPECT_EQ(addresses.removeDuplicates(), 0);

    // Keys typed while the list is still coming: each replaces it, and only
    // the last one's clients are shown, then and after the window has waited.
    erase(edit());
    type(edit(), QStringLiteral("AVENID"));
    ASSERT_TRUE(found().reading());
    type(edit(), QStringLiteral("A BE"));
    const QStringList beiraMar = shown(QStringLiteral("endereco"));
    EXPECT_EQ(beiraMar.size(), OnBeiraMar);
    EXPECT_EQ(beiraMar.filter(QStringLiteral("AVENIDA BEIRA MAR, ")).size(), OnBeiraMar);
    QTest::qWait(100);
    waitForTheLastRows();
    EXPECT_EQ(shown(QStringLiteral("endereco")), beiraMar);

    // A client handed back while the rest is coming is the one clicked.
    erase(edit());
    type(edit(), QStringLiteral("AVENIDA BR"));
    ASSERT_TRUE(found().reading());
    doubleClickCell(grid(), 0, 1);
    ASSERT_EQ(main.handedBack.size(), 1);
    EXPECT_EQ(main.handedBack[0], grid()->model()->index(0, 0).data().toString());
    EXPECT_TRUE(main.handedBack[0].startsWith(QStringLiteral("3223")));
}

RV_BOTH_BACKENDS(LongAddressListTest);
