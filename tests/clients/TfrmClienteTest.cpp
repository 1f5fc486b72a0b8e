// The client list: the whole register with each client's calls, the
// in-memory filter on a text column, residential telephones painted apart,
// and the double click that hands a client to the main window.
#include "clients/TfrmCliente.h"

#include "app/Screens.h"
#include "forms/DatasetGrid.h"
#include "tests/db/OrderFixture.h"
#include "tests/orders/MainWindowFixture.h"
#include "tests/support/ScreenTest.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace rv;
using namespace rv::test;

class TfrmClienteTest : public ScreenTest {
protected:
    // Five clients share one street and bairro, so only their names, telephones and categories
    // differ. Category 5 is inserted here with a name that begins with RESIDENCIAL, which is why
    // the filter test expects MARIANA to pass beside the two clients of category 1.
    void seed(ContractDatabase &db) override
    {
        OrderFixture fx(db);
        const int centro = fx.bairro(QStringLiteral("CENTRO"), {}, QStringLiteral("PRAÇA"));
        const int flores = fx.street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
        db.exec(QStringLiteral("insert into categoria_telefone (id_categoria, categoria_telefone) "
                               "values (5, 'RESIDENCIAL/COMERCIAL')"));
        // Names in any case: the filter finds those that begin with ANA.
        fx.client(32220001, QStringLiteral("ANA MARIA"), flores, centro, 1);
        fx.client(32220002, QStringLiteral("Ana Paula"), flores, centro, 2);
        fx.client(32220003, QStringLiteral("MARIANA"), flores, centro, 5);
        fx.client(32220004, QStringLiteral("D'AVILA SOUSA"), flores, centro, 3);
        fx.client(32220005, QStringLiteral("BRUNO"), flores, centro, 1);
        // The three orders for 32220001 and the single one for 32220002 give the CHAMADAS column
        // its expected 3, 1, 0, 0, 0.
        fx.orders(3, OrderRow(32220001, at(2009, 1, 20)));
        fx.order(OrderRow(32220002, at(2009, 1, 20)));
    }

    // The login comes before any test opens the list, so every screen opens as ATENDENTE.
    void SetUp() override
    {
        ScreenTest::SetUp();
        loginAs(QStringLiteral("ATENDENTE"));
    }

    // The model tester can only be built once the screen exists, because it watches the grid's
    // model. In Warning mode a broken model contract is reported without aborting the test.
    // Calling open() again replaces the previous screen.
    TfrmCliente &open()
    {
        screen = std::make_unique<TfrmCliente>(ctx());
        tester = std::make_unique<QAbstractItemModelTester>(grid()->model(),
                                                            QAbstractItemModelTester::FailureReportingMode::Warning);
        showWindow(screen.get());
        return *screen;
    }

    DatasetGrid *grid() { return find<DatasetGrid>(screen.get(), QStringLiteral("DBGrid1")); }
    QString total() { return find<QLabel>(screen.get(), QStringLiteral("lblTotal"))->text(); }
    // This is the dataset behind the grid, kept in the DMBUSCA module. The tests check it is
    // closed once the list is gone.
    HeldResult &list() { return modules().DMBUSCA().cdsConsultaDadosCliente; }

    // The texts of a column as the grid shows them, top to bottom.
    QStringList shown(const QString &field)
    {
        // The column is looked up by field name, so the texts follow the field even if the grid
        // shows its columns in another order.
        const int column = grid()->datasetModel()->columnOfField(field);
        QStringList texts;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            texts << grid()->model()->index(r, column).data().toString();
        return texts;
    }

    // The combo box is set directly, which works because it is editable. The edit is erased before
    // typing so that a value from an earlier filter is not run together with the new one.
    void filter(const QString &column, const QString &value)
    {
        auto *box = find<QComboBox>(screen.get(), QStringLiteral("cbbMotoqueiro"));
        box->setCurrentText(column);
        QLineEdit *edit = find<QLineEdit>(screen.get(), QStringLiteral("edtvalor"));
        erase(edit);
        type(edit, value);
        click(find<QPushButton>(screen.get(), QStringLiteral("btnFiltra")));
    }

    void switchFilterOff()
    {
        QLabel *label = find<QLabel>(screen.get(), QStringLiteral("lbldesativafiltro1"));
        // The switch is a label rather than a button, so it is clicked with the mouse at its
        // centre.
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }

    std::unique_ptr<TfrmCliente> screen;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_P(TfrmClienteTest, OpensOnTheWholeRegisterWithEachClientsCalls)
{
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Cliente"));
    EXPECT_TRUE(screen->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(total(), QStringLiteral("Total"));
    // Every client is listed, including the three with no calls.
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"ANA MARIA", "Ana Paula", "BRUNO", "D'AVILA SOUSA",
                                                          "MARIANA"}));
    EXPECT_EQ(shown(QStringLiteral("CHAMADAS")), QStringList({"3", "1", "0", "0", "0"}));
    // The address column joins the street name and the number with a comma.
    EXPECT_EQ(shown(QStringLiteral("Endereco")).first(), QStringLiteral("DAS FLORES, 10"));
    EXPECT_EQ(shown(QStringLiteral("PONTO")).first(), QString::fromUtf8("PRAÇA"));

    // The filter offers the text columns, in the list's order; dates and numbers are not offered.
    auto *box = find<QComboBox>(screen.get(), QStringLiteral("cbbMotoqueiro"));
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    EXPECT_EQ(offered, QStringList({"NOME", "LOGRADOURO", "Endereco", "COMPLEMENTO", "ANTIGA", "BAIRRO", "CIDADE",
                                    "CEP", "CATEGORIA_TELEFONE", "USUARIO", "REFERENCIA", "PONTO", "UF"}));
    EXPECT_TRUE(box->isEditable());
    // Every column titled with its name.
    EXPECT_EQ(grid()->model()->headerData(13, Qt::Horizontal).toString(), QStringLiteral("CHAMADAS"));
}

TEST_P(TfrmClienteTest, FiltersTheTypedValueOnAColumnInAnyCaseAndCountsWhatPasses)
{
    open();
    // Lower-case "ana" matches ANA MARIA and Ana Paula but not MARIANA, so the match is
    // case-insensitive and taken from the start of the value.
    filter(QStringLiteral("NOME"), QStringLiteral("ana"));
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"ANA MARIA", "Ana Paula"}));
    EXPECT_EQ(shown(QStringLiteral("CHAMADAS")), QStringList({"3", "1"}));
    // Here the count is the bare number of rows that pass; before any filter, the label reads
    // "Total".
    EXPECT_EQ(total(), QStringLiteral("2"));

    // A quote in the value is a quote, not the end of the expression.
    filter(QStringLiteral("NOME"), QStringLiteral("d'avila"));
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"D'AVILA SOUSA"}));
    EXPECT_EQ(total(), QStringLiteral("1"));

    // The three matches are the two category 1 clients and MARIANA, whose category 5 also begins
    // with RESIDENCIAL.
    filter(QStringLiteral("CATEGORIA_TELEFONE"), QStringLiteral("residencial"));
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"ANA MARIA", "BRUNO", "MARIANA"}));
    EXPECT_EQ(total(), QStringLiteral("3"));

    // "Desativa Filtro": every client again, and no count.
    switchFilterOff();
    EXPECT_EQ(grid()->model()->rowCount(), 5);
    EXPECT_EQ(total(), QString());
}

TEST_P(TfrmClienteTest, AColumnTheListDoesNotHaveIsRefusedAndTheListStaysAsItWas)
{
    open();
    filter(QStringLiteral("NOME"), QStringLiteral("ANA"));
    // The error is expected before the filter runs. The message names the dataset and the missing
    // field, and the list and count from the ANA filter must survive it.
    messages.expectError(QStringLiteral("cdsConsultaDadosCliente: Field 'APELIDO' not found"));
    filter(QStringLiteral("APELIDO"), QStringLiteral("ZE"));
    EXPECT_EQ(shown(QStringLiteral("NOME")), QStringList({"ANA MARIA", "Ana Paula"}));
    EXPECT_EQ(total(), QStringLiteral("2"));

    // Without a column or a value there is nothing to filter by.
    find<QComboBox>(screen.get(), QStringLiteral("cbbMotoqueiro"))->setCurrentText(QString());
    click(find<QPushButton>(screen.get(), QStringLiteral("btnFiltra")));
    EXPECT_EQ(grid()->model()->rowCount(), 2);
}

TEST_P(TfrmClienteTest, ResidentialTelephonesArePaintedApartUnlessSelected)
{
    open();
    QAbstractItemModel *m = grid()->model();
    const QStringList names = shown(QStringLiteral("NOME"));
    for (int r = 0; r < m->rowCount(); ++r) {
        // Only the category 1 clients get a background. MARIANA's category also begins with
        // RESIDENCIAL yet is left unpainted, so the painting does not follow that text. Columns 0,
        // 2 and 10 sample the start, the middle and the later part of each row.
        const bool residential = names[r] == QLatin1String("ANA MARIA") || names[r] == QLatin1String("BRUNO");
        for (int c : {0, 2, 10}) {
            const QVariant background = m->index(r, c).data(Qt::BackgroundRole);
            EXPECT_EQ(background.isValid(), residential) << names[r].toStdString() << " column " << c;
        }
    }
    // The selected row shows the selection's colours over that background.
    grid()->selectRow(0);
    const QImage image = grid()->viewport()->grab().toImage();
    const QRect first = grid()->visualRect(m->index(0, 0));
    const QRect bruno = grid()->visualRect(m->index(2, 0));
    const QColor residential = m->index(2, 0).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(image.pixelColor(bruno.left() + 2, bruno.top() + 2), residential);
    EXPECT_NE(image.pixelColor(first.left() + 2, first.top() + 2), residential);
}

TEST_P(TfrmClienteTest, AClientRegisteredMeanwhileIsListedAtTheNextOpening)
{
    open();
    // The new client copies ANA MARIA's address and category, and is named so that it also passes
    // the ANA filter.
    db().exec(QStringLiteral("insert into cliente (TELEFONE, NOME, ID_LOGRADOURO, NUMERO, ID_BAIRRO, ID_CIDADE, "
                             "ID_CATEGORIA) select 32220006, 'ANA NOVA', ID_LOGRADOURO, '1', ID_BAIRRO, ID_CIDADE, 1 "
                             "from cliente where TELEFONE = 32220001"));
    // The open list is not read again when the table changes.
    EXPECT_EQ(grid()->model()->rowCount(), 5);
    // The tester goes first because it watches the model the screen owns.
    tester.reset();
    screen.reset();
    EXPECT_FALSE(list().active()) << "the register is let go when the list closes";

    open();
    EXPECT_EQ(grid()->model()->rowCount(), 6);
    filter(QStringLiteral("NOME"), QStringLiteral("ANA"));
    // The three matches are ANA MARIA, Ana Paula and the newly added ANA NOVA.
    EXPECT_EQ(total(), QStringLiteral("3"));
}

RV_BOTH_BACKENDS(TfrmClienteTest);

// ------------------------------------------------------------- with the main window

class ClientHandBackTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Registering the screens lets the main window's ac_cCliente action open TfrmCliente.
        registerScreens(ctx().screens);
    }
};

TEST_P(ClientHandBackTest, ADoubleClickIdentifiesTheCallerOnTheMainWindowAndClosesTheList)
{
    openMainWindow();
    // The handler is set before the action is triggered, because the list opens modally and the
    // trigger only returns once it closes.
    onModal<TfrmCliente>([&](TfrmCliente &list) {
        auto *box = find<QComboBox>(&list, QStringLiteral("cbbMotoqueiro"));
        box->setCurrentText(QStringLiteral("NOME"));
        type(find<QLineEdit>(&list, QStringLiteral("edtvalor")), QStringLiteral("maria"));
        click(find<QPushButton>(&list, QStringLiteral("btnFiltra")));
        auto *grid = find<DatasetGrid>(&list, QStringLiteral("DBGrid1"));
        // In the main window's fixture "maria" must match a single client, or the double click
        // below would pick an arbitrary row.
        ASSERT_EQ(grid->model()->rowCount(), 1);
        doubleClickCell(grid, 0, 2);
        // The list closed itself; nothing is left to close here.
    });
    find<QAction>(&window(), QStringLiteral("ac_cCliente"))->trigger();

    // After the hand-back, the main window shows the chosen client with their total calls, the
    // order panel and five orders. No modal is left open and the list's dataset is closed.
    EXPECT_EQ(text("edtTelefone"), QString::number(Maria));
    EXPECT_EQ(text("edtNome"), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(text("edtTotalChamadas"), QStringLiteral("7"));
    EXPECT_TRUE(widget("pnPedido")->isVisible());
    auto *orders = find<DatasetGrid>(&window(), QStringLiteral("grdPedido"));
    EXPECT_TRUE(orders->isVisible());
    EXPECT_EQ(orders->model()->rowCount(), 5);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(modules().DMBUSCA().cdsConsultaDadosCliente.active());
}

// The searches are offered from the list's tool bar too.
TEST_P(ClientHandBackTest, TheListsToolBarOpensTheSearches)
{
    openMainWindow();
    QStringList opened;
    onModal<TfrmCliente>([&](TfrmCliente &list) {
        for (const char *name : {"ac_cNomeCliente", "ac_cEnderCliente"}) {
            // Each search opens modally from inside the modal list. Its handler must close it so
            // that trigger returns and the loop moves on; list.close() then lets the outer trigger
            // return.
            onModal(QStringLiteral("TFrmModeloConsulta"), [&](QDialog &search) {
                opened << search.windowTitle();
                search.close();
            });
            find<QAction>(&list, QLatin1String(name))->trigger();
        }
        list.close();
    });
    find<QAction>(&window(), QStringLiteral("ac_cCliente"))->trigger();
    EXPECT_EQ(opened, QStringList({QStringLiteral("Nome do cliente:"), QString::fromUtf8("Endereço do cliente:")}));
}

RV_BOTH_BACKENDS(ClientHandBackTest);
