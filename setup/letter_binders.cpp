// The letters binders: model lists, merge data of a record and the series of letters.
#include "setup/letter_binders.h"

#include <QDir>

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/working_folders.h"
#include "masters/search.h"
#include "setup/letter_models.h"
#include "setup/word_processor.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"

namespace setup {

// Lists the model files of a binder, fills the shared merge state from an archive record and hands
// the model to the word processor. RunLettersDocuments checks access, settles the records and runs
// the installed window; PrintLetters walks the records and calls PrepareLetter for each letter.
// The model extension, the progressive number and the stop flag travel through LetterMerge(), not
// through parameters. ModelTitles must therefore run for a binder before ModelFileOfTitle or
// DeleteModel is used on one of its titles.
LetterBindersState& LetterBinders() { return core::StateOf<LetterBindersState>(); }

QStringList ModelTitles(int binder, bool articleArchive, const QString& searchText) {
  // The second argument means "not articles", hence the negation. The call also leaves this
  // binder's extension in the merge state, where ModelFileOfTitle picks it up.
  const QString ext = SetModelExtension(binder, !articleArchive);
  const QString search = searchText.trimmed().toUpper();
  QStringList titles;
  const QDir folder(core::WorkingFolders().ArchivesFolder.path());
  for (const QString& name :
       folder.entryList({QStringLiteral("*.") + ext}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    const QString title = core::GetFileTitleCapitalized(name);
    if (search.isEmpty() || title.toUpper().contains(search)) titles.append(title);
  }
  titles.sort(Qt::CaseInsensitive);
  return titles;
}

QString ModelFileOfTitle(const QString& title) {
  // With "m1c" current, the title "Sollecito" looks for "Sollecito.m1c" and also matches
  // "SOLLECITO.M1C" on a file system that tells case apart.
  const QString wanted = title + QLatin1Char('.') + LetterMerge().ModelExtension;
  const QDir folder(core::WorkingFolders().ArchivesFolder.path());
  for (const QString& name : folder.entryList(QDir::Files)) {
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return folder.filePath(name);
  }
  return folder.filePath(wanted);
}

QStringList RecordChoiceItems(storage::PArchivio archive, int count) {
  return {QStringLiteral("un solo ") + storage::GetElementNameSingular(archive),
          core::FormatInteger(count) + QLatin1Char(' ') + storage::GetElementNamePlural(archive)};
}

// With a null element the field names are still set but every value is empty, so a model can be
// opened without a record.
void PrepareLetter(storage::PuntElem element, LetterRequest& request, bool severalRecords) {
  storage::PArchivio archive = request.archive;
  QString text;
  if (element != nullptr) storage::GetElementText(element, text);
  QStringList names, values;
  // Keys 201 to 299 carry the field number in their last two digits, so fields beyond 99 could not
  // be addressed.
  const int count = std::min(archive->Arita, 99);
  for (int f = 1; f <= count; ++f) {
    names.append(archive->DatiCampi[f].NomeCampo);
    values.append(element != nullptr ? storage::GetField(archive, text, f) : QString());
  }
  SetMergeFields(names, values);
  const int emailField = archive->DAT.iNcEmail;
  const QString recipient =
      element != nullptr && emailField > 0 ? storage::GetField(archive, text, emailField).trimmed() : QString();
  SetMergeDateAndSignatures(core::DateText(request.date.day(), request.date.month(), request.date.year()));
  // The merge state must be complete before OpenEditor, and the number is read back afterwards so
  // that the next letter of a series goes on from what the editor left.
  LetterMerge().Progressive = request.progressive;
  OpenEditorRequest open{.fileName = request.modelFile,
                         .recipient = recipient,
                         .showMode = request.showMode,
                         .documentMode = false,
                         .severalRecords = severalRecords,
                         .editModel = request.editModel,
                         .newDocument = request.modelFile.isEmpty()};
  OpenEditor(open);
  request.progressive = LetterMerge().Progressive;
}

int PrintLetters(LetterRequest& request) {
  storage::PArchivio archive = request.archive;
  // Editing a model opens the editor once, even when all selected records were asked for. The
  // current element may be null here.
  if (request.editModel || !request.allSelected) {
    PrepareLetter(archive->PElemtr, request, false);
    return 1;
  }
  int letters = 0;
  // Stop is tested before each letter and is not cleared here, so it must be false on entry for
  // the series to start. Records before the current one are not visited.
  for (storage::PuntElem e = archive->PElemtr; e != nullptr && !LetterMerge().Stop; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    PrepareLetter(e, request, true);
    ++letters;
  }
  return letters;
}

void DeleteModel(const QString& title, bool askConfirmation) {
  if (askConfirmation && !core::AskTranslatedYesNoWithDetail(QStringLiteral("Confermi cancellazione del modello: "),
                                                             title, core::DefaultButton::No))
    return;
  core::DeleteFileIfExists(ModelFileOfTitle(title));
}

void RunLettersDocuments(storage::PArchivio archive, storage::LettersDocumentsOptions options) {
  // Cleared ahead of the early returns, so a refused or cancelled run cannot offer the text of an
  // earlier one.
  LetterBinders().TextChosen = false;
  if (archive == nullptr) return;
  const storage::PuntElem saved = archive->PElemtr;
  if (!core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), false, true)) return;
  if (options.ensureLoaded && !storage::EnsureArchivesLoaded(archive->TipoArc7)) return;
  // The search opens only when records are to be asked for and printed; a false result ends the
  // command before the window.
  if (options.askRecords && options.printing &&
      !masters::SearchArchive(archive, storage::GetElementNamePlural(archive) + QStringLiteral(" da stampare"),
                              {.multipleAllowed = true})) {
    SetModelExtension(0, !storage::IsArticleTypeArchive(archive));
    archive->PElemtr = saved;
    return;
  }
  if (LettersWindow* window = InstalledLettersWindow()) window->run(archive, options);
  // Binder A's extension and the caller's current record are put back, as on the cancelled path,
  // because the window may have changed both.
  SetModelExtension(0, !storage::IsArticleTypeArchive(archive));
  archive->PElemtr = saved;
}

// An empty optional means that no text was chosen, which differs from a chosen letter whose text
// is empty.
std::optional<QString> ChosenLetterEmailText() {
  if (!LetterBinders().TextChosen) return std::nullopt;
  return WordProcessorPlainText();
}

namespace letter_binders {
// Returned by reference so that the installer can assign the pointer; it stays null until then,
// and RunLettersDocuments skips the window.
LettersWindow*& Installed() {
  static LettersWindow* window = nullptr;  // the window, installed once for the run
  return window;
}
}  // namespace letter_binders

void InstallLettersWindow(LettersWindow* window) { letter_binders::Installed() = window; }
LettersWindow* InstalledLettersWindow() { return letter_binders::Installed(); }

}  // namespace setup
