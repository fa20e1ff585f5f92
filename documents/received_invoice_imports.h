#pragma once
// What the reader of the certified mailbox (e-invoices) leaves for the import of received
// invoices (data exchange): the files to import, their exchange-system references and their
// folder, and the import's duplicate check. Kept here, below both, so that neither includes
// the other.
#include <QString>
#include <QStringList>

namespace documents {

// The names of the files to import and their exchange-system references (bar fields each), and
// the folder they lie in.
struct ReceivedInvoiceImportLists {
  QStringList ImportFileNames;
  QStringList ImportFileNotes;
  QString PurchaseImportFolder;
};
ReceivedInvoiceImportLists& ReceivedInvoiceImports();
// The import's duplicate check (DocImportDuplicateCheck): "Si, con conferma", "No, importa
// sempre", "Si, escludendo i duplicati".
inline constexpr int kConfirmDuplicates = 0, kImportAlways = 1, kExcludeDuplicates = 2;

}  // namespace documents
