/*
 * Holds a statement's result in memory and serves it as rows under an optional filter, with a
 * current row. open runs the statement on the connection, and holdRows maps each declared column
 * to a result column by name, checks its kind and brings values to the declared form. openInParts
 * holds the first rows at once, then a single-shot timer asks the connection for more; rows come
 * back through receiveRow and are shown in batches by partRead and showIncoming. m_rows keeps the
 * rows, m_source maps declared to result columns, m_visible lists the indexes of m_rows that pass
 * the filter, and m_current indexes m_visible. close, hold and setCommandText stop any reading
 * first.
 */
#include "HeldResult.h"
#include "Convert.h"
#include "Errors.h"
#include "Query.h"
#include "Names.h"

#include <QSet>
#include <QTimer>

namespace rv {

namespace {
// A part of a list opened in parts takes about this long, so that a key
// pressed meanwhile waits no longer.
constexpr int PartMilliseconds = 4;
// The rows read meanwhile are shown together at most this often: each
// showing lays out and paints the grid's scroll bar again.
constexpr int ShowEveryMilliseconds = 100;
} // namespace

namespace col {
ColumnDecl fixed(const QString &name, int size) { return {name, FieldKind::FixedText, size}; }
ColumnDecl text(const QString &name, int size) { return {name, FieldKind::Text, size}; }
ColumnDecl integer(const QString &name) { return {name, FieldKind::Integer}; }
ColumnDecl smallint(const QString &name) { return {name, FieldKind::SmallInt}; }
ColumnDecl decimal(const QString &name, int precision, int scale)
{
    ColumnDecl c{name, FieldKind::Decimal};
    c.precision = precision;
    c.scale = scale;
    return c;
}
// Precision and scale are fixed at 19 and 4; isCurrency marks it to be shown as currency.
ColumnDecl money(const QString &name)
{
    ColumnDecl c{name, FieldKind::Currency};
    c.precision = 19;
    c.scale = 4;
    c.isCurrency = true;
    return c;
}
ColumnDecl dateTime(const QString &name) { return {name, FieldKind::DateTime}; }
ColumnDecl boolean(const QString &name) { return {name, FieldKind::Boolean}; }
ColumnDecl blob(const QString &name) { return {name, FieldKind::Blob}; }
// asText makes valueAt give the number as a string; isRecNo makes holdRows give it source -1
// instead of looking it up in the result.
ColumnDecl recNo(const QString &name, bool asText)
{
    ColumnDecl c{name, asText ? FieldKind::Text : FieldKind::Integer};
    c.isRecNo = true;
    return c;
}
} // namespace col

HeldResult::HeldResult(Connection &connection, QString name, QString commandText, QList<ParamDecl> params,
                       QList<ColumnDecl> columns)
    : m_connection(connection)
    , m_name(std::move(name))
    , m_declared(std::move(columns))
{
    // The parameters are rebuilt from the markers parsed out of the text; the declarations only
    // give kinds to them afterwards.
    setCommandText(commandText);
    // Matched by position: each marker keeps its parsed name and takes the kind of the declaration
    // at the same place, and any surplus on either side is ignored.
    for (int i = 0; i < params.size() && i < m_params.count(); ++i)
        m_params.at(i) = Param(m_params.at(i).name(), params[i].kind);
}

namespace {

// Kinds whose values have one form (FieldKind.h: isNormalised).
bool sameForm(FieldKind a, FieldKind b)
{
    // For example, a normalised Text value already suits a FixedText declaration, and Decimal and
    // Currency are both held as Money.
    return a == b || (isTextKind(a) && isTextKind(b)) || (isWholeNumberKind(a) && isWholeNumberKind(b))
        || (isAmountKind(a) && isAmountKind(b));
}

} // namespace

HeldResult::~HeldResult()
{
    // Leaves no pending read at the connection addressed to this object.
    m_connection.dropPendingRows(this);
}

void HeldResult::setCommandText(const QString &text)
{
    // The held rows belong to the old statement; close also stops a reading in parts.
    close();
    m_commandText = text;
    m_params.rebuild(text.isEmpty() ? QStringList() : parseStatementText(text).markers);
}

void HeldResult::open()
{
    // To run the statement again with new parameter values, close first.
    if (m_active)
        return;
    Connection::Result r = m_connection.run(m_commandText, m_params);
    // A statement that gives no rows is an error here, named after this result.
    if (!r.hasRows)
        throw DatabaseError(QStringLiteral("%1: Cursor not returned from Query").arg(m_name), m_commandText);
    // r.normalised tells holdRows whether values are already in their result columns' forms.
    holdRows(std::move(r.rows), r.normalised);
}

void HeldResult::openInParts(int firstRows)
{
    if (m_active)
        return;
    // Two declared columns reading one result column make rows of their own
    // shape (holdRows): such a list is read whole.
    QSet<QString> names;
    // Row numbers read no result column and are skipped; names are compared case-folded, so
    // "Total" and "TOTAL" count as one and the list is read whole.
    for (const ColumnDecl &d : std::as_const(m_declared)) {
        if (d.isRecNo)
            continue;
        const QString name = d.name.toCaseFolded();
        if (names.contains(name)) {
            open();
            return;
        }
        names.insert(name);
    }
    // Up to firstRows rows come back in r; this object receives the rest.
    Connection::Result r = m_connection.runInParts(m_commandText, m_params, firstRows, this);
    if (!r.hasRows) {
        m_connection.dropPendingRows(this);
        throw DatabaseError(QStringLiteral("%1: Cursor not returned from Query").arg(m_name), m_commandText);
    }
    // Everything came in the first part: held as open() holds it, with no reading state.
    if (!m_connection.rowsPending(this)) {
        holdRows(std::move(r.rows), r.normalised);
        return;
    }
    // Copied before r.rows is moved, because m_toForm below needs the result columns' kinds.
    const QList<ResultColumn> resultColumns = r.rows.columns;
    m_reading = true; // before the rows are held: those who see them see it too
    try {
        holdRows(std::move(r.rows), r.normalised);
    } catch (...) {
        m_reading = false;
        m_connection.dropPendingRows(this);
        throw;
    }
    // The further rows are brought to the declared columns' forms as the first were.
    m_toForm.clear();
    // With no declared columns m_source is empty and the loop does not run: later rows stay as the
    // result gave them.
    for (int i = 0; i < m_declared.size() && !m_source.isEmpty(); ++i) {
        const int at = m_source[i];
        if (at >= 0 && !(r.normalised && sameForm(m_declared[i].kind, resultColumns[at].kind)))
            m_toForm.append(i);
    }
    // The first batch is shown once ShowEveryMilliseconds have passed from here, or when the
    // reading ends.
    m_sinceShown.start();
    // Made once and reused by later opens; parented to this object, so it goes with it.
    if (!m_readTimer) {
        m_readTimer = new QTimer(this);
        m_readTimer->setSingleShot(true);
        // No rows pending means the reading is over; otherwise the connection reads for about
        // PartMilliseconds. Errors close the list through partFailed instead of leaving the slot.
        connect(m_readTimer, &QTimer::timeout, this, [this] {
            try {
                if (!m_connection.rowsPending(this))
                    partRead(false);
                else
                    m_connection.readMore(PartMilliseconds);
            } catch (const std::exception &e) {
                partFailed(QString::fromUtf8(e.what()));
            }
        });
    }
    // Interval 0: the first part is read once control is back in the event loop, after the caller
    // has the first rows.
    m_readTimer->start(0);
}

void HeldResult::receiveRow(Row &row)
{
    // Rows are only gathered here; partRead shows them in batches.
    m_incoming.append(std::move(row));
}

void HeldResult::partRead(bool more)
{
    // A part reported after stopReading is ignored.
    if (!m_reading)
        return;
    m_more = more;
    // A statement run by a slot while rows are shown settles the reading
    // into m_incoming: the showing under way takes those rows too.
    if (m_showing)
        return;
    const bool brought = !m_incoming.isEmpty();
    m_showing = true;
    // While more rows are to come they are shown at most once per 100 ms; on the last part
    // everything left is shown. The loop repeats because a slot may add rows meanwhile.
    while (!m_incoming.isEmpty() && (!m_more || m_sinceShown.elapsed() >= ShowEveryMilliseconds)) {
        m_sinceShown.start();
        showIncoming();
    }
    m_showing = false;
    // A slot of a showing may have closed the list, which clears m_reading.
    if (!m_reading)
        return; // closed meanwhile
    if (m_more) {
        // Nothing came this time: the server is still making the rows.
        m_readTimer->start(brought ? 0 : 1);
        return;
    }
    m_reading = false;
    Q_EMIT readingFinished();
}

void HeldResult::showIncoming()
{
    // Taken out first, so rows that come during the showing wait for the next round of partRead's
    // loop.
    QList<Row> incoming = std::move(m_incoming);
    m_incoming = {};
    for (Row &row : incoming)
        for (int i : std::as_const(m_toForm)) {
            QVariant &v = row[m_source[i]];
            if (!isNormalised(v, m_declared[i].kind))
                v = normaliseValue(v, m_declared[i].kind);
        }
    // Only the new rows are filtered; rows already visible keep their positions.
    const int from = int(m_rows.size());
    m_rows.append(std::move(incoming));
    QList<int> added;
    if (m_filtered && !m_filter.isEmpty()) {
        const FilterSpec spec = parseFilter(m_filter); // it parsed when the filter was set
        added = visibleRows(&spec, from);
    } else {
        added = visibleRows(nullptr, from);
    }
    if (added.isEmpty())
        return;
    const int first = int(m_visible.size());
    // For example, 200 visible rows and 50 new ones give 200 to 249.
    Q_EMIT rowsAboutToBeAppended(first, first + int(added.size()) - 1);
    m_visible.append(added);
    Q_EMIT rowsAppended();
    // The list was empty: its current row now exists.
    if (first == 0)
        Q_EMIT currentChanged(m_current);
}

void HeldResult::partFailed(const QString &text)
{
    // m_reading is cleared before close, so close's stopReading does not emit readingFinished; it
    // is emitted here once, then the failure text.
    m_incoming.clear();
    m_reading = false;
    close();
    Q_EMIT readingFinished();
    Q_EMIT readingFailed(text);
}

void HeldResult::hold(RowSet rows)
{
    // normalised false: each declared column's values are checked with isNormalised.
    stopReading();
    holdRows(std::move(rows), false);
}

void HeldResult::holdRows(RowSet r, bool normalised)
{
    QList<ResultColumn> columns;
    QList<Row> rows;
    QList<int> source; // per declared column, the result column it reads (-1: a row number)
    // Undeclared: columns and rows are taken as they are, and the empty m_source makes sourceIndex
    // the identity.
    if (m_declared.isEmpty()) {
        columns = r.columns;
        rows = std::move(r.rows);
    } else {
        for (const ColumnDecl &d : std::as_const(m_declared)) {
            columns.append({d.name, d.kind});
            if (d.isRecNo) {
                source.append(-1);
                continue;
            }
            const int at = r.indexOf(d.name);
            if (at < 0)
                throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(m_name, d.name), m_commandText);
            // Declared kinds must match the result's (kindsCompatible); the error names both
            // kinds.
            if (!kindsCompatible(d.kind, r.columns[at].kind))
                throw DatabaseError(QStringLiteral("%1: Type mismatch for field '%2', expecting: %3 actual: %4")
                                        .arg(m_name, d.name, kindName(d.kind), kindName(r.columns[at].kind)),
                                    m_commandText);
            source.append(at);
        }
        // The columns whose values may not be in their declared form yet.
        QList<int> toForm;
        // A column is skipped only when the rows are normalised and both kinds share a form: a
        // declared FixedText reading a normalised Text is skipped, a Decimal reading an Integer is
        // not.
        for (int i = 0; i < source.size(); ++i)
            if (source[i] >= 0 && !(normalised && sameForm(m_declared[i].kind, r.columns[source[i]].kind)))
                toForm.append(i);
        bool shared = false;
        // Shared when two declarations name one result column.
        for (int i = 0; i < source.size(); ++i)
            shared = shared || (source[i] >= 0 && source.count(source[i]) > 1);
        if (!shared) {
            // The result's rows are kept as they came, each value brought to
            // its column's form where it is not already (most are: the layers
            // below normalise them); a month of orders is not copied again.
            if (!toForm.isEmpty())
                for (Row &row : r.rows)
                    for (int i : std::as_const(toForm)) {
                        QVariant &v = row[source[i]];
                        if (!isNormalised(v, m_declared[i].kind))
                            v = normaliseValue(v, m_declared[i].kind);
                    }
            rows = std::move(r.rows);
        } else {
            // Two declared columns read one result column, each in its own form.
            rows.reserve(r.rows.size());
            for (const Row &in : std::as_const(r.rows)) {
                Row out;
                out.reserve(source.size());
                // Each new row follows the declared order, row numbers held as NULL.
                for (int i = 0; i < source.size(); ++i)
                    out.append(source[i] < 0 ? QVariant() : normaliseValue(in[source[i]], m_declared[i].kind));
                rows.append(std::move(out));
            }
            // After the copy each declared column reads its own position, so m_source becomes the
            // identity except for row numbers.
            for (int i = 0; i < source.size(); ++i)
                source[i] = source[i] < 0 ? -1 : i;
        }
    }

    // Every error above throws before anything changes, so a failed open keeps the old rows and
    // sends no signal.
    Q_EMIT aboutToChange();
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_source = std::move(source);
    m_active = true;
    m_visible.clear();
    // A filter that no longer parses against the new columns turns filtering off instead of
    // failing the open.
    if (m_filtered && !m_filter.isEmpty()) {
        try {
            const FilterSpec spec = parseFilter(m_filter);
            m_visible = visibleRows(&spec);
        } catch (...) {
            m_filtered = false;
            m_visible = visibleRows(nullptr);
        }
    } else {
        m_visible = visibleRows(nullptr);
    }
    m_current = 0;
    Q_EMIT changed();
    Q_EMIT currentChanged(m_current);
}

void HeldResult::close()
{
    stopReading();
    // Already closed and empty: no signals.
    if (!m_active && m_rows.isEmpty())
        return;
    Q_EMIT aboutToChange();
    m_active = false;
    m_rows.clear();
    m_visible.clear();
    // Declared columns stay listed while closed; columns taken from an undeclared result go.
    if (m_declared.isEmpty())
        m_columns.clear();
    m_current = 0;
    Q_EMIT changed();
}

void HeldResult::setRecNo(int recNo)
{
    // 1-based; a number out of range is ignored, and the signal is sent only on a change.
    if (recNo < 1 || recNo > m_visible.size())
        return;
    if (m_current != recNo - 1) {
        m_current = recNo - 1;
        Q_EMIT currentChanged(m_current);
    }
}

void HeldResult::first()
{
    m_current = 0;
    Q_EMIT currentChanged(m_current);
}

void HeldResult::next()
{
    // next can step to the row count, where eof() is true; that step sends no signal. With 3 rows,
    // current 2 becomes 3.
    if (m_current < m_visible.size()) {
        ++m_current;
        if (m_current < m_visible.size())
            Q_EMIT currentChanged(m_current);
    }
}

void HeldResult::last()
{
    // An empty list keeps 0.
    m_current = m_visible.isEmpty() ? 0 : int(m_visible.size()) - 1;
    Q_EMIT currentChanged(m_current);
}

int HeldResult::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (sameName(m_columns[i].name, name))
            return i;
    // Before the first open m_columns is empty, so declarations are searched; such an index is at
    // or past m_columns.size(), which fieldByName checks.
    if (m_columns.isEmpty())
        for (int i = 0; i < m_declared.size(); ++i)
            if (sameName(m_declared[i].name, name))
                return i;
    return -1;
}

const ColumnDecl *HeldResult::declaration(int column) const
{
    return column >= 0 && column < m_declared.size() ? &m_declared[column] : nullptr;
}

QVariant HeldResult::valueAt(int visibleRow, int column) const
{
    if (visibleRow < 0 || visibleRow >= m_visible.size() || column < 0 || column >= m_columns.size())
        return {};
    const ColumnDecl *d = declaration(column);
    // Numbered by position under the filter: the 12th held row shown 5th reads 5.
    if (d && d->isRecNo)
        return d->kind == FieldKind::Text ? QVariant(QString::number(visibleRow + 1))
                                          : QVariant(qlonglong(visibleRow + 1));
    const int at = sourceIndex(column);
    return at < 0 ? QVariant() : m_rows[m_visible[visibleRow]][at];
}

Field HeldResult::fieldAt(int visibleRow, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    return Field(m_columns[column].name, m_columns[column].kind, valueAt(visibleRow, column));
}

Field HeldResult::fieldByName(const QString &name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(m_name, name));
    // Known by declaration before the first open: a named field with a NULL value, not an error.
    if (c >= m_columns.size())
        return Field(m_declared[c].name, m_declared[c].kind, QVariant());
    // At eof m_current is past the last row, and valueAt gives NULL.
    return fieldAt(m_current, c);
}

namespace {

// The amount a locate looks for: typed text with a decimal comma or the
// database's full stop, or a value.
std::optional<Money> amountToLocate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        if (const std::optional<Money> typed = Money::tryParse(value.toString()))
            return typed;
        return Money::fromDecimalText(value.toString());
    }
    return Money::fromVariant(value);
}

} // namespace

bool HeldResult::locate(const QString &column, const QVariant &value)
{
    const int c = columnIndex(column);
    if (c < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(m_name, column));
    // Before the first open the kind is Unknown, and values are compared as text.
    const FieldKind kind = c < m_columns.size() ? m_columns[c].kind : FieldKind::Unknown;
    const bool numeric = isNumberKind(kind);
    // Amounts are compared to the cent; other numbers as numbers.
    const std::optional<Money> amount = isAmountKind(kind) ? amountToLocate(value) : std::nullopt;
    double number = 0;
    bool numberOk = true;
    if (numeric && !amount) {
        // Text is tried as written, then with commas as full stops ("12,5" gives 12.5); if both
        // fail, no numeric row matches.
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            bool ok = false;
            number = t.toDouble(&ok);
            if (!ok) {
                QString c2 = t;
                c2.replace(QLatin1Char(','), QLatin1Char('.'));
                number = c2.toDouble(&ok);
            }
            numberOk = ok;
        } else {
            number = value.toDouble();
        }
    }
    // Compared as the start of each row's text, regardless of case: "sil" finds "Silva", and an
    // empty value finds the first row that is not NULL.
    const QString prefix = Field::textOf(value);
    for (int r = 0; r < m_visible.size(); ++r) {
        const QVariant v = valueAt(r, c);
        bool match = false;
        if (amount) {
            match = Money::fromVariant(v) == amount;
        } else if (numeric) {
            match = numberOk && !v.isNull() && v.toDouble() == number;
        } else {
            match = !v.isNull() && Field::textOf(v).startsWith(prefix, Qt::CaseInsensitive);
        }
        // The first match in visible order becomes current; without one the current row stays.
        if (match) {
            m_current = r;
            Q_EMIT currentChanged(m_current);
            return true;
        }
    }
    return false;
}

HeldResult::FilterSpec HeldResult::parseFilter(const QString &expression) const
{
    // Accepts only upper(COLUMN) like 'LITERAL', with any case and spacing; the literal may run
    // over lines.
    static const QRegularExpression form(QStringLiteral("^\\s*upper\\s*\\(\\s*([^)]*?)\\s*\\)\\s*like\\s*'(.*)'\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    const auto m = form.match(expression);
    if (!m.hasMatch())
        throw DatabaseError(QStringLiteral("%1: Filter expression incorrectly formatted: %2").arg(m_name, expression));
    FilterSpec spec;
    spec.column = columnIndex(m.captured(1));
    if (spec.column < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(m_name, m.captured(1)));
    QString literal = m.captured(2);
    // inner quotes are doubled; a single one left over breaks the expression
    QString pattern;
    QString plain;
    bool wildcards = false;
    // % becomes .*, _ becomes ., anything else is escaped; plain keeps the literal without
    // wildcards. 'SIL%' gives SIL.* and prefix SIL, matched as a beginning; 'A%B' counts as
    // wildcards.
    for (int i = 0; i < literal.size(); ++i) {
        const QChar ch = literal[i];
        if (ch == QLatin1Char('\'')) {
            if (i + 1 < literal.size() && literal[i + 1] == QLatin1Char('\'')) {
                pattern += QRegularExpression::escape(QStringLiteral("'"));
                plain += ch;
                ++i;
                continue;
            }
            throw DatabaseError(QStringLiteral("%1: Filter expression incorrectly formatted: %2").arg(m_name, expression));
        }
        if (ch == QLatin1Char('%')) {
            pattern += QStringLiteral(".*");
            // Only a % before the end counts as a wildcard.
            wildcards = wildcards || i + 1 < literal.size();
        } else if (ch == QLatin1Char('_')) {
            pattern += QLatin1Char('.');
            wildcards = true;
        } else {
            pattern += QRegularExpression::escape(QString(ch));
            plain += ch;
        }
    }
    spec.prefixOnly = !wildcards && literal.endsWith(QLatin1Char('%'));
    spec.prefix = plain;
    // Anchored: the whole text must match.
    spec.pattern = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                      QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::DotMatchesEverythingOption);
    return spec;
}

void HeldResult::stopReading()
{
    // Runs on every close, hold and setCommandText, reading or not; readingFinished is sent only
    // when a reading was under way.
    m_connection.dropPendingRows(this);
    m_incoming.clear();
    if (m_readTimer)
        m_readTimer->stop();
    if (!m_reading)
        return;
    m_reading = false;
    Q_EMIT readingFinished();
}

QList<int> HeldResult::visibleRows(const FilterSpec *spec, int from) const
{
    QList<int> visible;
    visible.reserve(m_rows.size() - from);
    const ColumnDecl *d = spec ? declaration(spec->column) : nullptr;
    const bool recNo = d && d->isRecNo;
    for (int r = from; r < m_rows.size(); ++r) {
        if (spec) {
            // A row number is filtered on its place among all held rows, r + 1; text is compared
            // in upper case.
            const QString text = recNo ? QString::number(r + 1) : Field::textOf(m_rows[r][sourceIndex(spec->column)]);
            const QString upper = text.toUpper();
            if (spec->prefixOnly ? !upper.startsWith(spec->prefix, Qt::CaseInsensitive)
                                 : !spec->pattern.match(upper).hasMatch())
                continue;
        }
        visible.append(r);
    }
    return visible;
}

void HeldResult::setFilter(const QString &expression)
{
    // The expression is parsed now only when filtering is on and rows are held; otherwise it is
    // stored unchecked and parsed when filtering is turned on or rows are held.
    if (m_filtered && m_active) {
        const FilterSpec spec = parseFilter(expression); // a bad expression changes nothing
        Q_EMIT aboutToChange();
        m_filter = expression;
        m_visible = visibleRows(&spec);
        m_current = 0;
        Q_EMIT changed();
        return;
    }
    m_filter = expression;
}

void HeldResult::setFiltered(bool on)
{
    // Turning off when already off does nothing; turning on when already on filters again.
    if (on == m_filtered && !on)
        return;
    if (!m_active) {
        // Closed: the expression is checked only when columns are known, and an error throws
        // before m_filtered changes.
        if (on && !m_filter.isEmpty() && !m_columns.isEmpty())
            parseFilter(m_filter);
        m_filtered = on;
        return;
    }
    QList<int> visible;
    if (on && !m_filter.isEmpty()) {
        // Parsed before aboutToChange, so a bad filter throws with nothing changed.
        const FilterSpec spec = parseFilter(m_filter);
        visible = visibleRows(&spec);
    } else {
        visible = visibleRows(nullptr);
    }
    Q_EMIT aboutToChange();
    m_filtered = on;
    m_visible = std::move(visible);
    m_current = 0;
    Q_EMIT changed();
}

void HeldResult::editValue(int visibleRow, int column, const QVariant &value)
{
    if (visibleRow < 0 || visibleRow >= m_visible.size() || column < 0 || column >= m_columns.size())
        return;
    const FieldKind kind = m_columns[column].kind;
    const ColumnDecl *d = declaration(column);
    QVariant stored;
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString();
    // Blank text stores NULL, unless the column is declared required, when it throws.
    if (value.typeId() == QMetaType::QString && text.trimmed().isEmpty()) {
        if (d && d->isRequired)
            throw ValidationError(QStringLiteral("Field '%1' must have a value").arg(m_columns[column].name));
    } else if (value.typeId() == QMetaType::QString && isWholeNumberKind(kind)) {
        stored = qlonglong(convert::toInteger(text));
    } else if (value.typeId() == QMetaType::QString && isAmountKind(kind)) {
        stored = QVariant::fromValue(Money::parse(text));
    } else if (value.typeId() == QMetaType::QString && isNumberKind(kind)) {
        stored = convert::toFloat(text);
    } else {
        // Values that are not text are brought to the column's form as results are.
        stored = normaliseValue(value, kind);
    }
    const int at = sourceIndex(column);
    // A row number column stores nothing, yet its row still becomes current and the hook runs.
    if (at >= 0)
        m_rows[m_visible[visibleRow]][at] = stored;
    m_current = visibleRow;
    Q_EMIT rowEdited(visibleRow);
    if (m_afterPost)
        m_afterPost(*this);
}

} // namespace rv
