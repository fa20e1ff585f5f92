#pragma once
// "Parametri Vendita al Dettaglio": the values its window edits, what its controls show and read
// back, its pages and search, the column clipboard shared with the document parameters, and the
// line-entry settings that a loaded retail set replaces.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "retail/retail_parameters.h"

namespace retail {

inline constexpr int kRetailParametersModule = 17;
inline constexpr int kRetailColumnCount = 19;  // the sale line's fields A..S
inline constexpr char kDefaultColumnLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The pages of the window (tree order), with their help files in utilita\vendita.
enum RetailParametersPage {
  kPageAutomatic = 10,
  kPageCustomise = 20,
  kPagePayments = 21,
  kPageColumns = 22,
  kPageOperators = 30
};
struct RetailParametersPageNode {
  QString text;
  int page = 0;
  std::vector<RetailParametersPageNode> children;
};
std::vector<RetailParametersPageNode> RetailParametersTree();
QString RetailParametersHelpFile(int page);  // "utilita\vendita\automatismi_vdett.html" ...

// What the window edits: the set and the operators, put back only on "OK".
struct RetailParametersDraft {
  bool readOnly = false;  // opened by a user who may only look at the parameters: not confirmed
  RetailParameters params;
  bool multiOperator = false;
  std::array<QString, 30> operatorNames{};
  std::array<bool, 30> operatorActive{};
};
RetailParametersDraft CurrentRetailParametersDraft();
// "Ripristina": the values a missing file gives, with the derived defaults.
RetailParametersDraft DefaultRetailParametersDraft();
// "OK": the draft into the program's variables and the file of the preferred place; a number the
// user typed badly (numericError) is reported once and stays 0. False when the file was not written.
bool ConfirmRetailParameters(const RetailParametersDraft& draft, bool numericError);

// The loaded set replaces the line-entry settings of the document parameters (quantity, discount
// mode, typing limit, column order, additional columns, stock warning).
void ApplyRetailLineEntryParameters(const RetailParameters& p);

// Operators grid: 'S', 's', empty or a leading blank is active.
bool IsOperatorCellActive(const QString& cell);
QString OperatorCell(bool active);

// Column order: the names of the letters A..S as the sale grid titles them, the letters the grid
// shows (the stored order when custom and long enough), and the order that is stored.
QString RetailColumnName(QChar letter);
QString ShownRetailColumnOrder(const RetailParameters& p);
QString StoredRetailColumnOrder(bool custom, const QString& gridLetters);
// " Digitare dati fino a ": "Nessuno", then the column names in the grid's order.
QStringList TypeUpToColumnItems(const QString& gridLetters);

// Payments grid: "Conto" is the account as two digits, a blank and its name; on save the number
// of its first two characters.
QString PaymentAccountCell(int account);
int AccountOfCell(const QString& cell);
// The takings account list ("nn  name"): the item of the account, the first when none is.
int TakingsAccountItem(const QStringList& items, int account);

// The preview heading: '|'-ended fields in the file, one line each in the memo.
QStringList PreviewHeadingLines(const QString& stored);
QString StoredPreviewHeading(const QStringList& lines);

// The additional columns' part of the set, copied to and pasted from the column clipboard of the
// document parameter forms; false (nothing pasted) when nothing was copied.
void CopyRetailColumnSetup(const RetailParameters& p);
bool PasteRetailColumnSetup(RetailParameters& p);

// The search over the captions: "caption  |page" a line.
QStringList RetailParametersSearchIndex();

// The window: shows the draft modally; true with "OK" (the draft then holds the edits and the
// numeric error flag what was typed badly).
class RetailParametersDialog {
 public:
  virtual ~RetailParametersDialog() = default;
  virtual bool run(RetailParametersDraft& draft, bool& numericError) = 0;
};
void InstallRetailParametersDialog(RetailParametersDialog* dialog);  // not owned; nullptr for none

// Access to module 17, the active cash-book account kept, the set loaded, the window, "OK" saved.
void ShowRetailParametersSet();

}  // namespace retail
