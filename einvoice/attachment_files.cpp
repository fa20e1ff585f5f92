// Safe files from received attachments.
#include "einvoice/attachment_files.h"

#include <QFileInfo>

#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace einvoice {
namespace attachment_files_detail {

// The limit counts QString characters and is applied last, keeping the start of the cleaned name.
constexpr int kMaxNameLength = 120;

const char* const kExecutableTypes[] = {
    "exe", "com", "bat",  "cmd", "msi", "msp", "scr", "pif",  "cpl", "jar", "js",  "jse", "vbs", "vbe",      "wsf",
    "wsh", "ps1", "psm1", "hta", "lnk", "reg", "sh",  "bash", "csh", "ksh", "zsh", "run", "bin", "appimage", "desktop",
    "py",  "pl",  "rb",   "php", "deb", "rpm", "apk", "app",  "dmg", "url", "inf", "scf", "so",  "dll",
};

}  // namespace attachment_files_detail

// Folders go first, because the filter would drop the slashes and glue folder names to the file
// name. Doubled dots are reduced after the filter, since a dropped character can bring two dots
// together: "docs\a.:.b.pdf" becomes "a.:.b.pdf", then "a..b.pdf", then "a.b.pdf".
QString SafeAttachmentFileName(const QString& senderName) {
  QString name = senderName;
  name.replace(u'\\', u'/');
  name = name.mid(name.lastIndexOf(u'/') + 1);
  QString kept;
  for (QChar c : name)
    if (c.isLetterOrNumber() || c == u' ' || c == u'.' || c == u'-' || c == u'_') kept.append(c);
  while (kept.contains(QStringLiteral(".."))) kept.replace(QStringLiteral(".."), QStringLiteral("."));
  // No hidden file and no name of dots alone.
  while (kept.startsWith(u'.') || kept.startsWith(u' ')) kept.remove(0, 1);
  kept = kept.trimmed().left(attachment_files_detail::kMaxNameLength);
  return kept.isEmpty() ? QStringLiteral("Allegato") : kept;
}

bool IsExecutableFileType(const QString& fileName) {
  // suffix() gives only what follows the last dot, so "fattura.pdf.exe" is judged as "exe". The
  // list is in lower case, hence toLower.
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext.isEmpty()) return true;  // the shell would run a program without a type
  for (const char* type : attachment_files_detail::kExecutableTypes)
    if (ext == QLatin1String(type)) return true;
  return false;
}

// The path is filled in even when the write fails, so the caller can name the file in its error.
SavedAttachment SaveAttachmentInFolder(const QString& folder, const QString& senderName, const QByteArray& bytes) {
  SavedAttachment r;
  r.path = core::JoinFolderName(folder, SafeAttachmentFileName(senderName));
  r.saved = core::WriteFileBytes(r.path, bytes);
  return r;
}

void ViewAttachmentFile(const QString& senderName, const QByteArray& bytes) {
  const SavedAttachment saved = SaveAttachmentInFolder(core::WorkingFolders().TempFolder, senderName, bytes);
  if (!saved.saved) {
    core::ShowError(QStringLiteral("Nella scrittura del file ") + saved.path);
    return;
  }
  // The test takes the saved name, not the sender's: "a.ex:e" is cleaned to "a.exe" and only then
  // shows its type. A refused file stays on disk, which is why the message names its folder.
  if (IsExecutableFileType(saved.path)) {
    core::ShowError(QStringLiteral("L'allegato [") + core::FileNameOfPath(saved.path) +
                    QStringLiteral("] è un programma o un file eseguibile: non viene aperto. "
                                   "È stato salvato in ") +
                    core::FolderOfPath(saved.path));
    return;
  }
  core::ShellOpenFile(saved.path);
}

}  // namespace einvoice
