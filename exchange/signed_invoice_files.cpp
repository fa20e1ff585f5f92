// Received invoice files made plain XML for the import.
#include "exchange/signed_invoice_files.h"

#include <QFileInfo>

#include "core/einvoice_text.h"
#include "core/library_routines.h"
#include "core/signed_file.h"
#include "core/text_file.h"
#include "core/folder_names.h"
#include "core/working_folders.h"

namespace exchange {

namespace signed_invoice_files {

// A file bigger than this holds no invoice the import could read.
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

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

}  // namespace signed_invoice_files

bool DecodeEInvoiceFile(const QString& fileName, QString& xmlFile) {
  xmlFile = core::JoinPath(core::WorkingFolders().TempFolder, QStringLiteral("NomeFileVis.xml"));
  core::DeleteFileIfExists(xmlFile);
  if (QFileInfo(fileName).size() > signed_invoice_files::kMaxFileBytes) return false;
  QByteArray bytes;
  if (!core::ReadFileBytes(fileName, bytes)) return false;
  const QByteArray xml = signed_invoice_files::PlainXmlOf(bytes);
  if (!xml.isEmpty()) return core::WriteFileBytes(xmlFile, xml);
  // Damaged containers: the invoice found among the bytes, when it is well-formed XML.
  return core::ExtractSignedContent(fileName, xmlFile);
}

}  // namespace exchange
