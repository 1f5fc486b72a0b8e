// The columns of a grid as the user arranged them, remembered between runs.
#include "DatasetGrid.h"

#include "data/UserLayout.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace rv {

namespace {

// Widths outside these are not a user's choice: a damaged layout.
constexpr int NarrowestColumn = 8;
constexpr int WidestColumn = 4000;

} // namespace

QString DatasetGrid::layoutKey() const
{
    const QWidget *screen = window();
    if (objectName().isEmpty() || !screen || screen == this)
        return {};
    const QString screenName = screen->objectName().isEmpty() ? QString::fromLatin1(screen->metaObject()->className())
                                                              : screen->objectName();
    return QStringLiteral("grids/%1/%2").arg(screenName, objectName());
}

// A column is known by its field (its place among columns of the same field
// when a grid shows one field twice), so that a column added to a screen later
// does not take another's width.
QString DatasetGrid::columnKey(int column) const
{
    if (!m_model)
        return {};
    const QList<GridColumn> &listed = m_model->columns();
    auto fieldOf = [&](int c) {
        if (!listed.isEmpty())
            return listed.value(c).field.toUpper();
        HeldResult *rows = m_model->dataset();
        return rows && c < rows->columnCount() ? rows->column(c).name.toUpper() : QString::number(c);
    };
    const QString field = fieldOf(column);
    int same = 0;
    for (int c = 0; c < column; ++c)
        if (fieldOf(c) == field)
            ++same;
    return same == 0 ? field : field + QLatin1Char('#') + QString::number(same);
}

void DatasetGrid::rememberLayout()
{
    UserLayout *layout = UserLayout::current();
    const QString key = layoutKey();
    if (m_applyingLayout || !layout || key.isEmpty() || !m_model || m_model->columnCount() == 0)
        return;
    QHeaderView *header = horizontalHeader();
    const int count = header->count();
    QStringList columns;
    for (int visual = 0; visual < count; ++visual) {
        const int c = header->logicalIndex(visual);
        const bool stretched = header->sectionResizeMode(c) == QHeaderView::Stretch
                               || (header->stretchLastSection() && visual == count - 1);
        // A stretched column keeps its place in the order but not its width.
        columns << columnKey(c) + QLatin1Char('=') + (stretched ? QString() : QString::number(header->sectionSize(c)));
    }
    layout->setValue(key, columns);
}

void DatasetGrid::restoreLayout()
{
    UserLayout *layout = UserLayout::current();
    const QString key = layoutKey();
    if (!layout || key.isEmpty() || !m_model)
        return;
    const QStringList stored = layout->value(key).toStringList();
    if (stored.isEmpty())
        return;
    QHash<QString, int> logical;
    for (int c = 0; c < m_model->columnCount(); ++c)
        logical.insert(columnKey(c), c);
    const QScopedValueRollback applying(m_applyingLayout, true);
    QHeaderView *header = horizontalHeader();
    int place = 0;
    for (const QString &entry : stored) {
        const int sign = entry.lastIndexOf(QLatin1Char('='));
        const auto found = logical.constFind(sign < 0 ? entry : entry.left(sign));
        if (found == logical.constEnd())
            continue; // a column this screen no longer shows
        const int c = *found;
        bool ok = false;
        const int width = sign < 0 ? 0 : entry.mid(sign + 1).toInt(&ok);
        if (ok && width >= NarrowestColumn && width <= WidestColumn)
            setColumnWidth(c, width);
        if (header->visualIndex(c) != place)
            header->moveSection(header->visualIndex(c), place);
        ++place;
    }
}

void DatasetGrid::resetColumns()
{
    if (!m_model)
        return;
    {
        const QScopedValueRollback applying(m_applyingLayout, true);
        QHeaderView *header = horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            if (header->visualIndex(c) != c)
                header->moveSection(header->visualIndex(c), c);
            header->resizeSection(c, header->defaultSectionSize());
        }
    }
    applyWidths();
}

} // namespace rv
