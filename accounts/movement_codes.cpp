// Movement codes and their files.
#include "accounts/movement_codes.h"

#include <algorithm>

#include "accounts/cash_book_accounts.h"
#include "accounts/text_append.h"
#include "core/custom_parameters_state.h"
#include "core/number_format_parse.h"
#include "core/sort_keys.h"
#include "core/text_utils.h"

namespace accounts {

namespace {

// Converts typed codes and group paths into codes of a letter and digits, and keeps one shared
// list of codes with their descriptions. LoadMovementCodes fills and sorts that list; the Find
// functions and ResolveMovementCode search it in its current order, the first match winning, and
// so depend on an earlier load. GetMovementCodeDescription reads the active account's file instead
// and leaves the list alone.
constexpr int kCodeDescriptionLength = 250;

bool StartsWithAny(const QString& text, const char* letters) {
  return !text.isEmpty() && QString::fromLatin1(letters).contains(text.at(0));
}

}  // namespace

MovementCodesState& MovementCodes() { return core::StateOf<MovementCodesState>(); }

// Padding applies to two or three characters, and the zeros go in after the first one, so the
// letter must already be there: "-7" gives U0007, but "12" gives 10002.
QString NormalizeMovementCode(const QString& code, bool pad) {
  QString c = core::TrimUpper(code);
  if (c.startsWith(QLatin1Char('+')))
    c[0] = QLatin1Char('E');
  else if (c.startsWith(QLatin1Char('-')))
    c[0] = QLatin1Char('U');
  if (pad && c.size() == 3)
    c.insert(1, QStringLiteral("00"));
  else if (pad && c.size() == 2)
    c.insert(1, QStringLiteral("000"));
  return c;
}

bool IsIncomeCode(const QString& code) { return core::TrimUpper(code).startsWith(QLatin1Char('E')); }

double BracketedAmount(const QString& text) {
  const QString t = text.trimmed();
  const qsizetype open = t.indexOf(QLatin1Char('['));
  const qsizetype close = t.indexOf(QLatin1Char(']'));
  // The first bracket of each kind counts, and a closing one that comes before the opening one
  // gives 0.
  if (open < 0 || close < 0 || open > close) return 0;
  return core::TextToFloatDef0(t.mid(open + 1, close - open - 1).trimmed(), 12);
}

QString GroupPathToMovementCode(const QString& path) {
  QString reversed;
  for (qsizetype i = path.size() - 1; i >= 0; --i) reversed += path.at(i);
  // The added zeros guarantee five characters, so index 4 exists even for an empty path. "1E" goes
  // to E1, E1000, then E1001; "*" goes to *0000, 00000, 00001, then X0001.
  QString code = (reversed + QStringLiteral("00000")).left(5);
  code.replace(QLatin1Char('*'), QLatin1Char('0'));
  if (code.at(4) == QLatin1Char('0')) code[4] = QLatin1Char('1');
  if (!StartsWithAny(code, "*EUX")) code[0] = QLatin1Char('X');
  return code;
}

int MovementCodeColor(const QString& code) {
  if (!core::Customisation().ColouredMovementCodes) return 0;
  if (code.startsWith(QLatin1Char('E'))) return 0x8000;
  if (code.startsWith(QLatin1Char('U'))) return 0xFF;
  return 0;
}

// Without clear, the new codes join the old ones and the whole list is sorted again, while the
// count covers just this file. A failed read gives 0, with the list already emptied if clear was
// set.
int LoadMovementCodes(const QString& fileName, bool clear) {
  if (clear) ClearMovementCodes();
  QStringList lines;
  if (ReadStoreLines(fileName, lines) != StoreRead::Read) return 0;
  int count = 0;
  for (int i = 0; i + 1 < lines.size(); i += 2, ++count) AddMovementCode(lines[i], lines[i + 1]);
  SortMovementCodes(!core::Customisation().MovementCodesByDescription);
  return count;
}

void AddMovementCode(const QString& code, const QString& description) {
  MovementCodes().MovementCodeList.append({core::TrimControls(code.left(5)), description.left(kCodeDescriptionLength)});
}

void ClearMovementCodes() { MovementCodes().MovementCodeList.clear(); }

void SortMovementCodes(bool byCode) {
  auto key = [byCode](const MovementCodeEntry& e) {
    // Sorting by description keeps the letter in front, so income, expense and comment codes stay
    // in separate groups.
    return core::MakeSortKey(byCode ? e.code : e.code.left(1) + e.description);
  };
  QList<MovementCodeEntry>& list = MovementCodes().MovementCodeList;
  std::stable_sort(list.begin(), list.end(),
                   [&](const MovementCodeEntry& a, const MovementCodeEntry& b) { return key(a) < key(b); });
}

QString FindMovementDescription(const QString& code) {
  for (const MovementCodeEntry& e : MovementCodes().MovementCodeList)
    if (e.code == code) return e.description;
  return {};
}

QString FindMovementCodeByDescription(const QString& description, bool income) {
  for (const MovementCodeEntry& e : MovementCodes().MovementCodeList)
    if (e.description == description && IsIncomeCode(e.code) == income) return e.code;
  return {};
}

QString ResolveMovementCode(const QString& text) {
  const QString x = core::TrimUpper(text);
  const QList<MovementCodeEntry>& list = MovementCodes().MovementCodeList;
  if (x == QLatin1String("X")) {
    for (const MovementCodeEntry& e : list)
      if (e.code.startsWith(QLatin1Char('X'))) return e.code;
  }
  // Short text starting with a sign or a code letter is taken as a code and returned as typed:
  // "uso" is not looked up, while "affitto" is, first in the descriptions and then in the codes.
  if (x.size() <= 1 || (x.size() <= 5 && StartsWithAny(x, "+-EUX"))) return text;
  for (const MovementCodeEntry& e : list)
    if (e.description.toUpper().contains(x)) return e.code;
  for (const MovementCodeEntry& e : list)
    if (e.code.toUpper().contains(x)) return e.code;
  return {};
}

QString GetMovementCodeDescription(const QString& code) {
  QStringList lines;
  if (ReadStoreLines(GetMovementCodeFileName(), lines) != StoreRead::Read) return {};
  const QString wanted = NormalizeMovementCode(code, true);
  for (int i = 0; i + 1 < lines.size(); i += 2)
    if (lines[i] == wanted) return lines[i + 1];
  return {};
}

}  // namespace accounts
