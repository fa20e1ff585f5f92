// Price lists by merchandise category: the client's table file, the look-up of the line price
// and the cell rules of the table window.
#include "masters/category_price_lists.h"

#include "core/access_rights.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "masters/analysis_categories.h"
#include "masters/masters_services.h"

namespace masters {

// Holds one client's table in shared state and moves it between the file, the price look-up and
// the grid. The look-up loads a client's table on demand, while the window loads it afresh each
// time. Cells confirmed in the grid replace the entries in memory, and a separate save writes them
// out. Saving takes its path from the loaded client code, so a load must come first.
CategoryPriceListState& CategoryPriceLists() { return core::StateOf<CategoryPriceListState>(); }

namespace category_price_lists {

CategoryPriceListEditor* gCategoryPriceEditor = nullptr;
constexpr int kHighestClientCode = 99999998;

bool ValidCategoryPriceClient(int code) { return code >= 1 && code <= kHighestClientCode; }

}  // namespace category_price_lists

using namespace category_price_lists;

QString CategoryPriceListFile(int clientCode) {
  return core::BuildFilePath(core::WorkingFolders().ArchivesFolder,
                             QStringLiteral("LixCat_") + QString::number(clientCode), QStringLiteral("Lxc"));
}

int GetCategoryPriceList(int clientCode, int categoryIndex) {
  // These checks come before the load and the array access: index 0 or 251 gives 6 without
  // touching the loaded table.
  if (!core::SystemData().PriceListsByCategory || !ValidCategoryPriceClient(clientCode) || categoryIndex < 1 ||
      categoryIndex > kCategoryPriceEntries)
    return 6;
  // Repeated look-ups for the same client are answered from memory; only a change of client reads
  // the file.
  if (CategoryPriceLists().ClientCode != clientCode) LoadCategoryPriceList(clientCode);
  return CategoryPriceLists().Entries[std::size_t(categoryIndex)];
}

void LoadCategoryPriceList(int clientCode) {
  CategoryPriceListState& state = CategoryPriceLists();
  // Set before the file is read, so a client without a file counts as loaded, with all entries 0,
  // and is not looked for again at each look-up.
  state.ClientCode = clientCode;
  state.Entries.fill(0);
  QStringList lines;
  if (!core::ReadTextLines(CategoryPriceListFile(clientCode), lines)) return;
  bool hadError = false;
  for (int i = 0; i < lines.size() && lines[i] != QLatin1String(kCategoryPriceListEnd); ++i) {
    const int value = core::TextToIntFlag(lines[i], hadError);
    // Line i fills entry i + 1, as slot 0 is unused; lines past the 250th are read but not stored.
    if (i < kCategoryPriceEntries) state.Entries[std::size_t(i + 1)] = value;
  }
  core::ReportNumericErrors(hadError, QStringLiteral("Leggi Listini per Categoria"));
}

QStringList CategoryPriceListLines() {
  const auto& entries = CategoryPriceLists().Entries;
  // Starting at 1 keeps one row even in an empty table. With entry 1 = 2 and entry 3 = 5 the lines
  // are "2", "0", "5" and the end mark.
  int last = 1;
  for (int n = 1; n <= kCategoryPriceEntries; ++n)
    if (entries[std::size_t(n)] != 0) last = n;
  QStringList lines;
  for (int n = 1; n <= last; ++n) lines << QString::number(entries[std::size_t(n)]);
  lines << QString::fromLatin1(kCategoryPriceListEnd);
  return lines;
}

bool SaveCategoryPriceList() {
  const QString path = CategoryPriceListFile(CategoryPriceLists().ClientCode);
  if (core::WriteTextLines(path, CategoryPriceListLines())) return true;
  core::ShowError(QStringLiteral("Errore di scrittura del listino per categorie: ") + path);
  return false;
}

QString ConfirmCategoryPriceCell(int row, const QString& text, const QString& cellAbove) {
  // Row 1 has no cell above, so "+" there goes on to the filter below and comes back empty.
  if (row > 1 && text == QLatin1String("+")) return cellAbove;
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  const QChar first = trimmed[0];
  return (first >= QLatin1Char('1') && first <= QLatin1Char('5')) || first == QLatin1Char('7') ? trimmed : QString();
}

void SetCategoryPriceListFromCells(const QStringList& cells) {
  auto& entries = CategoryPriceLists().Entries;
  int last = 0;
  for (int r = 1; r <= kCategoryPriceEntries && r <= cells.size(); ++r)
    if (core::IsFilled(cells[r - 1])) last = r;
  bool hadError = false;
  // All 250 entries are rewritten, so a row left unfilled or absent from the grid becomes 0
  // instead of keeping its loaded value.
  for (int r = 1; r <= kCategoryPriceEntries; ++r)
    entries[std::size_t(r)] =
        r <= last && core::IsFilled(cells[r - 1]) ? core::TextToIntFlag(cells[r - 1], hadError) : 0;
  core::ReportNumericErrors(hadError, QStringLiteral("Listini"));
}

void InstallCategoryPriceListEditor(CategoryPriceListEditor* editor) { gCategoryPriceEditor = editor; }

void ShowCategoryPriceList(int clientCode, const QString& clientName) {
  if (!ValidCategoryPriceClient(clientCode) || !core::CheckModuleAccess(1, false, true)) return;
  LoadCategoryLists(false);
  // Loaded even when this client is already in memory, so the window starts from what the file
  // holds.
  LoadCategoryPriceList(clientCode);
  if (gCategoryPriceEditor != nullptr) gCategoryPriceEditor->run({.clientCode = clientCode, .clientName = clientName});
}

}  // namespace masters
