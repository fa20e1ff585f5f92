#pragma once
// The movement codes of an account as its table shows them (income codes in one grid, expense
// and comment codes in the other), the code chooser, and the account lists of the combos.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/state.h"

namespace accounts {

struct CodeRow {
  QString code;
  QString description;
};
using CodeRows = QList<CodeRow>;

// What a typed code becomes in the income (or expense) grid: "+5" E0005, "E" the next free
// income code, "12" U0012 in the expense grid. A result that is not five characters long shows
// "Lunghezza codice errata" and the typed code stays.
QString NormalizeTableCode(const QString& code, bool income, const CodeRows& incomeRows, const CodeRows& expenseRows);
// The letter and the first of 0001..9999 no row holds; empty when all are taken.
QString NextFreeMovementCode(const CodeRows& rows, QChar letter);
// Rows of both grids holding the code: more than one shows "Codice "..." duplicato" and gives
// the code + "|"; else empty.
QString CheckDuplicateCode(const QString& code, const CodeRows& incomeRows, const CodeRows& expenseRows);
// The codes of a file into the grids (after their last filled rows unless replacing).
void LoadCodesIntoTable(const QString& fileName, bool replace, CodeRows& incomeRows, CodeRows& expenseRows);
// Writes the active account's code file from the grids (rows without a code left out, codes
// normalised in place, each duplicate reported once); false after "Nel salvataggio codici
// movimento".
bool SaveCodesFromTable(CodeRows& incomeRows, CodeRows& expenseRows);

// The items of an account combo: one per listed account with a name, "nn  name" with numbers;
// hidden accounts still count for the numbers.
QStringList AccountComboItems(bool withNumbers);
// "05  Banca" gives "05".
QString GetAccountNumberFromItem(const QString& item);

struct MovementCodeChoiceState {
  QString ChosenMovementCodeDescription;
};
MovementCodeChoiceState& MovementCodeChoice();

// "Codici Movimento" (the tree in edit-only mode with MovementCodesMode 1); true when saved.
bool OpenMovementCodes();
bool ShowMovementCodeTable();
// A code of the active account: through the tree with MovementCodesMode 1, else the list
// "Scelta". Empty when nothing was chosen; in pattern mode a group gives its path and "*".
// allowInsert: new codes may be added; showGroups: the list offers the group tree; fallback: the
// tree falls back to the list when there is no tree.
struct MovementCodePick {
  bool allowInsert = false;
  bool showGroups = false;
  bool patternMode = false;
};
QString PickMovementCode(MovementCodePick pick);
struct CodeTreePick {
  bool allowInsert = false;
  bool fallback = false;
  bool patternMode = false;
};
QString PickCodeByTree(CodeTreePick pick);
// The code (or pattern) of a chosen group path, with its description.
QString CodeFromGroupPath(const QString& path, bool patternMode);

}  // namespace accounts
