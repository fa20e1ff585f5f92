#pragma once
// What the life-cycle record's window (TFormConXml) does besides the record itself: the state
// text that tells a change, the channel it shows, the phase panels' heights, the notification
// row's file label, the phase 5 transfer values and the showing around the window.
#include <QRect>
#include <QString>

#include "einvoice/life_cycle_record.h"

namespace einvoice {

struct LifeCycleWindowState {
  bool saved = false;
  QString stateTextAtShowing;
  QString transferDate, transferFile;  // phase 5 copy and paste, for the whole run
  // The channel last chosen is kept in the system data (LastTransmissionChannel), for the next run too.
  // The document whose record is shown (its data refreshed, its kind of file chosen), and how its
  // kind numbers it.
  documents::DocumentRef document;
  documents::Rec_TestFatt2v header;
  bool alphanumericNumbers = false;
  QString recordPath;  // where the shown record is saved
};
LifeCycleWindowState& LifeCycleWindow();

// The record's fields, each '~'-terminated: what "changed" is measured against.
QString LifeCycleWindowStateText(const LifeCycleRecord& record);
int ClampTransmissionChannel(int index);
// The stored channel once the sending is done; the last chosen one only while it is not.
int ShownTransmissionChannel(const LifeCycleRecord& record, int lastChosen);

inline constexpr int kPhaseCount = 5;
double PhasePanelScale(int channelListWidth);  // 1.2 with large fonts
int PhasePanelHeight(int phase, bool ticked, double scale);

QString NotificationFileLabel(int kind);  // "File Notifica ..." or File "<kind text>"
// "+": one row more at the bottom of the notifications, every row numbered 1, 2, 3 ... again.
void AddNotificationRow(std::vector<NotificationRow>& rows);
// The file choice of a notification: the names of the phase 1 file's base name first, when it
// has one, then the usual kinds.
QString NotificationFileFilter(const QString& phase1BaseName);
bool LifeCycleCopyShown(const LifeCycleRecord& record);
bool LifeCyclePasteShown();

// The window itself, installed by the forms library; the logic runs without it.
class LifeCycleWindowOpener {
 public:
  virtual ~LifeCycleWindowOpener() = default;
  virtual void exec() = 0;  // modal; sets the record's fields and saves it when asked
};
void SetLifeCycleWindowOpener(LifeCycleWindowOpener* opener);
// Prepares the record of the document given, shows the window, saves when asked; true when saved.
bool ShowLifeCycleRecordWindowOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h);
// The window's save: the shown record written to its file, a refusal told; true when written.
bool SaveLifeCycleWindowRecord();
// Closing: true when nothing changed since showing or the record was already saved.
bool LifeCycleUnchanged();

}  // namespace einvoice
