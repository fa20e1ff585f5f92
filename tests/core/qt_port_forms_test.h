#pragma once
// Fixture for the tests of the box and window forms: the Qt port is installed in place of the
// scripted one, so the logic draws real forms (offscreen).
#include "core/forms/qt_ui_port.h"
#include "support/data_folder_test.h"

class QtPortFormsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::InstallUiPort(&qt);
  }
  void TearDown() override {
    core::InstallUiPort(&port);
    FormsTest::TearDown();
  }
  core::QtUiPort qt;
};
