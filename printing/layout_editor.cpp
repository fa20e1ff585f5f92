// The layout editor's grids and their row and cell commands.
#include "printing/layout_editor.h"

#include <QFileInfo>
#include <algorithm>

#include "core/field_lists.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "printing/detail_lines.h"
#include "printing/layout_field_texts.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout_file.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace printing {

namespace {

// Moves a print layout between its in-memory state and text grids, one grid for each tab.
// EditLayout loads the file, fills the grids, hands control to the installed window and, once the
// user confirms, reads the grids back and writes the file. In between, the row and cell commands
// change only grid text, mostly at the active tab and row, so the layout stays as loaded until the
// store. Filling and storing follow one column table of member pointers. Grid row 0 holds the
// titles and row n the n-th field, found at index n - 1 of its span.
enum class ColumnKind { Name, Number, Integer, Font, Switch, Text };

// One column of a placement grid and the placement field it edits.
struct PlacementColumn {
  const char* title;
  ColumnKind kind;
  // At most one of these four pointers is set, and the one that is not null decides how the cell
  // is converted. The first two columns have none, because the row number and name are handled
  // apart.
  double RecParDoc2::*number = nullptr;
  int RecParDoc2::*integer = nullptr;
  QString RecParDoc2::*text = nullptr;
  bool RecParDoc2::*flag = nullptr;
};

const std::array<PlacementColumn, kPlacementColumns>& PlacementColumns() {
  using K = ColumnKind;
  using R = RecParDoc2;
  // The position in this table is the column number that other code relies on: 10 and 23 are the
  // switches EnteredLayoutCell normalizes, and 4 and 13 are the ones retitled for detail tabs.
  // Clipboard rows follow the same order, so a column inserted here means changing those too.
  static const std::array<PlacementColumn, kPlacementColumns> columns = {{
      {"N.", K::Name},
      {"Campo", K::Name},
      {"L1", K::Number, &R::Lung1},
      {"X1", K::Number, &R::x1},
      {"Y1", K::Number, &R::y1},
      {"Carattere-1", K::Font, nullptr, nullptr, &R::Cart1},
      {"Stile-1", K::Integer, nullptr, &R::Styl1t},
      {"Dim-1", K::Integer, nullptr, &R::Size1},
      {"Colore-1", K::Integer, nullptr, &R::Colr1},
      {"Allinea-1", K::Integer, nullptr, &R::Alln1},
      {"Disattiva", K::Switch, nullptr, nullptr, nullptr, &R::DisParamOk},
      {"L2", K::Number, &R::Lung2},
      {"X2", K::Number, &R::x2},
      {"Y2", K::Number, &R::y2},
      {"Carattere-2", K::Font, nullptr, nullptr, &R::Cart2},
      {"Stile-2", K::Integer, nullptr, &R::Styl2t},
      {"Dim-2", K::Integer, nullptr, &R::Size2},
      {"Colore-2", K::Integer, nullptr, &R::Colr2},
      {"Allinea-2", K::Integer, nullptr, &R::Alln2},
      {"H cb", K::Number, &R::hCodBar},
      {"X cb", K::Number, &R::xCodBar},
      {"Y cb", K::Number, &R::yCodBar},
      {"S cb", K::Number, &R::sCodBar},
      {"Dis cb", K::Switch, nullptr, nullptr, nullptr, &R::DisCodBarOk},
      {"Prefisso", K::Text, nullptr, nullptr, &R::Prefisso},
      {"Suffisso", K::Text, nullptr, nullptr, &R::Suffisso},
  }};
  return columns;
}

const QStringList& ShapeColumnTitles() {
  // Titles are fetched by index up to kShapeColumns, so the list must hold at least that many.
  static const QStringList titles = {
      QStringLiteral("N."),       QStringLiteral("Note"),       QStringLiteral("Disegno"), QStringLiteral("X1"),
      QStringLiteral("Y1"),       QStringLiteral("X2"),         QStringLiteral("Y2"),      QStringLiteral("Col.Linee"),
      QStringLiteral("Spessore"), QStringLiteral("Col.Sfondo.")};
  return titles;
}

QString NumberText(double value) { return core::FormatNumber(11, true, value); }
// Zero is shown as an empty cell, so only values that differ from it stand out in the grid.
QString IntegerText(int value) { return value == 0 ? QString() : QString::number(value); }
QString SwitchText(bool on) { return on ? QStringLiteral("S") : QString(); }
// Only the first letter counts, in either case; an empty cell or other text means off.
bool SwitchOn(const QString& text) { return text.startsWith(u'S') || text.startsWith(u's'); }

// The placements a grid edits; empty for the shapes.
std::span<RecParDoc2> TabPlacements(PdpLayoutState& layout, EditorTab tab) {
  // The spans are views on the layout's own arrays: writing through them changes the layout, and
  // they are valid only as long as it exists.
  switch (tab) {
    case EditorTab::Header: return Placements(layout.HeaderFields);
    case EditorTab::AdditionalData: return Placements(layout.AdditionalDataFields);
    case EditorTab::Detail: return Placements(layout.DetailFields);
    case EditorTab::Totals: return Placements(layout.TotalFields);
    case EditorTab::Party: return Placements(layout.PartyFields);
    case EditorTab::Constants: return Placements(layout.ConstantFields);
    case EditorTab::Names: return Placements(layout.NameFields);
    case EditorTab::Articles: return Placements(layout.ArticleFields);
    case EditorTab::EInvoice: return Placements(layout.EInvoiceFields);
    case EditorTab::Shapes: break;
  }
  return {};
}

// The names the user types in column 1; empty span for catalogue grids.
std::span<QString> TabNames(PdpLayoutState& layout, EditorTab tab) {
  // Entry n - 1 belongs to the same grid row as entry n - 1 of TabPlacements. The store indexes
  // both with one counter, so the two arrays of a tab must be equally long.
  switch (tab) {
    case EditorTab::AdditionalData: return {layout.AdditionalDataNames.v.data(), layout.AdditionalDataNames.v.size()};
    case EditorTab::Constants: return {layout.ConstantTexts.v.data(), layout.ConstantTexts.v.size()};
    case EditorTab::Names: return {layout.NameTexts.v.data(), layout.NameTexts.v.size()};
    case EditorTab::Shapes: return {layout.ShapeNotes.v.data(), layout.ShapeNotes.v.size()};
    default: return {};
  }
}

QString FieldNameOf(storage::PArchivio archive, int n) {
  return archive != nullptr ? storage::GetFieldName(archive, n) : QString();
}

QString CatalogueName(EditorTab tab, int n, int kind, bool clientParty) {
  // Only the Header and Totals captions depend on the document kind. Party and Articles take their
  // names from the archive's fields, and an archive that is null gives an empty name.
  switch (tab) {
    case EditorTab::Header: return HeaderCaption(kind, n);
    case EditorTab::Detail: return DetailCaption(n);
    case EditorTab::Totals: return TotalsCaption(kind, n);
    case EditorTab::EInvoice: return EInvoiceCaption(n);
    case EditorTab::Party: return FieldNameOf(clientParty ? storage::ClientsArchive() : storage::SuppliersArchive(), n);
    case EditorTab::Articles: return FieldNameOf(storage::ArticlesArchive(), n);
    default: return {};
  }
}

void Widen(double value, double& low, double& high) {
  // A low of 0 means that no coordinate has been seen yet, and values of 0 or less are ignored.
  // From 0 and 0, a value of 20 gives 20 to 20, a following 5 gives 5 to 20, and a following 0
  // changes nothing.
  if (value > 0 && (low <= 0 || value < low)) low = value;
  high = std::max(high, value);
}

void FillPlacementGrid(EditorGrid& g, std::span<const RecParDoc2> fields, EditorTab tab, std::span<const QString> names,
                       LayoutEditorState& editor) {
  g.reset(int(fields.size()) + 1, kPlacementColumns);
  const bool detail = IsDetailTypeTab(tab);
  for (int c = 0; c < kPlacementColumns; ++c) g.setCell(0, c, PlacementColumnTitle(c, detail));
  for (int n = 1; n <= int(fields.size()); ++n) {
    const RecParDoc2& f = fields[std::size_t(n - 1)];
    // The star is for display only, since the store does not read column 0.
    g.setCell(n, 0, (tab == EditorTab::Constants && n >= 211 ? QStringLiteral("*") : QString()) + QString::number(n));
    g.setCell(n, 1, names.empty() ? CatalogueName(tab, n, editor.kind, editor.clientParty) : names[std::size_t(n - 1)]);
    for (int c = 2; c < kPlacementColumns; ++c) {
      const PlacementColumn& col = PlacementColumns()[std::size_t(c)];
      if (col.number)
        g.setCell(n, c, NumberText(f.*col.number));
      else if (col.integer)
        g.setCell(n, c, IntegerText(f.*col.integer));
      else if (col.text)
        g.setCell(n, c, f.*col.text);
      else if (col.flag)
        g.setCell(n, c, SwitchText(f.*col.flag));
    }
    // A disabled placement still has its row filled but does not stretch the extent of the
    // drawing.
    if (f.DisParamOk) continue;
    if (f.Lung1 > 0) {
      Widen(f.x1, editor.SchemaMinX, editor.SchemaMaxX);
      // Widen has only seen the left edge, so the right edge is added here: x1 = 10 with Lung1 =
      // 50 takes the maximum to at least 60.
      editor.SchemaMaxX = std::max(editor.SchemaMaxX, f.x1 + f.Lung1);
      Widen(f.y1, editor.SchemaMinY, editor.SchemaMaxY);
    }
    if (f.Lung2 > 0) {
      Widen(f.x2, editor.SchemaMinX, editor.SchemaMaxX);
      editor.SchemaMaxX = std::max(editor.SchemaMaxX, f.x2 + f.Lung2);
      Widen(f.y2, editor.SchemaMinY, editor.SchemaMaxY);
    }
  }
}

void FillShapeGrid(EditorGrid& g, const PdpLayoutState& layout, LayoutEditorState& editor) {
  g.reset(kLayoutShapes + 1, kShapeColumns);
  for (int c = 0; c < kShapeColumns; ++c) g.setCell(0, c, ShapeColumnTitles().at(c));
  for (int n = 1; n <= kLayoutShapes; ++n) {
    const LayoutShape& s = layout.Shapes[n];
    g.setCell(n, 0, QString::number(n));
    g.setCell(n, 1, layout.ShapeNotes[n]);
    g.setCell(n, 2, ShapeKindCaption(s.Kind));
    g.setCell(n, 3, NumberText(s.X1));
    g.setCell(n, 4, NumberText(s.Y1));
    g.setCell(n, 5, NumberText(s.X2));
    g.setCell(n, 6, NumberText(s.Y2));
    g.setCell(n, 7, IntegerText(s.LineColour));
    g.setCell(n, 8, IntegerText(s.Thickness));
    g.setCell(n, 9, IntegerText(s.FillColour));
    // A shape without thickness is listed but left out of the extent.
    if (s.Thickness <= 0) continue;
    // Both ends are passed because either one may be the smaller.
    Widen(s.X1, editor.SchemaMinX, editor.SchemaMaxX);
    Widen(s.X2, editor.SchemaMinX, editor.SchemaMaxX);
    Widen(s.Y1, editor.SchemaMinY, editor.SchemaMaxY);
    Widen(s.Y2, editor.SchemaMinY, editor.SchemaMaxY);
  }
}

// Reads numbers and integers of the grids, remembering the last text that is no number.
struct CellReader {
  QString lastBad;
  bool ok = true;
  double number(const QString& text) {
    bool error = false;
    // Format 11 is also the one NumberText writes with, so filling and storing use the same number
    // format.
    const double v = core::TextToFloatFlag(text.trimmed(), 11, error);
    note(error, text);
    // A bad text yields 0 and reading goes on, so one wrong cell does not stop the rest from being
    // stored.
    return error ? 0 : v;
  }
  int integer(const QString& text) {
    bool error = false;
    const int v = core::TextToIntFlag(text.trimmed(), error);
    note(error, text);
    return error ? 0 : v;
  }
  void note(bool error, const QString& text) {
    if (!error) return;
    // Once false, this stays false for the whole store even when later cells read well.
    ok = false;
    lastBad = text;
  }
};

// Rows from `from` to the one before last move down by one; the last row's content is lost.
void MoveRowsDown(EditorGrid& g, int from) {
  const int last = g.rowCount() - 1;
  // Copying runs from the bottom up so that no row is overwritten before it has been copied. Row
  // `from` keeps its content and so ends up twice: A, B, C from the first row becomes A, A, B.
  // Column 0 stays put because it holds the row number.
  for (int r = last; r > from; --r)
    for (int c = 1; c < g.columnCount(); ++c) g.setCell(r, c, g.cell(r - 1, c));
}

// Rows below `from` move up by one and the last row is emptied.
void MoveRowsUp(EditorGrid& g, int from) {
  const int last = g.rowCount() - 1;
  // This one runs from the top down for the same reason. Row `from` is the one that disappears: A,
  // B, C from the first row becomes B, C and an empty row.
  for (int r = from; r < last; ++r)
    for (int c = 1; c < g.columnCount(); ++c) g.setCell(r, c, g.cell(r + 1, c));
  for (int c = 1; c < g.columnCount(); ++c) g.setCell(last, c, QString());
}

void ClearRow(EditorGrid& g, int row, int firstColumn) {
  for (int c = firstColumn; c < g.columnCount(); ++c) g.setCell(row, c, QString());
}

bool RowHasContent(const EditorGrid& g, int row) {
  // Column 0 is skipped because the row number would make every row look filled; cells with only
  // spaces count as empty.
  for (int c = 1; c < g.columnCount(); ++c)
    if (!g.cell(row, c).trimmed().isEmpty()) return true;
  return false;
}

// The grids whose rows shift (free texts and shapes) rather than keep their datum.
bool ShiftingTab(const LayoutEditorState& editor) {
  // On the other tabs a row stands for a fixed datum, and shifting rows would give its placement
  // to a different one. Additional data can work either way, by the user's moveRows choice.
  switch (editor.activeTab) {
    case EditorTab::Constants:
    case EditorTab::Names:
    case EditorTab::Shapes: return true;
    case EditorTab::AdditionalData: return editor.moveRows;
    default: return false;
  }
}

bool PointInBox(double x, double y, double x1, double x2, double y1, double y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

bool PlacementHit(const RecParDoc2& f, double x, double y, bool detail, const PdpLayoutState& layout) {
  if (!f.isActive()) return false;
  // Detail fields are tested at the middle of the first detail line instead of at their own y1 and
  // y2. With a start of 100 and a pitch of 6 that is 103.
  const double lineY = layout.DetailStartY + layout.DetailPitch / 2.0;
  const double y1 = detail ? lineY : f.y1;
  const double y2 = detail ? lineY : f.y2;
  // The text size also sets the height that can be hit: size 10 accepts 2 above and 2 below the
  // line.
  if (f.Lung1 > 0 && PointInBox(x, y, f.x1, f.x1 + f.Lung1, y1 - f.Size1 / 5.0, y1 + f.Size1 / 5.0)) return true;
  if (f.Lung2 > 0 && PointInBox(x, y, f.x2, f.x2 + f.Lung2, y2 - f.Size2 / 5.0, y2 + f.Size2 / 5.0)) return true;
  // The barcode is tested with a fixed width of 30 and with its own Y, on detail tabs too.
  return f.hCodBar > 0 && PointInBox(x, y, f.xCodBar, f.xCodBar + 30, f.yCodBar, f.yCodBar + f.hCodBar);
}

bool ShapeHit(const LayoutShape& s, double x, double y) {
  // The two ends may be stored in either order, so the edges are sorted before any comparison.
  const double left = std::min(s.X1, s.X2), right = std::max(s.X1, s.X2);
  const double top = std::min(s.Y1, s.Y2), bottom = std::max(s.Y1, s.Y2);
  // Kind 2 is hit anywhere inside its box, with a margin of 1. The other kinds are hit only within
  // 1 of an edge: for a box from 10 to 50 across and 20 to 40 down, the point 30, 30 misses while
  // 10.5, 30 hits the left edge.
  if (s.Kind == 2) return PointInBox(x, y, left - 1, right + 1, top - 1, bottom + 1);
  const bool inX = x >= left - 1 && x <= right + 1;
  const bool inY = y >= top - 1 && y <= bottom + 1;
  return (inY && (std::abs(x - left) <= 1 || std::abs(x - right) <= 1)) ||
         (inX && (std::abs(y - top) <= 1 || std::abs(y - bottom) <= 1));
}

LayoutEditorWindow& EditorWindowHook() {
  static LayoutEditorWindow window;  // the window, installed once for the run
  return window;
}

}  // namespace

QString EditorGrid::cell(int row, int column) const {
  // Reading outside the grid gives an empty text instead of failing, so callers may ask for cells
  // a shorter grid does not have.
  if (row < 0 || row >= rowCount() || column < 0 || column >= cells.at(row).size()) return {};
  return cells.at(row).at(column);
}

void EditorGrid::setCell(int row, int column, const QString& text) {
  // Writing outside the grid is silently dropped; the grid grows only through reset.
  if (row < 0 || row >= rowCount() || column < 0 || column >= cells.at(row).size()) return;
  cells[row][column] = text;
}

// All former content is discarded and every cell starts out empty.
void EditorGrid::reset(int rows, int columns) { cells = QList<QStringList>(rows, QStringList(columns)); }

LayoutEditorState& LayoutEditor() { return core::StateOf<LayoutEditorState>(); }

QString EditorTabCaption(EditorTab tab, bool clientParty) {
  switch (tab) {
    case EditorTab::Header: return QStringLiteral(" Testata ");
    case EditorTab::AdditionalData: return QStringLiteral("Dati Aggiuntivi");
    case EditorTab::Detail: return QStringLiteral(" Dettaglio ");
    case EditorTab::Totals: return QStringLiteral("  Totali  ");
    case EditorTab::Party: return clientParty ? QStringLiteral("  Clienti  ") : QStringLiteral("Fornitori");
    case EditorTab::Constants: return QStringLiteral("Costanti ");
    case EditorTab::Names: return QStringLiteral("   Nomi   ");
    case EditorTab::Articles: return QStringLiteral("Articoli ");
    case EditorTab::EInvoice: return QStringLiteral("Elettronico");
    case EditorTab::Shapes: return QStringLiteral(" Schema ");
  }
  return {};
}

int EditorTabMinimumWidth(const QList<int>& captionWidths, int windowWidth, int room) {
  constexpr int kNarrowestShare = 75;
  const auto total = [&captionWidths](int share) {
    int sum = 0;
    for (const int caption : captionWidths) sum += std::max(caption, share);
    return sum;
  };
  // The common width starts at a thirteenth of the window less 1 and drops until all tabs fit, a
  // longer caption counting at its own width. With a window of 1300, ten captions of 60 and room
  // for 900, it goes from 99 down to 90.
  int share = windowWidth / 13 - 1;
  while (share > kNarrowestShare && total(share) > room) --share;
  // A result of 75 or less is returned as 0, meaning no common minimum. A window of 900 gives that
  // at once, since its share starts at 68.
  return share > kNarrowestShare ? share : 0;
}

int EditorTabPadding(const QList<int>& captionWidths, int padding, int room, int leastPadding) {
  int total = 0;
  for (const int caption : captionWidths) total += caption;
  const auto tabs = int(captionWidths.size());
  // Leaving here for an empty list also keeps the division below from dividing by zero.
  if (total <= room || tabs == 0) return padding;
  // The shortage is rounded up so that the tabs really fit: ten captions totalling 1005 in a room
  // of 950 lack 55, so each gives up 6 and a padding of 12 becomes 6.
  const int lessEach = (total - room + tabs - 1) / tabs;
  // The inner minimum keeps the lower limit from raising a padding that was already smaller than
  // it.
  return std::max(padding - lessEach, std::min(leastPadding, padding));
}

int EditorTabRows(EditorTab tab) {
  switch (tab) {
    case EditorTab::Header: return kHeaderFieldCount;
    case EditorTab::AdditionalData: return kAdditionalDataRows;
    case EditorTab::Detail: return kDetailFieldCount;
    case EditorTab::Totals: return kTotalFieldCount;
    case EditorTab::Names: return kNameFieldCount;
    case EditorTab::Shapes: return kLayoutShapes;
    default: return kWideSectionCount;
  }
}

bool IsDetailTypeTab(EditorTab tab) {
  // On these tabs the Y columns are titled S1 and S2, and a click is matched against the detail
  // line.
  return tab == EditorTab::Detail || tab == EditorTab::Names || tab == EditorTab::Articles;
}

bool IsCatalogueTab(EditorTab tab) {
  // These are exactly the tabs for which TabNames is empty, so column 1 shows a looked-up caption
  // that is not stored. A new tab has to be placed consistently in both functions.
  return tab == EditorTab::Header || tab == EditorTab::Detail || tab == EditorTab::Totals || tab == EditorTab::Party ||
         tab == EditorTab::Articles || tab == EditorTab::EInvoice;
}

bool EditorTabShown(EditorTab tab, int use) {
  // Use 0 shows every tab, 1 hides additional data and party, and 2 hides additional data, names
  // and articles. Hidden tabs are still filled and stored, so their content survives an edit.
  switch (tab) {
    case EditorTab::AdditionalData: return use == 0;
    case EditorTab::Party: return use != 1;
    case EditorTab::Names:
    case EditorTab::Articles: return use != 2;
    default: return true;
  }
}

QString PlacementColumnTitle(int column, bool detailType) {
  // Only the title changes; columns 4 and 13 still edit y1 and y2.
  if (detailType && column == 4) return QStringLiteral("S1");
  if (detailType && column == 13) return QStringLiteral("S2");
  if (column < 0 || column >= kPlacementColumns) return {};
  return QString::fromUtf8(PlacementColumns()[std::size_t(column)].title);
}

QString PdfTwinName(const QString& name) {
  // The comparison ignores case, so a name that already ends in _pdf does not get a second suffix.
  if (name.endsWith(QLatin1String("_PDF"), Qt::CaseInsensitive)) return name;
  return name + QStringLiteral("_Pdf");
}

void FillEditorGrids(const PdpLayoutState& layout, LayoutEditorState& editor) {
  // The extent has to start from zero on each fill, because Widen can only enlarge it.
  editor.SchemaMinX = editor.SchemaMaxX = editor.SchemaMinY = editor.SchemaMaxY = 0;
  PdpLayoutState& source = const_cast<PdpLayoutState&>(layout);  // read only: the spans are views
  for (int t = 0; t < kEditorTabCount; ++t) {
    const auto tab = EditorTab(t);
    // Shapes have their own columns and no placements, so they cannot go through the general
    // filling.
    if (tab == EditorTab::Shapes) {
      FillShapeGrid(editor.grid(tab), layout, editor);
      continue;
    }
    FillPlacementGrid(editor.grid(tab), TabPlacements(source, tab), tab, TabNames(source, tab), editor);
  }
}

bool StoreEditorGrids(const LayoutEditorState& editor, PdpLayoutState& layout, QString& lastBad) {
  // One reader serves all tabs, so the result covers the whole layout. False does not mean that
  // nothing was stored: every grid is still read, with 0 in place of the bad numbers.
  CellReader read;
  for (int t = 0; t < kEditorTabCount; ++t) {
    const auto tab = EditorTab(t);
    const EditorGrid& g = editor.grids[std::size_t(t)];
    const std::span<QString> names = TabNames(layout, tab);
    if (tab == EditorTab::Shapes) {
      // The loop also ends with the grid's rows, so entries beyond a shorter grid keep their old
      // values.
      for (int n = 1; n <= kLayoutShapes && n < g.rowCount(); ++n) {
        LayoutShape& s = layout.Shapes[n];
        // For this tab the names are the shape notes, which ShapeCompanionColumn also looks at.
        names[std::size_t(n - 1)] = g.cell(n, 1);
        s.Kind = ShapeKindFromCaption(g.cell(n, 2));
        s.X1 = read.number(g.cell(n, 3));
        s.Y1 = read.number(g.cell(n, 4));
        s.X2 = read.number(g.cell(n, 5));
        s.Y2 = read.number(g.cell(n, 6));
        s.LineColour = read.integer(g.cell(n, 7));
        s.Thickness = read.integer(g.cell(n, 8));
        s.FillColour = read.integer(g.cell(n, 9));
      }
      continue;
    }
    const std::span<RecParDoc2> fields = TabPlacements(layout, tab);
    for (int n = 1; n <= int(fields.size()) && n < g.rowCount(); ++n) {
      RecParDoc2& f = fields[std::size_t(n - 1)];
      if (!names.empty()) names[std::size_t(n - 1)] = g.cell(n, 1);
      for (int c = 2; c < kPlacementColumns; ++c) {
        const PlacementColumn& col = PlacementColumns()[std::size_t(c)];
        const QString text = g.cell(n, c);
        if (col.number)
          f.*col.number = read.number(text);
        else if (col.integer)
          f.*col.integer = read.integer(text);
        else if (col.text)
          f.*col.text = text;
        else if (col.flag)
          f.*col.flag = SwitchOn(text);
      }
    }
  }
  lastBad = read.lastBad;
  return read.ok;
}

void DuplicateLayoutRow(LayoutEditorState& editor) {
  EditorGrid& g = editor.grid();
  const int row = editor.activeRow;
  if (row < 1 || row >= g.rowCount()) return;
  if (ShiftingTab(editor)) {
    // Moving down from the active row leaves it in place, so the row below becomes its copy.
    MoveRowsDown(g, row);
    return;
  }
  if (row + 1 >= g.rowCount()) return;
  // Columns 0 and 1 are left alone: the next row keeps its number and name and takes over only the
  // placement.
  for (int c = 2; c < g.columnCount(); ++c) g.setCell(row + 1, c, g.cell(row, c));
}

void DeleteLayoutRow(LayoutEditorState& editor) {
  EditorGrid& g = editor.grid();
  const int row = editor.activeRow;
  if (row < 1 || row >= g.rowCount()) return;
  // Where rows are fixed, the row is only emptied. A catalogue name must remain, so clearing
  // starts at column 2, while an additional data name was typed by the user and goes as well.
  if (ShiftingTab(editor))
    MoveRowsUp(g, row);
  else
    ClearRow(g, row, editor.activeTab == EditorTab::AdditionalData ? 1 : 2);
}

QString LayoutClipboardFile(EditorTab tab) {
  // Shape rows have different columns from placement rows, so each sort has its own file and
  // cannot be pasted into the other's grids. Placement tabs share one file, which lets rows travel
  // between them.
  return core::GetExchangeFolderFile(tab == EditorTab::Shapes ? QStringLiteral("AppModPdpSch.tmp")
                                                              : QStringLiteral("AppModPdp.tmp"));
}

bool CopyLayoutRowToClipboard(LayoutEditorState& editor, bool append) {
  const EditorGrid& g = editor.grid();
  const int row = editor.activeRow;
  if (row < 1 || row >= g.rowCount()) return false;
  QString line;
  // The row number is left out, so the first field of a line is the name in column 1; the paste
  // relies on that.
  for (int c = 1; c < g.columnCount(); ++c) line += core::MakeBarField(g.cell(row, c));
  const QString file = LayoutClipboardFile(editor.activeTab);
  QStringList lines;
  // A file that cannot be read for appending is rewritten with the row alone.
  if (append && !core::ReadTextLines(file, lines)) lines.clear();
  lines.append(line);
  if (!core::WriteTextLines(file, lines)) {
    core::LogErrorLine(QStringLiteral("@ SalvaInAppuntiModPdp Errore IO ") + file);
    return false;
  }
  // The row is cut only after the write has succeeded, so a failed copy does not lose it.
  if (editor.cutRows) DeleteLayoutRow(editor);
  return true;
}

bool PasteLayoutRowsFromClipboard(LayoutEditorState& editor) {
  QStringList lines;
  const QString file = LayoutClipboardFile(editor.activeTab);
  if (!core::ReadTextLines(file, lines)) {
    core::LogErrorLine(QStringLiteral("@ LeggiInAppuntiModPdp Errore IO ") + file);
    return false;
  }
  EditorGrid& g = editor.grid();
  const EditorTab tab = editor.activeTab;
  const bool shifting = tab == EditorTab::Constants || tab == EditorTab::Names || tab == EditorTab::Shapes;
  // On catalogue tabs the name belongs to the row, so a pasted name is never taken there; for
  // additional data the user decides.
  const bool withName = shifting || (tab == EditorTab::AdditionalData && editor.pasteWithName);
  int row = editor.activeRow;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    // Lines that no longer fit in the grid are dropped.
    if (row < 1 || row >= g.rowCount()) break;
    QStringList fields = line.split(u'|');
    // A line that ends with a bar splits into one empty item too many, which is not a cell.
    if (!fields.isEmpty() && fields.last().isEmpty()) fields.removeLast();
    // Dropping the name makes the first remaining field line up with column 2.
    if (!withName && !fields.isEmpty()) fields.removeFirst();
    // An empty row is simply filled; an occupied one is pushed down first so that its content is
    // kept.
    if (shifting && RowHasContent(g, row)) MoveRowsDown(g, row);
    const int first = withName ? 1 : 2;
    // Missing fields come back as empty texts, so a short line clears the remaining cells of the
    // row.
    for (int c = first; c < g.columnCount(); ++c) g.setCell(row, c, fields.value(c - first));
    ++row;
  }
  return true;
}

QString EnteredLayoutCell(const LayoutEditorState& editor, int row, int column, const QString& text) {
  const EditorTab tab = editor.activeTab;
  const EditorGrid& g = editor.grids[std::size_t(tab)];
  QString value = core::EnteredTableCell(text, row, g.cell(row - 1, column));
  const bool shapes = tab == EditorTab::Shapes;
  // The gaps in the placement ranges are the fonts at 5 and 14 and the switches at 10 and 23; 24
  // and 25 are free texts. For shapes only the four coordinates are normalized here.
  const bool numeric = shapes ? column >= 3 && column <= 6
                              : column == 2 || column == 3 || column == 4 || (column >= 6 && column <= 9) ||
                                    (column >= 11 && column <= 13) || (column >= 15 && column <= 22);
  // A text that is no number is reported and stays as typed.
  if (numeric && !value.isEmpty()) value = core::NormalizeNumberText(value, 11);
  if (!shapes && (column == 10 || column == 23)) value = core::NormalizeSNText(value);
  return value;
}

int ShapeCompanionColumn(const EditorGrid& shapes, int row, int column) {
  const QString note = shapes.cell(row, 1).toUpper();
  // Both ends of a vertical line share their X, so an entry in X1 (column 3) has X2 (column 5) as
  // its companion. The note is matched in capitals, so its case does not matter.
  if (column == 3 && note.contains(QLatin1String("VERTICALE"))) return 5;
  // Likewise a horizontal line pairs Y1 (column 4) with Y2 (column 6). In all other cases -1 says
  // there is no companion.
  if (column == 4 && note.contains(QLatin1String("ORIZZONTALE"))) return 6;
  return -1;
}

bool FindFieldAtPoint(const PdpLayoutState& layout, double x, double y, EditorTab& tab, int& row) {
  PdpLayoutState& source = const_cast<PdpLayoutState&>(layout);  // searched, not changed
  // Shapes must remain the last tab for this bound to leave out only them. They are searched
  // afterwards, so a field lying inside a box is found before the box around it.
  for (int t = 0; t < kEditorTabCount - 1; ++t) {
    const std::span<RecParDoc2> fields = TabPlacements(source, EditorTab(t));
    for (int n = 1; n <= int(fields.size()); ++n) {
      if (!PlacementHit(fields[std::size_t(n - 1)], x, y, IsDetailTypeTab(EditorTab(t)), layout)) continue;
      // The first hit wins, in tab order and then row order. The outputs are written only on a
      // hit, and EditLayout counts on that for its starting cell.
      tab = EditorTab(t);
      row = n;
      return true;
    }
  }
  for (int n = 1; n <= kLayoutShapes; ++n) {
    const LayoutShape& s = layout.Shapes[n];
    // Kind 0 is passed over before its coordinates are tested.
    if (s.Kind == 0 || !ShapeHit(s, x, y)) continue;
    tab = EditorTab::Shapes;
    row = n;
    return true;
  }
  return false;
}

QList<AdditionalDataPreset> AdditionalDataPresets() {
  using Rows = QList<QPair<int, QString>>;
  const Rows invoic = {{28, QStringLiteral("Cod.Fornitore$Tp (odf-NAS 4-21)")},
                       {6, QStringLiteral("Codice Punto Vendita$Tp (odf)")},
                       {1, QStringLiteral("Condizioni Pag.(f-PAT 53)")},
                       {2, QStringLiteral("Banca Appoggio (f-PAT 123)")},
                       {3, QStringLiteral("Annotazioni (f-FTX 7)")},
                       {15, QStringLiteral("Codice ABI (f-PAT 88)")},
                       {16, QStringLiteral("Codice CAB (f-PAT 88)")},
                       {17, QStringLiteral("Numero c/c (f-PAT 88)")},
                       {18, QStringLiteral("Mezzo di Pag.(f-PAT 196)")},
                       {19, QStringLiteral("Note Es.CONAI (f-FTT 4)")},
                       {20, QStringLiteral("Destinatario$Tp (odf-BGM 57-92)")},
                       {26, QStringLiteral("Tp$Num$Data$Ora (d-RFF f-NAD)")}};
  const Rows desadv = {
      {6, QStringLiteral("Codice Punto Vendita$Tp (odf)")},    {28, QStringLiteral("Cod.Fornitore$Tp (odf-NAS 4-21)")},
      {20, QStringLiteral("Destinatario$Tp (odf-BGM 57-92)")}, {21, QStringLiteral("Dest.gruppo$Tp (d-NADBY 7-42)")},
      {25, QStringLiteral("P.Cons$Tp$Nome$... (d-NADDP)")},    {26, QStringLiteral("Tp$Num$Data$Ora (d-RFF)")}};
  const Rows orders = {{6, QStringLiteral("Codice Punto Vendita$Tp (odf)")},
                       {28, QStringLiteral("Cod.Fornitore$Tp (odf-NAS 4-21)")},
                       {20, QStringLiteral("Destinatario$Tp (odf-BGM 57-92)")},
                       {22, QStringLiteral("Tipo documento (o-BGM 110)")},
                       {23, QStringLiteral("Conferma Cod$Flag$Tp (o-BGM 163-6-9)")},
                       {24, QStringLiteral("Consegna Data$Ora$Tp (o-DTM 4-12-16)")}};
  // The number in each pair is the grid row that takes the name. The last preset joins three lists
  // in which some rows recur: 6 and 28 have the same name each time, but 26 has two different
  // ones.
  return {
      {QStringLiteral("Agenti e Sub-Agenti"),
       {{4, QStringLiteral("Codice Agente")}, {5, QStringLiteral("Codice Sub-Agente")}}},
      {QStringLiteral("Esportazione Datev"),
       {{22, QStringLiteral("Cod. Conto Cliente/Forn.")},
        {23, QStringLiteral("Cod. nominativo Cliente/Forn.")},
        {24, QStringLiteral("Conti contropartita separati da $")},
        {25, QStringLiteral("Codice Cliente/Forn.")},
        {26, QStringLiteral("Tipologia $ Natura Cliente/Forn.")}}},
      {QStringLiteral("Esportazione Filconad"),
       {{6, QStringLiteral("Codice Punto Vendita GDO")},
        {27, QStringLiteral("Codice ...")},
        {28, QStringLiteral("Codice Fornitore GDO")},
        {29, QStringLiteral("Tracciato Record GDO")}}},
      {QStringLiteral("EDI-Invoic (Fatture)"), invoic},
      {QStringLiteral("EDI-Desadv (DdT)"), desadv},
      {QStringLiteral("EDI-Orders (Ordini)"), orders},
      {QStringLiteral("Tutti"), invoic + desadv + orders},
  };
}

void ApplyAdditionalDataPreset(LayoutEditorState& editor, const AdditionalDataPreset& preset) {
  EditorGrid& g = editor.grid(EditorTab::AdditionalData);
  // Names are applied in list order, so without moveRows a row listed twice ends up with the later
  // name.
  for (const auto& [row, name] : preset.rows) {
    if (row < 1 || row >= g.rowCount()) continue;
    // A row that already has this name is not moved, so its placement stays beside it and no
    // second copy is inserted.
    if (editor.moveRows && g.cell(row, 1) != name) MoveRowsDown(g, row);
    g.setCell(row, 1, name);
  }
}

void ShowDefaultAdditionalDataRoles(LayoutEditorState& editor) {
  EditorGrid& g = editor.grid(EditorTab::AdditionalData);
  for (int n = 1; n < g.rowCount(); ++n)
    g.setCell(n, 0, QStringLiteral("%1 - ").arg(n, 2, 10, QLatin1Char('0')) + DefaultAdditionalDataName(n));
}

// This has to run before the first EditLayout, which gives up while no window is installed.
void InstallLayoutEditorWindow(LayoutEditorWindow window) { EditorWindowHook() = std::move(window); }

bool EditLayout(const LayoutEditRequest& request) {
  LayoutEditorState& editor = LayoutEditor();
  // Cleared before the early return, so a refused opening cannot leave the previous answer
  // standing.
  editor.confirmed = false;
  if (!EditorWindowHook() || !storage::EnsureArchivesLoaded(4)) return false;
  // Retail-sale and receipt layouts are edited as a customer invoice's.
  editor.kind = request.use != 0 ? 1 : documents::Doc().CurrentDocKind;
  editor.use = request.use;
  editor.clientParty = documents::IsClientDocumentKind(editor.kind);
  documents::LoadExpenseLabelsOf(editor.kind, documents::DocParams());
  const QString name = request.name.trimmed();
  editor.file = LayoutFilePath(name, request.extension);
  editor.pdfTwin = LayoutFilePath(PdfTwinName(core::FileBaseName(name)), request.extension);
  // The file name is fixed before the window runs, so the save at the end uses the kind this edit
  // started with.
  const QString parametersFile = documents::GetDocumentParametersFileName(editor.kind);
  // The layout must be loaded before the grids are filled, since they are copies of its values.
  LoadPdpLayout(editor.file);
  FillEditorGrids(PdpLayout(), editor);
  // These are the starting values for when no point is given or the search finds nothing.
  editor.activeTab = EditorTab::Header;
  editor.activeRow = 1;
  editor.activeColumn = 1;
  if (request.x > 0 && request.y > 0)
    FindFieldAtPoint(PdpLayout(), request.x, request.y, editor.activeTab, editor.activeRow);
  // The window works on the shared editor state, and its answer decides whether the grids are
  // stored; after a refusal they are not read back.
  editor.confirmed = EditorWindowHook()(request);
  bool written = false;
  if (editor.confirmed) {
    PdpLayoutState& layout = PdpLayout();
    QString lastBad;
    const bool numbersRead = StoreEditorGrids(editor, layout, lastBad);
    // The additional data names also serve as the document's questions, so they are copied across
    // unless the caller wants its own kept.
    if (!request.keepQuestions)
      for (int n = 1; n <= kAdditionalDataRows; ++n)
        documents::DocParams().DocParamQuestions[n] = layout.AdditionalDataNames[n];
    // Bad numbers are reported once for the whole layout, and the file is still written with 0 in
    // their place.
    core::ReportNumericErrors(!numbersRead, QFileInfo(editor.file).fileName());
    written = WritePdpLayout(editor.file);
    // Only the document use saves the parameters; retail sales and receipts leave that file alone.
    if (request.use == 0) documents::SaveDocumentParameters(parametersFile);
  }
  return editor.confirmed && written;
}

}  // namespace printing
