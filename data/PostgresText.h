#pragma once
// LIKE on PostgreSQL served by an index. Text columns are citext, whose LIKE
// compares the lower case of both sides, and which no btree index serves for
// a pattern: a search by the beginning of a name would read every client.
// Before a statement runs, adaptPostgresLikes adds to "<column> like ?" whose
// bound pattern begins with plain characters the range of the column's lower
// case, in byte order, that holds every text the pattern can match; an index
// on (lower(column::text) COLLATE "C") serves it (db/Schema.cpp), and a LIKE
// of the lower case of both sides, which is citext's own LIKE, still decides:
//   nome like ?   ('joão%')  ->
//     (lower(nome::text) COLLATE "C" >= lower(?::text) COLLATE "C"
//      AND lower(nome::text) COLLATE "C" < (left(lower(?::text), -1)
//          || chr(ascii(right(lower(?::text), 1)) + 1)) COLLATE "C"
//      AND lower(nome::text) like lower(?::text))
//                                          ('joão', 'joão', 'joão', 'joão%')
// The server lowers the prefix itself, as it lowers the column, so both sides
// agree; the bound above is the prefix with its last character raised by one.
// citext's LIKE lowers the pattern again for every row; written as above the
// pattern is lowered once, and the column's lower case is the one the index
// holds. A column that is not citext is text of digits (telephones, integers
// as text), which has no case.
// A pattern that starts with a wildcard, "not like" and anything but a text
// value are left as they are.

#include "Params.h"

#include <QList>
#include <QString>

namespace rv {

void adaptPostgresLikes(QString &sql, QList<BoundValue> &values);

} // namespace rv
