// The command routines of the upkeep and structure of the archives, bound by name for the main window's
// commands.
#include "core/command_routines.h"
#include "storage/archive_choice.h"
#include "storage/archive_duplication.h"
#include "storage/archive_letters.h"
#include "storage/archive_maintenance_services.h"
#include "storage/archive_structure_services.h"

namespace storage {

// Binds command names to the archive routines by filling the table it is given with one lambda per
// name. Each lambda picks its arguments from the string list by position, converts them with the
// shared helpers and calls the routine at once, so the order of the strings is part of each
// command's contract. Routines with a bool result pass it on to the caller; the others are
// followed by a fixed false.
void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("OpenArchiveDialog", [](const QStringList&) { return storage::OpenArchiveDialog(); });
  t.put("DeleteArchiveDialog", [](const QStringList&) { return storage::DeleteArchiveDialog(); });
  t.put("ShowFieldTable", [](const QStringList& a) {
    storage::ShowFieldTable(storage::CommandArchive(a, 0), core::CommandInt(a, 1));
    return false;
  });
  // The archive is the second argument here, after an optional first one, while the other commands
  // that take an archive have it first.
  t.put("ShowDeadlineCodeTable", [](const QStringList& a) {
    storage::ShowDeadlineCodeTable(core::CommandOptional(a, 0), storage::CommandArchive(a, 1));
    return false;
  });
  t.put("OpenQuickModification", [](const QStringList& a) {
    storage::OpenQuickModification(storage::CommandArchive(a, 0), core::CommandFlag(a, 1));
    return false;
  });
  t.put("ShowArchiveSortDialog", [](const QStringList& a) {
    storage::ShowArchiveSortDialog(storage::CommandArchive(a, 0));
    return false;
  });
  t.put("EditArchiveParameters",
        [](const QStringList& a) { return storage::EditArchiveParameters(storage::CommandArchive(a, 0)); });
  t.put("EditFieldActivation", [](const QStringList& a) {
    storage::EditFieldActivation(storage::CommandArchive(a, 0));
    return false;
  });
  t.put("ShowArchiveStructureEditor", [](const QStringList& a) {
    storage::ShowArchiveStructureEditor(storage::CommandArchive(a, 0), core::CommandInt(a, 1));
    return false;
  });
  t.put("ChooseFieldAndEditTable", [](const QStringList& a) {
    storage::ChooseFieldAndEditTable(storage::CommandArchive(a, 0));
    return false;
  });
  t.put("ShowFieldProperties", [](const QStringList& a) {
    storage::ShowFieldProperties(storage::CommandArchive(a, 0), core::CommandFlag(a, 1));
    return false;
  });
  t.put("ShowFieldCorrespondence", [](const QStringList& a) {
    storage::ShowFieldCorrespondence(storage::CommandArchive(a, 0));
    return false;
  });
  t.put("ShowCreateArchive", [](const QStringList&) { return storage::ShowCreateArchive(); });
  t.put("ShowArchiveDuplication", [](const QStringList& a) {
    // Only the three modes' numbers open the window.
    const int mode = core::CommandInt(a, 0);
    // The range test comes before the cast, so 0 or 4 gives false without ever becoming a
    // DuplicationMode; 1 to 3 return the window's own result.
    return mode >= 1 && mode <= 3 && storage::ShowArchiveDuplication(storage::DuplicationMode(mode));
  });
}

}  // namespace storage
