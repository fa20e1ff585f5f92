// The rights the main window's commands ask beside their own: the documents' copies and folders.
#include "shell/command_rights.h"

#include <QList>

#include "core/access_rights.h"
#include "documents/document_access.h"

namespace core {

namespace command_rights {

struct PdfKind {
  QString prefix;
  int kind;
};
// The sales kinds by the first letter of their copies' names.
const QList<PdfKind>& PdfKinds() {
  static const QList<PdfKind> kinds = {
      {QStringLiteral("P"), 4}, {QStringLiteral("O"), 3}, {QStringLiteral("D"), 2}, {QStringLiteral("F"), 1}};
  return kinds;
}

bool MayReadKind(int kind) { return CheckModuleAccess(documents::GetDocumentAccessModule(kind), false, true); }

bool MayReadEveryKind() {
  for (const PdfKind& k : PdfKinds())
    if (!MayReadKind(k.kind)) return false;
  return true;
}

}  // namespace command_rights

bool MayOpenPdfCopies(const QString& prefix) {
  for (const command_rights::PdfKind& k : command_rights::PdfKinds())
    if (k.prefix == prefix) return command_rights::MayReadKind(k.kind);
  return command_rights::MayReadEveryKind();
}

bool MayExploreFolder(const QString& argument) {
  if (argument == QStringLiteral("@EInvoiceFolder")) return command_rights::MayReadKind(1);
  // The exchange folder holds the documents' copies of every kind.
  if (argument == QStringLiteral("@ExchangeFolder")) return command_rights::MayReadEveryKind();
  if (argument == QStringLiteral("@ArchivesFolder")) return CheckModuleAccess(kArchivesModule, false, true);
  return true;
}

}  // namespace core
