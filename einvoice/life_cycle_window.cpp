// The life-cycle record's window logic.
#include "einvoice/life_cycle_window.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/field_lists.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "core/system_data.h"
#include "documents/document_parameters.h"
#include "documents/document_system_links.h"
#include "einvoice/einvoice_file_kinds.h"

namespace einvoice {
namespace life_cycle_window_detail {

// Shows an issued document's life-cycle record in an installed modal window and tells whether it
// was saved. ShowRecordWindowOf fills the state shared through LifeCycleWindow(), takes the
// record's text as a baseline and runs the opener, which edits LifeCycle().record in place.
// SaveLifeCycleWindowRecord and LifeCycleUnchanged rely on the path and the baseline set there, so
// they belong between the showing and the closing. The other functions work out what the window
// displays: panel heights, channel, labels and file filters.
constexpr int kPanelClosed = 30, kPanelOpen = 90, kNotificationPanelOpen = 219;
constexpr int kLargeFontListWidth = 250;

QString Flag(bool b) { return b ? QStringLiteral("1") : QString(); }

LifeCycleWindowOpener*& Opener() {
  static LifeCycleWindowOpener* opener = nullptr;  // the window, installed once for the run
  return opener;
}

}  // namespace life_cycle_window_detail

LifeCycleWindowState& LifeCycleWindow() { return core::StateOf<LifeCycleWindowState>(); }

// Two records count as equal when these texts match, so a field left out here can change
// unnoticed. The row number is left out, and trailing blank rows too, so adding a spare row is no
// change. With rows 1 and 3 filled out of 7, the count is 3 and rows 1 to 3 are written.
QString LifeCycleWindowStateText(const LifeCycleRecord& r) {
  using life_cycle_window_detail::Flag;
  // Rows are counted up to the last filled one, blank ones between kept, as the file keeps them.
  int counted = 0;
  for (int i = 0; i < int(r.rows.size()); ++i)
    if (!r.rows[size_t(i)].isBlank()) counted = i + 1;
  QString text;
  for (const QString& v :
       {Flag(r.phase1Done), r.phase1Number, r.phase1Date, r.phase1File, Flag(r.phase2Done), r.phase2File, r.phase2Date,
        Flag(r.phase3Done), r.phase3Date, core::IntToStrOrEmpty(r.phase3Channel), Flag(r.phase4Done),
        Flag(r.phase5Done), r.phase5File, r.phase5Date, core::IntToStrOrEmpty(counted)})
    core::AppendTildeField(v, text);
  for (int i = 0; i < counted; ++i) {
    const NotificationRow& row = r.rows[size_t(i)];
    for (const QString& v : {row.date, row.kind, row.file, row.note}) core::AppendTildeField(v, text);
  }
  return text;
}

// Keeps the index inside the eight channels: -1 gives 0, 9 gives 7.
int ClampTransmissionChannel(int index) { return std::clamp(index, 0, kLifeCycleChannelCount - 1); }

int ShownTransmissionChannel(const LifeCycleRecord& record, int lastChosen) {
  return ClampTransmissionChannel(record.phase3Done ? record.phase3Channel : lastChosen);
}

// The width of the channel list stands in for the font size; exactly 250 still gives 1.0.
double PhasePanelScale(int channelListWidth) {
  return channelListWidth > life_cycle_window_detail::kLargeFontListWidth ? 1.2 : 1.0;
}

// Phase 4 opens higher than the others. At scale 1.2 a closed panel is 36, an open one 108 and the
// notifications 262.8, rounded to 263.
int PhasePanelHeight(int phase, bool ticked, double scale) {
  using namespace life_cycle_window_detail;
  const int base = !ticked ? kPanelClosed : phase == 4 ? kNotificationPanelOpen : kPanelOpen;
  return int(std::lround(scale * base));
}

// Kinds 1 to 10 take their text from the kind table; 0, 11 and anything outside get the generic
// label, without a look at the table.
QString NotificationFileLabel(int kind) {
  if (kind <= 0 || kind > 10) return QStringLiteral("File Notifica ...");
  return QStringLiteral("File \"") + QString::fromUtf8(NotificationKindAt(kind).listText) + u'"';
}

void AddNotificationRow(std::vector<NotificationRow>& rows) {
  rows.emplace_back();
  for (size_t i = 0; i < rows.size(); ++i) rows[i].number = QString::number(i + 1);
}

// Label and pattern alternate, separated by bars. Base name "AB_1" puts "AB_1*.Xml" and "AB_1*.*"
// first; the own part ends with a bar so that the usual kinds can follow. A blank name leaves just
// those.
QString NotificationFileFilter(const QString& phase1BaseName) {
  const QString b = phase1BaseName.trimmed();
  const QString own = b.isEmpty() ? QString()
                                  : QStringLiteral("FatturaPA.Xml|") + b + QStringLiteral("*.Xml|FatturaPA.*|") + b +
                                        QStringLiteral("*.*|");
  return own + QStringLiteral("File Xml|*.xml|Tutti *.*|*.*|File p7m|*.p7m|File pdf|*.pdf");
}

// Both phase 5 values are needed: a date without a file, or the reverse, gives nothing to copy.
bool LifeCycleCopyShown(const LifeCycleRecord& r) {
  return !r.phase5Date.trimmed().isEmpty() && !r.phase5File.trimmed().isEmpty();
}

bool LifeCyclePasteShown() {
  const LifeCycleWindowState& w = LifeCycleWindow();
  return !w.transferDate.trimmed().isEmpty() && !w.transferFile.trimmed().isEmpty();
}

// The pointer is not owned: the window must outlive its use here. Null is accepted and leaves the
// showing without a window.
void SetLifeCycleWindowOpener(LifeCycleWindowOpener* opener) { life_cycle_window_detail::Opener() = opener; }

namespace life_cycle_window_detail {

bool ShowRecordWindowOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                        bool alphanumericNumbers) {
  LifeCycleWindowState& w = LifeCycleWindow();
  // Cleared first, because the state outlives each showing. The transfer date and file are left
  // alone, so they can be pasted into another document's record.
  w.saved = false;
  w.document = ref;
  w.header = h;
  w.alphanumericNumbers = alphanumericNumbers;
  const QString path = PrepareLifeCycleRecordOf(ref, h, alphanumericNumbers);
  LifeCycleRecord& r = LifeCycle().record;
  // Without FatturaPaOk, transmission and notifications do not count as done. This comes before
  // the channel choice, which then falls back to the last chosen one.
  if (!h.FatturaPaOk) r.phase3Done = r.phase4Done = false;
  // The channel is settled before the state text, so showing it never counts as a change.
  core::SystemDataState& sys = core::SystemData();
  r.phase3Channel = ShownTransmissionChannel(r, sys.LastTransmissionChannel);
  w.stateTextAtShowing = LifeCycleWindowStateText(r);
  w.recordPath = path;
  // The call returns when the window closes; r then holds the user's entries, saved or not.
  if (LifeCycleWindowOpener* opener = Opener()) opener->exec();
  // The channel chosen is the next record's default, the next day too.
  if (sys.LastTransmissionChannel != r.phase3Channel) {
    sys.LastTransmissionChannel = r.phase3Channel;
    core::SaveSystemData();
  }
  return w.saved;
}

}  // namespace life_cycle_window_detail

bool ShowLifeCycleRecordWindowOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h) {
  return life_cycle_window_detail::ShowRecordWindowOf(ref, h, documents::AlphanumericNumberingOf(ref.kind, ref.series));
}

bool SaveLifeCycleWindowRecord() {
  LifeCycleWindowState& w = LifeCycleWindow();
  // What the disk refused is said so and not reported saved; the window keeps the entries.
  if (!SaveLifeCycleRecord(w.recordPath)) return ReportRecordNotWritten(w.recordPath);
  w.saved = true;
  return true;
}

// Once saved is set the texts are no longer compared.
bool LifeCycleUnchanged() {
  const LifeCycleWindowState& w = LifeCycleWindow();
  return w.saved || LifeCycleWindowStateText(LifeCycle().record) == w.stateTextAtShowing;
}

}  // namespace einvoice
