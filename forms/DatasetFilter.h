#pragma once
// The in-memory filter a screen's filter bar puts on a held result: the
// column's text, upper-cased, begins with the typed text. Letters a to z of
// the typed text are upper-cased (accented ones stay as typed), a "%" or "_"
// typed acts as a wildcard, and a quote is doubled.
//
//   cds.setFilter(prefixFilter("SOLICITANTE", "ma"));  // Upper(SOLICITANTE) like'MA%'
//   cds.setFiltered(true);

#include <QString>

namespace rv {

QString prefixFilter(const QString &column, const QString &typed);

} // namespace rv
