#pragma once
// The label print run: copies of each record or document line, their places on the sheets, and
// the drawing of one label (images, EAN barcode, photo, text items with their own Code 128) on
// the preview picture, the printer or a PDF, all through one QPainter.
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/label_parameters.h"
#include "printing/print_device.h"
#include "storage/archive_types.h"

namespace documents {
struct Document;
struct Rec_DettFatt2v;
struct Rec_TestFatt2v;
}  // namespace documents

namespace printing {

// One row of the "N. Copie" grid: the copies and the three notes of a document line.
struct LabelCopiesRow {
  QString code, description, copies;
  std::array<QString, 4> notes{};  // [1..3]
};

// The window's options for a run.
struct LabelRunOptions {
  storage::PArchivio archive = nullptr;
  bool docMode = false, onlyCurrent = false;
  // Document mode: the document whose lines are labelled (the window's copy, kept for the run).
  const documents::Document* document = nullptr;
  int skip = 0;  // labels already used on the first sheet
  bool divideCopies = false;
  int divisor = 0;
  bool editCopiesGrid = false;
  QList<LabelCopiesRow> copiesRows;  // data rows of the "N. Copie" grid, in order
  bool truncate = false;             // "Tronca i dati che non rientrano nel loro spazio"
  bool pauseSheets = false;
  int pauseEvery = 10;
  bool showDataBoxes = false, showCuts = true, showPage = true, alsoInPrint = false;
  QString defaultFont = QStringLiteral("Arial");
  int defaultFontSize = 8;
};

// One record or line to label: the element (an article for a line) and the line, if any.
struct LabelSubject {
  storage::PuntElem element = nullptr;
  const documents::Rec_DettFatt2v* line = nullptr;
};

// Where a label went: the page of the job (from 1) and the position on its sheet.
struct LabelPlace {
  int page = 0, position = 0;
};

struct LabelRunState {
  storage::PArchivio archive = nullptr;  // the archive whose records are labelled
  bool preview = false;
  double scaleX = 0, scaleY = 0;
  int offset = 0;
  int position = 0, sheets = 0, pages = 0, labelsDrawn = 0;
  bool stop = false;
  LabelOrigin origin;
  const documents::Document* document = nullptr;  // of a document-mode run
  bool alphanumericNumbers = false;               // how that document's kind numbers it
  const documents::Rec_DettFatt2v* line = nullptr;
  QString recordText;
  storage::PuntElem element = nullptr;
  std::array<QString, 4> notes{};
  int gridLine = 0;
  bool imageErrorArmed = true;
  bool barcodeNumberError = false, barcodeCodeError = false;
  // The font last set on the painter.
  QString fontName;
  int fontSize = 0, fontStyle = -1, fontColour = -1;
  // The size the last text was drawn at (after shrinking).
  int lastTextSize = 0;
  QList<LabelPlace> placed;
  QPainter* painter = nullptr;
  PrintDevice* device = nullptr;
};
LabelRunState& LabelRun();

int LabelToDeviceX(double x);
int LabelToDeviceY(double y);

// The copies of one subject by the copies mode (the grid's copies when it is being edited are
// taken by the run), the divisor applied.
int LabelCopies(const LabelSheetModel& model, const LabelRunOptions& options, const LabelSubject& subject);
// The subjects of a run: the selected elements from the archive's current one (record mode) or
// the lines with an article of the options' document (document mode).
QList<LabelSubject> LabelSubjects(const LabelRunOptions& options);

// The placeholders [CE n], [TS n], [DT n] replaced by the record's field, the header of the run's
// document and the line datum.
QString ExpandLabelPlaceholders(const QString& text);
QString ComposeItemText(const QString& value, const QString& prefix, const QString& suffix);
// The names of the header data (the questions of the header given) and of the line data (by the
// document kind).
QString GetHeaderDatumName(const documents::Rec_TestFatt2v& header, int n);
QString GetHeaderDatum(int n);
QString GetLineDatumName(int kind, int n);
QString GetLineDatum(int n);

// The smallest size a text is shrunk to: max(5, min(round(size / 2), size)).
int LabelShrinkLimit(int size);
// The box of an image (mm) with its height from the proportions when ToY is below 1.
struct LabelImageBox {
  double fromX = 0, fromY = 0, toX = 0, toY = 0;
};
LabelImageBox ImageBoxFor(const LabelImageSlot& slot, QSize image);

// Renders the subjects on a device that has begun; preview draws only the first sheet.
// Returns false when drawing failed (the caller aborts the job).
bool RenderLabels(const LabelSheetModel& model, const LabelRunOptions& options, const QList<LabelSubject>& subjects,
                  PrintDevice& device, bool preview);
// The whole run: preview into the page picture, or the print job (the printer, or a PDF file
// when pdfFile is given); a failed job is aborted with "Durante la stampa".
enum class LabelOutput { Preview, Printer };
bool RunLabelPrint(LabelOutput output, const LabelRunOptions& options, const QString& pdfFile = {});

// One text of a label in its box (exposed for the tests of fitting).
void DrawLabelText(const LabelSheetModel& model, const LabelRunOptions& options, const QString& text, int alignment,
                   const QString& font, double x, double y, double width, int style, int size, int colour);

}  // namespace printing
