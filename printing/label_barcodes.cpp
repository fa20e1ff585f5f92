// The label's EAN symbol and the items' Code 128 symbols drawn as filled bars.
#include "printing/label_barcodes.h"

#include <QFontMetrics>
#include <cmath>

#include "printing/label_print_run.h"

namespace printing {

namespace label_barcodes {

// Draws a label's EAN symbol and the items' Code 128 symbols. Both turn text into a string of
// modules, which DrawModuleBars fills as bars on the painter in LabelRun(), so that painter must
// be set beforehand. Positions stay in label units until LabelToDeviceX and LabelToDeviceY convert
// them. The EAN also reserves room under its bars for digits, with the guard bars reaching down
// between them. Text that yields no symbol draws nothing.
bool OnlyDigits(const QString& text) {
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// One bar per run of bar modules, narrowed on its right by the reduction and one device unit.
void DrawModuleBars(const LabelSheetModel& m, const QString& modules, double module, double left, double top,
                    const std::function<double(int lastModule)>& bottomOf) {
  QPainter& p = *LabelRun().painter;
  p.save();
  // Without a pen only the filled area is drawn; an outline would widen the bars and narrow the
  // spaces between them.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (const BarRun& run : BarRuns(modules)) {
    const double s = run.start * module;
    const double width = run.length * module;
    const int x0 = LabelToDeviceX(left + s);
    // The reduction is a percentage of one module, not of the bar, so wide and narrow bars lose
    // the same amount. The 1 allows for QRect's inclusive corner: edges at 100 and 106 give
    // corners 100 and 105, six units wide.
    const int x1 = LabelToDeviceX(left + s + width - m.ModuleReduction * module / 100) - 1;
    const int y0 = LabelToDeviceY(top);
    // start counts from 0, so start plus length is the number of the bar's last module counted
    // from 1, the form IsGuardModule expects.
    const int y1 = LabelToDeviceY(bottomOf(run.start + run.length));
    p.drawRect(QRect(QPoint(x0, y0), QPoint(x1, y1)));
  }
  p.restore();
  // The run's record of the current font is cleared after each symbol, so nothing it held before
  // the bars is carried over.
  LabelRun().fontName.clear();
  LabelRun().fontSize = 0;
  LabelRun().fontStyle = LabelRun().fontColour = -1;
}

bool IsGuardModule(bool ean13, int e) {
  // The guards of a 95-module EAN-13 are modules 1 to 3, 46 to 50 and 93 to 95; those of a
  // 67-module EAN-8 are 1 to 3, 32 to 36 and 65 to 67.
  if (ean13) return e <= 3 || (e >= 46 && e <= 50) || e >= 93;
  return e <= 3 || (e >= 32 && e <= 36) || e >= 65;
}

// Character boundaries in modules from the symbol's left edge.
QList<QPair<int, int>> DigitBoxes(bool ean13) {
  QList<QPair<int, int>> boxes;
  // The first digit of an EAN-13 has no bars of its own and stands left of the symbol. The other
  // boxes run from 3 to 45 and from 50 to 92; for an EAN-8 from 3 to 31 and from 36 to 64.
  if (ean13) boxes.append({-7, 0});
  for (int i = 0; i < 6 + (ean13 ? 0 : -2); ++i) boxes.append({3 + 7 * i, 10 + 7 * i});
  const int right = ean13 ? 50 : 36;
  for (int i = 0; i < (ean13 ? 6 : 4); ++i) boxes.append({right + 7 * i, right + 7 + 7 * i});
  return boxes;
}

}  // namespace label_barcodes

EanSymbol LabelEanSymbol(const QString& text) {
  // The length is tested first because OnlyDigits also accepts an empty text.
  if (text.size() <= 6 || !label_barcodes::OnlyDigits(text)) return {};
  if (text.size() <= 8) return EncodeEan(text);
  QString digits = text.left(13);
  if (digits.size() == 12) digits.prepend(QLatin1Char('0'));
  const int present = int(digits.size());
  EanSymbol symbol = EncodeEan(digits.leftJustified(13, QLatin1Char('0')));
  // Ten digits are encoded with three zeros added, but those three positions are blanked in the
  // printed digits.
  for (int i = present; i < 13; ++i) symbol.digits[i] = QLatin1Char(' ');
  return symbol;
}

QString LabelItemBarcodeText(const LabelSheetModel& m, const QString& text) {
  // Placeholders are expanded before the cut, so the limit applies to the final text.
  QString expanded = ExpandLabelPlaceholders(text);
  if (m.BarcodeMaxLength > 0) expanded = expanded.left(m.BarcodeMaxLength);
  return expanded;
}

void DrawLabelBarcode(const LabelSheetModel& m, const QString& text, bool outlineDigits) {
  if (m.BarcodeHeight <= 0 || m.ModuleWidth <= 0) return;
  const EanSymbol symbol = LabelEanSymbol(text);
  if (symbol.modules.isEmpty()) return;
  LabelRunState& run = LabelRun();
  QPainter& p = *run.painter;
  // The digits' font: the largest size from 16 whose "8" fits five modules and 40 % of the height.
  QFont font(QStringLiteral("Arial"));
  double dh = 0;
  if (m.BarcodeDigits) {
    const int maxWidth = int(std::nearbyint(5 * m.ModuleWidth * run.scaleX));
    const int maxHeight = int(std::nearbyint(0.4 * m.BarcodeHeight * run.scaleY));
    // Sized down from 16 while "8" is too wide or too tall; a second try with the small font.
    auto fit = [&](const QString& family) {
      font.setFamily(family);
      int size = 16;
      do {
        // The size drops before each try, so 15 is the first one measured. A result of 2 means the
        // search reached its floor, perhaps without a fit.
        font.setPointSize(--size);
      } while (size > 2 && (QFontMetrics(font, p.device()).horizontalAdvance(QLatin1Char('8')) > maxWidth ||
                            QFontMetrics(font, p.device()).height() > maxHeight));
      return size;
    };
    if (fit(QStringLiteral("Arial")) <= 2) fit(QStringLiteral("Small Fonts"));
    dh = QFontMetrics(font, p.device()).height() / run.scaleY;
  }
  const double top = m.BarcodeTop;
  // With top 10, height 20 and digits 4 high, ordinary bars end at 26, guard bars at 28, and the
  // digits take 26 to 30. Without digits dh is 0 and every bar reaches 30.
  const double bottom = m.BarcodeTop + m.BarcodeHeight - dh;
  label_barcodes::DrawModuleBars(m, symbol.modules, m.ModuleWidth, m.BarcodeLeft, top, [&](int e) {
    return bottom + (m.BarcodeDigits && label_barcodes::IsGuardModule(symbol.ean13, e) ? dh / 2 : 0);
  });
  if (!m.BarcodeDigits) return;
  const int shift = int(std::nearbyint(0.1 * m.ModuleWidth * run.scaleX));
  const int digitsTop = LabelToDeviceY(bottom);
  const int digitsBottom = LabelToDeviceY(m.BarcodeTop + m.BarcodeHeight);
  p.save();
  p.setFont(font);
  p.setPen(Qt::black);
  const QList<QPair<int, int>> boxes = label_barcodes::DigitBoxes(symbol.ean13);
  // Boxes and digits are paired by position, and the shorter of the two ends the loop.
  for (int i = 0; i < boxes.size() && i < symbol.digits.size(); ++i) {
    const int left = LabelToDeviceX(m.BarcodeLeft + boxes[i].first * m.ModuleWidth) + shift;
    const int right = LabelToDeviceX(m.BarcodeLeft + boxes[i].second * m.ModuleWidth) + shift;
    const QRect box(QPoint(left, digitsTop), QPoint(right, digitsBottom));
    // A digit wider than its place (a module too thin for the smallest font) is cut at its edges
    // rather than drawn over its neighbours.
    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString(symbol.digits[i]));
    if (outlineDigits) p.drawRect(box);
  }
  p.restore();
}

void DrawItemBarcode(const LabelSheetModel& m, const RecParEtc2& item, const QString& text) {
  if (item.DisCodBarOk || item.hCodBar <= 0) return;
  // An item width of up to 0.01 counts as not set, and the sheet's module width is used.
  const double module = item.sCodBar <= 0.01 ? m.ModuleWidth : item.sCodBar;
  if (module <= 0) return;
  const QString value = LabelItemBarcodeText(m, text);
  if (value.trimmed().isEmpty()) return;
  bool codeError = false;
  const QString modules = Code128Modules(value, &codeError);
  // The flag is added to the run's, so one bad text stays recorded when later barcodes are fine.
  LabelRun().barcodeCodeError |= codeError;
  label_barcodes::DrawModuleBars(m, modules, module, item.xCodBar, item.yCodBar,
                                 [&](int) { return item.yCodBar + item.hCodBar; });
}

}  // namespace printing
