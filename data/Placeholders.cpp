/*
 * Copies the statement into out in one pass and hands each '?' found outside single or double
 * quotes to the callback, numbered from 0.
 */
#include "Placeholders.h"

namespace rv {

void forEachPlaceholder(const QString &sql, QString &out,
                        const std::function<void(int index, qsizetype after)> &place)
{
    out.reserve(out.size() + sql.size() + 16);
    int index = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Inside quotes every character is copied until the same quote closes them, so a doubled
        // quote closes and reopens.
        if (!quote.isNull()) {
            out.append(c);
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out.append(c);
            continue;
        }
        if (c == QLatin1Char('?')) {
            place(index++, i + 1);
            continue;
        }
        out.append(c);
    }
}

} // namespace rv
