// The command routines of imports, conversion and backups, bound by name for the main window's commands.
#include "core/command_routines.h"
#include "core/routine_calls.h"
#include "exchange/backup_services.h"
#include "exchange/exchange_services.h"
#include "storage/archive_letters.h"

namespace exchange {

// Fills the command table with the exchange routines, each under a text name and wrapped in a
// lambda that turns the command's arguments into typed values before calling the real function.
void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("ImportOffLineData", [](const QStringList& a) { return exchange::ImportOffLineData(core::CommandFlag(a, 0)); });
  // Bound through a typed call description, so the arguments arrive as named fields; the mode is
  // cast back to its enum here.
  core::calls::RunDocumentImport.bind(t, [](const auto& a) {
    exchange::RunDocumentImport(a.kind, static_cast<DocumentImportMode>(a.mode), a.helpPage, a.eInvoice, a.year);
  });
  // A routine put in the table must return a bool; commands with no result to report return false.
  t.put("ImportMasterData", [](const QStringList& a) {
    exchange::ImportMasterData(storage::CommandArchive(a, 0), core::CommandFlag(a, 1));
    return false;
  });
  t.put("ImportArticles", [](const QStringList& a) {
    exchange::ImportArticles(storage::CommandArchive(a, 0), core::CommandFlag(a, 1));
    return false;
  });
  t.put("ConfigureFilconadLayouts", [](const QStringList& a) {
    exchange::ConfigureFilconadLayouts(core::CommandInt(a, 0));
    return false;
  });
  core::calls::ShowCsvImportParameters.bind(t,
                                            [](const auto& a) { exchange::ShowCsvImportParameters(a.kind, a.series); });
  t.plain("ShowEdiSenderData", [] { exchange::ShowEdiSenderData(); });
  t.plain("ShowDataSaveWindow", [] { exchange::ShowDataSaveWindow(); });
  t.plain("ShowArchiveExport", [] { exchange::ShowArchiveExport(); });
  // Without an argument the window opens with 5, so the argument list is tested before it is read.
  t.put("ShowArchiveRestore",
        [](const QStringList& a) { return exchange::ShowArchiveRestore(a.isEmpty() ? 5 : core::CommandInt(a, 0)); });
  t.put("RunConversion", [](const QStringList& a) {
    exchange::RunConversion(core::CommandFlag(a, 0));
    return false;
  });
}

}  // namespace exchange
