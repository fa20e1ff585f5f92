// Payment kinds of receipts, register codes and departments, and descriptions fitted to the
// register's line.
#include "core/tables_payment.h"

#include <cmath>

#include "core/field_lists.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/payment_kinds.h"
#include "core/system_data_state.h"
#include "core/tables_state.h"
#include "core/text_utils.h"

namespace core {

namespace tables_payment {

// Supplies the cash register's payment names, codes, departments and description texts from
// SystemData(). Empty settings fall back to a default, so callers get a usable value without
// checking first. AbbreviateWordsToFit takes its limit as a parameter and does not read
// GetRegisterDescriptionLength itself.
bool IsVowel(QChar c) { return QStringLiteral("AEIOUaeiou").contains(c); }

// The word cut before its first vowel from its third to its last-but-one character.
QString AbbreviateWord(const QString& word) {
  // "Descrizione" is cut before the "i" at index 5. Words under four characters never enter the
  // loop.
  for (int i = 2; i < word.size() - 1; ++i)
    if (IsVowel(word[i])) return word.left(i) + u'.';
  return word;
}

}  // namespace tables_payment

QString GetCustomPaymentName(int kind) {
  // A negative kind skips the list lookup and goes straight to the default name.
  const QString name = kind >= 0 ? TrimControls(GetBarField(SystemData().RegisterPaymentNames, kind)) : QString();
  return name.isEmpty() ? GetPaymentKindName(kind) : name;
}

QString GetRegisterPaymentCode(int kind) {
  const QString code = kind >= 0 ? TrimControls(GetBarField(SystemData().RegisterPaymentCodes, kind)) : QString();
  return code.isEmpty() ? QString::number(kind + 1) : code;
}

void InitRegisterPaymentCodes(const QString& defaultDigits) {
  QString& codes = SystemData().RegisterPaymentCodes;
  codes = TrimControls(codes);
  if (codes.size() >= 9) return;
  // Padding guarantees six fields even from short input: "12" appends "1|2| | | | |".
  const QString digits = defaultDigits.left(6).leftJustified(6, u' ');
  for (const QChar digit : digits) codes += QString(digit) + u'|';
}

int GetRegisterDepartment(double vatRate) {
  const SystemDataState& s = SystemData();
  const int department = ClampInt(s.RegisterMainDepartment, 1, 4);
  if (!s.RegisterDepartmentsByVat) return department;
  const int rate = static_cast<int>(std::nearbyint(vatRate));
  // The lowest department wins when two hold the same rate; with no match the main department is
  // returned.
  for (int d = 1; d <= 4; ++d)
    if (s.RegisterDepartmentVatCodes[d - 1] == rate) return d;
  return department;
}

int GetRegisterDescriptionLength() {
  const SystemDataState& s = SystemData();
  if (s.RegisterDescriptionWidth > 0) return s.RegisterDescriptionWidth;
  if (s.RegisterKind == 12) return 24;
  if (s.RegisterKind == 13) return 32;
  return 20;
}

QString AbbreviateWordsToFit(const QString& text, int maxLength) {
  QString remaining = TrimControls(CollapseBlanks(text));
  QString result;
  if (remaining.size() > maxLength) {
    // Words are shortened from the front, only until the whole fits. For 20 characters,
    // "Descrizione articolo lungo" becomes "Descr. articolo lungo" (21), then "Descr. art. lungo"
    // (17).
    while (JoinWithBlank(result, remaining).size() > maxLength && !remaining.isEmpty()) {
      const qsizetype blank = remaining.indexOf(u' ');
      QString word = blank < 0 ? remaining : remaining.left(blank);
      remaining = blank < 0 ? QString() : remaining.mid(blank + 1);
      // At 14 characters or fewer words stay whole, and the final cut alone does the fitting.
      if (maxLength > 14) word = tables_payment::AbbreviateWord(word);
      result = JoinWithBlank(result, word);
    }
  }
  return LeftCharacters(JoinWithBlank(result, remaining), maxLength);
}

bool ConfirmMailSent(const QString& question) {
  if (Tables().MailSentQuestionOff) return true;
  return AskTranslatedYesNo(question.isEmpty() ? QStringLiteral("La mail è stata inviata con successo?") : question);
}

}  // namespace core
