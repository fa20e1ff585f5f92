#pragma once
// "Lettere/Documenti": the letter models of a master archive kept in four binders A to D, and
// the letters produced from a model for the current record or for every selected record,
// through the word processor.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/state.h"
#include "storage/archive_tool_hooks.h"
#include "storage/archive_types.h"

namespace setup {

inline constexpr char kNewModelItem[] = "<< Nuovo Modello >>";

struct LetterBindersState {
  QString SearchText;       // the search box, remembered for the run
  bool TextChosen = false;  // "Scegli testo x email" picked a letter's text
};
LetterBindersState& LetterBinders();

// The titles of the binder's models (capitalised, sorted) whose upper-cased title holds the
// search text; sets the current model extension.
QStringList ModelTitles(int binder, bool articleArchive, const QString& searchText);
// The model file of a title, found in the archives folder without regard to case (the title's
// own name with the model extension when there is no such file).
QString ModelFileOfTitle(const QString& title);
// The two items of " Anteprima di ": "un solo " + singular name, count + plural name.
QStringList RecordChoiceItems(storage::PArchivio archive, int count);

// What produces the letters.
struct LetterRequest {
  storage::PArchivio archive = nullptr;
  QString modelFile;  // empty for "<< Nuovo Modello >>"
  bool editModel = false;
  bool allSelected = false;  // the selected records from the current one on, else the current one
  int showMode = 0;
  QDate date;
  int progressive = 0;  // given to each letter and read back after it
};
// The merge data of the element's record, then the word processor on the model.
void PrepareLetter(storage::PuntElem element, LetterRequest& request, bool severalRecords);
// The letters of the request; the count of letters produced.
int PrintLetters(LetterRequest& request);
// Deletes the model after "Confermi cancellazione del modello: " + title when asked to confirm.
void DeleteModel(const QString& title, bool askConfirmation);

// The whole command: access, records to print, the binder window; the e-mail text chosen.
void RunLettersDocuments(storage::PArchivio archive, storage::LettersDocumentsOptions options);
// The word processor's plain text when the last run took a letter's text for an e-mail.
std::optional<QString> ChosenLetterEmailText();

// The window, installed by the forms library.
class LettersWindow {
 public:
  virtual ~LettersWindow() = default;
  virtual void run(storage::PArchivio archive, storage::LettersDocumentsOptions options) = 0;
};
void InstallLettersWindow(LettersWindow* window);  // not owned
LettersWindow* InstalledLettersWindow();

}  // namespace setup
