#pragma once
// The choice of the price list that lines are priced from (or, when the line discount works by
// bands, of the discount band): by a row of the parties' price-list table or by one of a fixed
// list of choices whose names the user edits on the spot. The caller applies the choice.
#include <QList>
#include <QString>
#include <QStringList>

namespace masters {

inline constexpr int kPartyDiscountChoice = -1;     // "Campo Sconto dell'anagrafica "
inline constexpr int kPriceListChoiceButtons = 11;  // "1°" .. "10°" and the party discount

// The ten names of the choices (the customisation parameters' PriceListChoice lines).
QStringList PriceListNames();
void SetPriceListNames(const QStringList& names);

// The rows of the parties' price-list table (value table of predefined field 21): number, name.
struct PriceListTableRow {
  QString number;
  QString name;
};
QList<PriceListTableRow> LoadPriceListTable(bool clients);

// The button (0..10, 10 the party discount) of a choice; -1 when it has none.
int PriceListChoiceButton(int choice);
// The choice of a checked button on the list page: 2..10 by button, -1 the party discount; 1
// when none of those is checked.
int PriceListChoiceOfButton(int checkedButton);
// The table page's choice from the current row's "N." text; keeps current when the row is
// empty or holds 0; a text that is no number gives "Valore numerico errato (" + text + ")".
int PriceListChoiceOfTableRow(const QString& numberText, int current);

struct PriceListChoiceRequest {
  int choice = 1;
  bool offerReprice = false;
  bool bandMode = false;
  bool clients = true;
};
struct PriceListChoiceAnswer {
  bool confirmed = false;
  bool tablePage = true;
  int tableRowNumber = -1;  // current row of the table page below the title (0-based), -1 none
  QString tableRowText;     // its "N." text
  int checkedButton = -1;   // list page
  QStringList names;        // the ten edits
  bool reprice = false;     // the check box ticked
};
class PriceListChoiceDialog {
 public:
  virtual ~PriceListChoiceDialog() = default;
  virtual PriceListChoiceAnswer run(const PriceListChoiceRequest& request) = 0;
};
void InstallPriceListChoiceDialog(PriceListChoiceDialog* dialog);  // not owned

// Applies a confirmed answer: the remembered page, the names and the new choice.
int ApplyPriceListChoiceAnswer(const PriceListChoiceAnswer& answer, int choice);
bool ChoosePriceList(bool& reprice, int& choice, bool bandMode, bool clients);

}  // namespace masters
