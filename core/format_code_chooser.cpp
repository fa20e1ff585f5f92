// The rounding chooser's mapping of choices to number format codes and back.
#include "core/format_code_chooser.h"

#include <algorithm>

#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"

namespace core {

namespace {

// Translates between the choices of a rounding window and one number format code, in both
// directions, and describes or tries out a code. Decimal codes come from kDecimalCodes, indexed by
// digits item and then display item, so its rows must keep the order of kDigitTexts and each row
// the order of DisplayItemsForDigits. Integer codes are computed instead: 1 to 4 plain, 5 to 8
// with two zeros, negative for another multiple. The window is reached through this pointer, which
// is not owned here and must stay valid while installed.
FormatCodeDialog* g_formatCodeDialog = nullptr;

// The codes of each digits item, by display item.
const QList<int> kDecimalCodes[] = {{21, 22},         {10, 11, 12},     {13, 14, 15, 23},
                                    {16, 17, 18, 24}, {25, 26, 27, 28}, {29, 30, 31, 32}};
// Indexed directly by codes 0 to 8; entries 5 to 8 repeat 1 to 4 with ",00", matching the 4 added
// in FormatCodeFromChooser.
const char* const kIntegerNames[] = {
    "Senza punti migliaia", "Unità",      "Decine", "Centinaia", "Migliaia", "Unità,00", "Decine,00",
    "Centinaia,00",         "Migliaia,00"};
const char* const kDigitTexts[] = {"una cifra/",     "due cifre/", "tre cifre/",
                                   "quattro cifre/", "sei cifre/", "otto cifre/"};

// Searches the table backwards: code 23 is in row 2 at place 3, so digits is 2 and display 3. Both
// are left untouched when the code is not there.
bool FindDecimalCode(int code, int& digits, int& display) {
  for (int d = 0; d < 6; ++d) {
    const qsizetype i = kDecimalCodes[d].indexOf(code);
    if (i >= 0) {
      digits = d;
      display = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

void InstallFormatCodeDialog(FormatCodeDialog* dialog) { g_formatCodeDialog = dialog; }

FormatChooserState& FormatChooser() { return StateOf<FormatChooserState>(); }

QStringList DisplayItemsForDigits(int digitsItem) {
  if (digitsItem == 0) return {QStringLiteral("se serve"), QStringLiteral("sempre")};
  QStringList items = {QStringLiteral("se diverse da zero"), QStringLiteral("quante ne servono"),
                       QStringLiteral("sempre")};
  // Matches the fourth code that the rows of kDecimalCodes have from row 2 on.
  if (digitsItem >= 2) items.append(QStringLiteral("minimo due"));
  return items;
}

int FormatCodeFromChooser(const FormatChoices& c) {
  if (c.decimals) {
    const QList<int>& codes = kDecimalCodes[std::clamp(c.digitsItem, 0, 5)];
    // Clamped to the row's own length: display item 2 with digits item 0, whose row has two codes,
    // gives 22.
    return codes[std::clamp<qsizetype>(c.displayItem, 0, codes.size() - 1)];
  }
  if (c.integerItem == kOtherMultipleItem) return -TextToIntOrWarn(c.multiple);
  if (c.integerItem <= 0) return 0;
  // "Centinaia" (3) with two zeros gives 3 + 4 = 7.
  return std::min(c.integerItem, 4) + (c.zerosItem == 1 ? 4 : 0);
}

FormatChoices ChoicesFromFormatCode(int code) {
  FormatChoices c;
  c.decimals = code >= 10 && code <= 40;
  if (code < 0) {
    // Widened before the sign is changed, since the lowest int has no positive counterpart in int.
    c.multiple = FormatIntegerBlankZero(-static_cast<qint64>(code));
    c.integerItem = kOtherMultipleItem;
    return c;
  }
  int digits = 0, display = 0;
  if (FindDecimalCode(code, digits, display)) {
    c.digitsItem = digits;
    c.displayItem = display;
  } else if (code <= 4) {
    c.integerItem = code;
  } else if (code <= 8) {
    // Undoes the 4 added for the zeros: code 7 opens on item 3, "Centinaia".
    c.integerItem = code - 4;
    c.zerosItem = 1;
  }
  // Codes the chooser never makes (9, 19, 20, 33 and above) open on "Unità" or "due", "se
  // diverse da zero".
  return c;
}

QString DescribeFormatCode(int code) {
  if (code < 0) return QStringLiteral("Intero/di ") + FormatIntegerBlankZero(-static_cast<qint64>(code));
  if (code <= 8) return QStringLiteral("Intero/") + QString::fromUtf8(kIntegerNames[code]);
  int digits = 0, display = 0;
  if (FindDecimalCode(code, digits, display))
    return QStringLiteral("Decimale/") + QString::fromUtf8(kDigitTexts[digits]) +
           DisplayItemsForDigits(digits)[display];
  // 9 and 19 are shown like 1; 20 as hours and minutes.
  if (code == 9 || code == 19) return QStringLiteral("Intero/Unità");
  if (code == 20) return QStringLiteral("Ore e minuti");
  return QStringLiteral("Codice ") + QString::number(code);
}

bool FormatChooserExample(const QString& sample, int code, QString& result) {
  bool bad = false;
  const double value = TextToFloatFlag(sample, 16, bad);
  // Cleared before the check, so a sample that cannot be read leaves no earlier example behind.
  result.clear();
  if (bad) {
    ShowError(QStringLiteral("Il numero dell'esempio è errato"));
    return false;
  }
  result = FormatNumber(code, false, value);
  return true;
}

int ChooseFormatCode(const QString& fieldName, int code) {
  // Reset before the early return, so that without a window an earlier choice is not taken for a
  // new one.
  FormatChooser().FormatChoiceMade = false;
  if (!g_formatCodeDialog) return code;
  bool chosen = false;
  const int result = g_formatCodeDialog->run(QStringLiteral("Arrotondamento: ") + fieldName, code, chosen);
  FormatChooser().FormatChoiceMade = chosen;
  return chosen ? result : code;
}

}  // namespace core
