/*
 * Lays a report layout over the rows of a held result and produces the pages of a ReportDocument,
 * plus a CSV export of the same columns. RowSource reads cells by column name, caching each name's
 * index, and Measure sizes and wraps text in points from metrics taken at a high resolution.
 * Builder walks the rows once, keeping a current page and a vertical position: each new page gets
 * the company, title, header and column titles, then data rows follow, grouped with headers and
 * subtotals when the layout asks. The closing totals and summary come next, and the footers are
 * added last, once the page count is known. aggregate and summaryText compute the totals, adding
 * Money in cents.
 */
#include "ReportGenerator.h"

#include "data/Errors.h"
#include "data/Names.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rv {

namespace {

// Page geometry, in points.
constexpr double kMargin = 28.0;    // about 10 mm on every side
constexpr double kPadX = 3.0;       // inside a cell, left and right
constexpr double kPadY = 1.5;       // inside a cell, above and below
constexpr double kGap = 4.0;        // between header blocks
// Widths are measured at 1200 dpi and scaled by 72/1200, so an advance of 600 device units is 36
// points.
constexpr double kMeasureDpi = 1200.0;

// One column value as the layout sees it.
struct CellValue {
    // Keeps a column the result lacks (present false) apart from a NULL value in a column it has.
    bool present = false; // the result has the column
    QVariant value;
    FieldKind kind = FieldKind::Unknown;
    bool currency = false;
};

// Read access to the rows of a result by column name, tolerating a result
// that is missing, closed or lacks a column.
class RowSource {
public:
    explicit RowSource(const HeldResult *dataset) : m_dataset(dataset) {}

    // A missing or inactive result reads as having no rows.
    int rowCount() const { return m_dataset && m_dataset->active() ? m_dataset->recordCount() : 0; }

    CellValue value(int row, const QString &field) const { return valueAt(row, columnOf(field)); }

    // The same by the result's column (columnOf), for the cells of every row.
    CellValue valueAt(int row, int c) const
    {
        CellValue v;
        // A negative index or one past the result's columns gives a CellValue with present false.
        if (c < 0 || !m_dataset || c >= m_dataset->columnCount())
            return v;
        v.present = true;
        const Field f = m_dataset->fieldAt(row, c);
        v.value = f.value();
        v.kind = f.kind();
        const ColumnDecl *decl = m_dataset->declaration(c);
        v.currency = decl && decl->isCurrency;
        return v;
    }

    bool hasColumn(const QString &field) const
    {
        const int c = columnOf(field);
        return c >= 0 && m_dataset && c < m_dataset->columnCount();
    }

    FieldKind kindOf(const QString &field) const
    {
        const int c = columnOf(field);
        // The kind comes from the column's metadata, not from any single row's value.
        return hasColumn(field) ? m_dataset->column(c).kind : FieldKind::Unknown;
    }

    bool currencyOf(const QString &field) const
    {
        const int c = columnOf(field);
        const ColumnDecl *decl = hasColumn(field) ? m_dataset->declaration(c) : nullptr;
        return decl && decl->isCurrency;
    }

    // The value of a placeholder in the header: a parameter of the result.
    std::optional<QVariant> parameter(const QString &name) const
    {
        if (!m_dataset)
            return std::nullopt;
        const Param *p = m_dataset->params().find(name);
        if (!p)
            return std::nullopt;
        return p->value();
    }

    int columnOf(const QString &field) const
    {
        if (!m_dataset)
            return -1;
        // Each name's index is looked up once and cached, negative results included; the hash is
        // mutable so the const readers can fill it.
        auto it = m_columns.constFind(field);
        if (it == m_columns.constEnd())
            it = m_columns.insert(field, m_dataset->columnIndex(field));
        return *it;
    }

private:
    const HeldResult *m_dataset;
    mutable QHash<QString, int> m_columns;
};

// An aggregate over some rows; nullopt when it has no value (the column is
// missing, or an average, minimum or maximum over no numbers). Amounts are
// added, compared and averaged in cents, so totals come out exact to the cent;
// other numbers as floating point.
std::optional<QVariant> aggregate(const RowSource &rows, const QList<int> &which, Aggregate fn, const QString &field)
{
    // A Count with no field counts the rows given, even when the result has no such column: 3 rows
    // give 3.0.
    if (fn == Aggregate::Count && field.isEmpty())
        return QVariant(double(which.size()));
    if (!rows.hasColumn(field))
        return std::nullopt;
    // A Count of a field counts its non-NULL values; counts are returned as double.
    if (fn == Aggregate::Count) {
        int count = 0;
        for (int r : which) {
            const CellValue v = rows.value(r, field);
            if (v.value.isValid() && !v.value.isNull())
                ++count;
        }
        return QVariant(double(count));
    }
    // Amount columns are read as Money; values Money::fromVariant cannot read are skipped. The
    // minimum and maximum start from the first value read, by way of the count being zero.
    if (isAmountKind(rows.kindOf(field))) {
        Money sum;
        Money lo;
        Money hi;
        int count = 0;
        for (int r : which) {
            const std::optional<Money> m = Money::fromVariant(rows.value(r, field).value);
            if (!m)
                continue;
            sum += *m;
            lo = count == 0 ? *m : std::min(lo, *m);
            hi = count == 0 ? *m : std::max(hi, *m);
            ++count;
        }
        const auto money = [](Money m) { return std::optional<QVariant>(QVariant::fromValue(m)); };
        switch (fn) {
        // Sum has a value even when no row had an amount; the other aggregates need at least one.
        case Aggregate::Sum: return money(sum);
        case Aggregate::Average: return count ? money(sum.dividedBy(count)) : std::nullopt;
        case Aggregate::Minimum: return count ? money(lo) : std::nullopt;
        case Aggregate::Maximum: return count ? money(hi) : std::nullopt;
        case Aggregate::Count: break;
        }
        return std::nullopt;
    }
    double sum = 0;
    int count = 0;
    // The extremes start at the far ends of double's range, so the first number replaces both.
    double lo = std::numeric_limits<double>::max();
    double hi = std::numeric_limits<double>::lowest();
    for (int r : which) {
        const auto n = numberOf(rows.value(r, field).value);
        if (!n)
            continue;
        sum += *n;
        ++count;
        lo = std::min(lo, *n);
        hi = std::max(hi, *n);
    }
    switch (fn) {
    // A floating-point Sum over no numbers is 0.
    case Aggregate::Sum: return QVariant(sum);
    case Aggregate::Average: return count ? std::optional<QVariant>(sum / count) : std::nullopt;
    case Aggregate::Minimum: return count ? std::optional<QVariant>(lo) : std::nullopt;
    case Aggregate::Maximum: return count ? std::optional<QVariant>(hi) : std::nullopt;
    case Aggregate::Count: break;
    }
    return std::nullopt;
}

QString aggregateText(const RowSource &rows, const QList<int> &which, const ReportColumn &column)
{
    // Dereferences column.total: callers pass only columns that have a total.
    const auto value = aggregate(rows, which, *column.total, column.field);
    if (!value)
        return {};
    FormatSpec spec = column.format;
    FieldKind kind = rows.kindOf(column.field);
    spec.currencyKind = rows.currencyOf(column.field);
    // Counts are shown as whole numbers: a count of 3.0 rounds to "3" rather than "3,00".
    if (*column.total == Aggregate::Count) {
        spec.format = ValueFormat::Integer;
        kind = FieldKind::Integer;
    }
    return formatValue(*value, kind, spec);
}

// The rows whose field is below zero (sign -1) or above it (1).
QList<int> rowsOfSign(const RowSource &rows, const QList<int> &which, const QString &field, int sign)
{
    QList<int> out;
    for (int r : which) {
        const QVariant v = rows.value(r, field).value;
        int s = 0;
        // Money is tried before a plain number; zero, NULL and non-numbers get sign 0, so they are
        // in neither sign's list.
        if (const std::optional<Money> m = Money::fromVariant(v))
            s = m->isNegative() ? -1 : m->isPositive() ? 1 : 0;
        else if (const auto n = numberOf(v))
            s = *n < 0 ? -1 : *n > 0 ? 1 : 0;
        if (s == sign)
            out << r;
    }
    return out;
}

QString summaryText(const RowSource &rows, const QList<int> &which, const SummaryLine &line)
{
    // Terms that are all amounts add up in cents; any other term makes it a number.
    QList<QVariant> values;
    bool allAmounts = true;
    bool allCounts = true;
    for (const SummaryTerm &t : line.terms) {
        // A term with a sign filter aggregates only the rows of that sign. A term with no value
        // leaves the whole line empty.
        const auto v = aggregate(rows, t.only ? rowsOfSign(rows, which, t.field, t.only) : which, t.aggregate, t.field);
        if (!v)
            return {};
        values << *v;
        allAmounts = allAmounts && isMoney(*v);
        allCounts = allCounts && t.aggregate == Aggregate::Count;
    }
    QVariant total;
    if (allAmounts) {
        Money sum;
        for (int i = 0; i < values.size(); ++i)
            sum += values[i].value<Money>() * line.terms[i].sign;
        total = QVariant::fromValue(sum);
    } else {
        double sum = 0;
        for (int i = 0; i < values.size(); ++i)
            sum += line.terms[i].sign * values[i].toDouble();
        total = QVariant(sum);
    }
    FormatSpec spec = line.format;
    FieldKind kind = FieldKind::Decimal;
    // A line of counts only is shown as an integer; otherwise the kind and currency declaration of
    // the first term's field decide the automatic format.
    if (allCounts) {
        kind = FieldKind::Integer;
    } else {
        const QString &field = line.terms.first().field;
        kind = rows.kindOf(field);
        spec.currencyKind = rows.currencyOf(field);
    }
    return formatValue(total, kind, spec);
}

// Text widths for paper: measured at a high resolution and given in points.
class Measure {
public:
    explicit Measure(double baseSize) : m_baseSize(baseSize), m_device(1, 1, QImage::Format_RGB32)
    {
        // 1200 dpi is about 47244 dots per metre. Font metrics taken on this one-pixel image come
        // out in 1200-dpi units, independent of the screen.
        const int dpm = qRound(kMeasureDpi / 0.0254);
        m_device.setDotsPerMeterX(dpm);
        m_device.setDotsPerMeterY(dpm);
    }

    const QFontMetricsF &metrics(ReportRole role)
    {
        // One QFontMetricsF per role, built on first use with that role's report font.
        auto it = m_metrics.find(int(role));
        if (it == m_metrics.end())
            it = m_metrics.emplace(int(role), QFontMetricsF(reportFont(role, m_baseSize), &m_device)).first;
        return it->second;
    }

    double lineHeight(ReportRole role) { return metrics(role).lineSpacing() * 72.0 / kMeasureDpi; }
    double width(ReportRole role, const QString &text)
    {
        return advance(role, text) * 72.0 / kMeasureDpi;
    }

    // The text broken into lines no wider than width points, at word ends
    // where it can and inside a word that is wider than the line by itself.
    QStringList wrap(ReportRole role, const QString &text, double width, int maxLines = 0)
    {
        const QFontMetricsF &fm = metrics(role);
        // The limit is converted to device units so it can be compared with the cached advances.
        const double limit = width * kMeasureDpi / 72.0;
        const auto fits = [this, role, limit](const QString &s) { return advance(role, s) <= limit; };
        // Most cells are one line that fits: measured once, as a whole.
        if (!text.contains(QLatin1Char('\n'))) {
            const QString line = text.simplified();
            if (fits(line))
                return {line};
        }
        QStringList out;
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        for (const QString &paragraph : paragraphs) {
            QString line;
            // Words are split on single spaces after simplified() has folded runs of whitespace.
            const QStringList words = paragraph.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (QString word : words) {
                const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                // Lines are filled greedily: a word joins the current line while the line still
                // fits.
                if (fits(candidate)) {
                    line = candidate;
                    continue;
                }
                if (!line.isEmpty())
                    out << line;
                // A word too wide for a line by itself is cut into the longest prefixes that fit.
                // Each piece keeps at least one character even when that character alone is wider
                // than the line, so the loop always ends.
                while (!fits(word) && word.size() > 1) {
                    int n = int(word.size()) - 1;
                    while (n > 1 && !fits(word.left(n)))
                        --n;
                    out << word.left(n);
                    word = word.mid(n);
                }
                // What is left of the word starts the next line.
                line = word;
            }
            // Each paragraph adds its last line even when empty, so blank lines in the text stay
            // blank lines.
            out << line;
        }
        if (maxLines > 0 && out.size() > maxLines) {
            out = out.mid(0, maxLines);
            // The last kept line gets " …" appended before eliding, so a cut cell always ends in
            // an ellipsis.
            out.last() = fm.elidedText(out.last() + QStringLiteral(" …"), Qt::ElideRight, limit);
        }
        return out;
    }

private:
    // The advance of a text in device units. A report repeats its texts (the
    // kinds of entry, the users, the amounts) over thousands of rows: each is
    // shaped once.
    double advance(ReportRole role, const QString &text)
    {
        // Advances are cached per role, since the same text can have different widths in different
        // roles.
        QHash<QString, double> &known = m_advances[int(role)];
        const auto it = known.constFind(text);
        if (it != known.constEnd())
            return *it;
        const double w = metrics(role).horizontalAdvance(text);
        // After 200000 texts in a role the cache stops growing; later texts are measured each
        // time.
        if (known.size() < kKnownAdvances)
            known.insert(text, w);
        return w;
    }

    static constexpr qsizetype kKnownAdvances = 200000;
    double m_baseSize;
    QImage m_device;
    std::map<int, QFontMetricsF> m_metrics;
    std::map<int, QHash<QString, double>> m_advances;
};

class Builder {
public:
    Builder(const ReportLayout &layout, const HeldResult *dataset, const ReportContext &context)
        : m_layout(layout), m_context(context), m_rows(dataset), m_measure(layout.fontSize)
    {
        m_doc.reportName = layout.name;
        m_doc.orientation = layout.orientation;
        m_doc.fontSize = layout.fontSize;
        const QSizeF page = m_doc.pageSize();
        m_pageWidth = page.width();
        m_pageHeight = page.height();
        m_left = kMargin;
        m_right = m_pageWidth - kMargin;
        // The footer line sits on the bottom margin. The body stops kGap and one point above it,
        // clear of the rule drawn 2 points above the footer.
        m_footerTop = m_pageHeight - kMargin - m_measure.lineHeight(ReportRole::Footer);
        m_bodyBottom = m_footerTop - kGap - 1.0;

        // Column widths are weights over the printable width: weights 1, 2 and 1 give a quarter, a
        // half and a quarter of it.
        double weights = 0;
        for (const ReportColumn &c : layout.columns)
            weights += c.width;
        double x = m_left;
        for (const ReportColumn &c : layout.columns) {
            const double w = (m_right - m_left) * c.width / weights;
            m_colX << x;
            m_colW << w;
            x += w;
        }
    }

    ReportDocument build()
    {
        const int count = m_rows.rowCount();
        QList<int> all;
        for (int r = 0; r < count; ++r)
            all << r;

        // The first page, with its headings, exists before any content is placed.
        newPage();
        if (count == 0) {
            addLine(ReportRole::Empty, m_layout.emptyText, Qt::AlignLeft);
        } else if (m_layout.group) {
            for (const auto &[value, rows] : groups(all)) {
                groupHeader(value, rows);
                for (int r : rows)
                    dataRow(r);
                // Subtotals are added only when the group asks for them and the layout has at
                // least one total.
                if (m_layout.group->subtotals && m_layout.hasTotals())
                    totalsRow(ReportRole::Subtotal, m_layout.group->subtotalLabel, rows);
            }
        } else {
            for (int r : all)
                dataRow(r);
        }
        // Footers come last because they need the final page count.
        closing(all);
        footers();
        return std::move(m_doc);
    }

private:
    // Rows by the group field's shown value, groups in the order they first
    // appear, rows in the result's order inside each.
    QList<std::pair<QString, QList<int>>> groups(const QList<int> &rows) const
    {
        QList<std::pair<QString, QList<int>>> out;
        QHash<QString, int> index;
        for (int r : rows) {
            // Rows are grouped by the group field's formatted text, so values that format alike
            // share a group, such as two date-times of the same day under a date format.
            const CellValue v = m_rows.value(r, m_layout.group->field);
            FormatSpec spec = m_layout.group->format;
            spec.currencyKind = v.currency;
            const QString key = formatValue(v.value, v.kind, spec);
            auto it = index.constFind(key);
            if (it == index.constEnd()) {
                it = index.insert(key, int(out.size()));
                out.append({key, {}});
            }
            out[*it].second.append(r);
        }
        return out;
    }

    void newPage()
    {
        m_doc.pages.append(ReportPage());
        // Only this method appends pages, and m_page is re-pointed right after, so it always
        // points into the current list.
        m_page = &m_doc.pages.last();
        // The new page holds no rows yet, which lets makeRoom place an oversized band here instead
        // of starting page after page.
        m_bodyRows = 0;
        // progress is told the number of the page just started.
        if (m_context.progress)
            m_context.progress(int(m_doc.pages.size()));
        m_y = kMargin;

        if (!m_context.company.isEmpty())
            addLine(ReportRole::Company, m_context.company, Qt::AlignLeft);
        addLine(ReportRole::Title, m_layout.title, Qt::AlignLeft);
        // Header placeholders are expanded again on every page.
        for (const QString &line : m_layout.header)
            addLine(ReportRole::Header, expandTemplate(line, [this](const QString &n) { return headerValue(n); }),
                    Qt::AlignLeft);
        m_y += kGap;
        columnTitles();
    }

    std::optional<QVariant> headerValue(const QString &name) const
    {
        // "rows" and "printTime" are answered here; any other name is looked up among the result's
        // parameters.
        if (sameName(name, QStringLiteral("rows")))
            return QVariant(m_rows.rowCount());
        if (sameName(name, QStringLiteral("printTime")))
            return QVariant(m_context.printTime);
        return m_rows.parameter(name);
    }

    // A line of text across the printable width (wrapped when it is longer).
    void addLine(ReportRole role, const QString &text, Qt::Alignment alignment)
    {
        const double lh = m_measure.lineHeight(role);
        // Wrapped lines are stacked without checking for a page break.
        for (const QString &line : m_measure.wrap(role, text, m_right - m_left)) {
            m_page->texts.append({role, QRectF(m_left, m_y, m_right - m_left, lh), line, alignment});
            m_y += lh;
        }
    }

    void rule(double y, double width, bool light = false)
    {
        m_page->rules.append({QLineF(m_left, y, m_right, y), width, light});
    }

    // One band of cells; each cell's lines stacked from the band's top.
    double placeCells(ReportRole role, const QList<QStringList> &cells, const QList<Qt::Alignment> &alignment,
                      const QList<std::pair<double, double>> &spans)
    {
        const double lh = m_measure.lineHeight(role);
        int lines = 1;
        for (const QStringList &c : cells)
            lines = std::max(lines, int(c.size()));
        // A band taller than a whole page is cut to the page.
        const int room = std::max(1, int((m_bodyBottom - m_y - 2 * kPadY) / lh));
        lines = std::min(lines, room);
        for (int i = 0; i < cells.size(); ++i) {
            const auto [x, w] = spans[i];
            for (int l = 0; l < cells[i].size() && l < lines; ++l) {
                // Empty lines add no text entry but still take their height.
                if (cells[i][l].isEmpty())
                    continue;
                m_page->texts.append(
                    {role, QRectF(x + kPadX, m_y + kPadY + l * lh, w - 2 * kPadX, lh), cells[i][l], alignment[i]});
            }
        }
        // The height advanced is that of the lines kept, which may be less than bandHeight gave.
        const double height = lines * lh + 2 * kPadY;
        m_y += height;
        return height;
    }

    double bandHeight(ReportRole role, const QList<QStringList> &cells)
    {
        int lines = 1;
        for (const QStringList &c : cells)
            lines = std::max(lines, int(c.size()));
        return lines * m_measure.lineHeight(role) + 2 * kPadY;
    }

    // The hundredth of a point allows for rounding in the sums of heights.
    bool fits(double height) const { return m_y + height <= m_bodyBottom + 0.01; }

    // Start a new page unless the band fits, or the page holds no rows yet
    // (a band taller than a page is then cut rather than repeated forever).
    void makeRoom(double height)
    {
        if (!fits(height) && m_bodyRows > 0)
            newPage();
    }

    QList<std::pair<double, double>> columnSpans() const
    {
        QList<std::pair<double, double>> spans;
        for (int i = 0; i < m_colX.size(); ++i)
            spans.append({m_colX[i], m_colW[i]});
        return spans;
    }

    QList<Qt::Alignment> columnAlignments() const
    {
        QList<Qt::Alignment> a;
        for (const ReportColumn &c : m_layout.columns)
            a << c.alignment;
        return a;
    }

    void columnTitles()
    {
        QList<QStringList> cells;
        for (int i = 0; i < m_layout.columns.size(); ++i)
            cells << m_measure.wrap(ReportRole::ColumnTitle, m_layout.columns[i].title, m_colW[i] - 2 * kPadX);
        const double top = m_y;
        const double h = bandHeight(ReportRole::ColumnTitle, cells);
        // The shaded box is sized before placing so it lies behind the whole title band; rules of
        // 0.8 points frame it above and below.
        m_page->shades.append(QRectF(m_left, top, m_right - m_left, h));
        rule(top, 0.8);
        placeCells(ReportRole::ColumnTitle, cells, columnAlignments(), columnSpans());
        rule(m_y, 0.8);
    }

    QList<QStringList> rowCells(int row)
    {
        QList<QStringList> cells;
        // The result's columns are resolved on the first row and reused for every later one.
        if (m_cellColumns.isEmpty())
            for (const ReportColumn &c : m_layout.columns)
                m_cellColumns << m_rows.columnOf(c.field);
        for (int i = 0; i < m_layout.columns.size(); ++i) {
            const ReportColumn &c = m_layout.columns[i];
            const CellValue v = m_rows.valueAt(row, m_cellColumns[i]);
            FormatSpec spec = c.format;
            spec.currencyKind = v.currency;
            // A column the result lacks gives an empty cell; maxLines limits how tall a cell can
            // grow.
            const QString text = v.present ? formatValue(v.value, v.kind, spec) : QString();
            cells << m_measure.wrap(ReportRole::Cell, text, m_colW[i] - 2 * kPadX, c.maxLines);
        }
        return cells;
    }

    void dataRow(int row)
    {
        const QList<QStringList> cells = rowCells(row);
        // A page break comes before the row, never inside it.
        makeRoom(bandHeight(ReportRole::Cell, cells));
        placeCells(ReportRole::Cell, cells, columnAlignments(), columnSpans());
        rule(m_y, 0.3, true);
        ++m_bodyRows;
    }

    void groupHeader(const QString &value, const QList<int> &rows)
    {
        // Group headers also know "value", the group's shown value, and "count", its number of
        // rows; other names fall back to the report header's values.
        const QString text = expandTemplate(m_layout.group->header, [&](const QString &n) -> std::optional<QVariant> {
            if (sameName(n, QStringLiteral("value")))
                return QVariant(value);
            if (sameName(n, QStringLiteral("count")))
                return QVariant(int(rows.size()));
            return headerValue(n);
        });
        const QList<QStringList> cells{m_measure.wrap(ReportRole::GroupHeader, text, m_right - m_left - 2 * kPadX)};
        const double h = bandHeight(ReportRole::GroupHeader, cells);
        // The header stays with the group's first row.
        makeRoom(h + bandHeight(ReportRole::Cell, rowCells(rows.first())));
        m_page->shades.append(QRectF(m_left, m_y, m_right - m_left, h));
        placeCells(ReportRole::GroupHeader, cells, {Qt::AlignLeft}, {{m_left, m_right - m_left}});
        // The header counts as content, so the page it starts may break before the next band.
        ++m_bodyRows;
    }

    // The label spans the columns before the first total.
    std::pair<QList<QStringList>, QList<std::pair<double, double>>> totalsBand(ReportRole role, const QString &label,
                                                                                const QList<int> &rows,
                                                                                QList<Qt::Alignment> &alignment)
    {
        int firstTotal = 0;
        // firstTotal is the first column with a total, or the column count when none has one.
        while (firstTotal < m_layout.columns.size() && !m_layout.columns[firstTotal].total)
            ++firstTotal;
        QList<QStringList> cells;
        QList<std::pair<double, double>> spans;
        // With totals only in column C of A, B and C, the label spans A and B. When the first
        // column has a total there is no label cell.
        if (firstTotal > 0) {
            const double w = m_colX[firstTotal - 1] + m_colW[firstTotal - 1] - m_left;
            cells << m_measure.wrap(role, label, w - 2 * kPadX);
            spans.append({m_left, w});
            alignment << Qt::AlignLeft;
        }
        for (int i = firstTotal; i < m_layout.columns.size(); ++i) {
            const ReportColumn &c = m_layout.columns[i];
            // Columns after the first total that have no total of their own get empty cells so the
            // spans still line up.
            const QString text = c.total ? aggregateText(m_rows, rows, c) : QString();
            cells << m_measure.wrap(role, text, m_colW[i] - 2 * kPadX);
            spans.append({m_colX[i], m_colW[i]});
            alignment << c.alignment;
        }
        return {cells, spans};
    }

    void totalsRow(ReportRole role, const QString &label, const QList<int> &rows)
    {
        QList<Qt::Alignment> alignment;
        const auto [cells, spans] = totalsBand(role, label, rows, alignment);
        makeRoom(bandHeight(role, cells));
        // The rule goes above the band: 0.8 points for the grand total, 0.5 for a subtotal.
        rule(m_y, role == ReportRole::Total ? 0.8 : 0.5);
        placeCells(role, cells, alignment, spans);
        ++m_bodyRows;
    }

    // The totals row and the summary, kept together on the last page.
    void closing(const QList<int> &rows)
    {
        double height = 0;
        QList<Qt::Alignment> alignment;
        if (m_layout.hasTotals())
            height += bandHeight(ReportRole::Total, totalsBand(ReportRole::Total, m_layout.totalsLabel, rows, alignment).first);
        const double summaryLine = m_measure.lineHeight(ReportRole::SummaryValue) + 2 * kPadY;
        // Each summary line is one unwrapped line with padding, after a gap of twice kGap.
        if (!m_layout.summary.isEmpty())
            height += kGap * 2 + summaryLine * m_layout.summary.size();
        if (height == 0)
            return;
        // One check for both blocks keeps the totals and the summary together on one page.
        makeRoom(height);
        if (m_layout.hasTotals()) {
            totalsRow(ReportRole::Total, m_layout.totalsLabel, rows);
            rule(m_y, 0.8);
        }
        if (m_layout.summary.isEmpty())
            return;
        m_y += kGap * 2;
        // Labels right-aligned against the values, the block at the right edge.
        double valueWidth = 0;
        double labelWidth = 0;
        QStringList values;
        for (const SummaryLine &line : m_layout.summary) {
            values << summaryText(m_rows, rows, line);
            valueWidth = std::max(valueWidth, m_measure.width(ReportRole::SummaryValue, values.last()));
            labelWidth = std::max(labelWidth, m_measure.width(ReportRole::SummaryLabel, line.label));
        }
        const double width = m_right - m_left;
        // The value column takes at most half the printable width; the labels take up to the rest.
        valueWidth = std::min(valueWidth + 2 * kPadX, width / 2);
        labelWidth = std::min(labelWidth + 2 * kPadX, width - valueWidth);
        // The block is laid out leftwards from the right margin: values against the edge, labels
        // to their left.
        const double valueX = m_right - valueWidth;
        const double labelX = valueX - labelWidth;
        for (int i = 0; i < m_layout.summary.size(); ++i) {
            const double lh = m_measure.lineHeight(ReportRole::SummaryValue);
            m_page->texts.append({ReportRole::SummaryLabel, QRectF(labelX + kPadX, m_y + kPadY, labelWidth - 2 * kPadX, lh),
                                  m_layout.summary[i].label, Qt::AlignRight});
            m_page->texts.append({ReportRole::SummaryValue, QRectF(valueX + kPadX, m_y + kPadY, valueWidth - 2 * kPadX, lh),
                                  values[i], Qt::AlignRight});
            m_y += summaryLine;
        }
    }

    void footers()
    {
        // All pages exist by now, so "{pages}" expands to the final count.
        const int pages = m_doc.pageCount();
        const double lh = m_measure.lineHeight(ReportRole::Footer);
        const double half = (m_right - m_left) / 2;
        for (int i = 0; i < pages; ++i) {
            const auto lookup = [&](const QString &n) -> std::optional<QVariant> {
                if (sameName(n, QStringLiteral("page")))
                    return QVariant(i + 1);
                if (sameName(n, QStringLiteral("pages")))
                    return QVariant(pages);
                return headerValue(n);
            };
            ReportPage &page = m_doc.pages[i];
            // Each page gets a rule 2 points above the footer text.
            page.rules.append({QLineF(m_left, m_footerTop - 2, m_right, m_footerTop - 2), 0.5, false});
            const QString left = expandTemplate(m_layout.footer.left, lookup);
            const QString right = expandTemplate(m_layout.footer.right, lookup);
            // The left and right templates each take half the printable width; one that expands to
            // nothing adds no text.
            if (!left.isEmpty())
                page.texts.append({ReportRole::Footer, QRectF(m_left, m_footerTop, half, lh), left, Qt::AlignLeft});
            if (!right.isEmpty())
                page.texts.append({ReportRole::Footer, QRectF(m_left + half, m_footerTop, half, lh), right, Qt::AlignRight});
        }
    }

    const ReportLayout &m_layout;
    const ReportContext &m_context;
    RowSource m_rows;
    QList<int> m_cellColumns; // the result's column of each layout column
    Measure m_measure;
    ReportDocument m_doc;
    ReportPage *m_page = nullptr;
    // Bands placed on the current page; makeRoom reads it so that a band too tall for any page is
    // cut rather than pushed forward forever.
    int m_bodyRows = 0;
    double m_pageWidth = 0;
    double m_pageHeight = 0;
    double m_left = 0;
    double m_right = 0;
    double m_footerTop = 0;
    double m_bodyBottom = 0;
    // The current vertical position in points from the paper's top.
    double m_y = 0;
    QList<double> m_colX;
    QList<double> m_colW;
};

} // namespace

ReportDocument generateReport(const ReportLayout &layout, const HeldResult *dataset, const ReportContext &context)
{
    ReportDocument doc = Builder(layout, dataset, context).build();
    // The closure keeps a reference to the layout and the dataset pointer, so both must still be
    // alive whenever csv is called.
    doc.csv = [&layout, dataset] { return reportCsv(layout, dataset); };
    return doc;
}

QByteArray csvDocument(const QList<QStringList> &lines)
{
    QString text;
    for (const QStringList &line : lines) {
        for (int i = 0; i < line.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(';');
            const QString &field = line[i];
            // Fields holding a semicolon, quote or line break are quoted with inner quotes
            // doubled: a"b becomes "a""b".
            if (!field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('"'))
                && !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r'))) {
                text += field;
                continue;
            }
            QString quoted = field;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            text += QLatin1Char('"') + quoted + QLatin1Char('"');
        }
        text += QStringLiteral("\r\n");
    }
    // The UTF-8 byte order mark is put before the text; lines end in CR LF and fields are
    // separated by semicolons.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void writeWholeFile(const QString &filePath, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        throw Error(QStringLiteral("O arquivo não pôde ser gravado:\n\"%1\"\n%2")
                        .arg(QDir::toNativeSeparators(filePath), file.errorString()));
}

QByteArray reportCsv(const ReportLayout &layout, const HeldResult *dataset)
{
    const RowSource rows(dataset);
    QList<QStringList> lines;
    // A title row comes first, then one line per result row, ungrouped and without totals, in data
    // format: plain numbers with a decimal comma.
    QStringList titles;
    for (const ReportColumn &c : layout.columns)
        titles << c.title;
    lines << titles;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList fields;
        for (const ReportColumn &c : layout.columns) {
            const CellValue v = rows.value(r, c.field);
            FormatSpec spec = c.format;
            spec.currencyKind = v.currency;
            fields << (v.present ? formatValue(v.value, v.kind, spec, FormatPurpose::Data) : QString());
        }
        lines << fields;
    }
    return csvDocument(lines);
}

void writeReportCsv(const ReportLayout &layout, const HeldResult *dataset, const QString &filePath)
{
    writeWholeFile(filePath, reportCsv(layout, dataset));
}

} // namespace rv
