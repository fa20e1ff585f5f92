#pragma once
// The lines of the document printed inside the detail band: what one line prints (its detail data,
// name texts, article fields, photo, barcode and separator, or only its description when it is
// an annotation), whether it still fits on the page, and the two gift summary lines.
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "printing/print_run.h"

namespace documents {
struct ARTC;
struct Document;
}  // namespace documents

namespace printing {

struct DetailRunState {
  double PendingSeparatorY = -1;  // a separator deferred by a compact line; below 0 none
  bool HasLast = false;           // the ditto memory of the page
  QString LastCode, LastDescription;
  double SumQuantity = 0, SumAmount = 0, SumDiscounted = 0;  // the partial sums of the render
  bool HidePrices = false;                                   // the print option that leaves the detail prices empty
  // The line the render is at and its place in the list (among all lines, among the coded
  // ones), carried from line to line instead of counted from the head for each.
  const documents::ARTC* PlacedLine = nullptr;
  int LinePosition = 0, CodedLinePosition = 0;
};
DetailRunState& DetailRun();

void StartDetailRender();  // partial sums and pending separator cleared
void StartDetailPage();    // the ditto memory cleared
// The render moves on to the next line of the list (in list order, from the first).
void AdvanceDetailPosition(const documents::ARTC& line);
void EndDetailRender();  // the carried position forgotten

// The line fits at y when the band still holds 0.9 of a pitch (with article photos on their
// own pitch y may move down below the last photo).
bool LineFits(const documents::ARTC& line, double& y);
// The document is the one printed, the line one of its lines.
void PrintDetailLine(const documents::Document& document, documents::ARTC& line, double y, bool hasArticleFields);

QString DetailCaption(int n);
QString DetailText(const documents::Document& document, int n, const documents::ARTC& line, bool chargeable);
// As DetailText, advancing the partial sums: the text the line itself prints.
QString PrintedDetailText(const documents::Document& document, int n, const documents::ARTC& line, bool chargeable);
TextAlignment DetailDefaultAlignment(int n);
// The first discount is not 100 and the line is no free gift (by the document's year).
bool IsChargeableLine(const documents::Document& document, const documents::ARTC& line);
// A detail placement moved to the line's y; its text printed when filled.
void PrintDetailPlacement(const documents::Document& document, const RecParDoc2& placement, const QString& text,
                          const QString& caption, bool chargeable, bool allowReferences, const documents::ARTC& line,
                          double y, TextAlignment alignment);

// The two lines of the goods given away ("Sconto merce per un valore di Euro ..."), empty
// when the lines with a 100 % discount sum to 0.
QStringList GiftSummaryTexts(const documents::Document& document);
// Appends them to the document's lines (the engine's copy of the document printed).
void AppendGiftSummaryLines(documents::Document& document);

}  // namespace printing
