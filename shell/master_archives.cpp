// The master archives at start and stop of the core, and the working-folder choice.
#include "shell/master_archives.h"

#include <QDir>

#include "accounts/accounts_services.h"
#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/file_lookup.h"
#include "core/globals.h"
#include "core/installation_data.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/reference_date.h"
#include "core/server_folder_lock.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "documents/working_year.h"
#include "masters/masters_services.h"
#include "posting/print_post_filconad.h"
#include "printing/default_layouts.h"
#include "setup/company_list.h"
#include "setup/example_year.h"
#include "shell/main_window_state.h"
#include "shell/master_archives_defaults.h"
#include "storage/archive_load.h"
#include "storage/archive_maintenance_services.h"
#include "storage/archive_paths.h"
#include "storage/archive_schema.h"

namespace core {

namespace master_archives {

using storage::PArchivio;

// The name the fourth archive is kept under: the setting, or "CONTATTI" when blank.
QString ContactsBaseName() {
  const QString name = Customisation().ContactsArchiveName;
  return IsBlank(name) ? QStringLiteral("CONTATTI") : name.trimmed();
}

// In single-user mode, or at the server's first start of the day, the load may compact the
// record files and the archives are sorted.
bool MayCompactAndSort() { return !WS().MultiUserMode || IsServerFirstStartOfDay(); }

// Step 6 of the opening: only the main station recreates the control files.
void RecreateControlFiles() {
  if (!WS().MultiUserMode || !WS().IsMainWorkstation) return;
  bool created = false;
  for (int attempt = 0; attempt < 3 && !created; ++attempt) created = CreateInfoMuFile();
  if (!created) {
    G().ProgramClosing = true;
    return;
  }
  ResetNamedLocks();
}

void LoadFourArchives() {
  storage::StorageState& s = storage::S();
  const bool full = MayCompactAndSort();
  PArchivio main[] = {s.ClientsArchiveDescriptor.get(), s.SuppliersArchiveDescriptor.get(),
                      s.ArticlesArchiveDescriptor.get()};
  for (PArchivio a : main) storage::LoadArchive(a, a->NOME_ARCH7, full, true);
  PArchivio contacts = s.ContactsArchiveDescriptor.get();
  storage::LoadArchive(contacts, contacts->NOME_ARCH7, full, false);
  if (!full) return;
  for (PArchivio a : main) SortArchiveAtStart(a);
  SortArchiveAtStart(contacts);
  accounts::MapStatementKeys(s.ClientsArchiveDescriptor.get(), true);
  accounts::MapStatementKeys(s.SuppliersArchiveDescriptor.get(), true);
}

// Blank archives only on a data folder the program has never closed on: on a known
// installation an archives folder that is empty or gone (an unmounted share, a renamed
// folder) is asked about, never silently replaced by four empty archives.
bool MayCreateDefaultArchives() {
  EnsureInstallationState();
  const bool newCompany = setup::IsNewCompanyFolder(storage::ArchivesFolderPath());
  return (WorkingFolders().InstallationState != 1 || newCompany) && ArchivesFolderIsNew();
}

// The company folder taken for this run (core/server_folder_lock.h); false, after the message,
// when another station holds it: the program closes. A folder that cannot be locked is said, and
// the user stops there or goes on (once for the folder).
bool TakeCompanyFolder() {
  const QString folder = WorkingFolders().ServerFolder.path();
  if (HoldsServerFolder(folder) || MasterArchives().GoneOnUnlocked == folder) return true;
  const FolderUse use = FolderUseOfThisStation();
  switch (HoldServerFolder(folder, use)) {
    case FolderTake::Held:
    case FolderTake::NoFolder: return true;  // a folder still to be made is taken once it is there
    case FolderTake::HeldElsewhere: ShowError(ServerFolderInUseText(folder, use)); break;
    case FolderTake::NoLock:
      if (!AskYesNo(ServerFolderNoLockQuestion(folder))) {
        MasterArchives().GoneOnUnlocked = folder;
        return true;
      }
      RefuseServerFolder();
      break;
  }
  G().ProgramClosing = true;
  return false;
}

// What whole-file writes killed before their rename left beside the company's files goes: all of it
// when this station has the company alone, only what is an hour old when stations share it (one of
// them may be writing it now).
void RemoveLeftoversOfStoppedWrites() {
  constexpr qint64 kSharedLeftoverAgeMs = 60 * 60 * 1000;
  const WorkingFoldersState& f = WorkingFolders();
  const QString server = f.ServerFolder.path();
  const bool alone = FolderUseOfThisStation() == FolderUse::Alone && HoldsServerFolder(server);
  QStringList folders;
  for (const QString& folder : {f.DataFolder, f.SysFolder, server, f.CashBookFolder.path()})
    if (!folder.isEmpty()) folders << QDir::cleanPath(folder);
  folders.removeDuplicates();
  for (const QString& folder : folders) RemoveLeftoverTemporaryFiles(folder, alone ? 0 : kSharedLeftoverAgeMs);
}

void MakeFolders(const QString& parent, const QString& name, const QStringList& children) {
  const QString folder = FindFileNoCase(parent, name);
  if (QDir(folder).exists()) return;
  if (!QDir().mkpath(folder)) return;
  for (const QString& child : children) QDir().mkpath(WithTrailingSlash(folder) + child);
}

}  // namespace master_archives

MasterArchivesState& MasterArchives() { return StateOf<MasterArchivesState>(); }

void CreateArchiveDescriptor(std::unique_ptr<storage::RecArchivio>& archive, storage::Tarchivio kind,
                             const QString& baseName) {
  archive = std::make_unique<storage::RecArchivio>();
  storage::RecArchivio& a = *archive;
  storage::ClearFieldDescriptions(a.DatiCampi);
  a.DAT = storage::REC_DATILOC{};
  a.DAT.TipoArchArticoliOk = kind == storage::AArticoli78;
  a.TipoArc7 = kind;
  a.NOME_ARCH7 = baseName;
  a.NUMARCH = 0;
  a.Arita = 1;
  a.AritaAtt2_0Ana1Ric = {1, 1};
  a.TP_ARC = 1;
  a.MAX_NUMCOD_EL = 0;
  a.NUM_EL_ARCH = 0;
  a.NUM_APRI = 0;
}

bool ClientsArchiveMissing() {
  if (WorkingFolders().ArchivesFolder.isBlank()) return false;
  return !FileExistsNoCase(storage::ArchivesFolderPath(), QStringLiteral("Clienti.A1R"));
}

void OpenMasterArchives() {
  using namespace master_archives;
  if (G().ProgramClosing) return;
  documents::Doc().CurrentDocKind = 4;

  // This station's network mode and number of stations first: the system data that follow (its
  // station number, the retries, the main station) read them.
  LoadInstallationData();
  LoadCustomisationParameters();
  LoadSystemData();

  // One station alone on the folder in single-user mode: a second one is refused here, before it
  // writes anything of the company.
  if (!TakeCompanyFolder()) return;

  // A new data folder with no archive at all is a new company: it gets the default archives.
  if (ClientsArchiveMissing() && MayCreateDefaultArchives()) {
    if (CreateDefaultMasterArchives()) setup::ClearNewCompanyMarker(storage::ArchivesFolderPath());
    printing::InstallDefaultLayouts();
    // No set-up program runs before a new installation here to leave the marker that asks for
    // the company's data: the new company leaves it. At the program's start it is the data
    // folder's, which the first activation takes; a company made while the program runs (one
    // switched to) takes its own folder's, which the switch takes at once, so no mark is left
    // for the next start to ask another company's data again.
    if (WorkingFolders().InstallationState == 2)
      WriteFileBytes(MainWindowGlobals().FirstActivation
                         ? WorkingFolders().OthersFolder + QStringLiteral("DatiUtente.txt")
                         : WorkingFolders().ServerFolder.file(setup::kCompanySetupMarker),
                     QByteArray());
  }
  if (ClientsArchiveMissing()) {
    if (AskTranslatedYesNoParts(QStringLiteral("Percorso"),
                                QStringLiteral(" \"") + storage::ArchivesFolderPath() + QStringLiteral("\" "),
                                QStringLiteral("non trovato. Vuoi modificare il percorso")))
      ChooseWorkingFolder(WorkingFolders().ServerFolder.storedText());
    if (ClientsArchiveMissing()) {
      G().ProgramClosing = true;
      return;
    }
  }

  // A folder made just now (a new installation's, or one chosen above) is taken once it is there.
  if (!TakeCompanyFolder()) return;
  RemoveLeftoversOfStoppedWrites();

  LoadSharedCustomisationParameters();
  MainWindowGlobals().SharedCustomisationRead = true;
  accounts::LoadJournalCounters(true);
  // The chain's file settings: the summaries' and the EDI files go by them before any print window.
  posting::LoadCompanyFilconadParameters();

  RecreateControlFiles();

  // An example company opens on the year of its documents.
  setup::FollowExampleYear();
  LoadReferenceDate();
  documents::TakeWorkingYear();
  documents::SetCurrentSeriesIndex(0);

  storage::StorageState& s = storage::S();
  CreateArchiveDescriptor(s.ClientsArchiveDescriptor, storage::AClienti7, QStringLiteral("CLIENTI"));
  CreateArchiveDescriptor(s.SuppliersArchiveDescriptor, storage::AFornitori7, QStringLiteral("FORNITOR"));
  CreateArchiveDescriptor(s.ArticlesArchiveDescriptor, storage::AArticoli78, QStringLiteral("ARTICOLI"));
  s.ContactsArchiveName = ContactsBaseName();
  CreateArchiveDescriptor(s.ContactsArchiveDescriptor, storage::APersonale78, s.ContactsArchiveName);

  if (!G().ProgramClosing) masters::LoadCategoryLists(false);
  if (G().ProgramClosing) return;

  LoadFourArchives();
  for (storage::PArchivio a : {s.ClientsArchiveDescriptor.get(), s.SuppliersArchiveDescriptor.get(),
                               s.ArticlesArchiveDescriptor.get(), s.ContactsArchiveDescriptor.get()})
    storage::RefreshTableFlags(a->DatiCampi);
  CreateArchiveSubfolders();
}

void SortArchiveAtStart(storage::PArchivio archive) {
  const storage::REC_DATILOC& d = archive->DAT;
  if (d.TP_ORDINA_AUTO != 1) return;
  storage::SortArchive(archive, d.N1CAMPO_ORDINA, d.N2CAMPO_ORDINA, d.ORDINA_CRESCENTE_OK, false);
  archive->DAT.ArchModifOk = false;
}

void CreateArchiveSubfolders() {
  const QString archives = storage::ArchivesFolderPath();
  if (!QDir(archives).exists()) return;
  QStringList digits;
  for (int i = 0; i <= 9; ++i) digits << QStringLiteral("d%1").arg(i);
  master_archives::MakeFolders(archives, QStringLiteral("Dati"), digits);
  master_archives::MakeFolders(archives, QStringLiteral("File_Archiviati"),
                               {QStringLiteral("Clienti"), QStringLiteral("Fornitori"), QStringLiteral("Articoli")});
}

void ReloadContactsArchive() {
  storage::StorageState& s = storage::S();
  storage::PArchivio contacts = s.ContactsArchiveDescriptor.get();
  s.ContactsArchiveName = contacts->NOME_ARCH7;
  Customisation().ContactsArchiveName = contacts->NOME_ARCH7;
  const bool full = !WS().MultiUserMode || WS().IsMainWorkstation;
  storage::LoadArchive(contacts, contacts->NOME_ARCH7, full, false);
  if (full) SortArchiveAtStart(contacts);
}

void ReloadMasterArchives() {
  storage::StorageState& s = storage::S();
  for (storage::PArchivio a :
       {s.ClientsArchiveDescriptor.get(), s.SuppliersArchiveDescriptor.get(), s.ArticlesArchiveDescriptor.get()})
    storage::LoadArchive(a, a->NOME_ARCH7, false, true);
  storage::PArchivio contacts = s.ContactsArchiveDescriptor.get();
  storage::LoadArchive(contacts, contacts->NOME_ARCH7, false, false);
}

void UnlockMultiUserArchives() {
  if (!CheckModuleAccess(22, true, true)) return;
  // The control file is made again under the locks other stations may still hold: No by default.
  if (!AskTranslatedYesNo(QStringLiteral("Confermi sblocco archivi"), DefaultButton::No)) return;
  if (CreateInfoMuFile()) {
    ResetNamedLocks();
    ShowTranslatedMessage(QStringLiteral("Archivi multiutenza sbloccati"));
    return;
  }
  ShowTranslatedError(QStringLiteral("Impossibile sbloccare gli archivi"));
  if (AskTranslatedYesNo(QStringLiteral("La rete potrebbe essere non attiva. Vuoi uscire dal programma")))
    G().ProgramClosing = true;
}

bool ChooseWorkingFolder(const QString& current) {
  const auto& dialog = MasterArchives().WorkingFolderDialog;
  if (!dialog) return false;
  QString folder = current;
  if (!dialog(folder)) return false;
  SetWorkingFoldersFromServerFolder(MakeDataRelativeFolder(folder.trimmed()));
  SaveSystemData();
  return true;
}

bool RecordPhoneCall(const QString&, const QString&, const QString&) { return false; }

void NotifyPhoneCall(bool, const QString&, const QString&, const QString&) {}

}  // namespace core
