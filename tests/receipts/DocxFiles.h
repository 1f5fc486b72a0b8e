#pragma once
// Word-processing documents for the receipt tests: written from parts held in
// memory, read back part by part, and the text a reader sees in a part.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace rv::test {

using Parts = QList<QPair<QString, QByteArray>>;

// A package holding the parts, in their order.
void writePackage(const QString &file, const Parts &parts);
// Every part of a package by name; throws when it is no package.
QMap<QString, QByteArray> readPackage(const QString &file);

// The text of each paragraph of a part (its w:t elements and tabs joined), in
// the order the paragraphs begin; throws when the part is not well-formed XML.
QStringList paragraphTexts(const QByteArray &xml);

// A part of WordprocessingML around a body or header content.
QByteArray wordPart(const char *root, const QString &content);

} // namespace rv::test
