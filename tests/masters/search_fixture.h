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

namespace masters_testing {

struct ClientRow {
  QString name, code, amount, date, active;
};

class SearchTest : public storage_testing::ArchiveTest {
 protected:
  // Fields 1..5: "Ragione Sociale" 20, "Codice" 6, "Importo" 10 (number), "Data" 10 (date),
  // "Attivo" 1.
  storage::PArchivio writeClients(const QList<ClientRow>& rows, int archiveNumber = 7) {
    storage::TINF_CAMPI fields;
    storage::ClearFieldDescriptions(fields);
    const QStringList names = {QStringLiteral("Ragione Sociale"), QStringLiteral("Codice"), QStringLiteral("Importo"),
                               QStringLiteral("Data"), QStringLiteral("Attivo")};
    const int lengths[] = {20, 6, 10, 10, 1};
    const int kinds[] = {0, 0, 1, 2, 0};
    int start = 1;
    for (int i = 0; i < 5; ++i) {
      fields[i + 1].NomeCampo = names[i];
      fields[i + 1].InizioCampo = start;
      fields[i + 1].LunghCampo = lengths[i];
      fields[i + 1].NUMOK = kinds[i];
      fields[i + 1].ARRNM = kinds[i] == 1 ? 12 : 0;
      start += lengths[i];
    }
    const int recordClass = storage::GetRecordClassForLength(start);
    EXPECT_TRUE(storage::SaveArchiveSchema(QStringLiteral("CLIENTI"), 5, recordClass, archiveNumber, fields));
    QList<std::tuple<QString, int, bool>> records;
    int code = 0;
    for (const ClientRow& r : rows)
      records.append({r.name.leftJustified(20, u' ', true) + r.code.leftJustified(6, u' ', true) +
                          r.amount.leftJustified(10, u' ', true) + r.date.leftJustified(10, u' ', true) +
                          r.active.leftJustified(1, u' ', true),
                      ++code, false});
    WriteRecords(QStringLiteral("CLIENTI"), recordClass, records);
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
