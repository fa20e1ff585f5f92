#pragma once
// The Italian fiscal code (codice fiscale) of a person: surname, first-name, birth-date-and-sex
// parts, the cadastral code of the place of birth and the check character.
#include <QString>

namespace masters {

enum class FiscalSex { Male, Female };

// Three characters: consonants, then vowels, then "X".
QString FiscalSurnamePart(const QString& surname);
// First, third and fourth consonant when the name has four or more; else as the surname.
QString FiscalNamePart(const QString& name);
// Year digits, month letter, day (+40 for a woman); "****" for a day or month out of range.
QString FiscalDatePart(int day, int month, int year, FiscalSex sex);

struct FiscalPerson {
  QString surname;
  QString name;
  int day = 1;
  int month = 1;
  int year = 1960;
  FiscalSex sex = FiscalSex::Male;
};
// The whole code with its check character ("*" when the first fifteen are not whole).
QString ComposeFiscalCode(const FiscalPerson& person, const QString& municipalityCode);

// The place of birth looked up in the cadastral list (the choice window only when forced or
// when the name has no exact match); true with the four-character code when found.
bool FindBirthplaceCode(const QString& place, bool forceChoice, QString& code);
// "Calcola": the code of the person born in the place; placeFound says whether the place was
// in the list (only then may the code be taken back).
QString CalculateFiscalCode(const FiscalPerson& person, const QString& place, bool& placeFound);

// The calculator window: true with the code when the user took it back ("Riporta").
struct FiscalCodeRequest {
  QString surname;
  QString name;
  QString placeOfBirth;
  bool allowReturn = false;
};
class FiscalCodeDialog {
 public:
  virtual ~FiscalCodeDialog() = default;
  virtual bool run(const FiscalCodeRequest& request, QString& code) = 0;
};
void InstallFiscalCodeDialog(FiscalCodeDialog* dialog);  // not owned; nullptr for none

// The callers' entry: result := the code taken back, else the default.
void ShowFiscalCodeCalculator(const QString& surname, const QString& name, const QString& placeOfBirth,
                              const QString& defaultCode, bool allowReturn, QString& result);

}  // namespace masters
