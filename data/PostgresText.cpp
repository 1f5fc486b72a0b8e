#include "PostgresText.h"
#include "LikeOperands.h"

namespace rv {

namespace {

// The characters of the pattern before its first wildcard or escape ('\' is
// LIKE's escape on PostgreSQL).
QString plainPrefix(const QString &pattern)
{
    qsizetype n = 0;
    while (n < pattern.size() && pattern[n] != QLatin1Char('%') && pattern[n] != QLatin1Char('_')
           && pattern[n] != QLatin1Char('\\'))
        ++n;
    return pattern.left(n);
}

// Whether the character after the lower case of the prefix's last character
// exists: chr() refuses the first surrogate and anything above U+10FFFF (no
// other character lowers to U+D7FF or U+10FFFF).
bool raisable(const QString &prefix)
{
    const QList<uint> chars = prefix.toUcs4();
    return !chars.isEmpty() && chars.back() != 0xD7FF && chars.back() != 0x10FFFF;
}

bool holdsText(const BoundValue &v)
{
    return !v.isNull() && (isTextKind(v.kind) || v.value.typeId() == QMetaType::QString);
}

} // namespace

void adaptPostgresLikes(QString &sql, QList<BoundValue> &values)
{
    bool needed = false;
    for (const BoundValue &v : std::as_const(values))
        needed = needed || holdsText(v);
    if (!needed)
        return;
    rewriteLikes(sql, values, [](const LikeOfColumn &like, const BoundValue &value,
                                 QList<BoundValue> &bound) -> std::optional<QString> {
        if (like.negated || !holdsText(value))
            return std::nullopt;
        const QString prefix = plainPrefix(value.value.toString());
        if (prefix.isEmpty() || !raisable(prefix))
            return std::nullopt;
        const QString lowered = QStringLiteral("lower(%1::text) COLLATE \"C\"").arg(like.column);
        for (int i = 0; i < 3; ++i)
            bound.append(BoundValue{FieldKind::Text, prefix});
        bound.append(value);
        // The LIKE decides on the lower case of both sides, which is what
        // citext's LIKE does, row by row, for the pattern too; written so, the
        // pattern is lowered once and the column's lower case is the index's
        // own (read from it where the index carries the row).
        return QStringLiteral("(%1 >= lower(?::text) COLLATE \"C\" AND %1 < (left(lower(?::text), -1) || "
                              "chr(ascii(right(lower(?::text), 1)) + 1)) COLLATE \"C\" AND lower(%2::text) like lower(?::text))")
            .arg(lowered, like.column);
    });
}

} // namespace rv
