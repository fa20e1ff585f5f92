// The lock slots of the master archives a set changes, taken before the set is read in.
#include "setup/activity_set_lock.h"

#include <QFileInfo>
#include <map>

#include "core/file_lookup.h"
#include "storage/archive_names.h"
#include "storage/archive_paths.h"
#include "storage/archive_types.h"

namespace setup {

HeldSetArchives HoldSetArchives(const QString& set, const QString& company) {
  HeldSetArchives held;
  // Another company's folder is no archive of the running company's: its slots guard nothing there.
  if (QFileInfo(storage::ArchivesFolderPath()).canonicalFilePath() != QFileInfo(company).canonicalFilePath())
    return held;
  const QString from = core::WithTrailingSlash(set);
  std::map<int, QString> slots;  // the archives by their slots, in the slots' order
  for (storage::PArchivio a : {storage::ArticlesArchive(), storage::ClientsArchive(), storage::SuppliersArchive(),
                               storage::ContactsArchive()}) {
    if (a == nullptr || a->NOME_ARCH7.isEmpty()) continue;
    if (!QFileInfo(core::FindFileNoCase(from, a->NOME_ARCH7 + QStringLiteral(".A1R"))).isFile()) continue;
    slots[storage::GetArchiveLockId(a)] = storage::GetArchiveDisplayName(a);
  }
  for (const auto& [slot, archive] : slots) {
    held.slots.emplace_back(slot, core::SlotUse::Write, core::ReleaseNotice::NotifyOthers);
    if (held.slots.back()) continue;
    for (core::LockSlotGuard& guard : held.slots) guard.setNotice(core::ReleaseNotice::Silent);  // nothing changed
    held.slots.clear();
    held.refused = archive;
    break;
  }
  return held;
}

}  // namespace setup
