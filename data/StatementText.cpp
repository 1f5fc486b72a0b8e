/*
 * Parses a statement text from the screens into ParsedText. tokenize cuts the text into code,
 * quoted pieces (literals, identifiers in double quotes or brackets, comments) and :name markers,
 * so later steps look only at code. splitStatements then cuts the pieces into statements at
 * top-level ';' and at new lines that begin with update, insert, delete, exec or execute. Each
 * statement becomes either a procedure call (after exec or execute, or under a leading word that
 * is no SQL keyword) or SQL, whose 'top n' moves into ParsedStatement::top and whose code
 * normaliseCode cleans of 'dbo.' and of numbers glued to clause keywords.
 */
#include "StatementText.h"
#include "Errors.h"
#include "Money.h"
#include "Names.h"

#include <QRegularExpression>

namespace rv {

// Marker names take letters, digits and underscores, so ':cliente_1' names cliente_1.
bool isMarkerNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

namespace {

// Words may also hold '@', '#' and '$', so '@p1' or '#tmp' read as one word.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@')
        || c == QLatin1Char('#') || c == QLatin1Char('$');
}

// Split a text into pieces: code, quoted parts (literals, quoted identifiers,
// comments) and markers.
QList<SqlPiece> tokenize(const QString &text)
{
    QList<SqlPiece> pieces;
    QString code;
    auto flushCode = [&] {
        if (!code.isEmpty()) {
            pieces.append({SqlPiece::Type::Code, code});
            code.clear();
        }
    };
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        // A single quote opens a literal, and a double quote or '[' opens a quoted identifier.
        // Each becomes one Quoted piece with its delimiters.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            for (;;) {
                // Reaching the end without the closing mark throws, with the text attached.
                if (j >= n)
                    throw DatabaseError(QStringLiteral("Unclosed quotation mark in the statement text"), text);
                if (text[j] == close) {
                    // Inside single or double quotes a doubled closing mark is an escaped one
                    // ('it''s'). Brackets have no such escape, so the first ']' closes.
                    if (close != QLatin1Char(']') && j + 1 < n && text[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            flushCode();
            pieces.append({SqlPiece::Type::Quoted, text.mid(i, j - i + 1)});
            i = j + 1;
            continue;
        }
        // A line comment stops before its newline, so the newline stays code and can still split a
        // batch.
        if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            int j = text.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            flushCode();
            pieces.append({SqlPiece::Type::Quoted, text.mid(i, j - i)});
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            int j = text.indexOf(QStringLiteral("*/"), i + 2);
            // An open comment would silently swallow the rest of the statement
            // (an update losing its where clause): refused like an open quote.
            if (j < 0)
                throw DatabaseError(QStringLiteral("Missing end comment mark '*/'."), text);
            j += 2;
            flushCode();
            pieces.append({SqlPiece::Type::Quoted, text.mid(i, j - i)});
            i = j;
            continue;
        }
        // A colon right after another colon is code, so PostgreSQL casts like 'x::int' stay as
        // written. So is a colon followed by no name character.
        if (c == QLatin1Char(':') && i + 1 < n && isMarkerNameChar(text[i + 1])
            && (i == 0 || text[i - 1] != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < n && isMarkerNameChar(text[j]))
                ++j;
            flushCode();
            // The marker's piece holds the name without its colon.
            pieces.append({SqlPiece::Type::Marker, text.mid(i + 1, j - i - 1)});
            i = j;
            continue;
        }
        code.append(c);
        ++i;
    }
    flushCode();
    return pieces;
}

// Words that may follow a number directly in the texts the screens send
// ("=3where"): clause keywords and operators.
bool isClauseKeyword(const QString &word)
{
    // Words are compared by sameName, so 'WHERE' and 'Where' count too.
    static const QStringList words = {
        QStringLiteral("where"), QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("order"),
        QStringLiteral("group"), QStringLiteral("having"), QStringLiteral("from"), QStringLiteral("union"),
        QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("end"), QStringLiteral("when"),
        QStringLiteral("like"), QStringLiteral("not"), QStringLiteral("in"), QStringLiteral("is"),
        QStringLiteral("between"), QStringLiteral("as"), QStringLiteral("asc"), QStringLiteral("desc"),
        QStringLiteral("set"), QStringLiteral("values"), QStringLiteral("select"), QStringLiteral("insert"),
        QStringLiteral("update"), QStringLiteral("delete"), QStringLiteral("exec"), QStringLiteral("join"),
        QStringLiteral("inner"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("on"),
        QStringLiteral("collate"), QStringLiteral("escape"),
    };
    for (const QString &w : words)
        if (sameName(w, word))
            return true;
    return false;
}

const QStringList &sqlStatementKeywords()
{
    // Leading words that start SQL. parseStatementText sends any other leading word that begins
    // with a letter to a procedure call.
    static const QStringList words = {
        QStringLiteral("select"), QStringLiteral("insert"), QStringLiteral("update"),
        QStringLiteral("delete"), QStringLiteral("with"), QStringLiteral("create"),
        QStringLiteral("drop"), QStringLiteral("alter"), QStringLiteral("begin"),
        QStringLiteral("commit"), QStringLiteral("rollback"), QStringLiteral("set"),
        QStringLiteral("values"), QStringLiteral("pragma"), QStringLiteral("explain"),
        QStringLiteral("truncate"), QStringLiteral("declare"), QStringLiteral("if"),
        QStringLiteral("grant"), QStringLiteral("vacuum"), QStringLiteral("analyze"),
        QStringLiteral("lock"), QStringLiteral("show"),
    };
    return words;
}

// Keywords that, at the start of a new line, begin a further statement of a batch.
bool startsBatchStatement(const QString &word)
{
    static const QStringList words = {QStringLiteral("update"), QStringLiteral("insert"),
                                      QStringLiteral("delete"), QStringLiteral("exec"),
                                      QStringLiteral("execute")};
    for (const QString &w : words)
        if (sameName(w, word))
            return true;
    return false;
}

// Split the token stream into statements at ';' and at line breaks that are
// followed by a statement keyword (the batch form of several updates in one text).
QList<QList<SqlPiece>> splitStatements(const QList<SqlPiece> &pieces)
{
    QList<QList<SqlPiece>> result;
    QList<SqlPiece> current;
    // Parentheses are counted only in code pieces, so those inside literals or comments are
    // ignored. A stray ')' cannot push the depth below zero.
    int depth = 0;
    auto finish = [&] {
        // A statement of blank code alone is dropped, so 'a;;b' or a trailing ';' adds nothing. A
        // statement holding only a comment or literal is kept.
        bool blank = true;
        for (const SqlPiece &p : current)
            if (p.type != SqlPiece::Type::Code || !p.text.trimmed().isEmpty()) {
                blank = false;
                break;
            }
        if (!blank)
            result.append(current);
        current.clear();
    };
    static const QRegularExpression leadingWord(QStringLiteral("^\\s*([A-Za-z]+)\\b"));
    for (const SqlPiece &piece : pieces) {
        if (piece.type != SqlPiece::Type::Code) {
            current.append(piece);
            continue;
        }
        QString buffer;
        const QString &t = piece.text;
        for (int i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                depth = std::max(0, depth - 1);
            // The ';' itself belongs to neither statement.
            if (depth == 0 && c == QLatin1Char(';')) {
                if (!buffer.isEmpty())
                    current.append({SqlPiece::Type::Code, buffer});
                buffer.clear();
                finish();
                continue;
            }
            if (depth == 0 && c == QLatin1Char('\n')) {
                // Only this code piece is checked: 'update a set x = 1' and 'update b set y = 2'
                // on two lines become two statements, and the newline is dropped. Inside
                // parentheses nothing splits.
                const auto m = leadingWord.match(t.mid(i + 1));
                if (m.hasMatch() && startsBatchStatement(m.captured(1))) {
                    if (!buffer.isEmpty())
                        current.append({SqlPiece::Type::Code, buffer});
                    buffer.clear();
                    finish();
                    continue;
                }
            }
            buffer.append(c);
        }
        // Text after the last split point carries over into the statement that continues in the
        // next piece.
        if (!buffer.isEmpty())
            current.append({SqlPiece::Type::Code, buffer});
    }
    finish();
    return result;
}

// Rebuilds a statement's text with a colon before each marker again; parseStatementText keeps the
// result as the statement's original.
QString joined(const QList<SqlPiece> &pieces)
{
    QString s;
    for (const SqlPiece &p : pieces)
        s += p.type == SqlPiece::Type::Marker ? QLatin1Char(':') + p.text : p.text;
    return s;
}

QString firstWord(const QList<SqlPiece> &pieces, int *endOffset = nullptr)
{
    // A statement that starts with a literal or comment has no first word.
    if (pieces.isEmpty() || pieces.first().type != SqlPiece::Type::Code)
        return {};
    const QString &t = pieces.first().text;
    int i = 0;
    while (i < t.size() && t[i].isSpace())
        ++i;
    const int start = i;
    while (i < t.size() && isIdentChar(t[i]))
        ++i;
    // a procedure name may carry a schema prefix (dbo.name)
    while (i + 1 < t.size() && t[i] == QLatin1Char('.') && isIdentChar(t[i + 1])) {
        ++i;
        while (i < t.size() && isIdentChar(t[i]))
            ++i;
    }
    if (endOffset)
        *endOffset = i;
    return t.mid(start, i - start);
}

QString withoutSchema(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Keeps what follows the last dot: 'dbo.p' gives 'p', and 'a.b.c' gives 'c'.
    return dot < 0 ? name : name.mid(dot + 1);
}

bool isSqlKeyword(const QString &word)
{
    for (const QString &k : sqlStatementKeywords())
        if (sameName(k, word))
            return true;
    return false;
}

ProcedureArgument parseLiteralArgument(const QString &raw, const QString &statement)
{
    const QString t = raw.trimmed();
    ProcedureArgument a;
    // NULL, in any letter case, leaves the argument with neither a marker nor a literal.
    if (t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return a;
    bool ok = false;
    // Integers are tried first, so only texts that toLongLong rejects reach Money.
    const qlonglong i = t.toLongLong(&ok);
    if (ok) {
        a.literal = i;
        return a;
    }
    // A decimal literal is exact, as an amount ("exec p 12.50").
    if (const std::optional<Money> m = Money::fromDecimalText(t)) {
        a.literal = QVariant::fromValue(*m);
        return a;
    }
    // Anything else, such as a bare word, is a syntax error that names the text.
    throw DatabaseError(QStringLiteral("Incorrect syntax near '%1'.").arg(t), statement);
}

ParsedStatement parseProcedureCall(const QString &name, QList<SqlPiece> rest, const QString &original)
{
    ParsedStatement st;
    st.kind = ParsedStatement::Kind::Procedure;
    st.procedure = withoutSchema(name);
    st.original = original;
    // Arguments: markers, quoted literals or numbers, separated by commas.
    QList<QList<SqlPiece>> args(1);
    for (const SqlPiece &p : rest) {
        if (p.type != SqlPiece::Type::Code) {
            args.last().append(p);
            continue;
        }
        QString buffer;
        for (QChar c : p.text) {
            if (c == QLatin1Char(',')) {
                args.last().append({SqlPiece::Type::Code, buffer});
                buffer.clear();
                args.append(QList<SqlPiece>());
            } else {
                buffer.append(c);
            }
        }
        args.last().append({SqlPiece::Type::Code, buffer});
    }
    // A call with nothing but blank code after its name has no arguments. 'exec p ,' still yields
    // two empty arguments and throws below.
    bool onlyEmpty = args.size() == 1;
    for (const SqlPiece &p : args.first())
        if (p.type != SqlPiece::Type::Code || !p.text.trimmed().isEmpty())
            onlyEmpty = false;
    if (onlyEmpty)
        return st;
    for (const QList<SqlPiece> &arg : args) {
        ProcedureArgument a;
        // meaningful counts the non-blank code pieces plus markers and literals. A marker or
        // literal must stand alone in its argument.
        int meaningful = 0;
        QString code;
        for (const SqlPiece &p : arg) {
            if (p.type == SqlPiece::Type::Code) {
                code += p.text;
                if (!p.text.trimmed().isEmpty())
                    ++meaningful;
                continue;
            }
            ++meaningful;
            if (p.type == SqlPiece::Type::Marker) {
                a.isMarker = true;
                a.marker = p.text;
            } else if (p.text.startsWith(QLatin1Char('\''))) {
                // Strips the outer quotes and undoubles inner ones: 'it''s' gives it's.
                QString lit = p.text.mid(1, p.text.size() - 2);
                lit.replace(QStringLiteral("''"), QStringLiteral("'"));
                a.literal = lit;
            } else {
                // a comment inside the argument list
                --meaningful;
            }
        }
        if (a.isMarker || a.literal.isValid()) {
            // Example: ':a 5' between commas has two meaningful pieces and throws.
            if (meaningful != 1)
                throw DatabaseError(QStringLiteral("Incorrect syntax near ','."), original);
        } else {
            if (code.trimmed().isEmpty())
                throw DatabaseError(QStringLiteral("Incorrect syntax near ','."), original);
            // An argument of code alone is read as NULL, an integer or a decimal.
            a = parseLiteralArgument(code, original);
        }
        st.arguments.append(a);
    }
    return st;
}

ParsedStatement parseSql(QList<SqlPiece> pieces, const QString &original)
{
    ParsedStatement st;
    st.kind = ParsedStatement::Kind::Sql;
    st.original = original;
    const QString first = firstWord(pieces);
    // Only these leading words mark a statement as one that returns rows.
    st.returnsRows = sameName(first, QStringLiteral("select")) || sameName(first, QStringLiteral("with"))
        || sameName(first, QStringLiteral("values")) || sameName(first, QStringLiteral("pragma"));
    if (sameName(first, QStringLiteral("select")) && !pieces.isEmpty()
        && pieces.first().type == SqlPiece::Type::Code) {
        // Example: 'select distinct top (10) nome' sets top to 10 and leaves 'select distinct
        // nome'. Only the start of the first code piece is matched.
        static const QRegularExpression top(
            QStringLiteral("^(\\s*select\\s+(?:distinct\\s+)?)top\\s*\\(?\\s*(\\d+)\\s*\\)?\\s*"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = top.match(pieces.first().text);
        if (m.hasMatch()) {
            st.top = m.captured(2).toInt();
            pieces.first().text = m.captured(1) + pieces.first().text.mid(m.capturedEnd(0));
        }
    }
    normaliseCode(pieces);
    st.pieces = pieces;
    return st;
}

} // namespace

void normaliseCode(QList<SqlPiece> &pieces)
{
    // Only code pieces are touched, so 'dbo.' inside a literal or quoted identifier stays. The
    // word boundary keeps 'xdbo.' whole.
    static const QRegularExpression dbo(QStringLiteral("\\bdbo\\s*\\.\\s*"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (SqlPiece &p : pieces) {
        if (p.type != SqlPiece::Type::Code)
            continue;
        p.text.replace(dbo, QString());
        // A number followed directly by a keyword ("3where"): put a blank between.
        // Anything else glued to digits stays as written ("1e3", "0x1F").
        QString out;
        const QString &t = p.text;
        out.reserve(t.size() + 4);
        for (int i = 0; i < t.size(); ++i) {
            out.append(t[i]);
            // Example: in '=3where' the run before 'w' is '3', all digits, and 'where' is a clause
            // keyword, which gives '=3 where'. In 'x1where' the run is 'x1', so it is left as is.
            if (!t[i].isDigit() || i + 1 >= t.size() || !t[i + 1].isLetter())
                continue;
            // the run of identifier characters this digit ends must be all digits
            int s = i;
            while (s > 0 && isIdentChar(t[s - 1]))
                --s;
            bool numeric = true;
            for (int k = s; k <= i; ++k)
                if (!t[k].isDigit())
                    numeric = false;
            int e = i + 1;
            // The word after the digits runs to the next non-identifier character, so '3in(' tests
            // 'in' and becomes '3 in('.
            while (e < t.size() && isIdentChar(t[e]))
                ++e;
            if (numeric && isClauseKeyword(t.mid(i + 1, e - i - 1)))
                out.append(QLatin1Char(' '));
        }
        p.text = out;
    }
}

ParsedText parseStatementText(const QString &text)
{
    ParsedText parsed;
    // Markers are gathered over the whole text before it is split, each name once, in order of
    // first use, compared by sameName.
    const QList<SqlPiece> pieces = tokenize(text);
    for (const SqlPiece &p : pieces) {
        if (p.type != SqlPiece::Type::Marker)
            continue;
        bool known = false;
        for (const QString &m : std::as_const(parsed.markers))
            if (sameName(m, p.text)) {
                known = true;
                break;
            }
        if (!known)
            parsed.markers.append(p.text);
    }
    for (QList<SqlPiece> st : splitStatements(pieces)) {
        const QString original = joined(st).trimmed();
        int end = 0;
        const QString first = firstWord(st, &end);
        // The keyword is cut from the first piece, then the procedure name is read from what
        // remains and cut too. A missing name throws.
        if (sameName(first, QStringLiteral("exec")) || sameName(first, QStringLiteral("execute"))) {
            QList<SqlPiece> rest = st;
            rest.first().text = rest.first().text.mid(end);
            int nameEnd = 0;
            const QString name = firstWord(rest, &nameEnd);
            if (name.isEmpty())
                throw DatabaseError(QStringLiteral("Incorrect syntax near 'exec'."), original);
            rest.first().text = rest.first().text.mid(nameEnd);
            parsed.statements.append(parseProcedureCall(name, rest, original));
        } else if (!first.isEmpty() && !isSqlKeyword(first) && first[0].isLetter()) {
            QList<SqlPiece> rest = st;
            rest.first().text = rest.first().text.mid(end);
            parsed.statements.append(parseProcedureCall(first, rest, original));
        } else {
            // Anything else, including text that begins with a quote, a comment or '(', is parsed
            // as SQL.
            parsed.statements.append(parseSql(st, original));
        }
    }
    return parsed;
}

} // namespace rv
