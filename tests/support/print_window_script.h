#pragma once
// "Stampa documento" opened on a document as the main window's commands open it, a test's steps
// acting in it while it shows.
#include <gtest/gtest.h>

#include <functional>

#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"

namespace testing_support {

// The window on document `number` of the kind for the purpose, `act` in it; the printer dialog as
// the test installed it. The test fails when the window does not open.
inline void InPrintWindow(int kind, int number, posting::PrintPurpose purpose,
                          const std::function<void(posting::TFormFattSt&)>& act) {
  posting::InstallPrintPostWindow([](const posting::PrintPostOpening& opening) {
    posting::TFormFattSt form(opening);
    form.RunOpening();
  });
  ModalScript script({On<posting::TFormFattSt>(act)});
  script.start();
  posting::RunDocumentPrintDialog({.kind = kind, .number = number, .purpose = purpose});
  posting::InstallPrintPostWindow({});
  EXPECT_EQ(script.done(), 1u) << "the print window did not open";
}

}  // namespace testing_support
