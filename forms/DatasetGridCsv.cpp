// The grid's rows saved for a spreadsheet.
#include "DatasetGrid.h"

#include "Guard.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportGenerator.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QStandardPaths>

namespace rv {

// Titles come from the header, then one line per model row; hidden columns are skipped in both.
// Without a model the result is an empty document.
QByteArray DatasetGrid::csv() const
{
    QList<QStringList> lines;
    if (!m_model)
        return csvDocument(lines);
    HeldResult *rows = m_model->dataset();
    const QList<GridColumn> &listed = m_model->columns();
    struct Column {
        int source;       // the result's column, -1 for a field the result lacks
        bool currency;
    };
    QList<Column> columns;
    QStringList titles;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        titles << m_model->headerData(c, Qt::Horizontal).toString();
        // With no listed columns, grid column c is the result's column c; otherwise the field is
        // looked up by name, and -1 gives an empty cell on every line.
        const int source = listed.isEmpty() ? c : (rows ? rows->columnIndex(listed[c].field) : -1);
        const ColumnDecl *decl = rows && source >= 0 ? rows->declaration(source) : nullptr;
        // A column counts as amounts when the screen lists it as currency or the result declares
        // it so.
        columns.append({source, (!listed.isEmpty() && listed[c].currency) || (decl && decl->isCurrency)});
    }
    lines << titles;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStringList fields;
        for (const Column &column : std::as_const(columns)) {
            if (column.source < 0) {
                fields << QString();
                continue;
            }
            // The model's row number is used directly as the result's row.
            const Field f = rows->fieldAt(r, column.source);
            FormatSpec spec;
            spec.currencyKind = column.currency;
            fields << formatValue(f.value(), f.kind(), spec, FormatPurpose::Data);
        }
        lines << fields;
    }
    return csvDocument(lines);
}

void DatasetGrid::saveCsv(const QString &filePath) const
{
    writeWholeFile(filePath, csv());
}

QString DatasetGrid::exportName() const
{
    // Example: a window titled "Pedidos: dia" gives "Pedidos- dia"; an export name and title that
    // are both empty give "grade".
    QString name = m_exportName.isEmpty() ? window()->windowTitle().trimmed() : m_exportName;
    // Characters a file name cannot hold on the desks' systems.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar &ch : name)
        if (forbidden.contains(ch))
            ch = QLatin1Char('-');
    return name.isEmpty() ? QStringLiteral("grade") : name;
}

void DatasetGrid::saveCsvAs()
{
    // The documents folder when it exists, else the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("Salvar como CSV"), folder,
                       QStringLiteral("Planilha CSV (*.csv);;Todos os arquivos (*)"));
    dialog.setObjectName(QStringLiteral("dlgSalvarCsv"));
    // The program's own dialog, the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(exportName() + QStringLiteral(".csv"));
    // A cancelled dialog, or one that returns no file, saves nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveCsv(dialog.selectedFiles().constFirst());
}

void DatasetGrid::offerCsvExport()
{
    // A repeat call finds the action already added and returns, so the grid never holds two.
    if (findChild<QAction *>(QStringLiteral("actSalvarCsv"), Qt::FindDirectChildrenOnly))
        return;
    auto *save = new QAction(QStringLiteral("Salvar como CSV..."), this);
    save->setObjectName(QStringLiteral("actSalvarCsv"));
    connectGuarded(save, &QAction::triggered, this, m_messages, [this] { saveCsvAs(); });
    addAction(save);
    // The context menu lists the grid's actions in the order they were added.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace rv
