#pragma once
// The index of documents read from the key files: every document of a kind over a range of
// years and series that passes the date, party and state filters, as a linked list of nodes;
// the lines of the listed documents; and the search of header texts. The kind, years and series
// are the filter's: the editing session (Doc()) is neither read nor changed.
#include <QString>

namespace documents {

struct LineChain;

// One document found.
struct DocumentIndexNode {
  int number = 0;           // NumDocu
  int series = 0;           // series index 0..11
  int year = 0;             // year of the document files
  int headerRecord = 0;     // NUMRECTEST
  int firstLineRecord = 0;  // NUMRECDETT3
  bool creditNote = false;  // NotaCreditoOk (only after headers are read)
  bool clientSide = false;  // sales kind
  DocumentIndexNode* next = nullptr;
};

// The filters of BuildDocumentIndexList. Tri-state filters: 0 all, 1 set, 2 not set.
struct DocumentIndexFilter {
  int kind = 0;  // the kind of the documents listed
  int firstRecord = 1;
  int lastRecord = 99999999;
  int dateFrom = 0;  // packed date keys, both ends included
  int dateTo = 99999999;
  int printedFilter = 0;
  int outputBitFilters[4] = {0, 0, 0, 0};
  int collectedFilter = 0;
  int warehouseFilter = 0;
  int yearFrom = 0;
  int yearTo = 0;
  int partyCode = 0;  // 0 any party
  bool readHeaders = false;
  bool clearFirst = true;
  QString seriesLetters;  // blank: `series` only
  int series = 0;         // index 0..11, the series scanned when seriesLetters is blank
};

void BuildDocumentIndexList(DocumentIndexNode*& list, const DocumentIndexFilter& filter);
void FreeDocumentIndexList(DocumentIndexNode*& list);
int CountDocumentIndexList(const DocumentIndexNode* list);
// Appends to `into` every line of the listed documents of the filter's kind, series and years
// (in that order: series, year, then the list's order), each read whole; a node without lines or
// left out (its first line record kNoRecord) is passed by. Each line carries its document (ecAnno, ecNdoc, Importo3 the
// number, Peso3 the series); a credit note's quantities are negated. Returns how many documents
// could not be read (damaged in both copies).
int AppendIndexListLines(const DocumentIndexNode* list, const DocumentIndexFilter& filter, LineChain into);

}  // namespace documents
