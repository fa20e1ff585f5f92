#pragma once
// The category summary: one row a document, one column an entry of an analysis category list,
// each cell the document's amount, quantity, packages or weight of the lines of that entry, with
// row sums, column totals and shares; or the table with differentiated margin, which spreads the
// lines' cost over three groups of entries.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/state.h"

namespace documents {
struct DocumentIndexNode;
struct DocumentParameters;
}  // namespace documents

namespace summaries {

// The choices kept for the run.
struct CategoryChoiceState {
  int CategoryListChoice = 0;
  int CategoryList = 0;
  int CategorySummaryType = 0;  // 0 amounts, 1 quantities, 2 packages, 3 weight
  bool CategoryMarginTable = false;
};
CategoryChoiceState& CategoryChoice();

// The lists with at least one entry, in the order 6, 3, 4, 5, 0, 1, 2.
QList<int> CategoryListsInUse();
// The last non-blank entry of a list (at least 1).
int LastCategoryEntry(int list);
// The number format of the cells of a sum type.
int CategoryValueFormat(int type);
// The table's caption for the list and the sum type.
QString CategoryTableCaption(int list, int type);

// The table: row 0 the titles; lastRow the last row to search and print.
struct CategoryTable {
  QList<QStringList> rows;
  int lastRow = 0;
  QList<int> questionColumns;  // the margin table's question columns
};
// The plain table of the documents of a kind in the index list, by the kind's parameters given
// (the numbering).
CategoryTable BuildCategoryTableOf(int kind, const documents::DocumentParameters& p,
                                   const documents::DocumentIndexNode* index, int list, int type);
// The table with differentiated margin; a column for each of the kind's questions with a label.
CategoryTable BuildCategoryMarginTableOf(int kind, const documents::DocumentParameters& p,
                                         const documents::DocumentIndexNode* index, int list);

// The choice "Seleziona" and the table window; installed by the forms layer.
class CategorySummaryWindows {
 public:
  virtual ~CategorySummaryWindows() = default;
  // The choice dialog over the lists in use; true when confirmed (the state then updated).
  virtual bool choose(const QList<int>& lists, CategoryChoiceState& state) = 0;
  virtual void show(CategoryTable& table, const QString& caption) = 0;
};
void InstallCategorySummaryWindows(CategorySummaryWindows* windows);
// Asks the choice and shows the table; "Nessuna categoria risulta definita" without lists in use.
void ShowCategorySummary(int kind, const documents::DocumentParameters& p, const documents::DocumentIndexNode* index);

}  // namespace summaries
