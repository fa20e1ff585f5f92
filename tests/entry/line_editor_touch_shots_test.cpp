// The line editor's "Touch-screen" and "Tastiera" pages, saved to build/shots/ and checked for
// cut texts.
#include <gtest/gtest.h>

#include "line_editor_touch_fixture.h"
#include "support/form_shots.h"

namespace {

using entry_testing::LineEditorTouchTest;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

TEST_F(LineEditorTouchTest, KeypadAndKeyboardPages) {
  entry::TFormMfat3& form = openInvoice();
  for (const auto& [page, name] :
       {std::pair{entry::kPageTouch, "TFormMfat3_Touch"}, std::pair{entry::kPageKeyboard, "TFormMfat3_Tastiera"}}) {
    SCOPED_TRACE(name);
    showPage(form, page);
    ASSERT_TRUE(SaveFormShot(form, QLatin1String(name)));
    EXPECT_EQ(CutTexts(form), "");
  }
}

}  // namespace
