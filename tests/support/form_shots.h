#pragma once
// Pictures of windows for the eye: a form laid out and shown offscreen is grabbed and saved as
// build/shots/<form name>.png, and the texts it shows are checked for cuts.
#include <QString>
#include <string>

class QScreen;
class QWidget;

namespace testing_support {

// Shows the window offscreen (at its own size), lets its layout settle, grabs it and saves the
// picture; false when it could not be written. Then the same window is moved to the office screen
// at 125 % and fitted to it as it shows there, checked and grabbed again (<name>-125.png), and
// put back. A test that has failed keeps no picture (an earlier run's is removed). The texts the
// picture cuts (CutTexts) and the layout defects it shows (LayoutDefects), at either scale, fail
// the test, but for the defects of the windows listed
// in tests/data/shots/allowed_defects.txt, which lists what is left to mend and may only shrink:
// a listed defect no longer found fails the run that took the window's picture. Its "Help"
// buttons are pressed too, and a page they ask for that the shipped manual lacks fails the test.
// A button, action, box or input it shows that nothing connects or reads (support/dead_controls.h)
// fails the test too, but for those tests/data/shots/dead_controls_allowed.txt lists with why. A
// dialog says what Invio presses in it (core/forms/invio_button.h), and
// tests/data/shots/invio_presses.txt records what that is in each picture: one that says nothing,
// or presses what the list does not record, fails.
bool SaveFormShot(QWidget& form, const QString& formName);

// The free area of the office screen the tests run on (tests/data/shots/office_screen.json): 1366
// x 768 less a task bar; a window keeps its frame (core::FrameAround) within it.
inline constexpr int kShotScreenWidth = 1366;
inline constexpr int kShotScreenHeight = 728;
// The same screen at a desktop's 125 % scale: 1093 x 614 logical pixels less the task bar. The
// tests' second screen, far to the right of the first, so that no window of the first (one
// wider than it) has its centre there.
inline constexpr int kScaledShotScreenWidth = 1093;
inline constexpr int kScaledShotScreenHeight = 582;

// The office screen at 125 %, or none (a run on another platform).
QScreen* ScaledOfficeScreen();

// What the shown window puts out of the user's reach: the window with its frame larger than the
// free area of its screen, or fitting but lying partly past it (placed, then grown past an edge); a text box
// (QTextEdit, QTextBrowser) not showing the start of its text; a widget running past any edge of its parent (the
// contents of a scroll area's viewport scroll, and are left out); a button or box squeezed to a sliver of under 4
// pixels; a push, radio or tool button with no text and no icon (a label laid on the button counts
// as its text); an input (line edit, combo, spin or text box) laid over a label beside it; a word
// of a wrapped label wider than the label; a line edit or combo whose text is wider than its box;
// a tool bar hiding buttons behind its "»" menu; a column of a grid that scrolls sideways cut by
// the grid's right edge where its title or a shown text needs more; a column wholly past the right
// edge of a grid that does not scroll sideways. One line each, "what" and then the measures in
// brackets; empty when none.
std::string LayoutDefects(const QWidget& form);

// The texts the shown window cuts: labels, buttons, check and radio boxes narrower than their
// text, group titles wider than their box, tab texts wider than the room the style leaves them
// inside their tab or running under the bar's scroll buttons, column titles wider than the part
// of their column the grid shows, cell texts of the shown rows that their cell elides or clips or
// that run past the grid's right edge; one line each, naming the widget and the text; empty when
// every text is whole.
std::string CutTexts(const QWidget& form);

}  // namespace testing_support
