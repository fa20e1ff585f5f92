#pragma once
// Searching saved documents of the current kind, year and series: header fields matching a
// text, duplicates of a document being entered, and the previous document of a party.
#include <QString>

#include "core/state.h"
#include "documents/document_records.h"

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

// The texts a duplicate header is compared with.
struct DuplicateHeaderTexts {
  QString name1, name2;                     // mode 4
  QString destName, destAddress, destTown;  // mode 5
  QString eInvoiceFileName;                 // mode 6
  QString numberText;                       // other modes
  int day = 0, month = 0, year = 0;
};

int FindDuplicateDocument(int partyCode, int excludedNumber, int day, int month, int year, const QString& numberText,
                          bool byEInvoiceFile, const DuplicateHeaderTexts& texts);
int FindDocumentInKeys(int partyCode, int excludedNumber, int printedNumber, int packedDate, int mode);
int FindDuplicateHeader(int partyCode, int excludedNumber, int mode, const DuplicateHeaderTexts& texts);
int FindPreviousDocumentOfParty(int partyCode, int beforeNumber);
bool LoadPreviousDocumentLinesOfParty();

}  // namespace documents
