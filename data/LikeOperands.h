#pragma once
// "<column> [not] like ?" in a statement about to run: the rewrites of the
// text comparison of each backend (SqliteText.h, PostgresText.h) replace such
// a match by one an index of the column serves, keeping LIKE's own result.

#include "Params.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace rv {

struct LikeOfColumn {
    QString column; // as written, with its qualifier
    bool negated = false;
};

// The replacement of "<column> [not] like ?" for the value bound to it, with
// the values it binds appended to bound in order; nullopt leaves the match.
using LikeRewrite =
    std::function<std::optional<QString>(const LikeOfColumn &like, const BoundValue &value, QList<BoundValue> &bound)>;

// Every '?' outside quotes that is the whole right-hand side of a LIKE on a
// column (no "|| '%'", ESCAPE or COLLATE after it) is offered to rewrite; sql
// has '?' placeholders, bound by position.
void rewriteLikes(QString &sql, QList<BoundValue> &values, const LikeRewrite &rewrite);

} // namespace rv
