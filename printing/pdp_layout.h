#pragma once
// The print layout held in memory: where and how every datum of a document is printed (sheet,
// detail band, the field placements of nine sections, drawn shapes, pictures and options).
// One layout at a time, `PdpLayout()`; loading a layout file resets it first.
#include <QString>
#include <span>

#include "core/state.h"
#include "documents/document_records.h"

namespace printing {

using documents::Array1;

// One placement of one datum: two independent parts (box, position, font) that print the
// same datum, a barcode, and the texts put before and after a non-empty value.
struct RecParDoc2 {
  QString Cart1, Cart2;        // font names
  int Alln1 = 0, Alln2 = 0;    // alignment: mod 100 1 left, 2 centred, 3 right; >= 100 with the caption
  int Styl1t = 0, Styl2t = 0;  // font style 0..15: 1 bold, 2 italic, 4 underline, 8 strike-out
  int Size1 = 0, Size2 = 0;
  int Colr1 = 0, Colr2 = 0;     // Windows colour values
  double Lung1 = 0, Lung2 = 0;  // box widths; 0 = the part is absent
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double xCodBar = 0, yCodBar = 0, hCodBar = 0, sCodBar = 0;
  bool DisCodBarOk = false;  // barcode switched off
  bool DisParamOk = false;   // the whole field switched off ("Disattiva")
  QString Prefisso, Suffisso;

  // Switched on and with at least one part.
  bool isActive() const { return !DisParamOk && (Lung1 > 0 || Lung2 > 0); }
  bool operator==(const RecParDoc2&) const = default;
};

// A drawn shape; Kind 0 none, 1..6 as ShapeKindCaption gives them.
struct LayoutShape {
  int Kind = 0;
  int LineColour = 0;
  int FillColour = 0;
  int Thickness = 1;
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  bool operator==(const LayoutShape&) const = default;
};

// A picture; X2 = 0 and Y2 = 0 mean "automatic".
struct LayoutImage {
  bool Enabled = false;
  QString FileName;
  int X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  bool CentreX = true, CentreY = true;
  bool operator==(const LayoutImage&) const = default;
};

inline constexpr int kLayoutShapes = 180;
inline constexpr int kLayoutImages = 4;
inline constexpr int kAdditionalDataRows = 33;
inline constexpr int kHeaderFieldCount = 60;
inline constexpr int kDetailFieldCount = 60;
inline constexpr int kTotalFieldCount = 60;
inline constexpr int kNameFieldCount = 90;
inline constexpr int kWideSectionCount = 240;  // party, constant, article and e-invoice sections

// The one print layout: values named as the layout editor and the engine know them. The
// defaults here are those of an empty layout (`ResetPdpLayout`).
struct PdpLayoutState {
  QString Description;
  int SheetHeight = 0, SheetWidth = 0;
  int DetailStartY = 0, DetailEndY = 0, DetailPitch = 0;
  int TopSpace = 0, LeftSpace = 0;
  bool Reserved1 = false;
  int Reserved2 = 0, Reserved3 = 0;
  QString ArticleFieldName;
  bool TwoUpVertical = false, StretchImages = false, TwoUpHorizontal = false;
  bool SeriesAfterNumber = false, DetailVatInclusive = false;
  bool PhotoEnabled = false;
  int PhotoX1 = 0, PhotoX2 = 0, PhotoSpaceAbove = 0, PhotoHeight = 0;
  bool CodeWithoutLot = false;
  bool SeparatorEnabled = false;
  double SeparatorX1 = 0, SeparatorX2 = 0, SeparatorSpaceBelow = 0;
  int SeparatorColour = 0;
  int PrinterFontChange = 0;
  int CategoryMode = 0;  // 0 number, 1 description, 2 number and description
  bool YearAfterNumber = false, NumberPrefixN = false;
  int DocumentNumberMinDigits = 0;
  bool BarcodeEnabled = false, BarcodeDigits = false;
  double BarcodeX = 0, BarcodeSpaceAbove = 0, BarcodeHeight = 0, BarcodeModule = 0;
  int BarcodeReductionPercent = 0;
  bool AutoReduceFonts = true;
  double DefaultBarcodeModule = 0;
  int BarcodeMaxLength = 0;
  int AnnotationPitch = 3;
  bool AnnotationsDifferent = false, MultiColumnDetail = false;
  int DetailColumns = 0;
  double DetailColumnWidth = 0;
  bool OnlyExemptVatDescriptions = true;
  bool SplitLongDescriptions = true;
  bool Reserved4 = false;
  bool SeparatorOnlyWithAmount = false;
  int SplitPaymentConstantRow = 0;
  bool SeparatorAfter = false, PhotoPitchDifferent = false;
  double PhotoPitch = 16;
  bool ExtraFinalPage = false;
  int BandColour = 0;
  double BandX1 = 0, BandX2 = 0;
  bool BandsEnabled = false, SeparatorOnlyEmptyRows = false;
  int PdfFontChange = 0;
  int ExchangeRateRow = 0;  // additional-data row of the exchange rate (0: euro to lire)
  bool Image3PartyPhoto = false;
  QString LineFilter;
  QString FullDiscountText;

  Array1<RecParDoc2, kHeaderFieldCount> HeaderFields;            // tag TS
  Array1<RecParDoc2, kAdditionalDataRows> AdditionalDataFields;  // tag TD
  Array1<QString, kAdditionalDataRows> AdditionalDataNames;
  Array1<RecParDoc2, kDetailFieldCount> DetailFields;  // tag DT
  Array1<RecParDoc2, kTotalFieldCount> TotalFields;    // tag TT
  Array1<RecParDoc2, kWideSectionCount> PartyFields;
  Array1<RecParDoc2, kWideSectionCount> ConstantFields;
  Array1<QString, kWideSectionCount> ConstantTexts;
  Array1<RecParDoc2, kNameFieldCount> NameFields;
  Array1<QString, kNameFieldCount> NameTexts;
  Array1<RecParDoc2, kWideSectionCount> ArticleFields;
  Array1<RecParDoc2, kWideSectionCount> EInvoiceFields;  // tag EL
  Array1<LayoutShape, kLayoutShapes> Shapes;
  Array1<QString, kLayoutShapes> ShapeNotes;
  Array1<LayoutImage, kLayoutImages> Images;

  bool operator==(const PdpLayoutState&) const = default;
};

PdpLayoutState& PdpLayout();

// Every value back to the empty layout's default.
void ResetPdpLayout();

// "1-Rettangolo" .. "6-Rettangolo arrotondato pieno"; empty for 0 and kinds above 6.
QString ShapeKindCaption(int kind);
// The kind from the digit a caption starts with; 0 when it does not start with a digit.
int ShapeKindFromCaption(const QString& text);

// The placements of a section as one run, in datum order.
template <int N>
std::span<RecParDoc2> Placements(Array1<RecParDoc2, N>& section) {
  return std::span<RecParDoc2>(section.v.data(), section.v.size());
}

}  // namespace printing
