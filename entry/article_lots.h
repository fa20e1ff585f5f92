#pragma once
// Production lots written into a placed article's description, and the rows handed to the
// production form through its list file ("NfDisLav.tmp": 16 lines per row).
#include <QString>
#include <QStringList>

namespace entry {

class LineEditorGrid;

// Where the lot dialog puts the lot: 0 "Descrizione", 1 "Codice", 2 "entrambi".
enum LotPlace : int { kLotInDescription = 0, kLotInCode = 1, kLotInBoth = 2 };
struct LotDescriptionSettings {
  int place = kLotInDescription;
  bool blankAfterPrefix = false;  // "Lasciare uno spazio fra prefisso e lotto"
  int maxDescriptionLength = 0;   // "Lunghezza massima della descrizione", 0 no limit
};
// The description with " " + prefix (+ " ") + lot after it, the description cut so that the
// whole stays within the maximum; unchanged without a lot or with the lot in the code only.
QString DescriptionWithLot(const QString& description, const QString& prefix, const QString& lot,
                           const LotDescriptionSettings& settings);

// The lot of a line, asked as an article is placed while the kind asks for production lots
// ("Richiedere ed inserire il lotto di produzione nella descrizione") and production is managed.
bool LineLotsAsked();
struct LineLot {
  bool ok = true;       // false: the lot was refused (the placing stops)
  QString lot;          // empty when none was entered
  QString description;  // the description, with the lot where the lot settings put it
};
// The lot dialog ("Lotto" + the description in quotes) for the article's code, its lot coding
// starting from the document's date.
LineLot AskLineLot(const QString& code, const QString& description);
// The placed row's lot: into the code ("code+lot") when the settings put it there and one was
// entered, and into the kind's lot column (the lot, or nothing).
void WriteLineLot(LineEditorGrid& grid, int row, const QString& code, const QString& lot);

// The production list: per used row code, description, quantity (negated in purchase
// documents), unit, number/year, six additional columns, four categories and the bill column.
QStringList ProductionListLines(const LineEditorGrid& grid, bool purchase, const QString& numberText, bool upperCase);
// "Produzione Manuale" / "Produzione Automatica": the list file rewritten and the production
// form opened on it (launching at once when asked); false when the file could not be written.
bool StartProductionFromLines(bool launch);

}  // namespace entry
