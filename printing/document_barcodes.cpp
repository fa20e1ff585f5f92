/*
 * Turns text into strings of modules, "1" for a bar and "0" for a space, and paints them as filled
 * rectangles on the run's device. Code 128 text becomes symbol values, then widths, then modules;
 * EAN text is checked for length and digits and encoded straight to modules. Both end in DrawBars,
 * which groups neighbouring bars through BarRuns and converts layout units to device units. The
 * entry points for placements and detail lines first settle text, module and height from the
 * layout. Drawing needs PrintRun().Device and the scales set beforehand.
 */
#include "printing/document_barcodes.h"

#include <array>

#include "core/number_format_rounding.h"
#include "documents/document_lookup.h"
#include "printing/layout_field_texts.h"
#include "printing/print_run.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace printing {

namespace {

// Bar and space widths of the Code 128 values 0..106 (106 the stop, seven widths).
constexpr std::array<const char*, 107> kCode128Widths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// The EAN L codes; G is L read backwards and R is L inverted.
constexpr std::array<const char*, 10> kEanL = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                               "0110001", "0101111", "0111011", "0110111", "0001011"};
// The parity of the left half of EAN-13 by its first digit ('G' a G code).
constexpr std::array<const char*, 10> kEanParity = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                                    "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

// Derives the other two sets from the L table: inverting gives R, and R read backwards gives G.
// Digit 0 goes from L 0001101 to R 1110010 to G 0100111. The digit must be 0..9, since it indexes
// the table.
QString EanCode(int digit, QChar set) {
  const QString l = QString::fromLatin1(kEanL[size_t(digit)]);
  if (set == QLatin1Char('L')) return l;
  QString r;
  for (QChar c : l) r += c == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
  if (set == QLatin1Char('R')) return r;
  std::reverse(r.begin(), r.end());
  return r;  // G
}

// A width pattern as modules: its digits alternately give bars and spaces, a bar first.
QString WidthsToModules(const QString& widths, bool* numericError) {
  QString modules;
  bool bar = true;
  for (QChar c : widths) {
    if (!c.isDigit()) {
      if (numericError) *numericError = true;
      continue;
    }
    // Pattern 212222 gives 11011001100, eleven modules.
    modules += QString(c.digitValue(), bar ? QLatin1Char('1') : QLatin1Char('0'));
    bar = !bar;
  }
  return modules;
}

bool AllDigits(const QString& text) {
  for (QChar c : text)
    if (!c.isDigit()) return false;
  return !text.isEmpty();
}

// Bars black and solid while drawing; the brush colour given back with a clear style, the
// font cache forgotten and the font black afterwards.
void DrawBars(const QString& modules, int reductionPercent, double module, double y, double x,
              const std::function<double(int firstModule)>& bottomOf) {
  const QColor before = BrushColour();
  SetSolidBrush(Qt::black);
  QPainter& painter = PrintRun().Device->painter();
  const QPen pen = painter.pen();
  painter.setPen(Qt::NoPen);
  for (const BarRun& run : BarRuns(modules)) {
    const double offset = run.start * module;
    const double left = DevXExact(x + offset);
    // The reduction is a share of one module, not of the whole run, and comes off the right edge:
    // at module 0.5 and 10 percent, a run of three modules shrinks from 1.5 to 1.45.
    const double right = DevXExact(x + offset + run.length * module - module * reductionPercent / 100.0);
    const double top = DevYExact(y);
    const double bottom = DevYExact(bottomOf(run.start));
    // A reduction larger than the run would put right before left; the maximum holds the width at
    // zero instead.
    painter.drawRect(QRectF(QPointF(left, top), QPointF(std::max(left, right), bottom)));
  }
  painter.setPen(pen);
  ClearBrush(before);
  ForgetFontCache();
}

}  // namespace

QList<int> Code128Symbols(const QString& text) {
  QList<int> symbols{kCode128StartB, kCode128Fnc1};
  // Start B and FNC1 both weigh 1 in the check sum, so the characters weigh from 2 on. For "A":
  // 104 + 102 + 33 * 2 = 272, and 272 % 103 = 66, giving 104, 102, 33, 66, 106.
  int sum = kCode128StartB + kCode128Fnc1;
  for (int i = 0; i < text.size(); ++i) {
    const int code = text[i].unicode();
    // 31 is the value of "?" (63 - 32), so a character outside the set still takes one place in
    // the symbol.
    const int value = code >= 32 && code <= 126 ? code - 32 : 31;
    symbols.append(value);
    sum += value * (i + 2);
  }
  symbols.append(sum % 103);
  symbols.append(kCode128Stop);
  return symbols;
}

QString Code128Modules(const QString& text, bool* codeError) {
  QString modules;
  const QList<int> symbols = Code128Symbols(text);
  for (int i = 0; i < symbols.size(); ++i) {
    const int value = symbols[i];
    // Start and Stop (104 and 106) lie above 102, so the first two positions and the last are
    // exempt from the range test; the check symbol is a remainder of 103 and stays within it.
    const bool control = i < 2 || i == symbols.size() - 1;
    if (!control && (value < 0 || value > 102)) {
      if (codeError) *codeError = true;
      continue;
    }
    modules += WidthsToModules(QString::fromLatin1(kCode128Widths[size_t(value)]), nullptr);
  }
  return modules;
}

EanSymbol EncodeEan(const QString& raw) {
  EanSymbol symbol;
  const QString text = raw.trimmed();
  if (text.size() <= 6 || !AllDigits(text)) return symbol;
  if (text.size() > 8) {
    // Longer input keeps its last 13 digits, shorter input is filled on the left: 012345678905
    // becomes 0012345678905.
    const QString digits = text.right(13).rightJustified(13, QLatin1Char('0'));
    symbol.ean13 = true;
    symbol.digits = digits;
    // The first digit has no bars of its own; it shows only in the L/G pattern of the next six. A
    // leading 4 selects LGLLGG.
    const int first = digits[0].digitValue();
    symbol.modules = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i)
      symbol.modules += EanCode(digits[i].digitValue(), QLatin1Char(kEanParity[size_t(first)][i - 1]));
    symbol.modules += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i) symbol.modules += EanCode(digits[i].digitValue(), QLatin1Char('R'));
    symbol.modules += QStringLiteral("101");
    return symbol;
  }
  const QString encoded = text.leftJustified(8, QLatin1Char('0'));
  symbol.digits = text.leftJustified(8, QLatin1Char(' '));
  symbol.modules = QStringLiteral("101");
  for (int i = 0; i < 4; ++i) symbol.modules += EanCode(encoded[i].digitValue(), QLatin1Char('L'));
  symbol.modules += QStringLiteral("01010");
  for (int i = 4; i < 8; ++i) symbol.modules += EanCode(encoded[i].digitValue(), QLatin1Char('R'));
  symbol.modules += QStringLiteral("101");
  return symbol;
}

// Walks the string once and merges neighbouring bars, so each run is painted as one rectangle
// without seams: 1101 gives (0, 2) and (3, 1).
QList<BarRun> BarRuns(const QString& modules) {
  QList<BarRun> runs;
  for (int i = 0; i < modules.size();) {
    if (modules[i] != QLatin1Char('1')) {
      ++i;
      continue;
    }
    BarRun run{i, 0};
    while (i < modules.size() && modules[i] == QLatin1Char('1')) ++run.length, ++i;
    runs.append(run);
  }
  return runs;
}

void DrawCode128(const QString& text, int reductionPercent, double module, double height, double y, double x) {
  if (height <= 0 || module <= 0 || text.trimmed().isEmpty()) return;
  const QString modules = Code128Modules(text, &PrintRun().BarcodeCodeError);
  DrawBars(modules, reductionPercent, module, y, x, [&](int) { return y + height; });
}

void DrawEan(const QString& text, bool showDigits, int reductionPercent, double module, double height, double y,
             double x) {
  if (height <= 0 || module <= 0) return;
  const EanSymbol symbol = EncodeEan(text);
  if (symbol.modules.isEmpty()) return;
  PrintRunState& run = PrintRun();
  run.TallestContent = std::max(run.TallestContent, height);
  double band = 0;  // the digits' band, layout units
  if (showDigits) {
    // Tries sizes from 15 down until an "8" takes at most five modules in width and 40 percent of
    // the bar height. Size 2 ends the search even if still too large, and the font tried last is
    // the one left set.
    const auto fits = [&](const QString& font) {
      int size = 15;
      for (;; --size) {
        SetDeviceFont(font, size, 0, 0);
        const bool tooWide = DeviceTextWidth(QStringLiteral("8")) > DevLenX(5 * module);
        const bool tooHigh = DeviceTextHeight(QStringLiteral("8")) > 0.4 * height * run.ScaleY;
        if (!(tooWide || tooHigh) || size <= 2) break;
      }
      return size;
    };
    if (fits(QStringLiteral("Arial")) <= 2) fits(QStringLiteral("Small Fonts"));
    band = core::SafeDivide(DeviceTextHeight(QStringLiteral("8")), run.ScaleY);
  }
  const auto isGuard = [&](int m) {
    if (symbol.ean13) return m < 3 || (m >= 45 && m < 50) || m >= 92;
    return m < 3 || (m >= 31 && m < 36) || m >= 64;
  };
  // Guard bars reach half a band lower than digit bars: with y 10, height 20 and band 4, digit
  // bars end at 26 and guards at 28, while the digit boxes span 26 to 30. Testing a run's first
  // module is enough, because no run crosses from a guard into a digit.
  DrawBars(symbol.modules, reductionPercent, module, y, x,
           [&](int first) { return y + height - band + (isGuard(first) ? band / 2 : 0); });
  if (!showDigits) return;
  // Digit boxes in module positions right of x.
  QList<int> starts;
  // Each box is seven modules wide, like a digit's code, and the gap of five in the middle is the
  // centre guard. EAN-13 puts its first digit at -7, left of the bars.
  if (symbol.ean13)
    starts = {-7, 3, 10, 17, 24, 31, 38, 50, 57, 64, 71, 78, 85};
  else
    starts = {3, 10, 17, 24, 36, 43, 50, 57};
  QPainter& painter = run.Device->painter();
  const int shift = core::RoundToInt(0.1 * module);
  const int top = DevY(y + height - band);
  const int bottom = DevY(y + height);
  for (int i = 0; i < starts.size(); ++i) {
    const int left = DevX(x + starts[i] * module) + shift;
    const int right = DevX(x + (starts[i] + 7) * module) + shift;
    const QRect box(QPoint(left, top), QPoint(right, bottom));
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, symbol.digits.mid(i, 1).trimmed());
    if (run.ShowFieldBoxes) DrawDeviceBox(BoxShape::Rectangle, left, top, right, bottom);
  }
}

void DrawPlacementBarcode(const documents::Document& document, const RecParDoc2& placement, const QString& text) {
  if (placement.DisCodBarOk || placement.hCodBar <= 0) return;
  const PdpLayoutState& layout = PdpLayout();
  const double module = placement.sCodBar <= 0.01 ? layout.DefaultBarcodeModule : placement.sCodBar;
  if (module <= 0) return;
  QString value = text.trimmed();
  for (const char* tag : {"TS", "TD", "TT", "EL"})
    value = ReplaceReferences(document, QLatin1String(tag), nullptr, value, false);
  // Cut after the references are resolved, so the limit counts the characters really encoded; 0 or
  // less means no limit.
  if (layout.BarcodeMaxLength > 0) value = value.left(layout.BarcodeMaxLength);
  DrawCode128(value, layout.BarcodeReductionPercent, module, placement.hCodBar, placement.yCodBar, placement.xCodBar);
}

void DrawLineBarcode(const documents::ARTC& line, double dx, double y, double dy) {
  const PdpLayoutState& layout = PdpLayout();
  if (!layout.BarcodeEnabled) return;
  const storage::PuntElem article = documents::GetLineArticle(&line);
  if (article == nullptr) return;
  const QString text =
      storage::GetElementPredefinedFieldValue(storage::ArticlesArchive(), article, storage::kArtBarcode);
  double top = dy + layout.BarcodeSpaceAbove + y + 1;
  // Without a height of its own the barcode fills what the line pitch leaves below the space
  // above. If that is nothing, DrawEan draws nothing.
  double height = layout.BarcodeHeight > 0 ? layout.BarcodeHeight : layout.DetailPitch - layout.BarcodeSpaceAbove;
  // Half a unit moves from height to top, so the bottom edge stays put: at y 50, dy 0, no space
  // above and height 12, the bars run from 51.5 to 63 instead of from 51 to 63.
  if (layout.BarcodeSpaceAbove < 1) {
    height -= 0.5;
    top += 0.5;
  }
  const double module = layout.BarcodeModule <= 0.01 ? layout.DefaultBarcodeModule : layout.BarcodeModule;
  DrawEan(text, layout.BarcodeDigits, layout.BarcodeReductionPercent, module, height, top, dx + layout.BarcodeX);
}

}  // namespace printing
