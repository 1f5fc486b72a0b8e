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

#include <QTableView>

namespace rv {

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

    // No columns: every column of the result. Editable only where a column says so.
    void bind(HeldResult *dataset, QList<GridColumn> columns = {});
    DatasetModel *datasetModel() const { return m_model; }
    HeldResult *dataset() const { return m_model ? m_model->dataset() : nullptr; }

private:
    void applyWidths();
    void followDataset(int visibleRow);

    MessageService &m_messages;
    DatasetModel *m_model = nullptr;
    QList<QMetaObject::Connection> m_links;
    QString m_exportName;
};

} // namespace rv
