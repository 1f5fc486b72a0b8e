/*
 * Produces receipt documents from a .docx template. issueReceipt finds the template, makes the
 * receipts folder under the documents folder and picks a file name that is not taken. fillDocument
 * then copies the template there and rewrites its body, header and footer parts through libzip.
 * fillPart finds paragraph and text tags with a regular expression and decodes each text element.
 * It hands each paragraph's elements to fillParagraph, which replaces placeholders even when one
 * is split across elements. Only changed elements are re-escaped and spliced back, and on any
 * failure the partial copy is deleted.
 */
#include "ReceiptDocument.h"

#include "forms/Desktop.h"
#include "data/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <zip.h>

#include <vector>

namespace rv {

namespace {

// ------------------------------------------------------------ the XML text

// The text of an element as the document means it: the five named entities
// and character references resolved.
QString decodeText(QStringView raw)
{
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('&')) {
            text += raw[i];
            continue;
        }
        // An '&' with no later ';' is kept along with everything after it, so "a&b" stays "a&b".
        const qsizetype end = raw.indexOf(QLatin1Char(';'), i);
        if (end < 0) {
            text += raw.mid(i);
            break;
        }
        // Unknown names such as "&nbsp;" are copied as written. For example, "&lt;b&gt;" becomes
        // "<b>".
        const QStringView name = raw.mid(i + 1, end - i - 1);
        if (name == u"lt")
            text += QLatin1Char('<');
        else if (name == u"gt")
            text += QLatin1Char('>');
        else if (name == u"amp")
            text += QLatin1Char('&');
        else if (name == u"quot")
            text += QLatin1Char('"');
        else if (name == u"apos")
            text += QLatin1Char('\'');
        else if (name.startsWith(u'#')) {
            bool ok = false;
            // Hexadecimal after "#x" or "#X", decimal after "#". A reference that does not parse
            // is kept as it was written.
            const uint code = name.startsWith(u"#x") || name.startsWith(u"#X") ? name.mid(2).toUInt(&ok, 16)
                                                                                : name.mid(1).toUInt(&ok, 10);
            if (!ok) {
                text += raw.mid(i, end - i + 1);
            } else {
                const char32_t c = code;
                text += QString::fromUcs4(&c, 1);
            }
        } else {
            text += raw.mid(i, end - i + 1);
        }
        i = end;
    }
    return text;
}

// Text as element content: the five characters XML gives a meaning escaped,
// and the control characters XML does not allow left out.
QString escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        default:
            // Characters below 0x20 other than tab, newline and carriage return are dropped.
            if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                out += c;
        }
    }
    return out;
}

// The prefix the part gives the word-processing namespace: "w:" as word
// processors write it, or none when it is the default namespace.
QString wordPrefix(const QString &xml)
{
    static const QRegularExpression declared(QStringLiteral(
        R"re(xmlns(?::([A-Za-z_][\w.-]*))?\s*=\s*["']http://schemas\.openxmlformats\.org/wordprocessingml/2006/main["'])re"));
    const QRegularExpressionMatch m = declared.match(xml);
    // A part with no declaration is assumed to use "w:". An empty capture means the default
    // namespace, so no prefix.
    if (!m.hasMatch())
        return QStringLiteral("w:");
    return m.captured(1).isEmpty() ? QString() : m.captured(1) + QLatin1Char(':');
}

// One text element (w:t) of the part: where its start tag and content are,
// its text, and the paragraph it belongs to.
struct TextRun {
    // The offsets index the decoded QString of the whole part, and contentEnd is where the closing
    // tag starts.
    qsizetype tagStart = 0, contentStart = 0, contentEnd = 0;
    QString startTag;
    QString text;
    int paragraph = 0;
    bool changed = false;
};

// Replaces the placeholders in the text of one paragraph, spread over its
// text elements: each character of the joined text remembers its element,
// a value goes to the element where its placeholder began.
void fillParagraph(std::vector<TextRun *> &runs, const QList<Placeholder> &placeholders)
{
    // owner runs parallel to joined: owner[k] is the index of the element holding character k. For
    // example, elements "<%Cli" and "ente%>" join to "<%Cliente%>" with owner 0 five times and 1
    // six times. Filling in "abc" makes element 0 "abc" and element 1 empty, and both are marked
    // changed.
    QString joined;
    QList<int> owner;
    for (int i = 0; i < int(runs.size()); ++i) {
        joined += runs[i]->text;
        owner.append(QList<int>(runs[i]->text.size(), i));
    }
    bool replaced = false;
    qsizetype from = 0;
    for (;;) {
        qsizetype at = -1;
        const Placeholder *found = nullptr;
        for (const Placeholder &p : placeholders) {
            if (p.text.isEmpty())
                continue;
            const qsizetype i = joined.indexOf(p.text, from, Qt::CaseInsensitive);
            // Matching ignores case. The earliest match wins, and on the same position the longer
            // placeholder wins. Empty placeholders are never searched.
            if (i >= 0 && (at < 0 || i < at || (i == at && p.text.size() > found->text.size()))) {
                at = i;
                found = &p;
            }
        }
        if (!found)
            break;
        const int first = owner[at];
        joined.replace(at, found->text.size(), found->value);
        owner.remove(at, found->text.size());
        owner.insert(at, found->value.size(), first);
        from = at + found->value.size(); // a value is never searched again
        replaced = true;
    }
    // Without a replacement, no element is touched or marked changed.
    if (!replaced)
        return;
    QList<QString> texts(runs.size());
    for (qsizetype i = 0; i < joined.size(); ++i)
        texts[owner[i]] += joined[i];
    for (int i = 0; i < int(runs.size()); ++i) {
        if (texts[i] != runs[i]->text) {
            runs[i]->text = texts[i];
            runs[i]->changed = true;
        }
    }
}

// A start tag that keeps the blanks at the ends of its new text.
QString preservingStartTag(const QString &tag)
{
    if (tag.contains(QStringLiteral("xml:space")))
        return tag;
    QString t = tag;
    // Only non-self-closing start tags become elements, so the last character is always '>' and
    // the attribute goes just before it.
    t.insert(t.size() - 1, QStringLiteral(" xml:space=\"preserve\""));
    return t;
}

// ------------------------------------------------------------ the package

// The parts whose text is filled: the body, the headers and the footers.
bool isFilledPart(const QString &name)
{
    // For example, "word/header2.xml" is filled and "word/styles.xml" is not. The check ignores
    // case.
    static const QRegularExpression parts(QStringLiteral(R"(^word/(document|header\d*|footer\d*)\.xml$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return parts.match(name).hasMatch();
}

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

[[noreturn]] void notADocument(const QString &templateFile, const QString &why)
{
    throw Error(QStringLiteral("O modelo do recibo não é um documento .docx que se possa preencher: %1 (%2)")
                    .arg(QDir::toNativeSeparators(templateFile), why));
}

QByteArray readEntry(zip_t *zip, zip_uint64_t index, const QString &templateFile)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The entry size must be known, because the buffer is allocated to it up front.
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        notADocument(templateFile, QString::fromLocal8Bit(zip_strerror(zip)));
    zip_file_t *file = zip_fopen_index(zip, index, 0);
    if (!file)
        notADocument(templateFile, QString::fromLocal8Bit(zip_strerror(zip)));
    // The guard closes the entry on every exit, including the throws inside the loop.
    const auto close = qScopeGuard([file] { zip_fclose(file); });
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    qsizetype read = 0;
    while (read < data.size()) {
        // Reading repeats until the buffer is full. A zero or negative read means a truncated or
        // broken entry.
        const zip_int64_t n = zip_fread(file, data.data() + read, zip_uint64_t(data.size() - read));
        if (n <= 0)
            notADocument(templateFile, QString::fromLocal8Bit(zip_file_strerror(file)));
        read += qsizetype(n);
    }
    return data;
}

QString clientForFileName(const QString &client)
{
    QString name;
    for (const QChar c : client)
        name += (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QLatin1Char(' ') : c;
    // Runs of spaces are collapsed, the name is cut to 60 characters, and the ends are trimmed
    // again.
    name = name.simplified().left(60).trimmed();
    // A name of dots alone would read as a folder to some programs.
    if (name.count(QLatin1Char('.')) == name.size())
        name.clear();
    return name;
}

} // namespace

QList<Placeholder> receiptPlaceholders(const ReceiptFields &f)
{
    // Both dates are written as dd/MM/yyyy.
    const auto date = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    return {
        {QStringLiteral("<%Cliente%>"), f.cliente},
        {QStringLiteral("<%logradouro%>"), f.logradouro},
        {QStringLiteral("<%Endereco%>"), f.endereco},
        {QStringLiteral("<%Numero%>"), f.numero},
        {QStringLiteral("<%Bairro%>"), f.bairro},
        {QStringLiteral("<%Cidade%>"), f.cidade},
        {QStringLiteral("<%Uf%>"), f.uf},
        {QStringLiteral("<%cep%>"), f.cep},
        {QStringLiteral("<%valor%>"), f.valor},
        {QStringLiteral("<%Extenso%>"), f.extenso},
        {QStringLiteral("<%datavencimento%>"), date(f.dataVencimento)},
        {QStringLiteral("<%DataPagamento%>"), date(f.dataPagamento)},
    };
}

QByteArray fillPart(const QByteArray &xml, const QList<Placeholder> &placeholders)
{
    const QString text = QString::fromUtf8(xml);
    const QString prefix = QRegularExpression::escape(wordPrefix(text));
    // The paragraph tags (every one is a boundary: text boxes nest paragraphs
    // inside paragraphs) and the text elements' start and end tags.
    const QRegularExpression tags(QStringLiteral("<(/?)%1(p|t)(?=[\\s/>])([^>]*)>").arg(prefix));

    std::vector<TextRun> runs;
    int paragraph = 0;
    bool inText = false;
    TextRun pending;
    for (auto it = tags.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.capturedView(1).isEmpty();
        const bool selfClosing = m.capturedView(3).endsWith(u'/');
        // Any paragraph tag, opening, closing or self-closing, starts a new paragraph number and
        // drops an open text element.
        if (m.capturedView(2) == u"p") {
            ++paragraph;
            inText = false;
            continue;
        }
        // A closing text tag records an element only if a start tag opened one since the last
        // boundary.
        if (closing) {
            if (inText) {
                pending.contentEnd = m.capturedStart(0);
                pending.text = decodeText(QStringView(text).mid(pending.contentStart,
                                                                pending.contentEnd - pending.contentStart));
                runs.push_back(pending);
            }
            inText = false;
        } else if (!selfClosing) {
            pending = TextRun{};
            pending.tagStart = m.capturedStart(0);
            pending.contentStart = m.capturedEnd(0);
            pending.startTag = m.captured(0);
            pending.paragraph = paragraph;
            inText = true;
        }
    }

    // The elements are grouped by paragraph number, so a placeholder is joined only within one
    // paragraph, never across a nested one.
    for (std::size_t i = 0; i < runs.size();) {
        std::vector<TextRun *> same;
        const int p = runs[i].paragraph;
        for (; i < runs.size() && runs[i].paragraph == p; ++i)
            same.push_back(&runs[i]);
        fillParagraph(same, placeholders);
    }

    QString out;
    qsizetype copied = 0;
    bool anyChanged = false;
    // The elements are in document order. The untouched text between changed elements is copied
    // from the original string.
    for (const TextRun &r : runs) {
        if (!r.changed)
            continue;
        anyChanged = true;
        out += QStringView(text).mid(copied, r.tagStart - copied);
        out += preservingStartTag(r.startTag);
        out += escapeText(r.text);
        copied = r.contentEnd;
    }
    // The original bytes are returned, so fillDocument sees an equal part and leaves that entry
    // alone.
    if (!anyChanged)
        return xml;
    out += QStringView(text).mid(copied);
    return out.toUtf8();
}

void fillDocument(const QString &templateFile, const QString &target, const QList<Placeholder> &placeholders)
{
    if (!QFileInfo(templateFile).isFile())
        throw Error(QStringLiteral("O modelo do recibo não foi encontrado: %1")
                        .arg(QDir::toNativeSeparators(templateFile)));
    // The template is copied and the copy rewritten: its own bytes are never touched.
    QFile::remove(target);
    // The old target is removed first because QFile::copy does not overwrite an existing file.
    if (!QFile::copy(templateFile, target))
        throw Error(QStringLiteral("Não foi possível gravar o recibo em %1").arg(QDir::toNativeSeparators(target)));
    // Until it is dismissed at the very end, this guard deletes the copy on any throw.
    auto removeCopy = qScopeGuard([target] { QFile::remove(target); });
    // The owner gets write permission so the copy can be rewritten.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    int openError = 0;
    zip_t *zip = zip_open(QFile::encodeName(target).constData(), 0, &openError);
    if (!zip)
        notADocument(templateFile, zipErrorText(openError));
    // Discarding closes the archive without writing, so a failure leaves no half-written parts.
    auto discard = qScopeGuard([zip] { zip_discard(zip); });

    std::vector<QByteArray> filled; // zip_close reads them
    bool hasBody = false;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // The vector is reserved to the entry count so push_back never reallocates it.
    filled.reserve(std::size_t(count > 0 ? count : 0));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *rawName = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = rawName ? QString::fromUtf8(rawName) : QString();
        if (!isFilledPart(name))
            continue;
        // A body part is required, but its absence is reported only after all entries are scanned.
        hasBody = hasBody || name.compare(QStringLiteral("word/document.xml"), Qt::CaseInsensitive) == 0;
        const QByteArray part = readEntry(zip, zip_uint64_t(i), templateFile);
        QByteArray result = fillPart(part, placeholders);
        if (result == part)
            continue;
        filled.push_back(std::move(result));
        // The last argument 0 tells libzip not to free the buffer, which stays in filled.
        zip_source_t *source = zip_source_buffer(zip, filled.back().constData(), zip_uint64_t(filled.back().size()), 0);
        // If replacement fails, the source has to be freed here; once it succeeds, the archive
        // owns it.
        if (!source || zip_file_replace(zip, zip_uint64_t(i), source, 0) != 0) {
            if (source)
                zip_source_free(source);
            throw Error(QStringLiteral("Não foi possível gravar o recibo em %1 (%2)")
                            .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(zip_strerror(zip))));
        }
    }
    if (!hasBody)
        notADocument(templateFile, QStringLiteral("não há word/document.xml"));
    // zip_close writes the replaced parts. If it fails, the discard and remove guards still run.
    if (zip_close(zip) != 0)
        throw Error(QStringLiteral("Não foi possível gravar o recibo em %1 (%2)")
                        .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(zip_strerror(zip))));
    discard.dismiss();
    removeCopy.dismiss();
}

QString receiptTemplate(const QString &folder)
{
    const QDir dir(folder);
    // The .docx name is preferred. An old modelo.doc alone produces an explanation instead of "not
    // found".
    const QString docx = dir.filePath(QLatin1String(ReceiptTemplateName));
    if (QFileInfo(docx).isFile())
        return docx;
    const QString doc = dir.filePath(QStringLiteral("modelo.doc"));
    if (QFileInfo(doc).isFile())
        throw Error(QStringLiteral("O modelo do recibo está no formato antigo do Word (%1), que o programa não "
                                   "preenche. Abra-o no editor de textos e salve-o como documento do Word "
                                   "(.docx) com o nome %2 na mesma pasta.")
                        .arg(QDir::toNativeSeparators(doc), QLatin1String(ReceiptTemplateName)));
    throw Error(QStringLiteral("O modelo do recibo não foi encontrado: %1").arg(QDir::toNativeSeparators(docx)));
}

QString newReceiptFile(const QString &folder, const QString &client, const QDateTime &at)
{
    const QString name = clientForFileName(client);
    const QString base = QStringLiteral("Recibo%1 %2")
                             .arg(name.isEmpty() ? QString() : QLatin1Char(' ') + name,
                                  at.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
    const QDir dir(folder);
    QString file = dir.filePath(base + QStringLiteral(".docx"));
    // Taken names get " (2)", " (3)" and so on until a free one is found.
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = dir.filePath(QStringLiteral("%1 (%2).docx").arg(base).arg(n));
    return file;
}

IssuedReceipt issueReceipt(const QString &templateFolder, Desktop &desktop, const ReceiptFields &fields,
                           const QDateTime &at)
{
    const QString templateFile = receiptTemplate(templateFolder);
    const QString folder = QDir(desktop.documentsFolder()).filePath(QLatin1String(ReceiptsFolderName));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta dos recibos: %1").arg(QDir::toNativeSeparators(folder)));
    IssuedReceipt receipt;
    receipt.file = newReceiptFile(folder, fields.cliente, at);
    fillDocument(templateFile, receipt.file, receiptPlaceholders(fields));
    // The receipt file is kept whether or not the desktop could open it. opened only records the
    // outcome.
    receipt.opened = desktop.open(receipt.file);
    return receipt;
}

} // namespace rv
