/*
 * Reads a report project from JSON and checks every part of it before returning. fromJson parses
 * the text and checks the format and version, then builds each layout through layoutOf, which
 * reads the columns, group, summary and footer with small typed readers. Each reader returns its
 * fallback for a missing or null key. For a value of the wrong type or range it throws a
 * LayoutFault whose text names the place, such as report "x", column "y". fromJson catches that
 * fault and rethrows it as an Error naming the source, so a caller gets either a whole project or
 * an exception. load opens a file and hands its bytes to fromJson.
 */
#include "ReportProject.h"

#include "data/Errors.h"
#include "data/RowSet.h"
#include "data/Names.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace rv {

namespace {

// A fault in one place of the file; the loader adds the file's name.
struct LayoutFault {
    QString text;
};

[[noreturn]] void fault(const QString &where, const QString &what)
{
    // Joins the place and the problem with a colon: where report "caixa" and what no "connection"
    // give report "caixa": no "connection". An empty where leaves only the problem, as in the
    // project-level faults.
    throw LayoutFault{where.isEmpty() ? what : where + QStringLiteral(": ") + what};
}

// A missing key and JSON null both count as absent and yield the fallback. Any other non-string
// value is refused rather than converted, so "title": 5 faults.
QString textOf(const QJsonObject &o, const char *key, const QString &where, const QString &fallback = {})
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isString())
        fault(where, QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
    return v.toString();
}

// Same absent-or-typed rule as textOf, but for numbers. A numeric string such as "10" is refused,
// not parsed.
double numberOf(const QJsonObject &o, const char *key, const QString &where, double fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isDouble())
        fault(where, QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key)));
    return v.toDouble();
}

// Only JSON booleans are accepted; 0 and 1 are refused.
bool flagOf(const QJsonObject &o, const char *key, const QString &where, bool fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isBool())
        fault(where, QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key)));
    return v.toBool();
}

// Names are matched after trimming and lower-casing, so " SUM " and "Avg" are both accepted, and
// avg and average both map to Average. An unknown name gives nullopt, and each caller writes its
// own fault message.
std::optional<Aggregate> aggregateFromName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("sum"))
        return Aggregate::Sum;
    if (n == QLatin1String("count"))
        return Aggregate::Count;
    if (n == QLatin1String("avg") || n == QLatin1String("average"))
        return Aggregate::Average;
    if (n == QLatin1String("min"))
        return Aggregate::Minimum;
    if (n == QLatin1String("max"))
        return Aggregate::Maximum;
    return std::nullopt;
}

FormatSpec formatOf(const QJsonObject &o, const QString &where)
{
    FormatSpec spec;
    // The name is read with an empty fallback, so whether a missing "format" is accepted depends
    // on what valueFormatFromName returns for an empty name.
    const QString name = textOf(o, "format", where);
    const auto format = valueFormatFromName(name);
    if (!format)
        fault(where, QStringLiteral("unknown format \"%1\"").arg(name));
    spec.format = *format;
    // The double is truncated before the range check, so decimals 2.9 becomes 2; the default is 2,
    // and the result must lie in 0..6.
    spec.decimals = int(numberOf(o, "decimals", where, 2));
    if (spec.decimals < 0 || spec.decimals > 6)
        fault(where, QStringLiteral("\"decimals\" must be from 0 to 6"));
    return spec;
}

// An explicit align wins. A missing or empty one falls back on the format: numbers and currency go
// right, and dates, times and booleans are centred. Any other format goes right only when the
// column has a total.
Qt::Alignment alignmentOf(const QJsonObject &o, const QString &where, const FormatSpec &format, bool hasTotal)
{
    const QString name = textOf(o, "align", where).trimmed().toLower();
    if (name == QLatin1String("left"))
        return Qt::AlignLeft;
    if (name == QLatin1String("right"))
        return Qt::AlignRight;
    if (name == QLatin1String("center") || name == QLatin1String("centre"))
        return Qt::AlignHCenter;
    if (!name.isEmpty())
        fault(where, QStringLiteral("unknown alignment \"%1\" (left, center or right)").arg(name));
    switch (format.format) {
    case ValueFormat::Number:
    case ValueFormat::Currency:
        return Qt::AlignRight;
    case ValueFormat::Date:
    case ValueFormat::DateTime:
    case ValueFormat::Time:
    case ValueFormat::Boolean:
        return Qt::AlignHCenter;
    default:
        return hasTotal ? Qt::AlignRight : Qt::AlignLeft;
    }
}

ReportColumn columnOf(const QJsonValue &v, const QString &where)
{
    if (!v.isObject())
        fault(where, QStringLiteral("a column must be an object"));
    const QJsonObject o = v.toObject();
    ReportColumn c;
    // The field is read and checked first because it becomes part of the place named in the
    // column's later faults. The title defaults to the field.
    c.field = textOf(o, "field", where).trimmed();
    if (c.field.isEmpty())
        fault(where, QStringLiteral("a column needs a \"field\""));
    const QString at = where + QStringLiteral(", column \"%1\"").arg(c.field);
    c.title = textOf(o, "title", at, c.field);
    c.width = numberOf(o, "width", at, 10);
    // Zero and negative widths are refused; a missing width counts as 10.
    if (!(c.width > 0))
        fault(at, QStringLiteral("\"width\" must be greater than 0"));
    c.format = formatOf(o, at);
    // A total is optional, but when given it must name a known aggregate. It is read before the
    // alignment because a total changes the default alignment of formats other than numbers,
    // currency, dates, times and booleans.
    const QString total = textOf(o, "total", at);
    if (!total.isEmpty()) {
        c.total = aggregateFromName(total);
        if (!c.total)
            fault(at, QStringLiteral("unknown total \"%1\" (sum, count, avg, min or max)").arg(total));
    }
    c.alignment = alignmentOf(o, at, c.format, c.total.has_value());
    // Truncated to an int like decimals; the default of 0 is allowed, negatives are not.
    c.maxLines = int(numberOf(o, "maxLines", at, 0));
    if (c.maxLines < 0)
        fault(at, QStringLiteral("\"maxLines\" must not be negative"));
    return c;
}

// "sum(VL_RECEITA) - sum(VL_DESPESA)", "count()", "count", "sum(VL_LANCAMENTO<0)".
QList<SummaryTerm> termsOf(const QString &expression, const QString &where)
{
    // \G anchors each match where the previous one ended, so the loop reads the text term by term
    // with nothing skipped: an optional sign, an aggregate name, then an optional argument in
    // parentheses. For "sum(VL_RECEITA) - sum(VL_DESPESA)" the first match gives +1, Sum and
    // VL_RECEITA. The second gives -1, Sum and VL_DESPESA and reaches the end.
    static const QRegularExpression term(QStringLiteral(
        "\\G\\s*([+-])?\\s*([A-Za-z]+)\\s*(?:\\(\\s*([^()]*?)\\s*\\))?\\s*"));
    QList<SummaryTerm> terms;
    int at = 0;
    while (at < expression.size()) {
        const auto m = term.match(expression, at);
        // A failed match means text that is no term, such as "sum(a) * 2". A zero-length match
        // would leave at unchanged and loop forever, so it is refused as well.
        if (!m.hasMatch() || m.capturedLength() == 0)
            fault(where, QStringLiteral("cannot read the value \"%1\"").arg(expression));
        // Only the first term may omit its sign, so "sum(a) sum(b)" is refused instead of being
        // read as a sum.
        if (!terms.isEmpty() && m.captured(1).isEmpty())
            fault(where, QStringLiteral("cannot read the value \"%1\": + or - expected").arg(expression));
        SummaryTerm t;
        t.sign = m.captured(1) == QLatin1String("-") ? -1 : 1;
        const auto aggregate = aggregateFromName(m.captured(2));
        if (!aggregate)
            fault(where, QStringLiteral("unknown total \"%1\" in \"%2\"").arg(m.captured(2), expression));
        t.aggregate = *aggregate;
        t.field = m.captured(3);
        // A trailing <0 or >0 inside the parentheses limits the term to negative or positive
        // values: "VL_LANCAMENTO<0" becomes field VL_LANCAMENTO with only -1. Only a comparison
        // with zero is split off; "x<5" does not match and stays whole as the field name.
        static const QRegularExpression signOnly(QStringLiteral("^(.*?)\\s*([<>])\\s*0$"));
        if (const auto only = signOnly.match(t.field); only.hasMatch()) {
            t.field = only.captured(1);
            t.only = only.captured(2) == QLatin1String("<") ? -1 : 1;
            if (t.field.isEmpty())
                fault(where, QStringLiteral("\"%1\" needs a field in \"%2\"").arg(m.captured(2), expression));
        }
        // Only count may go without a field, in which case it counts rows. "count" and "count()"
        // both leave the field empty, while "sum()" is refused.
        if (t.field.isEmpty() && t.aggregate != Aggregate::Count)
            fault(where, QStringLiteral("\"%1\" needs a field in \"%2\"").arg(m.captured(2), expression));
        terms.append(t);
        at = int(m.capturedEnd());
    }
    // An empty value, which is what a missing "value" key gives, never enters the loop and is
    // refused here.
    if (terms.isEmpty())
        fault(where, QStringLiteral("a summary line needs a \"value\""));
    return terms;
}

// index is zero-based, so messages number the reports from 1 until a name is known. After that,
// faults name the report instead.
ReportLayout layoutOf(const QJsonValue &v, int index)
{
    if (!v.isObject())
        fault(QString(), QStringLiteral("report %1 is not an object").arg(index + 1));
    const QJsonObject o = v.toObject();
    ReportLayout l;
    l.name = textOf(o, "name", QString()).trimmed();
    if (l.name.isEmpty())
        fault(QString(), QStringLiteral("report %1 has no \"name\"").arg(index + 1));
    const QString where = QStringLiteral("report \"%1\"").arg(l.name);
    l.connection = textOf(o, "connection", where).trimmed();
    if (l.connection.isEmpty())
        fault(where, QStringLiteral("no \"connection\""));
    l.title = textOf(o, "title", where, l.name);

    // The header may be a single text, which becomes a one-line header, or a list of texts. A
    // missing or null header leaves it empty.
    const QJsonValue header = o.value(QLatin1String("header"));
    if (header.isString()) {
        l.header << header.toString();
    } else if (header.isArray()) {
        for (const QJsonValue &line : header.toArray()) {
            if (!line.isString())
                fault(where, QStringLiteral("\"header\" lines must be texts"));
            l.header << line.toString();
        }
    } else if (!header.isUndefined() && !header.isNull()) {
        fault(where, QStringLiteral("\"header\" must be a text or a list of texts"));
    }

    // Compared trimmed and lower-cased with portrait as the default, so "Landscape" works and any
    // other word faults.
    const QString orientation = textOf(o, "orientation", where, QStringLiteral("portrait")).trimmed().toLower();
    if (orientation == QLatin1String("landscape"))
        l.orientation = QPageLayout::Landscape;
    else if (orientation != QLatin1String("portrait"))
        fault(where, QStringLiteral("\"orientation\" must be portrait or landscape"));

    l.fontSize = numberOf(o, "fontSize", where, 8);
    if (l.fontSize < 5 || l.fontSize > 16)
        fault(where, QStringLiteral("\"fontSize\" must be from 5 to 16"));

    const QJsonValue columns = o.value(QLatin1String("columns"));
    if (!columns.isArray() || columns.toArray().isEmpty())
        fault(where, QStringLiteral("\"columns\" must list at least one column"));
    for (const QJsonValue &c : columns.toArray())
        l.columns.append(columnOf(c, where));

    // The group is optional. Its header and subtotalLabel fall back on the ReportGroup defaults
    // already held in rg, and subtotals default to true.
    const QJsonValue group = o.value(QLatin1String("group"));
    if (group.isObject()) {
        const QJsonObject g = group.toObject();
        ReportGroup rg;
        const QString at = where + QStringLiteral(", group");
        rg.field = textOf(g, "field", at).trimmed();
        if (rg.field.isEmpty())
            fault(at, QStringLiteral("a group needs a \"field\""));
        rg.header = textOf(g, "header", at, rg.header);
        rg.format = formatOf(g, at);
        rg.subtotals = flagOf(g, "subtotals", at, true);
        rg.subtotalLabel = textOf(g, "subtotalLabel", at, rg.subtotalLabel);
        l.group = rg;
    } else if (!group.isUndefined() && !group.isNull()) {
        fault(where, QStringLiteral("\"group\" must be an object"));
    }

    // Passing the member itself as the fallback keeps the struct's default text when the key is
    // absent. emptyText and the footer texts use the same pattern.
    l.totalsLabel = textOf(o, "totalsLabel", where, l.totalsLabel);

    const QJsonValue summary = o.value(QLatin1String("summary"));
    if (summary.isArray()) {
        for (const QJsonValue &s : summary.toArray()) {
            if (!s.isObject())
                fault(where, QStringLiteral("a summary line must be an object"));
            const QJsonObject so = s.toObject();
            SummaryLine line;
            // The label has no fallback, so a missing label is allowed as an empty text. It is
            // then named in the place given for faults in this line's value and format.
            line.label = textOf(so, "label", where);
            const QString at = where + QStringLiteral(", summary \"%1\"").arg(line.label);
            line.terms = termsOf(textOf(so, "value", at), at);
            line.format = formatOf(so, at);
            l.summary.append(line);
        }
    } else if (!summary.isUndefined() && !summary.isNull()) {
        fault(where, QStringLiteral("\"summary\" must be a list"));
    }

    l.emptyText = textOf(o, "empty", where, l.emptyText);

    // Only the left and right keys are read here; as everywhere in this reader, keys it does not
    // read are ignored.
    const QJsonValue footer = o.value(QLatin1String("footer"));
    if (footer.isObject()) {
        const QJsonObject f = footer.toObject();
        l.footer.left = textOf(f, "left", where, l.footer.left);
        l.footer.right = textOf(f, "right", where, l.footer.right);
    } else if (!footer.isUndefined() && !footer.isNull()) {
        fault(where, QStringLiteral("\"footer\" must be an object"));
    }
    return l;
}

QString unreadable(const QString &source, const QString &why)
{
    return QStringLiteral("The reporting project could not be read:\n\"%1\"\n%2").arg(source, why);
}

} // namespace

bool ReportLayout::hasTotals() const
{
    for (const ReportColumn &c : columns)
        if (c.total)
            return true;
    return false;
}

// Returns a pointer into reports, valid only while that list is unchanged. The first layout whose
// name matches wins.
const ReportLayout *ReportProject::find(const QString &reportName) const
{
    for (const ReportLayout &l : reports)
        if (sameName(l.name, reportName))
            return &l;
    return nullptr;
}

ReportProject ReportProject::fromJson(const QByteArray &json, const QString &source)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Syntax errors report the parser's text and the character offset at which parsing stopped.
    if (error.error != QJsonParseError::NoError)
        throw Error(unreadable(source, QStringLiteral("%1 at character %2").arg(error.errorString()).arg(error.offset)));
    if (!doc.isObject())
        throw Error(unreadable(source, QStringLiteral("the file does not hold a report project")));
    const QJsonObject o = doc.object();
    ReportProject project;
    project.filePath = source;
    try {
        // A file with no "format" key is taken as a project, while one naming another format is
        // refused. A missing version counts as 1, and any higher number is refused.
        const QString format = textOf(o, "format", QString(), QStringLiteral("ravelto-report-project"));
        if (format != QLatin1String("ravelto-report-project"))
            fault(QString(), QStringLiteral("the file does not hold a report project (format \"%1\")").arg(format));
        if (numberOf(o, "version", QString(), 1) > 1)
            fault(QString(), QStringLiteral("the project was written for a newer version of the program"));
        project.name = textOf(o, "project", QString());
        project.company = textOf(o, "company", QString());
        const QJsonValue reports = o.value(QLatin1String("reports"));
        if (!reports.isArray())
            fault(QString(), QStringLiteral("\"reports\" must list the project's reports"));
        const QJsonArray list = reports.toArray();
        // Each layout is checked against those already read, so "Caixa" followed by "caixa" faults
        // on the second, because find ignores case.
        for (int i = 0; i < list.size(); ++i) {
            ReportLayout layout = layoutOf(list[i], i);
            if (project.find(layout.name))
                fault(QString(), QStringLiteral("two reports are named \"%1\"").arg(layout.name));
            project.reports.append(std::move(layout));
        }
    } catch (const LayoutFault &f) {
        throw Error(unreadable(source, f.text));
    }
    return project;
}

ReportProject ReportProject::load(const QString &filePath)
{
    QFile file(filePath);
    // The native form of the path is used in messages and, as fromJson's source, also becomes the
    // project's filePath.
    const QString shown = QDir::toNativeSeparators(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(unreadable(shown, file.errorString()));
    return fromJson(file.readAll(), shown);
}

} // namespace rv
