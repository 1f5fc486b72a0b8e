#include "LikeOperands.h"

#include <QRegularExpression>

namespace rv {

namespace {

// Whether what follows a placeholder ends the pattern operand (no "|| '%'",
// ESCAPE or COLLATE that a rewrite would cut off).
bool operandEndsAt(const QString &sql, qsizetype from)
{
    static const QRegularExpression next(
        QStringLiteral("\\G\\s*(?:$|[),;]|(?:and|or|order|group|limit|offset|union|except|intersect|having|then|"
                       "when|else|end|window)\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return next.match(sql, from).hasMatch();
}

} // namespace

void rewriteLikes(QString &sql, QList<BoundValue> &values, const LikeRewrite &rewrite)
{
    static const QRegularExpression likeOfColumn(
        QStringLiteral("((?:(?:[\\p{L}_][\\p{L}\\p{N}_$]*|\"[^\"]*\")\\s*\\.\\s*)?(?:[\\p{L}_][\\p{L}\\p{N}_$]*|\"[^\"]*\"))"
                       "\\s+(not\\s+)?like\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(sql.size() + 64);
    QList<BoundValue> bound;
    int index = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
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
        if (c != QLatin1Char('?') || index >= values.size()) {
            out.append(c);
            continue;
        }
        const BoundValue value = values[index++];
        const auto m = operandEndsAt(sql, i + 1) ? likeOfColumn.match(out) : QRegularExpressionMatch();
        // "not like" is matched whole, never as a column named "not".
        if (m.hasMatch() && m.captured(1).compare(QLatin1String("not"), Qt::CaseInsensitive) != 0) {
            QList<BoundValue> added;
            const std::optional<QString> replacement = rewrite({m.captured(1), m.capturedLength(2) > 0}, value, added);
            if (replacement) {
                out.truncate(m.capturedStart());
                out += *replacement;
                bound += added;
                continue;
            }
        }
        out.append(c);
        bound.append(value);
    }
    sql = out;
    while (index < values.size())
        bound.append(values[index++]);
    values = bound;
}

} // namespace rv
