/*
 * Drives the client registration dialog against both database backends: it seeds three cities,
 * three neighbourhoods, two streets and two clients whose telephones share a prefix, so typing
 * digit by digit meets BETO (3222) on the way to ANA (32221111). A recording main-window link
 * supplies the telephone the dialog reads as it opens and counts the telephones handed back and
 * the focus requests made after a registration. The form helper reads the fifteen edits in tab
 * order, ending with the four hidden ids, and client reads the stored columns in the same order
 * the expectations list them. Lookup fields are filled through choose, which types into the
 * emptied edit and leaves it with Tab so the highlighted list entry is taken.
 */
#include "clients/TfrmCadCliente.h"

#include "app/Screens.h"
#include "forms/AbreFormModal.h"
#include "forms/MainWindowLink.h"
#include "data/Query.h"
#include "tests/support/ScreenTest.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

// The main window as the registration screen sees it: a telephone to copy
// and a record of what was handed back.
class RecordingMainWindow final : public MainWindowLink {
public:
    // Read by telephone(); open sets it before the dialog is built, since the dialog asks for it
    // while opening.
    QString telephoneText;
    QStringList handedBack;
    // Counts focusRequester calls; a registration that closes the dialog makes exactly one.
    int requesterFocused = 0;

    QString telephone() const override { return telephoneText; }
    void handBackTelephone(const QString &telephone) override { handedBack << telephone; }
    void focusRequester() override { ++requesterFocused; }
    void reloadRentedRadios() override {}
};

// The title expected on message boxes that tests check in full.
const QString AppTitle = QStringLiteral("Ravelto");

} // namespace

class TfrmCadClienteTest : public ScreenTest {
protected:
    void seed(ContractDatabase &db) override
    {
        // CAMPINA GRANDE and CAMPINAS share a prefix, which lets the city tests show which of two
        // matching entries is taken.
        for (const QVariantList &row : QList<QVariantList>{{10, "CAMPINAS", "SP"},
                                                          {11, "CAMPINA GRANDE", "PB"},
                                                          {12, "SALVADOR", "BA"}})
            db.exec(QStringLiteral("insert into cidade (id_cidade, cidade, Uf) values (?, ?, ?)"), row);
        for (const QVariantList &row : QList<QVariantList>{{10, "CENTRO"}, {11, "JARDIM"}, {12, "VILA NOVA"}})
            db.exec(QStringLiteral("insert into bairro (ID_BAIRRO, BAIRRO) values (?, ?)"), row);
        // Each street carries its neighbourhood, city, state and postal code, which choosing the
        // street copies into the form.
        db.exec(QStringLiteral("insert into logradouro (ID_LOGRADOURO, LOGRADOURO, NOME_LOGRADOURO, ID_BAIRRO,"
                               " BAIRRO_INICIO, CIDADE, UF, CEP, id_cidade) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {20, "RUA", "RUA DAS FLORES", 11, "JARDIM", "SALVADOR", "BA", "40000-000", 12});
        db.exec(QStringLiteral("insert into logradouro (ID_LOGRADOURO, LOGRADOURO, NOME_LOGRADOURO, ID_BAIRRO,"
                               " BAIRRO_INICIO, CIDADE, UF, CEP, id_cidade) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {21, "AV", "AVENIDA BRASIL", 10, "CENTRO", "CAMPINAS", "SP", "13000-000", 10});
        const QString insert = QStringLiteral(
            "insert into cliente (TELEFONE, NOME, ID_LOGRADOURO, NUMERO, COMPLEMENTO, ANTIGA, ID_BAIRRO, ID_CIDADE,"
            " UF, CEP, ID_CATEGORIA, ID_USUARIO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // ANA has no complement, BETO (whose number begins ANA's) no old street name.
        db.exec(insert, {32221111, "ANA", 21, "100", QVariant(), "X", 10, 10, "SP", "13000-000", 1, 1});
        // BETO's telephone 3222 is the first four digits of ANA's, and BETO has category 2 and
        // street 20 where ANA has 1 and 21.
        db.exec(insert, {3222, "BETO", 20, "5", "CASA", QVariant(), 11, 12, "BA", "40000-000", 2, 1});
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        // Id 2 is what new rows store as ID_USUARIO, while ANA's own row keeps 1; updates leave
        // that column alone.
        loginAs(QStringLiteral("ATENDENTE")); // id 2
        ctx().mainLink = &main;
    }

    // The screen opened with the main window's telephone.
    TfrmCadCliente &open(const QString &telephone = {})
    {
        main.telephoneText = telephone;
        screen = std::make_unique<TfrmCadCliente>(ctx());
        showWindow(screen.get());
        return *screen;
    }

    QLineEdit *edit(const char *name) { return find<QLineEdit>(screen.get(), QLatin1String(name)); }
    QListWidget *list(const char *name) { return find<QListWidget>(screen.get(), QLatin1String(name)); }
    QPushButton *button(const char *name) { return find<QPushButton>(screen.get(), QLatin1String(name)); }
    // Empty when the list has no current item, so a missing highlight compares as an empty text.
    QString highlighted(const char *listName)
    {
        const QListWidgetItem *item = list(listName)->currentItem();
        return item ? item->text() : QString();
    }

    // The visible fields, in tab order, then the four ids.
    QStringList form()
    {
        QStringList texts;
        for (const char *name : {"edtTelefone", "edtNome", "edtNome_logradouro", "edtNumero", "edtAntiga",
                                 "edtComplemento", "edtBairro", "edtCidade", "edtUF", "edtCep", "edt_ct_telefone",
                                 "edt_id_logradouro", "edt_id_bairro", "edt_idCidade", "edt_id_ct_telefone"})
            texts << edit(name)->text();
        return texts;
    }

    // The stored columns of a client, as text; empty when there is no row.
    QStringList client(int telefone)
    {
        // The :t placeholder is bound by name; the result has at most one row because TELEFONE is
        // what an insert of a duplicate is refused on.
        const RowSet rows = db().open(QStringLiteral("select * from cliente where TELEFONE = :t"), {{"t", telefone}});
        QStringList texts;
        if (rows.isEmpty())
            return texts;
        for (const char *column : {"NOME", "ID_LOGRADOURO", "NUMERO", "COMPLEMENTO", "ANTIGA", "ID_BAIRRO",
                                   "ID_CIDADE", "UF", "CEP", "ID_CATEGORIA", "ID_USUARIO"})
            texts << fieldOf(rows, 0, QLatin1String(column)).asString();
        return texts;
    }

    int clientCount() { return db().scalar(QStringLiteral("select count(*) from cliente")).toInt(); }

    // Every street added here is in SALVADOR, BA, city 12, with postal code 40000-000; only kind,
    // name and neighbourhood vary.
    void addStreet(int id, const char *kind, const QString &name, int bairro, const QString &bairroName)
    {
        db().exec(QStringLiteral("insert into logradouro (ID_LOGRADOURO, LOGRADOURO, NOME_LOGRADOURO, ID_BAIRRO,"
                                 " BAIRRO_INICIO, CIDADE, UF, CEP, id_cidade) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, kind, name, bairro, bairroName, "SALVADOR", "BA", "40000-000", 12});
    }
    // Added clients all get number 1, city 12, category 1 and user 1.
    void addClient(int telefone, const char *nome, int street, int bairro)
    {
        db().exec(QStringLiteral("insert into cliente (TELEFONE, NOME, ID_LOGRADOURO, NUMERO, ID_BAIRRO, ID_CIDADE,"
                                 " UF, CEP, ID_CATEGORIA, ID_USUARIO) values (?, ?, ?, '1', ?, 12, 'BA', '40000-000', 1, 1)"),
                  {telefone, nome, street, bairro});
    }

    // Choose a list entry as the attendant does: type into the lookup edit
    // (emptied first) and leave it with Tab.
    void choose(const char *editName, const QString &typed)
    {
        QLineEdit *e = edit(editName);
        // Erasing first makes the typed text the whole field instead of an addition to what a
        // record left there.
        erase(e);
        type(e, typed);
        pressTab();
    }

    RecordingMainWindow main;
    std::unique_ptr<TfrmCadCliente> screen;
};

// ANA as the form shows her: no complement, category RESIDENCIAL, then ids street 21,
// neighbourhood 10, city 10 and category 1.
const QStringList AnaOnTheForm{
    "32221111", "ANA", "AVENIDA BRASIL", "100", "X", "", "CENTRO", "CAMPINAS", "SP", "13000-000", "RESIDENCIAL",
    "21",       "10",  "10",            "1"};

TEST_P(TfrmCadClienteTest, AKnownNumberFillsTheFormBeforeTheListsAreLoaded)
{
    open(QStringLiteral("32221111"));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Cadastro de Cliente"));
    // The dialog starts on the telephone field even when it opens with a known number.
    EXPECT_EQ(focused(), edit("edtTelefone"));
    EXPECT_EQ(form(), AnaOnTheForm);
    for (const char *name : {"lstlogradouro", "lstBairro", "lstcidade", "lstCATEGORIATELEFONE"}) {
        EXPECT_FALSE(list(name)->isVisible()) << name;
        EXPECT_GT(list(name)->count(), 0) << name;
        // The lists are loaded after the record fills the form, so no entry is made current for
        // ANA's street, neighbourhood, city or category.
        EXPECT_EQ(list(name)->currentRow(), -1) << name; // filled after the record came in
    }
    // Sorted by the lists themselves.
    EXPECT_EQ(list("lstcidade")->item(0)->text(), QStringLiteral("CAMPINA GRANDE"));

    // Nothing highlighted: leaving the neighbourhood, city and category takes
    // nothing, and the ids stay those of the record.
    focus(edit("edtBairro"));
    // Focus passes through each field without Tab, so leaving one with no highlighted entry
    // changes neither its text nor its id.
    focus(edit("edtCidade"));
    focus(edit("edt_ct_telefone"));
    focus(edit("edtCep"));
    EXPECT_EQ(form(), AnaOnTheForm);

    // The street says so and keeps the focus.
    focus(edit("edtNome_logradouro"));
    // A warning with a single Yes button, answered Yes.
    messages.expect(ExpectedMessage{MessageIcon::Warning, AppTitle, QStringLiteral("Nome do logradouro invalido"),
                                    QList<MessageButton>{MessageButton::Yes}, MessageButton::Yes});
    pressTab();
    messages.verify();
    // After the warning the focus stays on the street and the form keeps ANA's data, ids included.
    EXPECT_EQ(focused(), edit("edtNome_logradouro"));
    EXPECT_EQ(form(), AnaOnTheForm);
}

TEST_P(TfrmCadClienteTest, AnotherClientLoadedAfterOpeningHighlightsTheListEntries)
{
    open(QStringLiteral("32221111"));
    // End moves the cursor off the selection; four Backspaces then shorten 32221111 to 3222, which
    // is BETO's number.
    pressKey(Qt::Key_End); // entering the field selected the whole number
    for (int i = 0; i < 4; ++i)
        pressKey(Qt::Key_Backspace); // 3222, BETO
    // BETO is loaded after the lists exist, so each is highlighted; street entries read as name,
    // then kind and neighbourhood in parentheses.
    EXPECT_EQ(highlighted("lstlogradouro"), QStringLiteral("RUA DAS FLORES (RUA, JARDIM)"));
    EXPECT_EQ(highlighted("lstBairro"), QStringLiteral("JARDIM"));
    EXPECT_EQ(highlighted("lstcidade"), QStringLiteral("SALVADOR"));
    // BETO's category 2 is shown as COMERCIAL.
    EXPECT_EQ(highlighted("lstCATEGORIATELEFONE"), QStringLiteral("COMERCIAL"));
    EXPECT_FALSE(list("lstlogradouro")->isVisible());
    focus(edit("edtNome_logradouro"));
    pressTab(); // the street is taken without a warning
    // With a highlighted entry, Tab takes the street and moves on to the number instead of
    // warning.
    EXPECT_EQ(focused(), edit("edtNumero"));
    EXPECT_EQ(edit("edt_id_logradouro")->text(), QStringLiteral("20"));
}

TEST_P(TfrmCadClienteTest, TypingDigitByDigitFillsTheFormForEveryNumberThatIsAClients)
{
    open();
    EXPECT_EQ(form(), QStringList(15, QString()));
    // Each digit triggers a lookup; at 3222 the whole form, ids included, becomes BETO's.
    type(edit("edtTelefone"), QStringLiteral("3222"));
    EXPECT_EQ(form(), (QStringList{"3222", "BETO", "RUA DAS FLORES", "5", "", "CASA", "JARDIM", "SALVADOR", "BA",
                                   "40000-000", "COMERCIAL", "20", "11", "12", "2"}));
    // 3222111 matches nobody, so BETO's data stays rather than being cleared.
    type(edit("edtTelefone"), QStringLiteral("111"));
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("BETO")); // 3222111 is nobody's
    // 32221111 is ANA's; every field with a value in her row replaces BETO's, but her NULL
    // complement leaves CASA.
    type(edit("edtTelefone"), QStringLiteral("1"));
    // ANA's NULL complement leaves BETO's in place.
    EXPECT_EQ(form(), (QStringList{"32221111", "ANA", "AVENIDA BRASIL", "100", "X", "CASA", "CENTRO", "CAMPINAS", "SP",
                                   "13000-000", "RESIDENCIAL", "21", "10", "10", "1"}));
    for (const char *name : {"lstlogradouro", "lstBairro", "lstcidade", "lstCATEGORIATELEFONE"})
        EXPECT_FALSE(list(name)->isVisible()) << name;
}

TEST_P(TfrmCadClienteTest, ANewNumberKeepsThePreviousDataWhichCadastrarStoresForTheLoggedInUser)
{
    open(QStringLiteral("32221111"));
    // 32221111 becomes 3222111 and then 32221112, neither a client, so ANA's data stays under the
    // new number.
    pressKey(Qt::Key_End);
    pressKey(Qt::Key_Backspace);
    type(edit("edtTelefone"), QStringLiteral("2"));
    QStringList expected = AnaOnTheForm;
    expected[0] = QStringLiteral("32221112");
    EXPECT_EQ(form(), expected);

    messages.expect(MessageIcon::Information, QStringLiteral("Cadastro realizado com sucesso !"));
    click(button("btnCadastrar"));
    // Stored with the logged-in user's id 2, not ANA's 1, and ANA's empty complement as an empty
    // text.
    EXPECT_EQ(client(32221112), (QStringList{"ANA", "21", "100", "", "X", "10", "10", "SP", "13000-000", "1", "2"}));
    EXPECT_EQ(main.handedBack, QStringList{"32221112"});
    // Registering hands the new number back, asks for the requester's focus once, and closes the
    // dialog as accepted.
    EXPECT_EQ(main.requesterFocused, 1);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
}

// From the menu: an empty form filled through the lists, opened and closed
// as the main window opens it.
TEST_P(TfrmCadClienteTest, ANewClientRegisteredThroughTheListsFromTheScreensKind)
{
    // Registering the screens lets AbreFormModal build the dialog from its class name.
    registerScreens(ctx().screens);
    main.telephoneText.clear();
    // The callback is set up before AbreFormModal because the modal call only returns once the
    // dialog has closed.
    onModal<TfrmCadCliente>([this](TfrmCadCliente &d) {
        auto e = [&d](const char *name) { return find<QLineEdit>(&d, QLatin1String(name)); };
        type(e("edtTelefone"), QStringLiteral("55556666"));
        pressEnter();
        // Typed in lower case, stored as CARLA.
        type(e("edtNome"), QStringLiteral("carla"));
        pressEnter();
        // "av" plus Enter takes AVENIDA BRASIL, which brings neighbourhood 10, city 10, SP and
        // 13000-000 with it.
        type(e("edtNome_logradouro"), QStringLiteral("av"));
        pressEnter();
        type(e("edtNumero"), QStringLiteral("7"));
        // "cel" highlights the category whose id is 3.
        type(e("edt_ct_telefone"), QStringLiteral("cel"));
        pressEnter();
        EXPECT_EQ(e("edt_id_ct_telefone")->text(), QStringLiteral("3"));
        messages.expect(QStringLiteral("Cadastro realizado com sucesso !"));
        click(find<QPushButton>(&d, QStringLiteral("btnCadastrar")));
    });
    EXPECT_EQ(AbreFormModal(ctx(), QStringLiteral("TfrmCadCliente")), QDialog::Accepted);
    // Neither complement nor old street name was typed, so both are stored empty.
    EXPECT_EQ(client(55556666),
              (QStringList{"CARLA", "21", "7", "", "", "10", "10", "SP", "13000-000", "3", "2"}));
    EXPECT_EQ(main.handedBack, QStringList{"55556666"});
}

TEST_P(TfrmCadClienteTest, RequiredFieldsAreNamedInTheOrderTheFormDeclaresThem)
{
    open(QStringLiteral("32221111"));
    // Erasing removes one digit at a time, so passing through 3222 loads BETO before the field is
    // empty.
    erase(edit("edtTelefone")); // passing 3222 loads BETO on the way
    erase(edit("edtNome"));
    // The missing fields are named in the order the form declares them, Nome before Telefone, each
    // ended by a carriage return.
    messages.expectError(QString::fromUtf8("Os Seguintes campos são requeridos para conclusão do pedido : \r"
                                           "Nome\rTelefone\r"));
    click(button("btnCadastrar"));
    // Still the two seeded clients: nothing was inserted.
    EXPECT_EQ(clientCount(), 2);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(main.handedBack.isEmpty());
}

TEST_P(TfrmCadClienteTest, ARefusedInsertShowsTheDatabasesErrorAndKeepsTheScreenAsItWas)
{
    open(QStringLiteral("32221111")); // already registered
    // No expected text: the wording comes from the database and differs between backends.
    messages.expect(ExpectedMessage{MessageIcon::Error, AppTitle, std::nullopt, QList<MessageButton>{MessageButton::Ok}});
    click(button("btnCadastrar"));
    messages.verify();
    const QString error = messages.requests().last().text;
    // Either wording is accepted, covering both backends' messages for a repeated key.
    EXPECT_TRUE(error.contains(QStringLiteral("unique"), Qt::CaseInsensitive)
                || error.contains(QStringLiteral("duplicate"), Qt::CaseInsensitive))
        << error.toStdString();
    EXPECT_TRUE(screen->isVisible());
    // A refused insert leaves the form as loaded, hands nothing back and requests no focus.
    EXPECT_EQ(form(), AnaOnTheForm);
    EXPECT_TRUE(main.handedBack.isEmpty());
    EXPECT_EQ(main.requesterFocused, 0);
    EXPECT_EQ(clientCount(), 2);
}

TEST_P(TfrmCadClienteTest, AnIdNeverTakenFromItsListIsRefusedUntilTheEntryIsTaken)
{
    open();
    type(edit("edtTelefone"), QStringLiteral("55556666"));
    type(edit("edtNome"), QStringLiteral("DORA"));
    choose("edtNome_logradouro", QStringLiteral("RUA"));
    type(edit("edtNumero"), QStringLiteral("9"));
    // "xyz" matches no category, so leaving the field leaves its id empty.
    choose("edt_ct_telefone", QStringLiteral("xyz")); // matches no category
    EXPECT_EQ(edit("edt_id_ct_telefone")->text(), QString());

    // The empty category id cannot be read as an integer, and this is the error shown; no row is
    // written and the dialog stays open.
    messages.expectError(QStringLiteral("'' is not a valid integer value"));
    click(button("btnCadastrar"));
    messages.verify();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("DORA"));
    EXPECT_TRUE(main.handedBack.isEmpty());
    EXPECT_TRUE(client(55556666).isEmpty());

    // Taking RES fills id 1 and the same click then succeeds.
    choose("edt_ct_telefone", QStringLiteral("RES"));
    messages.expect(QStringLiteral("Cadastro realizado com sucesso !"));
    click(button("btnCadastrar"));
    EXPECT_EQ(client(55556666),
              (QStringList{"DORA", "20", "9", "", "", "11", "12", "BA", "40000-000", "1", "2"}));
    EXPECT_EQ(main.handedBack, QStringList{"55556666"});
}

TEST_P(TfrmCadClienteTest, ANumberTypedWithALeadingZeroIsHandedBackAsStored)
{
    open(QStringLiteral("32221111"));
    erase(edit("edtTelefone"));
    // The leading zero is typed but the telephone is stored as the integer 1234567.
    type(edit("edtTelefone"), QStringLiteral("01234567"));
    messages.expect(QStringLiteral("Cadastro realizado com sucesso !"));
    click(button("btnCadastrar"));
    EXPECT_FALSE(client(1234567).isEmpty());
    // What is handed back is the stored number, without its zero.
    EXPECT_EQ(main.handedBack, QStringList{"1234567"});
}

TEST_P(TfrmCadClienteTest, AtualizarRewritesEverythingButTelephoneAndUserAndKeepsTheScreenOpen)
{
    open(QStringLiteral("32221111"));
    erase(edit("edtNome"));
    type(edit("edtNome"), QStringLiteral("ANA MARIA"));
    // Choosing RUA takes RUA DAS FLORES, which replaces ANA's neighbourhood, city, state and
    // postal code with the street's.
    choose("edtNome_logradouro", QStringLiteral("RUA"));
    erase(edit("edtNumero"));
    type(edit("edtNumero"), QStringLiteral("200"));
    erase(edit("edtAntiga"));
    type(edit("edtAntiga"), QStringLiteral("Y"));
    type(edit("edtComplemento"), QStringLiteral("FUNDOS"));
    choose("edt_ct_telefone", QStringLiteral("CEL"));

    messages.expect(MessageIcon::Information, QStringLiteral("Cliente atualizado com sucesso !"));
    click(button("btnAtualizar"));
    // Everything typed is written, but ID_USUARIO stays ANA's 1 rather than the logged-in user's
    // 2.
    const QStringList updated{"ANA MARIA", "20", "200", "FUNDOS", "Y", "11", "12", "BA", "40000-000", "3", "1"};
    EXPECT_EQ(client(32221111), updated);
    // Updating neither closes the dialog nor hands the number back.
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(edit("edtNome")->text(), QStringLiteral("ANA MARIA"));
    EXPECT_TRUE(main.handedBack.isEmpty());

    // A number nobody has: nothing changes, and the screen says it did.
    erase(edit("edtTelefone"));
    type(edit("edtTelefone"), QStringLiteral("99998888"));
    erase(edit("edtNome"));
    type(edit("edtNome"), QStringLiteral("OUTRA"));
    messages.expect(QStringLiteral("Cliente atualizado com sucesso !"));
    click(button("btnAtualizar"));
    EXPECT_EQ(client(32221111), updated);
    EXPECT_TRUE(client(99998888).isEmpty());
    EXPECT_EQ(clientCount(), 2);
}

TEST_P(TfrmCadClienteTest, AStreetBringsItsNeighbourhoodPostalCodeCityAndStateAndTheCityKeepsItsTypedText)
{
    open();
    // VILA completes to VILA NOVA, with its id 12.
    choose("edtBairro", QStringLiteral("VILA"));
    EXPECT_EQ(edit("edtBairro")->text(), QStringLiteral("VILA NOVA"));
    EXPECT_EQ(edit("edt_id_bairro")->text(), QStringLiteral("12"));
    // CAMPINAS follows CAMPINA GRANDE and wins; the edit keeps what was typed.
    choose("edtCidade", QStringLiteral("campina"));
    EXPECT_EQ(edit("edtCidade")->text(), QStringLiteral("CAMPINA"));
    EXPECT_EQ(edit("edt_idCidade")->text(), QStringLiteral("10"));
    EXPECT_EQ(edit("edtUF")->text(), QStringLiteral("SP"));
    EXPECT_FALSE(list("lstcidade")->isVisible());
    // A postal code typed by hand, which choosing a street overwrites below.
    type(edit("edtCep"), QStringLiteral("99999-999"));

    // The street replaces the neighbourhood, postal code, city and state chosen or typed before
    // with its own.
    choose("edtNome_logradouro", QStringLiteral("rua"));
    EXPECT_EQ(edit("edtNome_logradouro")->text(), QStringLiteral("RUA DAS FLORES"));
    const QStringList streetColumns{edit("edt_id_logradouro")->text(), edit("edtBairro")->text(),
                                    edit("edt_id_bairro")->text(),     edit("edtCep")->text(),
                                    edit("edtCidade")->text(),         edit("edt_idCidade")->text(),
                                    edit("edtUF")->text()};
    EXPECT_EQ(streetColumns, (QStringList{"20", "JARDIM", "11", "40000-000", "SALVADOR", "12", "BA"}));
    for (const char *name : {"lstlogradouro", "lstBairro", "lstcidade"})
        EXPECT_FALSE(list(name)->isVisible()) << name;
    // The neighbourhood list's highlight moves to the street's neighbourhood, so leaving that
    // field would take JARDIM again.
    EXPECT_EQ(highlighted("lstBairro"), QStringLiteral("JARDIM"));
}

TEST_P(TfrmCadClienteTest, TelephoneAndNumberTakeDigitsOnlyAndTypedLettersAreUpperCase)
{
    open();
    // Letters, dashes and spaces are dropped as typed, leaving the eight digits.
    type(edit("edtTelefone"), QStringLiteral("12a3-b4 5678"));
    EXPECT_EQ(edit("edtTelefone")->text(), QStringLiteral("12345678"));
    // A ninth digit is refused, so eight is the most the field holds.
    type(edit("edtTelefone"), QStringLiteral("9")); // a ninth digit
    EXPECT_EQ(edit("edtTelefone")->text(), QStringLiteral("12345678"));
    // Enter moves the focus to the next field, here the name.
    pressEnter();
    EXPECT_EQ(focused(), edit("edtNome"));
    // Lower-case letters, accented ones too, appear upper-cased.
    type(edit("edtNome"), QString::fromUtf8("joão"));
    EXPECT_EQ(edit("edtNome")->text(), QString::fromUtf8("JOÃO"));
    type(edit("edtNumero"), QStringLiteral("1a,2 b"));
    EXPECT_EQ(edit("edtNumero")->text(), QStringLiteral("12"));
    type(edit("edtComplemento"), QStringLiteral("fundos"));
    EXPECT_EQ(edit("edtComplemento")->text(), QStringLiteral("FUNDOS"));
    // The state can only be set by choosing a city or street.
    EXPECT_TRUE(edit("edtUF")->isReadOnly());
}

TEST_P(TfrmCadClienteTest, LimparEmptiesTheFormAndForgetsTheListHighlights)
{
    open(QStringLiteral("32221111"));
    erase(edit("edtBairro"));
    // Typing highlights the first matching neighbourhood, JARDIM for "JAR".
    type(edit("edtBairro"), QStringLiteral("JAR"));
    EXPECT_EQ(highlighted("lstBairro"), QStringLiteral("JARDIM"));
    click(button("btnLimpar"));
    // All fifteen fields are emptied, the hidden ids included, and focus returns to the telephone.
    EXPECT_EQ(form(), QStringList(15, QString()));
    EXPECT_EQ(focused(), edit("edtTelefone"));

    // Passing the emptied neighbourhood takes nothing.
    focus(edit("edtBairro"));
    // After Limpar the neighbourhood list has no current entry, so leaving the empty field takes
    // none.
    focus(edit("edtCep"));
    EXPECT_EQ(edit("edtBairro")->text(), QString());
    EXPECT_EQ(edit("edt_id_bairro")->text(), QString());
}

TEST_P(TfrmCadClienteTest, WithoutAMainWindowTheScreenOpensEmptyAndStillClosesAfterARegistration)
{
    ctx().mainLink = nullptr;
    open();
    type(edit("edtTelefone"), QStringLiteral("3222"));
    pressKey(Qt::Key_Backspace);
    // Backspace turns 3222 into 322, which keeps BETO's data, and 3223 is nobody's, so BETO's data
    // is registered under 3223.
    type(edit("edtTelefone"), QStringLiteral("3")); // 3223, BETO's data
    messages.expect(QStringLiteral("Cadastro realizado com sucesso !"));
    click(button("btnCadastrar"));
    EXPECT_EQ(client(3223).value(0), QStringLiteral("BETO"));
    // With no main window nothing is handed back, yet a registration still closes the dialog.
    EXPECT_FALSE(screen->isVisible());
}

// A text longer than its field shows its beginning, whether the client's
// record or a chosen street put it there (the street's own name is what the
// attendant typed and completed there).
TEST_P(TfrmCadClienteTest, LongTextsShowFromTheirBeginning)
{
    const QString palmeiras = QString::fromUtf8("SÃO BENTO DAS PALMEIRAS");
    const QString desembargador = QString::fromUtf8("DESEMBARGADOR MANUEL ANTÔNIO DE ALBUQUERQUE MARANHÃO");
    db().exec(QStringLiteral("insert into bairro (ID_BAIRRO, BAIRRO) values (13, ?)"), {palmeiras});
    addStreet(24, "RUA", desembargador, 13, palmeiras);
    addClient(55550000, "CLARA", 24, 13);

    auto expectShownFromItsBeginning = [](QLineEdit *e, const char *when) {
        // The check only means something if the text is wider than its field, so that first
        // failing stops the lambda.
        ASSERT_GT(e->fontMetrics().horizontalAdvance(e->text()), e->width())
            << e->objectName().toStdString() << ": fits in its field";
        // grab() paints the edit, and painting is what scrolls the text to the cursor.
        e->grab(); // painting scrolls the text to where the cursor is
        EXPECT_EQ(e->cursorPosition(), 0) << e->objectName().toStdString() << ", " << when;
        // The cursor's left edge within the first quarter of the width means the text's beginning
        // is what is visible.
        EXPECT_LT(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), e->width() / 4)
            << e->objectName().toStdString() << ", " << when;
    };
    open(QStringLiteral("55550000"));
    // The smallest allowed size makes the fields narrow enough for these texts to overflow.
    screen->resize(screen->minimumSize());
    ASSERT_EQ(edit("edtBairro")->text(), palmeiras);
    expectShownFromItsBeginning(edit("edtNome_logradouro"), "the client's record");
    expectShownFromItsBeginning(edit("edtBairro"), "the client's record");

    click(button("btnLimpar"));
    // DESEMB completes to the street's full name, and choosing it also fills the neighbourhood.
    choose("edtNome_logradouro", QStringLiteral("DESEMB"));
    ASSERT_EQ(edit("edtNome_logradouro")->text(), desembargador);
    ASSERT_EQ(edit("edtBairro")->text(), palmeiras);
    expectShownFromItsBeginning(edit("edtBairro"), "the street chosen");
}

// Two streets of one name in different neighbourhoods: the list shows each
// one's kind and neighbourhood, and the one highlighted is the one taken.
TEST_P(TfrmCadClienteTest, OfTwoStreetsOfOneNameTheOneHighlightedIsTaken)
{
    const QString amaro = QString::fromUtf8("PROFESSOR JOSÉ AMARO");
    addStreet(22, "RUA", amaro, 10, QStringLiteral("CENTRO"));
    addStreet(23, "TRAVESSA", amaro, 12, QStringLiteral("VILA NOVA"));
    // DIANA lives on street 23, the TRAVESSA in VILA NOVA, not street 22 of the same name.
    addClient(3333, "DIANA", 23, 12);
    const QString travessaShown = amaro + QStringLiteral(" (TRAVESSA, VILA NOVA)");

    // A client of the TRAVESSA loaded with the lists present: the highlight is
    // on her own street, which leaving the street field takes again.
    open(QStringLiteral("32221111"));
    erase(edit("edtTelefone"));
    // 3333 is reached after the lists were loaded, so the highlight lands on DIANA's own street.
    type(edit("edtTelefone"), QStringLiteral("3333"));
    EXPECT_EQ(edit("edt_id_logradouro")->text(), QStringLiteral("23"));
    EXPECT_EQ(highlighted("lstlogradouro"), travessaShown);
    focus(edit("edtNome_logradouro"));
    // Tab takes the highlighted entry, so the id stays 23 instead of moving to the RUA of the same
    // name.
    pressTab();
    EXPECT_EQ(edit("edt_id_logradouro")->text(), QStringLiteral("23"));
    EXPECT_EQ(edit("edtBairro")->text(), QStringLiteral("VILA NOVA"));

    // A new client of the TRAVESSA, chosen by the keyboard.
    click(button("btnLimpar"));
    type(edit("edtTelefone"), QStringLiteral("55557777"));
    type(edit("edtNome"), QStringLiteral("ELISA"));
    type(edit("edtNome_logradouro"), amaro);
    // Typing the shared name highlights one of the two entries and the other follows it; which
    // comes first is not asserted.
    const QStringList both{highlighted("lstlogradouro"),
                           list("lstlogradouro")->item(list("lstlogradouro")->currentRow() + 1)->text()};
    EXPECT_TRUE(both.contains(travessaShown)) << both.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(both.contains(amaro + QStringLiteral(" (RUA, CENTRO)"))) << both.join(QLatin1Char('|')).toStdString();
    // Down moves to the next entry when the RUA came first.
    if (highlighted("lstlogradouro") != travessaShown)
        pressKey(Qt::Key_Down);
    EXPECT_EQ(highlighted("lstlogradouro"), travessaShown);
    pressTab();
    EXPECT_EQ(edit("edt_id_logradouro")->text(), QStringLiteral("23"));
    EXPECT_EQ(edit("edtBairro")->text(), QStringLiteral("VILA NOVA"));
    type(edit("edtNumero"), QStringLiteral("8"));
    choose("edt_ct_telefone", QStringLiteral("RES"));
    messages.expect(QStringLiteral("Cadastro realizado com sucesso !"));
    click(button("btnCadastrar"));
    // ELISA gets street 23's neighbourhood 12 and city 12.
    EXPECT_EQ(client(55557777), (QStringList{"ELISA", "23", "8", "", "", "12", "12", "BA", "40000-000", "1", "2"}));
}

RV_BOTH_BACKENDS(TfrmCadClienteTest);
