// The one-line messages: prefixes, beeps, the error log and the three-second rule for a
// repeated error, all on top of the program's own box.
#include "core/messages.h"

#include <QFileInfo>

#include "core/clock.h"
#include "core/error_log_hook.h"
#include "core/globals.h"
#include "core/question_box.h"
#include "core/state.h"
#include "core/translation.h"
#include "core/ui_port.h"
#include "core/user_actions.h"

namespace core {

MessagesState& MessagesGlobals() { return StateOf<MessagesState>(); }

namespace messages {

constexpr int RepeatWindowMs = 3000;

// The user's keys and clicks counted (core/user_actions.h) when each kind's last box closed.
struct RepeatActions {
  quint64 LastErrorActions = 0;
  quint64 LastWarningActions = 0;
};
RepeatActions& Actions() { return StateOf<RepeatActions>(); }

// The same text again less than three seconds after its box (the last of its kind) was
// dismissed, with no key or click of the user since: one action meeting the same fault again.
// A new action (the user trying the save once more) is told again, however soon. The whole
// moment is compared, not the time of day alone, so an error of yesterday evening does not hide
// the same error this morning.
bool IsRecentRepeat(const QString& text, const QString& lastText, const QDateTime& lastTime, quint64 lastActions) {
  if (text != lastText || !lastTime.isValid() || UserActions().Count != lastActions) return false;
  const qint64 since = lastTime.msecsTo(Now());
  return since >= 0 && since < RepeatWindowMs;
}

QString Parts(const QString& prefix, const QString& detail, const QString& suffix) {
  return TranslateText(prefix) + detail + TranslateText(suffix);
}

// The warning's prefix, left out before a text that already opens with its word ("Attenzione!
// ..."): the word is said once.
QString WarningText(const QString& text) {
  const QString prefix = TranslateText(QStringLiteral("Attenzione: "));
  const QString word = prefix.trimmed().chopped(prefix.trimmed().endsWith(u':') ? 1 : 0).trimmed();
  if (text.startsWith(QStringLiteral("Attenzione"), Qt::CaseInsensitive) ||
      (!word.isEmpty() && text.startsWith(word, Qt::CaseInsensitive)))
    return text;
  return prefix + text;
}

}  // namespace messages

void ShowWarning(const QString& text) {
  Ui().beep();
  ShowPlainMessageBox(QString(), messages::WarningText(text), false);
}
void ShowTranslatedWarning(const QString& text) { ShowWarning(TranslateText(text)); }
void ShowTranslatedWarningOnce(const QString& text) {
  MessagesState& s = MessagesGlobals();
  if (messages::IsRecentRepeat(text, s.LastWarningText, s.LastWarningTime, messages::Actions().LastWarningActions))
    return;
  ShowTranslatedWarning(text);
  // The three seconds count from the moment the box was dismissed.
  s.LastWarningText = text;
  s.LastWarningTime = Now();
  messages::Actions().LastWarningActions = UserActions().Count;
}
void ShowTranslatedWarningWithDetail(const QString& prefix, const QString& detail) {
  ShowWarning(TranslateText(prefix) + detail);
}
void ShowTranslatedWarningParts(const QString& prefix, const QString& detail, const QString& suffix) {
  ShowWarning(messages::Parts(prefix, detail, suffix));
}

void ShowDismissableWarning(const QString& text, bool& showAgain) {
  Ui().beep();
  ShowMessageBox(QString(), messages::WarningText(text), false, true, showAgain);
}
void ShowDismissableWarningWithDetail(const QString& prefix, const QString& detail, bool& showAgain) {
  ShowDismissableWarning(TranslateText(prefix) + detail, showAgain);
}
void ShowDismissableWarningParts(const QString& prefix, const QString& detail, const QString& suffix, bool& showAgain) {
  ShowDismissableWarning(messages::Parts(prefix, detail, suffix), showAgain);
}

void ShowMessageText(const QString& text) { ShowPlainMessageBox(QString(), text, false); }
void ShowTranslatedMessage(const QString& text) { ShowMessageText(TranslateText(text)); }
void ShowTranslatedMessageWithDetail(const QString& prefix, const QString& detail) {
  ShowMessageText(TranslateText(prefix) + detail);
}
void ShowTranslatedMessageParts(const QString& prefix, const QString& detail, const QString& suffix) {
  ShowMessageText(messages::Parts(prefix, detail, suffix));
}

void ShowError(const QString& text) {
  MessagesState& s = MessagesGlobals();
  if (messages::IsRecentRepeat(text, s.LastErrorText, s.LastErrorTime, messages::Actions().LastErrorActions)) return;
  Ui().beep();
  ShowPlainMessageBox(TranslateText(QStringLiteral("Errore")), TranslateText(QStringLiteral("Errore: ")) + text, false);
  WriteErrorLogLine(text);
  // The three seconds count from the moment the box was dismissed: the key or click that
  // dismissed it is no new action.
  s.LastErrorText = text;
  s.LastErrorTime = Now();
  messages::Actions().LastErrorActions = UserActions().Count;
}
void ShowTranslatedError(const QString& text) { ShowError(TranslateText(text)); }
void ShowTranslatedErrorWithDetail(const QString& prefix, const QString& detail) {
  ShowError(TranslateText(prefix) + detail);
}
void ShowErrorWithTranslatedTail(const QString& subject, const QString& tail) {
  ShowError(subject + TranslateText(tail));
}
void ShowTranslatedErrorParts(const QString& prefix, const QString& detail, const QString& suffix) {
  ShowError(messages::Parts(prefix, detail, suffix));
}
void ShowTranslatedErrorIf(bool condition, const QString& text) {
  if (condition) ShowTranslatedError(text);
}
bool ShowTranslatedErrorWithDetailIf(bool condition, const QString& prefix, const QString& detail) {
  if (condition) ShowTranslatedErrorWithDetail(prefix, detail);
  return condition;
}
void ShowTranslatedErrorPartsIf(bool condition, const QString& prefix, const QString& detail, const QString& suffix) {
  if (condition) ShowTranslatedErrorParts(prefix, detail, suffix);
}

bool AskYesNo(const QString& text, DefaultButton defaultButton) {
  return AskQuestion(QString(), text, false, false, defaultButton) == 1;
}
bool AskTranslatedYesNo(const QString& text, DefaultButton defaultButton) {
  return AskYesNo(TranslateText(text), defaultButton);
}
bool AskTranslatedYesNoWithDetail(const QString& prefix, const QString& detail, DefaultButton defaultButton) {
  return AskYesNo(TranslateText(prefix) + detail, defaultButton);
}
bool AskTranslatedYesNoParts(const QString& prefix, const QString& detail, const QString& suffix,
                             DefaultButton defaultButton) {
  return AskYesNo(messages::Parts(prefix, detail, suffix), defaultButton);
}

bool ConfirmDeleteAllRows() {
  return AskTranslatedYesNo(QStringLiteral("Confermi la cancellazione di tutte le righe"), DefaultButton::No);
}

bool ConfirmOverwrite(const QString& fileName) {
  if (!QFileInfo::exists(fileName)) return true;
  return AskYesNo(TranslateText(QStringLiteral("Confermi riscrittura")) + QStringLiteral(" ") + fileName,
                  DefaultButton::No);
}

}  // namespace core
