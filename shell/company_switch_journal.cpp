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

using StagedFiles = QList<std::pair<StationFolder, QString>>;

// One line a file: "D" (data folder) or "S" (settings folder), a tab, its name; UTF-8.
QByteArray JournalText(const StagedFiles& files) {
  QByteArray text;
  for (const auto& [folder, name] : files)
    text += (folder == StationFolder::Data ? "D\t" : "S\t") + name.toUtf8() + '\n';
  return text;
}

StagedFiles ReadJournal(const QByteArray& text) {
  StagedFiles files;
  for (const QByteArray& line : text.split('\n')) {
    const QList<QByteArray> parts = line.split('\t');
    if (parts.size() != 2 || (parts[0] != "D" && parts[0] != "S")) continue;
    const QString name = QString::fromUtf8(parts[1]);
    if (IsPlainName(name)) files.append({parts[0] == "D" ? StationFolder::Data : StationFolder::Sys, name});
  }
  return files;
}

// Each staged file still in the staging folder renamed over its place (rename replaces the old
// file in one step: it is either the old or the new one), then both folders synced. The number
// of files that could not be moved.
int MoveStagedFiles(const StagedFiles& files) {
  int failed = 0;
  for (const auto& [folder, name] : files) {
    const QString from = StagingFolder() + name;
    if (!QFileInfo::exists(from)) continue;  // moved before a stop
    CompanySwitchStep(CompanySwitchStepKind::Move);
    const QString to = FolderOf(folder) + name;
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
  if (!QDir().mkpath(StagingFolder()) || !CopyWholeFile(source, StagingFolder() + name)) {
    ShowTranslatedErrorWithDetail(kCompanySwitchUndone + QStringLiteral("impossibile copiare "), source);
    return false;
  }
  staged_.append({folder, name});
  return true;
}

bool CompanySwitchStaging::stageBytes(StationFolder folder, const QString& name, const QByteArray& bytes) {
  CompanySwitchStep(CompanySwitchStepKind::Stage);
  if (!QDir().mkpath(StagingFolder()) || !WriteFileBytes(StagingFolder() + name, bytes)) {
    ShowTranslatedErrorWithDetail(kCompanySwitchUndone + QStringLiteral("impossibile scrivere "),
                                  StagingFolder() + name);
    return false;
  }
  staged_.append({folder, name});
  return true;
}

CompanySwitchStaging::Commit CompanySwitchStaging::commit() {
  CompanySwitchStep(CompanySwitchStepKind::Journal);
  if (!WriteFileBytes(JournalPath(), JournalText(staged_))) {
    ShowTranslatedErrorWithDetail(kCompanySwitchUndone + QStringLiteral("impossibile scrivere "), JournalPath());
    return Commit::NothingChanged;
  }
  journalWritten_ = true;
  const int failed = MoveStagedFiles(staged_);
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
