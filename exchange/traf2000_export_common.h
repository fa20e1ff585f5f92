#pragma once
// What the TRAF2000 and the accounting rows exports share: the document's party read by its
// predefined fields, the document total and number as the accountant gets them.
#include <QString>

#include "documents/document_records.h"
#include "storage/archive_types.h"

namespace exchange {

// The element of the party archive whose code is the header's NOMECLIFATT, with the numbers of
// the export fields of its archive (clients or suppliers); fields are empty without it.
struct AccountingParty {
  AccountingParty(storage::PArchivio partyArchive, int partyCode);  // the party of a header given
  QString field(int predefined) const;
  int exportCode = 60, exportName = 59, naturalPerson = 49;

 private:
  storage::PArchivio archive_ = nullptr;
  storage::PuntElem element_ = nullptr;
};

// The first run of digits (at most nine) of the alphanumeric number, else the internal number.
qint64 DocumentExportNumberOf(const documents::Rec_TestFatt2v& h);

}  // namespace exchange
