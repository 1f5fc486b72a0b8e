// The report engine without a database: project files, finding them, value
// formats, the project files the program ships, and the preview window.
#include "data/Errors.h"
#include "reports/engine/ProjectLocator.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportGenerator.h"
#include "reports/engine/ReportProject.h"
#include "reports/modules/ReportModules.h"
#include "reports/preview/ReportPreviewDialog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace rv;

namespace {

// Tests the report engine with no database. They cover reading project files, including where each
// fault is reported and which defaults apply, parsing summary expressions, and finding project
// files under a list of folders. They also check value formats and template expansion, and that
// the project files the program ships hold each module's reports with connections the module
// knows. Last, the preview window's page navigation and its saving as PDF. The helpers write files
// into temporary folders and turn a parsing failure into its message text.
void writeFile(const QString &path, const QByteArray &content)
{
    // The parent folders are made first, so a nested path such as RELATORIOS/x.rav can be written
    // into an empty temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT here only leaves this helper; the calling test keeps running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The text of any Error thrown while reading under the name "teste.rav" is returned, or an empty
// string when the project reads without error.
QString loadError(const QByteArray &json)
{
    try {
        ReportProject::fromJson(json, QStringLiteral("teste.rav"));
    } catch (const Error &e) {
        return e.text();
    }
    return {};
}

} // namespace

TEST(ReportProjectFile, FaultsNameTheFileAndThePlace)
{
    struct Case {
        const char *json;
        const char *message;
    };
    // Each case pairs a project with a fragment of the expected message. The fragment is searched
    // for, not matched whole.
    const Case cases[] = {
        {"{ \"reports\": [", "at character"},
        {"[]", "the file does not hold a report project"},
        {"{\"format\": \"outra-coisa\", \"reports\": []}", "format \"outra-coisa\""},
        {"{\"reports\": [{\"connection\": \"c\", \"columns\": [{\"field\": \"a\"}]}]}", "report 1 has no \"name\""},
        {"{\"reports\": [{\"name\": \"r\", \"columns\": [{\"field\": \"a\"}]}]}", "report \"r\": no \"connection\""},
        {"{\"reports\": [{\"name\": \"r\", \"connection\": \"c\", \"columns\": []}]}", "at least one column"},
        {"{\"reports\": [{\"name\": \"r\", \"connection\": \"c\", \"columns\": [{\"field\": \"a\", \"format\": \"moeda\"}]}]}",
         "column \"a\": unknown format \"moeda\""},
        {"{\"reports\": [{\"name\": \"r\", \"connection\": \"c\", \"columns\": [{\"field\": \"a\", \"total\": \"soma\"}]}]}",
         "unknown total \"soma\""},
        {"{\"reports\": [{\"name\": \"r\", \"connection\": \"c\", \"columns\": [{\"field\": \"a\", \"width\": 0}]}]}",
         "\"width\" must be greater than 0"},
        {"{\"reports\": [{\"name\": \"r\", \"connection\": \"c\", \"columns\": [{\"field\": \"a\"}], "
         "\"summary\": [{\"label\": \"x\", \"value\": \"sum(a) sum(b)\"}]}]}",
         "+ or - expected"},
        {"{\"reports\": [{\"name\": \"r\", \"connection\": \"c\", \"columns\": [{\"field\": \"a\"}], "
         "\"orientation\": \"deitado\"}]}",
         "portrait or landscape"},
        {"{\"reports\": [{\"name\": \"r\", \"connection\": \"c\", \"columns\": [{\"field\": \"a\"}]}, "
         "{\"name\": \"R\", \"connection\": \"c\", \"columns\": [{\"field\": \"a\"}]}]}",
         "two reports are named \"R\""},
    };
    for (const Case &c : cases) {
        const QString error = loadError(QByteArray(c.json));
        // Every message starts with the same header, then the quoted file name and a newline,
        // before the fault itself.
        EXPECT_TRUE(error.startsWith(QStringLiteral("The reporting project could not be read:\n\"teste.rav\"\n")))
            << c.json << " -> " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.json << " -> " << error.toStdString();
    }
}

TEST(ReportProjectFile, SummaryValuesAndDefaults)
{
    const ReportProject p = ReportProject::fromJson(
        "{\"company\": \"Empresa\", \"reports\": [{\"name\": \"rptX\", \"connection\": \"cnn\", "
        "\"columns\": [{\"field\": \"t\"}, {\"field\": \"v\", \"format\": \"currency\", \"total\": \"sum\"}],"
        "\"summary\": [{\"label\": \"Saldo\", \"value\": \"sum(r) - sum(d) + count\"}]}]}",
        QStringLiteral("x"));
    // "RPTx" finds "rptX", so lookup by report name ignores case.
    const ReportLayout *l = p.find(QStringLiteral("RPTx"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(p.company, QStringLiteral("Empresa"));
    // The defaults shown: portrait pages, a column's title taken from its field, plain columns
    // aligned left, and the currency column with a total aligned right.
    EXPECT_EQ(l->orientation, QPageLayout::Portrait);
    EXPECT_EQ(l->columns[0].title, QStringLiteral("t"));
    EXPECT_EQ(l->columns[0].alignment, Qt::AlignLeft);
    EXPECT_EQ(l->columns[1].alignment, Qt::AlignRight);
    ASSERT_EQ(l->summary.size(), 1);
    // "sum(r) - sum(d) + count" splits into three terms. The first has no sign written and counts
    // as +1, "- sum(d)" is -1, and a bare "count" has no field.
    const QList<SummaryTerm> &t = l->summary[0].terms;
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].sign, 1);
    EXPECT_EQ(t[0].field, QStringLiteral("r"));
    EXPECT_EQ(t[1].sign, -1);
    EXPECT_EQ(t[1].field, QStringLiteral("d"));
    EXPECT_EQ(t[2].aggregate, Aggregate::Count);
    EXPECT_TRUE(t[2].field.isEmpty());
    // Without a comparison inside the parentheses, a term takes every row (only is 0).
    for (const SummaryTerm &term : t)
        EXPECT_EQ(term.only, 0);
}

// The debits and the credits of one signed column, totalled apart.
TEST(ReportProjectFile, SummaryTermsOfTheRowsBelowOrAboveZero)
{
    // "count(v<0)" gives only -1 and "sum( VL_LANCAMENTO > 0 )" gives only 1. Blanks inside the
    // parentheses are allowed and the field keeps its case.
    const ReportProject p = ReportProject::fromJson(
        "{\"reports\": [{\"name\": \"r\", \"connection\": \"c\", \"columns\": [{\"field\": \"v\"}],"
        "\"summary\": [{\"label\": \"x\", \"value\": \"count(v<0) - sum( VL_LANCAMENTO > 0 ) + sum(v)\"}]}]}",
        QStringLiteral("x"));
    const QList<SummaryTerm> &t = p.find(QStringLiteral("r"))->summary[0].terms;
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].aggregate, Aggregate::Count);
    EXPECT_EQ(t[0].field, QStringLiteral("v"));
    EXPECT_EQ(t[0].only, -1);
    EXPECT_EQ(t[1].sign, -1);
    EXPECT_EQ(t[1].field, QStringLiteral("VL_LANCAMENTO"));
    EXPECT_EQ(t[1].only, 1);
    EXPECT_EQ(t[2].only, 0);
    // A comparison without a field name is refused for "sum".
    EXPECT_TRUE(loadError("{\"reports\": [{\"name\": \"r\", \"connection\": \"c\", \"columns\": [{\"field\": \"v\"}],"
                          "\"summary\": [{\"label\": \"x\", \"value\": \"sum(<0)\"}]}]}")
                    .contains(QStringLiteral("\"sum\" needs a field")));
}

TEST(ReportProjectFile, LocatedWithBackslashesAndAnyCaseThenBelowTheExecutable)
{
    // The folders are searched in list order: the current one first, then the program's.
    QTemporaryDir current;
    QTemporaryDir program;
    writeFile(current.filePath(QStringLiteral("RELATORIOS/rvFinanceiro.rav")), "{}");
    writeFile(program.filePath(QStringLiteral("RELATORIOS/pedidos.rav")), "{}");
    const QStringList folders{current.path(), program.path()};
    const QString financeiro = QDir(current.path()).filePath(QStringLiteral("RELATORIOS/rvFinanceiro.rav"));
    // Backslashes, forward slashes and any letter case all resolve to the file as it is named on
    // disk.
    EXPECT_EQ(locateProjectFile(QStringLiteral("RELATORIOS\\rvFinanceiro.rav"), folders), financeiro);
    EXPECT_EQ(locateProjectFile(QStringLiteral("relatorios\\RVFINANCEIRO.RAV"), folders), financeiro);
    EXPECT_EQ(locateProjectFile(QStringLiteral("Relatorios/rvfinanceiro.rav"), folders), financeiro);
    // A file missing from the first folder is found in the second.
    EXPECT_EQ(locateProjectFile(QStringLiteral("relatorios\\pedidos.rav"), folders),
              QDir(program.path()).filePath(QStringLiteral("RELATORIOS/pedidos.rav")));
    EXPECT_TRUE(locateProjectFile(QStringLiteral("RELATORIOS\\adm.rav"), folders).isEmpty());
    // A folder of the file's name is not the file.
    QDir(current.path()).mkpath(QStringLiteral("RELATORIOS/rvradio.rav"));
    // Only regular files count, so a folder carrying the file's name gives an empty result.
    EXPECT_TRUE(locateProjectFile(QStringLiteral("RELATORIOS\\rvradio.rav"), {current.path()}).isEmpty());
}

TEST(ReportFormats, ValuesAsReportsShowThem)
{
    struct Case {
        QVariant value;
        FieldKind kind;
        ValueFormat format;
        FormatPurpose purpose;
        const char *text;
    };
    // Print output adds "R$ " and thousand dots, while Data output leaves both out. -0,004 rounds
    // to zero and shows no minus sign.
    const Case cases[] = {
        {1234.5, FieldKind::Decimal, ValueFormat::Currency, FormatPurpose::Print, "R$ 1.234,50"},
        {-0.004, FieldKind::Decimal, ValueFormat::Currency, FormatPurpose::Print, "R$ 0,00"},
        {-0.004, FieldKind::Decimal, ValueFormat::Currency, FormatPurpose::Data, "0,00"},
        {1234567.891, FieldKind::Decimal, ValueFormat::Number, FormatPurpose::Print, "1.234.567,89"},
        {1234567.891, FieldKind::Decimal, ValueFormat::Number, FormatPurpose::Data, "1234567,89"},
        {qlonglong(32241234), FieldKind::Integer, ValueFormat::Automatic, FormatPurpose::Print, "32241234"},
        {12.0, FieldKind::Currency, ValueFormat::Automatic, FormatPurpose::Print, "R$ 12,00"},
        {QStringLiteral("2024/15/03 00:00:00"), FieldKind::Text, ValueFormat::Date, FormatPurpose::Print, "15/03/2024"},
        {QStringLiteral("2024/09/03 19:00:00"), FieldKind::Text, ValueFormat::DateTime, FormatPurpose::Print,
         "09/03/2024 19:00"},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), FieldKind::DateTime, ValueFormat::Automatic, FormatPurpose::Print,
         "01/03/2024"},
        {QDateTime(QDate(2024, 3, 1), QTime(8, 5)), FieldKind::DateTime, ValueFormat::Automatic, FormatPurpose::Print,
         "01/03/2024 08:05"},
        {QStringLiteral("não é data"), FieldKind::Text, ValueFormat::Date, FormatPurpose::Print, "não é data"},
        {QStringLiteral("CENTRO%"), FieldKind::Text, ValueFormat::Pattern, FormatPurpose::Print, "CENTRO"},
        {true, FieldKind::Boolean, ValueFormat::Automatic, FormatPurpose::Print, "Sim"},
        {QVariant(), FieldKind::Decimal, ValueFormat::Currency, FormatPurpose::Print, ""},
        // amounts, from their cents
        {QVariant::fromValue(Money::fromCents(123450)), FieldKind::Decimal, ValueFormat::Automatic,
         FormatPurpose::Print, "1.234,50"},
        {QVariant::fromValue(Money::fromCents(123450)), FieldKind::Currency, ValueFormat::Automatic,
         FormatPurpose::Print, "R$ 1.234,50"},
        {QVariant::fromValue(Money::fromCents(-500)), FieldKind::Decimal, ValueFormat::Currency,
         FormatPurpose::Print, "-R$ 5,00"},
        {QVariant::fromValue(Money::fromCents(999999999999)), FieldKind::Decimal, ValueFormat::Currency,
         FormatPurpose::Data, "9999999999,99"},
        {QVariant::fromValue(Money::fromCents(1250)), FieldKind::Decimal, ValueFormat::Integer, FormatPurpose::Print,
         "13"},
        {QVariant::fromValue(Money::fromCents(1250)), FieldKind::Decimal, ValueFormat::Text, FormatPurpose::Print,
         "12,5"},
    };
    for (const Case &c : cases) {
        // Each case starts from a default FormatSpec with only its format set.
        FormatSpec spec;
        spec.format = c.format;
        EXPECT_EQ(formatValue(c.value, c.kind, spec, c.purpose), QString::fromUtf8(c.text)) << c.text;
    }
    // The lookup knows only "ano"; every other name gives no value.
    const auto lookup = [](const QString &n) -> std::optional<QVariant> {
        if (n == QLatin1String("ano"))
            return QVariant(2024);
        return std::nullopt;
    };
    // A known placeholder is replaced and an unknown one is removed. Doubled braces give literal
    // braces, so "{{x}}" prints "{x}".
    EXPECT_EQ(expandTemplate(QStringLiteral("Ano: {ano} {desconhecido}{{x}}"), lookup), QStringLiteral("Ano: 2024 {x}"));
}

TEST(ReportProjectFile, TheShippedProjectsHoldEveryReportTheProgramRuns)
{
    // The modules that need no connection; the cash module's reports are run
    // against a database in the run tests.
    TRVMOTOQUEIRO motoqueiro;
    // These modules are built with no connection; only the cash module needs one to be built.
    TRVPEDIDOS pedidos;
    TrvRadio radio;
    TRMAdm adm;
    TDM_REL rel;
    struct Expect {
        ReportModule *module;
        QStringList reports;
    };
    // TDM_REL is expected to name no reports; its project file must still be found and its
    // connections known.
    const Expect expected[] = {
        {&motoqueiro, {QStringLiteral("rptextratodiaria"), QStringLiteral("rptMotoqueiroturno")}},
        {&pedidos, {QStringLiteral("rptpedidodata")}},
        {&radio, {QStringLiteral("rptradioausente")}},
        {&adm, {QStringLiteral("rptTbTrajeto"), QStringLiteral("rptRelbairroTurno"), QStringLiteral("rptvalefuncionario")}},
        {&rel, {}},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.module->moduleName().toStdString());
        // The module's project path includes the projects folder itself, so it is resolved from
        // the folder one level above.
        const QString path = locateProjectFile(e.module->projectFile(), {QStringLiteral(RAVELTO_REPORT_PROJECTS_DIR "/..")});
        ASSERT_FALSE(path.isEmpty()) << e.module->projectFile().toStdString();
        const ReportProject project = ReportProject::load(path);
        EXPECT_EQ(project.name, e.module->projectName());
        for (const QString &name : e.reports)
            EXPECT_NE(project.find(name), nullptr) << name.toStdString();
        // Each layout's connection must be one the module can answer, or generating that report
        // would find no data.
        for (const ReportLayout &l : project.reports)
            EXPECT_TRUE(e.module->hasConnection(l.connection)) << l.name.toStdString();
    }
    // The cash project is read straight from its path, since its module is not built here.
    const ReportProject cash = ReportProject::load(QStringLiteral(RAVELTO_REPORT_PROJECTS_DIR "/rvFinanceiro.rav"));
    EXPECT_EQ(cash.find(QStringLiteral("rptRelatorioCaixa"))->connection, QStringLiteral("RvDsCaixa"));
    EXPECT_EQ(cash.find(QStringLiteral("rptCaixaanual"))->connection, QStringLiteral("rvCnnCaixaAnual"));
}

TEST(ReportPreviewWindow, ShowsOnePageAtATimeAndSavesAsPdf)
{
    const ReportProject p = ReportProject::fromJson(
        "{\"reports\": [{\"name\": \"rptLongo\", \"connection\": \"c\", \"title\": \"Longo\", "
        "\"columns\": [{\"field\": \"a\"}]}]}",
        QStringLiteral("x"));
    // The report is generated with no data and gives one page. Appending two copies of it makes
    // three pages to navigate.
    ReportDocument doc = generateReport(*p.find(QStringLiteral("rptLongo")), nullptr, {});
    doc.pages.append(doc.pages.first());
    doc.pages.append(doc.pages.first());
    ReportTitles titles{QStringLiteral("Estado"), QStringLiteral("Consulta Pedido "), QStringLiteral("Consulta pedido")};

    ReportPreviewDialog dialog(doc, titles);
    dialog.show();
    // The window takes its title from the second of the three titles, trailing blank included.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Consulta Pedido "));
    auto *next = dialog.findChild<QToolButton *>(QStringLiteral("btnNext"));
    auto *first = dialog.findChild<QToolButton *>(QStringLiteral("btnFirst"));
    auto *last = dialog.findChild<QToolButton *>(QStringLiteral("btnLast"));
    auto *page = dialog.findChild<QSpinBox *>(QStringLiteral("spnPage"));
    auto *view = dialog.findChild<QLabel *>(QStringLiteral("pageView"));
    ASSERT_TRUE(next && first && last && page && view);
    // The page count label reads "de 3", and the first-page button is disabled while page 1 is
    // shown.
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblPages"))->text(), QStringLiteral("de 3"));
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(view->pixmap().isNull());
    // 100 percent: an A4 page is as wide as 210 mm on this screen.
    EXPECT_NEAR(view->width(), 210.0 / 25.4 * dialog.logicalDpiX(), 2.0);

    // Pages are numbered from 1. The buttons, the spin box and currentPage stay in step.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(dialog.currentPage(), 2);
    EXPECT_EQ(page->value(), 2);
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(dialog.currentPage(), 3);
    EXPECT_FALSE(next->isEnabled());
    // Setting the spin box alone moves the shown page.
    page->setValue(1);
    EXPECT_EQ(dialog.currentPage(), 1);

    QTemporaryDir out;
    EXPECT_TRUE(dialog.saveAsPdf(out.filePath(QStringLiteral("longo.pdf"))));
    EXPECT_GT(QFileInfo(out.filePath(QStringLiteral("longo.pdf"))).size(), 0);
    // A path inside missing folders fails to save, and the failure is shown in the status label
    // rather than thrown.
    EXPECT_FALSE(dialog.saveAsPdf(out.filePath(QStringLiteral("sem/pasta/longo.pdf"))));
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("lblStatus"))->text().startsWith(QStringLiteral("O arquivo não pôde ser gravado:")));
}
