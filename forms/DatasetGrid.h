#pragma once
// A grid over a held result: one line per visible row, the columns a screen
// lists with their titles and widths, the current line following the held
// result's current row and the other way round. Errors of an edited cell go
// to the program's error box; the edit is not posted.
//
//   grdPedido = new DatasetGrid(ctx.messages, this);
//   grdPedido->setObjectName("grdPedido");
//   grdPedido->bind(&dm.cdspedidoTop5ped, {gridColumn("ID_MOTOQUEIRO").titled("Moto").wide(70).centred(), ...});

#include "MessageService.h"
#include "data/DatasetModel.h"

#include <QDateTime>
#include <QTableView>

namespace rv {

class ReportDocument;
class ReportPreview;

// A column as wide as it was drawn, or wider where its title or a sample of
// its values needs more in the grid's font, so that titles, dates, times and
// numbers are never cut (long names may still be, as the column was drawn).
//   readable(grid, gridColumn("Data").wide(120), "00/00/0000 00:00:00")
GridColumn readable(const QTableView *grid, GridColumn column, const QString &sample = {});

class DatasetGrid : public QTableView {
    Q_OBJECT

public:
    explicit DatasetGrid(MessageService &messages, QWidget *parent = nullptr);

    // Saving the rows for a spreadsheet. csv(): the columns the grid shows,
    // titled as shown, then one line per row in the grid's order; numbers and
    // amounts with a decimal comma and no grouping or currency sign, dates as
    // dd/MM/yyyy (and HH:mm); the rest of the format is csvDocument's
    // (semicolons, UTF-8 with a byte-order mark, CRLF).
    QByteArray csv() const;
    // Writes csv() to the file (an Error naming it when it cannot be written).
    void saveCsv(const QString &filePath) const;
    // Asks where to save (a file dialog suggesting exportName(), in the user's
    // documents folder) and saves there; a cancelled dialog saves nothing.
    void saveCsvAs();
    // The grid's context menu offers "Salvar como CSV..." (action "actSalvarCsv").
    void offerCsvExport();
    // The file name suggested: the one set, else the window's title.
    QString exportName() const;
    void setExportName(const QString &name) { m_exportName = name; }

    // Every grid offers its rows, from its context menu and by shortcut while
    // it has the focus: "Copiar linhas" (Ctrl+C, action "actCopiarLinhas"),
    // "Salvar como CSV..." (Ctrl+Shift+S) and "Imprimir grade..."
    // (Ctrl+Shift+P, action "actImprimirGrade"; Ctrl+P belongs to the main
    // window's menu).
    //
    // The selected rows (the current one when none is selected) as
    // tab-separated text, one line per row in the grid's order, the columns
    // shown and formatted as csv() does: what a spreadsheet takes from a paste.
    QString selectedRowsText() const;
    void copySelectedRows() const;
    // The rows as a simple report of the engine: the company and the title
    // (the export name's text), the columns shown at their proportions, the
    // print time and "Página N de M" at the foot of every page.
    ReportDocument printDocument(const QDateTime &printTime = QDateTime::currentDateTime()) const;
    // printDocument() shown in the report preview, from which it is printed.
    void print();
    // Where print() shows its report (tests give a ReportCapture); nullptr:
    // the preview window. Not owned.
    void setReportPreview(ReportPreview *preview) { m_preview = preview; }

    // The widths and order of the columns the user arranged are remembered in
    // the user's layout (UserLayout), for a grid and a window that carry
    // object names, and come back whenever the grid is bound or its rows are
    // read again; the widths the screen gives are the defaults. A stretched
    // column is not remembered. Empty: this grid is not remembered.
    QString layoutKey() const;
    // The columns' order and widths as binding gave them: the screen's
    // widths, then what the user's layout remembers (a screen kept between
    // openings starts each one as a new one would).
    void resetColumns();

    // No columns: every column of the result. Editable only where a column says so.
    void bind(HeldResult *dataset, QList<GridColumn> columns = {});
    DatasetModel *datasetModel() const { return m_model; }
    HeldResult *dataset() const { return m_model ? m_model->dataset() : nullptr; }

    // An edit still open in a cell is posted now, as leaving its row posts it,
    // and its editor closed. False when the post was refused (the error box
    // has shown why); true when it was posted or no edit was open.
    bool postEdit();

private:
    // A column as exported: the grid's column, the result's column (-1 for a
    // field the result lacks), whether it holds amounts, its title.
    struct ShownColumn {
        int column;
        int source;
        bool currency;
        QString title;
    };
    QList<ShownColumn> shownColumns() const;
    QStringList rowTexts(int visibleRow, const QList<ShownColumn> &columns) const;
    void offerRows();
    QString exportTitle() const;
    // The remembered layout (DatasetGridLayout.cpp).
    QString columnKey(int column) const;
    void restoreLayout();
    void rememberLayout();
    bool m_applyingLayout = false;

    void applyWidths();
    void followDataset(int visibleRow);
    // While a list opened in parts is still coming, the row numbers are given
    // room for five digits, so that the columns do not move as rows come.
    void roomForRowNumbers();

    MessageService &m_messages;
    DatasetModel *m_model = nullptr;
    bool m_editRefused = false;
    QList<QMetaObject::Connection> m_links;
    QString m_exportName;
    ReportPreview *m_preview = nullptr;
};

} // namespace rv
