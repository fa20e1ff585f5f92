#pragma once
// Maintenance over the saved documents of one kind, year and series: the check of their data
// (tax ids, printed numbers, dates in succession) and the update of their data from the master
// files and the document parameters. The check of the files behind the archive integrity check
// is CheckDocumentFiles (documents_services.h).
#include <QString>

namespace documents {

// The documents an action runs over: kind, series, year and the internal numbers first..last.
struct DocumentsRange {
  int kind = 1;
  int series = 0;
  int year = 0;
  int first = 1;
  int last = 0;
};

// The checks ticked in the dialog.
struct DocumentsDataChecks {
  bool vatNumber = false;  // CheckBox_Piva
  bool number = false;     // CheckBox_Num
  bool date = false;       // CheckBox_Data
};

// What the update does: 0 the analysis data from the master files, 1 the header questions from
// the document parameters, 2 a text replaced in the answers.
struct DocumentsDataUpdate {
  int item = 0;
  QString find;     // Edit_Ric
  QString replace;  // Edit_Sost
};

// Each finding goes to the archive-error log, which is then shown; returns the findings.
int CheckDocumentsData(const DocumentsRange& range, const DocumentsDataChecks& checks);
// Returns how many documents were updated; stops at a save that fails.
int UpdateDocumentsData(const DocumentsRange& range, const DocumentsDataUpdate& update);

// The word of the kind in the findings: "Fattura", "DdT", "Ordine", "Preventivo".
QString DocumentKindWord(int kind);

}  // namespace documents
