// The staging and the journal of the company switch.
#include "shell/company_switch_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/folder_names.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace core {

namespace company_switch_journal {

std::function<void(CompanySwitchStepKind)>& StepHook() {
  static std::function<void(CompanySwitchStepKind)> hook;  // installed once for the run (by the kill tests)
  return hook;
}

QString StagingFolder() { return WithTrailingSlash(WorkingFolders().DataFolder) + kCompanySwitchStagingName + u'/'; }
QString JournalPath() { return WithTrailingSlash(WorkingFolders().DataFolder) + kCompanySwitchJournalName; }
QString FolderOf(StationFolder folder) {
  return WithTrailingSlash(folder == StationFolder::Data ? WorkingFolders().DataFolder : WorkingFolders().SysFolder);
}

// A staging folder is removed only when it is a real folder: a link is never followed.
void RemoveStagingFolder() {
  const QString stage = WithTrailingSlash(WorkingFolders().DataFolder) + kCompanySwitchStagingName;
  if (QFileInfo(stage).isSymLink()) return;
  QDir(stage).removeRecursively();
}

// A name the journal may carry: a plain file name, nothing that leaves its folder.
bool IsPlainName(const QString& name) {
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(u'/') &&
         !name.contains(u'\\');
}

// A file of the switch: where it goes and what it holds (empty when a journal of an earlier
// version did not say).
struct SwitchFile {
  StationFolder folder = StationFolder::Data;
  QString name;
  QByteArray bytes;
  bool removal = false;  // the station's file goes: the new company has none
};
using SwitchFiles = QList<SwitchFile>;

// One line a file: "D" (data folder) or "S" (settings folder), its name (UTF-8) and its bytes
// (Base64), tab-separated; a file to remove is "-D" or "-S" and its name. The bytes make the
// journal enough to finish the switch by itself: a staged copy lost after the journal (the staging
// folder emptied by hand, a file system that did not keep it) is written again from them, so the
// station never runs on one company's folder file with another's identity.
QByteArray JournalText(const SwitchFiles& files) {
  QByteArray text;
  for (const SwitchFile& f : files) {
    const QByteArray folder = f.folder == StationFolder::Data ? "D" : "S";
    text += f.removal ? "-" + folder + '\t' + f.name.toUtf8() + '\n'
                      : folder + '\t' + f.name.toUtf8() + '\t' + f.bytes.toBase64() + '\n';
  }
  return text;
}

SwitchFiles ReadJournal(const QByteArray& text) {
  SwitchFiles files;
  for (const QByteArray& line : text.split('\n')) {
    const QList<QByteArray> parts = line.split('\t');
    const bool removal = parts[0].startsWith('-');
    const QByteArray folder = removal ? parts[0].mid(1) : parts[0];
    if ((parts.size() != 2 && parts.size() != 3) || (folder != "D" && folder != "S") || (removal && parts.size() != 2))
      continue;
    const QString name = QString::fromUtf8(parts[1]);
    if (IsPlainName(name))
      files.append({folder == "D" ? StationFolder::Data : StationFolder::Sys, name,
                    QByteArray::fromBase64(parts.value(2)), removal});
  }
  return files;
}

// Each staged file still in the staging folder renamed over its place (rename replaces the old
// file in one step: it is either the old or the new one); one whose staged copy is gone written
// whole from the journal's bytes, unless its place holds them already (moved before a stop); then
// both folders synced. The number of files that could not take their place.
int MoveStagedFiles(const SwitchFiles& files) {
  int failed = 0;
  for (const SwitchFile& f : files) {
    const QString from = StagingFolder() + f.name;
    const QString to = FolderOf(f.folder) + f.name;
    if (f.removal) {
      if (!QFileInfo::exists(to) && !QFileInfo(to).isSymLink()) continue;  // gone before a stop
      CompanySwitchStep(CompanySwitchStepKind::Move);
      if (!QFile::remove(to)) ++failed;
      continue;
    }
    if (!QFileInfo::exists(from)) {
      if (f.bytes.isEmpty() || FileHoldsBytes(to, f.bytes)) continue;
      CompanySwitchStep(CompanySwitchStepKind::Move);
      if (!WriteFileBytes(to, f.bytes)) ++failed;
      continue;
    }
    CompanySwitchStep(CompanySwitchStepKind::Move);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) ++failed;
  }
  for (StationFolder folder : {StationFolder::Data, StationFolder::Sys}) SyncFolderOf(FolderOf(folder) + u'x');
  return failed;
}

// The switch is whole: the journal and the staging folder go.
void DropJournal() {
  CompanySwitchStep(CompanySwitchStepKind::DropJournal);
  QFile::remove(JournalPath());
  SyncFolderOf(JournalPath());
  RemoveStagingFolder();
}

}  // namespace company_switch_journal

using namespace company_switch_journal;

void SetCompanySwitchStepHook(std::function<void(CompanySwitchStepKind)> hook) { StepHook() = std::move(hook); }

void CompanySwitchStep(CompanySwitchStepKind kind) {
  if (StepHook()) StepHook()(kind);
}

CompanySwitchStaging::CompanySwitchStaging() {
  // Files a journal still names wait for the next start; nothing else may be left there.
  if (!QFileInfo::exists(JournalPath())) RemoveStagingFolder();
}

CompanySwitchStaging::~CompanySwitchStaging() {
  if (!journalWritten_) RemoveStagingFolder();
}

bool CompanySwitchStaging::stageCopy(const QString& source, StationFolder folder, const QString& name) {
  CompanySwitchStep(CompanySwitchStepKind::Stage);
  QByteArray bytes;
  if (!QDir().mkpath(StagingFolder()) || !ReadFileBytes(source, bytes) ||
      !WriteFileBytes(StagingFolder() + name, bytes)) {
    ShowTranslatedErrorWithDetail(kCompanySwitchUndone + QStringLiteral("impossibile copiare "), source);
    return false;
  }
  staged_.append({folder, name, bytes});
  return true;
}

bool CompanySwitchStaging::stageBytes(StationFolder folder, const QString& name, const QByteArray& bytes) {
  CompanySwitchStep(CompanySwitchStepKind::Stage);
  if (!QDir().mkpath(StagingFolder()) || !WriteFileBytes(StagingFolder() + name, bytes)) {
    ShowTranslatedErrorWithDetail(kCompanySwitchUndone + QStringLiteral("impossibile scrivere "),
                                  StagingFolder() + name);
    return false;
  }
  staged_.append({folder, name, bytes});
  return true;
}

bool CompanySwitchStaging::stageRemoval(StationFolder folder, const QString& name) {
  staged_.append({folder, name, {}, true});
  return true;
}

CompanySwitchStaging::Commit CompanySwitchStaging::commit() {
  CompanySwitchStep(CompanySwitchStepKind::Journal);
  SwitchFiles files;
  for (const Staged& f : staged_) files.append({f.folder, f.name, f.bytes, f.removal});
  if (!WriteFileBytes(JournalPath(), JournalText(files))) {
    ShowTranslatedErrorWithDetail(kCompanySwitchUndone + QStringLiteral("impossibile scrivere "), JournalPath());
    return Commit::NothingChanged;
  }
  journalWritten_ = true;
  const int failed = MoveStagedFiles(files);
  if (failed > 0) {
    ShowTranslatedErrorWithDetail(
        QStringLiteral(
            "Cambio Azienda interrotto: sarà completato al prossimo avvio del programma. File non spostati: "),
        QString::number(failed));
    return Commit::FinishAtNextStart;
  }
  DropJournal();
  return Commit::Done;
}

bool FinishInterruptedCompanySwitch() {
  const QString path = JournalPath();
  if (!QFileInfo::exists(path)) {
    RemoveStagingFolder();
    return true;
  }
  QByteArray text;
  if (!ReadFileBytes(path, text)) {
    ShowTranslatedErrorWithDetail(QStringLiteral("Cambio Azienda interrotto: impossibile leggere "), path);
    return false;
  }
  const int failed = MoveStagedFiles(ReadJournal(text));
  if (failed > 0) {
    ShowTranslatedErrorWithDetail(
        QStringLiteral("Cambio Azienda interrotto: non si riesce a completarlo. File non spostati: "),
        QString::number(failed));
    return false;
  }
  DropJournal();
  ShowTranslatedMessage(QStringLiteral("Il cambio di Azienda era stato interrotto: è stato completato"));
  return true;
}

}  // namespace core
