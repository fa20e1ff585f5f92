#pragma once
// The tools the archive windows open that belong to higher subsystems: the label printing and
// the printing on pre-printed forms (printing), the letters and documents of the records and
// the calculators (setup), the mail form to a record (einvoice). Each subsystem installs its own at start
// (<folder>::RegisterSeams); a tool not installed answers as its placeholder does.
#include <QString>
#include <functional>
#include <optional>

#include "storage/archive_types.h"

namespace storage {

// "Stampa Etichette" for the archive, after its module access check.
struct LabelPrintingOptions {
  bool printMode = false;
  bool askSelection = false;
  bool docMode = false;
  bool showHeaderPage = false;
  bool onlyCurrent = false;
  bool ensureLoaded = false;
};
// Letters and documents of the archive's records.
struct LettersDocumentsOptions {
  bool printing = false;
  bool askRecords = false;
  bool ensureLoaded = false;
  bool emailChoice = false;
  bool singleRecord = false;
};

struct ArchiveToolHooks {
  std::function<void(PArchivio, LabelPrintingOptions)> labelPrinting;
  std::function<void(PArchivio, bool first, bool second)> preprintedFormPrinting;
  std::function<void(PArchivio, LettersDocumentsOptions)> lettersDocuments;
  // The letter text "Scegli testo x email" took in the last letters window; none when it was closed otherwise.
  std::function<std::optional<QString>()> chosenLetterText;
  // With wantResult the result text is left in result (the expression when not brought back).
  std::function<void(const QString& expression, bool wantResult, QString& result)> calculator;
  // With pickOnly the user only chooses a date; result is the start date when cancelled.
  std::function<void(const QString& startText, bool wantResult, bool pickOnly, QString& result)> dateCalculator;
  // The mail form on a new mail to the record's address.
  std::function<void(PArchivio, PuntElem, const QString& to)> recordEmail;
};
// Not part of the reset state: the tools stay installed for the whole run.
ArchiveToolHooks& InstalledArchiveToolHooks();

void OpenLabelPrinting(PArchivio archive, LabelPrintingOptions options);
void OpenPreprintedFormPrinting(PArchivio archive, bool first, bool second);
void OpenLettersDocuments(PArchivio archive, LettersDocumentsOptions options);
std::optional<QString> ChosenLetterText();
void OpenCalculator(const QString& expression, bool wantResult, QString& result);
void OpenDateCalculator(const QString& startText, bool wantResult, bool pickOnly, QString& result);
void OpenRecordEmail(PArchivio archive, PuntElem element, const QString& to);

}  // namespace storage
