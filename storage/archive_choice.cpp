// The fourth archive's choice and the deletion of user archives.
#include "storage/archive_choice.h"

#include <QFile>
#include <QFileInfo>

#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/file_dialogs.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/text_utils.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/archive_paths.h"
#include "storage/archive_types.h"

namespace storage {

namespace archive_choice {

// The chosen schema file, when it may be used: inside the archives folder and not one of the
// three master archives. Its base name in capitals, empty after the message.
QString UsableArchiveName(const QString& chosen) {
  const QString folder = ArchivesFolderPath();
  if (core::WithTrailingSlash(core::FolderOfPath(chosen)).toUpper() != folder.toUpper()) {
    core::ShowTranslatedError(QStringLiteral("L'archivio deve essere nella cartella: \"") + folder +
                              QStringLiteral("\""));
    return {};
  }
  if (IsMasterArchiveName(chosen, true)) return {};
  return core::FileBaseName(chosen).toUpper();
}

bool SchemaExists(const QString& name) {
  if (QFileInfo::exists(ArchiveFilePath(name, QStringLiteral(".A1K")))) return true;
  core::ShowTranslatedError(QStringLiteral("Archivio non trovato [") + name + QStringLiteral("]"));
  return false;
}

void UseContactsName(const QString& name) {
  S().ContactsArchiveName = name;
  core::Customisation().ContactsArchiveName = name;
}

}  // namespace archive_choice

QString ChooseArchiveBaseName(const QString& title, const QString& button, const QString& proposed, bool save,
                              bool confirmOverwrite) {
  core::FileNameRequest request;
  request.title = title;
  request.buttonCaption = button;
  request.proposedName = proposed;
  request.folder = ArchivesFolderPath();
  request.extension = QStringLiteral("A1K");
  request.filter = QStringLiteral("Archivi |*.A1K");
  request.save = save;
  request.confirmOverwrite = confirmOverwrite;
  return core::ChooseFileName(request) ? core::FileBaseName(core::FileDialogs().ChosenFileName) : QString();
}

bool LoadContactsArchive(const QString& name) {
  FreeElementList(ContactsArchive());
  archive_choice::UseContactsName(name);
  return EnsureArchivesLoaded(6);
}

QString ChooseArchiveToOpen(const QString& proposed) {
  core::FileNameRequest request;
  request.title = QStringLiteral("Archivio da aprire");
  request.buttonCaption = QStringLiteral("Apri");
  request.proposedName = proposed;
  request.folder = ArchivesFolderPath();
  request.extension = QStringLiteral("A1K");
  if (!core::ChooseFileName(request)) return {};
  const QString name = archive_choice::UsableArchiveName(core::FileDialogs().ChosenFileName);
  if (name.isEmpty() || !archive_choice::SchemaExists(name)) return {};
  return name;
}

bool OpenArchiveDialog() {
  // The archive chosen becomes the fourth archive, whose module is asked.
  if (!core::CheckModuleAccess(core::GetArchiveAccessModule(APersonale78), false, true)) return false;
  const QString name = ChooseArchiveToOpen(S().ContactsArchiveName);
  if (name.isEmpty()) return false;
  const QString previous = S().ContactsArchiveName;
  if (LoadContactsArchive(name)) return true;
  LoadContactsArchive(previous);
  return false;
}

bool DeleteArchiveDialog() {
  // Deleting an archive needs the right its menu item is enabled by.
  if (!core::CheckModuleAccess(core::kArchiveChangesModule, true, true)) return false;
  core::FileNameRequest request;
  request.title = QStringLiteral("Archivio da Cancellare");
  request.buttonCaption = QStringLiteral("Cancella");
  request.folder = ArchivesFolderPath();
  request.extension = QStringLiteral("A1K");
  if (!core::ChooseFileName(request)) return false;
  const QString chosen = core::FileDialogs().ChosenFileName;
  const QString name = archive_choice::UsableArchiveName(chosen);
  if (name.isEmpty()) return false;
  if (!core::AskTranslatedYesNoParts(QStringLiteral("Confermi cancellazione archivio \""), core::FileBaseName(chosen),
                                     QStringLiteral("\""), core::DefaultButton::No))
    return false;
  if (!archive_choice::SchemaExists(name)) return false;
  // The files go aside together first, so an archive is deleted whole or stays as it was; only
  // then are the set-aside files removed.
  QString aside;
  for (int n = 1; aside.isEmpty() || ArchiveExists(aside); ++n) aside = name + QStringLiteral("_DEL%1").arg(n);
  if (!MoveArchiveFiles(name, aside)) {
    core::ShowTranslatedErrorParts(QStringLiteral("Impossibile cancellare l'archivio \""), name,
                                   QStringLiteral("\": nessun file modificato"));
    return false;
  }
  for (const QString& path : ArchiveFilePaths(aside)) QFile::remove(path);
  core::ShowTranslatedMessageParts(QStringLiteral("Cancellazione archivio \""), name, QStringLiteral("\" effettuata"));
  if (name == S().ContactsArchiveName.toUpper()) {
    FreeElementList(ContactsArchive());
    OpenArchiveDialog();
  }
  return true;
}

}  // namespace storage
