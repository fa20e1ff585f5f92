// The command routines of the documents' upkeep, bound by name for the main window's commands.
#include "core/command_routines.h"
#include "documents/archive_integrity_run.h"
#include "documents/documents_maintenance.h"
#include "documents/documents_services.h"
#include "documents/transfer_modes.h"

namespace documents {

// Binds each command name to a lambda that takes its string arguments by position, turns them into
// numbers and flags and calls the function of the same name. Every routine returns false whatever
// that function did, so a refused access does not show in the result.
void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("ShowDocumentsMaintenance", [](const QStringList& a) {
    // The second argument is a mode number, not an enum value to cast: "1,2" opens the update for
    // kind 1, while "1,1" falls to the check.
    documents::ShowDocumentsMaintenance(core::CommandInt(a, 0),
                                        documents::MaintenanceModeFromNumber(core::CommandInt(a, 1)));
    return false;
  });
  t.put("ShowDeleteInvoice", [](const QStringList& a) {
    // The order is kind, postingsOnly, preset, series, year, number; series comes before year
    // here.
    documents::ShowDeleteInvoice(core::CommandInt(a, 0), core::CommandFlag(a, 1), core::CommandFlag(a, 2),
                                 core::CommandInt(a, 3), core::CommandInt(a, 4), core::CommandInt(a, 5));
    return false;
  });
  t.put("ShowDeleteTransportDocument", [](const QStringList& a) {
    documents::ShowDeleteTransportDocument(core::CommandInt(a, 0), core::CommandFlag(a, 1), core::CommandFlag(a, 2),
                                           core::CommandInt(a, 3), core::CommandInt(a, 4), core::CommandInt(a, 5));
    return false;
  });
  t.put("ShowPartialFulfilment", [](const QStringList& a) {
    documents::ShowPartialFulfilment(core::CommandInt(a, 0));
    return false;
  });
  t.put("RunArchiveIntegrityCheck", [](const QStringList& a) {
    documents::RunArchiveIntegrityCheck(core::CommandFlag(a, 0));
    return false;
  });
  t.put("OpenDocumentTransfer", [](const QStringList& a) {
    documents::OpenDocumentTransfer(documents::TransferModeFromNumber(core::CommandInt(a, 0)));
    return false;
  });
}

}  // namespace documents
