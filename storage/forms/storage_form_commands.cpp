// The windows of the archive upkeep, installed for the services of storage/ when the program
// binds its commands.
#include "core/command_routines.h"
#include "storage/archive_windows.h"
#include "storage/forms/archive_creation_form.h"
#include "storage/forms/archive_duplication_form.h"
#include "storage/forms/archive_parameters_form.h"
#include "storage/forms/archive_sort_form.h"
#include "storage/forms/archive_structure_form.h"
#include "storage/forms/field_activation_form.h"
#include "storage/forms/field_correspondence_form.h"
#include "storage/forms/field_properties_form.h"
#include "storage/forms/integrity_check_form.h"
#include "storage/forms/quick_modification_form.h"

namespace storage {

// Fills the table of windows that the storage services open, giving each entry the function that
// shows its form. The table is taken by reference, so the assignments change the installed
// instance and not a copy, and running this again just sets the same functions. It has to run
// before a service asks for one of these windows. The command table goes unnamed because nothing
// is bound in it here.
void RegisterFormCommandRoutines(core::CommandRoutineTable&) {
  ArchiveWindows& w = InstalledArchiveWindows();
  w.sortDialog = ShowArchiveSortForm;
  w.structureEditor = ShowArchiveStructureForm;
  w.fieldCorrespondence = ShowFieldCorrespondenceForm;
  w.fieldProperties = ShowFieldPropertiesForm;
  w.integrityCheck = ShowIntegrityCheckForm;
  w.createArchive = ShowCreateArchiveForm;
  w.archiveDuplication = ShowArchiveDuplicationForm;
  w.quickModification = ShowQuickModificationForm;
  w.archiveParameters = ShowArchiveParametersForm;
  w.fieldActivation = ShowFieldActivationForm;
}

}  // namespace storage
