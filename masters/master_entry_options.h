#pragma once
// The options of the master-record form that outlive it: the four ticks kept with the
// station's customisation, and the photo and help-panel choices kept with the archive.
#include "masters/master_form_state.h"

namespace masters {

// What the help panel beside the grid shows ("Visualizza:").
enum class HelpPanelKind { Value = 0, Help = 1, Info = 2, Notes = 3 };

struct MasterPanelChoice {
  bool showPhoto = false;  // "Visualizza la Foto"
  HelpPanelKind panel = HelpPanelKind::Help;
};

// The ticks from the customisation into the form's state.
void LoadMasterFormOptions();
// The ticks back ("Inserisci in successione" only when it was shown) and the customisation saved.
void StoreMasterFormOptions();
// The photo and panel choices the form starts from: the archive's, the panel limited to
// "dato" or "help" while inserting.
MasterPanelChoice InitialPanelChoice(storage::PArchivio archive, MasterFormMode mode);
// The archive takes a changed choice (the panel only outside insert mode) and saves its options.
void StorePanelChoice(storage::PArchivio archive, MasterFormMode mode, MasterPanelChoice choice);

}  // namespace masters

namespace masters {

// The right panel is never narrower than this.
constexpr int kMinRightPanel = 260;
// The form's place without a saved one: 93 % of the screen's width within 639..799, the right
// panel 36.25 % of it; a panel whose rows need more (minRightPanel) gets it, the window as much
// wider as 93 % of the screen allows; the grid's rows high, within 90 % of the screen and at
// least 504 (help panel or photos) or 392; centred vertically.
struct MasterFormPlacement {
  int width = 0, height = 0, top = 0, rightPanel = 0;
};
MasterFormPlacement DefaultMasterFormPlacement(int screenWidth, int screenHeight, int rows, int rowHeight, bool tall,
                                               int minRightPanel = kMinRightPanel);
// The saved place of the archive's form: "FormInser-" and the archive number.
QString MasterFormPositionName(storage::PArchivio archive);

}  // namespace masters
