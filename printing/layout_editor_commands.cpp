// The layout editor's commands on the whole layout.
#include "printing/layout_editor_commands.h"

#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/ui_port.h"
#include "printing/document_print_engine.h"

namespace printing {

namespace {

// Edits a whole print layout at once, either in the layout held in memory or in the text cells of
// the editor's grids. Area changes run through AreaRun, which tests placements and shapes by their
// coordinates and moves, reduces or clears them; a reduction may then shrink the sheet too. The
// font commands and the courtesy text change grid cells, so they reach the layout when the grids
// are stored into it. Separator, band and centring defaults read the extent kept from the last
// filling of the grids, so that filling must come first, while picture defaults measure the drawn
// shapes afresh.
struct AreaRun {
  const AreaCommand& c;
  double factor = 1;
  bool inArea(double x, double y) const { return x >= c.fromX && x <= c.toX && y >= c.fromY && y <= c.toY; }
  // Moves or reduces one point; a coordinate 0 stays 0.
  bool point(double& x, double& y) const {
    if (!inArea(x, y)) return false;
    if (c.onX && x != 0) x = c.mode == AreaMode::Reduce ? x * factor : x + c.amountX;
    if (c.onY && y != 0) y = c.mode == AreaMode::Reduce ? y * factor : y + c.amountY;
    return true;
  }
  // Reduces width and font size with the position, but only when the point lies in the area and
  // its x is set. The test on x is taken before point() changes the coordinates.
  void part(double& x, double& y, double& width, int& size) const {
    const bool reduceX = c.mode == AreaMode::Reduce && c.onX && x != 0;
    if (!point(x, y) || !reduceX) return;
    width *= factor;
    // The size shrinks by the square root of the factor, so height times width follows the factor:
    // size 10 at 0.8 gives the root of 80, about 8.94, hence 9. Multiplying as double also keeps
    // the square from overflowing an int.
    size = core::RoundToInt(std::sqrt(double(size) * size * factor));
  }
  void placement(RecParDoc2& f) const {
    if (c.mode == AreaMode::Clear) {
      // One of the two positions inside the area is enough to empty the whole placement, the other
      // position included.
      if (inArea(f.x1, f.y1) || inArea(f.x2, f.y2)) f = RecParDoc2{};
      return;
    }
    part(f.x1, f.y1, f.Lung1, f.Size1);
    part(f.x2, f.y2, f.Lung2, f.Size2);
    point(f.xCodBar, f.yCodBar);
  }
  void shape(LayoutShape& s) const {
    if (c.mode == AreaMode::Clear) {
      if (inArea(s.X1, s.Y1) || inArea(s.X2, s.Y2))
        s = LayoutShape{.Kind = 0, .LineColour = 0, .FillColour = 0, .Thickness = 1};
      return;
    }
    // Each end is tested by itself, so a shape with one end inside the area is stretched or
    // shortened rather than moved.
    point(s.X1, s.Y1);
    point(s.X2, s.Y2);
  }
};

int Scaled(int value, double factor) { return core::RoundToInt(value * factor); }

// The sheet itself reduced with its data when the area covers it.
void ReducePage(PdpLayoutState& layout, const AreaCommand& c, double factor) {
  // The width shrinks only when the area spans the sheet from side to side; a partial area leaves
  // the sheet and its images alone. At factor 0.9 a width of 210 becomes 189.
  if (c.onX && c.fromX <= 1 && c.toX >= layout.SheetWidth) {
    layout.SheetWidth = Scaled(layout.SheetWidth, factor);
    layout.LeftSpace = Scaled(layout.LeftSpace, factor);
    for (LayoutImage& image : layout.Images) {
      image.X1 = Scaled(image.X1, factor);
      image.X2 = Scaled(image.X2, factor);
    }
  }
  // This layout's own page height, whatever layout was rendered last.
  if (c.onY && c.fromY <= 1 && c.toY >= PageHeightUnits(layout.SheetWidth, layout.SheetHeight)) {
    for (int* v :
         {&layout.SheetHeight, &layout.TopSpace, &layout.DetailStartY, &layout.DetailEndY, &layout.DetailPitch})
      *v = Scaled(*v, factor);
    for (LayoutImage& image : layout.Images) {
      image.Y1 = Scaled(image.Y1, factor);
      image.Y2 = Scaled(image.Y2, factor);
    }
  }
}

// The placement grids' cells of one column pair, visited with their row.
template <class Visit>
void ForPlacementCells(LayoutEditorState& editor, bool allData, int column1, int column2, Visit visit) {
  // Stops before the last tab, the shapes, whose columns have another meaning. Rows start at 1
  // because row 0 holds the titles.
  for (int t = 0; t < kEditorTabCount - 1; ++t) {
    if (!allData && EditorTab(t) != EditorTab::Detail) continue;
    EditorGrid& g = editor.grid(EditorTab(t));
    for (int r = 1; r < g.rowCount(); ++r)
      for (int c : {column1, column2}) {
        const QString text = g.cell(r, c);
        // Blank cells stay blank, so a position without a font or size does not gain one.
        if (!text.trimmed().isEmpty()) g.setCell(r, c, visit(text));
      }
  }
}

}  // namespace

// Works on the layout alone: the grids keep their old texts until they are filled again, and
// storing them before that would put the old coordinates back.
bool TransformLayoutArea(PdpLayoutState& layout, const AreaCommand& c) {
  // Clearing needs no amount; the other modes are refused when both amounts are zero.
  const bool noAmount = c.mode != AreaMode::Clear && c.amountX == 0 && c.amountY == 0;
  if (c.toX < c.fromX || c.toX <= 0 || c.toY < c.fromY || c.toY <= 0 || noAmount) {
    core::ShowError(QStringLiteral("Valori impostati non corretti"));
    return false;
  }
  // One factor serves both axes and comes from the X amount: 10 gives 0.9.
  const AreaRun run{c, 1 - c.amountX / 100.0};
  for (auto section : {Placements(layout.AdditionalDataFields), Placements(layout.HeaderFields),
                       Placements(layout.TotalFields), Placements(layout.DetailFields), Placements(layout.PartyFields),
                       Placements(layout.ConstantFields), Placements(layout.EInvoiceFields)})
    for (RecParDoc2& f : section) run.placement(f);
  for (LayoutShape& s : layout.Shapes) run.shape(s);
  if (c.mode == AreaMode::Reduce) ReducePage(layout, c, run.factor);
  core::ShowMessageText(QStringLiteral("Operazione terminata"));
  return true;
}

void AssignFontToAll(LayoutEditorState& editor, const QString& font, bool allData) {
  if (font.trimmed().isEmpty()) return;
  // Columns 5 and 14 hold the fonts of a placement's first and second position; the old text is
  // ignored.
  ForPlacementCells(editor, allData, 5, 14, [&](const QString&) { return font; });
  if (allData)
    core::ShowMessageText(QStringLiteral("Operazione (Assegna caratteri a tutti) terminata"));
  else
    core::Ui().beep();
}

// Works from the rounded whole sizes in the cells, so opposite commands need not cancel out: 10
// enlarged by 30 percent gives 13, and 13 reduced by 30 percent gives 9.
void ScaleLayoutFonts(LayoutEditorState& editor, int percent, bool enlarge) {
  if (percent == 0) return;
  const double factor = enlarge ? 1 + percent / 100.0 : 1 - percent / 100.0;
  ForPlacementCells(editor, true, 7, 16,
                    [&](const QString& text) { return QString::number(Scaled(core::TextToIntDef0(text), factor)); });
  core::ShowMessageText(enlarge ? QStringLiteral("Aumento dei caratteri effettuato")
                                : QStringLiteral("Riduzione dei caratteri effettuata"));
}

bool InsertCourtesyCopy(LayoutEditorState& editor) {
  EditorGrid& g = editor.grid(EditorTab::Constants);
  for (int r = 1; r < g.rowCount(); ++r) {
    if (!g.cell(r, 1).trimmed().isEmpty()) continue;
    const QStringList values = {QStringLiteral("Copia di cortesia"),
                                QStringLiteral("180"),
                                QStringLiteral("10"),
                                QStringLiteral("180"),
                                QStringLiteral("Arial"),
                                QStringLiteral("1"),
                                QStringLiteral("36"),
                                QStringLiteral("14079702"),
                                QStringLiteral("2")};
    // Value 0 goes to column 1, since column 0 is the row number; the font thus lands in column 5
    // and the size in column 7. Later columns keep what they held.
    for (int c = 0; c < values.size(); ++c) g.setCell(r, c + 1, values.at(c));
    core::ShowMessageText(QStringLiteral("Scritta \"Copia di cortesia\" inserita"));
    return true;
  }
  return false;
}

DrawingExtent DrawingExtentOf(const PdpLayoutState& layout) {
  // The minimums start at the sheet's size and the maximums at 0, so a value still unchanged after
  // the loop tells that no shape supplied it.
  DrawingExtent e{double(layout.SheetWidth), double(layout.SheetHeight), 0, 0};
  for (const LayoutShape& s : layout.Shapes) {
    // Shapes without thickness do not count, and a start coordinate of 0 is taken as not set.
    if (s.Thickness <= 0) continue;
    if (s.X1 > 0) e.minX = std::min(e.minX, s.X1);
    if (s.Y1 > 0) e.minY = std::min(e.minY, s.Y1);
    e.maxX = std::max(e.maxX, s.X2);
    e.maxY = std::max(e.maxY, s.Y2);
  }
  // Fallbacks for a side no shape has set: a 210 by 297 sheet without shapes gives 3 to 204 across
  // and 3 to 291 down.
  if (e.minX == layout.SheetWidth) e.minX = 3;
  if (e.minY == layout.SheetHeight) e.minY = 3;
  if (e.maxX == 0) e.maxX = layout.SheetWidth - 6;
  if (e.maxY == 0) e.maxY = layout.SheetHeight - 6;
  return e;
}

void ApplySeparatorDefaults(PdpLayoutState& layout, const LayoutEditorState& editor) {
  layout.SeparatorColour = 0x808080;
  // The line stays one unit inside the placed data on both sides, where the bands take the full
  // extent: data from 10 to 200 gives 11 to 199.
  layout.SeparatorX1 = editor.SchemaMinX + 1;
  layout.SeparatorX2 = editor.SchemaMaxX - 1;
  layout.SeparatorSpaceBelow = 1.2;
}

void ApplyBandDefaults(PdpLayoutState& layout, const LayoutEditorState& editor) {
  layout.BandColour = 0xE1E1E1;
  layout.BandX1 = editor.SchemaMinX;
  layout.BandX2 = editor.SchemaMaxX;
}

void ApplyPictureDefault(PdpLayoutState& layout, PictureDefault which) {
  const DrawingExtent e = DrawingExtentOf(layout);
  const double middle = e.minX + (e.maxX - e.minX) / 2;
  auto set = [](LayoutImage& image, double x1, double x2, double y1, double y2) {
    image.X1 = core::RoundToInt(x1);
    image.X2 = core::RoundToInt(x2);
    image.Y1 = core::RoundToInt(y1);
    image.Y2 = core::RoundToInt(y2);
  };
  switch (which) {
    case PictureDefault::LogoLeft:
    case PictureDefault::LogoRight: {
      // Both logo choices and the whole-page picture share image 1, so each replaces the position
      // of the one before; the watermark has image 2 to itself.
      LayoutImage& logo = layout.Images[1];
      logo.FileName = QStringLiteral("Logo1.bmp");
      if (which == PictureDefault::LogoLeft)
        set(logo, e.minX, middle, 1, 42);
      else
        set(logo, middle, e.maxX, 1, 42);
      logo.CentreX = true;
      break;
    }
    case PictureDefault::Watermark: {
      LayoutImage& mark = layout.Images[2];
      mark.FileName = QStringLiteral("Logo1-f.bmp");
      set(mark, e.minX + 3, e.maxX, layout.DetailStartY + 3, layout.DetailEndY + 12);
      mark.CentreX = mark.CentreY = true;
      break;
    }
    // Keeps the image's file name and sets its frame from the drawing, held near the sheet's
    // edges: on 210 by 297 the right side stays within 198 to 209 and the bottom within 285 to
    // 294.
    case PictureDefault::WholePage: {
      LayoutImage& page = layout.Images[1];
      const int w = layout.SheetWidth, h = layout.SheetHeight;
      set(page, std::clamp(e.minX, 1.0, 10.0), std::clamp(e.maxX, w - 12.0, std::max(w - 12.0, w - 1.0)),
          std::clamp(e.minY, 1.0, 6.0), std::clamp(e.maxY, h - 12.0, std::max(h - 12.0, h - 3.0)));
      page.CentreX = page.CentreY = false;
      break;
    }
  }
}

// Changes just the name that "OK" will write to; pdfTwin stays as it is, so a second call has no
// further effect.
void SwitchToPdfTwin(LayoutEditorState& editor) { editor.file = editor.pdfTwin; }

void CentreDrawing(PdpLayoutState& layout, const LayoutEditorState& editor) {
  // Half the difference between the right and left margins, the added 1 rounding halves up: width
  // 210 with data from 5 to 195 gives 11 / 2, cut to 5, and both margins become 10.
  const int space = int((layout.SheetWidth - editor.SchemaMaxX - editor.SchemaMinX + 1) / 2);
  // Data lying nearer the right edge would need a negative space and gets 0. The inner max keeps
  // the upper limit from falling below the lower one, which std::clamp requires.
  layout.LeftSpace = std::clamp(space, 0, std::max(0, layout.SheetWidth));
}

void EndDetailAtContinuation(PdpLayoutState& layout) {
  // The detail ends one unit below the notice's y, so a notice at 240 gives 241.
  layout.DetailEndY = core::RoundToInt(layout.HeaderFields[14].y1 + 1);
  layout.HeaderFields[14].x1 = layout.DetailFields[2].x1 + 1;
}

void FixA4SheetHeight(PdpLayoutState& layout) {
  // A height of 297 is already outside the range, so a repeated call leaves a "Spazio iniziale"
  // changed since then alone.
  if (layout.SheetHeight < 290 || layout.SheetHeight > 296) return;
  layout.SheetHeight = 297;
  layout.TopSpace = 4;
}

}  // namespace printing
