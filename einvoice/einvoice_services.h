#pragma once
// Services of the electronic invoicing that the main window calls: the check of invoices not
// yet sent to the exchange system, the public check pages, the preservation window, and the
// e-mail to an archive's records with the settings of the mail accounts. Until they are built
// the windows reach the placeholder.
#include "storage/archive_types.h"

namespace einvoice {

// "Controllo Invio Fatture entro i termini"; at start the window opens only when something
// was found.
void RunUnsentInvoicesCheck(bool atStart);

// Opens one of the public pages to check an electronic invoice.
void OpenEInvoiceLink();
// The preservation window of document kind 1 (sales) or 5 (purchases).
void OpenPreservationWindow(int kind);
// An e-mail to the records of the archive (allRecords: every one without choosing); true when sent.
bool SendEmailToArchiveRecords(storage::PArchivio archive, bool allRecords);
// The settings of mail account kind 0 (mail), 1 (PEC) or 2 (second PEC); true when confirmed.
bool ShowEmailAccountSettings(int accountKind);
// Fills a missing incoming-mail server and port of the mail settings from the providers'
// table, by the mail address's domain; run after every load of the customisation parameters.
void FillIncomingMailServer();

// Deletes the electronic-invoice files of the current document (kinds with e-invoices only).
void DeleteEInvoiceFilesOfDocument();
// Deletes the PDF copies of the current document.
void DeleteDocumentPdfCopies();

}  // namespace einvoice
