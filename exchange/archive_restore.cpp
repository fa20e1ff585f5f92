// The restore of archives: staged copies, the steps after a whole restore and the conversion.
#include "exchange/archive_restore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <functional>

#include "accounts/accounts_services.h"
#include "core/access_rights.h"
#include "core/clock.h"
#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/settings_import.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "exchange/backup_contents.h"
#include "exchange/backup_services.h"
#include "exchange/data_conversion.h"
#include "exchange/variant4_conversion.h"
#include "storage/archive_types.h"

namespace exchange {

namespace archive_restore {

QString Slash(const QString& folder) { return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'); }

}  // namespace archive_restore

using namespace archive_restore;

RestoreConversionHooks& RestoreConversions() {
  // Installed once for the run.
  static RestoreConversionHooks hooks{ConvertOldestWarehouseJournals, static_cast<void (*)(bool)>(RunConversion),
                                      static_cast<void (*)(bool)>(RunConversionKind4)};
  return hooks;
}

namespace archive_restore {

QString StageOf(const QString& target) { return Slash(target) + kRestoreStagingName + QLatin1Char('/'); }

// A staging folder is removed only when it is a real folder: a link is never followed.
void RemoveStage(const QString& target) {
  const QString stage = Slash(target) + kRestoreStagingName;
  if (QFileInfo(stage).isSymLink()) return;
  QDir(stage).removeRecursively();
}

std::function<void(int)>& MoveHook() {
  static std::function<void(int)> hook;  // installed once for the run
  return hook;
}

bool MoveInPlace(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The journal: "N" + tab + the run's name when it has one, "T" + tab + target for each staged
// folder, "M" + tab + from + tab + to for each move, UTF-8.
QByteArray JournalText(const QString& what, const QStringList& targets,
                       const QList<std::pair<QString, QString>>& moves) {
  QByteArray text;
  if (!what.isEmpty()) text += "N\t" + what.toUtf8() + '\n';
  for (const QString& t : targets) text += "T\t" + t.toUtf8() + '\n';
  for (const auto& [from, to] : moves) text += "M\t" + from.toUtf8() + '\t' + to.toUtf8() + '\n';
  return text;
}

struct RestoreJournal {
  QString what;
  QStringList targets;
  QList<std::pair<QString, QString>> moves;
};

// A move from the target's staging folder into the same place of the target.
bool IsStagedMove(const QString& target, const QString& from, const QString& to) {
  return from.startsWith(StageOf(target)) && !from.contains(QStringLiteral("/../")) && to.startsWith(Slash(target)) &&
         !to.contains(QStringLiteral("/../")) && to.mid(Slash(target).size()) == from.mid(StageOf(target).size());
}

// A move of a file of the target into a set-aside folder of the target, under its own name.
bool IsSetAsideMove(const QString& target, const QString& from, const QString& to) {
  if (!from.startsWith(Slash(target)) || !to.startsWith(Slash(target))) return false;
  const QString name = from.mid(Slash(target).size());
  const QString place = to.mid(Slash(target).size());
  const qsizetype slash = place.indexOf(u'/');
  return !name.isEmpty() && !name.contains(u'/') && name != QStringLiteral("..") &&
         place.startsWith(kSetAsideFolderPrefix) && slash > 0 && place.mid(slash + 1) == name &&
         !place.left(slash).contains(QStringLiteral(".."));
}

// The set-aside folder of a move, empty for a staged move.
QString SetAsideFolderOf(const QStringList& targets, const QString& from, const QString& to) {
  for (const QString& t : targets)
    if (IsSetAsideMove(t, from, to)) return QFileInfo(to).path() + u'/';
  return {};
}

// A name for the set-aside folder inside the target that is not taken yet.
QString FreeSetAsideName(const QString& target) {
  const QString base = kSetAsideFolderPrefix + core::Now().toString(QStringLiteral("dd-MM-yyyy HH.mm.ss"));
  QString name = base;
  for (int n = 2; QFileInfo::exists(Slash(target) + name); ++n) name = base + QStringLiteral(" (%1)").arg(n);
  return name;
}

// The journal read back; a move that does not go from a listed target's staging folder into
// that target, or from the target into one of its set-aside folders, is not taken.
RestoreJournal ReadJournal(const QByteArray& text) {
  RestoreJournal j;
  for (const QByteArray& line : text.split('\n')) {
    const QList<QByteArray> parts = line.split('\t');
    if (parts.size() == 2 && parts[0] == "T") j.targets << QString::fromUtf8(parts[1]);
    if (parts.size() == 2 && parts[0] == "N") j.what = QString::fromUtf8(parts[1]);
  }
  for (const QByteArray& line : text.split('\n')) {
    const QList<QByteArray> parts = line.split('\t');
    if (parts.size() != 3 || parts[0] != "M") continue;
    const QString from = QString::fromUtf8(parts[1]), to = QString::fromUtf8(parts[2]);
    for (const QString& t : j.targets)
      if (IsStagedMove(t, from, to) || IsSetAsideMove(t, from, to)) {
        j.moves.append({from, to});
        break;
      }
  }
  return j;
}

QString RestoreLockPath() { return Slash(core::WorkingFolders().DataFolder) + kRestoreLockName; }

bool IsRestoreRun(const core::RunLockHolder& holder) {
  return !holder.named() || holder.what.isEmpty() || holder.what == kRestoreRunName;
}

// A run other than a restore by its own name, inside a sentence.
QString RunNamed(const core::RunLockHolder& holder) {
  QString what = holder.what;
  what[0] = what[0].toLower();
  return what;
}

// What the user reads when something other than a lock file takes the restore lock's name: the
// file to remove, and what to do after.
QString NotAFileText(const core::RunLockFile& lock, const QString& again) {
  return QStringLiteral("al posto del file di blocco ") + lock.path() +
         QStringLiteral(" c'è una cartella o un collegamento. Eliminarlo e ") + again + u'.';
}

// The run that holds the restore lock, as the messages name it ("un ripristino degli archivi" or
// the run's own name), and its station.
QString RunningRunText(const core::RunLockFile& lock) {
  const core::RunLockHolder& holder = lock.holder();
  if (!holder.named())
    return QStringLiteral("un ripristino degli archivi sembra in corso su un'altra postazione (il file ") +
           lock.path() + QStringLiteral(" non la nomina)");
  return (IsRestoreRun(holder) ? QStringLiteral("un ripristino degli archivi") : RunNamed(holder)) +
         QStringLiteral(" è in corso sulla postazione ") + holder.host;
}

// What to do when the run that holds the lock may be gone: its station is another computer, or
// the file names no run yet; `again` is what the user does then ("riaprire il programma").
// Empty when its lock shows it going on.
QString GoneRunAdvice(const core::RunLockFile& lock, const QString& again) {
  if (lock.running()) return {};
  if (!lock.holder().named())
    return QStringLiteral(" Se nessuna postazione sta ripristinando gli archivi, ") + again +
           QStringLiteral(" fra un minuto.");
  return QStringLiteral(" Se su quella postazione il programma non è aperto, eliminare il file ") + lock.path() +
         QStringLiteral(" e ") + again + u'.';
}

}  // namespace archive_restore

void SetRestoreMoveHook(std::function<void(int)> hook) { MoveHook() = std::move(hook); }

QString RestoreJournalPath() { return Slash(core::WorkingFolders().DataFolder) + kRestoreJournalName; }

RestoreStaging::~RestoreStaging() {
  for (const QString& t : targets_) RemoveStage(t);
  if (begun_) QFile::remove(RestoreJournalPath());
}

bool RestoreStaging::takeLock() {
  if (lock_.held()) return true;
  const QString what = what_.isEmpty() ? kRestoreRunName : what_;
  // A folder where no lock can be made is one where no journal can be written either: that
  // write says so.
  if (lock_.take(RestoreLockPath(), what) != core::RunLockTake::HeldByRun) return true;
  if (lock_.notAFile()) {
    core::ShowTranslatedError(what + QStringLiteral(" non è stato eseguito, nessun file è stato cambiato: ") +
                              NotAFileText(lock_, QStringLiteral("riprovare")));
    return false;
  }
  core::ShowTranslatedError(what + QStringLiteral(" non è stato eseguito, nessun file è stato cambiato: ") +
                            RunningRunText(lock_) + u'.' + GoneRunAdvice(lock_, QStringLiteral("riprovare")));
  return false;
}

bool RestoreStaging::begin(const QString& what, const QStringList& targets) {
  what_ = what;
  if (!takeLock()) return false;
  if (!core::WriteFileBytes(RestoreJournalPath(), JournalText(what_, targets, {}))) {
    core::ShowTranslatedErrorWithDetail(
        what_ + QStringLiteral(" non è stato eseguito, nessun file è stato cambiato: impossibile scrivere "),
        RestoreJournalPath());
    return false;
  }
  begun_ = true;
  for (const QString& t : targets) folderFor(t);
  return true;
}

QString RestoreStaging::folderFor(const QString& target) {
  if (kind_ == Direct) return target;
  const QString stage = StageOf(target);
  if (QFileInfo(Slash(target) + kRestoreStagingName).isSymLink()) {
    if (!refused_)
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Cartella di ripristino non valida (collegamento): "),
                                          Slash(target) + kRestoreStagingName);
    refused_ = true;
    return {};
  }
  if (!targets_.contains(target)) {
    QDir(stage).removeRecursively();  // nothing of an interrupted restore is taken
    targets_ << target;
  }
  return stage;
}

void RestoreStaging::setAside(const QString& target, const QStringList& names) {
  if (kind_ != Staged || names.isEmpty()) return;
  // The target is one of the journal's, so that its set-aside moves are taken at the next start.
  if (!targets_.contains(target) && folderFor(target).isEmpty()) return;
  aside_.append({target, names});
}

int RestoreStaging::commit(bool whole) {
  int failed = 0;
  bool journalWritten = false;
  asideFolders_.clear();
  QStringList madeFolders;  // set-aside folders made for this commit, taken away when unused
  if (kind_ == Staged && whole && !refused_) {
    // Every move is checked first: one file that cannot take its place stops them all.
    QList<std::pair<QString, QString>> moves;
    // The target's files the restore does not bring back go first, into their own folder.
    for (const auto& [target, names] : aside_) {
      const QString folder = Slash(target) + FreeSetAsideName(target) + u'/';
      if (!QDir().mkpath(folder)) {
        failed += int(names.size());
        continue;
      }
      madeFolders << folder;
      for (const QString& name : names) {
        if (!QFileInfo(Slash(target) + name).isFile()) ++failed;
        moves.append({Slash(target) + name, folder + name});
      }
    }
    for (const QString& target : targets_) {
      const QString stage = StageOf(target);
      QDirIterator it(stage, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString from = it.next();
        const QString to = Slash(target) + from.mid(stage.size());
        const QFileInfo place(to);
        if (place.isDir() || (place.exists() && !place.isWritable()) || !QDir().mkpath(place.path())) ++failed;
        moves.append({from, to});
      }
    }
    // The journal first: a restore killed among its moves is finished at the next start.
    if (failed == 0 && !moves.isEmpty() && !takeLock()) failed = int(moves.size());
    if (failed == 0 && !moves.isEmpty()) {
      journalWritten = core::WriteFileBytes(RestoreJournalPath(), JournalText(what_, targets_, moves));
      if (!journalWritten) failed = int(moves.size());
    }
    // rename() replaces each old file in one step: it is either the old or the new one.
    if (failed == 0)
      for (int i = 0; i < int(moves.size()); ++i) {
        if (MoveHook()) MoveHook()(i);
        if (!MoveInPlace(moves[i].first, moves[i].second)) ++failed;
      }
    // The moves are on the disk before the journal that would finish them goes.
    if (journalWritten)
      for (const QString& t : targets_) core::SyncFolderOf(Slash(t) + QLatin1Char('x'));
  }
  // A move that failed after the journal keeps its staged files and the journal: the next
  // start finishes the restore.
  finishLater_ = journalWritten && failed > 0;
  for (const QString& folder : madeFolders)
    if (!QDir(folder).isEmpty())
      asideFolders_ << folder;
    else if (!finishLater_)
      QDir().rmdir(folder);
  aside_.clear();
  if (!finishLater_)
    for (const QString& t : targets_) RemoveStage(t);
  targets_.clear();
  if (!finishLater_ && (journalWritten || begun_)) QFile::remove(RestoreJournalPath());
  begun_ = false;
  lock_.release();
  return failed;
}

RestoreAtStart FinishInterruptedRestore() {
  const QString path = RestoreJournalPath();
  if (!QFileInfo::exists(path)) {
    // Nothing to finish: a lock left by a run that is over goes; one held is its run's.
    if (QFileInfo::exists(RestoreLockPath())) core::RunLockFile().take(RestoreLockPath(), kRestoreRunName);
    return RestoreAtStart::Finished;
  }
  // A journal of a run still going on (another station restoring the shared folder) is its own;
  // a lock left by a run that is over is taken over, and goes with this check.
  core::RunLockFile lock;
  if (lock.take(RestoreLockPath(), kRestoreRunName) == core::RunLockTake::HeldByRun) {
    if (lock.notAFile()) {
      core::ShowTranslatedMessage(QStringLiteral("Il programma si chiude: ") +
                                  NotAFileText(lock, QStringLiteral("riaprirlo")));
      return RestoreAtStart::RunningElsewhere;
    }
    QString text = RunningRunText(lock);
    text[0] = text[0].toUpper();
    const QString run = IsRestoreRun(lock.holder()) ? QStringLiteral("il ripristino") : RunNamed(lock.holder());
    core::ShowTranslatedMessage(text + QStringLiteral(": il programma si chiude. Riaprirlo quando ") + run +
                                QStringLiteral(" è terminato; se è stato interrotto, riaprire il programma su quella "
                                               "postazione per completarlo.") +
                                GoneRunAdvice(lock, QStringLiteral("riaprire il programma")));
    return RestoreAtStart::RunningElsewhere;
  }
  QByteArray text;
  if (!core::ReadFileBytes(path, text)) {
    // Finished and taken away by the run whose lock this start waited for: nothing to finish.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return RestoreAtStart::Finished;
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Ripristino degli archivi interrotto: impossibile leggere "),
                                        path);
    return RestoreAtStart::Unfinished;
  }
  const RestoreJournal journal = ReadJournal(text);
  if (journal.moves.isEmpty()) {
    // A named run stopped before its moves: what it staged goes, and nothing of it took effect.
    for (const QString& t : journal.targets) RemoveStage(t);
    QFile::remove(path);
    if (!journal.what.isEmpty())
      core::ShowTranslatedMessage(journal.what +
                                  QStringLiteral(" era stato interrotto prima di cambiare i file: nessun file è stato "
                                                 "cambiato."));
    return RestoreAtStart::Finished;
  }
  const QString what = journal.what.isEmpty() ? kRestoreRunName : journal.what;
  int moved = 0, failed = 0;
  for (const auto& [from, to] : journal.moves) {
    if (!QFileInfo::exists(from)) continue;  // moved before the stop
    if (QDir().mkpath(QFileInfo(to).path()) && MoveInPlace(from, to))
      ++moved;
    else
      ++failed;
  }
  if (failed > 0) {
    core::ShowTranslatedErrorWithDetail(
        journal.what.isEmpty()
            ? QStringLiteral("Ripristino degli archivi interrotto: non si riesce a completarlo. File non spostati: ")
            : journal.what + QStringLiteral(" era stato interrotto e non si riesce a completarlo. File non spostati: "),
        QString::number(failed));
    return RestoreAtStart::Unfinished;
  }
  for (const QString& t : journal.targets) RemoveStage(t);
  QFile::remove(path);
  QStringList asideFolders;
  for (const auto& [from, to] : journal.moves) {
    const QString folder = SetAsideFolderOf(journal.targets, from, to);
    if (!folder.isEmpty() && !asideFolders.contains(folder)) asideFolders << folder;
  }
  QString done = what + QStringLiteral(" era stato interrotto: è stato completato (") +
                 QString::number(journal.moves.size()) + QStringLiteral(" file, ") + QString::number(moved) +
                 QStringLiteral(" spostati ora)");
  if (!asideFolders.isEmpty())
    done += QStringLiteral(". I file che il salvataggio non conteneva sono stati messi da parte in: ") +
            asideFolders.join(QStringLiteral(", "));
  core::ShowTranslatedMessage(done);
  return RestoreAtStart::Finished;
}

void StageInstallationFiles(ArchiveCopyWindow& w, RestoreStaging& staging, const QString& source) {
  const QString name = core::kCompanyIdentityFile + QStringLiteral(".dat");
  if (!core::FileExistsNoCase(source, name)) return;
  const QString into = staging.folderFor(core::WorkingFolders().DataFolder);
  if (into.isEmpty()) return;
  if (QDir().mkpath(into) && core::CopyWholeFile(core::FindFileNoCase(source, name), into + name)) {
    w.lines << QStringLiteral("-> ") + name;
    ++w.counter;
  } else {
    ++w.tally.failed;
  }
}

QList<RestoredSubfolder> RestoredSubfoldersIn(const QString& source) {
  QList<RestoredSubfolder> present;
  for (const RestoredSubfolder& sub : RestoredSubfolders()) {
    // A subfolder that is a link may lead anywhere: nothing of it is taken.
    const QFileInfo folder(Slash(source) + sub.name);
    if (folder.isDir() && !folder.isSymLink()) present << sub;
  }
  return present;
}

void StageRestoredSubfolders(ArchiveCopyWindow& w, RestoreStaging& staging, const QString& source,
                             const QList<RestoredSubfolder>& subfolders) {
  CopyOptions options = CopyOptions::FromSystemData();
  options.onlyChanged = w.onlyChanged;
  for (const RestoredSubfolder& sub : subfolders) {
    const QString into = staging.folderFor(sub.into);
    if (into.isEmpty()) return;  // refused, and told
    int files = 0;
    // No restore's own folder is entered.
    const QMap<QString, QFileInfoList> found =
        FilesUnderFolder(Slash(source) + sub.name, {kRestoreStagingName + u'/', kSetAsideFolderPrefix});
    for (auto it = found.begin(); it != found.end(); ++it) {
      const QString place = it.key();
      if (!QDir().mkpath(into + place)) {
        w.tally.failed += int(it.value().size());
        continue;
      }
      CopyFilesTogether(it.value(), into + place, sub.kind, SpareCopy::No, options, w.tally, [&](const QString& name) {
        w.lines << QStringLiteral("-> ") + sub.name + u'/' + place + name;
        ++w.counter;
        ++files;
      });
    }
    if (files > 0) w.restored.append({files, sub.label});
  }
}

void CopyWholeDataFolder(ArchiveCopyWindow& w, const QString& source, const QString& target, const QStringList* only) {
  if (!QDir().mkpath(target)) return;
  CopyOptions options = CopyOptions::FromSystemData();
  options.onlyChanged = w.onlyChanged;
  QFileInfoList entries;
  for (const QFileInfo& f : QDir(source).entryInfoList(QDir::Files, QDir::Name))
    if (only == nullptr || only->contains(f.fileName())) entries << f;
  // Copied together as a backup copies a folder: a disk commit for many files, not two for each.
  CopyFilesTogether(entries, target, CopyKind::Full, SpareCopy::No, options, w.tally, [&w](const QString& name) {
    w.lines << QStringLiteral("-> ") + name;
    ++w.counter;
    core::ShowWaitMessage(QStringLiteral("-> ") + name);
  });
  // A whole restore brings the photos back with the backup's other subfolders.
  if (only == nullptr) BackupPhotos(source, target, CopyKind::Full, options, ProgressLines::Off, w.tally);
}

namespace archive_restore {

// This station's settings file `index` of StationSettingsFiles in a folder: under the name a
// backup keeps it by, else (another installation's folder, an earlier backup) its own name.
QString StationSettingsFileIn(const QString& folder, int index) {
  const StationSettingsFile file = StationSettingsFiles(!core::CompanyNaming().SameCustomisationForAllCompanies,
                                                        storage::S().ContactsArchiveName)[index];
  for (const QString& name : {file.nameInBackup, file.name})
    if (core::FileExistsNoCase(folder, name)) return core::FindFileNoCase(folder, name);
  return {};
}

}  // namespace archive_restore

void ImportSystemData(ArchiveCopyWindow& w) {
  if (!ArchiveCopyControlsOf(w).systemDataVisible || !w.systemData) return;
  const QString folder = ArchiveCopyFolderPath(w.systemFolder);
  if (folder.isEmpty()) return;  // no folder named: nothing to read
  core::WorkstationState& ws = core::WS();
  const bool multiUser = ws.MultiUserMode;
  ws.MultiUserMode = false;
  // A settings file that cannot be read whole is not taken: the settings in use stay.
  const auto refused = [](const QString& path) {
    core::ShowError(QStringLiteral("Importazione non riuscita: ") + path);
  };
  const QString system = StationSettingsFileIn(folder, 0);
  if (QFileInfo::exists(system)) {
    const core::WorkingFoldersState folders = core::WorkingFolders();
    const QString userName = ws.WorkstationUserName;
    const int userCode = ws.WorkstationUserCode;
    const bool imported = core::ImportSystemDataFile(system, [&] {
      core::WorkingFoldersState& f = core::WorkingFolders();
      f.ServerFolder = folders.ServerFolder;
      f.CashBookFolder = folders.CashBookFolder;
      f.PdfFolder = folders.PdfFolder;
      f.EInvoiceFolder = folders.EInvoiceFolder;
      f.ExchangeFolder = folders.ExchangeFolder;
      ws.WorkstationUserName = userName;
      ws.WorkstationUserCode = userCode;
    });
    if (imported) {
      w.lines << QStringLiteral("-> Dati Sistema");
      ++w.counter;
    } else {
      refused(system);
    }
  }
  const QString custom = StationSettingsFileIn(folder, 1);
  if (QFileInfo::exists(custom)) {
    if (core::ImportCustomisationFile(custom)) {
      w.lines << QStringLiteral("-> Preferenze programma");
      ++w.counter;
    } else {
      refused(custom);
    }
  }
  const QString sys = core::WorkingFolders().SysFolder;
  for (const QString& mask : {QStringLiteral("*.pos"), QStringLiteral("*_m.dat"), QStringLiteral("*.Inv")}) {
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
      if (!MaskMatches(mask, f.fileName())) continue;
      if (core::CopyWholeFile(f.absoluteFilePath(), Slash(sys) + f.fileName())) {
        w.lines << QStringLiteral("-> ") + f.fileName();
        ++w.counter;
      } else {
        ++w.tally.failed;
      }
    }
  }
  ws.MultiUserMode = multiUser;
}

void FinishWholeRestore(ArchiveCopyWindow& w, const QString& target) {
  ImportSystemData(w);
  if (w.variant == 4) {
    const QFileInfoList files = QDir(target).entryInfoList(QDir::Files);
    for (const QFileInfo& f : files)
      for (const QString& mask : {QStringLiteral("SysFat*.dat"), QStringLiteral("SysLav*.dat"),
                                  QStringLiteral("SysPr*.dat"), QStringLiteral("s_*.dat")})
        if (MaskMatches(mask, f.fileName())) QFile::remove(f.absoluteFilePath());
  } else if (w.variant >= 1 && w.variant <= 3) {
    accounts::RewriteAllDeadlineLedgers();
  }
}

void RunConversionAfterRestore(ArchiveCopyWindow& w) {
  if (w.mode != ArchiveCopyMode::Restore || !w.fromVersions || w.version < 1) return;
  RestoreConversionHooks& hooks = RestoreConversions();
  if (w.variant >= 1 && w.variant <= 3) {
    if (w.version <= 3 && hooks.oldestJournals) hooks.oldestJournals();
    if (w.version != NewestVersion(w.variant) && hooks.conversion) hooks.conversion(true);
  } else if (w.variant == 4) {
    if (hooks.variant4) hooks.variant4(true);
  }
}

void ShowArchiveExportWindow() {
  if (!core::CheckModuleAccess(17, false, true)) return;
  ArchiveCopyDialog* dialog = InstalledArchiveCopyDialog();
  if (dialog == nullptr) return;
  ArchiveCopyWindow window = OpenArchiveCopyWindow(ArchiveCopyMode::Export, 5);
  dialog->run(window);
}

bool ShowArchiveRestoreWindow(int variant) {
  core::LoadUsersFile();
  // "No" stops the restore: nothing is copied.
  if (!core::AskTranslatedYesNo(QStringLiteral("Attenzione! Il ripristino degli archivi comporta la cancellazione "
                                               "degli attuali dati del programma. Continuo."),
                                core::DefaultButton::No))
    return false;
  if (!core::CheckModuleAccess(17, true, true)) return false;
  ArchiveCopyDialog* dialog = InstalledArchiveCopyDialog();
  if (dialog == nullptr) return false;
  ArchiveCopyWindow window = OpenArchiveCopyWindow(ArchiveCopyMode::Restore, variant);
  dialog->run(window);
  const bool restored = window.restoreFlag && window.counter > 0;
  if (restored) {
    // What the run holds is older than what came back: the journal counters are read again,
    // and the stop writes neither them nor the window's places over the restored files.
    accounts::ReadJournalCountersAgain();
    core::G().DataRestored = true;
    core::ShowTranslatedMessage(
        QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati"));
  }
  return restored;
}

}  // namespace exchange
