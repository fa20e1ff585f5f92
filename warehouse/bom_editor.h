#pragma once
// The logic of the bill-of-materials editor of one document line: the chain it opens (the line's
// own, or the article's master for a line without one; a copied line's source, never written
// over), the rows of the grid, the cost and weight roll-up, the cells as they are committed, and
// the save as the line's own chain.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "storage/archive_types.h"
#include "warehouse/typed_article.h"
#include "warehouse/warehouse_services.h"

namespace warehouse {

// Grid columns 1..10: code, description, quantity, waste %, formula, unit, unit cost, row cost,
// unit weight, print reference.
enum BomColumn {
  kBomCode = 1,
  kBomDescription,
  kBomQuantity,
  kBomWaste,
  kBomFormula,
  kBomUnit,
  kBomUnitCost,
  kBomRowCost,
  kBomWeight,
  kBomReference
};
using BomRow = QStringList;  // cells 0..10 (0 the row number)
// The number format of a column (quantity, waste, costs, weight), 0 for the text columns.
int BomColumnFormat(int column);

struct BomEditorState {
  QList<BomRow> rows;
  int chain = 99999999;  // the line's chain; a copied line's source is read and never written
  bool copied = false;
};
// Opening: a negative chain marks a copied line; an empty chain falls back on the master of the
// finished product, as a line without a chain.
BomEditorState OpenLineBomEditor(int chainNumber, int finishedArticleCode);

struct BomCosts {
  double total = 0, weight = 0;
  bool selfComposed = false;  // "Articolo Composto da se stesso"
  bool numericError = false;
};
// The row costs (unit cost x quantity x (1 + waste / 100)) into column 8 and the totals; the
// weight ignores the waste. With refresh the unit cost (costKind 0 last, 1 current average,
// 2 historical average), the unit when blank and the weight come from the articles.
BomCosts RecomputeBomCosts(QList<BomRow>& rows, bool refresh, int costKind, int finishedArticleCode);
// A cell committed: "+" alone below row 1 takes the cell above, other text is cleaned; numbers
// normalised by their column's format; a formula's number into the quantity; the unit under the
// articles' case rule. The answer says what to look up: the code typed, or the description typed
// while the code is blank (whatever the code with searchOnDescription, "Ricercare quando si preme
// invio sulla descrizione").
TypedArticleLookUp CommitBomCell(QList<BomRow>& rows, int row, int column, const QString& text,
                                 bool searchOnDescription = false);
// A row filled from its article: code, description, unit, unit cost (costKind as for the
// costs), weight, and quantity 1 when blank.
void FillBomRowFromArticle(BomRow& row, storage::PuntElem article, int costKind);
// "Cambia Articolo": the row takes the new article; with allFollowing ("Nel cambio colore, tutti
// gli articoli successivi uguali") every later row holding the row's old code takes it too.
// The number of rows changed (0 when the row has no code).
int ChangeBomArticle(QList<BomRow>& rows, int row, storage::PuntElem article, int costKind, bool allFollowing);
// "OK": the rows as the line's own chain (a copied line or one from the master gets a new chain;
// no rows: none); the chain number handed back.
int SaveLineBomEditor(const BomEditorState& state, int finishedArticleCode);

// The window TFormProduz, installed by its form (ShowBillOfMaterialsForm opens it after the
// module 18 access check): true when the line's chain was saved, the chain and cost in edit.
std::function<bool(BillOfMaterialsEdit& edit)>& InstalledBomEditor();

}  // namespace warehouse
