#pragma once
// Rows of one result, fetched whole. Both the backends' statements and the
// procedure handlers of the database contract produce results in this form.

#include "FieldKind.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace rv {

struct ResultColumn {
    QString name;
    FieldKind kind = FieldKind::Unknown;
};

using Row = QList<QVariant>;
// Takes the rows of a result one by one, as they are read (the row may be
// moved from): a large result turned into another is never held whole twice.
using RowSink = std::function<void(Row &)>;

struct RowSet {
    QList<ResultColumn> columns;
    QList<Row> rows;

    // Index of a column by name, without regard to case (Unicode-aware); -1 if absent.
    int indexOf(const QString &name) const;
    bool isEmpty() const { return rows.isEmpty(); }
};

} // namespace rv
