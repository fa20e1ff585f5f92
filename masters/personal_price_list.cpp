// The personal price list window's logic: rows from and to the client's list, markups, the
// proposed prices and the ".Lac" files; ShowPersonalPriceList runs the window per client.
#include "masters/personal_price_list.h"

#include <QHash>

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/line_pricing.h"
#include "masters/customer_price_list.h"
#include "masters/masters_services.h"
#include "masters/search.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"

namespace masters {

// Turns a client's stored prices into text rows for a grid, applies the edits made there and turns
// the rows back into the stored list. ShowPersonalPriceList checks the access rights;
// ShowOneClient then takes a lock, loads the shared CustomerPrices() list, hands its rows to the
// installed dialog and saves what comes back. Description, cost and markup are not part of the
// stored list: they are worked out again from the articles archive. PriceListShown is set anew for
// the client shown and decides the price a newly chosen article gets.
PersonalPriceListState& PersonalPriceList() { return core::StateOf<PersonalPriceListState>(); }

namespace personal_price_list {

PersonalPriceListDialog* gPersonalPriceDialog = nullptr;
// Predefined field numbers of an article. ProposedPersonalPrice counts on from kArtPrice1, so
// prices 1 to 5 must stay consecutive, fields 6 to 10.
constexpr int kArtCode = 1;
constexpr int kArtDescription = 3;
constexpr int kArtPrice1 = 6;
constexpr int kArtLastCost = 28;
constexpr int kClientPriceList = 21;
constexpr int kPriceListModule = 12;
// WriteArticleListFile writes one line for each column from kPpCode to kPpMarkup, 1 to 7. Adding a
// column between them changes this number and shifts the rows of files already written.
constexpr int kLacLinesPerRow = 7;

int PersonalSalePriceCode() { return core::SystemData().SalePriceFormat; }
int PersonalCostCode() { return core::SystemData().PurchaseCostFormat; }

}  // namespace personal_price_list

using namespace personal_price_list;

PersonalPriceRow EmptyPersonalPriceRow() { return PersonalPriceRow(kPpColumnCount); }

int LastFilledPersonalPriceRow(const PersonalPriceRows& rows) {
  // Goes up from the bottom and stops at the first text found. Column 0 is not looked at, so a row
  // holding nothing else counts as empty; value() gives an empty text where a row is too short.
  for (int i = int(rows.size()) - 1; i >= 0; --i)
    for (int c = kPpCode; c < kPpColumnCount; ++c)
      if (core::IsFilled(rows[i].value(c))) return i;
  return -1;
}

QString ComputePersonalPriceMarkup(const PersonalPriceRow& row) {
  const double cost = core::TextToFloatDef0(row.value(kPpCost), PersonalCostCode());
  // The markup divides by the cost, so a zero cost is answered here with a markup of 0.
  if (core::IsZero(cost))
    return core::FormatNumber(core::SystemData().PercentMinusFormat, false, 0) + QStringLiteral(" %");
  const double net = core::TextToFloatDef0(row.value(kPpPrice), PersonalSalePriceCode()) *
                     documents::GetDiscountTextFactor(row.value(kPpCode), row.value(kPpDiscount));
  // The markup is on the discounted price: net 120 against cost 100 gives 20, net 80 gives -20.
  return core::FormatNumber(core::SystemData().PercentMinusFormat, false, (net - cost) * 100 / cost) +
         QStringLiteral(" %");
}

void RefreshPersonalPriceRow(PersonalPriceRow& row) {
  // A short row gains empty cells, so the indexed writes below stay in range.
  row.resize(kPpColumnCount);
  storage::PuntElem article = core::IsFilled(row[kPpCode]) ? documents::FindArticle(row[kPpCode], 1) : nullptr;
  // Only what comes from the article is cleared; the price, discount and date belong to the client
  // and stay.
  if (article == nullptr) {
    row[kPpDescription].clear();
    row[kPpCost].clear();
    row[kPpMarkup].clear();
    return;
  }
  storage::PArchivio a = storage::ArticlesArchive();
  row[kPpDescription] = storage::GetElementPredefinedFieldValue(a, article, kArtDescription);
  row[kPpCost] = core::FormatNumber(PersonalCostCode(), true, documents::GetArticleNumericField(article, kArtLastCost));
  // Comes last, as the markup reads the cost just written.
  row[kPpMarkup] = ComputePersonalPriceMarkup(row);
}

PersonalPriceRows PersonalPriceRowsFromList() {
  PersonalPriceRows rows;
  for (const CustomerPriceEntry& e : CustomerPrices().Entries) {
    PersonalPriceRow row = EmptyPersonalPriceRow();
    row[kPpCode] = e.code;
    row[kPpPrice] = core::FormatNumber(PersonalSalePriceCode(), false, e.price);
    row[kPpDiscount] = documents::FormatDiscountText(e.discount1, e.discount2, e.discount3);
    row[kPpDate] = core::DateText(e.day, e.month, e.year);
    // Needs the code, price and discount set above: the code finds the article, the other two
    // enter the markup.
    RefreshPersonalPriceRow(row);
    rows.append(row);
  }
  return rows;
}

void PersonalPriceRowsToList(PersonalPriceRows rows) {
  // The rows are a copy, so this tidying does not reach the caller's grid. It must come before the
  // map is filled, or " ab1" and "AB1" would pass for two codes.
  for (PersonalPriceRow& row : rows) {
    row.resize(kPpColumnCount);
    row[kPpCode] = core::UpperText(row[kPpCode].trimmed());
  }
  // The last occurrence of a code wins: earlier rows with the same code are dropped.
  QHash<QString, int> lastRowOfCode;
  // A later index overwrites an earlier one: codes A, B, A in rows 0, 1, 2 leave A at 2 and B at
  // 1, so row 0 is skipped below.
  for (int i = 0; i < rows.size(); ++i)
    if (core::IsFilled(rows[i][kPpCode])) lastRowOfCode[rows[i][kPpCode]] = i;
  // The shared list is rebuilt from nothing, so a row removed from the grid also leaves the list.
  ClearCustomerPriceList();
  bool hadError = false;
  for (int i = 0; i < rows.size(); ++i) {
    const PersonalPriceRow& row = rows[i];
    if (core::IsBlank(row[kPpCode]) || lastRowOfCode.value(row[kPpCode]) != i) continue;
    CustomerPriceEntry e;
    InitCustomerPriceEntry(e);
    e.code = row[kPpCode].left(kCustomerPriceCodeLength);
    // A blank price is stored as 0 and is not an error.
    e.price =
        core::IsBlank(row[kPpPrice]) ? 0 : core::TextToFloatFlag(row[kPpPrice], PersonalSalePriceCode(), hadError);
    qint32 sc2 = 0, sc3 = 0;
    documents::ParseDiscountText(e.code, row[kPpDiscount], e.discount1, sc2, sc3);
    e.discount2 = ClampStoredDiscount(sc2);
    e.discount3 = ClampStoredDiscount(sc3);
    if (core::IsFilled(row[kPpDate])) {
      quint16 d = 0, m = 0, y = 0;
      // A date that cannot be parsed leaves the entry with its initial date; the row itself is
      // still kept.
      if (core::ParseDateText(row[kPpDate].trimmed(), d, m, y)) {
        e.day = d;
        e.month = m;
        e.year = y;
      } else {
        hadError = true;
      }
    }
    CustomerPrices().Entries.append(e);
  }
  // One flag gathers the errors of all the rows, so the user is told once and after the list is
  // complete.
  core::ReportNumericErrors(hadError, QString());
}

QString ProposedPersonalPrice(storage::PuntElem article, int priceListShown) {
  if (article == nullptr) return {};
  int field = kArtPrice1;
  // Outside mode 3, list 2 gives field 7, list 5 field 10 and list 7 the last cost. A number
  // outside 1 to 7, such as the 0 of a client with no list set, falls back to price 1.
  if (documents::DocParams().DocLineDiscountMode != 3) {
    if (priceListShown == 6) return {};
    if (priceListShown >= 2 && priceListShown <= 5) field = kArtPrice1 + priceListShown - 1;
    if (priceListShown == 7) field = kArtLastCost;
  }
  return core::FormatNumber(field == kArtLastCost ? PersonalCostCode() : PersonalSalePriceCode(), true,
                            documents::GetArticleNumericField(article, field));
}

void FillPersonalPriceRow(PersonalPriceRow& row, storage::PuntElem article, int priceListShown) {
  // The row is replaced whole: a discount or date typed before the article was chosen is lost.
  row = EmptyPersonalPriceRow();
  storage::PArchivio a = storage::ArticlesArchive();
  row[kPpCode] = storage::GetElementPredefinedFieldValue(a, article, kArtCode).trimmed();
  // Set before the refresh, which works the markup out from this price.
  row[kPpPrice] = ProposedPersonalPrice(article, priceListShown);
  RefreshPersonalPriceRow(row);
}

void FillPersonalPriceRowsFromChosenArticles(PersonalPriceRows& rows, int at, int priceListShown) {
  storage::PArchivio articles = storage::ArticlesArchive();
  bool withoutCode = false;
  // Rows from `at` down are overwritten and the list grows when they run past its end: three
  // articles put at 4 in a list of 5 rows fill rows 4, 5 and 6.
  for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    while (rows.size() <= at) rows.append(EmptyPersonalPriceRow());
    FillPersonalPriceRow(rows[at], e, priceListShown);
    // Only noted here, so that one warning follows the whole run instead of one per article.
    withoutCode = withoutCode || rows[at][kPpCode].isEmpty();
    ++at;
  }
  if (withoutCode)
    core::ShowWarning(storage::GetElementNameSingular(articles) +
                      QStringLiteral(" senza codice. Non verranno effettuate le movimentazioni di magazzino per "
                                     "questo articolo."));
}

namespace personal_price_list {

storage::PuntElem FirstSelectedArticle() {
  for (storage::PuntElem e = storage::ArticlesArchive()->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) return e;
  return nullptr;
}

// The article of a typed code: the code as typed (a weighed barcode trimmed), else the search.
storage::PuntElem ArticleOfTypedCode(const QString& code) {
  // The article found is read back from the archive's current element, so nothing may move PElemtr
  // between the two lines.
  if (documents::FindArticleForCode(documents::TrimVariableWeightBarcode(code)))
    return storage::ArticlesArchive()->PElemtr;
  // The search can leave several articles marked; the first in list order is the one used.
  if (SearchArchiveByCode(storage::ArticlesArchive(), code, true, false)) return FirstSelectedArticle();
  return nullptr;
}

}  // namespace personal_price_list

void CommitPersonalPriceCell(PersonalPriceRow& row, int column, bool belowFirstRow, const QString& above) {
  row.resize(kPpColumnCount);
  QString& cell = row[column];
  // In the first row a "+" stays as typed, since there is no cell above it to copy.
  cell = belowFirstRow && cell == QLatin1String("+") ? above : cell.trimmed();
  storage::PuntElem article = nullptr;
  // The blank description is what marks a row as new. Retyping the code of a row that already has
  // one changes that cell alone and brings no other article.
  if (column == kPpCode && core::IsFilled(cell) && core::IsBlank(row[kPpDescription]))
    article = ArticleOfTypedCode(cell);
  else if (column == kPpDescription && core::IsFilled(cell) && core::IsBlank(row[kPpCode]) &&
           SearchArchiveByCode(storage::ArticlesArchive(), cell, false, false))
    article = FirstSelectedArticle();
  if (article != nullptr) {
    FillPersonalPriceRow(row, article, PersonalPriceList().PriceListShown);
    // FillPersonalPriceRow has replaced the whole row, so `cell` refers to a text that is gone.
    // Nothing below may run after it.
    return;
  }
  if (column == kPpPrice) cell = core::NormalizeNumberText(cell, PersonalSalePriceCode());
  if (column == kPpCost) cell = core::NormalizeNumberText(cell, PersonalCostCode());
  if (column == kPpDate) cell = core::NormalizeDateField(cell);
  // A markup typed by hand is overwritten at once by the computed one, so it cannot be used to set
  // the price.
  if (column == kPpPrice || column == kPpDiscount || column == kPpCost || column == kPpMarkup)
    row[kPpMarkup] = ComputePersonalPriceMarkup(row);
}

void NextPersonalPriceCell(int& row, int& column) {
  if (column == kPpCode) {
    column = kPpPrice;
  } else if (column + 1 < kPpColumnCount) {
    ++column;
  } else {
    // The row is not held to the size of the grid: from the last row it comes out one past the
    // end.
    ++row;
    column = kPpCode;
  }
}

int PersonalPriceColumnFormat(int column) {
  const core::SystemDataState& sd = core::SystemData();
  switch (column) {
    case kPpPrice: return sd.SalePriceFormat;
    case kPpDiscount: return sd.PercentPlusFormat;
    case kPpCost: return sd.PurchaseCostFormat;
    default: return 0;
  }
}

QSet<int> PersonalPriceTextColumns() { return {kPpCode, kPpDescription, kPpDate}; }

int DarkerWindowsColour(int colour) {
  int out = 0;
  // Each of the three colour bytes loses 0x18 and stops at 0: white 0x00FFFFFF becomes 0x00E7E7E7.
  // Without the stop a dark byte would go negative and spoil its neighbours.
  for (int shift : {0, 8, 16}) out |= std::max(((colour >> shift) & 0xFF) - 0x18, 0) << shift;
  return out;
}

PriceCellColours PersonalPriceCellColours(int row, int column, const QString& text) {
  // Windows colour values hold red in the lowest byte and blue in the third, the reverse of the
  // usual RGB notation.
  constexpr int kNavy = 0x00800000, kMaroon = 0x00000080, kRed = 0x000000FF, kGreen = 0x00008000;
  PriceCellColours c;
  c.background = row % 2 == 0 ? 0x00FFFFFF : core::SystemData().SalesGridColor;
  // Follows the choice of the row's background, so the column is darker in both row shades.
  if (column == kPpPrice) c.background = DarkerWindowsColour(c.background);
  switch (column) {
    case kPpCode:
    case kPpDescription: c.text = kNavy; break;
    case kPpPrice: c.text = kMaroon; break;
    case kPpDiscount: c.text = kRed; break;
    // The sign is read from the text, so a markup of 0 is green.
    case kPpMarkup: c.text = text.trimmed().startsWith(QLatin1Char('-')) ? kRed : kGreen; break;
    default: break;
  }
  return c;
}

bool WriteArticleListFile(const QString& path, const PersonalPriceRows& rows) {
  QStringList lines;
  const int last = LastFilledPersonalPriceRow(rows);
  for (int i = 0; i <= last; ++i) {
    // A row with a description but no code is not written, so it does not come back on reading.
    if (core::IsBlank(rows[i].value(kPpCode))) continue;
    // The reader counts seven lines to a row: a line break left inside a cell would shift
    // everything after it.
    for (int c = kPpCode; c <= kPpMarkup; ++c) lines << core::TrimThenRemoveControls(rows[i].value(c));
  }
  return core::WriteTextLines(path, lines);
}

bool ReadArticleListFile(const QString& path, PersonalPriceRows& rows) {
  QStringList lines;
  // Read before the rows are touched, so a failed read leaves the grid as it was.
  if (!core::ReadTextLines(path, lines)) return false;
  // Empty rows at the end are cut first, or the file's rows would land below them.
  rows = rows.mid(0, LastFilledPersonalPriceRow(rows) + 1);
  // Only whole groups are taken: 16 lines give two rows and the last two lines are ignored.
  for (int at = 0; at + kLacLinesPerRow <= lines.size(); at += kLacLinesPerRow) {
    PersonalPriceRow row = EmptyPersonalPriceRow();
    // The texts go in as the file has them; cost and description are not looked up again here.
    for (int c = 0; c < kLacLinesPerRow; ++c) row[kPpCode + c] = lines[at + c];
    rows.append(row);
  }
  return true;
}

void InstallPersonalPriceListDialog(PersonalPriceListDialog* dialog) { gPersonalPriceDialog = dialog; }

namespace personal_price_list {

// One client's list shown; true when saved.
bool ShowOneClient(storage::PArchivio clients, storage::PuntElem client, bool readOnly) {
  const QString lockName = storage::MakeElementFileName(QStringLiteral("LisPer"), clients->TipoArc7, client->CodiceInt);
  // The lock is a local of this function, so it spans the load, the time the window is open and
  // the save. Narrowing its scope would let another user's change be overwritten.
  core::ArchiveFileLock lock(lockName, QStringLiteral("Listini Personalizzati"));
  if (!lock) return false;
  LoadCustomerPriceList(client->CodiceInt, true);
  // Set before the dialog runs, because CommitPersonalPriceCell reads it for articles typed in the
  // window.
  PersonalPriceList().PriceListShown =
      core::TextToIntDef0(storage::GetElementPredefinedFieldValue(clients, client, kClientPriceList));
  PersonalPriceListRequest request;
  request.clients = clients;
  request.client = client;
  request.caption = QStringLiteral("Listino Personalizzato di: ") + storage::GetNameAndTown(clients, client);
  request.rows = PersonalPriceRowsFromList();
  request.readOnly = readOnly;
  const PersonalPriceListAnswer answer = gPersonalPriceDialog->run(request);
  // Read-only has the last word: even if the dialog answers saved, nothing is written.
  PersonalPriceList().Saved = answer.saved && !readOnly;
  if (!PersonalPriceList().Saved) return false;
  PersonalPriceRowsToList(answer.rows);
  return SaveCustomerPriceList(client->CodiceInt);
}

}  // namespace personal_price_list

bool ShowPersonalPriceList(storage::PArchivio clients, storage::PuntElem element, bool direct) {
  // Reset before the checks, so an early return does not leave the answer of an earlier call.
  PersonalPriceList().Saved = false;
  if (clients == nullptr || gPersonalPriceDialog == nullptr) return false;
  const int clientsModule = core::GetArchiveAccessModule(clients->TipoArc7);
  if (!core::CheckModuleAccess(kPriceListModule, false, true) || !core::CheckModuleAccess(clientsModule, false, true))
    return false;
  // Seen by a user who may not change the warehouse or the clients, the lists are only looked at.
  const bool readOnly = !core::ModuleAllowsChange(kPriceListModule) || !core::ModuleAllowsChange(clientsModule);
  bool saved = false;
  if (direct) {
    if (element != nullptr) saved = ShowOneClient(clients, element, readOnly);
  } else if (SelectArchiveElements(clients, QStringLiteral("Il listino personalizzato del Cliente ..."))) {
    for (storage::PuntElem e = clients->PE; e != nullptr; e = e->Psucc) {
      if (!e->ValidoSel) continue;
      saved = ShowOneClient(clients, e, readOnly);
      if (!saved) break;  // the next client is shown only after a save
    }
  }
  // Leaves no client's prices behind in the shared list, whether or not they were saved.
  ClearCustomerPriceList();
  return saved;
}

}  // namespace masters
