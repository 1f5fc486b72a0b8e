// The receipt document: placeholders replaced in the text of the body, the
// headers and the footers (also when split across runs), values escaped, the
// template never written, the copy handed to the desktop, and the template
// the program ships.
#include "DocxFiles.h"

#include "receipts/ReceiptDocument.h"
#include "data/Errors.h"
#include "tests/support/RecordingDesktop.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The body follows the shape of a real document part: the paragraphs, then an empty w:sectPr,
// inside w:document/w:body.
QByteArray body(const QString &paragraphs)
{
    return wordPart("document", QStringLiteral("<w:body>%1<w:sectPr/></w:body>").arg(paragraphs));
}

// An unreadable file gives an empty array, so a comparison with templateBytes fails instead of
// throwing.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The keys mix capitals on purpose; the "written in other capitals" case expects <%CLIENTE%> and
// <%Valor%> to match them.
const QList<Placeholder> Values = {
    {QStringLiteral("<%Cliente%>"), QStringLiteral("ANA")},
    {QStringLiteral("<%Bairro%>"), QStringLiteral("CENTRO")},
    {QStringLiteral("<%valor%>"), QStringLiteral("12,50")},
};

// Every field of a receipt, with a name that needs escaping.
ReceiptFields sampleFields()
{
    ReceiptFields f;
    // The name holds all five XML-special characters, &, <, >, " and ', so each escape shows in
    // the written part.
    f.cliente = QStringLiteral("M&M <DOCES> \"LTDA\" 'ME'");
    f.logradouro = QStringLiteral("RUA");
    f.endereco = QStringLiteral("DAS FLORES");
    f.numero = QStringLiteral("120");
    f.bairro = QStringLiteral("CENTRO");
    f.cidade = QStringLiteral("FORTALEZA");
    f.uf = QStringLiteral("CE");
    f.cep = QStringLiteral("60000-000");
    f.valor = QStringLiteral("2345,67");
    // The words end in a blank, as the screen produces them, so the expected texts also check that
    // trailing blanks survive.
    f.extenso = utf8("DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA E SETE CENTAVOS ");
    // The expected texts later show these dates as dd/MM/yyyy: 05/02/2009 and 21/01/2009.
    f.dataVencimento = QDate(2009, 2, 5);
    f.dataPagamento = QDate(2009, 1, 21);
    return f;
}

} // namespace

TEST(FillPart, PlaceholdersAreReplacedWhereverTheirTextIs)
{
    // texts gives one string per w:p in the order the paragraphs begin. The "not joined across
    // paragraphs" case shows that a placeholder is assembled only within one paragraph.
    const struct {
        const char *name;
        const char *paragraphs;  // inside w:body
        QStringList texts;       // what a reader sees afterwards
    } cases[] = {
        {"one run", "<w:p><w:r><w:t>De &lt;%Cliente%&gt;.</w:t></w:r></w:p>", {"De ANA."}},
        {"twice in a run, two in a paragraph",
         "<w:p><w:r><w:t>&lt;%Cliente%&gt; e &lt;%Cliente%&gt;, &lt;%Bairro%&gt;</w:t></w:r></w:p>",
         {"ANA e ANA, CENTRO"}},
        {"split across two runs, with a spelling mark between",
         "<w:p><w:r><w:t xml:space=\"preserve\">Nome: &lt;%Cli</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
         "<w:r><w:rPr><w:b/></w:rPr><w:t>ente%&gt; fim</w:t></w:r></w:p>",
         {"Nome: ANA fim"}},
        {"split across three runs",
         "<w:p><w:r><w:t>&lt;</w:t></w:r><w:r><w:t>%Bair</w:t></w:r><w:r><w:t>ro%&gt;</w:t></w:r></w:p>",
         {"CENTRO"}},
        {"written in other capitals", "<w:p><w:r><w:t>&lt;%CLIENTE%&gt; &lt;%Valor%&gt;</w:t></w:r></w:p>",
         {"ANA 12,50"}},
        {"in two paragraphs",
         "<w:p><w:r><w:t>&lt;%valor%&gt;</w:t></w:r></w:p><w:p><w:r><w:t>R$ &lt;%valor%&gt;</w:t></w:r></w:p>",
         {"12,50", "R$ 12,50"}},
        {"not joined across paragraphs",
         "<w:p><w:r><w:t>&lt;%Cli</w:t></w:r></w:p><w:p><w:r><w:t>ente%&gt;</w:t></w:r></w:p>",
         {"<%Cli", "ente%>"}},
        {"tabs and tables are no text elements",
         "<w:tbl><w:tr><w:tc><w:p><w:r><w:tab/><w:t>&lt;%Bairro%&gt;</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
         {"\tCENTRO"}},
        {"a paragraph inside a text box",
         "<w:p><w:r><w:t>A &lt;%Cliente%&gt;</w:t></w:r><w:r><w:pict><w:txbxContent><w:p><w:r><w:t>&lt;%Bai"
         "</w:t></w:r><w:r><w:t>rro%&gt;</w:t></w:r></w:p></w:txbxContent></w:pict></w:r><w:r><w:t> fim</w:t>"
         "</w:r></w:p>",
         {"A ANA fim", "CENTRO"}},
        {"unknown placeholders stay", "<w:p><w:r><w:t>&lt;%Outro%&gt;</w:t></w:r></w:p>", {"<%Outro%>"}},
    };
    for (const auto &c : cases) {
        const QByteArray filled = fillPart(body(utf8(c.paragraphs)), Values);
        QStringList expected;
        for (const QString &t : c.texts)
            expected << t;
        // A failure prints the case name and the filled XML.
        EXPECT_EQ(paragraphTexts(filled), expected) << c.name << "\n" << filled.toStdString();
    }
}

TEST(FillPart, ValuesAreEscapedAndKeepTheirBlanks)
{
    // The first value has a blank at each end. The second value is itself placeholder text.
    const QList<Placeholder> values = {{QStringLiteral("<%Cliente%>"), QStringLiteral(" M&M <x> \"a\" 'b' ")},
                                       {QStringLiteral("<%Extenso%>"), QStringLiteral("<%Cliente%>")}};
    const QByteArray filled =
        fillPart(body(QStringLiteral("<w:p><w:r><w:t>[&lt;%Cli</w:t></w:r><w:r><w:t>ente%&gt;]</w:t></w:r></w:p>"
                                     "<w:p><w:r><w:t>&lt;%Extenso%&gt;</w:t></w:r></w:p>")),
                 values);
    EXPECT_TRUE(filled.contains("M&amp;M &lt;x&gt; &quot;a&quot; &apos;b&apos;")) << filled.toStdString();
    // The first w:t, which now holds the joined text, is expected to carry xml:space="preserve",
    // although the template's w:t had none.
    EXPECT_TRUE(filled.contains("<w:t xml:space=\"preserve\">[ M&amp;M")) << filled.toStdString();
    // A value is not searched again for placeholders.
    EXPECT_EQ(paragraphTexts(filled),
              (QStringList{QStringLiteral("[ M&M <x> \"a\" 'b' ]"), QStringLiteral("<%Cliente%>")}));
}

TEST(FillPart, APartWithoutPlaceholdersComesBackAsItWas)
{
    // The &amp; and the numeric reference &#233; would change form if the part were parsed and
    // written again; byte equality shows it is returned untouched.
    const QByteArray part = body(QStringLiteral("<w:p><w:r><w:t>Sem &amp; nada &#233;</w:t></w:r></w:p>"));
    EXPECT_EQ(fillPart(part, Values), part);
}

TEST(FillPart, OtherPrefixesOfTheNamespaceAreFollowed)
{
    // The doc prefix is bound to the WordprocessingML namespace instead of w, and the placeholder
    // is split across two runs.
    const QByteArray part = "<doc:document xmlns:doc=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                            "<doc:body><doc:p><doc:r><doc:t>&lt;%Cli</doc:t></doc:r><doc:r><doc:t>ente%&gt;</doc:t>"
                            "</doc:r></doc:p></doc:body></doc:document>";
    EXPECT_EQ(paragraphTexts(fillPart(part, Values)), QStringList{QStringLiteral("ANA")});
}

class FillDocumentTest : public ::testing::Test {
protected:
    // The template holds a body, a header, a footer, a footnotes part that also uses a
    // placeholder, and a binary image, so tests can see which parts are filled and which are
    // copied.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        templateFile = dir.filePath(QStringLiteral("modelo.docx"));
        // Every placeholder; <%Cidade%> twice, <%Cliente%> split across two runs.
        QString paragraphs = QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">Recebi de &lt;%Cli</w:t></w:r>"
                                            "<w:r><w:rPr><w:b/></w:rPr><w:t>ente%&gt;</w:t></w:r></w:p>");
        // receiptPlaceholders is called with empty fields only to get the placeholder texts.
        // mid(2, size-4) strips the delimiters, so "<%Bairro%>" gives "Bairro". toHtmlEscaped
        // makes the placeholder valid XML text.
        for (const Placeholder &p : receiptPlaceholders({}))
            if (p.text != QLatin1String("<%Cliente%>"))
                paragraphs += QStringLiteral("<w:p><w:r><w:t>%1=%2</w:t></w:r></w:p>")
                                  .arg(p.text.mid(2, p.text.size() - 4), p.text.toHtmlEscaped());
        // This paragraph makes <%Cidade%> appear twice in the body.
        paragraphs += QStringLiteral("<w:p><w:r><w:t>&lt;%Cidade%&gt;, &lt;%DataPagamento%&gt;</w:t></w:r></w:p>");
        writePackage(templateFile,
                     {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                      {QStringLiteral("word/document.xml"), body(paragraphs)},
                      {QStringLiteral("word/header1.xml"),
                       wordPart("hdr", QStringLiteral("<w:p><w:r><w:t>&lt;%Cliente%&gt;</w:t></w:r></w:p>"))},
                      {QStringLiteral("word/footer2.xml"),
                       wordPart("ftr", QStringLiteral("<w:p><w:r><w:t>&lt;%valor%&gt;</w:t></w:r></w:p>"))},
                      {QStringLiteral("word/footnotes.xml"),
                       wordPart("footnotes", QStringLiteral("<w:p><w:r><w:t>&lt;%valor%&gt;</w:t></w:r></w:p>"))},
                      {QStringLiteral("word/media/image1.png"), QByteArray("\x89PNG\r\n\x1a\n\0\1\2", 11)}});
        // This snapshot is compared later to show the template file is never written.
        templateBytes = fileBytes(templateFile);
    }

    QTemporaryDir dir;
    QString templateFile;
    QByteArray templateBytes;
    RecordingDesktop desktop;
};

TEST_F(FillDocumentTest, TheCopyHasEveryPlaceholderReplacedAndTheTemplateIsUnchanged)
{
    const QString copy = dir.filePath(QStringLiteral("recibo.docx"));
    fillDocument(templateFile, copy, receiptPlaceholders(sampleFields()));

    // fillDocument must leave the template byte for byte as SetUp wrote it.
    EXPECT_EQ(fileBytes(templateFile), templateBytes);
    const QMap<QString, QByteArray> parts = readPackage(copy);
    const QMap<QString, QByteArray> before = readPackage(templateFile);
    // The copy must hold the same part names as the template.
    EXPECT_EQ(parts.keys(), before.keys());
    // The first paragraph had <%Cliente%> split across a plain run and a bold run. In the other
    // lines, the name before "=" keeps the placeholder's own capitals while the value is filled.
    EXPECT_EQ(paragraphTexts(parts[QStringLiteral("word/document.xml")]),
              (QStringList{
                  utf8("Recebi de M&M <DOCES> \"LTDA\" 'ME'"),
                  QStringLiteral("logradouro=RUA"),
                  QStringLiteral("Endereco=DAS FLORES"),
                  QStringLiteral("Numero=120"),
                  QStringLiteral("Bairro=CENTRO"),
                  QStringLiteral("Cidade=FORTALEZA"),
                  QStringLiteral("Uf=CE"),
                  QStringLiteral("cep=60000-000"),
                  QStringLiteral("valor=2345,67"),
                  utf8("Extenso=DOIS MIL, TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA E SETE CENTAVOS "),
                  QStringLiteral("datavencimento=05/02/2009"),
                  QStringLiteral("DataPagamento=21/01/2009"),
                  QStringLiteral("FORTALEZA, 21/01/2009"),
              }));
    // In the raw bytes, the name appears in its escaped form.
    EXPECT_TRUE(parts[QStringLiteral("word/document.xml")].contains("M&amp;M &lt;DOCES&gt; &quot;LTDA&quot; &apos;ME&apos;"));
    EXPECT_EQ(paragraphTexts(parts[QStringLiteral("word/header1.xml")]),
              QStringList{utf8("M&M <DOCES> \"LTDA\" 'ME'")});
    // footer2.xml is filled, while footnotes.xml, which also holds <%valor%>, is checked below to
    // be unchanged.
    EXPECT_EQ(paragraphTexts(parts[QStringLiteral("word/footer2.xml")]), QStringList{QStringLiteral("2345,67")});
    // Parts other than the body, headers and footers are copied as they are.
    for (const char *kept : {"[Content_Types].xml", "word/footnotes.xml", "word/media/image1.png"})
        EXPECT_EQ(parts[QLatin1String(kept)], before[QLatin1String(kept)]) << kept;
}

TEST_F(FillDocumentTest, TheDesktopOpensTheCopyAndATemplateThatIsNotThereOpensNothing)
{
    // This moment appears in the copy's name as 2009-01-21 10-00-00.
    const QDateTime at(QDate(2009, 1, 21), QTime(10, 0, 0));
    ReceiptFields fields = sampleFields();
    // The characters / : ? do not appear in the file name, while the document text keeps them.
    fields.cliente = QStringLiteral("MARIA/JOSÉ: SILVA?");
    // The template is looked up as modelo.docx in dir, the file SetUp wrote.
    const IssuedReceipt first = issueReceipt(dir.path(), desktop, fields, at);
    const QString receipts = QDir(desktop.documentsFolder()).filePath(QStringLiteral("Recibos"));
    EXPECT_EQ(first.file, QDir(receipts).filePath(utf8("Recibo MARIA JOSÉ SILVA 2009-01-21 10-00-00.docx")));
    EXPECT_TRUE(first.opened);
    EXPECT_EQ(desktop.opened, QStringList{first.file});
    EXPECT_EQ(paragraphTexts(readPackage(first.file)[QStringLiteral("word/document.xml")]).first(),
              utf8("Recebi de MARIA/JOSÉ: SILVA?"));

    // A second press in the same second: a second copy, the first one kept.
    desktop.opens = false;
    const IssuedReceipt second = issueReceipt(dir.path(), desktop, fields, at);
    // A copy name that is already taken gets " (2)" before the extension.
    EXPECT_EQ(second.file, QDir(receipts).filePath(utf8("Recibo MARIA JOSÉ SILVA 2009-01-21 10-00-00 (2).docx")));
    EXPECT_FALSE(second.opened);
    EXPECT_EQ(desktop.opened, (QStringList{first.file, second.file}));
    EXPECT_TRUE(QFile::exists(first.file));
    EXPECT_EQ(fileBytes(templateFile), templateBytes);

    // No template: said so, nothing written, nothing opened.
    QTemporaryDir empty;
    desktop.opened.clear();
    try {
        // empty holds no modelo.docx.
        issueReceipt(empty.path(), desktop, fields, at);
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        // The message names the missing modelo.docx with native separators.
        EXPECT_EQ(e.text(), utf8("O modelo do recibo não foi encontrado: %1")
                                .arg(QDir::toNativeSeparators(QDir(empty.path()).filePath("modelo.docx"))));
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
    // The folder still holds only the two earlier copies, so the failed call wrote nothing.
    EXPECT_EQ(QDir(receipts).entryList(QDir::Files).size(), 2);
}

TEST_F(FillDocumentTest, OnlyTheOlderFormatIsNamedWithWhatToDo)
{
    QTemporaryDir old;
    const QString doc = QDir(old.path()).filePath(QStringLiteral("modelo.doc"));
    // Only a file named modelo.doc is present. The error names that file and says to save it as
    // modelo.docx.
    QFile::copy(templateFile, doc);
    try {
        issueReceipt(old.path(), desktop, sampleFields(), QDateTime(QDate(2009, 1, 21), QTime(10, 0)));
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), utf8("O modelo do recibo está no formato antigo do Word (%1), que o programa não preenche. "
                                 "Abra-o no editor de textos e salve-o como documento do Word (.docx) com o nome "
                                 "modelo.docx na mesma pasta.")
                                .arg(QDir::toNativeSeparators(doc)));
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(FillDocumentTest, ATemplateThatIsNoDocumentLeavesNoCopy)
{
    const QString copy = dir.filePath(QStringLiteral("recibo.docx"));
    const QString text = dir.filePath(QStringLiteral("texto.docx"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is plain text with a .docx name, so it is not a zip package.
    f.write("<%Cliente%> is plain text");
    f.close();
    EXPECT_THROW(fillDocument(text, copy, Values), Error);
    // A failed fill must leave no copy behind.
    EXPECT_FALSE(QFile::exists(copy));

    const QString noBody = dir.filePath(QStringLiteral("sem-corpo.docx"));
    // This is a valid zip with no word/document.xml, which fillDocument also refuses.
    writePackage(noBody, {{QStringLiteral("[Content_Types].xml"), "<Types/>"}});
    EXPECT_THROW(fillDocument(noBody, copy, Values), Error);
    EXPECT_FALSE(QFile::exists(copy));
}

// The template installed beside the executable holds every placeholder, and
// a filled copy has none left, in well-formed parts.
TEST(ShippedTemplate, HoldsTheTwelvePlaceholdersAndFillsCompletely)
{
    // The shipped template is looked for in the directory of the test executable.
    const QString shipped = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("modelo.docx"));
    ASSERT_TRUE(QFile::exists(shipped)) << shipped.toStdString();
    QString text;
    for (const auto &[name, data] : readPackage(shipped).asKeyValueRange())
        if (name.startsWith(QLatin1String("word/")) && name.endsWith(QLatin1String(".xml")))
            text += paragraphTexts(data).join(QLatin1Char('\n'));
    for (const Placeholder &p : receiptPlaceholders({}))
        EXPECT_TRUE(text.contains(p.text)) << p.text.toStdString();

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("recibo.docx"));
    fillDocument(shipped, copy, receiptPlaceholders(sampleFields()));
    QString filled;
    for (const auto &[name, data] : readPackage(copy).asKeyValueRange())
        if (name.endsWith(QLatin1String(".xml")) && name.startsWith(QLatin1String("word/")))
            filled += paragraphTexts(data).join(QLatin1Char('\n'));
    // No delimiter is left, and the due date shows as 05/02/2009.
    EXPECT_FALSE(filled.contains(QLatin1String("<%"))) << filled.toStdString();
    EXPECT_FALSE(filled.contains(QLatin1String("%>"))) << filled.toStdString();
    EXPECT_TRUE(filled.contains(QLatin1String("05/02/2009"))) << filled.toStdString();
}
