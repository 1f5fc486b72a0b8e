/*
 * Gives a module its reports. Named data connections map each layout's connection to a function
 * that returns its held result. The project file is located and loaded on first use. Every public
 * path starts from layout(), which opens the project. From there, generate asks datasetOf for the
 * result and calls generateReport, then the document is shown in a preview or written as PDF.
 * exportCsv skips the document and writes the rows directly.
 */
#include "ReportModule.h"

#include "data/Errors.h"
#include "reports/engine/ProjectLocator.h"
#include "reports/engine/ReportGenerator.h"
#include "reports/engine/ReportPreview.h"
#include "reports/preview/QtReportPreview.h"
#include "data/Names.h"

namespace rv {

ReportModule::ReportModule(QString moduleName, QString projectName, QString projectFile, ReportTitles titles)
    : m_moduleName(std::move(moduleName))
    , m_projectName(std::move(projectName))
    , m_projectFile(std::move(projectFile))
    , m_titles(std::move(titles))
{
}

ReportModule::~ReportModule() = default;

// The first connection of that name decides. One declared without a function gives nullptr, which
// the generator prints as a report without rows.
HeldResult *ReportModule::dataset(const QString &connectionName) const
{
    for (const DataConnection &c : m_connections)
        if (sameName(c.name, connectionName))
            return c.dataset ? c.dataset() : nullptr;
    return nullptr;
}

bool ReportModule::hasConnection(const QString &connectionName) const
{
    for (const DataConnection &c : m_connections)
        if (sameName(c.name, connectionName))
            return true;
    return false;
}

void ReportModule::declareConnection(QString name, std::function<HeldResult *()> dataset)
{
    m_connections.append({std::move(name), std::move(dataset)});
}

// Replaces the function of the first connection of that name, or adds a connection when there is
// none.
void ReportModule::bind(const QString &name, std::function<HeldResult *()> dataset)
{
    for (DataConnection &c : m_connections)
        if (sameName(c.name, name)) {
            c.dataset = std::move(dataset);
            return;
        }
    m_connections.append({name, std::move(dataset)});
}

void ReportModule::openProject()
{
    // The project is loaded once and kept, so later calls return at once.
    if (m_project)
        return;
    const QString path = locateProjectFile(m_projectFile, projectSearchFolders());
    if (path.isEmpty())
        throw Error(QStringLiteral("The following reporting project does not exist:\n\"%1\"")
                        .arg(expectedProjectPath(m_projectFile)));
    m_project = ReportProject::load(path); // a file that cannot be read leaves the project closed
}

const ReportLayout *ReportModule::layout(const QString &reportName)
{
    if (m_projectFile.isEmpty())
        return nullptr; // a module without a project has no reports
    openProject();
    return m_project->find(reportName);
}

HeldResult *ReportModule::datasetOf(const ReportLayout &layout) const
{
    // A connection the module never declared is an error, unlike a declared one that has no
    // result.
    if (!hasConnection(layout.connection))
        throw Error(QStringLiteral("O relatório \"%1\" lê a conexão de dados \"%2\", que %3 não oferece.")
                        .arg(layout.name, layout.connection, m_moduleName));
    return dataset(layout.connection);
}

ReportDocument ReportModule::generate(const ReportLayout &layout, ReportPreview *progress)
{
    ReportContext context;
    // The company is blank when no project has been opened. m_now, when set, supplies the print
    // time in place of the clock.
    context.company = m_project ? m_project->company : QString();
    context.printTime = m_now ? m_now() : QDateTime::currentDateTime();
    if (progress)
        context.progress = [this, progress](int page) { progress->generating(m_titles, page); };
    // The preview hears generated() whether generation ends normally or throws, and any exception
    // is then rethrown unchanged.
    try {
        ReportDocument doc = generateReport(layout, datasetOf(layout), context);
        if (progress)
            progress->generated();
        return doc;
    } catch (...) {
        if (progress)
            progress->generated();
        throw;
    }
}

ReportPreview &ReportModule::preview()
{
    // A preview held in m_preview takes precedence; otherwise one QtReportPreview is made on first
    // use and reused.
    if (m_preview)
        return *m_preview;
    if (!m_window)
        m_window = std::make_unique<QtReportPreview>();
    return *m_window;
}

void ReportModule::run(const QString &reportName)
{
    const ReportLayout *l = layout(reportName);
    // An unknown report name, or a module with no project file, does nothing.
    if (!l)
        return;
    ReportPreview &out = preview();
    const ReportDocument doc = generate(*l, &out);
    out.show(doc, m_titles);
}

std::optional<ReportDocument> ReportModule::generate(const QString &reportName)
{
    const ReportLayout *l = layout(reportName);
    if (!l)
        return std::nullopt;
    return generate(*l, nullptr);
}

bool ReportModule::exportPdf(const QString &reportName, const QString &filePath)
{
    const std::optional<ReportDocument> doc = generate(reportName);
    if (!doc)
        return false;
    doc->writePdf(filePath, m_titles.job);
    return true;
}

bool ReportModule::exportCsv(const QString &reportName, const QString &filePath)
{
    const ReportLayout *l = layout(reportName);
    if (!l)
        return false;
    // CSV is written straight from the layout and its result, with no document, context or
    // progress calls.
    writeReportCsv(*l, datasetOf(*l), filePath);
    return true;
}

} // namespace rv
