#pragma once
// The receipt document: a copy of the template, an Office Open XML
// word-processing document (.docx), with its placeholders replaced by the
// receipt's values. The template itself is only read.
//
//   const IssuedReceipt r = issueReceipt(QCoreApplication::applicationDirPath(), *ctx.desktop, fields, now);
//   if (!r.opened) ... say where r.file is
//
// Placeholders are plain text in the body, the headers and the footers,
// found without regard to case, also when a word processor split one across
// runs of different formatting (the value takes the formatting of the run
// where the placeholder begins). No widgets here.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace rv {

class Desktop;

// The template's file name, in the folder of the executable.
inline constexpr const char *ReceiptTemplateName = "modelo.docx";
// The filled copies go to this folder inside the user's documents folder.
inline constexpr const char *ReceiptsFolderName = "Recibos";

struct Placeholder {
    QString text;  // "<%Cliente%>"
    QString value;
};

// What the receipt screen shows, for the template's twelve placeholders.
struct ReceiptFields {
    QString cliente;
    QString logradouro;     // the kind of street ("RUA")
    QString endereco;       // the street's name
    QString numero;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString valor;          // the amount as typed
    QString extenso;        // the amount in words
    QDate dataVencimento;
    QDate dataPagamento;
};

// The twelve placeholders with their values, dates as dd/MM/yyyy.
QList<Placeholder> receiptPlaceholders(const ReceiptFields &fields);

// One XML part of the document (UTF-8) with every placeholder of its text
// replaced, each value escaped for XML. Parts without them come back as they were.
QByteArray fillPart(const QByteArray &xml, const QList<Placeholder> &placeholders);

// Writes target as a copy of the template with every placeholder of the body
// (word/document.xml), the headers and the footers replaced; every other part
// is copied as it is. Throws Error naming the file that could not be read or
// written; no target is left behind then.
void fillDocument(const QString &templateFile, const QString &target, const QList<Placeholder> &placeholders);

// The template in the folder; throws Error when it is missing, saying so
// plainly when only the older binary format (modelo.doc) is there.
QString receiptTemplate(const QString &folder);

// A file name in the folder that is not taken yet, naming the client and the
// time: "Recibo MARIA DA SILVA 2009-01-21 10-00-00.docx" (" (2)" and so on
// when the same client's receipt was filled in the same second).
QString newReceiptFile(const QString &folder, const QString &client, const QDateTime &at);

struct IssuedReceipt {
    QString file;   // the filled copy
    bool opened = false;
};

// The whole press: the template of templateFolder filled into a new file of
// the receipts folder in the user's documents, which the desktop then opens.
// Nothing is opened when the filling fails (Error).
IssuedReceipt issueReceipt(const QString &templateFolder, Desktop &desktop, const ReceiptFields &fields,
                           const QDateTime &at);

} // namespace rv
