#pragma once
// Text comparison on SQLite as on the PostgreSQL backend (citext): without
// regard to case for every letter, accented ones included ('joão' = 'JOÃO',
// 'JOAO' <> 'JOÃO'). SQLite's own NOCASE and LIKE fold only A to Z.
//
// Each connection gets, when it opens (installTextComparison):
//   - its NOCASE collation replaced, so that '=', ordering, GROUP BY and the
//     NOCASE indexes of every text column compare folded characters. The
//     schema keeps the built-in name: the stock sqlite3 shell reads the same
//     file with its own NOCASE, whose order is the same on text without
//     lower-case letters outside A-Z (what the screens store, in upper case);
//   - a function rv_like(pattern, text): LIKE with that folding.
// Before a statement runs, adaptLikes rewrites "<column> like ?" whose bound
// pattern holds a character outside ASCII (SQLite's like() would compare it
// exactly) into a range of the column in NOCASE order, which an index serves,
// and rv_like for the exact test:
//   nome like ?   ('joão%')  ->  (nome COLLATE NOCASE >= ? AND nome COLLATE NOCASE < ?
//                                 AND rv_like(?, nome))   ('joÃo', 'joÃp', 'joão%')
// Patterns of ASCII characters only are left to SQLite's LIKE, exact for them.

#include "Params.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace rv {

// The form a character is compared by: A-Z in lower case as SQLite's NOCASE
// has it; any other letter by the upper case of its lower case (where that
// leads back), so that upper-case text keeps its own characters. Two
// characters fold alike exactly when their lower cases are the same.
char32_t foldedCharacter(char32_t c);

// Install the collation and rv_like on an open SQLite connection (throws DatabaseError).
void installTextComparison(QSqlDatabase &db);

// Rewrite "<column> [not] like ?" whose bound value is a text holding a
// character outside ASCII; sql has '?' placeholders, bound by position.
void adaptLikes(QString &sql, QList<BoundValue> &values);

} // namespace rv
