/*
 * Composes a fiscal code from the surname, name and date parts plus the town's code, then appends
 * a check character computed over all of them. CalculateFiscalCode first resolves the birthplace
 * through the municipality lookup, which leaves its result in shared state. The calculator window
 * is reached through an installed dialog pointer, and without one the caller's default code
 * stands.
 */
#include "masters/fiscal_code.h"

#include "masters/municipalities.h"
#include "storage/check_characters.h"

namespace masters {

namespace {

bool IsVowel(QChar c) { return QStringLiteral("AEIOU").contains(c); }

// The letters A..Z of the text, upper-cased, split into consonants and vowels in order.
void SplitLetters(const QString& text, QString& consonants, QString& vowels) {
  for (const QChar c : text.toUpper()) {
    // Blanks, apostrophes and accented letters are dropped: "D'Angelo" gives consonants DNGL and
    // vowels AEO.
    if (c < QLatin1Char('A') || c > QLatin1Char('Z')) continue;
    (IsVowel(c) ? vowels : consonants).append(c);
  }
}

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

QString FiscalSurnamePart(const QString& surname) {
  QString consonants, vowels;
  SplitLetters(surname, consonants, vowels);
  // The padding guarantees three characters: "Fo" gives FOX, an empty surname XXX.
  return (consonants + vowels + QStringLiteral("XXX")).left(3);
}

QString FiscalNamePart(const QString& name) {
  QString consonants, vowels;
  SplitLetters(name, consonants, vowels);
  // The second consonant is skipped: "Gianfranco" has GNFRNC and gives GFR, while "Marco" has only
  // three and gives MRC.
  if (consonants.size() >= 4) return QString(consonants[0]) + consonants[2] + consonants[3];
  return (consonants + vowels + QStringLiteral("XXX")).left(3);
}

QString FiscalDatePart(int day, int month, int year, FiscalSex sex) {
  if (day < 1 || day > 31 || month < 1 || month > 12) return QStringLiteral("****");
  static const char kMonthLetters[] = "ABCDEHLMPRST";
  const int yearDigits = year % 100;
  const int dayDigits = sex == FiscalSex::Female ? day + 40 : day;
  // A woman born on 5 January 1960 gives 60A45. A negative year would leave a negative remainder,
  // written as 00.
  return TwoDigits(yearDigits > 0 ? yearDigits : 0) + QLatin1Char(kMonthLetters[month - 1]) + TwoDigits(dayDigits);
}

QString ComposeFiscalCode(const FiscalPerson& person, const QString& municipalityCode) {
  const QString code = FiscalSurnamePart(person.surname) + FiscalNamePart(person.name) +
                       FiscalDatePart(person.day, person.month, person.year, person.sex) + municipalityCode;
  return code + storage::ComputeTaxCodeCheckChar(code);
}

bool FindBirthplaceCode(const QString& place, bool forceChoice, QString& code) {
  code.clear();
  if (!LookUpMunicipality(place, false, forceChoice)) return false;
  // The lookup reports the town through shared state, so its code is read straight after a
  // successful call.
  code = Municipalities().FoundTownCode.trimmed().toUpper();
  return true;
}

QString CalculateFiscalCode(const FiscalPerson& person, const QString& place, bool& placeFound) {
  QString town;
  placeFound = FindBirthplaceCode(place, false, town);
  // An unknown place still yields a text, composed with an empty town code, so callers must check
  // placeFound before using it.
  return ComposeFiscalCode(person, town);
}

namespace {
// Not owned: the dialog must outlive its use here, or be replaced by nullptr first.
FiscalCodeDialog* g_dialog = nullptr;
}

void InstallFiscalCodeDialog(FiscalCodeDialog* dialog) { g_dialog = dialog; }

void ShowFiscalCodeCalculator(const QString& surname, const QString& name, const QString& placeOfBirth,
                              const QString& defaultCode, bool allowReturn, QString& result) {
  result = defaultCode;
  QString code;
  // The dialog fills a local string, so whatever it wrote before returning false never reaches
  // result.
  if (g_dialog && g_dialog->run({surname, name, placeOfBirth, allowReturn}, code)) result = code;
}

}  // namespace masters
