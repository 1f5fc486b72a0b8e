/*
 * Sets up a table view over a held result and keeps the two in step. The constructor makes the
 * grid read-only, adds its row actions and saves the user's column changes as they happen. bind
 * swaps in a new model, sends edit errors to the message box and links the view's current line and
 * the result's current row both ways. m_applyingLayout is raised while the code itself resizes or
 * moves sections, so rememberLayout ignores those changes.
 */
#include "DatasetGrid.h"
#include "CellDelegate.h"

#include "data/Errors.h"
#include "data/UserLayout.h"

#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QScopedValueRollback>

#include <algorithm>

namespace rv {

// Each need is the text's advance plus 16 pixels of margin. Example: a column drawn 70 wide whose
// title needs 96 becomes 96, while one drawn 120 stays 120. A width of 0 is compared against the
// header's default section size and stays 0 unless a need passes it.
GridColumn readable(const QTableView *grid, GridColumn column, const QString &sample)
{
    const QString title = column.title.isEmpty() ? column.field : column.title;
    // The room a text needs in a cell or a header section: the text and the
    // margins; titles are measured bold, as the header shows the current line's.
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    const int titleNeeds = QFontMetrics(bold).horizontalAdvance(title) + 16;
    const int sampleNeeds = sample.isEmpty() ? 0 : grid->fontMetrics().horizontalAdvance(sample) + 16;
    const int drawn = column.width > 0 ? column.width : grid->horizontalHeader()->defaultSectionSize();
    const int wanted = std::max({drawn, titleNeeds, sampleNeeds});
    if (wanted > drawn)
        column.width = wanted;
    return column;
}

DatasetGrid::DatasetGrid(MessageService &messages, QWidget *parent) : QTableView(parent), m_messages(messages)
{
    verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new CellDelegate(this));
    offerRows();
    // What the user does to the columns is remembered at once: the program
    // may end in any way.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        // A stretched column follows the window, not the user.
        QHeaderView *header = horizontalHeader();
        // A section counts as stretched when its mode is Stretch, or when it is shown last and the
        // header stretches its last section.
        const bool stretched = header->sectionResizeMode(column) == QHeaderView::Stretch
                               || (header->stretchLastSection() && header->visualIndex(column) == header->count() - 1);
        if (!stretched)
            rememberLayout();
    });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { rememberLayout(); });
    // Only a layout present when the grid is built is followed; its defaults being restored puts
    // the columns back as bound.
    if (UserLayout *layout = UserLayout::current())
        connect(layout, &UserLayout::defaultsRestored, this, [this] { resetColumns(); });
}

void DatasetGrid::bind(HeldResult *dataset, QList<GridColumn> columns)
{
    // Sections made and dropped for a new model are not the user's doing.
    const QScopedValueRollback binding(m_applyingLayout, true);
    // The old model's links are cut before it is deleted, so none of its signals reaches these
    // lambdas during teardown.
    for (const auto &l : std::as_const(m_links))
        disconnect(l);
    m_links.clear();
    delete m_model;

    // With no columns listed this stays false, so a grid showing every column of the result cannot
    // be edited.
    bool editable = false;
    for (const GridColumn &c : std::as_const(columns))
        editable = editable || c.editable;
    m_model = new DatasetModel(dataset, std::move(columns), this);
    // The m_editRefused set here is what postEdit reports; an Error gives its own text, and any
    // other exception gives its what().
    m_model->setErrorSink([this](const std::exception &e) {
        m_editRefused = true;
        if (const auto *error = dynamic_cast<const Error *>(&e))
            m_messages.error(error->text());
        else
            m_messages.error(QString::fromUtf8(e.what()));
    });
    setModel(m_model);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    m_applyingLayout = false;
    applyWidths();
    roomForRowNumbers();

    m_links << connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_applyingLayout = true; });
    // After a reset, the screen's widths and the remembered layout are applied again and the line
    // follows the result: recNo() counts from 1, so recNo 3 selects visible row 2.
    m_links << connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_applyingLayout = false;
        applyWidths();
        roomForRowNumbers();
        if (HeldResult *d = this->dataset(); d && d->recordCount() > 0)
            followDataset(d->recNo() - 1);
    });
    // Setting recNo only when it differs keeps this lambda and followDataset from calling each
    // other in turn; row 0 becomes recNo 1.
    m_links << connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                       [this](const QModelIndex &current) {
                           HeldResult *d = this->dataset();
                           if (d && current.isValid() && d->recNo() != current.row() + 1)
                               d->setRecNo(current.row() + 1);
                       });
    if (dataset)
        m_links << connect(dataset, &HeldResult::currentChanged, this, &DatasetGrid::followDataset);
}

void DatasetGrid::roomForRowNumbers()
{
    QHeaderView *numbers = verticalHeader();
    const HeldResult *d = dataset();
    if (!d || !d->reading()) {
        numbers->setMinimumWidth(0);
        return;
    }
    // As the header measures its sections: in bold, whichever row is current.
    QStyleOptionHeader option;
    option.initFrom(numbers);
    option.orientation = Qt::Vertical;
    option.text = QStringLiteral("99999");
    QFont bold = numbers->font();
    bold.setBold(true);
    option.fontMetrics = QFontMetrics(bold);
    numbers->setMinimumWidth(numbers->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), numbers).width());
}

bool DatasetGrid::postEdit()
{
    const QModelIndex index = currentIndex();
    QWidget *editor = index.isValid() ? indexWidget(index) : nullptr;
    if (!editor || state() != QAbstractItemView::EditingState)
        return true;
    // Cleared before commitData, whose write through the model may run the error sink, which sets
    // it again.
    m_editRefused = false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !m_editRefused;
}

void DatasetGrid::applyWidths()
{
    if (!m_model)
        return;
    const QList<GridColumn> &columns = m_model->columns();
    {
        const QScopedValueRollback applying(m_applyingLayout, true);
        // Only positive widths are set; a column listed with width 0 keeps whatever size the
        // header gave it. The remembered layout is applied afterwards, so the user's widths win.
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].width > 0)
                setColumnWidth(i, columns[i].width);
    }
    restoreLayout();
}

void DatasetGrid::followDataset(int visibleRow)
{
    // Rows outside the model are ignored, and so is the row already current, so no change of line
    // is made twice.
    if (!m_model || visibleRow < 0 || visibleRow >= m_model->rowCount())
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == visibleRow)
        return;
    setCurrentIndex(m_model->index(visibleRow, current.isValid() ? current.column() : 0));
}

} // namespace rv
