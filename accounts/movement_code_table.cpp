// The movement codes table, the code chooser and the account combos.
#include "accounts/movement_code_table.h"

#include "accounts/accounts_state.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_windows.h"
#include "accounts/code_groups.h"
#include "accounts/movement_codes.h"
#include "accounts/text_append.h"
#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace accounts {

namespace movement_code_table {

// Moves movement codes between their file and two row lists, one for income codes and one for the
// rest, and lets the user choose a code or an account. Loading passes through the shared movement
// code list, which is emptied once the rows are filled; saving brings the rows into stored form,
// reports duplicates and writes the active account's file straight from them. The choosers first
// clear the description in the shared choice state, and with MovementCodesMode 1 the choice goes
// through the group tree.
bool RowsHold(const CodeRows& rows, const QString& code) {
  if (core::IsBlank(code)) return false;
  for (const CodeRow& r : rows)
    if (r.code == code) return true;
  return false;
}

// Trailing empty rows are reused and gaps further up are kept: with rows 0 and 2 filled out of
// five, the next row is 3. A row with just a description counts as filled.
qsizetype NextRow(const CodeRows& rows, bool replace) {
  if (replace) return 0;
  qsizetype last = -1;
  for (qsizetype i = 0; i < rows.size(); ++i)
    if (core::IsFilled(rows[i].code) || core::IsFilled(rows[i].description)) last = i;
  return last + 1;
}

void PutRow(CodeRows& rows, qsizetype& at, const CodeRow& row) {
  if (at >= rows.size()) rows.resize(at + 1);
  rows[at++] = row;
}

}  // namespace movement_code_table

using namespace movement_code_table;

CashBookWindows& InstalledCashBookWindows() { return core::StateOf<CashBookWindows>(); }

MovementCodeChoiceState& MovementCodeChoice() { return core::StateOf<MovementCodeChoiceState>(); }

// Takes the first gap, so E0001 and E0003 give E0002. Rows are compared as they stand, so a row
// still holding "e2" does not block E0002.
QString NextFreeMovementCode(const CodeRows& rows, QChar letter) {
  for (int n = 1; n <= 9999; ++n) {
    const QString code = letter + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    if (!RowsHold(rows, code)) return code;
  }
  return {};
}

// The sign or missing letter is settled before padding, because NormalizeMovementCode inserts its
// zeros after the first character whatever it is. Three digits are not padded: "123" becomes U123
// in the expense rows, four characters, and is refused.
QString NormalizeTableCode(const QString& typed, bool income, const CodeRows& incomeRows, const CodeRows& expenseRows) {
  QString code = typed.trimmed().toUpper();
  if (code.isEmpty()) return code;
  if (code.startsWith(QLatin1Char('+')))
    code[0] = QLatin1Char('E');
  else if (code.startsWith(QLatin1Char('-')))
    code[0] = QLatin1Char('U');
  if (code == QLatin1String("E")) return NextFreeMovementCode(incomeRows, QLatin1Char('E'));
  // Comment codes share the expense rows, so their next free number is looked for there.
  if (code == QLatin1String("U") || code == QLatin1String("X")) return NextFreeMovementCode(expenseRows, code.at(0));
  if (!QStringLiteral("EUX").contains(code.at(0))) code.prepend(income ? QLatin1Char('E') : QLatin1Char('U'));
  code = NormalizeMovementCode(code, true);
  if (code.size() != 5) {
    core::ShowTranslatedError(QStringLiteral("Lunghezza codice errata"));
    return typed;
  }
  return code;
}

QString CheckDuplicateCode(const QString& code, const CodeRows& incomeRows, const CodeRows& expenseRows) {
  if (core::IsBlank(code)) return {};
  int count = 0;
  for (const CodeRows* rows : {&incomeRows, &expenseRows})
    for (const CodeRow& r : *rows) count += r.code == code ? 1 : 0;
  if (count <= 1) return {};
  core::ShowTranslatedErrorParts(QStringLiteral("Codice \""), code, QStringLiteral("\" duplicato"));
  return code + QLatin1Char('|');
}

void LoadCodesIntoTable(const QString& fileName, bool replace, CodeRows& incomeRows, CodeRows& expenseRows) {
  LoadMovementCodes(fileName, true);
  if (replace) {
    incomeRows.clear();
    expenseRows.clear();
  }
  qsizetype nextIncome = NextRow(incomeRows, replace), nextExpense = NextRow(expenseRows, replace);
  for (const MovementCodeEntry& e : MovementCodes().MovementCodeList) {
    if (IsIncomeCode(e.code))
      PutRow(incomeRows, nextIncome, {e.code, e.description});
    else
      PutRow(expenseRows, nextExpense, {e.code, e.description});
  }
  ClearMovementCodes();
}

bool SaveCodesFromTable(CodeRows& incomeRows, CodeRows& expenseRows) {
  // Codes already reported, kept between bars as in "|E0001|", so that a search matches a whole
  // code.
  QString reported = QStringLiteral("|");
  QStringList lines;
  for (CodeRows* rows : {&incomeRows, &expenseRows}) {
    const bool income = rows == &incomeRows;
    for (CodeRow& r : *rows) {
      if (core::IsBlank(r.code)) continue;
      // Written back into the row at once, so that the comparison sees the stored form: "1" and
      // "E0001" in the income rows prove to be duplicates as soon as the first becomes E0001.
      r.code = NormalizeTableCode(r.code, income, incomeRows, expenseRows);
      if (!reported.contains(QLatin1Char('|') + r.code + QLatin1Char('|')))
        reported += CheckDuplicateCode(r.code, incomeRows, expenseRows);
      // Two lines per code, code then description, as LoadMovementCodes reads them. Neither a
      // wrong length nor a duplicate keeps a row out of the file.
      lines << core::TrimThenRemoveControls(r.code) << core::TrimThenRemoveControls(r.description);
    }
  }
  if (core::WriteTextLines(GetMovementCodeFileName(), lines)) return true;
  core::ShowTranslatedError(QStringLiteral("Nel salvataggio codici movimento"));
  return false;
}

QStringList AccountComboItems(bool withNumbers) {
  EnsureDefaultAccounts();
  QStringList lines, items;
  if (ReadStoreLines(GetAccountsFileName(), lines) != StoreRead::Read) return items;
  for (int i = 0; i + 1 < lines.size(); i += 2) {
    const QString& name = lines[i + 1];
    if (core::IsBlank(name) || !IsAccountListed(lines[i])) continue;
    // The number is the place of the pair in the file, not in the combo: the pair at line index 4
    // is 03 even if an earlier account was left out.
    items << (withNumbers ? QStringLiteral("%1  ").arg(i / 2 + 1, 2, 10, QLatin1Char('0')) + name : name);
  }
  return items;
}

// Three characters leave room for numbers from 100 on, since the padding to two digits sets just a
// minimum.
QString GetAccountNumberFromItem(const QString& item) { return item.left(3).trimmed(); }

bool OpenMovementCodes() {
  if (core::SystemData().MovementCodesMode == 1)
    return ChooseCodeGroup({.kind = GroupTreeKind::MovementCodes, .editOnly = true}) >= 0;
  return ShowMovementCodeTable();
}

bool ShowMovementCodeTable() {
  if (!core::CheckCashBookAccountAccess(13, false, true, QStringLiteral("P") + ActiveAccountCode())) return false;
  ParkedActiveAccount parked;
  const auto& window = InstalledCashBookWindows().codeTable;
  return window && window();
}

QString CodeFromGroupPath(const QString& path, bool patternMode) {
  MovementCodeChoiceState& s = MovementCodeChoice();
  s.ChosenMovementCodeDescription.clear();
  // The path runs from the end of the code back to its letter, so it is reversed: "1E" gives
  // E1***. The description stays empty for a pattern.
  if (patternMode) {
    QString reversed;
    for (qsizetype i = path.size() - 1; i >= 0; --i) reversed += path.at(i);
    return (reversed + QStringLiteral("*****")).left(5);
  }
  const QString code = GroupPathToMovementCode(path);
  s.ChosenMovementCodeDescription = GetMovementCodeDescription(code);
  return code;
}

QString PickCodeByTree(CodeTreePick pick) {
  MovementCodeChoice().ChosenMovementCodeDescription.clear();
  if (HasCodeTree()) {
    if (ChooseCodeGroup({.kind = GroupTreeKind::MovementCodes}) < 0) return {};
    return CodeFromGroupPath(AccountsServices().ChosenGroupPath, pick.patternMode);
  }
  return pick.fallback
             ? PickMovementCode({.allowInsert = pick.allowInsert, .showGroups = true, .patternMode = pick.patternMode})
             : QString();
}

QString PickMovementCode(MovementCodePick pick) {
  if (core::SystemData().MovementCodesMode == 1)
    return PickCodeByTree({.allowInsert = pick.allowInsert, .fallback = true, .patternMode = pick.patternMode});
  MovementCodeChoice().ChosenMovementCodeDescription.clear();
  ParkedActiveAccount parked;
  const auto& window = InstalledCashBookWindows().codeChooser;
  return window ? window({pick.allowInsert, pick.showGroups, pick.patternMode}) : QString();
}

}  // namespace accounts
