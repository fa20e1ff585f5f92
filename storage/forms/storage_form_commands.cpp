// The windows of the archive upkeep, installed for the services of storage/ when the program
// binds its commands.
#include "core/command_routines.h"
#include "storage/archive_windows.h"
#include "storage/forms/archive_sort_form.h"
#include "storage/forms/archive_structure_form.h"
#include "storage/forms/field_correspondence_form.h"
#include "storage/forms/field_properties_form.h"
#include "storage/forms/integrity_check_form.h"

namespace storage {

void RegisterFormCommandRoutines(core::CommandRoutineTable&) {
  ArchiveWindows& w = InstalledArchiveWindows();
  w.sortDialog = ShowArchiveSortForm;
  w.structureEditor = ShowArchiveStructureForm;
  w.fieldCorrespondence = ShowFieldCorrespondenceForm;
  w.fieldProperties = ShowFieldPropertiesForm;
  w.integrityCheck = ShowIntegrityCheckForm;
}

}  // namespace storage
