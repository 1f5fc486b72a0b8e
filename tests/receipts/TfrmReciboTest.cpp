// The receipt screen offscreen: the client looked up by telephone, the words
// of the amount at each keystroke, the filled copy handed to the desktop, and
// the buttons that empty and leave the screen.
#include "DocxFiles.h"

#include "receipts/TfrmRecibo.h"
#include "app/Screens.h"
#include "forms/AbreFormModal.h"
#include "tests/support/ScreenTest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The hash of the shipped template is empty when the file is missing. It is taken before and after
// a fill to show the screen never writes the template.
QByteArray shippedTemplateHash()
{
    QFile f(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("modelo.docx")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TfrmReciboTest : public ScreenTest {
protected:
    // The seed holds one city, one neighbourhood, two streets and two clients, at 32221111 and
    // 32222222.
    void seed(ContractDatabase &db) override
    {
        db.exec(QStringLiteral("insert into cidade (id_cidade, cidade, Uf) values (10, 'FORTALEZA', 'CE')"));
        db.exec(QStringLiteral("insert into bairro (ID_BAIRRO, BAIRRO) values (10, 'CENTRO')"));
        const QString street = QStringLiteral(
            "insert into logradouro (ID_LOGRADOURO, LOGRADOURO, NOME_LOGRADOURO, ID_BAIRRO, BAIRRO_INICIO, CIDADE,"
            " UF, CEP, id_cidade) values (?, ?, ?, 10, 'CENTRO', 'FORTALEZA', 'CE', '60000-000', 10)");
        db.exec(street, {20, "RUA", "DAS FLORES"});
        // QVariant() binds NULL, so street 21 has no kind.
        db.exec(street, {21, QVariant(), "SEM TIPO"}); // a street whose kind is not known
        const QString client = QStringLiteral(
            "insert into cliente (TELEFONE, NOME, ID_LOGRADOURO, NUMERO, COMPLEMENTO, ANTIGA, ID_BAIRRO, ID_CIDADE,"
            " UF, CEP, ID_CATEGORIA, ID_USUARIO) values (?, ?, ?, ?, null, null, 10, 10, 'CE', ?, 1, 1)");
        // The client's CEP 60000-100 differs from the street's 60000-000; the expected fields show
        // the client's CEP is used.
        db.exec(client, {32221111, "M&M DOCES", 20, "120", "60000-100"});
        db.exec(client, {32222222, "JOAO SEM TIPO", 21, "7", "60000-200"});
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        loginAs(QStringLiteral("ATENDENTE"));
    }

    TfrmRecibo &open()
    {
        // The fixture owns the screen, so it lives past the test body and its visibility can be
        // checked after clicks.
        screen = std::make_unique<TfrmRecibo>(ctx());
        showWindow(screen.get());
        return *screen;
    }

    QLineEdit *edit(const char *name) { return find<QLineEdit>(screen.get(), QLatin1String(name)); }
    QPushButton *button(const char *name) { return find<QPushButton>(screen.get(), QLatin1String(name)); }
    QDateEdit *date(const char *name) { return find<QDateEdit>(screen.get(), QLatin1String(name)); }
    QString text(const char *name) { return edit(name)->text(); }

    // The client's fields, in the order of the screen's table.
    QStringList clientFields()
    {
        QStringList texts;
        for (const char *name : {"edtCliente", "edtLogradouro", "edtNomeLogradouro", "edtNumero", "edtCep",
                                 "edtBairro", "edtCidade", "edtuf"})
            texts << text(name);
        return texts;
    }

    // This is the same Recibos folder under the desktop's documents folder where issueReceipt
    // writes copies.
    QString receiptsFolder() { return QDir(desktop.documentsFolder()).filePath(QStringLiteral("Recibos")); }

    std::unique_ptr<TfrmRecibo> screen;
};

TEST_P(TfrmReciboTest, OpensEmptyWithBothDatesToday)
{
    TfrmRecibo &s = open();
    // The title is checked as the screen spells it, "Rebibo".
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Rebibo"));
    for (const char *name : {"edtTelefone", "edtCliente", "edtNomeLogradouro", "edtBairro", "edtCidade", "edtValor",
                             "edtuf", "edtExtenso", "edtNumero", "edtCep", "edtLogradouro"})
        EXPECT_TRUE(text(name).isEmpty()) << name;
    // Both dates are 2009-01-21, the day that also appears in the names of the issued copies.
    EXPECT_EQ(date("dtpDataVencimento")->date(), QDate(2009, 1, 21));
    EXPECT_EQ(date("dtpDatapagamento")->date(), QDate(2009, 1, 21));
    for (const char *choice : {"rbDinheiro", "rbCheque", "rbCartao"})
        EXPECT_FALSE(find<QRadioButton>(&s, QLatin1String(choice))->isChecked()) << choice;
    EXPECT_EQ(focused(), edit("edtTelefone"));
}

TEST_P(TfrmReciboTest, ARegisteredTelephoneFillsTheClientsFields)
{
    open();
    // Typing the whole registered number fills the client's fields.
    type(edit("edtTelefone"), QStringLiteral("32221111"));
    EXPECT_EQ(clientFields(), (QStringList{"M&M DOCES", "RUA", "DAS FLORES", "120", "60000-100", "CENTRO",
                                           "FORTALEZA", "CE"}));

    // A number of nobody changes nothing; a client whose street has no kind
    // leaves the kind as it was.
    type(edit("edtTelefone"), QStringLiteral("9"));
    // Typing "9" appends to the number, giving 322211119, which matches nobody, so the fields
    // stay.
    EXPECT_EQ(clientFields()[0], QStringLiteral("M&M DOCES"));
    erase(edit("edtTelefone"));
    type(edit("edtTelefone"), QStringLiteral("32222222"));
    // The kind stays "RUA" from the previous client because street 21's kind is NULL.
    EXPECT_EQ(clientFields(), (QStringList{"JOAO SEM TIPO", "RUA", "SEM TIPO", "7", "60000-200", "CENTRO",
                                           "FORTALEZA", "CE"}));
}

TEST_P(TfrmReciboTest, TheWordsFollowTheAmountAtEachKeystroke)
{
    open();
    QLineEdit *valor = edit("edtValor");
    // Each key is appended to the amount. After the comma, the words change only with the cents,
    // and a third decimal such as "9" changes nothing.
    const struct {
        const char *key;
        const char *words;
    } keys[] = {
        {"2", "DOIS REAIS "},
        {"3", "VINTE E TRÊS REAIS "},
        {"4", "DUZENTOS E TRINTA E QUATRO REAIS "},
        {"5", "DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS "},
        {",", "DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS "},
        {"6", "DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA CENTAVOS "},
        {"7", "DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA E SETE CENTAVOS "},
        {"9", "DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA E SETE CENTAVOS "},
    };
    for (const auto &k : keys) {
        type(valor, QLatin1String(k.key));
        EXPECT_EQ(text("edtExtenso"), utf8(k.words)) << valor->text().toStdString();
    }
    // Emptied: no words and nothing said.
    erase(valor);
    EXPECT_EQ(text("edtExtenso"), QString());
    EXPECT_TRUE(messages.requests().isEmpty());

    // Exact to the cent.
    type(valor, QStringLiteral("2,1"));
    // "2,1" reads as ten cents, not one.
    EXPECT_EQ(text("edtExtenso"), QStringLiteral("DOIS REAIS E DEZ CENTAVOS "));
    erase(valor);
    type(valor, QStringLiteral("0,53"));
    // With a zero reais part, only the cents are written, spelled CINQÜENTA.
    EXPECT_EQ(text("edtExtenso"), utf8("CINQÜENTA E TRÊS CENTAVOS "));
}

TEST_P(TfrmReciboTest, AnAmountThatDoesNotFitIsRefusedAndTheWordsStay)
{
    open();
    QLineEdit *valor = edit("edtValor");
    // 100000000000000 is one hundred trillion, which still fits.
    type(valor, QStringLiteral("100000000000000"));
    const QString words = utf8("CEM TRILHÕES DE REAIS ");
    EXPECT_EQ(text("edtExtenso"), words);

    messages.expectError(utf8("O valor do recibo não pode chegar a um quatrilhão de reais: o maior valor escrito por "
                              "extenso é 999.999.999.999.999,99."));
    // Appending "0" makes one quadrillion. It is refused with the error expected above, and the
    // earlier words stay.
    type(valor, QStringLiteral("0"));
    EXPECT_EQ(text("edtExtenso"), words);

    erase(valor);
    type(valor, QStringLiteral("12"));
    // A dot is no decimal separator here; "12." fails to parse, and the words stay at those for
    // 12.
    messages.expectError(QStringLiteral("'12.' is not a valid floating point value"));
    type(valor, QStringLiteral("."));
    EXPECT_EQ(text("edtExtenso"), QStringLiteral("DOZE REAIS "));

    erase(valor);
    // The expected errors are listed in the order they appear: "-" alone fails to parse, then "-5"
    // is refused as negative, and the words are left empty.
    messages.expectError(QStringLiteral("'-' is not a valid floating point value"));
    messages.expectError(utf8("O valor do recibo não pode ser negativo."));
    type(valor, QStringLiteral("-5"));
    EXPECT_EQ(text("edtExtenso"), QString());
}

TEST_P(TfrmReciboTest, ReciboFillsANewCopyOfTheTemplateAndOpensIt)
{
    const QByteArray templateHash = shippedTemplateHash();
    ASSERT_FALSE(templateHash.isEmpty()) << "no modelo.docx beside the test";
    open();
    type(edit("edtTelefone"), QStringLiteral("32221111"));
    // The expected text later shows the amount written as typed, "R$ 1,5", and the words UM REAL E
    // CINQÜENTA CENTAVOS.
    type(edit("edtValor"), QStringLiteral("1,5"));
    date("dtpDataVencimento")->setDate(QDate(2009, 2, 5));
    click(button("btnRecibo"));

    // The copy is named from the client's name, with & kept, and the moment of issue.
    const QString copy = QDir(receiptsFolder()).filePath(QStringLiteral("Recibo M&M DOCES 2009-01-21 10-00-00.docx"));
    ASSERT_EQ(desktop.opened, QStringList{copy});
    const QByteArray document = readPackage(copy)[QStringLiteral("word/document.xml")];
    const QString filled = paragraphTexts(document).join(QLatin1Char('\n'));
    // In the filled text, the street's kind and name are joined with a blank, and the city and UF
    // with " - ".
    for (const char *value : {"M&M DOCES", "RUA DAS FLORES", "120", "CENTRO", "FORTALEZA - CE", "60000-100",
                              "R$ 1,5", "UM REAL E CINQÜENTA CENTAVOS", "05/02/2009", "21/01/2009"})
        EXPECT_TRUE(filled.contains(utf8(value))) << value << "\n" << filled.toStdString();
    EXPECT_FALSE(filled.contains(QLatin1String("<%"))) << filled.toStdString();
    EXPECT_TRUE(document.contains("M&amp;M DOCES"));
    EXPECT_EQ(shippedTemplateHash(), templateHash);
    // After issuing, the screen stays open and no message is shown.
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_P(TfrmReciboTest, ACopyThatCannotBeOpenedIsNamedForTheUser)
{
    open();
    type(edit("edtTelefone"), QStringLiteral("32222222"));
    // Opening the copy fails, so the warning below names the copy's native path while the copy
    // stays on disk.
    desktop.opens = false;
    const QString copy =
        QDir(receiptsFolder()).filePath(QStringLiteral("Recibo JOAO SEM TIPO 2009-01-21 10-00-00.docx"));
    messages.expect(MessageIcon::Warning,
                    utf8("O recibo foi gravado, mas não foi possível abri-lo.\nAbra-o pelo editor de textos; o arquivo "
                         "é:\n%1")
                        .arg(QDir::toNativeSeparators(copy)));
    click(button("btnRecibo"));
    EXPECT_EQ(desktop.opened, QStringList{copy});
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_P(TfrmReciboTest, LimpaEmptiesTheScreen)
{
    TfrmRecibo &s = open();
    type(edit("edtTelefone"), QStringLiteral("32221111"));
    type(edit("edtValor"), QStringLiteral("10"));
    click(find<QRadioButton>(&s, QStringLiteral("rbCheque")));
    // The payment date is moved off today so that the reset to 2009-01-21 can be seen.
    date("dtpDatapagamento")->setDate(QDate(2009, 3, 1));
    click(button("btnLimpa"));
    for (const char *name : {"edtTelefone", "edtCliente", "edtNomeLogradouro", "edtBairro", "edtCidade", "edtValor",
                             "edtuf", "edtExtenso", "edtNumero", "edtCep", "edtLogradouro"})
        EXPECT_TRUE(text(name).isEmpty()) << name;
    for (const char *choice : {"rbDinheiro", "rbCheque", "rbCartao"})
        EXPECT_FALSE(find<QRadioButton>(&s, QLatin1String(choice))->isChecked()) << choice;
    EXPECT_EQ(date("dtpDatapagamento")->date(), QDate(2009, 1, 21));
    EXPECT_EQ(focused(), edit("edtTelefone"));
    EXPECT_TRUE(messages.requests().isEmpty());
}

TEST_P(TfrmReciboTest, SairAsksBeforeLeaving)
{
    open();
    // The last argument is the answer given. No keeps the screen open; the same question answered
    // Yes closes it.
    const ExpectedMessage question{MessageIcon::Question, QStringLiteral("Sair"),
                                   QStringLiteral("Confirma a saida do Recibo ?"),
                                   QList<MessageButton>{MessageButton::Yes, MessageButton::No}, MessageButton::No};
    messages.expect(question);
    click(button("btnSair"));
    EXPECT_TRUE(screen->isVisible());
    ExpectedMessage yes = question;
    yes.answer = MessageButton::Yes;
    messages.expect(yes);
    click(button("btnSair"));
    EXPECT_FALSE(screen->isVisible());
}

// The menu opens the screen by its kind.
TEST_P(TfrmReciboTest, IsRegisteredUnderItsKind)
{
    // The screen is opened through the registry by its class name. onModal checks the title and
    // closes the dialog so that AbreFormModal returns.
    registerScreens(ctx().screens);
    bool seen = false;
    onModal<TfrmRecibo>([&seen](TfrmRecibo &d) {
        seen = d.windowTitle() == QLatin1String("Rebibo");
        d.close();
    });
    AbreFormModal(ctx(), QStringLiteral("TfrmRecibo"));
    EXPECT_TRUE(seen);
}

RV_BOTH_BACKENDS(TfrmReciboTest);
