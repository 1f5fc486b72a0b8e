// The grid's rows leaving the program: copied for a spreadsheet and printed.
#include "DatasetGrid.h"

#include "Guard.h"
#include "data/FieldKind.h"
#include "reports/engine/ReportGenerator.h"
#include "reports/engine/ReportPreview.h"
#include "reports/preview/QtReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

namespace rv {

namespace {

// The company line above the title of every printed grid, as on the reports.
const QString PrintedCompany = QStringLiteral("Ravelto Moto Táxi Ltda.");

// Wider than this (in pixels on the screen) a grid prints across the page.
constexpr int LandscapeWidth = 900;

} // namespace

// Adds the copy, CSV and print actions in that order, which is the order the context menu shows
// them.
void DatasetGrid::offerRows()
{
    auto offer = [this](const char *name, const QString &caption, const QKeySequence &key, auto run) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        // Only while the grid has the focus: the window's own shortcuts stay theirs.
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setShortcutVisibleInContextMenu(true);
        connectGuarded(a, &QAction::triggered, this, m_messages, run);
        addAction(a);
        return a;
    };
    offer("actCopiarLinhas", QStringLiteral("Copiar linhas"), QKeySequence::Copy, [this] { copySelectedRows(); });
    // offerCsvExport sets no shortcut on its action, so the action is looked up here and given its
    // shortcut and focus-only scope.
    offerCsvExport();
    if (auto *save = findChild<QAction *>(QStringLiteral("actSalvarCsv"), Qt::FindDirectChildrenOnly)) {
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        save->setShortcutContext(Qt::WidgetShortcut);
        save->setShortcutVisibleInContextMenu(true);
    }
    offer("actImprimirGrade", QStringLiteral("Imprimir grade..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
          [this] { print(); });
}

// Example: selecting row 5 and then row 2 copies row 2's line, then row 5's; with no selection and
// no current line the text is empty.
QString DatasetGrid::selectedRowsText() const
{
    if (!m_model)
        return {};
    // selectedIndexes gives one index per selected cell, so each row is kept only once.
    QList<int> rows;
    if (selectionModel())
        for (const QModelIndex &index : selectionModel()->selectedIndexes())
            if (!rows.contains(index.row()))
                rows << index.row();
    if (rows.isEmpty() && currentIndex().isValid())
        rows << currentIndex().row();
    std::sort(rows.begin(), rows.end());
    const QList<ShownColumn> columns = shownColumns();
    QString text;
    for (int row : std::as_const(rows)) {
        QStringList fields = rowTexts(row, columns);
        // A tab or a line break inside a value would start another cell.
        for (QString &f : fields)
            for (QChar &ch : f)
                if (ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
                    ch = QLatin1Char(' ');
        // Every line ends with a newline, the last one too.
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void DatasetGrid::copySelectedRows() const
{
    const QString text = selectedRowsText();
    // When there is nothing to copy, the clipboard is left as it was.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// Unlike exportName, the title keeps the characters a file name cannot hold and has its whitespace
// simplified; an empty title gives "Grade".
QString DatasetGrid::exportTitle() const
{
    const QString title = m_exportName.isEmpty() ? window()->windowTitle().simplified() : m_exportName;
    return title.isEmpty() ? QStringLiteral("Grade") : title;
}

ReportDocument DatasetGrid::printDocument(const QDateTime &printTime) const
{
    ReportLayout layout;
    layout.name = exportName();
    layout.title = exportTitle();
    HeldResult *rows = dataset();
    const QList<GridColumn> &listed = m_model ? m_model->columns() : QList<GridColumn>{};
    int totalWidth = 0;
    for (const ShownColumn &shown : shownColumns()) {
        ReportColumn column;
        column.field = !listed.isEmpty() ? listed[shown.column].field
                                         : (rows && shown.source >= 0 ? rows->column(shown.source).name : QString());
        column.title = shown.title;
        // A report column is at least 1 wide, while the total that picks the orientation adds the
        // grid's widths unchanged.
        column.width = std::max(1, columnWidth(shown.column));
        totalWidth += columnWidth(shown.column);
        column.format.currencyKind = shown.currency;
        const FieldKind kind = rows && shown.source >= 0 ? rows->column(shown.source).kind : FieldKind::Unknown;
        // A column's own horizontal alignment wins unless it is left; otherwise amounts and
        // numbers go right and date-times are centred.
        const Qt::Alignment own = listed.isEmpty() ? Qt::Alignment() : listed[shown.column].alignment & Qt::AlignHorizontal_Mask;
        if (own && own != Qt::AlignLeft)
            column.alignment = own;
        else if (shown.currency || isNumberKind(kind))
            column.alignment = Qt::AlignRight;
        else if (kind == FieldKind::DateTime)
            column.alignment = Qt::AlignHCenter;
        layout.columns << column;
    }
    // With no columns shown, one empty column keeps the report from having none.
    if (layout.columns.isEmpty())
        layout.columns << ReportColumn{};
    // Example: columns 400, 300 and 250 wide total 950, which is above 900, so the grid prints
    // landscape.
    layout.orientation = totalWidth > LandscapeWidth ? QPageLayout::Landscape : QPageLayout::Portrait;
    return generateReport(layout, rows, {PrintedCompany, printTime, {}});
}

void DatasetGrid::print()
{
    const ReportDocument document = printDocument();
    ReportTitles titles;
    titles.preview = exportTitle();
    titles.job = exportTitle();
    // A preview given through setReportPreview takes the document; otherwise a local
    // QtReportPreview shows it.
    if (m_preview) {
        m_preview->show(document, titles);
        return;
    }
    QtReportPreview window;
    window.show(document, titles);
}

} // namespace rv
