// The historical archive of the files made for or received with documents.
#include "documents/document_store_history_archive.h"

#include <QFile>
#include <QFileInfo>

#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"

namespace documents {

QString GetHistoricalArchiveFolderName(int kind) {
  if (kind <= 0) return QStringLiteral("Archivio Storico");
  switch (core::SystemData().HistoryArchiveSubfolderMode) {
    case 0: return QStringLiteral("Archivio Storico");
    case 1:
      return IsSupplierDocumentKind(kind) ? QStringLiteral("Archivio Storico Acquisti")
                                          : QStringLiteral("Archivio Storico Vendite");
    default: return QStringLiteral("Archivio Storico ") + GetDocumentKindTitle(kind);
  }
}

bool MoveFileToHistoricalArchiveOf(int kind, const QString& fileName, bool deleteSource) {
  const QString folder = core::JoinPath(core::FolderOfPath(fileName), GetHistoricalArchiveFolderName(kind));
  if (!core::EnsureFolderExists(folder)) return false;
  const QString copy = core::JoinPath(folder, QFileInfo(fileName).fileName());
  // The source goes only when its copy was read and written whole: a copy left over from an
  // earlier move is no reason to delete it.
  if (!core::CopyWholeFile(fileName, copy)) return false;
  if (deleteSource) QFile::remove(fileName);
  return true;
}

bool DeleteImportedFile(const QString& fileName) {
  const int mode = core::Customisation().LineImportDeleteFileMode;
  if (mode != 1 && mode != 2) return false;
  if (!QFileInfo::exists(fileName)) return false;
  if (mode == 2 && !core::AskYesNo(QStringLiteral("Cancello il file importato: ") + fileName, core::DefaultButton::No))
    return false;
  return QFile::remove(fileName);
}

}  // namespace documents
