#pragma once
// The four master archives at the start and stop of the core: the settings they need, the
// check of the clients archive (with the working-folder choice), the descriptors of the
// clients, suppliers, articles and fourth (contacts) archives, their whole load with the
// sort at start, the archive sub-folders, the reload of the fourth archive, the unlock of the
// multi-user archives, and the phone-call hooks of the entry form (empty in this program).
#include <QString>
#include <functional>
#include <memory>

#include "core/state.h"
#include "storage/archive_types.h"

namespace core {

struct MasterArchivesState {
  QString GoneOnUnlocked;  // the company folder the user chose to work on though it could not be locked
  // The working-folder dialog "Cartella di Lavoro": shown on the text, true when confirmed,
  // the edited text left in it. Installed by the forms; with none the choice is cancelled.
  std::function<bool(QString& folder)> WorkingFolderDialog;
};
MasterArchivesState& MasterArchives();

// Settings, clients-archive check, descriptors, archive loading, archive sub-folders.
void OpenMasterArchives();
// A new descriptor of the kind and base name, fields and options cleared.
void CreateArchiveDescriptor(std::unique_ptr<storage::RecArchivio>& archive, storage::Tarchivio kind,
                             const QString& baseName);
// Sorts when the archive's automatic-sort option is 1; the sorted list counts as unchanged.
void SortArchiveAtStart(storage::PArchivio archive);
// True when the archives folder is set and "Clienti.A1R" is not in it.
bool ClientsArchiveMissing();
// After the fourth archive was created anew: its name kept and the archive loaded.
void ReloadContactsArchive();
// The four archives loaded again, none compacted (after a business activity replaced them);
// only the fourth one loads without its open-error message.
void ReloadMasterArchives();
// The command "Sblocca Archivi".
void UnlockMultiUserArchives();
// The working-folder dialog on the current server folder; when confirmed the working folders
// are set from the edited folder and the system data saved. True when confirmed.
bool ChooseWorkingFolder(const QString& current);
// The archive sub-folders under the archives folder, made when missing.
void CreateArchiveSubfolders();

// Phone-call register hooks of the master-record entry form: not kept in this program.
bool RecordPhoneCall(const QString& a, const QString& b, const QString& c);
void NotifyPhoneCall(bool flag, const QString& a, const QString& b, const QString& c);

}  // namespace core
