// What showing a page of the line editor does.
#include "entry/editor_page_showing.h"

#include <utility>

#include "entry/line_editor_deadline_code.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_editing.h"

namespace entry {

bool SwitchTouchMode(bool on) {
  // Without the options page the editor runs in its plain form only.
  if (!IsControlVisible(EditorPageName(kPageOptions))) return false;
  bool& mode = LineGridEdit().TouchMode;
  if (mode == on) return false;
  mode = on;
  return true;
}

bool LeaveTouchMode() { return std::exchange(LineGridEdit().TouchMode, false); }

PageShowing ShowEditorPage(int page) {
  PageShowing s;
  switch (page) {
    case kPageTouch:
    case kPageKeyboard:
      s.touchChanged = SwitchTouchMode(true);
      s.layKeypad = true;
      break;
    case kPageTotals:
    case kPageInfo:
    case kPageOptions: s.touchChanged = SwitchTouchMode(false); break;
    case kPageCashBook:
      s.touchChanged = SwitchTouchMode(false);
      ApplyPostingOptions();
      s.postingFrame = true;
      break;
    case kPageDeadlines:
      s.touchChanged = SwitchTouchMode(false);
      RefreshDeadlineCode(false);
      s.deadlineCode = true;
      break;
    default: break;
  }
  return s;
}

}  // namespace entry
