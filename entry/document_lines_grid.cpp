// The document lines grid of other forms.
#include "entry/document_lines_grid.h"

#include <QAbstractItemModel>
#include <algorithm>

#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "entry/line_editor_columns.h"
#include "masters/analysis_categories.h"
#include "storage/archive_names.h"

namespace entry {

namespace {

// Turns a linked list of document lines into cells of a table model and answers how those cells
// are painted. A fill first sets the column count and records in the shared grid state the column
// each field lands on, then sizes and empties the rows, and last writes headings and texts through
// that mapping. The colour and alignment answers look up the same mapping, so they must be asked
// after a fill and describe the latest one. Field texts come from one formatter, which takes the
// price format from its caller.
constexpr int kLinesGridFields = 19;
// A line's ecAnno packs two values as series index * 9999999 + year. For example 20002022 gives
// 2024 as the remainder and series 2 as the quotient.
constexpr int kYearSeriesFactor = 9999999;

// The field number indexes the array unchecked, so it has to stay within 0..20.
int ColumnOfField(int field) { return DocumentLinesGrid().LinesGridColumnOf[field]; }

QString HeadingOf(int field, const LinesGridLayout& layout) {
  switch (field) {
    case kFieldCode: return QStringLiteral("Codice");
    case kFieldDescription: return QStringLiteral("Descrizione");
    case kFieldQuantity: return QStringLiteral("Quantità");
    case kFieldDiscount: return QStringLiteral("%Sc");
    case kFieldPrice: return layout.salesPriceHeading ? QStringLiteral("Prezzo vend") : QStringLiteral("Costo acqu");
    case kFieldAmount: return QStringLiteral("Importo");
    case kFieldVat: return QStringLiteral("IVA");
    case kFieldUnit: return QStringLiteral("UM");
    case kFieldPackages:
      return documents::IsDeliveredQuantityTracked() ? QStringLiteral("Consegnato") : QStringLiteral("Colli");
    case kFieldCategory6: return masters::GetCategoryListCaption(6);
    case kFieldCategory3: return masters::GetCategoryListCaption(3);
    case kFieldCategory4: return masters::GetCategoryListCaption(4);
    case kFieldCategory5: return masters::GetCategoryListCaption(5);
    // The extra columns are numbered from 1 here, so kFieldExtra1 asks for title 1. The cost field
    // has no case of its own and callers must skip it.
    default: return storage::GetExtraColumnShortTitle(field - kFieldExtra1 + 1);
  }
}

}  // namespace

DocumentLinesGridState& DocumentLinesGrid() { return core::StateOf<DocumentLinesGridState>(); }

// The node is not const because the amount is recomputed on it before being formatted; the other
// fields are read as they stand.
QString LineFieldText(documents::ARTC& node, int field, masters::CategoryTextForm categoryForm) {
  if (field == kFieldAmount) documents::ComputeLineAmount(&node);
  return LineFieldTextOf(node, field, categoryForm, documents::GetPriceFormatCode());
}

QString LineFieldTextOf(const documents::ARTC& node, int field, masters::CategoryTextForm categoryForm,
                        int priceFormat) {
  const documents::Rec_DettFatt2v& l = node.REC;
  double value = 0;
  switch (field) {
    case kFieldCode: return l.CODART;
    case kFieldDescription: return l.DSCR;
    case kFieldQuantity:
      value = l.QTA1;
      return core::RoundAndFormatNumber(value, core::SystemData().QuantityFormat, true);
    case kFieldDiscount: return documents::FormatDiscountText(l.SC1, l.SC2, l.SC_3);
    case kFieldPrice: value = l.PRZ; return core::RoundAndFormatNumber(value, priceFormat, true);
    case kFieldAmount: return core::FormatNumber(documents::GetAmountFormatCode(), true, documents::LineAmount(l));
    case kFieldVat: return core::FormatNumber(core::Tables().VatRateFormat, true, l.IVA3);
    case kFieldUnit: return l.UM3;
    case kFieldPackages: return core::FormatNumber(documents::GetQuantityFormatCodeFine(), true, l.Ncolli);
    // The category numbers do not follow the order of the codes: category 6 reads CodProd0, while
    // 3, 4 and 5 read CodProd1 to CodProd3.
    case kFieldCategory6: return masters::GetCategoryText(6, l.CodProd0, categoryForm);
    case kFieldCategory3: return masters::GetCategoryText(3, l.CodProd1, categoryForm);
    case kFieldCategory4: return masters::GetCategoryText(4, l.CodProd2, categoryForm);
    case kFieldCategory5: return masters::GetCategoryText(5, l.CodProd3, categoryForm);
    case kFieldCost: return core::FormatNumber(core::SystemData().PurchaseCostFormat, true, l.CstUlt);
    default: break;
  }
  if (field >= kFieldExtra1 && field <= kFieldExtra6) return l.ColAgg[field - kFieldExtra1 + 1];
  return {};
}

void ClearGridRows(QAbstractItemModel& grid, int rows) {
  // The rows asked for include the heading, which the model does not count as a row, hence the
  // minus one. Asking for 12 leaves 11 model rows, 0 still leaves one blank row, and 20000 is cut
  // to 9998.
  const int wanted = std::clamp(rows, 2, 9999) - 1;
  if (grid.rowCount() > wanted) grid.removeRows(wanted, grid.rowCount() - wanted);
  core::EnsureGridRowCount(grid, wanted + 1);
  core::ClearGridRange(grid, 1, 0);
}

bool FillDocumentLinesGrid(QAbstractItemModel& grid, LinesGridLayout layout) {
  const documents::DocumentState& d = documents::Doc();
  // The session's lines keep the amounts shown, as the editor's routines expect.
  for (documents::ARTC* node = d.CurrentDocLines; node; node = node->Pasucc) documents::ComputeLineAmount(node);
  return FillDocumentLinesGrid(grid, layout, d.CurrentDocLines, d.CurrentDocKind);
}

bool FillDocumentLinesGrid(QAbstractItemModel& grid, LinesGridLayout layout, const documents::ARTC* first, int kind) {
  const documents::DocumentParameters& p = documents::DocParams();
  // The string lists field letters in display order, A being field 1. The cost letter N is taken
  // out so that the letters after it move one place left, as their columns do. With "BAC", field 3
  // is found at index 2 and so gets position 3.
  const QString t = QString(p.DocColumnOrder).remove(QLatin1Char('N'));
  const int offset = layout.withDocumentColumns ? 1 : 0;
  const int columns = kLinesGridFields + 1 + offset;
  if (grid.columnCount() < columns) grid.insertColumns(grid.columnCount(), columns - grid.columnCount());
  if (grid.columnCount() > columns) grid.removeColumns(columns, grid.columnCount() - columns);
  // Bounded by the grid as it is about to be shown: the callers fill a new grid each time, and a
  // bound taken before the resize would drop the user's order in every one of them.
  const int bound = grid.columnCount() - 1;
  DocumentLinesGridState& s = DocumentLinesGrid();
  int d = 0;
  for (int field = 1; field <= kLineFields; ++field) {
    if (field == kFieldCost) continue;
    // The default position counts the shown fields alone, so fields after the cost sit one column
    // lower than their number. It stays in force when the custom order is off, the letter is
    // missing or its place exceeds the bound.
    int position = ++d;
    const int found = int(t.indexOf(QChar(64 + field))) + 1;
    if (p.DocCustomColumnOrder && found > 0 && found <= bound) position = found;
    // With the document number and year in front, the first field moves from column 1 to column 2.
    s.LinesGridColumnOf[field] = position + offset;
  }
  // The extra one is the heading. An empty list therefore still shows a single blank row.
  ClearGridRows(grid, documents::CountLinesFrom(first) + 1);
  if (layout.withDocumentColumns) {
    core::SetGridCell(grid, 0, 0, QStringLiteral("N.Doc"));
    core::SetGridCell(grid, 1, 0, QStringLiteral("Anno"));
  } else {
    core::SetGridCell(grid, 0, 0, QStringLiteral("N."));
  }
  for (int field = 1; field <= kLineFields; ++field) {
    if (field != kFieldCost) core::SetGridCell(grid, ColumnOfField(field), 0, HeadingOf(field, layout));
  }
  const bool series = layout.alwaysSeries || !documents::IsSingleSeriesOf(kind);
  const int priceFormat = documents::PriceFormatCodeOf(kind);
  int row = 0;
  for (const documents::ARTC* node = first; node; node = node->Pasucc) {
    ++row;
    if (layout.withDocumentColumns) {
      core::SetGridCell(grid, 0, row, core::FormatInteger(node->ecNdoc));
      QString year = core::IntToTwoDigits(node->ecAnno % kYearSeriesFactor);
      if (series)
        year += QLatin1Char('/') + QString(documents::SeriesLetterFromIndex(node->ecAnno / kYearSeriesFactor));
      core::SetGridCell(grid, 1, row, year);
    } else {
      core::SetGridCell(grid, 0, row, core::FormatIntegerBlankZero(row));
    }
    for (int field = 1; field <= kLineFields; ++field) {
      if (field != kFieldCost)
        core::SetGridCell(grid, ColumnOfField(field), row,
                          LineFieldTextOf(*node, field, masters::CategoryTextForm::Text, priceFormat));
    }
  }
  // A fill without lines leaves the flag alone, so the request to size the columns waits for the
  // first fill that has content to measure.
  if (s.LinesGridWidthsAdjusted || row == 0) return false;
  s.LinesGridWidthsAdjusted = true;
  return true;
}

void FillPaintedDocumentLinesGrid(QAbstractItemModel& grid, const documents::ARTC* first, int kind) {
  FillDocumentLinesGrid(grid, {.salesPriceHeading = !documents::IsSupplierDocumentKind(kind)}, first, kind);
  // Here r counts the heading as row 0, so the model row is r - 1, while the cell colour is asked
  // with r itself.
  for (int r = 1; r < core::GridRowCount(grid); ++r)
    for (int c = 0; c < grid.columnCount(); ++c) {
      const QModelIndex cell = grid.index(r - 1, c);
      // Right alignment is tested first, so it wins if a column satisfies both answers.
      const Qt::Alignment across = IsDocumentLinesGridRightAligned(c) ? Qt::AlignRight
                                   : IsDocumentLinesGridCentred(c)    ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
      grid.setData(cell, int(across | Qt::AlignVCenter), Qt::TextAlignmentRole);
      grid.setData(cell, core::ColourFromWindows(GetDocumentLinesGridFontColor(c)), Qt::ForegroundRole);
      grid.setData(cell, core::ColourFromWindows(GetDocumentLinesGridCellColor(c, r)), Qt::BackgroundRole);
    }
}

int GetDocumentLinesGridFontColor(int column) {
  // With blue in the high byte, 0x800000 is dark blue, 0x000080 dark red and 0x0000FF full red.
  if (column == ColumnOfField(kFieldCode) || column == ColumnOfField(kFieldDescription)) return 0x800000;
  if (column == ColumnOfField(kFieldPrice)) return 0x000080;
  if (column == ColumnOfField(kFieldDiscount)) return 0x0000FF;
  return 0;
}

int GetDocumentLinesGridCellColor(int column, int row) {
  // The first line is row 1 and gets white, the second the configured colour, and so on. The
  // amount column is adjusted from its row's colour, so the striping shows through there too.
  const int colour = row % 2 == 1 ? 0xFFFFFF : core::SystemData().SalesGridColor;
  if (column == ColumnOfField(kFieldAmount)) return int(core::AdjustColorBrightness(quint32(colour), -6));
  return colour;
}

bool IsDocumentLinesGridRightAligned(int column) {
  for (int f : {kFieldQuantity, kFieldDiscount, kFieldPrice, kFieldAmount}) {
    if (column == ColumnOfField(f)) return true;
  }
  return false;
}

bool IsDocumentLinesGridCentred(int column) {
  if (column == 0) return true;
  // The loop relies on the six extra fields having consecutive numbers.
  for (int f = kFieldExtra1; f <= kFieldExtra6; ++f) {
    if (column == ColumnOfField(f)) return true;
  }
  return column == ColumnOfField(kFieldUnit) || column == ColumnOfField(kFieldVat);
}

}  // namespace entry
