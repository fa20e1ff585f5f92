// The master-record form's lasting options.
#include "masters/master_entry_options.h"

#include <algorithm>
#include <cmath>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "storage/archive_options.h"

namespace masters {

namespace master_entry_options {

// The customisation lines the form keeps its ticks on.
struct TickSlots {
  // The members are references into the customisation state, so assigning through a TickSlots
  // changes the stored option itself, even when the struct is a local copy.
  bool& tablesOnDoubleClick;
  bool& checkFields;
  bool& signalSave;
  bool& clearAfterInsert;
};
// The four slots are bound by position and all have the same type, so the initialisers must stay
// in the order of the members: a swap would compile and exchange two options.
TickSlots Slots() {
  core::CustomisationState& c = core::Customisation();
  return {c.MasterEntryOption070, c.MasterEntryOption071, c.MasterEntryOption239, c.MasterEntryOption504};
}

}  // namespace master_entry_options

void LoadMasterFormOptions() {
  MasterRecordsState& f = MasterRecords();
  const master_entry_options::TickSlots s = master_entry_options::Slots();
  f.TablesOnDoubleClickOption = s.tablesOnDoubleClick;
  f.CheckFieldsOption = s.checkFields;
  f.SignalSaveOption = s.signalSave;
  f.ClearAfterInsertOption = s.clearAfterInsert;
  // Read apart from the slots because storing it depends on the mode, while the four ticks go back
  // unconditionally.
  f.InsertInSuccession = core::Customisation().InsertInSuccession;
}

void StoreMasterFormOptions() {
  const MasterRecordsState& f = MasterRecords();
  master_entry_options::TickSlots s = master_entry_options::Slots();
  s.tablesOnDoubleClick = f.TablesOnDoubleClickOption;
  s.checkFields = f.CheckFieldsOption;
  s.signalSave = f.SignalSaveOption;
  s.clearAfterInsert = f.ClearAfterInsertOption;
  if (f.Mode == MasterFormMode::Insert && f.OfferInSuccession)
    core::Customisation().InsertInSuccession = f.InsertInSuccession;
  // Saved last, so that the values assigned above are in what is written.
  core::SaveCustomisationParameters();
}

// The photo shows only when the archive both manages photos and has them switched on. A panel
// number outside 0..3 becomes Help, and Insert mode also turns Info and Notes into Help.
MasterPanelChoice InitialPanelChoice(storage::PArchivio archive, MasterFormMode mode) {
  MasterPanelChoice choice;
  choice.showPhoto = archive->DAT.GestFotoOk && archive->DAT.VisFotoInsOk;
  const int kind = archive->DAT.TpVisHelpIns;
  choice.panel = kind >= 0 && kind <= 3 ? HelpPanelKind(kind) : HelpPanelKind::Help;
  if (mode == MasterFormMode::Insert && choice.panel != HelpPanelKind::Value) choice.panel = HelpPanelKind::Help;
  return choice;
}

void StorePanelChoice(storage::PArchivio archive, MasterFormMode mode, MasterPanelChoice choice) {
  const bool outsideInsert = mode != MasterFormMode::Insert;
  const bool photoChanged = archive->DAT.GestFotoOk && choice.showPhoto != archive->DAT.VisFotoInsOk;
  // While inserting, the panel may have been narrowed to Help. Storing it would replace, for
  // example, an archive's Notes (3) by Help (1).
  const bool panelChanged = outsideInsert && int(choice.panel) != archive->DAT.TpVisHelpIns;
  if (!photoChanged && !panelChanged) return;
  if (archive->DAT.GestFotoOk) archive->DAT.VisFotoInsOk = choice.showPhoto;
  if (outsideInsert) archive->DAT.TpVisHelpIns = int(choice.panel);
  storage::SaveArchiveOptions(archive);
}

}  // namespace masters

namespace masters {

// On a screen 1024 wide the share is 952, the width is clamped to 799 and the right panel gets
// 290. On one 640 wide the share is 595, the width rises to 639, and the panel's 232 is lifted to
// 260.
MasterFormPlacement DefaultMasterFormPlacement(int screenWidth, int screenHeight, int rows, int rowHeight, bool tall,
                                               int minRightPanel) {
  MasterFormPlacement p;
  const int share = int(std::lround(screenWidth * 0.93));
  p.width = std::clamp(share, 639, 799);
  p.rightPanel = std::max(int(std::lround(p.width * 0.3625)), kMinRightPanel);
  // A panel whose rows need more widens the window by the difference, within 93 % of the screen,
  // so that the grid keeps its width; on a narrower screen the grid gives up the rest.
  if (minRightPanel > p.rightPanel) {
    // With a share of 952, a width of 799, a panel of 290 and 400 needed, the window grows by 110
    // to 909. The outer maximum keeps the width from shrinking when the share is below 639.
    p.width = std::max(p.width, std::min(p.width + minRightPanel - p.rightPanel, share));
    p.rightPanel = minRightPanel;
  }
  const int wanted = rows * (rowHeight + 1) + 73;
  // The minimum is applied after the 90 % cap and wins over it. On a screen 500 high the cap is
  // 450, yet a tall form gets 504, and the top is then held at 0 instead of -2.
  p.height = std::max(std::min(wanted, int(screenHeight * 0.9)), tall ? 504 : 392);
  p.top = std::max((screenHeight - p.height) / 2, 0);
  return p;
}

// The name carries the archive number, for example "FormInser-3", so each archive has its own
// saved place.
QString MasterFormPositionName(storage::PArchivio archive) {
  return QStringLiteral("FormInser-") + QString::number(archive->NUMARCH);
}

}  // namespace masters
