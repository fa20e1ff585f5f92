#pragma once
// A shop's data folder for the header editor tests: the default clients and suppliers archives
// with a few parties written through the archive engine, invoices of 2026 in series A, and
// small helpers to read the header back.
#include <QMap>

#include "../storage/archive_fixture.h"
#include "core/custom_parameters.h"
#include "core/small_choosers.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "shell/master_archives_defaults.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace entry_testing {

// Answers the text prompt with a fixed text; nothing else is asked of it.
class TypingPrompt : public core::SmallChooserDialogs {
 public:
  QString typed;
  bool promptText(const QString&, const QString&, const QString&, bool, QString& result) override {
    result = typed;
    return true;
  }
  bool promptNumber(const QString&, const QString&, int&) override { return false; }
  bool chooseOption(core::OptionList, int&) override { return false; }
  bool chooseAlignment(int&, bool, bool) override { return false; }
};

// A party by predefined field number.
using Party = QMap<int, QString>;

inline Party RossiParty() {
  return {{1, QStringLiteral("Ferramenta Rossi S.r.l.")},
          {2, QStringLiteral("di Mario Rossi")},
          {3, QStringLiteral("Via Garibaldi 12")},
          {4, QStringLiteral("Bologna")},
          {5, QStringLiteral("BO")},
          {6, QStringLiteral("40121")},
          {7, QStringLiteral("Emilia-Romagna")},
          {8, QStringLiteral("0012")},
          {9, QStringLiteral("01234560371")},
          {10, QStringLiteral("01234560371")},
          {19, QStringLiteral("302")},
          {25, QStringLiteral("Magazzino Rossi")},
          {26, QStringLiteral("Via dell'Industria 4")},
          {27, QStringLiteral("40138 Bologna BO")},
          {55, QStringLiteral("N")}};
}

inline Party BianchiParty() {
  return {{1, QStringLiteral("Bianchi Arredamenti")},
          {3, QStringLiteral("Corso Italia 88")},
          {4, QStringLiteral("Firenze")},
          {5, QStringLiteral("FI")},
          {6, QStringLiteral("50123")},
          {8, QStringLiteral("0047")},
          {9, QStringLiteral("09876540486")},
          {25, QStringLiteral("idem")},
          {55, QStringLiteral("S")}};
}

class HeaderTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.DataFolder = dataFolder();
    wf.DocumentsFolder = wf.ServerFolder = core::MakeDataRelativeFolder(dataFolder());
    for (int& c : core::Customisation().SeriesCounts) c = 1;
    use(1, 2026);
    // The editing cycle opens a document only with the three master archives there.
    for (const storage::Tarchivio kind : {storage::AArticoli78, storage::AClienti7, storage::AFornitori7})
      writeParties(kind, {});
  }
  static void use(int kind, int year) {
    documents::Doc().CurrentDocKind = kind;
    documents::Doc().CurrentDocYear = year;
    documents::SetCurrentSeriesIndex(0);
    documents::SetDocumentParameterDefaults();
  }
  // The default archive of the kind (clients, suppliers or articles) with these elements, each
  // its predefined fields (codes 1, 2, ...), loaded.
  static storage::PArchivio writeParties(storage::Tarchivio kind, const QList<Party>& parties) {
    const QString name = kind == storage::AClienti7     ? QStringLiteral("CLIENTI")
                         : kind == storage::AArticoli78 ? QStringLiteral("ARTICOLI")
                                                        : QStringLiteral("FORNITOR");
    storage::PArchivio a = kind == storage::AClienti7     ? storage::ClientsArchive()
                           : kind == storage::AArticoli78 ? storage::ArticlesArchive()
                                                          : storage::SuppliersArchive();
    EXPECT_TRUE(core::CreateDefaultArchive(kind, name));
    EXPECT_TRUE(storage::LoadArchive(a, name, false, true));
    int code = 0;
    for (const Party& p : parties) {
      QString text;
      storage::InitRecordText(text, true);
      for (auto it = p.begin(); it != p.end(); ++it) storage::SetPredefinedField(a, text, it.value(), it.key());
      ++code;
      EXPECT_GE(storage::SaveNewArchiveRecord(a, text, code), 0);
    }
    EXPECT_TRUE(storage::LoadArchive(a, name, false, true));
    return a;
  }
  static storage::PArchivio writeClients() { return writeParties(storage::AClienti7, {RossiParty(), BianchiParty()}); }
};

}  // namespace entry_testing
