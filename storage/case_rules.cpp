// Case rules of text fields.
#include "storage/case_rules.h"

#include "core/text_utils.h"
#include "core/word_case.h"
#include "storage/field_access.h"

namespace storage {

namespace case_rules_detail {

bool IsLowerAscii(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }
bool IsUpperAscii(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// Lower case, then a capital at the start and after every blank (only "a".."z" change).
QString CapitalWords(const QString& text) {
  QString s = core::LowerText(text);
  for (qsizetype i = 0; i < s.size(); ++i) {
    // Only a space opens a word, so "ROSSI-BIANCHI d'este" becomes "Rossi-bianchi D'este".
    const bool wordStart = i == 0 || s[i - 1] == QLatin1Char(' ');
    if (wordStart && IsLowerAscii(s[i])) s[i] = s[i].toUpper();
  }
  return s;
}

}  // namespace case_rules_detail

QString ApplyCaseRule(const QString& text, int rule) {
  using namespace case_rules_detail;
  if (core::IsBlank(text)) return text;
  switch (rule) {
    case 1: return core::UpperText(text);
    case 2: return core::LowerText(text);
    case 3: return core::CapitalizeText(text);
    case 4: return CapitalWords(text);
    case 5: return core::CapitalizeAsAddress(text);
    case 6: {
      QString s = core::CapitalizeAsAddress(text);
      // Only the first character goes back to lower case, and only when it is "A".."Z"; an
      // accented capital stays.
      if (!s.isEmpty() && IsUpperAscii(s[0])) s[0] = s[0].toLower();
      return s;
    }
    // Rule 0 and any number outside 1..6 leave the text as it is.
    default: return text;
  }
}

QString ApplyFieldCaseRule(PArchivio archive, const QString& value, int field) {
  // Must come before the schema is indexed: an invalid field number gets its value back unchanged.
  if (archive == nullptr || !IsFieldNumberValid(field, archive->Arita)) return value;
  const INF_CAMPI& f = archive->DatiCampi[field];
  // In number and date fields ARRNM is no case rule: a 2 there must not lower the text.
  if (f.NUMOK != 0 || f.ARRNM < 1 || f.ARRNM > 6 || core::IsBlank(value)) return value;
  return ApplyCaseRule(value, f.ARRNM);
}

// The rule is one setting for the whole run, not the field's ARRNM; at its initial 0 the case
// stays, but TrimControls still runs.
QString ApplyUnitCaseRule(const QString& text) { return core::TrimControls(ApplyCaseRule(text, S().UnitCaseRule)); }

}  // namespace storage
