// The line editor's window as it shows: the program's window colour and the button panel's gradient.
#include <gtest/gtest.h>

#include "core/system_data.h"
#include "core/window_colours.h"
#include "line_editor_touch_fixture.h"

namespace {

using LineEditorWindowTest = entry_testing::LineEditorTouchTest;

TEST_F(LineEditorWindowTest, ShowingTakesTheProgramsColours) {
  core::WindowColours().WindowColor = 0x00E0F0FF;  // Windows values: red in the low byte
  core::SystemData().GradientStartColor = 0x00FF0000;
  core::SystemData().GradientEndColor = 0x000000FF;
  entry::TFormMfat3& form = openInvoice();
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0xFF, 0xF0, 0xE0));
  const QString gradient = form.Panel1->styleSheet();
  EXPECT_TRUE(gradient.contains(QStringLiteral("stop:0 #0000ff"))) << gradient.toStdString();
  EXPECT_TRUE(gradient.contains(QStringLiteral("stop:1 #ff0000"))) << gradient.toStdString();
}

}  // namespace
