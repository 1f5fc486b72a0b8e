/*
 * Presents a HeldResult as a Qt table model, either with every result column or through a list of
 * GridColumn specs. connectDataset() turns the result's change, append, edit and destruction
 * signals into model resets, row inserts and dataChanged notifications, and setDataset() swaps
 * results inside one reset. m_sources caches which result column each grid column shows; it is
 * rebuilt on demand in sourceColumn() and cleared whenever the layout may change. Reads never
 * throw to the view, while edits report errors through an optional sink.
 */
#include "DatasetModel.h"
#include "Convert.h"
#include "Names.h"

namespace rv {

// This is the start of a builder chain, e.g. gridColumn("Total").titled(...).asCurrency().
GridColumn gridColumn(const QString &field)
{
    GridColumn c;
    c.field = field;
    return c;
}

QString formatCurrency(Money value)
{
    return value.toCurrencyText();
}

QString formatCurrency(double value)
{
    // An amount that fromDouble() cannot represent falls back to a default-constructed Money
    // instead of throwing.
    return Money::fromDouble(value).value_or(Money()).toCurrencyText();
}

DatasetModel::DatasetModel(HeldResult *dataset, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_allColumns(m_columns.isEmpty())
{
    setDataset(dataset);
}

void DatasetModel::setDataset(HeldResult *dataset)
{
    // Disconnecting and reconnecting inside one reset keeps views from seeing a half-switched
    // model. The old links are cut so the former result's signals no longer reach this model.
    beginResetModel();
    for (const auto &l : std::as_const(m_links))
        disconnect(l);
    m_links.clear();
    m_dataset = dataset;
    // The cached indices belong to the old result.
    m_sources.clear();
    connectDataset();
    endResetModel();
}

void DatasetModel::connectDataset()
{
    if (!m_dataset)
        return;
    m_links << connect(m_dataset, &HeldResult::aboutToChange, this, [this] { beginResetModel(); });
    m_links << connect(m_dataset, &HeldResult::changed, this, [this] {
        // Columns may have changed with the data, so the cache is dropped before views query
        // again.
        m_sources.clear();
        endResetModel();
    });
    m_links << connect(m_dataset, &HeldResult::rowsAboutToBeAppended, this,
                       [this](int first, int last) { beginInsertRows({}, first, last); });
    m_links << connect(m_dataset, &HeldResult::rowsAppended, this, [this] { endInsertRows(); });
    m_links << connect(m_dataset, &HeldResult::rowEdited, this, [this](int row) {
        // This guard is needed because index() on an empty model gives invalid indices.
        if (rowCount() > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    m_links << connect(m_dataset, &QObject::destroyed, this, [this] {
        beginResetModel();
        // The pointer is cleared so later calls see no result. The connections end with the
        // sender, so the list only needs emptying.
        m_dataset = nullptr;
        m_sources.clear();
        m_links.clear();
        endResetModel();
    });
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // An inactive result shows no rows, even though its columns may still be counted.
    if (parent.isValid() || !m_dataset || !m_dataset->active())
        return 0;
    return m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_allColumns)
        return m_dataset ? m_dataset->columnCount() : 0;
    return int(m_columns.size());
}

int DatasetModel::sourceColumn(int column) const
{
    if (!m_dataset)
        return -1;
    if (m_allColumns)
        return column;
    if (column < 0 || column >= m_columns.size())
        return -1;
    // The cache is rebuilt whenever its size differs from the grid's, which after a clear() means
    // on the first lookup. A field the result lacks keeps whatever columnIndex() returns, and
    // callers treat negatives as missing.
    if (m_sources.size() != m_columns.size()) {
        m_sources.clear();
        for (const GridColumn &c : m_columns)
            m_sources.append(m_dataset->columnIndex(c.field));
    }
    return m_sources[column];
}

int DatasetModel::columnOfField(const QString &field) const
{
    // In all-columns mode this is a result column index; otherwise it is a grid position.
    if (m_allColumns)
        return m_dataset ? m_dataset->columnIndex(field) : -1;
    for (int i = 0; i < m_columns.size(); ++i)
        if (sameName(m_columns[i].field, field))
            return i;
    return -1;
}

// Views ask for every cell while they paint, and nothing may be thrown there:
// a value that its column cannot convert (text in a money column) shows as
// the text it is.
QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    try {
        return cellData(index, role);
    } catch (const std::exception &) {
        // Only the display and edit roles fall back to the raw text; other roles show nothing.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const int src = sourceColumn(index.column());
        return src < 0 ? QVariant() : QVariant(m_dataset->fieldAt(index.row(), src).asString());
    }
}

QVariant DatasetModel::cellData(const QModelIndex &index, int role) const
{
    // Guards against indices left over from before a reset.
    if (!index.isValid() || !m_dataset || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    // spec is null in all-columns mode, where no alignment or column colours apply.
    const GridColumn *spec = m_allColumns ? nullptr : &m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const int src = sourceColumn(index.column());
        if (src < 0)
            return {};
        const Field f = m_dataset->fieldAt(index.row(), src);
        // A null shows as an empty string, not as an invalid QVariant.
        if (f.isNull())
            return QString();
        const ColumnDecl *decl = m_dataset->declaration(src);
        const bool currency = (spec && spec->currency) || (decl && decl->isCurrency);
        // Currency formatting applies to the display role only, so editors receive the plain text.
        // A value Money cannot take falls through to asString().
        if (currency && isNumberKind(f.kind()) && role == Qt::DisplayRole) {
            if (const std::optional<Money> m = Money::fromVariant(f.value()))
                return formatCurrency(*m);
        }
        return f.asString();
    }
    case Qt::TextAlignmentRole:
        return spec ? QVariant(int(spec->alignment)) : QVariant();
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        // The row painter is asked first and wins over the column's own colours.
        if (m_painter) {
            const QVariant painted = m_painter(*m_dataset, index.row(), role);
            if (painted.isValid())
                return painted;
        }
        if (!spec)
            return {};
        const QColor c = role == Qt::ForegroundRole ? spec->foreground : spec->background;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= columnCount())
        return {};
    // Titles are chosen in this order: the grid column's title, then the result's declared name
    // for its field, then the field text itself.
    if (!m_allColumns && !m_columns[section].title.isEmpty())
        return m_columns[section].title;
    if (!m_allColumns) {
        const int src = sourceColumn(section);
        if (src >= 0 && m_dataset && m_dataset->hasDeclaredColumns())
            return m_dataset->declaredColumns()[src].name;
        return m_columns[section].field;
    }
    return m_dataset ? m_dataset->column(section).name : QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only grid columns marked editable accept edits, so all-columns mode is read-only.
    if (!m_allColumns && m_columns[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_dataset)
        return false;
    const int src = sourceColumn(index.column());
    if (src < 0)
        return false;
    try {
        m_dataset->editValue(index.row(), src, value);
    } catch (const std::exception &e) {
        // Without a sink the exception goes to the caller; with one it is reported and the edit is
        // refused.
        if (!m_errorSink)
            throw;
        m_errorSink(e);
        return false;
    }
    return true;
}

} // namespace rv
