/*
 * Builds and inspects zip packages of WordprocessingML parts for the receipt tests. writePackage
 * stores named byte buffers in a new zip, and readPackage loads every entry back into a map keyed
 * by name. paragraphTexts extracts the text a reader sees in each w:p, and wordPart wraps content
 * in a root element that declares the w and r namespaces. Any libzip or XML reader failure is
 * thrown as std::runtime_error. The functions share no state: a test builds parts with wordPart,
 * writes them, runs the code under test, then reads the result and compares paragraphTexts.
 */
#include "DocxFiles.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <stdexcept>
#include <vector>

namespace rv::test {

void writePackage(const QString &file, const Parts &parts)
{
    // ZIP_EXCL makes zip_open fail when the file exists, so any earlier file is removed first.
    QFile::remove(file);
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip)
        throw std::runtime_error("cannot create " + file.toStdString());
    for (const auto &[name, data] : parts) {
        // The final 0 tells libzip not to free the buffer, and it is read only at zip_close, so
        // each part's bytes must stay alive until then; the caller's parts reference covers that.
        zip_source_t *source = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_discard(zip);
            throw std::runtime_error("cannot add " + name.toStdString());
        }
    }
    // The entries are actually written during zip_close; when it fails, the handle stays open and
    // zip_discard releases it.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write " + file.toStdString());
    }
}

QMap<QString, QByteArray> readPackage(const QString &file)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
    if (!zip)
        throw std::runtime_error("no package: " + file.toStdString());
    QMap<QString, QByteArray> parts;
    // Entries are read in index order, but the QMap keys them by name, so the package's own order
    // is lost.
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        // The buffer takes the uncompressed size from stat. A failed open gives n = -1, and a
        // short read gives n below that size; both are reported as errors.
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        const zip_int64_t n = f ? zip_fread(f, data.data(), stat.size) : -1;
        if (f)
            zip_fclose(f);
        if (n != zip_int64_t(stat.size)) {
            zip_discard(zip);
            throw std::runtime_error("cannot read " + std::string(stat.name) + " of " + file.toStdString());
        }
        parts.insert(QString::fromUtf8(stat.name), data);
    }
    zip_discard(zip);
    return parts;
}

QStringList paragraphTexts(const QByteArray &xml)
{
    const QString w = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    QXmlStreamReader reader(xml);
    QStringList paragraphs;
    // This is a stack of indexes into paragraphs. For an outer w:p at index 0 holding a text box
    // with an inner w:p at index 1, open goes from [0] to [0,1] and back to [0], so text after the
    // text box joins paragraph 0.
    QList<qsizetype> open; // paragraphs nest in text boxes
    while (!reader.atEnd()) {
        reader.readNext();
        // The match uses the namespace URI, not the prefix, so doc:p counts like w:p.
        const bool word = reader.namespaceUri() == w;
        if (reader.isStartElement() && word && reader.name() == u"p") {
            open << paragraphs.size();
            paragraphs << QString();
        } else if (reader.isEndElement() && word && reader.name() == u"p") {
            open.removeLast();
        } else if (reader.isStartElement() && word && reader.name() == u"t" && !open.isEmpty()) {
            // readElementText consumes up to the end of w:t, so the loop never sees that end
            // element; a w:t outside every paragraph is ignored.
            paragraphs[open.last()] += reader.readElementText();
        } else if (reader.isStartElement() && word && reader.name() == u"tab" && !open.isEmpty()) {
            paragraphs[open.last()] += QLatin1Char('\t');
        }
    }
    if (reader.hasError())
        throw std::runtime_error("not well-formed: " + reader.errorString().toStdString());
    return paragraphs;
}

QByteArray wordPart(const char *root, const QString &content)
{
    // root fills both %1 slots so the start and end tags match; content is inserted as it is, so
    // it must already be escaped XML.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<w:%1 xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">%2</w:%1>")
        .arg(QLatin1String(root), content)
        .toUtf8();
}

} // namespace rv::test
