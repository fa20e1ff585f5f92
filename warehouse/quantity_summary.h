#pragma once
// The quantities of one article ("Riepilogo Quantità" and the availability note after its
// stock) and the rule for the quantity to order of under-stock articles.
#include <QString>
#include <functional>

#include "masters/under_stock_rule.h"
#include "storage/archive_types.h"

namespace warehouse {

// How the quantity to order of each under-stock article is computed.
using UnderStockRule = masters::UnderStockRule;

// The texts of the shown article, as stored in its record.
struct QuantitySummaryTexts {
  QString stock;      // "Quantità Attuale" (22)
  QString arrival;    // "Quantità in Arrivo" (49)
  QString committed;  // "Quantità Impegnata" (47)
  QString available;  // "Quantità Disponibile" (68)
  QString article;    // its description (3)
};
QuantitySummaryTexts& QuantityTexts();

enum QuantityField : int { kQtyStock = 22, kQtyCommitted = 47, kQtyArrival = 49, kQtyAvailable = 68 };

// The texts of the article (all empty for none).
void FillQuantitySummaryTexts(storage::PuntElem article);
// " (+arrival-committed=available)": a sign is added unless the text carries its own "-";
// empty when no available quantity is known.
QString FormatAvailableQuantityNote(const QuantitySummaryTexts& texts);

// One row of the summary: the value and the archive's name of the field, in its colour.
struct QuantityRow {
  QString value;
  QString name;
  int colour = 0;      // 0x00BBGGRR
  int nameColour = 0;  // a shade darker
};
QList<QuantityRow> QuantitySummaryRows(const QuantitySummaryTexts& texts);

// The dialog "Calcolo Quantità per gli articoli Sottoscorta": its last state, restored and saved
// as six "|"-terminated fields (field, rule, value text, factor text, "S"/"N" twice).
struct UnderStockDialog {
  int articles = 0;  // the selected under-stock articles
  int field = 0;     // 1..field count, 0 none
  int rule = 0;
  QString valueText;
  QString factorText;
  bool multiply = false;
  bool subtract = false;
};
UnderStockDialog ReadUnderStockDialogState(const QString& state);
QString WriteUnderStockDialogState(const UnderStockDialog& dialog);
// "Un solo Articolo risulta sottoscorta" / "<n> Articoli risultano sottoscorta".
QString UnderStockCountText(int count);
QString UnderStockSubtractCaption();
// The articles archive's fields as the combo lists them: the number (two digits at least),
// two blanks and the name.
QStringList UnderStockFieldItems();
// The confirmed dialog stored in the settings and given as the rule; a bad number is shown and
// read as 0.
UnderStockRule ConfirmUnderStockDialog(const UnderStockDialog& dialog);

// The windows, installed by the forms: "Riepilogo Quantità" over the shown texts, and the
// under-stock rule dialog (true on "OK", the dialog as left). Not installed: cancelled.
struct QuantityDialogs {
  std::function<void(const QuantitySummaryTexts& texts)> showSummary;
  std::function<bool(UnderStockDialog& dialog)> chooseUnderStockRule;
};
QuantityDialogs& InstalledQuantityDialogs();

}  // namespace warehouse
