#pragma once
// The personal price list window's logic: its grid of articles (code, description, price,
// discount, date, cost, markup), the grid turned into the client's list and back, the markup,
// the proposed price of a chosen article and the ".Lac" article list files.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "masters/price_tables.h"
#include "storage/archive_types.h"

namespace masters {

enum PersonalPriceColumn {
  kPpNumber,
  kPpCode,
  kPpDescription,
  kPpPrice,
  kPpDiscount,
  kPpDate,
  kPpCost,
  kPpMarkup,
  kPpColumnCount
};
using PersonalPriceRow = QStringList;               // kPpColumnCount texts
using PersonalPriceRows = QList<PersonalPriceRow>;  // row 0 of the window is its title: not here

inline constexpr int kPersonalPriceExtraRows = 300;

struct PersonalPriceListState {
  int PriceListShown = 1;  // 1-5 the article's prices, 6 none, 7 the last cost
  bool Saved = false;
};
PersonalPriceListState& PersonalPriceList();

PersonalPriceRow EmptyPersonalPriceRow();
int LastFilledPersonalPriceRow(const PersonalPriceRows& rows);  // index, -1 when none

// The loaded list as rows: code, price, discount, date, then the article's description, cost
// and markup.
PersonalPriceRows PersonalPriceRowsFromList();
// Description and cost from the articles archive (cleared when the code is not found), markup.
void RefreshPersonalPriceRow(PersonalPriceRow& row);
QString ComputePersonalPriceMarkup(const PersonalPriceRow& row);
// The grid as the client's list: upper-case codes, the last occurrence of a code wins; bad
// numbers and dates reported once ("Dati numerici errati").
void PersonalPriceRowsToList(PersonalPriceRows rows);
// The price proposed for an article by the list shown (1-5 prices 1-5, 6 none, 7 last cost;
// always price 1 with the band discount mode).
QString ProposedPersonalPrice(storage::PuntElem article, int priceListShown);
// A chosen article put in a row.
void FillPersonalPriceRow(PersonalPriceRow& row, storage::PuntElem article, int priceListShown);
// "Ricerca": the articles chosen in the search (ValidoSel) fill the rows from `at` down; one
// without a code is told of, as it cannot be kept in the list.
void FillPersonalPriceRowsFromChosenArticles(PersonalPriceRows& rows, int at, int priceListShown);

// An edited cell committed: "+" below the first row takes the cell above, any other text is
// trimmed; a code typed with no description brings its article (found for the code, else
// searched by code), a description typed with no code the article searched by description;
// price and cost take their formats, the date its form; the markup follows price, discount,
// cost and markup.
void CommitPersonalPriceCell(PersonalPriceRow& row, int column, bool belowFirstRow, const QString& above);
// Enter: the next column, from the code straight to the price; from the last column the code
// of the next row. Rows and columns of the grid (0 the first row under the titles).
void NextPersonalPriceCell(int& row, int& column);

// "Modifica dati colonna": the format of the column (price, discount with the increasing
// percent, cost; the others integer) and the columns edited as texts.
int PersonalPriceColumnFormat(int column);
QSet<int> PersonalPriceTextColumns();

// The colours of a cell, Windows colour values: rows alternate white and the sales grid colour,
// the price column a little darker; code and description navy, price maroon, discount red,
// markup green or red when negative. The current cell and row are the grid painter's.
PriceCellColours PersonalPriceCellColours(int row, int column, const QString& text);
int DarkerWindowsColour(int colour);

// ".Lac": seven lines per filled row (columns 1 to 7); false when the file cannot be written.
bool WriteArticleListFile(const QString& path, const PersonalPriceRows& rows);
// Appends the file's rows after the last filled row; false when it cannot be read.
bool ReadArticleListFile(const QString& path, PersonalPriceRows& rows);

// The window on one client.
struct PersonalPriceListRequest {
  storage::PArchivio clients = nullptr;
  storage::PuntElem client = nullptr;
  QString caption;
  PersonalPriceRows rows;
  bool readOnly = false;  // the user may only look at the list: it is never saved
};
struct PersonalPriceListAnswer {
  bool saved = false;
  PersonalPriceRows rows;
};
class PersonalPriceListDialog {
 public:
  virtual ~PersonalPriceListDialog() = default;
  virtual PersonalPriceListAnswer run(const PersonalPriceListRequest& request) = 0;
};
void InstallPersonalPriceListDialog(PersonalPriceListDialog* dialog);  // not owned

// Shows the list of the element (direct) or of each client chosen in the search; true when the
// last list shown was saved.
bool ShowPersonalPriceList(storage::PArchivio clients, storage::PuntElem element, bool direct);

}  // namespace masters
