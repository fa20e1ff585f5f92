// The archive structure editors, reached through the placeholder until their windows exist.
#include "storage/archive_structure_services.h"

#include "core/access_rights.h"
#include "core/messages.h"
#include "core/placeholder.h"
#include "core/value_tables.h"
#include "core/workstation.h"
#include "storage/archive_duplication.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/archive_structure_editor.h"
#include "storage/archive_windows.h"
#include "storage/field_access.h"
#include "storage/master_file_hooks.h"

namespace storage {

namespace archive_structure_services {

// The field editors open on a loaded archive, with the right to change module "Archivi"; the
// other stations are only warned of.
bool MayEditFields(PArchivio archive) {
  // The null test must come first because the kind is read from the archive. The warning about
  // other stations comes last, so a user who is refused does not see it.
  if (archive == nullptr || !EnsureArchivesLoaded(archive->TipoArc7)) return false;
  if (!core::CheckModuleAccess(core::kArchivesModule, true, true)) return false;
  core::WarnOtherStationsConnected();
  return true;
}
}  // namespace archive_structure_services

// Clears the shared state, checks server, loading and rights, then hands over to the installed
// window. The window reports back through that state rather than by a return value.
void ShowArchiveStructureEditor(PArchivio archive, int operation) {
  StructureEditorState& s = StructureEditor();
  // The reset comes before every return, so a caller that reads the state after a refusal finds no
  // field left from an earlier choice. ChooseFieldAndEditTable depends on this.
  s.changed = false;
  s.ChosenFieldNumberText.clear();
  s.ChosenFieldName.clear();
  if (archive == nullptr) return;
  // Operations 1 to 4 alter the layout and ask for the right to change; choosing a field, 5, asks
  // for access without it, may run away from the server and gives no warning about other stations.
  const bool changes = operation >= 1 && operation <= 4;
  if (operation != 5 && core::DenyIfNotServer()) return;
  if (!EnsureArchivesLoaded(archive->TipoArc7)) return;
  if (!core::CheckModuleAccess(core::kArchivesModule, changes, true)) return;
  if (changes) core::WarnOtherStationsConnected();
  if (!InstalledArchiveWindows().structureEditor) {
    core::NotYetAvailable(QStringLiteral("ShowArchiveStructureEditor"));
    return;
  }
  InstalledArchiveWindows().structureEditor(archive, operation);
  // Shown in multi-user mode after a change that really rewrote the archive, not after an editor
  // closed without one.
  if (s.changed && core::WS().MultiUserMode && changes)
    core::ShowTranslatedMessage(QStringLiteral("Attenzione. E' consigliabile riavviare il programma sui client"));
}

// Runs the editor in its choosing mode and then reads the choice from the shared state. A refusal
// or a cancelled choice leaves no number there and ends quietly.
void ChooseFieldAndEditTable(PArchivio archive) {
  ShowArchiveStructureEditor(archive, int(StructureOperation::Choose));
  if (archive == nullptr) return;
  bool number = false;
  // An empty or non-numeric text sets number to false, which the next line treats as no choice.
  const int field = StructureEditor().ChosenFieldNumberText.toInt(&number);
  // The field number must be checked before it indexes DatiCampi. A field without a table name has
  // nothing to edit.
  if (!number || !IsFieldNumberValid(field, archive->Arita) || archive->DatiCampi[field].NFTAB.isEmpty()) return;
  QString unused;
  // chooseMode is false because the table is opened for editing, so the value handed back is
  // ignored.
  core::PickTableValue({.title = archive->DatiCampi[field].NomeCampo,
                        .tableName = archive->DatiCampi[field].NFTAB + QStringLiteral(".tab"),
                        .deadlineMode = IsDeadlineCodeField(archive, field),
                        .chooseMode = false,
                        .category = CategoryListOfField(archive, field, true)},
                       unused);
}

// ShowFieldTable and ShowDeadlineCodeTable: storage/field_tables.cpp.

void ShowFieldProperties(PArchivio archive, bool fullMode) {
  // The checks run before the window is looked up, so a user without the right gets the refusal
  // even when only the placeholder would follow.
  if (!archive_structure_services::MayEditFields(archive)) return;
  if (!InstalledArchiveWindows().fieldProperties) {
    core::NotYetAvailable(QStringLiteral("ShowFieldProperties"));
    return;
  }
  InstalledArchiveWindows().fieldProperties(archive, fullMode);
}

void ShowFieldCorrespondence(PArchivio archive) {
  if (!archive_structure_services::MayEditFields(archive)) return;
  if (!InstalledArchiveWindows().fieldCorrespondence) {
    core::NotYetAvailable(QStringLiteral("ShowFieldCorrespondence"));
    return;
  }
  InstalledArchiveWindows().fieldCorrespondence(archive);
}

bool ShowCreateArchive() {
  // The server test stands first, so another station is turned away before its rights are
  // examined.
  if (core::DenyIfNotServer() || !core::CheckModuleAccess(core::kArchivesModule, true, true)) return false;
  if (!InstalledArchiveWindows().createArchive) {
    core::NotYetAvailable(QStringLiteral("ShowCreateArchive"));
    return false;
  }
  return InstalledArchiveWindows().createArchive();
}

// Passes the window's own answer back as the result; a refusal, a missing window or an abandoned
// selection all give false.
bool ShowArchiveDuplication(DuplicationMode mode) {
  if (core::DenyIfNotServer() || !core::CheckModuleAccess(core::kArchivesModule, true, true)) return false;
  if (!InstalledArchiveWindows().archiveDuplication) {
    core::NotYetAvailable(QStringLiteral("ShowArchiveDuplication"));
    return false;
  }
  PArchivio contacts = ContactsArchive();
  // Copying needs a selection of contacts before the window opens, and giving that up cancels the
  // whole operation. The other modes skip the selection because the mode is tested first.
  if (mode == DuplicationMode::CopyElements &&
      !SelectElements(contacts, GetElementNamePlural(contacts) + QStringLiteral(" da esportare")))
    return false;
  return InstalledArchiveWindows().archiveDuplication(mode);
}

}  // namespace storage
