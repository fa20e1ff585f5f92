#pragma once
// Price lists by merchandise category: per client, for each entry of the merchandise category
// list, the number of the price list to apply (1-5 the article's prices, 7 the last cost, 0 not
// set), kept in "LixCat_<code>.Lxc" in the archives folder.
#include <QString>
#include <QStringList>
#include <array>

#include "core/state.h"

namespace masters {

inline constexpr int kMerchandiseCategoryList = 6;
inline constexpr int kCategoryPriceEntries = 250;
inline constexpr char kCategoryPriceListEnd[] = "FineFormLixCat";

struct CategoryPriceListState {
  int ClientCode = 0;                                    // whose table is loaded; 0 none
  std::array<int, kCategoryPriceEntries + 1> Entries{};  // 1..250; slot 0 unused
};
CategoryPriceListState& CategoryPriceLists();

QString CategoryPriceListFile(int clientCode);
// 6 (none) when the option is off or the code or index is out of range; else the entry.
int GetCategoryPriceList(int clientCode, int categoryIndex);
void LoadCategoryPriceList(int clientCode);
// Rewrites the file of the loaded client; false (reported, old file kept) when it cannot.
bool SaveCategoryPriceList();
// The file's lines of the loaded table.
QStringList CategoryPriceListLines();

// A "Listino" cell confirmed with Enter: row 1 or a text other than "+": trimmed, kept only
// when it begins with 1..5 or 7; "+" below the second row copies the cell above.
QString ConfirmCategoryPriceCell(int row, const QString& text, const QString& cellAbove);
// "OK": the loaded table from the grid's "Listino" cells (row r = entry r); false when a cell
// held no number (reported once with "Listini").
void SetCategoryPriceListFromCells(const QStringList& cells);

// The window on one client's table.
struct CategoryPriceListRequest {
  int clientCode = 0;
  QString clientName;
};
class CategoryPriceListEditor {
 public:
  virtual ~CategoryPriceListEditor() = default;
  virtual void run(const CategoryPriceListRequest& request) = 0;
};
void InstallCategoryPriceListEditor(CategoryPriceListEditor* editor);  // not owned
void ShowCategoryPriceList(int clientCode, const QString& clientName);

}  // namespace masters
