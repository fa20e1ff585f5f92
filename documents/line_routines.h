#pragma once
// Routines on the lines of the current document shared by the entry forms, the retail sale,
// the imports and the exports: the net line amount, the promotional price, the locked-total
// kind, the removal of empty lines, column colours and warnings about master data.
#include <QString>

#include "core/state.h"
#include "documents/document_records.h"
#include "storage/archive_types.h"

namespace documents {

struct LineChain;

struct LineRoutinesState {
  bool PromotionApplied = false;  // the last ApplyPromotionalPrice took the promotional price
};
LineRoutinesState& LineRoutines();

// Importo3 := 0 for a free-gift line, else discount factor x PRZ x QTA1; returns it.
double ComputeLineAmount(ARTC* node);
// The same amount of a line record, leaving the line as it is; of a line of the current
// document, or of a document of the year given.
double LineAmount(const Rec_DettFatt2v& line);
double LineAmount(const Rec_DettFatt2v& line, int documentYear);
// The discount new lines of a document kind start with, numbered as the document parameter
// DocLineDiscountMode stores it ("Nel dettaglio usa lo sconto").
enum class LineDiscountMode : int {
  None = 0,               // "nessuno"
  Header = 1,             // "della testata"
  Articles = 2,           // "degli articoli"
  Bands = 3,              // "a fasce"
  QuantityOnArticle = 4,  // "per quantità su articolo"
  FixedQuantities = 5,    // "per quantità fisse"
};
// The stored number as a mode; an unknown number gives the lines no discount.
LineDiscountMode LineDiscountModeFromNumber(int number);
// The mode in force with the header's price list: bands need one, so with none (-1) the
// header's discount applies.
LineDiscountMode GetEffectiveLineDiscountMode(LineDiscountMode mode, int priceList);
// The total-locking choices of a document, named at each call.
struct TotalLockChoices {
  bool lockTotals = false;   // totals frozen
  bool centOnVat = false;    // a cent added to tax and total
  bool centApplied = false;  // ... always, not only on a total ending in 99 cents
};
// The header's total lock (TpBloccaTot) as stored: none, the totals frozen as typed, the VAT cent
// added, the VAT cent added when the total ends in ,99.
inline constexpr int kTotalNotLocked = 0;
inline constexpr int kTotalFrozen = 1;
inline constexpr int kTotalCentAdded = 2;
inline constexpr int kTotalCentWhenNinetyNine = 3;
int LockedTotalKind(TotalLockChoices choices);
// A customer order with production on and the station's "Stampato" meaning "In Produzione".
bool IsProductionOrderDocument();
bool IsProductionOrderKind(int kind);
bool HasLineWithQuantityWithoutPrice();
// The lines DeleteEmptyLines drops, numbered as the editor's menu commands name them.
enum class EmptyLineRule : int {
  CodedZeroQuantity = 1,    // a code and zero quantity
  UncodedZeroQuantity = 2,  // no code and zero quantity
  Blank = 3,                // no code and no description
};
bool DeleteEmptyLines(EmptyLineRule rule, bool report);
// The same in the lines given (a document held as a value), silently; how many went.
int DeleteEmptyLinesIn(LineChain lines, EmptyLineRule rule);
// period "dd/mm/yyyy dd/mm/yyyy": the promotional price inside it when lower and positive.
QString ApplyPromotionalPrice(const QString& period, const QString& normalPrice, const QString& promoPrice);
QString TakeThirdBarField(const QString& text);

int GetFieldColour(storage::PArchivio archive, int predefined, int defaultColour, bool darker);
int GetArticleFieldColour(int predefined, int defaultColour, bool darker);
bool UsesSizeColourEntry();
// The value picked from the table of the article field (predefined) behind a detail column,
// under the title: the field's own table, for sizes and colours per category (the leading
// number of lineData, the line's category) when the tables go by category; without one the
// column's own table "TabDett_" + the archive field number. Empty, and no table opened, when the
// articles archive lacks the field; core::ValueTables().TableChoiceMade tells a choice.
QString PickDetailColumnTableValue(const QString& title, const QString& lineData, int predefinedField,
                                   const QString& initial);

void WarnArticleNotInMasterFile(const QString& code, const QString& description);
void WarnClientWithoutTaxIds(bool ask);
// The same for a header of the kind given.
void WarnClientWithoutTaxIdsOf(int kind, const Rec_TestFatt2v& h, bool ask);

}  // namespace documents
