// Received invoice files made plain XML for the import.
#include "exchange/signed_invoice_files.h"

#include <QFileInfo>

#include "core/einvoice_text.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/signed_file.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "exchange/einvoice_xml_tree.h"

namespace exchange {

namespace signed_invoice_files {

// A file bigger than this holds no invoice the import could read: the largest invoice read
// (kMaxInvoiceBytes) signed and written in Base64, a third larger, with room for its signature.
constexpr qint64 kMaxFileBytes = 2 * kMaxInvoiceBytes;

// The plain XML held by the bytes: the bytes themselves when they are XML, the signed content
// otherwise (the signed part of a MIME message first taken out of it).
QByteArray PlainXmlOf(const QByteArray& bytes) {
  if (core::IsWellFormedXml(bytes)) return bytes;
  core::SignedContent content = core::ReadSignedContent(bytes);
  if (!content.ok) {
    const QByteArray part = SignedPartOfMimeMessage(bytes);
    if (!part.isEmpty()) content = core::ReadSignedContent(part);
  }
  return content.ok ? content.content : QByteArray();
}

// Bytes that begin as XML does (after a byte-order mark and blanks): the invoice itself, unsigned.
bool BeginsAsXml(const QByteArray& bytes) {
  QByteArray start = bytes.left(64);
  if (start.startsWith("\xEF\xBB\xBF")) start.remove(0, 3);
  return start.trimmed().startsWith('<');
}

// Why bytes that gave no invoice are refused, by what they look like.
QString ProblemOf(const QByteArray& bytes) {
  const QByteArray start = bytes.trimmed().left(64);
  if (start.isEmpty()) return QStringLiteral("il file è vuoto");
  // DER (a SEQUENCE), its Base64 or PEM form, or a MIME message around it.
  const bool looksSigned = start.startsWith('\x30') || start.startsWith("MI") || bytes.contains("-----BEGIN") ||
                           bytes.left(4096).contains("Content-Type");
  return looksSigned ? QStringLiteral(
                           "la firma del file (p7m) è danneggiata o alterata: il documento firmato non si può leggere")
                     : QStringLiteral("il file non è un XML né un file firmato (p7m) leggibile");
}

}  // namespace signed_invoice_files

bool DecodeEInvoiceFile(const QString& fileName, QString& xmlFile, QString& problem) {
  xmlFile = core::JoinPath(core::WorkingFolders().TempFolder, QStringLiteral("NomeFileVis.xml"));
  core::DeleteFileIfExists(xmlFile);
  problem.clear();
  if (QFileInfo(fileName).size() > signed_invoice_files::kMaxFileBytes) {
    problem = QStringLiteral("il file supera i %1 MB: non contiene una fattura")
                  .arg(signed_invoice_files::kMaxFileBytes / (1024 * 1024));
    return false;
  }
  QByteArray bytes;
  if (!core::ReadFileBytes(fileName, bytes)) {
    problem = QStringLiteral("il file non si può leggere");
    return false;
  }
  // An unsigned file is the invoice itself: past the largest invoice it is refused unparsed.
  if (bytes.size() > kMaxInvoiceBytes && signed_invoice_files::BeginsAsXml(bytes)) {
    problem = InvoiceTooLargeProblem();
    return false;
  }
  QByteArray xml = signed_invoice_files::PlainXmlOf(bytes);
  // Damaged containers: the invoice found among the bytes, when it is well-formed XML.
  if (xml.isEmpty() && core::ExtractSignedContent(fileName, xmlFile)) return true;
  // Text that is meant as XML goes on as it is: the tree's reader cleans what it can, and
  // otherwise says where the XML is broken.
  if (xml.isEmpty() && bytes.trimmed().startsWith('<')) xml = bytes;
  if (xml.isEmpty()) {
    problem = signed_invoice_files::ProblemOf(bytes);
    return false;
  }
  // No copy of a signed content that no invoice can be: the reader would refuse it anyway.
  if (xml.size() > kMaxInvoiceBytes) {
    problem = InvoiceTooLargeProblem();
    return false;
  }
  if (core::WriteFileBytes(xmlFile, xml)) return true;
  problem = QStringLiteral("la copia in chiaro non si può scrivere nella cartella temporanea (disco pieno?)");
  return false;
}

bool DecodeEInvoiceFile(const QString& fileName, QString& xmlFile) {
  QString problem;
  return DecodeEInvoiceFile(fileName, xmlFile, problem);
}

}  // namespace exchange
