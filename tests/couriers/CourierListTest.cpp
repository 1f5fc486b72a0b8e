// The courier list: its filter columns, the in-memory filter by the beginning
// of a column and its count, the filter switched off, and the state the list
// keeps from one opening to the next.
#include "CourierScreensFixture.h"

#include "couriers/TfrmMotoqueiro.h"
#include "forms/DatasetGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace rv;
using namespace rv::test;

// Each test logs in as ATENDENTE and opens the courier list through open(). TearDown destroys the
// screen before the base fixture tears down.
class CourierListTest : public CourierScreensTest {
protected:
    void SetUp() override
    {
        CourierScreensTest::SetUp();
        loginAs(QStringLiteral("ATENDENTE"));
    }
    void TearDown() override
    {
        screen.reset();
        CourierScreensTest::TearDown();
    }
    TfrmMotoqueiro &open()
    {
        screen = std::make_unique<TfrmMotoqueiro>(ctx());
        showWindow(screen.get());
        return *screen;
    }
    QComboBox *criterio() { return find<QComboBox>(screen.get(), QStringLiteral("cbbMotoqueiro")); }
    QLineEdit *valor() { return find<QLineEdit>(screen.get(), QStringLiteral("edtvalor")); }
    QString total() { return find<QLabel>(screen.get(), QStringLiteral("lblTotal"))->text(); }
    void filter(const QString &column, const QString &value)
    {
        // The criterion is typed through the combo's own line edit after it is erased. The value
        // is erased and retyped too, so each call replaces both fields.
        erase(criterio()->lineEdit());
        type(criterio(), column);
        erase(valor());
        type(valor(), value);
        click(find<QPushButton>(screen.get(), QStringLiteral("btnFiltra")));
    }
    // The names the grid shows, in order.
    QStringList names()
    {
        QStringList out;
        // The names are read from the dataset behind the grid, not from the view. An inactive
        // dataset yields an empty list, which the filter-off tests rely on.
        HeldResult *rows = find<DatasetGrid>(screen.get(), QStringLiteral("DBGrid1"))->dataset();
        if (!rows->active())
            return out;
        for (int i = 0; i < rows->recordCount(); ++i)
            out << rows->fieldAt(i, rows->columnIndex(QStringLiteral("Nome"))).asString();
        return out;
    }
    HeldResult &couriers() { return modules().DMMOTOQUEIRO().cdsTodosMotoqueirosATivos; }

    std::unique_ptr<TfrmMotoqueiro> screen;
};

TEST_P(CourierListTest, OffersTheTextColumnsOfTheListInItsOrder)
{
    open();
    QStringList items;
    for (int i = 0; i < criterio()->count(); ++i)
        items << criterio()->itemText(i);
    EXPECT_EQ(items, (QStringList{"Nome", "Endereco", "Numero", "Complemento", "Bairro", "Cidade", "UF", "Telefone",
                                  "Celular", "Estado_Civel", "Veiculo_Ano", "Placa", "Cor", "Documentacao", "Modelo",
                                  "Turno"}));
    // The combo starts empty, so no filter runs until a column is chosen.
    EXPECT_TRUE(criterio()->currentText().isEmpty());
    EXPECT_EQ(total(), QStringLiteral("Total"));
    // Every working courier, read at start-up; the one who left is not there.
    EXPECT_EQ(names().size(), 6);
    EXPECT_FALSE(names().contains(QStringLiteral("JOAQUIM SAIU")));
}

TEST_P(CourierListTest, FiltersAColumnByTheBeginningOfItsValueInAnyCaseAndCountsThem)
{
    open();
    filter(QStringLiteral("Nome"), QStringLiteral("jo"));
    EXPECT_EQ(names(), (QStringList{"JOSE ALVES", "JOAO PEREIRA", "Jorge Lima"}));
    // The typed value is upper-cased and matched as a prefix against the upper-cased column: "jo"
    // becomes Upper(Nome) like'JO%'.
    EXPECT_EQ(couriers().filter(), QStringLiteral("Upper(Nome) like'JO%'"));
    EXPECT_EQ(total(), QStringLiteral("3 motoqueiros"));

    filter(QStringLiteral("Turno"), QStringLiteral("noi"));
    EXPECT_EQ(names(), (QStringList{"JOAO PEREIRA", "Jorge Lima"}));
    filter(QStringLiteral("Bairro"), QStringLiteral("boa v"));
    EXPECT_EQ(names(), QStringList{"JOAO PEREIRA"});
    // The count label uses the singular only for one courier; zero takes the plural, as the next
    // check shows.
    EXPECT_EQ(total(), QStringLiteral("1 motoqueiro"));
    // A quote typed is part of the text, not of the expression.
    filter(QStringLiteral("Nome"), QStringLiteral("d'a"));
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(total(), QStringLiteral("0 motoqueiros"));
}

TEST_P(CourierListTest, AnEmptyCriterionOrValueLeavesTheGridAsItWas)
{
    open();
    filter(QStringLiteral("Nome"), QStringLiteral("jo"));
    const QStringList shown = names();
    // With an empty criterion or an empty value, the filter, the rows and the count must all stay
    // as the "jo" filter left them.
    for (const auto &[column, value] : {std::pair{"", "pedro"}, std::pair{"Nome", ""}}) {
        filter(QLatin1String(column), QLatin1String(value));
        EXPECT_EQ(names(), shown) << column << "/" << value;
        EXPECT_EQ(couriers().filter(), QStringLiteral("Upper(Nome) like'JO%'"));
        EXPECT_EQ(total(), QStringLiteral("3 motoqueiros"));
    }
}

TEST_P(CourierListTest, ACriterionThatIsNoColumnIsRefusedByTheList)
{
    open();
    messages.expectError(QStringLiteral("cdsTodosMotoqueirosATivos: Field 'Apelido' not found"));
    filter(QStringLiteral("Apelido"), QStringLiteral("jo"));
    // verify confirms that the expected error was actually shown; all six couriers remain.
    messages.verify();
    EXPECT_EQ(names().size(), 6);
}

TEST_P(CourierListTest, DesativaFiltroEmptiesTheGridAndTheNextFilterReadsTheCouriersAgain)
{
    open();
    filter(QStringLiteral("Nome"), QStringLiteral("jo"));
    // In this screen the switch is a push button. It closes the dataset and clears its filter.
    click(find<QPushButton>(screen.get(), QStringLiteral("lbldesativafiltro1")));
    EXPECT_FALSE(couriers().active());
    EXPECT_FALSE(couriers().filtered());
    EXPECT_TRUE(names().isEmpty());
    EXPECT_TRUE(total().isEmpty());

    // A name changed meanwhile by another seat is found by the next filter.
    db().exec(QStringLiteral("update tb_motoqueiro set Nm_Motoqueiro = 'JONAS PEDREIRA' where Nr_Matricula = 1005"));
    // The closed dataset is read again by the next filter, so courier 1005's new name is found and
    // the count rises to 4.
    filter(QStringLiteral("Nome"), QStringLiteral("jo"));
    EXPECT_EQ(names(), (QStringList{"JOSE ALVES", "JOAO PEREIRA", "Jorge Lima", "JONAS PEDREIRA"}));
    EXPECT_EQ(total(), QStringLiteral("4 motoqueiros"));
}

TEST_P(CourierListTest, NomeEmptiesTheGridAndTheListKeepsItsStateToTheNextOpening)
{
    open();
    filter(QStringLiteral("Nome"), QStringLiteral("jo"));
    // The dataset belongs to the module, not the screen, so its filter outlives the screen; only
    // the count label starts over.
    screen.reset();
    // Opened again: the filter still holds, the count starts again.
    open();
    EXPECT_EQ(names().size(), 3);
    EXPECT_EQ(total(), QStringLiteral("Total"));
    // ac_cNome closes the dataset, and the next opening does not reopen it, so the grid stays
    // empty.
    find<QAction>(screen.get(), QStringLiteral("ac_cNome"))->trigger();
    EXPECT_FALSE(couriers().active());
    EXPECT_TRUE(names().isEmpty());
    screen.reset();
    open();
    EXPECT_TRUE(names().isEmpty());
}

RV_BOTH_BACKENDS(CourierListTest);
