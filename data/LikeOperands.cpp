/*
 * Rebuilds the statement in out and its values in bound, one placeholder at a time, offering each
 * '?' that ends a LIKE operand on a column to the caller's rewrite. Returned text replaces the
 * column, LIKE and '?', and the rewrite's values are bound instead; otherwise the '?' and its
 * value are kept.
 */
#include "LikeOperands.h"

#include "Placeholders.h"

#include <QRegularExpression>

namespace rv {

namespace {

// Whether what follows a placeholder ends the pattern operand (no "|| '%'",
// ESCAPE or COLLATE that a rewrite would cut off).
bool operandEndsAt(const QString &sql, qsizetype from)
{
    // \G anchors the match at from, so only blanks and then the end, a closing parenthesis, comma,
    // semicolon or one of these keywords may follow the placeholder.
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
    QList<BoundValue> bound;
    int used = 0;
    forEachPlaceholder(sql, out, [&](int index, qsizetype after) {
        if (index >= values.size()) {
            out.append(QLatin1Char('?'));
            return;
        }
        const BoundValue value = values[index];
        used = index + 1;
        // The column and LIKE are matched at the end of out, the text already rebuilt before this
        // placeholder.
        const auto m = operandEndsAt(sql, after) ? likeOfColumn.match(out) : QRegularExpressionMatch();
        // "not like" is matched whole, never as a column named "not".
        if (m.hasMatch() && m.captured(1).compare(QLatin1String("not"), Qt::CaseInsensitive) != 0) {
            QList<BoundValue> added;
            const std::optional<QString> replacement = rewrite({m.captured(1), m.capturedLength(2) > 0}, value, added);
            if (replacement) {
                // Cutting from the match start drops the column and LIKE, which the replacement
                // writes anew.
                out.truncate(m.capturedStart());
                out += *replacement;
                bound += added;
                return;
            }
        }
        out.append(QLatin1Char('?'));
        bound.append(value);
    });
    sql = out;
    // Values past the last placeholder reached are kept, in order, after the rebuilt ones.
    while (used < values.size())
        bound.append(values[used++]);
    values = bound;
}

} // namespace rv
