#pragma once
// The '?' placeholders of a statement, found once for every rewrite of it: a
// '?' inside a quoted text or a quoted name is not one.

#include <QString>

#include <functional>

namespace rv {

// Copies sql into out, calling place at each placeholder instead of copying
// it: index counts the placeholders from 0, after is the position in sql just
// past the '?'. place appends what stands for it to out, and may rewrite what
// out already holds (the operand before it).
void forEachPlaceholder(const QString &sql, QString &out,
                        const std::function<void(int index, qsizetype after)> &place);

} // namespace rv
