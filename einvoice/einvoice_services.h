#pragma once
// Services of the electronic invoicing that the main window and the other subsystems call: the
// mail form, the e-invoice step of the document editing cycle, the FatturaPA form, the e-invoice
// data of the current document and of its print, and what the document summary hands the
// e-invoice steps. The windows are installed by the program at start; without them the
// placeholder answers. The units of the folder include the header of what they use, not this one.
#include <QList>
#include <QStringList>

#include "documents/document_value.h"
#include "documents/einvoice_data_record.h"
#include "storage/archive_types.h"

namespace documents {
struct DocumentRef;
struct Rec_TestFatt2v;
struct DocumentParameters;
}  // namespace documents

namespace einvoice {

// Reads the mail accounts and fills the certified account's missing IMAP server from the
// providers' table by its address's domain; run after every load of the customisation
// parameters (einvoice/mail_accounts.cpp).
void CompletePecImapHost();
// The certified-mail account has its incoming-mail (IMAP) server: its mailbox can be read
// (einvoice/mail_accounts.cpp).
bool PecIncomingServerSet();
// The mail form (einvoice/mail_sending.cpp): true when the mail was handed over or skipped.
bool ComposeEmail(const QString& to, const QString& cc, const QString& bcc, const QString& subject, const QString& body,
                  const QString& attachments, const QString& textsFile, bool showSkip, bool accountPageOnly,
                  int accountKind, storage::PuntElem element, storage::PArchivio archive);
bool SendTextByEmail(const QString& to, const QString& text);
// True when the last mail form handed its mail to an outside mail program (mail program, link),
// false when the program sent it itself (SMTP) and so knows how it went (einvoice/mail_handover.cpp).
bool LastMailHandedToMailProgram();
// The e-invoice step of the document editing cycle (einvoice/einvoice_services.cpp): the
// FatturaPA form on the current document, its close code added to step, and what its commands
// ask of the cycle.
struct EditorEInvoiceOutcome {
  bool saveWithoutAsking = false;  // an error-free "Crea XML": leaving the document saves it
  bool sendViaPec = false;         // closed to send by certified mail (else to sign)
  int nextStep = 0;                // 4 after "Crea e allega PDF"
};
EditorEInvoiceOutcome RunEditorEInvoiceStep(int& step, const QString& courtesyPdf = {});
// The FatturaPA form (einvoice/fatturapa_form.h) in one of its modes (einvoice/fatturapa_mode.h,
// which the callers that name a mode include).
enum class FatturaPaMode;
bool ShowFatturaPaForm(FatturaPaMode mode);
// The XML total of the header given against its total due, warned about when they differ
// (einvoice/einvoice_file_name.cpp).
void CheckXmlTotalAgainstDocumentOf(const documents::Rec_TestFatt2v& h, double documentTotal);
// The mailbox reader's window on a copy of the summary's grid (row 0 the titles) of the kind
// and year given; true when a run was made and did not fail (einvoice/pec_reader_window.cpp).
bool OpenPecReaderFromSummary(int kind, int year, const QList<QStringList>& summaryRows);
// The life-cycle record window of the document given.
void ShowLifeCycleRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h);
// What the document summary hands the e-invoice steps: an invoice file shown (a signed one
// through its content; nothing for a blank path), the archiving data of a received document
// (true when saved), the portal data imported for the listed documents (row 0 the titles; true when imported), and
// the listed files exported for the accountant or as a zip archive from the summary's
// "|"-terminated lists (numbers, dates, names, series, files, export names; true when files
// were exported, folder the folder written).
void ViewInvoiceFile(const QString& path);
bool ShowPurchaseArchivingRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h);
bool ImportSdiPortalDataFromSummary(int kind, const QList<QStringList>& summaryRows);
bool ExportEInvoicesFromSummary(bool accountantMode, bool sales, int kind, const QString& folderName,
                                const QStringList& barLists, QString& folder);
// Prepares the current header for a copied, transferred or new document: all clears the whole
// e-invoice data, otherwise only the transmission number and file progressive
// (einvoice/einvoice_data.cpp).
void ResetDocumentEInvoiceData(bool all);
// The FatturaPA form's send counter back to 1, as every editing cycle starts it.
void ResetEInvoiceSendCounter();

// What the import of a received or issued e-invoice uses: the e-invoice data record of the
// current document (its lists by documents::EInvoiceListItems) loaded from and written into the
// header's data text (einvoice/einvoice_data.h); the life-cycle record of an imported
// purchase or sales invoice, given its copy in the e-invoice folder and the file it came from;
// the transport document covering a line.
void LoadDocumentEInvoiceData(const QString& text);
// An earlier version's ".ddx" data file read into the data record (the conversion of old data
// then takes it with WriteDocumentEInvoiceData); false when it cannot be read
// (einvoice/legacy_einvoice_data.cpp).
bool ReadLegacyEInvoiceData(const QString& path);
void WriteDocumentEInvoiceData(QString& text);
// The working copy those two load and store, and the send counter of its file progressive: what
// the readers of document files fill and the writers read between a load and a write.
documents::EInvoiceData& CurrentEInvoiceData();
int& CurrentEInvoiceSendCounter();
// The same for a document given (where it is stored, its header, its kind's numbering).
void RecordImportedPurchaseEInvoiceOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                      bool alphanumericNumbers, const QString& xmlCopyPath, const QString& sourcePath);
void RecordImportedSalesEInvoiceOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                   bool alphanumericNumbers, const QString& xmlCopyPath, const QString& sourcePath);
QString GetDdtReferenceOfLine(const documents::EInvoiceTable& ddt, int lineNumber);

// Deletes the PDF copies of the document given.
void DeleteDocumentPdfCopiesOf(const documents::Document& document, const documents::DocumentParameters& params);

// The e-invoice data of a document for its print (einvoice/einvoice_print_data.cpp): the page
// loaded from the printed header's sFattutaPa, sDati_SdI and StatoFE, whether the page holds a
// sending number, and the printed text of e-invoice datum 51..92 of the page as loaded (empty for
// others).
void LoadDocumentEInvoicePrintData(const documents::Rec_TestFatt2v& header);
bool EInvoicePrintDataLoaded();
QString EInvoicePrintText(int n);

// What the document summary lists of the electronic documents: the life-cycle text of a sales or
// received document (phases done "1-2-3" | electronic file | file to preserve |) given by where it
// is stored and its header, numbered as its kind's parameters say.
QString SalesEInvoiceLifeCycleOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                 bool alphanumericNumbers);
QString PurchaseEInvoiceLifeCycleOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                    bool alphanumericNumbers);

}  // namespace einvoice
