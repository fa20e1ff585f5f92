// The line editor's columns: positions by the column order, headings, widths, colours,
// alignment and number formats.
#include "entry/line_editor_columns.h"

#include <algorithm>

#include "core/access_rights.h"
#include "core/cost_scramble.h"
#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/number_format_rounding.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "documents/line_pricing.h"
#include "documents/vat_routines.h"
#include "masters/analysis_categories.h"
#include "storage/archive_names.h"

namespace entry {

namespace {

// The high byte is blue and the low byte red, the reverse of web notation: 0x800000 is a dark blue
// and 0x0000FF a full red.
constexpr int kEditorNavy = 0x800000;
constexpr int kEditorMaroon = 0x000080;
constexpr int kEditorRed = 0x0000FF;
constexpr int kEditorWhite = 0xFFFFFF;
constexpr int kEditorBlack = 0;

// The category lists shown in J, K, L, M.
constexpr std::array<int, 4> kCategoryLists{6, 3, 4, 5};

bool IsFieldColumn(int column, int field) { return EditorColumnOf(field) == column; }

}  // namespace

EditorColumnsState& EditorColumns() { return core::StateOf<EditorColumnsState>(); }

// The inverse of EditorColumnOf(), by search. Should two fields stand in the same column, the one
// with the lower letter is returned. The row number, selection and hidden columns match no field
// and give 0.
int EditorFieldAt(int column) {
  const EditorColumnTable& t = EditorColumns().EditorColumnOf;
  for (int k = 1; k <= kLineFields; ++k) {
    if (t[k] == column) return k;
  }
  return 0;
}

EditorColumnTable EditorColumnsFromOrder(bool customOrder, const QString& orderText) {
  EditorColumnTable t = EditorColumnsState::DefaultEditorColumns();
  if (!customOrder) return t;
  for (int k = 1; k <= kLineFields; ++k) {
    // Letter k is QChar(64 + k), so 1 is "A". indexOf() gives -1 for a missing letter, which
    // becomes 0 here and keeps the default; a position past 20 does too. An order text starting
    // "BA" puts B in column 1 and A in column 2. Columns stay distinct as long as the text holds
    // each of the twenty letters once.
    const int p = int(orderText.indexOf(QChar(64 + k))) + 1;
    if (p != 0 && p <= kLineFields) t[k] = p;
  }
  return t;
}

// Has to run before headings, widths or cells are addressed by field, since they all go through
// this table. PrepareLineEditorForCurrentDocument() calls it ahead of them.
void ComputeEditorColumns() {
  const documents::DocumentParameters& p = documents::DocParams();
  EditorColumns().EditorColumnOf = EditorColumnsFromOrder(p.DocCustomColumnOrder, p.DocColumnOrder);
}

QString WriteHeading(int column, const QString& text, int sortColumn) {
  return column == sortColumn ? QStringLiteral("*") + text : text;
}

QStringList EditorHeadings(const EditorHeadingTexts& texts) {
  // Created with all 25 entries empty, so each can be assigned by index in whatever order the
  // user's columns come. The hidden columns keep their empty text.
  QStringList row(kEditorGridColumns);
  row[kRowNumberColumn] = QStringLiteral("N.");
  row[kSelectionColumn] = QStringLiteral("Selez.");
  auto put = [&](int field, const QString& text) { row[EditorColumnOf(field)] = text; };
  put(kFieldCode, QStringLiteral("Codice"));
  put(kFieldDescription, QStringLiteral("Descrizione"));
  put(kFieldQuantity, QStringLiteral("Quantità"));
  put(kFieldDiscount, QStringLiteral("%Sc"));
  put(kFieldPrice, texts.salesSide ? QStringLiteral("Prezzo vend") : QStringLiteral("Costo acqu"));
  put(kFieldAmount, texts.amountCaption);
  put(kFieldVat, QStringLiteral("IVA"));
  put(kFieldUnit, QStringLiteral("UM"));
  put(kFieldPackages, texts.packagesCaption);
  // The captions must come in the order of fields J to M, that is lists 6, 3, 4, 5, which is how
  // kCategoryLists fills them.
  for (int i = 0; i < 4; ++i) put(kFieldCategory6 + i, texts.categories[i]);
  put(kFieldCost, texts.mayShowCosts ? QStringLiteral("Costo") : QString());
  for (int i = 0; i < 6; ++i) put(kFieldExtra1 + i, texts.extraTitles[i]);
  for (int c = 0; c < kEditorGridColumns; ++c) {
    // A sort column with no title still gets its "*", so the sort mark shows even there.
    if (!row[c].isEmpty() || c == texts.sortColumn) row[c] = WriteHeading(c, row[c], texts.sortColumn);
  }
  return row;
}

EditorHeadingTexts CurrentEditorHeadingTexts(bool salesSide) {
  EditorHeadingTexts t;
  t.salesSide = salesSide;
  t.mayShowCosts = EditorColumns().MayShowCosts;
  t.amountCaption = documents::GetVatAmountCaption(documents::ArePricesVatInclusive());
  t.packagesCaption = documents::IsDeliveredQuantityTracked() ? QStringLiteral("Consegnato") : QStringLiteral("Colli");
  for (int i = 0; i < 4; ++i) t.categories[i] = masters::GetCategoryListCaption(kCategoryLists[i]);
  for (int i = 0; i < 6; ++i) t.extraTitles[i] = storage::GetExtraColumnShortTitle(i + 1);
  t.sortColumn = EditorColumns().SortColumn;
  return t;
}

QStringList DeadlineHeadings() {
  return {QStringLiteral("Rata"), QString(), QStringLiteral("Data"), QStringLiteral("Importo")};
}

bool IsEditorColumnKeptInView(int column) {
  const int field = EditorFieldAt(column);
  // Tested by field and not by position, so the columns kept in view follow the user's order.
  // Column 0 has no field and needs its own test.
  return column == kRowNumberColumn || (field >= kFieldCode && field <= kFieldUnit);
}

int EditorDescriptionWidth(int clientWidth, const EditorColumnWidthTable& widths, const EditorColumnWidthTable& least) {
  const int description = EditorColumnOf(kFieldDescription);
  int used = 0;
  for (int c = 0; c < kEditorGridColumns; ++c)
    if (c != description && IsEditorColumnKeptInView(c)) used += widths[size_t(c)];
  // The least width wins over filling the window: when the other columns leave too little, the
  // grid becomes wider than the client area. The 1 keeps the result positive when no least width
  // is given.
  return std::max({clientWidth - used, least[size_t(description)], 1});
}

// With a client width of 1000 and no least widths, the kept columns take 60, 120, 80, 50, 80, 90,
// 40 and 40, which is 560, and the description gets the remaining 440. Other columns come on top
// of the 1000 and are reached by scrolling.
EditorColumnWidthTable EditorColumnWidths(int clientWidth, bool mayShowCosts, const EditorColumnWidthTable& least) {
  EditorColumnWidthTable w{};
  auto share = [clientWidth](int percent) { return clientWidth * percent / 100; };
  auto at = [&](int field) -> int& { return w[EditorColumnOf(field)]; };
  w[kRowNumberColumn] = share(6);
  at(kFieldCode) = share(12);
  at(kFieldQuantity) = share(8);
  at(kFieldDiscount) = share(5);
  at(kFieldPrice) = share(8);
  at(kFieldAmount) = share(9);
  at(kFieldVat) = share(4);
  // Copies a width set above, as do the packages, category, cost and additional columns, so the
  // percentage assignments have to come first.
  at(kFieldUnit) = at(kFieldVat);
  at(kFieldPackages) = at(kFieldPrice);
  for (int f = kFieldCategory6; f <= kFieldCategory5; ++f) at(f) = at(kFieldCode);
  at(kFieldCost) = mayShowCosts ? at(kFieldPrice) : 1;
  for (int f = kFieldExtra1; f <= kFieldExtra6; ++f) at(f) = at(kFieldPrice);
  w[kSelectionColumn] = at(kFieldPrice);
  for (int c = 0; c < kEditorGridColumns; ++c)
    if (IsHiddenEditorColumn(c)) w[size_t(c)] = 1;
  // The money columns, and every other, as wide as their titles and values need; the
  // description gives way, down to its own need.
  for (int c = 0; c < kEditorGridColumns; ++c)
    if (w[size_t(c)] > 1) w[size_t(c)] = std::max(w[size_t(c)], least[size_t(c)]);
  // Last, because it subtracts the final widths of the other columns kept in view.
  at(kFieldDescription) = EditorDescriptionWidth(clientWidth, w, least);
  return w;
}

std::array<int, 4> DeadlineColumnWidths(int clientWidth) {
  const int a = clientWidth * 15 / 100, b = clientWidth * 33 / 100;
  // The last column takes the remainder, so rounding leaves no gap: 400 gives 60, 60, 132 and 148.
  return {a, a, b, std::max(clientWidth - 2 * a - b, 1)};
}

int EditorFontColor(int column, bool mayShowCosts) {
  // White text matches the white background EditorCellColor() gives these columns, so their
  // internal values do not show.
  if (IsHiddenEditorColumn(column)) return kEditorWhite;
  if (IsFieldColumn(column, kFieldCost) && !mayShowCosts) return kEditorWhite;
  if (IsFieldColumn(column, kFieldCode) || IsFieldColumn(column, kFieldDescription)) return kEditorNavy;
  if (IsFieldColumn(column, kFieldPrice)) return kEditorMaroon;
  if (IsFieldColumn(column, kFieldDiscount)) return kEditorRed;
  return kEditorBlack;
}

int EditorCellColor(const EditorCellPlace& p) {
  if (IsHiddenEditorColumn(p.column)) return kEditorWhite;
  // The highlight returns at once, ahead of row states, stripes and shading.
  if (p.highlighted) return p.activeCell ? 0x00F200 : 0xA6FFA6;
  const EditorColumnsState& s = EditorColumns();
  int colour = -1;
  // The first match wins: on an invoice, a row whose description refers to a delivery note takes
  // that colour whatever its row state.
  if (documents::IsDocumentKindIn(p.documentKind, {documents::kSalesInvoice, documents::kPurchaseInvoice}) &&
      core::IsDeliveryNoteReference(p.description)) {
    colour = s.DdtReferenceRowColor;
  } else if (p.rowState == QLatin1String("1")) {
    colour = s.UnderStockRowColor;
  } else if (p.rowState == QLatin1String("2")) {
    colour = s.MarkedRowColor;
  } else if (p.rowState == QLatin1String("3")) {
    colour = s.MissingArticleRowColor;
  } else if (p.rowState.toInt() >= 200) {
    // A state of 200 or more is itself the colour: "65535" is 0x00FFFF, yellow. Blank or
    // non-numeric text converts to 0 and falls through to the stripes.
    colour = p.rowState.toInt();
  } else {
    colour = p.row % 2 == 1 ? kEditorWhite : p.stripeColour;
  }
  // The current row keeps its plain colour, which sets it apart. Elsewhere the adjustments add up:
  // a quantity cell in an even row gets 15 and then -6.
  if (p.row != p.currentRow) {
    if (p.row % 2 == 0) colour = int(core::AdjustColorBrightness(quint32(colour), 15));
    if (IsFieldColumn(p.column, kFieldQuantity) || IsFieldColumn(p.column, kFieldAmount)) {
      colour = int(core::AdjustColorBrightness(quint32(colour), -6));
    }
  }
  if (IsFieldColumn(p.column, kFieldCost) && !p.mayShowCosts) return kEditorWhite;
  return colour;
}

// VAT is also in IsEditorCentred(), so for that column the result depends on which of the two the
// caller asks first.
bool IsEditorRightAligned(int column) {
  for (int f : {kFieldQuantity, kFieldDiscount, kFieldPrice, kFieldAmount, kFieldVat, kFieldCost}) {
    if (IsFieldColumn(column, f)) return true;
  }
  return false;
}

bool IsEditorCentred(int column) {
  if (column == kRowNumberColumn) return true;
  const int f = EditorFieldAt(column);
  return f == kFieldVat || f == kFieldUnit || f == kFieldPackages || (f >= kFieldExtra1 && f <= kFieldExtra6);
}

int DeadlineFontColor(int column) {
  if (column == 2) return kEditorNavy;
  if (column == 3) return kEditorMaroon;
  return kEditorBlack;
}

int DeadlineCellColor(int row, int stripeColour) { return row % 2 == 1 ? kEditorWhite : stripeColour; }

QString CostCellText(const QString& text, bool mayShowCosts) {
  return mayShowCosts ? text : core::ScrambleCostText(text);
}

bool IsHiddenCostColumn(int column) { return !EditorColumns().MayShowCosts && IsFieldColumn(column, kFieldCost); }

// Hands its argument back so that a caller can show the message and leave in one condition; true
// means stop.
bool RefuseHiddenCosts(bool hidden) {
  if (hidden) core::ShowModuleAccessRefusal(core::kPurchaseCostModule);
  return hidden;
}

bool RefuseHiddenCostColumn(int column) { return RefuseHiddenCosts(IsHiddenCostColumn(column)); }

void HidePastedCosts(QAbstractItemModel& grid, int costColumn, int firstRow, bool mayShowCosts) {
  if (mayShowCosts) return;
  const int last = core::FindLastFilledGridRow(grid, 1, -1);
  // Run it once per paste, on the new rows alone: scrambling works both ways, so a second pass, or
  // a firstRow above the pasted rows, would turn hidden costs back into clear ones. The lower
  // bound of 1 protects the titles in row 0.
  for (int r = std::max(firstRow, 1); r <= last; ++r)
    core::SetGridCell(grid, costColumn, r, CostCellText(core::GridCell(grid, costColumn, r), false));
}

int ColumnFormatCode(int column) {
  switch (EditorFieldAt(column)) {
    case kFieldQuantity: return core::SystemData().QuantityFormat;
    case kFieldPrice: return documents::GetPriceFormatCode();
    case kFieldAmount: return documents::GetAmountFormatCode();
    case kFieldVat: return core::Tables().VatRateFormat;
    case kFieldPackages: return EditorColumns().PackagesFormatCode;
    case kFieldCost: return core::SystemData().PurchaseCostFormat;
    default: break;
  }
  const int f = EditorFieldAt(column);
  if (f >= kFieldExtra1 && f <= kFieldExtra6) {
    // ExtraColumnRounding is indexed from 1, so kFieldExtra1 reads entry 1. A code of 0 or less
    // means none was set, and the column falls back to format 1 like the text columns.
    const int code = documents::DocParams().ExtraColumnRounding[f - kFieldExtra1 + 1];
    if (code > 0) return code;
  }
  return 1;
}

}  // namespace entry
