/*
 * Gives SQLite the folding of foldedCharacter in two forms: a NOCASE collation that compares UTF-8
 * texts folded character by character, and rv_like, a LIKE over folded code points whose folded
 * pattern SQLite keeps once per statement. installTextComparison registers both on an open
 * connection. adaptLikes rewrites a LIKE whose bound pattern is non-ASCII into a NOCASE range from
 * likePrefixRange plus rv_like. The ASCII shortcuts in compareFolded agree with foldedCharacter,
 * which folds every character below 0x80 through asciiFolded.
 */
#include "SqliteText.h"
#include "Errors.h"
#include "LikeOperands.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <optional>
#include <string>
#include <utility>

namespace rv {

namespace {

// Lowers only A-Z and leaves every other byte below 0x80 as it is.
constexpr char32_t asciiFolded(char32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// One character of UTF-8; a byte that starts no valid sequence stands for
// itself at a code point that no text holds, so that any bytes compare.
char32_t nextCharacter(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else {
        // 0xDC00 plus the byte lands among the low surrogates, so a stray 0xFF becomes 0xDCFF.
        return 0xDC00 + lead;
    }
    // A sequence cut off by the end of the text uses up only its lead byte, and the bytes after it
    // are then read one at a time.
    if (end - p < extra)
        return 0xDC00 + lead;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0xDC00 + lead;
        // Example: 'ã' is C3 A3, so c starts at 0x03 and becomes (0x03 << 6) | 0x23 = 0xE3.
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += extra;
    return c;
}

void appendFolded(std::u32string &out, const unsigned char *p, int length)
{
    const unsigned char *end = p + length;
    while (p < end)
        out.push_back(foldedCharacter(nextCharacter(p, end)));
}

// Two UTF-8 texts by their folded characters (<0, 0, >0).
int compareFolded(const char *a, int aLength, const char *b, int bLength)
{
    auto *p = reinterpret_cast<const unsigned char *>(a);
    auto *q = reinterpret_cast<const unsigned char *>(b);
    const unsigned char *pEnd = p + aLength;
    const unsigned char *qEnd = q + bLength;
    while (p < pEnd && q < qEnd) {
        char32_t x, y;
        // Two ASCII bytes need no decoding, and asciiFolded gives what foldedCharacter would give.
        if (*p < 0x80 && *q < 0x80) {
            x = asciiFolded(*p++);
            y = asciiFolded(*q++);
        } else {
            x = foldedCharacter(nextCharacter(p, pEnd));
            y = foldedCharacter(nextCharacter(q, qEnd));
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: 'joão' before 'joãozinho'.
    return p < pEnd ? 1 : (q < qEnd ? -1 : 0);
}

int collate(void *, int aLength, const void *a, int bLength, const void *b)
{
    return compareFolded(static_cast<const char *>(a), aLength, static_cast<const char *>(b), bLength);
}

// SQLite's LIKE: '%' any run of characters, '_' exactly one, no escape.
bool likeMatches(const std::u32string &pattern, const std::u32string &text)
{
    // starP marks the place in the pattern just after the last '%' and starT the text position
    // where that '%' began. On a mismatch the '%' takes one more character. Example: 'a%c' against
    // 'abc' fails 'c' against 'b', then retries with '%' holding 'b' and matches.
    size_t p = 0, t = 0;
    size_t starP = std::u32string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == U'%') {
            starP = ++p;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == U'_' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP != std::u32string::npos) {
            p = starP;
            t = ++starT;
        } else {
            return false;
        }
    }
    // A trailing '%' may match nothing, so 'ab%' matches 'ab'.
    while (p < pattern.size() && pattern[p] == U'%')
        ++p;
    return p == pattern.size();
}

void likeFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    // If either operand is NULL the result is NULL, as with SQL's LIKE.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The pattern is folded once per statement.
    const auto *pattern = static_cast<const std::u32string *>(sqlite3_get_auxdata(context, 0));
    std::u32string fresh;
    if (!pattern) {
        appendFolded(fresh, sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
        // SQLite owns this copy and may free it at once, so this call goes on with its own fresh.
        sqlite3_set_auxdata(context, 0, new std::u32string(fresh),
                            [](void *kept) { delete static_cast<std::u32string *>(kept); });
        pattern = &fresh;
    }
    // One buffer per thread, reused across rows so that each call avoids a new allocation.
    thread_local std::u32string text;
    text.clear();
    const unsigned char *chars = sqlite3_value_text(argv[1]);
    appendFolded(text, chars, sqlite3_value_bytes(argv[1]));
    sqlite3_result_int(context, likeMatches(*pattern, text) ? 1 : 0);
}

// The NOCASE range [low, high) that holds every text the pattern can match:
// the folded characters before its first wildcard, and the same with the last
// one raised to the next folded character. None when the pattern starts with
// a wildcard.
std::optional<std::pair<QString, QString>> likePrefixRange(const QString &pattern)
{
    // Example: 'joão%' folds to 'joÃo' before the '%'. The next folded character after 'o' is 'p',
    // which gives ['joÃo', 'joÃp').
    std::u32string prefix;
    for (char32_t c : pattern.toUcs4()) {
        if (c == U'%' || c == U'_')
            break;
        prefix.push_back(foldedCharacter(c));
    }
    if (prefix.empty())
        return std::nullopt;
    // Only folded characters are ever compared: the next one above the last
    // closes the range.
    char32_t next = prefix.back() + 1;
    // Surrogates and characters that fold into another one, such as lower-case letters outside
    // ASCII, are never compared, so the loop skips them.
    while (next <= 0x10FFFF && ((next >= 0xD800 && next <= 0xDFFF) || foldedCharacter(next) != next))
        ++next;
    // No folded character lies above the last one, so there is no upper bound and rv_like alone
    // decides.
    if (next > 0x10FFFF)
        return std::nullopt;
    const QString low = QString::fromUcs4(prefix.data(), qsizetype(prefix.size()));
    prefix.back() = next;
    return std::make_pair(low, QString::fromUcs4(prefix.data(), qsizetype(prefix.size())));
}

bool holdsNonAscii(const BoundValue &v)
{
    // Only non-null text values count. Any UTF-16 unit at 0x80 or above makes the text non-ASCII.
    if (v.isNull() || !(isTextKind(v.kind) || v.value.typeId() == QMetaType::QString))
        return false;
    const QString s = v.value.toString();
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return true;
    return false;
}

} // namespace

char32_t foldedCharacter(char32_t c)
{
    if (c < 0x80)
        return asciiFolded(c);
    const char32_t lower = QChar::toLower(c);
    if (lower < 0x80)
        return lower; // the Kelvin sign and the dotted capital I fold into A-Z
    // The upper case is kept when it leads back to the same lower case, so 'ã' and 'Ã' both fold
    // to 'Ã'. Otherwise the lower case itself is used.
    const char32_t upper = QChar::toUpper(lower);
    return QChar::toLower(upper) == lower ? upper : lower;
}

void installTextComparison(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    sqlite3 *connection = nullptr;
    // Only a handle whose type is named sqlite3* is read as the connection pointer.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        throw DatabaseError(QStringLiteral("A conexão SQLite não está aberta"));
    // The name NOCASE replaces the built-in collation on this connection only, and SQLITE_UTF8
    // makes collate receive UTF-8 bytes.
    int rc = sqlite3_create_collation_v2(connection, "NOCASE", SQLITE_UTF8, nullptr, collate, nullptr);
    // rv_like is registered only after the collation succeeded. It is marked deterministic because
    // its result depends on its two arguments alone.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(connection, "rv_like", 2,
                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                        likeFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(connection)));
}

void adaptLikes(QString &sql, QList<BoundValue> &values)
{
    bool needed = false;
    // A statement with no non-ASCII text value is left as it is, without scanning its LIKEs.
    for (const BoundValue &v : std::as_const(values))
        needed = needed || holdsNonAscii(v);
    if (!needed)
        return;
    rewriteLikes(sql, values, [](const LikeOfColumn &like, const BoundValue &value,
                                 QList<BoundValue> &bound) -> std::optional<QString> {
        if (!holdsNonAscii(value))
            return std::nullopt;
        const QString pattern = value.value.toString();
        QString replacement;
        // A negated LIKE gets no range, because the rows outside a range do not form a range;
        // rv_like alone decides.
        if (like.negated) {
            replacement = QStringLiteral("(NOT rv_like(?, %1))").arg(like.column);
        } else if (const auto range = likePrefixRange(pattern)) {
            replacement =
                QStringLiteral("(%1 COLLATE NOCASE >= ? AND %1 COLLATE NOCASE < ? AND rv_like(?, %1))").arg(like.column);
            // Values are appended in the order of the placeholders in the replacement: low, high,
            // then the pattern for rv_like.
            bound.append(BoundValue{FieldKind::Text, range->first});
            bound.append(BoundValue{FieldKind::Text, range->second});
        } else {
            replacement = QStringLiteral("rv_like(?, %1)").arg(like.column);
        }
        bound.append(BoundValue{FieldKind::Text, pattern});
        return replacement;
    });
}

} // namespace rv
