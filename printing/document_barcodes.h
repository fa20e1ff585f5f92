#pragma once
// The barcodes of a printed document: Code 128 (code set B after FNC1) for a placement's
// barcode, EAN-13 or EAN-8 for the article of a detail line. The patterns are computed here and
// drawn as filled bars through the device layer, so preview, printer and PDF come out alike.
#include <QList>
#include <QString>

#include "printing/pdp_layout.h"

namespace documents {
struct ARTC;
struct Document;
}  // namespace documents

namespace printing {

inline constexpr int kCode128StartB = 104;
inline constexpr int kCode128Fnc1 = 102;
inline constexpr int kCode128Stop = 106;

// Start B, FNC1, one value a character (32..126 as code - 32, anything else 31), the check, Stop.
QList<int> Code128Symbols(const QString& text);
// The symbols as modules, "1" a bar and "0" a space; codeError set for a value outside 0..102.
QString Code128Modules(const QString& text, bool* codeError = nullptr);

// An EAN symbol: its modules and the digits under it (a blank for the eighth digit a
// seven-digit text lacks, encoded as 0).
struct EanSymbol {
  QString modules;  // 95 (EAN-13) or 67 (EAN-8); empty when the text draws no EAN
  QString digits;   // 13 or 8
  bool ean13 = false;
};
// More than 6 characters, all digits: more than 8 gives EAN-13 (zeros in front up to 13),
// else EAN-8. The last digit is the check digit as it stands.
EanSymbol EncodeEan(const QString& text);

// A run of bars: first module (from 0) and length in modules.
struct BarRun {
  int start = 0;
  int length = 0;
};
QList<BarRun> BarRuns(const QString& modules);

void DrawCode128(const QString& text, int reductionPercent, double module, double height, double y, double x);
void DrawEan(const QString& text, bool showDigits, int reductionPercent, double module, double height, double y,
             double x);
// The placement's own barcode (absolute position), when it has one and it is not switched off;
// its references read the document printed.
void DrawPlacementBarcode(const documents::Document& document, const RecParDoc2& placement, const QString& text);
// The article barcode of a detail line at the line's y (its Y - 3), moved by (dx, dy).
void DrawLineBarcode(const documents::ARTC& line, double dx, double y, double dy);

}  // namespace printing
