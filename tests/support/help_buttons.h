#pragma once
// The "Help" buttons of a shown window pressed as the user presses them: each must open a page
// the shipped manual holds, since a missing page is logged in Arg_Help.dat and the help window
// falls back to the start page.
#include <QString>

class QWidget;

namespace testing_support {

// Presses every "Help" (or "?") push and tool button the window shows, with a recording help
// window in place of the real one; the pages asked for and missing (the lines the presses wrote
// into Arg_Help.dat), empty when every page is there.
QString PressHelpButtons(QWidget& form);

}  // namespace testing_support
