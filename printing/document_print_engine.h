#pragma once
// The document print engine: a document (a value handed to it) printed through a print layout to the
// preview picture, the printer (copies) or a PDF file, page by page, with the page frame
// (pictures, shapes, header, party and constant data) on every page, the detail lines in the
// band, "* * * SEGUE * * *" at each break and the totals at the end.
#include <QSize>
#include <QString>

#include "printing/layout_caller.h"
#include "printing/page_preview.h"
#include "printing/pdp_layout.h"
#include "printing/print_device.h"

namespace documents {
struct Document;
struct DocumentParameters;
}  // namespace documents

namespace printing {

enum class PrintOutcome { Printed, Cancelled, Failed };

struct DocumentPrintRequest {
  QString layoutName;  // a file name inside the documents folder
  PrintDeviceKind device = PrintDeviceKind::Preview;
  bool showMessages = true;
  bool mergeEqualLines = false;
  LayoutCaller callerKind = LayoutCaller::Document;
  // A layout read once for a run of documents (ReadPrintLayout); null: the request reads
  // layoutName's file itself.
  const PdpLayoutState* layout = nullptr;
  // The parameters of the document's kind, which its texts print by; null: read from the files of
  // the printed document's own kind and series (never the editing session's).
  const documents::DocumentParameters* parameters = nullptr;
};

// The layout a request for layoutName on the device would print with, read once for a run of
// documents; false when none of its files is a valid layout (each document then says so).
bool ReadPrintLayout(const QString& layoutName, PrintDeviceKind device, PdpLayoutState& layout);

// The document printed: the preview leaves the first page in PreviewBitmap() (the page preview's
// picture) and its page count for FormatPreviewPageCaption; PDF goes to PrintRun().PdfFileName;
// the printer prints PrintRun().PrintCopies jobs. The run prints from its own copy of the
// document (taken by value: a caller done with its document moves it in); the editing session's
// document is neither read nor touched.
PrintOutcome PrintDocumentWithLayout(documents::Document document, const DocumentPrintRequest& request);

// "Anteprima di Stampa (Totale Pagine n)" when the preview counted two pages or more, else empty.
void FormatPreviewPageCaption(QString& caption);
// The geometry of the last preview rendered, for ShowPagePreview: the engine's scales, the
// layout's left and top spaces and the picture's offset, so that a point of the picture reads in
// the layout's units ("Coordinate punto", "Modifica Modulo" on the field clicked).
PreviewGeometry DocumentPreviewGeometry();
QImage& PreviewBitmap();

// The preview picture's size for a sheet on a screen of the given width.
QSize PreviewBitmapSize(int screenWidth, int sheetWidth, int sheetHeight);
// The page height in layout units: the sheet height, or the A4 proportion of the width when
// the sheet height is 0 or 1.
int PageHeightUnits(int sheetWidth, int sheetHeight);
// The layout is valid: sheet width, detail start, end and pitch all above 0.
bool IsValidPrintLayout();

}  // namespace printing
