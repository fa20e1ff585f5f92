#pragma once
// What the search dialog shows around the grid: counters, the captions and visibility of the
// choice buttons, the titles set for an archive, the "Attivi" chooser, the enabled states of
// the term rows, and the recent values of the value boxes with the options kept on closing.
#include <QString>

namespace masters {

// Counters and captions refreshed after every fill and change of the marks.
struct SearchCaptions {
  QString foundText;              // Label5
  QString markedText;             // Label6 (empty for 0)
  bool markedLabelShown = false;  // Label4
  bool foundLabelShown = false;
  QString foundLabel;            // Label3
  bool showAllShown = false;     // BitBtn9
  bool allInTableShown = false;  // BitBtn5
  QString allInTableCaption, allInTableHint;
  bool wholeArchiveShown = false;   // BitBtn7
  bool searchInTableShown = false;  // BitBtn2
  QString searchInTableCaption;
  bool confirmShown = false;  // BitBtn3, Button_Ord follow
  QString confirmCaption, confirmHint;
  bool bomTreeShown = false;    // SpeedButton6
  bool bomFilterShown = false;  // Button_disb
  QString elapsedText;          // Label_Tempo
};
SearchCaptions ComputeSearchCaptions();
// "gli " before "11" and counts beginning with "8", else "i ".
QString CountArticle(const QString& countText);
// A count with thousands separators, empty for 0.
QString CountText(int count);

// Enabled and visible states of one term row and of the labels.
struct TermRowStates {
  bool tableButtonEnabled = false;
  bool conditionEnabled = false;
  bool valueShown = true;
};
TermRowStates ComputeTermRowStates(int term);
// The all-fields item forces "che contengono" unless "che NON contengono"; term 0..2.
void ApplyTermRules(int term);
// Labels navy while all three conditions are at 0..9 (the shown terms), red otherwise.
bool TermLabelsPlain();
// Whether the paste buttons are shown.
bool PasteButtonsShown();
// Pastes text into the main value box; false when nothing was pasted.
bool PasteIntoValue(const QString& clipboardText);

// Titles of the dialog for an archive (Part of the set-up).
void SetSearchTitles(const QString& caption, bool stockFlag, bool allowNew);
void SetupActiveChooser();
// Group, quick-search and photo controls, and the view options of the archive.
void SetupArchiveControls();
void ApplyArchiveViewOptions();
// "Seleziona un solo " + the singular element name; the grid's hint.
QString SingleSelectionCaption();
QString GridHint();

// Recent values of the value boxes of the archive's kind group.
void LoadRecentValues();
void RememberRecentValue(const QString& value);
void StoreRecentValues();
// On closing: the options of the dialog are written to the archive's options when changed.
void SaveSearchOptionsOnClose();

}  // namespace masters
