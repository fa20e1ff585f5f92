#pragma once
// What showing a page of the line editor's page control does: the keypad pages switch touch mode
// on (larger grid rows for the finger), the data pages switch it off; "Prima Nota" refreshes the
// posting options and "Scadenze" the deadline code. The window applies the answer to its widgets.
namespace entry {

// The grid's look in touch mode: rows 36 high and the font 6 points larger.
inline constexpr int kTouchRowHeight = 36;
inline constexpr int kTouchFontStep = 6;

// Touch mode switched on or off; nothing happens while the "Parametri" page is hidden. True when
// the mode changed.
bool SwitchTouchMode(bool on);
// Touch mode off whatever the pages show (the window closing). True when it was on.
bool LeaveTouchMode();

struct PageShowing {
  bool touchChanged = false;  // the grid's rows and font follow LineGridEdit().TouchMode
  bool layKeypad = false;     // the keypad laid out by its panel's width
  bool postingFrame = false;  // the first-entry frame's lines enabled by their boxes
  bool deadlineCode = false;  // the deadline code and its description shown again
};
// The page (an EditorPage) has just been shown: touch mode, and on "Prima Nota" the posting
// options, on "Scadenze" the deadline code's description (RefreshDeadlineCode(false)).
PageShowing ShowEditorPage(int page);

}  // namespace entry
