#pragma once
// Searching saved documents of the current kind, year and series: header fields matching a
// text, duplicates of a document being entered, and the previous document of a party.
#include <QString>

#include "core/state.h"
#include "documents/document_records.h"
#include "documents/document_value.h"

namespace documents {

struct DocumentSearchState {
  bool SearchExactly = false;  // the summaries' option "esattamente"
};
DocumentSearchState& DocumentSearch();

// Texts of the special search values.
inline constexpr char kEmptyFieldSearch[] = "< CAMPO VUOTO >";
inline constexpr char kFilledFieldSearch[] = "< CAMPO NON VUOTO >";

bool DocumentHeaderMatchesText(const QString& text, int answersCount, int fieldNumber);
bool DocumentMatchesSearch(const QString& search, int answersCount, int fieldCodes);
// The same of a header and kind given (a document read as a value).
bool HeaderMatchesText(const Rec_TestFatt2v& h, int kind, const QString& text, int answersCount, int fieldNumber);
bool HeaderMatchesSearch(const Rec_TestFatt2v& h, int kind, const QString& search, int answersCount, int fieldCodes);

// What makes a saved document a duplicate of the one being entered: the kind's parameter "Nella
// ricerca dei duplicati dei documenti controllare ..." (DocDuplicateCheckKey; the number is the
// stored one), or the e-invoice file's name when a received e-invoice is imported.
enum class DuplicateCheckKey {
  Default = 0,           // "Default": orders by party, quotes by company name, others by number and date
  PartyNumberDate = 1,   // "Anagrafica+N.Doc+Data"
  PartyDate = 2,         // "Anagrafica+Data"
  Party = 3,             // "Anagrafica"
  CompanyName = 4,       // "Ragione Sociale"
  GoodsDestination = 5,  // "Destinazione Merce"
  EInvoiceFile = 6,      // the e-invoice file's name (not one of the parameter's choices)
};
// The key of the stored parameter; a number outside 0..5 reads as Default.
DuplicateCheckKey DuplicateCheckKeyFromNumber(int number);

// The texts a duplicate header is compared with.
struct DuplicateHeaderTexts {
  QString name1, name2;                     // CompanyName
  QString destName, destAddress, destTown;  // GoodsDestination
  QString eInvoiceFileName;                 // EInvoiceFile
  QString numberText;                       // the other keys
  int day = 0, month = 0, year = 0;
};

// The document of the party that the kind's duplicate key finds in the files of a kind, year and
// series given (number unused), by that kind's parameters given (its duplicate key and
// numbering); 0 when none. The session is left as it is.
int FindDuplicateDocumentIn(const DocumentRef& files, const DocumentParameters& params, int partyCode,
                            int excludedNumber, int day, int month, int year, const QString& numberText,
                            bool byEInvoiceFile, const DuplicateHeaderTexts& texts);
int FindPreviousDocumentOfParty(int partyCode, int beforeNumber);
// The lines of the party's document before the current one, read as a value, in place of the
// current lines; false when there is none, it has no lines or it cannot be read (said).
bool LoadPreviousDocumentLinesOfParty();

}  // namespace documents
