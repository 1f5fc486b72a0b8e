/*
 * Drives a type-ahead lookup from an edit, a list box and a source that is either a HeldResult or
 * a Query. setSource wraps the source in a set of function objects, and fill reads the display and
 * detail columns into the list. Typing searches a case-folded sorted index and highlights an
 * entry; Up and Down move the highlight. leave positions the source on the highlighted entry and
 * writes its display and key texts into the edits. Each entry keeps its source row, so with detail
 * columns, entries of equal name still reach their own rows.
 */
#include "LookupList.h"

#include "KeyRules.h"
#include "data/Errors.h"
#include "data/HeldResult.h"
#include "data/Query.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <climits>

namespace rv {

QStringList columnTexts(HeldResult &source, const QString &column)
{
    source.open();
    const int c = source.columnIndex(column);
    if (c < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(source.name(), column));
    QStringList texts;
    texts.reserve(source.recordCount());
    for (int r = 0; r < source.recordCount(); ++r)
        texts.append(source.fieldAt(r, c).asString());
    return texts;
}

QStringList columnTexts(Query &source, const QString &column)
{
    if (!source.active())
        source.open();
    const RowSet &rows = source.rows();
    // A query with no rows returns no texts before the column is looked up, so an unknown column
    // is reported only when there are rows.
    if (rows.rows.isEmpty())
        return {};
    const int c = rows.indexOf(column);
    if (c < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(source.name(), column));
    QStringList texts;
    texts.reserve(source.recordCount());
    for (const Row &row : rows.rows)
        texts.append(Field(rows.columns[c].name, rows.columns[c].kind, row[c]).asString());
    return texts;
}

bool lookupMatches(const Field &value, const QString &text)
{
    // A NULL value never matches, not even an empty text.
    if (value.isNull())
        return false;
    if (isMoney(value.value())) {
        // An amount matches the same amount to the cent, typed with a comma or a full stop.
        std::optional<Money> typed = Money::tryParse(text);
        // The two parsers are tried in turn; a text neither accepts never matches an amount.
        if (!typed)
            typed = Money::fromDecimalText(text);
        return typed && *typed == value.value().value<Money>();
    }
    if (isNumberKind(value.kind())) {
        QString t = text.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double number = t.toDouble(&ok);
        return ok && value.asFloat() == number;
    }
    // Other kinds match by case-insensitive prefix: 'ana' matches 'ANA MARIA', and an empty text
    // matches every non-NULL value.
    return value.asString().startsWith(text, Qt::CaseInsensitive);
}

LookupList::LookupList(QLineEdit *edit, QListWidget *list, MessageService &messages, QObject *parent, Leave leave)
    : QObject(parent), m_edit(edit), m_list(list)
{
    // The list stays hidden until something is typed; textChanged shows it.
    list->hide();
    // Reached by a click, never by Tab: the search edit leads to the next field.
    list->setFocusPolicy(Qt::ClickFocus);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    connect(edit, &QLineEdit::textChanged, this, &LookupList::textChanged);
    // The edit's key presses pass through eventFilter, which takes Up and Down.
    edit->installEventFilter(this);
    // With any other Leave value, nothing fires on focus loss, so the owner has to call leave
    // itself.
    if (leave == Leave::Automatic)
        onLeave(edit, messages, [this] { this->leave(); });
}

void LookupList::setSource(HeldResult &source, const QString &displayColumn, const QString &keyColumn,
                           QLineEdit *keyField)
{
    // Only a pointer is captured, so the source must outlive this object or be replaced by another
    // setSource call.
    HeldResult *s = &source;
    m_source.texts = [s](const QString &column) { return columnTexts(*s, column); };
    m_source.locate = [s](const QString &column, const QString &text) { return s->locate(column, text); };
    m_source.field = [s](const QString &column) { return s->fieldByName(column); };
    m_source.count = [s] { return s->active() ? s->recordCount() : 0; };
    m_source.fieldAt = [s](int row, const QString &column) {
        const int c = s->columnIndex(column);
        // An unknown column gives a null Field, so rowOfEntry sees a changed row.
        return c < 0 ? Field() : s->fieldAt(row, c);
    };
    // Rows here are zero-based and record numbers one-based: row 0 is RecNo 1.
    m_source.moveTo = [s](int row) { s->setRecNo(row + 1); };
    m_displayColumn = displayColumn;
    m_keyColumn = keyColumn;
    m_keyField = keyField;
}

void LookupList::setSource(Query &source, const QString &displayColumn, const QString &keyColumn,
                           QLineEdit *keyField)
{
    Query *q = &source;
    m_source.texts = [q](const QString &column) { return columnTexts(*q, column); };
    m_source.locate = [q](const QString &column, const QString &text) {
        // The walk starts at the first record and stops on the first match, leaving it current;
        // with no match it ends at eof.
        for (q->first(); !q->eof(); q->next())
            if (lookupMatches(q->fieldByName(column), text))
                return true;
        return false;
    };
    m_source.field = [q](const QString &column) { return q->fieldByName(column); };
    m_source.count = [q] { return q->active() ? q->recordCount() : 0; };
    m_source.fieldAt = [q](int row, const QString &column) { return fieldOf(q->rows(), row, column, q->name()); };
    m_source.moveTo = [q](int row) {
        // Reaching row n takes first plus n next calls, so row 3 is the fourth record.
        q->first();
        for (int r = 0; r < row; ++r)
            q->next();
    };
    m_displayColumn = displayColumn;
    m_keyColumn = keyColumn;
    m_keyField = keyField;
}

void LookupList::fill()
{
    // Without a source, the old entries stay as they are.
    if (!m_source.texts)
        return;
    const QStringList entries = m_source.texts(m_displayColumn);
    QStringList details;
    if (!m_detailColumns.isEmpty()) {
        QList<QStringList> columns;
        for (const QString &column : std::as_const(m_detailColumns))
            columns.append(m_source.texts(column));
        details.reserve(entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            QStringList parts;
            for (const QStringList &column : std::as_const(columns))
                if (!column[i].isEmpty())
                    parts << column[i];
            details << parts.join(QStringLiteral(", "));
        }
    }
    // Before sorting, entry i came from source row i.
    std::vector<int> rows(entries.size());
    for (int i = 0; i < int(rows.size()); ++i)
        rows[i] = i;
    placeEntries(entries, details, std::move(rows));
}

void LookupList::setEntries(const QStringList &entries)
{
    // Plain entries have no source row (-1), so apply finds them by text and entryOfKey never
    // matches them.
    placeEntries(entries, {}, std::vector<int>(entries.size(), -1));
}

void LookupList::placeEntries(const QStringList &entries, const QStringList &details, std::vector<int> rows)
{
    std::vector<int> order(entries.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    // stable_sort keeps names that are equal apart from case in source order, so duplicates keep
    // their row order.
    if (m_sorted)
        std::stable_sort(order.begin(), order.end(), [&entries](int a, int b) {
            return QString::compare(entries[a], entries[b], Qt::CaseInsensitive) < 0;
        });
    m_entries.clear();
    m_entries.reserve(order.size());
    m_rows.clear();
    m_rows.reserve(order.size());
    for (int i : order) {
        m_entries.append(entries[i]);
        // m_entries, m_rows and the list's items stay parallel: position i of each describes the
        // same entry.
        m_rows.push_back(rows[i]);
    }
    m_index.clear();
    m_index.reserve(m_entries.size());
    for (int i = 0; i < m_entries.size(); ++i)
        m_index.push_back({m_entries[i].toCaseFolded(), i});
    std::sort(m_index.begin(), m_index.end(), [](const IndexEntry &a, const IndexEntry &b) {
        return a.folded < b.folded || (a.folded == b.folded && a.position < b.position);
    });
    // The list shows each entry's details after its name; the entry itself,
    // which typing matches and leaving takes, stays the name.
    QStringList shown = m_entries;
    if (!details.isEmpty())
        for (int i = 0; i < int(order.size()); ++i)
            if (const QString &detail = details[order[i]]; !detail.isEmpty())
                shown[i] += QStringLiteral(" (") + detail + QLatin1Char(')');
    m_list->clear();
    m_list->addItems(shown);
}

int LookupList::highlight() const
{
    // With no list or no current row, the result is -1.
    return m_list ? m_list->currentRow() : -1;
}

QString LookupList::highlightedText() const
{
    const int row = highlight();
    // This is the entry's name, without the details shown after it.
    return row >= 0 && row < m_entries.size() ? m_entries[row] : QString();
}

void LookupList::setHighlight(int entry)
{
    if (!m_list)
        return;
    m_list->setCurrentRow(entry);
    // A negative entry clears the current row without scrolling.
    if (entry >= 0)
        m_list->scrollToItem(m_list->item(entry));
}

int LookupList::entryOfKey(const QString &key) const
{
    // Nothing filled yet: the source is not opened for it.
    if (key.isEmpty() || m_keyColumn.isEmpty() || !m_source.texts || m_rows.empty())
        return -1;
    // Keys are read afresh from the source and compared as exact text with each entry's row; the
    // first entry whose row holds the key wins.
    const QStringList keys = m_source.texts(m_keyColumn);
    for (int entry = 0; entry < int(m_rows.size()); ++entry) {
        const int row = m_rows[entry];
        if (row >= 0 && row < keys.size() && keys[row] == key)
            return entry;
    }
    return -1;
}

int LookupList::rowOfEntry(int entry) const
{
    if (entry < 0 || entry >= int(m_rows.size()) || !m_source.count)
        return -1;
    const int row = m_rows[entry];
    // The source may have been run again since the list was filled.
    if (row < 0 || row >= m_source.count() || m_source.fieldAt(row, m_displayColumn).asString() != m_entries[entry])
        return -1;
    return row;
}

int LookupList::find(const QString &text) const
{
    if (text.isEmpty())
        return -1;
    // With entries ANA, BIA and ANABEL, typing 'an' folds to 'an', and the run holds positions 0
    // and 2; 2 wins, since 0 counts only when nothing else matches.
    const QString folded = text.toCaseFolded();
    const qsizetype n = folded.size();
    // Entries beginning with the text are one run of the sorted index.
    auto prefixOrder = [&](const IndexEntry &e) { return QStringView(e.folded).left(n).compare(folded); };
    // lo is the first index entry whose leading n characters are not below the text, and hi ends
    // the run of entries equal to it.
    const auto lo = std::partition_point(m_index.begin(), m_index.end(),
                                         [&](const IndexEntry &e) { return prefixOrder(e) < 0; });
    const auto hi = std::partition_point(lo, m_index.end(), [&](const IndexEntry &e) { return prefixOrder(e) == 0; });
    // The search runs from the second entry round to the first: the earliest
    // position after the first wins, the first only when nothing else begins so.
    int best = INT_MAX;
    bool first = false;
    for (auto it = lo; it != hi; ++it) {
        if (it->position == 0)
            first = true;
        else
            best = std::min(best, it->position);
    }
    if (best != INT_MAX)
        return best;
    // When no entry begins with the text, the result is -1.
    return first ? 0 : -1;
}

void LookupList::textChanged(const QString &text)
{
    if (!m_list)
        return;
    // Emptying the edit hides the list but leaves the highlight as it was.
    if (text.isEmpty()) {
        m_list->hide();
        return;
    }
    m_list->show();
    m_list->raise();
    const int row = find(text);
    if (row < 0)
        return;
    setHighlight(row);
}

// Down and Up walk the shown list from the edit: the way to the second of two
// entries of one name without leaving the keyboard.
bool LookupList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress || !m_list || !m_list->isVisible())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Modified arrows keep their usual meaning inside the edit.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    int step = 0;
    if (key->key() == Qt::Key_Down)
        step = 1;
    else if (key->key() == Qt::Key_Up)
        step = -1;
    if (step == 0 || m_list->count() == 0)
        return false;
    const int current = highlight();
    // From no highlight, either key lands on the first entry; at the ends the highlight stays put,
    // so Down on the last of five stays at 4.
    setHighlight(std::clamp(current < 0 ? 0 : current + step, 0, m_list->count() - 1));
    return true;
}

void LookupList::leave()
{
    // A preparation hook that returns false cancels the leave, and neither callback runs.
    if (m_preparation && !m_preparation())
        return;
    // Recorded before apply runs, so the no-match callback learns whether anything was
    // highlighted.
    const bool highlighted = highlight() >= 0;
    if (apply()) {
        if (m_onMatch)
            m_onMatch();
    } else if (m_onNoMatch) {
        m_onNoMatch(highlighted);
    }
}

bool LookupList::apply()
{
    if (!m_source.locate || !m_edit || highlight() < 0)
        return false;
    // Entries told apart by their details stand for their own rows.
    const int row = m_detailColumns.isEmpty() ? -1 : rowOfEntry(highlight());
    if (row >= 0)
        m_source.moveTo(row);
    else if (!m_source.locate(m_displayColumn, highlightedText()))
        return false;
    // Read the row before writing: writing the edit runs change handlers.
    const QString display = m_source.field(m_displayColumn).asString();
    const QString key = m_keyColumn.isEmpty() ? QString() : m_source.field(m_keyColumn).asString();
    const int entry = highlight();
    if (m_writesDisplay)
        m_edit->setText(display);
    if (m_keyField)
        m_keyField->setText(key);
    // Writing the name moved the highlight to the first entry of that name;
    // it stays on the one taken, so that leaving again takes it again.
    if (row >= 0)
        setHighlight(entry);
    m_list->hide();
    return true;
}

Field LookupList::field(const QString &column) const
{
    // Before any setSource call, a null Field is returned.
    return m_source.field ? m_source.field(column) : Field();
}

} // namespace rv
