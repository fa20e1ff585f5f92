#pragma once
// The ways a selection of documents leaves the print-and-post window besides the printer: PDF
// files (asked for, into the exchange folder or into the PDF folder), mails carrying each
// document's own PDFs, and posting after a send.
#include <QList>
#include <QString>

#include "posting/print_post_dialog_run.h"

namespace documents {
struct DocumentReadResult;
}

namespace posting {

// Where CreateDocumentPdfs writes.
enum class PdfTarget { AskName = 0, Folder = 1, Attachments = 2 };
enum class PdfFolderChoice { Exchange = 0, PdfFolder = 1 };

// One PDF made, with the document it was made for.
struct DocumentPdf {
  int number = 0;
  QString file;
};

struct PdfRunRequest {
  RunLayout layout;  // each document's layout of the documents folder
  PdfTarget target = PdfTarget::Folder;
  PdfFolderChoice folder = PdfFolderChoice::Exchange;
  int copyNumber = 0;
  bool markAfter = false;  // the PDF bit after each file
  int markHow = 0;         // 0 the PDF bit, 2 the e-mail bit
  SelectedNumbers only;    // the documents of the selection taken
};
// One PDF per document of first..last that passes the loop's filters; an empty name (a
// cancelled save dialog) ends the run. Attachments go into PdfAttachmentList as well. A document
// whose layout cannot be read gets no file (nor a name asked), told in one box at the end.
QList<DocumentPdf> CreateDocumentPdfs(const PdfRunRequest& request, int first, int last);
// The same over the selected range, the attachment list emptied first.
QList<DocumentPdf> CreatePdfsForSelection(const PdfRunRequest& request);

// The current layout slot's file (".Pdp") before any document's automatic choice: LayoutFileOf
// gives the file a document prints with.
QString CurrentLayoutFile();

// "-> PDF": the PDFs of the current layout (asked for one document, into the exchange folder for
// several), each document marked; then, only for the documents made, the automatic copy, the
// extra slots and posting when the kind posts on PDF: a cancelled save dialog does nothing more.
void MakeSelectedPdfs(bool autoCopy);
// The automatic PDF copy into the PDF folder, of the selection or of the documents given.
void MakeAutomaticPdfCopy(SelectedNumbers only = std::nullopt);
// "Email": the PDFs into the exchange folder, then one mail a document with only its own files;
// true when the last mail was sent. Posts when the kind posts on mail.
bool MailSelectedDocuments();
// "Invio pec": each selected document's e-invoice sent by certified mail.
void SendSelectedByPec();
// "Crea XML": the e-invoice file of each selected document; the numbers made.
QList<int> CreateSelectedXml();
// Posts the selection (or only the documents given, the ones sent) without printing when enabled
// and the window posts.
void PostAfterSend(bool enabled, SelectedNumbers only = std::nullopt);
// Sets the output bit (0 PDF, 2 e-mail) of a document read for the run and saves its header
// when it changed.
void MarkDocumentSent(documents::DocumentReadResult& read, int how);

}  // namespace posting
