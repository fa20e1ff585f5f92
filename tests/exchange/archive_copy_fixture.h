#pragma once
// The archive export and restore window's tests: the window filled by a scripted dialog, the
// conversions after a restore counted, and a folder outside the data folder to copy with.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <functional>
#include <ostream>

#include "backup_fixture.h"
#include "core/working_folders.h"
#include "documents/document_state.h"
#include "exchange/archive_export.h"
#include "exchange/archive_restore.h"
#include "exchange/backup_data_save.h"
#include "exchange/backup_services.h"
#include "storage/archive_types.h"

// Failed comparisons show the texts as they stand.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace archive_copy_fixture {

using exchange::ArchiveCopyMode;
using exchange::ArchiveCopyWindow;

struct ConversionCalls {
  int oldest = 0, conversion = 0, variant4 = 0;
};
inline ConversionCalls calls;

// The window as a test fills it: the dialog runs the given steps on the window.
class ScriptedDialog : public exchange::ArchiveCopyDialog {
 public:
  std::function<void(ArchiveCopyWindow&)> steps;
  int shown = 0;
  void run(ArchiveCopyWindow& window) override {
    ++shown;
    if (steps) steps(window);
  }
};

class ArchiveCopyTest : public backup_fixture::BackupTest {
 protected:
  void SetUp() override {
    BackupTest::SetUp();
    calls = {};
    saved = exchange::RestoreConversions();
    exchange::RestoreConversions() = {[] { ++calls.oldest; }, [](bool) { ++calls.conversion; },
                                      [](bool) { ++calls.variant4; }};
    exchange::InstallArchiveCopyDialog(&dialog);
    documents::Doc().CurrentDocYear = 2024;
    exchange::DataSaveFolders().FamilyRoot = dataFolder() + "Quandor/";
  }
  void TearDown() override {
    exchange::InstallArchiveCopyDialog(nullptr);
    exchange::RestoreConversions() = saved;
    BackupTest::TearDown();
  }
  QString outside() const { return dataFolder() + "Chiavetta/"; }
  void putClients() {
    for (const char* e : {".A1K", ".A1R", ".NCD", ".DAT", "_m.Dat"}) put(QStringLiteral("CLIENTI") + e);
    put("FORNITOR.DAT");
    put("ARTICOLI.DAT");
  }
  QStringList copied(const QString& folder) const {
    QStringList files = filesOf(folder);
    files.removeAll(QStringLiteral("0-Data.txt"));
    return files;
  }
  QStringList messages() const { return port.messageTexts(); }
  // The end of a whole restore's closing message from a backup, which holds no exchange folder.
  static QString exchangeFolderNote() {
    return QStringLiteral(". La cartella di scambio ") + core::WorkingFolders().ExchangeFolder.path() +
           QStringLiteral(" non fa parte del salvataggio: i suoi file restano come erano");
  }
  // "Importa e Ripristina Archivi" of the clients from the outside folder, "Si" to the warning.
  bool restoreClients() { return restoreFromOutside(exchange::kChoiceClients); }
  bool restoreFromOutside(exchange::ArchiveChoiceBox box) { return restoreFrom(box, outside()); }
  // The same from another folder, with "anche i \"Dati Sistema\"" from it when asked.
  bool restoreFrom(exchange::ArchiveChoiceBox box, const QString& folder, bool withSystemData = false) {
    dialog.steps = [box, folder, withSystemData](ArchiveCopyWindow& w) {
      w.ticks = {};
      w.ticks[box] = true;
      w.folder = folder;
      if (withSystemData) {
        w.systemFolder = folder;
        w.systemData = true;
      }
      exchange::RunArchiveCopyButton(w);
    };
    port.answerNext(1);
    return exchange::ShowArchiveRestore(5);
  }
  // An invoice file of the clients' archive: "FT_24A" + its number + extension.
  static QString invoice(const QString& yearSeries, const QString& extension) {
    return QStringLiteral("FT_") + yearSeries + QString::number(storage::ClientsArchive()->NUMARCH) + extension;
  }
  ScriptedDialog dialog;
  exchange::RestoreConversionHooks saved;
};

}  // namespace archive_copy_fixture
