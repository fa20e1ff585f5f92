// The archive upkeep services, reached through the placeholder until their windows exist.
#include "storage/archive_maintenance_services.h"

#include <QTime>

#include "core/access_rights.h"
#include "core/clock.h"
#include "core/messages.h"
#include "core/placeholder.h"
#include "core/wait_window.h"
#include "core/workstation.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/archive_sort.h"
#include "storage/archive_windows.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/master_file_hooks.h"

namespace storage {

// Sorts a master archive and opens its upkeep windows once the checks each of them needs have
// passed. The windows are reached through the slots of InstalledArchiveWindows, and an empty slot
// leads to the placeholder instead of a call. This short form ignores case and hands on to
// SortArchiveWithCase, which does the work for both. The window functions check the user's rights,
// and except for the quick modification they also require the archives of that kind to be loaded.
void SortArchive(PArchivio archive, int firstField, int secondField, bool ascending, bool interactive) {
  SortArchiveWithCase(archive, {.first = firstField, .second = secondField, .ascending = ascending, .ignoreCase = true},
                      interactive);
}

void SortArchiveWithCase(PArchivio archive, const SortFields& how, bool interactive) {
  if (archive == nullptr) return;
  const int count = ElementCount(archive);
  if (count == 0 && interactive) core::ShowTranslatedMessage(QStringLiteral("Archivio senza elementi"));
  // A single element is already in order, so the sort ends here without a message; an empty
  // archive has just been reported to an interactive caller.
  if (count < 2) return;
  // Both numbers must be valid: a bad second field stops the sort even when the first is good, and
  // without a word when not interactive.
  if (!IsFieldNumberValid(how.first, archive->Arita) || !IsFieldNumberValid(how.second, archive->Arita)) {
    if (interactive) core::ShowTranslatedMessage(QStringLiteral("Campi da ordinare non definiti"));
    return;
  }
  const QDateTime start = core::Now();
  core::ShowWaitMessageWith(QStringLiteral("Ordino Archivio "), GetArchiveDisplayName(archive));
  bool moved = false;
  const bool sorted = SortArchiveElements(archive, how, moved);
  core::HideWaitMessage();
  // The elapsed time is formatted as a time of day counted from midnight, so 83500 ms shows as
  // 00:01:23.
  if (sorted && interactive)
    core::ShowTranslatedMessageParts(QStringLiteral("Ordinamento terminato ("),
                                     QTime(0, 0).addMSecs(int(start.msecsTo(core::Now()))).toString(u"hh:mm:ss"),
                                     QStringLiteral(")"));
}

void ShowArchiveSortDialog(PArchivio archive) {
  if (archive == nullptr) return;
  if (!core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), true, true)) return;
  if (core::DenyIfNotServer() || !EnsureArchivesLoaded(archive->TipoArc7)) return;
  if (core::WS().MultiUserMode &&
      !core::AskTranslatedYesNo(QStringLiteral(
          "Attenzione! In questa fase nessun altro utente deve essere collegato al programma. Continuo.")))
    return;
  if (!InstalledArchiveWindows().sortDialog) {
    core::NotYetAvailable(QStringLiteral("ShowArchiveSortDialog"));
    return;
  }
  InstalledArchiveWindows().sortDialog(archive);
}

void OpenQuickModification(PArchivio archive, bool repeat) {
  do {
    if (archive == nullptr || !core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), true, true))
      return;
    if (!InstalledArchiveWindows().quickModification) {
      core::NotYetAvailable(QStringLiteral("OpenQuickModification"));
      return;
    }
    // A false answer here is the normal way out of the repeat loop. Rights and window are tested
    // again on each turn.
    if (!SelectElements(archive, GetElementNamePlural(archive) + QStringLiteral(" da modificare rapid."))) return;
    InstalledArchiveWindows().quickModification(archive);
  } while (repeat);
}

bool EditArchiveParameters(PArchivio archive) {
  if (archive == nullptr || !EnsureArchivesLoaded(archive->TipoArc7) ||
      !core::CheckModuleAccess(core::kParametersModule, true, true))
    return false;
  if (!InstalledArchiveWindows().archiveParameters) {
    core::NotYetAvailable(QStringLiteral("EditArchiveParameters"));
    return false;
  }
  // True can come only from the window itself; missing rights, archives not loaded and an empty
  // slot all give false.
  return InstalledArchiveWindows().archiveParameters(archive);
}

void EditFieldActivation(PArchivio archive) {
  if (archive == nullptr || !EnsureArchivesLoaded(archive->TipoArc7) ||
      !core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), false, true))
    return;
  if (!InstalledArchiveWindows().fieldActivation) {
    core::NotYetAvailable(QStringLiteral("EditFieldActivation"));
    return;
  }
  InstalledArchiveWindows().fieldActivation(archive);
}

}  // namespace storage
