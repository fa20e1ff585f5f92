#pragma once
// The update check: the program's release date against the date the update list publishes for
// it ("BRV2" lines: code|day|month|year|text), the three attempts to load the list, and the
// periodic reminder kept in the system data (UpdateCheckPeriodic, UpdateCheckIntervalDays,
// NextUpdateCheckDate).
#include <QString>
#include <QStringList>
#include <functional>

namespace setup {

// The address of the update list a new installation starts with (none: no list is published).
QString DefaultUpdateListAddress();
// The menu's message when there is no address to check.
QString NoUpdateAddressText();

struct UpdateCheckState {
  // The web address of the update list; with none the check does nothing.
  QString ListAddress = DefaultUpdateListAddress();
  bool UpdateCheckedThisRun = false;
  // 0 none, 1 the list could not be asked for, 2 what came back could not be read, 3 nothing came.
  int UpdateCheckError = 0;
};
UpdateCheckState& UpdateCheck();

// The list's line for this program, read against the program's date (dd/mm/yyyy; an unreadable
// date counts as older than any release).
struct UpdateListReading {
  bool lineFound = false;
  QString releaseDateText;  // empty for an impossible date
  QString releaseText;      // field 5
  bool newer = false;
};
UpdateListReading ReadUpdateList(const QStringList& lines, const QString& programDateText);

// The list's lines, waiting at most waitSeconds; UpdateCheckError tells what went wrong.
QStringList FetchUpdateList(const QString& address, double waitSeconds);

// "Avvia verifica": three attempts (0.3, 2.3, 4.3 seconds), then the question or the message;
// true when the user wants to download the update.
bool RunUpdateCheck(const QString& programDateText);
QString UpdateCheckErrorText();

// What the dialog "Controllo Aggiornamenti" shows and gives back.
struct UpdateDialogValues {
  bool periodic = true;
  double intervalDays = 15;
  bool answer = false;  // the result of "Avvia verifica"; false after "Chiudi"
};
// The dialog, installed by the forms library; without it the dialog answers as "Chiudi".
using UpdateDialogWindow = std::function<void(UpdateDialogValues&)>;
void SetUpdateDialogWindow(UpdateDialogWindow window);

}  // namespace setup
