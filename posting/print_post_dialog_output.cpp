// PDF files, mails and certified mails of the selected documents.
#include "posting/print_post_dialog_output.h"

#include <QFileInfo>

#include "accounts/accounts_services.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/tables_payment.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"
#include "documents/document_texts_output_names.h"
#include "documents/einvoice_data_marks.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_form_subject.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/mail_sending.h"
#include "einvoice/signing_wizard.h"
#include "posting/print_post_dialog_run.h"
#include "printing/document_print_engine.h"
#include "printing/layout_editor_slots.h"
#include "printing/print_run.h"

namespace posting {

namespace {

QString PdfFolderPath(PdfTarget target, PdfFolderChoice folder) {
  if (target == PdfTarget::Folder && folder == PdfFolderChoice::PdfFolder)
    return core::WorkingFolders().PdfFolder.path();
  return core::WorkingFolders().ExchangeFolder.path();
}

// The files of one PDF run for the document, joined by "|".
QString FilesOf(const QList<DocumentPdf>& made, int number) {
  QStringList files;
  for (const DocumentPdf& pdf : made)
    if (pdf.number == number) files.append(pdf.file);
  return files.join(QLatin1Char('|'));
}

bool PostsOnSend() {
  return PrintPost().choices.warehouse || PrintPost().choices.statement || PrintPost().choices.deadlines ||
         PrintPost().choices.cashBook;
}

// Document n when it passes the number list and the user may see it; unset otherwise. A number
// not (or no longer) used is passed by; a document that cannot be read is told.
documents::DocumentReadResult ReadListedDocument(documents::DocumentFilesReader& reader, int number) {
  if (!PassesNumberList(number)) return {};
  documents::DocumentReadResult read = reader.read(number);
  if (!read) {
    if (!read.missing) core::ShowError(read.failure);
    return {};
  }
  if (!documents::MayAccessDocument(read.document->head())) return {};
  return read;
}

// The run's cash-book lines A, B and C as the "Prima Nota" page gives them.
accounts::PostingSettingsLines CashBookSettingsLines() {
  accounts::PostingSettingsLines lines;
  const entry::CashBookFrameLines& run = PrintPost().choices.cashBookLines;
  for (std::size_t i = 0; i < lines.size(); ++i)
    lines[i] = {run[i].ticked, run[i].account > 0 ? QString::number(run[i].account) : QString(), run[i].code};
  return lines;
}

}  // namespace

QString CurrentLayoutFile() { return LayoutSlotFile(CurrentLayoutSlot()); }

QList<DocumentPdf> CreateDocumentPdfs(const PdfRunRequest& request, int first, int last) {
  QList<DocumentPdf> made;
  // Each layout is read once for the run, not once a document; each document takes its own (the
  // automatic choice looks at its own header).
  RunLayouts layouts(request.layout, printing::PrintDeviceKind::Pdf);
  const documents::DocumentParameters& parameters = PrintPostParameters();
  documents::DocumentFilesReader reader = OpenRunFiles();
  for (int number = first; number <= last; ++number) {
    if (request.only && !request.only->contains(number)) continue;
    documents::DocumentReadResult read = ReadSelectedDocument(reader, number);
    if (!read) continue;
    QString layoutFile;
    const printing::PdpLayoutState* layout = layouts.layoutOf(*read.document, layoutFile);
    if (layout == nullptr) continue;
    const QString base = documents::BuildDocumentOutputFileNameOf(*read.document, request.copyNumber, parameters);
    QString file;
    if (request.target == PdfTarget::AskName) {
      core::AskPdfFileName(base, file);
    } else if (request.target == PdfTarget::Attachments) {
      // The attachment's name is read by the recipient, and the mail's subject may carry it.
      file = PdfFolderPath(request.target, request.folder) + core::ReadableFileName(base) + QStringLiteral(".pdf");
      PrintPost().PdfAttachmentList += file + QLatin1Char('|');
    } else {
      file = PdfFolderPath(request.target, request.folder) + base + QStringLiteral(".pdf");
    }
    if (file.isEmpty()) break;
    printing::PrintRun().PdfFileName = file;
    // The document goes to the print whole unless its mark is saved after.
    const printing::PrintOutcome outcome = printing::PrintDocumentWithLayout(
        request.markAfter ? documents::Document(*read.document) : std::move(*read.document),
        {.layoutName = layoutFile,
         .device = printing::PrintDeviceKind::Pdf,
         .showMessages = true,
         .mergeEqualLines = PrintPost().choices.mergeEqualLines,
         .callerKind = printing::LayoutCaller::Document,
         .layout = layout,
         .parameters = &parameters});
    if (outcome != printing::PrintOutcome::Printed) continue;
    made.append({number, file});
    if (request.target == PdfTarget::AskName && first == last)
      core::OfferToOpenCreatedFile(file, QStringLiteral("File ") + file + QStringLiteral(" creato"));
    // A PDF made here is known to be made: no question about a mail.
    if (request.markAfter) MarkDocumentSent(read, request.markHow);
  }
  layouts.tellUnread(
      {QStringLiteral("non creato il PDF del documento"), QStringLiteral("non creati i PDF dei documenti")});
  return made;
}

QList<DocumentPdf> CreatePdfsForSelection(const PdfRunRequest& request) {
  PrintPost().PdfAttachmentList.clear();
  int first = 0, last = 0;
  if (GetSelectedNumberRange(first, last)) return {};
  return CreateDocumentPdfs(request, first, last);
}

void MarkDocumentSent(documents::DocumentReadResult& read, int how) {
  bool changed = false;
  documents::MarkDocumentOutputOf(*read.document, how == 2 ? documents::kOutputEmail : documents::kOutputPdf, changed);
  if (changed) SaveDocumentMarks(read);
}

void MakeAutomaticPdfCopy(SelectedNumbers only) {
  // No PDF folder set: no copy, rather than files in whatever folder is current.
  if (core::WorkingFolders().PdfFolder.path().isEmpty()) return;
  CreatePdfsForSelection({.layout = CurrentLayout(), .folder = PdfFolderChoice::PdfFolder, .only = std::move(only)});
}

void MakeSelectedPdfs(bool autoCopy) {
  const bool single = !PrintPost().selection.severalDocuments;
  const QList<DocumentPdf> made = CreatePdfsForSelection(
      {.layout = CurrentLayout(), .target = single ? PdfTarget::AskName : PdfTarget::Folder, .markAfter = true});
  // What follows goes only with a PDF made: no copy, extra layout or posting for a document whose
  // name was not given or whose layout could not be read.
  if (made.isEmpty()) return;
  QList<int> numbers;
  for (const DocumentPdf& pdf : made) numbers.append(pdf.number);
  if (autoCopy) MakeAutomaticPdfCopy(numbers);
  for (const int slot : ExtraLayoutSlots())
    CreatePdfsForSelection({.layout = {.slot = slot},
                            .target = single ? PdfTarget::AskName : PdfTarget::Folder,
                            .copyNumber = slot,
                            .only = numbers});
  PostAfterSend(PrintPostParameters().DocPostOnPdf, numbers);
  if (!single)
    core::ShowMessageText(QStringLiteral("I documenti in PDF sono stati creati nella cartella ") +
                          QFileInfo(made.last().file).absolutePath());
}

QList<int> MailSelectedDocuments() {
  QList<DocumentPdf> made = CreatePdfsForSelection({.layout = CurrentLayout(), .target = PdfTarget::Attachments});
  int first = 0, last = 0;
  if (GetSelectedNumberRange(first, last)) return {};
  // Each extra slot's copy of a document travels in that document's mail, after the main one.
  for (const int slot : ExtraLayoutSlots())
    made += CreateDocumentPdfs({.layout = {.slot = slot}, .target = PdfTarget::Attachments, .copyNumber = slot}, first,
                               last);
  QList<int> sent;
  const QString mailTexts = documents::EmailTextsFileNameOf(PrintPost().scope.kind, PrintPost().scope.series);
  documents::DocumentFilesReader reader = OpenRunFiles();
  for (int number = first; number <= last; ++number) {
    if (!PassesNumberList(number)) continue;
    documents::DocumentReadResult read = LoadDocumentForPrint(reader, number);
    if (!read || !PassesPeriodOf(read.document->head())) continue;
    storage::PArchivio archive = nullptr;
    const QString address = documents::DocumentRecipientEmailOf(archive, *read.document);
    // Only the files made for this document: the PDF run may have skipped others.
    const einvoice::MailOutcome outcome = einvoice::ComposeEmailOf({.to = address,
                                                                    .attachments = FilesOf(made, number),
                                                                    .textsFile = mailTexts,
                                                                    .showSkip = number < last,
                                                                    .document = read.document->ref},
                                                                   archive ? archive->PElemtr : nullptr, archive);
    if (outcome == einvoice::MailOutcome::NotSent) break;
    // "Salta" passes to the next document: this one was not sent.
    if (outcome == einvoice::MailOutcome::Skipped) continue;
    // Only a mail handed to an outside mail program may not have left; one the program sent itself did.
    if (einvoice::LastMailHandedToMailProgram() && !core::ConfirmMailSent(QString())) continue;
    MarkDocumentSent(read, 2);
    sent.append(number);
  }
  // Each document sent is posted once, and none that was not.
  if (!sent.isEmpty()) PostAfterSend(PrintPostParameters().DocPostOnMail, sent);
  return sent;
}

QList<int> SendSelectedByPec() {
  QList<int> sent;
  int first = 0, last = 0;
  if (GetSelectedNumberRange(first, last)) return sent;
  // Each document is read as a value and sent as it is saved; the window's own number is left.
  documents::DocumentFilesReader reader = OpenRunFiles();
  for (int number = first; number <= last; ++number) {
    documents::DocumentReadResult read = ReadListedDocument(reader, number);
    if (!read) continue;
    // The certified mail is sent by the program itself: its mark, newly saved, is the answer.
    if (einvoice::SendEInvoiceToExchangeOf(read)) sent.append(number);
  }
  // Posted after the run, each document sent once.
  if (!sent.isEmpty()) PostAfterSend(PrintPostParameters().DocPostOnPec, sent);
  return sent;
}

QList<int> CreateSelectedXml() {
  QList<int> made, untold;
  int first = 0, last = 0;
  if (GetSelectedNumberRange(first, last)) return made;
  // Each document is read as a value with the window's parameters and shown in the FatturaPA
  // window on its own; the editing session is neither read nor changed.
  const documents::DocumentParameters& parameters = PrintPostParameters();
  documents::DocumentFilesReader reader = OpenRunFiles();
  for (int number = first; number <= last; ++number) {
    documents::DocumentReadResult read = ReadListedDocument(reader, number);
    if (!read) continue;
    if (!einvoice::ShowFatturaPaFormOn(einvoice::StoredFatturaPaSubject(read, parameters),
                                       einvoice::FatturaPaMode::Batch))
      continue;
    made.append(number);
    // One success message for each file: the window has told this one itself when its message
    // "... XML creata con successo!" is on.
    if (!einvoice::FatturaPaOptions().CheckBox_Ok) untold.append(number);
  }
  if (untold.size() == 1)
    core::ShowMessageText(QStringLiteral("Il documento ") + QString::number(untold.first()) +
                          QStringLiteral(" è stato creato in formato XML"));
  else if (untold.size() > 1) {
    QStringList numbers;
    for (int n : untold) numbers.append(QString::number(n));
    core::ShowMessageText(QStringLiteral("I documenti [") + numbers.join(QLatin1Char(' ')) +
                          QStringLiteral("] sono stati creati in formato XML"));
  }
  return made;
}

void PostAfterSend(bool enabled, SelectedNumbers only) {
  if (!enabled || !PostsOnSend() || PostingMovementKind(PrintPost().scope.kind) < 0) return;
  // As before a print: the cash book asked for with its lines undefined asks first, "No" posting nothing.
  if (!accounts::CheckCashBookAccounts(PrintPost().choices.cashBook, CashBookSettingsLines())) return;
  PrintPost().UpdateOnlyRun = true;
  PrintAndPostDocuments(CurrentLayout(),
                        {.skipPrintDialog = true, .noPrint = true, .post = true, .only = std::move(only)});
}

}  // namespace posting
