#pragma once
// The one-line messages of the whole program: warnings and errors beep and carry an Italian
// prefix, errors go to the error log and are not shown again when the same text was dismissed
// less than three seconds before; yes/no questions answer true for Si. Fixed parts of a message
// pass through TranslateText; a detail (name, value, path) never does.
#include <QDateTime>
#include <QString>

#include "core/ui_port.h"

namespace core {

struct MessagesState {
  QString LastErrorText;      // the last error shown by ShowError
  QDateTime LastErrorTime;    // when its box was closed
  QString LastWarningText;    // the last warning shown by ShowTranslatedWarningOnce
  QDateTime LastWarningTime;  // when its box was closed
};
MessagesState& MessagesGlobals();

// Warnings: beep, "Attenzione: " + text (a text opening with "Attenzione" itself shown as it is).
void ShowWarning(const QString& text);
void ShowTranslatedWarning(const QString& text);
void ShowTranslatedWarningWithDetail(const QString& prefix, const QString& detail);
void ShowTranslatedWarningParts(const QString& prefix, const QString& detail, const QString& suffix);
// A warning that a computation run several times for one action of the user raises each time
// (the rows recomputed for the totals, then for the save, then for the print): shown once for the
// action, as an error is, not again when the same text was dismissed less than three seconds before.
void ShowTranslatedWarningOnce(const QString& text);
// With "Non visualizzare più questo messaggio": ticking it sets showAgain to false.
void ShowDismissableWarning(const QString& text, bool& showAgain);
void ShowDismissableWarningWithDetail(const QString& prefix, const QString& detail, bool& showAgain);
void ShowDismissableWarningParts(const QString& prefix, const QString& detail, const QString& suffix, bool& showAgain);

// Plain messages: the text unchanged, no beep.
void ShowMessageText(const QString& text);
void ShowTranslatedMessage(const QString& text);
void ShowTranslatedMessageWithDetail(const QString& prefix, const QString& detail);
void ShowTranslatedMessageParts(const QString& prefix, const QString& detail, const QString& suffix);

// Errors: beep, title "Errore", "Errore: " + text, a line in the error log.
void ShowError(const QString& text);
void ShowTranslatedError(const QString& text);
void ShowTranslatedErrorWithDetail(const QString& prefix, const QString& detail);
void ShowErrorWithTranslatedTail(const QString& subject, const QString& tail);
void ShowTranslatedErrorParts(const QString& prefix, const QString& detail, const QString& suffix);
void ShowTranslatedErrorIf(bool condition, const QString& text);
// Returns condition, so a caller can show the error and stop in one step.
bool ShowTranslatedErrorWithDetailIf(bool condition, const QString& prefix, const QString& detail);
void ShowTranslatedErrorPartsIf(bool condition, const QString& prefix, const QString& detail, const QString& suffix);

// Questions with Si and No and the application title: true for Si. Invio presses Si unless the
// question names DefaultButton::No, as every one whose Si posts again, deletes or overwrites does.
bool AskYesNo(const QString& text, DefaultButton defaultButton = DefaultButton::Si);
bool AskTranslatedYesNo(const QString& text, DefaultButton defaultButton = DefaultButton::Si);
bool AskTranslatedYesNoWithDetail(const QString& prefix, const QString& detail,
                                  DefaultButton defaultButton = DefaultButton::Si);
bool AskTranslatedYesNoParts(const QString& prefix, const QString& detail, const QString& suffix,
                             DefaultButton defaultButton = DefaultButton::Si);
bool ConfirmDeleteAllRows();  // "Confermi la cancellazione di tutte le righe", No focused
// True at once when the file does not exist; otherwise "Confermi riscrittura <name>", No focused.
bool ConfirmOverwrite(const QString& fileName);

}  // namespace core
