#pragma once
// The layout editor's state: one text grid per section of the layout (row n edits placement n,
// row 0 the column titles, column 0 the row number), filled from the layout in memory and stored
// back into it; the commands on a row or a cell (duplicate, delete, the clipboard files, Enter,
// presets), the field under a point of the page and the layout's PDF twin. The window shows
// these grids; everything here runs without a display.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/state.h"
#include "printing/pdp_layout.h"

namespace printing {

// The tabs of the grids, in the editor's order.
enum class EditorTab { Header, AdditionalData, Detail, Totals, Party, Constants, Names, Articles, EInvoice, Shapes };
inline constexpr int kEditorTabCount = 10;
inline constexpr int kPlacementColumns = 26;
inline constexpr int kShapeColumns = 10;

// A grid as texts: cells[row][column], row 0 the titles.
struct EditorGrid {
  QList<QStringList> cells;
  int rowCount() const { return int(cells.size()); }
  int columnCount() const { return cells.isEmpty() ? 0 : int(cells.first().size()); }
  QString cell(int row, int column) const;
  void setCell(int row, int column, const QString& text);
  void reset(int rows, int columns);
};

struct LayoutEditorState {
  std::array<EditorGrid, kEditorTabCount> grids;
  QString file;     // the file "OK" writes
  QString pdfTwin;  // its PDF twin
  int use = 0;      // 0 document layouts, 1 retail-sale documents, 2 money receipts
  int kind = 1;     // the kind whose layouts are edited: 1 (a customer invoice's) for uses 1 and 2
  bool clientParty = true;
  EditorTab activeTab = EditorTab::Header;
  int activeRow = 1;
  int activeColumn = 1;
  bool moveRows = false;      // "Spostare le righe quando si copia o si cancella"
  bool pasteWithName = true;  // "Nell’incolla da appunti copiare anche il nome del campo"
  bool cutRows = false;       // "Taglia"
  bool confirmed = false;
  // The extent of what is placed, from the last filling: active parts and drawn shapes.
  double SchemaMinX = 0, SchemaMaxX = 0, SchemaMinY = 0, SchemaMaxY = 0;

  EditorGrid& grid() { return grids[std::size_t(activeTab)]; }
  EditorGrid& grid(EditorTab tab) { return grids[std::size_t(tab)]; }
};
LayoutEditorState& LayoutEditor();

QString EditorTabCaption(EditorTab tab, bool clientParty = true);
int EditorTabRows(EditorTab tab);
// The width every shown tab of the window takes at least; 0 when each takes what its caption
// needs. The window's width in 13, less one, when above 75 pixels, lowered as far as 76 so that
// the tabs fit in `room`: a tab never narrower than its caption needs (`captionWidths`, padding
// of the style included) stays that wide.
int EditorTabMinimumWidth(const QList<int>& captionWidths, int windowWidth, int room);
// The room a tab leaves beside its caption (both sides together) so that the tabs stand side by
// side in `room`: the style's `padding` where they fit with it, else as little less as they need,
// never below `leastPadding`. `captionWidths` are the tabs' widths with the style's padding.
int EditorTabPadding(const QList<int>& captionWidths, int padding, int room, int leastPadding);
// Detail-type grids title columns 4 and 13 "S1" / "S2".
bool IsDetailTypeTab(EditorTab tab);
// The tabs whose column 1 is a fixed catalogue name (not typed by the user).
bool IsCatalogueTab(EditorTab tab);
// "Dati Aggiuntivi" only for use 0, the party tab except for use 1, names and articles except for use 2.
bool EditorTabShown(EditorTab tab, int use);
QString PlacementColumnTitle(int column, bool detailType);

// The layout's PDF twin: itself when the name ends with "_PDF" in any case, else name + "_Pdf".
QString PdfTwinName(const QString& name);

// Fills every grid from the layout; the party and article field names come from the archives.
void FillEditorGrids(const PdpLayoutState& layout, LayoutEditorState& editor);
// Stores every grid row into its placement, the names and notes from column 1. True when every
// number read; otherwise lastBad holds the last text that did not.
bool StoreEditorGrids(const LayoutEditorState& editor, PdpLayoutState& layout, QString& lastBad);

// Row commands on the active row of the active grid.
void DuplicateLayoutRow(LayoutEditorState& editor);
void DeleteLayoutRow(LayoutEditorState& editor);
// "AppModPdpSch.tmp" for the shapes, "AppModPdp.tmp" for every other grid, in the exchange folder.
QString LayoutClipboardFile(EditorTab tab);
// Copies (or appends) the active row to the clipboard file, then deletes it when cutting. False
// when the file could not be written (logged, nothing cut).
bool CopyLayoutRowToClipboard(LayoutEditorState& editor, bool append);
// Pastes the clipboard file's lines from the active row down; false when it could not be read.
bool PasteLayoutRowsFromClipboard(LayoutEditorState& editor);

// A cell confirmed with Enter or Tab: "+" from row 2 copies the cell above, numbers and switches
// reformatted (a text that is no number is reported and kept as typed).
QString EnteredLayoutCell(const LayoutEditorState& editor, int row, int column, const QString& text);
// The other cell an Enter changes on the shapes (X2 of a "VERTICALE" note, Y2 of an
// "ORIZZONTALE" one); -1 when none.
int ShapeCompanionColumn(const EditorGrid& shapes, int row, int column);

// The first field placed at the point (layout units), searched tab by tab and then the shapes;
// false when nothing is there.
bool FindFieldAtPoint(const PdpLayoutState& layout, double x, double y, EditorTab& tab, int& row);

// The ready-made additional-data names ("Agenti e Sub-Agenti" ...): captions and their rows.
struct AdditionalDataPreset {
  QString caption;
  QList<QPair<int, QString>> rows;
};
QList<AdditionalDataPreset> AdditionalDataPresets();
void ApplyAdditionalDataPreset(LayoutEditorState& editor, const AdditionalDataPreset& preset);

// "Visualizza le posizioni dei dati di default": the row numbers with their predefined roles.
void ShowDefaultAdditionalDataRoles(LayoutEditorState& editor);

// What EditPdpLayout passes to the window and gets back.
struct LayoutEditRequest {
  QString name;
  QString extension = QStringLiteral("Pdp");
  int use = 0;
  int x = 0, y = 0;  // a point of the page whose field is selected at opening
  bool keepQuestions = false;
};
// The window: shown modally on LayoutEditor() and PdpLayout(); true when the user pressed "OK"
// (the window has stored its pages and grids into PdpLayout() by then).
using LayoutEditorWindow = std::function<bool(const LayoutEditRequest&)>;
void InstallLayoutEditorWindow(LayoutEditorWindow window);

// Opens the editor on the layout; true when the user confirmed and the layout was written.
bool EditLayout(const LayoutEditRequest& request);

}  // namespace printing
