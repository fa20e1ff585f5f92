#pragma once
// The document parameters shown by the controls of their form: filling the controls, reading
// them back on "OK", the captions that follow the kind and the archives, and the rules that
// show, hide and enable controls as the choices change.
#include <QString>
#include <QStringList>
#include <array>

namespace documents {
struct DocumentParameters;
}

namespace entry {

class ParameterControlSet;

// What the form depends on besides the parameters, read from the program's state when the form
// opens (CurrentParameterFormContext) and passed on.
struct ParameterFormContext {
  int kind = 1;
  bool eInvoiceKind = false;
  bool salesKind = true;
  bool goodsDestination = true;
  bool cashVatScheme = false;
  bool pecStep = false;
  bool cashBookCostCentres = false;  // cash book module on and cost centres in it
  bool transferUsesTargetParams = true;
  bool articlesHaveConai = false;
  bool severalSeries = false;
  bool reservedCommands = false;
  QString articleElementName = QStringLiteral("articolo");
  QString articlesPluralName = QStringLiteral("articoli");
  QString returnDocumentName = QStringLiteral("Nota di Credito");
  QString fulfilledLabel = QStringLiteral("Evasi");
  QString stampLabel = QStringLiteral("Spese bolli");
  QString otherExpensesLabel = QStringLiteral("Spese varie");
  QString transportLabel = QStringLiteral("Trasporto");
  QStringList categoryCaptions;  // lists 6, 3, 4, 5
  int totalsFormat = 12;
  int vatRateFormat = 14;
  int percentPlusFormat = 14;
  int quantityFormat = 14;
};
ParameterFormContext CurrentParameterFormContext(int kind);
// The caption of the warehouse of new lines from its stored code (its index, plus 1000 when not
// active): "Attivo: " + its name, or "--> Nessun Magazzino Attivo <--".
QString WarehouseCaption(int warehouseCode);

inline constexpr char kStandardColumnOrder[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr int kDetailColumnCount = 20;
// The detail columns A..T: fixed names, the category lists, the additional columns' titles.
QStringList DetailColumnNames(const ParameterFormContext& context, const std::array<QString, 6>& extraColumnNames);
// The order shown: the custom order when set and long enough, else the standard one.
QString ShownColumnOrder(bool custom, const QString& order);

// The captions of a kind (once, when the form opens).
void SetKindCaptions(ParameterControlSet& controls, const ParameterFormContext& context);
// Every control from the parameters (on opening, after "Importa" and "Ripristina"); the rules
// are applied after.
void FillParameterControls(ParameterControlSet& controls, const documents::DocumentParameters& p,
                           const std::array<QString, 6>& extraColumnNames, const ParameterFormContext& context);
// On "OK": every control back into the parameters. A bad number is stored as 0 and reported
// once ("Dati numerici errati"); false then.
bool ReadParameterControls(const ParameterControlSet& controls, documents::DocumentParameters& p,
                           std::array<QString, 6>& extraColumnNames, const ParameterFormContext& context);
// The visibility and enabling rules; run on opening and after every change of a choice.
void ApplyVisibilityRules(ParameterControlSet& controls, const ParameterFormContext& context,
                          bool storedDdtMovesLikeInvoice);

// Button4: inverts "Magazzino" and gives its value to the other postings where shown.
void TogglePostings(ParameterControlSet& controls, const ParameterFormContext& context);
// The recolouring of the module edits: the default module is the first ticked one (0 none).
int DefaultPrintModuleShown(const ParameterControlSet& controls);
// A number edit left by the cursor: rewritten in its format when valid; false (text kept) after
// "Valore numerico errato (text)" when not.
bool NormalizeNumberEdit(ParameterControlSet& controls, const QString& name, const ParameterFormContext& context);
// The labels of the quantity discount groups for the "Gruppi" choice (0 two ... 2 four).
QStringList QuantityGroupLabels(int groupsChoice);

// The column order grid: moves of the current row (1..n) and the standard order.
void MoveColumnOrderRow(ParameterControlSet& controls, int row, int step);
void RestoreStandardColumnOrder(ParameterControlSet& controls, const ParameterFormContext& context,
                                const std::array<QString, 6>& extraColumnNames);

}  // namespace entry
