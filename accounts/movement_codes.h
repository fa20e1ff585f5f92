#pragma once
// Movement codes of the cash book: a letter (E income, U expense, X comment) and four digits,
// kept with their descriptions in the ".cmv" file of the account's kind.
#include <QList>
#include <QString>

#include "core/state.h"

namespace accounts {

struct MovementCodeEntry {
  QString code;
  QString description;
};
struct MovementCodesState {
  QList<MovementCodeEntry> MovementCodeList;
};
MovementCodesState& MovementCodes();

// Upper case; a leading '+' becomes 'E' and '-' 'U'; with pad, E12 gives E0012 and E1 E0001.
QString NormalizeMovementCode(const QString& code, bool pad);
bool IsIncomeCode(const QString& code);
// The amount in brackets at the end of a description ("Affitto [1.200,00]" gives 1200).
double BracketedAmount(const QString& text);
// The first code of a group path: "1E" gives E1001, "*" X0001.
QString GroupPathToMovementCode(const QString& path);
// Green for income, red for expense when "ColouredMovementCodes" is on, else black.
int MovementCodeColor(const QString& code);

// Reads a code file into the list (emptied first with clear), sorted; the number of codes read.
int LoadMovementCodes(const QString& fileName, bool clear);
void AddMovementCode(const QString& code, const QString& description);
void ClearMovementCodes();
void SortMovementCodes(bool byCode);
QString FindMovementDescription(const QString& code);
QString FindMovementCodeByDescription(const QString& description, bool income);
// The code the user means by a typed text (a code, or a part of a description or code).
QString ResolveMovementCode(const QString& text);
// The description of the code in the active account's code file; empty when none.
QString GetMovementCodeDescription(const QString& code);

}  // namespace accounts
