// The folder of the files archived for a master element.
#include "masters/master_folder.h"

#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/working_folders.h"
#include "masters/master_entry.h"
#include "masters/master_records.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"

namespace masters {

namespace master_folder {

// Finds the folder that belongs to a master element and opens it. Under rule 1 the path is a field
// of the element, asked for when empty; under the other rules it is built from the element's
// values and created before it is opened.
constexpr int kFolderInField = 1;
constexpr int kByBarcodeOrName = 2, kByDescriptionOrTaxCode = 3;

// Reads the list passed in, not the open form; an unmapped field or a list too short gives an
// empty text.
QString PredefinedValue(storage::PArchivio a, const QStringList& values, int predefined) {
  const int field = storage::GetPredefinedFieldNumber(a, predefined);
  return field >= 1 && field <= values.size() ? values[field - 1].trimmed() : QString();
}

// The archive's own folder under "File_Archiviati".
QString ArchiveFolderName(storage::PArchivio a) {
  switch (a->TipoArc7) {
    case storage::AArticoli78: return QStringLiteral("Articoli");
    case storage::AClienti7: return QStringLiteral("Clienti");
    case storage::AFornitori7: return QStringLiteral("Fornitori");
    default: return a->NOME_ARCH7.trimmed();
  }
}

// The predefined field that names an element's folder, by the archive's rule.
int NamingField(storage::PArchivio a) {
  const int rule = a->DAT.TpGestCartInCampo;
  if (storage::IsArticleTypeArchive(a)) return rule == kByBarcodeOrName ? 2 : rule == kByDescriptionOrTaxCode ? 3 : 1;
  return rule == kByBarcodeOrName ? 1 : rule == kByDescriptionOrTaxCode ? 10 : 8;
}

}  // namespace master_folder

QString ArchivedFilesFolder(storage::PArchivio a, const QStringList& values, int internalCode) {
  using namespace master_folder;
  QString name = core::KeepNameChars(PredefinedValue(a, values, NamingField(a)));
  // A name of which nothing was kept falls back to the internal code, 42 giving "000042". Elements
  // with neither share the folder "Def".
  if (name.isEmpty() && internalCode > 0) name = core::PadLeftZeros(QString::number(internalCode), 6);
  if (name.isEmpty()) name = QStringLiteral("Def");
  const QString base =
      core::JoinPath(core::WorkingFolders().ArchivesFolder, QStringLiteral("File_Archiviati/") + ArchiveFolderName(a));
  return core::JoinPath(base, name);
}

void OpenMasterFolderCommand() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr) return;
  if (a->DAT.TpGestCartInCampo == master_folder::kFolderInField) {
    const int field = storage::GetPredefinedFieldNumber(a, a->DAT.NcPrcCrt);
    if (field <= 0) {
      core::ShowError(QStringLiteral("Campo \"Percorso cartella\" non definito"));
      return;
    }
    QString folder = MasterFieldValue(field).trimmed();
    if (folder.isEmpty()) {
      core::ChooseFolder(QString(), QStringLiteral("Cartella da associare"), folder);
      if (folder.isEmpty()) return;
      // The chosen path goes only into the form's values, so Modified is set to make it count as
      // an unsaved change.
      SetMasterFieldValue(field, folder);
      f.Modified = true;
    }
    core::ExploreFolder(folder);
    return;
  }
  // The folder follows the values now in the form, so an unsaved change of the naming field
  // already leads to another folder. Without an element the code is 0, which rules out the
  // fallback on the internal code.
  const QString folder = ArchivedFilesFolder(a, f.FieldValues, f.Element != nullptr ? f.Element->CodiceInt : 0);
  if (!core::EnsureFolderExists(folder)) {
    core::ShowError(QStringLiteral("Impossibile creare la cartella ") + folder);
    return;
  }
  core::ExploreFolder(folder);
}

QString MasterFolderHint(storage::PArchivio a) {
  return QStringLiteral("Apre la cartella con i file archiviati per ") + storage::GetArchiveTitle(a);
}

}  // namespace masters
