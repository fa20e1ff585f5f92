#pragma once
// The rights the main window's own commands ask before they show what the company keeps outside
// a window: the PDF copies of the documents and the folders opened with the desktop's program.
#include <QString>

namespace core {

// "Visualizza doc. in PDF": the copies of a kind by its letter ("P", "O", "D", "F"), or of every
// sales kind ("-"); true when the user may read each kind, else the first refusal is told.
bool MayOpenPdfCopies(const QString& prefix);
// "Apri Cartella": the folder named by the command's argument ("@EInvoiceFolder" ...); the
// program's own folders ask nothing.
bool MayExploreFolder(const QString& argument);

}  // namespace core
