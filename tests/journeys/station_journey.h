#pragma once
// Journeys of two stations of a network installation on one data folder: the program started
// again as station 1 of two (station 2 being a forked copy, support/worker_processes.h), and the
// office's second client.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <algorithm>

#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "masters/master_records.h"
#include "masters/search_dialog.h"
#include "shell/main_commands.h"
#include "support/network_installation.h"
#include "support/worker_processes.h"

namespace journeys {

inline const QString kNeriName = QStringLiteral("Colorificio Neri S.n.c.");

// "Nuovo" of the clients: Neri, code 0011, with its VAT number.
inline void EnterNeriClient() {
  EnterRecord(storage::ClientsArchive(), {{1, kNeriName},
                                          {3, QStringLiteral("Via Tasso 2")},
                                          {8, QStringLiteral("0011")},
                                          {9, QStringLiteral("03456780174")},
                                          {10, QStringLiteral("03456780174")}});
}

// The search window's row that shows `shown` in any of its columns made current and confirmed with
// "Ok elemento attivo".
inline testing_support::ModalScript::Step ChooseRowShowing(const QString& shown) {
  return On<masters::TFormRicer>([shown](masters::TFormRicer& f) {
    const QAbstractItemModel& grid = *f.DrawGrid1->model();
    int found = -1;
    for (int row = 0; row < grid.rowCount() && found < 0; ++row)
      for (int column = 0; column < grid.columnCount(); ++column)
        if (grid.index(row, column).data().toString().trimmed() == shown) found = row;
    EXPECT_GE(found, 0) << shown.toStdString() << " not in the search window";
    f.DrawGrid1->setCurrentIndex(grid.index(std::max(found, 0), 1));
    f.BitBtn3->click();  // "Ok elemento attivo"
  });
}

// A command of the archive's menu ("Modifica", "Cancella"): the elements whose rows show
// `shown` chosen in the search window (all of them with "Tutti tab." when `shown` is empty), then
// `inWindow` acting in the record's window. How many windows opened.
inline std::size_t FromArchiveMenu(core::MainWindowView& view, QChar archiveLetter, const QString& command,
                                   const QString& shown, const std::function<void(masters::TFormInser&)>& inWindow) {
  masters::TFormRicer search;
  masters::InstallSearchDialog(&search);
  masters::MasterEntryForm();
  ModalScript script({
      shown.isEmpty() ? On<masters::TFormRicer>([](masters::TFormRicer& f) { f.BitBtn5->click(); })  // "Tutti tab."
                      : ChooseRowShowing(shown),
      On<masters::TFormInser>(inWindow),
  });
  script.start();
  const QString item = core::RegistryItemName(archiveLetter, command);
  core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
  masters::InstallMasterEntryDialog(nullptr);
  masters::InstallSearchDialog(nullptr);
  return script.done();
}

class StationsJourney : public JourneyTest {
 protected:
  // The program closed and started again as station 1 of two on its folder.
  void restartAsStationOne() {
    stopRun(view);
    ASSERT_NO_FATAL_FAILURE(testing_support::UseNetworkInstallation(true, 2));
    newRun();
    testing_support::JoinSharedStations(1, 2);
    ASSERT_TRUE(startProgram());
    testing_support::JoinSharedStations(1, 2);  // its number over the settings file's
    port.clear();
  }
};

}  // namespace journeys
