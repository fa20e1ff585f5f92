#pragma once
// A clients archive on disk for the search tests: name, code, amount (number), date and an
// "active" field, loaded into the program's clients archive.
#include <QList>
#include <QSet>
#include <QString>

#include "masters/search_state.h"
#include "storage/archive_fixture.h"
#include "storage/element_list.h"
#include "storage/record_layout.h"
#include "support/layout_archive.h"

namespace masters_testing {

struct ClientRow {
  QString name, code, amount, date, active;
};

class SearchTest : public storage_testing::ArchiveTest {
 protected:
  // Fields 1..5: "Ragione Sociale" 20, "Codice" 6, "Importo" 10 (number), "Data" 10 (date),
  // "Attivo" 1.
  storage::PArchivio writeClients(const QList<ClientRow>& rows, int archiveNumber = 7) {
    static constexpr testing_support::LayoutField kFields[] = {{"Ragione Sociale", 20},
                                                               {"Codice", 6},
                                                               {"Importo", 10, 12},
                                                               {.name = "Data", .length = 10, .date = true},
                                                               {"Attivo", 1}};
    QList<QStringList> values;
    for (const ClientRow& r : rows) values.append({r.name, r.code, r.amount, r.date, r.active});
    testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), kFields, values, archiveNumber, storage::AClienti7);
    storage::PArchivio a = storage::ClientsArchive();
    EXPECT_TRUE(storage::LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    Search().archive = a;
    return a;
  }

  static masters::SearchState& Search() { return masters::Search(); }

  // Codes of the elements with ValidoGrd / ValidoSel.
  static QSet<int> shownCodes(storage::PArchivio a) {
    QSet<int> codes;
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoGrd) codes.insert(e->CodiceInt);
    return codes;
  }
  static QSet<int> selectedCodes(storage::PArchivio a) {
    QSet<int> codes;
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoSel) codes.insert(e->CodiceInt);
    return codes;
  }
};

}  // namespace masters_testing
