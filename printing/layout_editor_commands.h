#pragma once
// The layout editor's commands on the whole layout: moving, reducing or clearing what lies in an
// area of the sheet, one font for all data, larger or smaller fonts, the "Copia di cortesia"
// text, default separator, bands and pictures, the PDF twin and the sheet quick fixes. They act
// on the layout in memory or on the editor's grids; nothing is written until "OK".
#include <QString>

#include "printing/layout_editor.h"

namespace printing {

enum class AreaMode { Move, Reduce, Clear };  // "Trasla", "Riduci", "Azzera"

struct AreaCommand {
  int fromX = 0, toX = 999, fromY = 0, toY = 999;
  bool onX = true, onY = true;
  AreaMode mode = AreaMode::Move;
  int amountX = 0, amountY = 0;  // in "Riduci" the X amount is a percentage
};
// False after "Valori impostati non corretti" (nothing changed); else "Operazione terminata".
bool TransformLayoutArea(PdpLayoutState& layout, const AreaCommand& command);

// Gives the font to every filled font cell of the detail grid, or of every placement grid.
void AssignFontToAll(LayoutEditorState& editor, const QString& font, bool allData);
// Every filled size cell of the placement grids times 1 - p/100 ("riduci") or 1 + p/100.
void ScaleLayoutFonts(LayoutEditorState& editor, int percent, bool enlarge);
// "Copia di cortesia" in the first constant row without a text; false when none is free.
bool InsertCourtesyCopy(LayoutEditorState& editor);

// The extent of the drawn shapes, with the sheet's fallbacks.
struct DrawingExtent {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};
DrawingExtent DrawingExtentOf(const PdpLayoutState& layout);

void ApplySeparatorDefaults(PdpLayoutState& layout, const LayoutEditorState& editor);
void ApplyBandDefaults(PdpLayoutState& layout, const LayoutEditorState& editor);
enum class PictureDefault { LogoLeft, LogoRight, Watermark, WholePage };
void ApplyPictureDefault(PdpLayoutState& layout, PictureDefault which);

// The editor's target becomes the PDF twin of the file first opened.
void SwitchToPdfTwin(LayoutEditorState& editor);
// "Spazio a sx" that centres the placed data on the sheet.
void CentreDrawing(PdpLayoutState& layout, const LayoutEditorState& editor);
// "Y fine dettaglio" at the continuation notice, and the notice beside the detail's first column.
void EndDetailAtContinuation(PdpLayoutState& layout);
// A sheet height from 290 to 296 becomes 297 with "Spazio iniziale" 4.
void FixA4SheetHeight(PdpLayoutState& layout);

}  // namespace printing
