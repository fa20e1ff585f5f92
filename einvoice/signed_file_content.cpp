// Extraction of a signed file's content for viewing.
#include "einvoice/signed_file_content.h"

#include <QFile>
#include <QFileInfo>

#include "core/einvoice_text.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/signed_file.h"

namespace einvoice {

bool IsBase64TextFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  int lines = 0;
  bool all64 = true;
  while (lines < 6 && !f.atEnd()) {
    QByteArray line = f.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    ++lines;
    all64 = all64 && line.size() == 64;
  }
  return lines < 3 || all64;
}

SignedFileExtraction ExtractSignedFile(const QString& input, const QString& output) {
  const QString name = core::FileNameOfPath(input);
  if (!QFileInfo::exists(input))
    return {false, QStringLiteral("File firmato [") + name + QStringLiteral("] non trovato")};
  core::DeleteFileIfExists(output);
  switch (core::ExtractSignedContentTo(input, output)) {
    case core::SignedExtraction::Written: return {true, {}};
    // A sound file whose content the disk refused is not damaged: the file refused is named.
    case core::SignedExtraction::NotWritten: return {false, QStringLiteral("Impossibile scrivere il file ") + output};
    case core::SignedExtraction::NotFound: break;
  }
  // Not a signed structure: a Base64 copy of the invoice, or the invoice among the text.
  if (IsBase64TextFile(input)) {
    const QString decoded = output + QStringLiteral("2");
    const bool found = core::DecodeBase64XmlFile(input, decoded) && core::ExtractEInvoiceXml(decoded, output);
    core::DeleteFileIfExists(decoded);
    if (found) return {true, {}};
  } else if (core::ExtractEInvoiceXml(input, output)) {
    return {true, {}};
  }
  core::DeleteFileIfExists(output);
  return {false, QStringLiteral("Il file firmato [") + name +
                     QStringLiteral("] è danneggiato o non contiene un documento leggibile: "
                                    "il contenuto non può essere estratto")};
}

}  // namespace einvoice
