// The update check and its periodic reminder.
#include "setup/update_check.h"

#include <QDate>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <memory>

#include "core/clock.h"
#include "core/date_text.h"
#include "core/field_lists.h"
#include "core/messages.h"
#include "core/packed_date_calendar.h"
#include "core/state.h"
#include "core/system_data.h"
#include "setup/about_box.h"
#include "setup/setup_services.h"

namespace setup {

namespace {

// Asks a published list whether a newer release of the program exists and keeps the date of the
// next reminder. CheckForUpdates decides whether the dialog is due, lets it edit a copy of the
// reminder values and saves them when they differ. RunUpdateCheck does the loading: it calls
// FetchUpdateList up to three times, gives the lines to ReadUpdateList and shows a question or a
// message. They share the UpdateCheck() state, where each fetch resets UpdateCheckError, so the
// error has to be read before the next fetch.
constexpr char kProgramCode[] = "BRV2";
constexpr int kAttempts = 3;
constexpr double kDefaultIntervalDays = 15;
constexpr double kFirstReminderDays = 12;

UpdateDialogWindow& DialogWindow() { return core::StateOf<UpdateDialogWindow>(); }

// year, month and day packed as yyyymmdd, as they were read.
int PackedOf(const QString& dateText) {
  const QStringList parts = dateText.split(QLatin1Char('/'));
  if (parts.size() != 3) return 0;
  // Year first makes a plain integer comparison follow the calendar: "12/03/2024" becomes
  // 20240312. Text without exactly three parts gives 0, which is below any real release date.
  return parts[2].toInt() * 10000 + parts[1].toInt() * 100 + parts[0].toInt();
}

}  // namespace

// No update list is published yet: a new installation has no address, so the check stays quiet
// at start and the menu says why it cannot run.
QString DefaultUpdateListAddress() { return QString(); }

QString NoUpdateAddressText() {
  return QStringLiteral(
      "Non è impostato l'indirizzo della lista degli aggiornamenti: il controllo non può essere eseguito");
}

UpdateCheckState& UpdateCheck() { return core::StateOf<UpdateCheckState>(); }

void SetUpdateDialogWindow(UpdateDialogWindow window) { DialogWindow() = std::move(window); }

// Only the first line containing the program code counts, and its first field is dropped unread. A
// program dated 05/03/2024 against a line with 12|3|2024 compares 20240305 with 20240312, so newer
// is true; equal dates leave it false.
UpdateListReading ReadUpdateList(const QStringList& lines, const QString& programDateText) {
  UpdateListReading reading;
  for (const QString& line : lines) {
    if (!line.contains(QLatin1String(kProgramCode))) continue;
    QString rest = line;
    core::TakeBarField(rest);
    const int day = core::TakeBarField(rest).trimmed().toInt();
    const int month = core::TakeBarField(rest).trimmed().toInt();
    const int year = core::TakeBarField(rest).trimmed().toInt();
    reading.releaseText = core::TakeBarField(rest);
    reading.releaseDateText = core::DateText(day, month, year);
    reading.lineFound = true;
    reading.newer = PackedOf(programDateText) < year * 10000 + month * 100 + day;
    break;
  }
  return reading;
}

// Waits in a local event loop, so the call returns only when the reply ends or the timer fires,
// while other events of the program may still run. An empty result always comes with a nonzero
// UpdateCheckError.
QStringList FetchUpdateList(const QString& address, double waitSeconds) {
  UpdateCheckState& u = UpdateCheck();
  u.UpdateCheckError = 0;
  const QUrl url(address);
  // Text without a scheme can parse as a valid relative URL, so the scheme is tested separately.
  if (!url.isValid() || url.scheme().isEmpty()) {
    u.UpdateCheckError = 1;
    return {};
  }
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // Declared after the manager, the reply is destroyed first; the manager is its parent and would
  // otherwise delete it too.
  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  timer.start(int(waitSeconds * 1000));
  if (!reply->isFinished()) loop.exec();
  // Both signals end the loop alike, so only the reply's own state tells a timeout from an answer.
  if (!reply->isFinished()) {
    reply->abort();
    u.UpdateCheckError = 3;
    return {};
  }
  if (reply->error() != QNetworkReply::NoError) {
    u.UpdateCheckError = 1;
    return {};
  }
  const QByteArray bytes = reply->readAll();
  if (bytes.isEmpty()) {
    u.UpdateCheckError = 2;
    return {};
  }
  // The two-character break comes first in the pattern, otherwise each CRLF would yield an extra
  // empty line.
  return QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

QString UpdateCheckErrorText() {
  const QString site = MakerWebSite();
  if (site.isEmpty()) return QStringLiteral("Non è possibile controllare la presenza di aggiornamenti.");
  return QStringLiteral("Non è possibile controllare la presenza di aggiornamenti. Collegarsi manualmente al sito ") +
         site + QStringLiteral(" per effettuare la verifica");
}

bool RunUpdateCheck(const QString& programDateText) {
  const QString address = UpdateCheck().ListAddress.trimmed();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // The waits are 0.3, 2.3 and 4.3 seconds, at most about 7 seconds in all before the error
    // message.
    const QStringList lines = FetchUpdateList(address, attempt * 2 + 0.3);
    if (UpdateCheck().UpdateCheckError != 0) continue;
    const UpdateListReading reading = ReadUpdateList(lines, programDateText);
    if (reading.lineFound && reading.newer)
      return core::AskYesNo(QStringLiteral("E’ presente l'aggiornamento al programma del ") + reading.releaseDateText +
                            reading.releaseText + QStringLiteral(". Vuoi scaricarlo"));
    // A list that loaded but has no line for this program is not asked for again; it ends in the
    // same message as three failed attempts.
    if (!reading.lineFound) break;
    core::ShowTranslatedMessage(
        QStringLiteral("Non sono presenti nuovi aggiornamenti del programma\r\n (data ultimo aggiornamento ") +
        reading.releaseDateText + QStringLiteral(")"));
    return false;
  }
  core::ShowTranslatedMessage(UpdateCheckErrorText());
  return false;
}

bool CheckForUpdates(bool atStart) {
  UpdateCheckState& u = UpdateCheck();
  u.UpdateCheckError = 0;
  if (u.ListAddress.trimmed().isEmpty()) {
    if (!atStart) core::ShowTranslatedMessage(NoUpdateAddressText());
    return false;
  }
  core::SystemDataState& s = core::SystemData();
  // At start the check needs the periodic reminder on and runs at most once; a call from the menu
  // passes here regardless.
  if (atStart && (u.UpdateCheckedThisRun || !s.UpdateCheckPeriodic)) return false;
  u.UpdateCheckedThisRun = true;
  const double today = core::DateTimeFromDate(core::CurrentDate());
  // A date of 0 means none was set yet. It moves 12 days ahead, so a check at start returns just
  // below.
  if (s.NextUpdateCheckDate == 0) s.NextUpdateCheckDate = today + kFirstReminderDays;
  if (atStart && today < s.NextUpdateCheckDate) return false;
  if (s.UpdateCheckIntervalDays <= 0) s.UpdateCheckIntervalDays = kDefaultIntervalDays;
  const double interval = s.UpdateCheckIntervalDays;
  UpdateDialogValues values{s.UpdateCheckPeriodic, interval, false};
  if (DialogWindow()) DialogWindow()(values);
  // With the reminder on, a next date other than today plus the interval also counts as a change.
  // A reminder that came due is thus moved on even if the user alters nothing, while a second
  // opening on the same day saves nothing.
  const bool changed = values.periodic != s.UpdateCheckPeriodic || std::fabs(values.intervalDays - interval) > 0.01 ||
                       (values.periodic && std::fabs(s.NextUpdateCheckDate - (today + interval)) > 0.01);
  if (changed) {
    // The load must come before the three assignments, or it could overwrite them; the dialog's
    // values and the interval are held in locals meanwhile.
    core::LoadSystemData();
    core::SystemDataState& fresh = core::SystemData();
    fresh.UpdateCheckPeriodic = values.periodic;
    fresh.UpdateCheckIntervalDays = values.intervalDays;
    fresh.NextUpdateCheckDate = today + interval;
    core::SaveSystemData();
  }
  return values.answer;
}

}  // namespace setup
