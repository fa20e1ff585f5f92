// Journey: an invoice of the example company given a line of thirteen digits in its line editor.
// Each of the user's clicks on "Stampa" (the invoice saved and its print window opened) and on
// "Annulla" (a change left unsaved) brings the warning about very large figures once, however many
// times the rows are computed again behind it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "core/clock.h"
#include "documents/document_state.h"
#include "entry/document_save.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_typing.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog.h"
#include "shell/main_commands.h"
#include "support/scripted_ui_port.h"

namespace big_figures_journey {

using journeys::On;

const QString kHugeFigures = QStringLiteral("Controllare i calcoli, valori numerici molto grandi");

class BigFiguresJourney : public journeys::JourneyTest {
 protected:
  // The warnings about very large figures among the boxes shown from the nth on.
  int hugeFigureBoxesFrom(qsizetype first) const {
    int count = 0;
    for (qsizetype i = first; i < port.boxes().size(); ++i)
      if (port.boxes()[i].text.contains(kHugeFigures)) ++count;
    return count;
  }
  // The line typed after the invoice's own, the clock moved on as the user reads what the window
  // shows, then a click on `finish`; fromClick: the number of boxes shown before the click.
  void typeAndClick(entry::TFormMfat3& f, const char* finish, qsizetype& fromClick) {
    core::AdvanceClock(10000);  // the user reads the invoice, then types
    const qsizetype beforeTyping = port.boxes().size();
    const int row = entry::EditorLines().lastFilledRow() + 1;
    entry_testing::TypeIntoLineCell(f, entry::kFieldDescription, row, QStringLiteral("Bulloni M8"));
    entry_testing::TypeIntoLineCell(f, entry::kFieldQuantity, row, QStringLiteral("-9999999999999"));
    entry_testing::TypeIntoLineCell(f, entry::kFieldPrice, row, QStringLiteral("0,50"));
    f.FlushPendingEdits();
    EXPECT_EQ(hugeFigureBoxesFrom(beforeTyping), 1) << "the figures typed are warned about once";
    core::AdvanceClock(10000);  // the user reads what was typed before the click
    fromClick = port.boxes().size();
    auto* button = f.findChild<QPushButton*>(QLatin1String(finish));
    ASSERT_NE(button, nullptr) << finish;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // "Modifica" of invoice 1 from the main menu, its header passed with "Dettaglio", then in the
  // line editor a line of -9 999 999 999 999 bolts at 0,50 typed after the invoice's own, the
  // clock moved on as the user reads, and a click on the button `finish`; the windows that
  // follow the click get `after`. The boxes the click brings, counted from the click.
  int clickAfterTypingHugeFigures(const char* finish, std::vector<journeys::ModalScript::Step> after = {}) {
    entry::InstallHeaderEditorForms();
    entry::InstallLineEditorForm();
    qsizetype fromClick = -1;
    std::vector<journeys::ModalScript::Step> steps = {
        On<entry::TFormNumFat>([](entry::TFormNumFat& f) {
          if (!f.CheckBox_Mod->isChecked()) f.CheckBox_Mod->click();
          f.SpinEdit1->setValue(1);
          f.BitBtn1->click();
        }),
        [&](QWidget* w) {
          // The header when the kind shows it first, passed with "Dettaglio".
          if (auto* header = dynamic_cast<entry::TFormMfat1*>(w)) {
            header->Button_Dettaglio->click();
            return false;
          }
          auto* lines = dynamic_cast<entry::TFormMfat3*>(w);
          if (lines != nullptr) typeAndClick(*lines, finish, fromClick);
          return lines != nullptr;
        },
    };
    steps.insert(steps.end(), after.begin(), after.end());
    const std::size_t expected = steps.size();
    journeys::ModalScript script(std::move(steps));
    script.start();
    const QString item = QStringLiteral("Vendite_Doc1_Modifica");
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    entry::InstallLineEditorWindow(nullptr);
    entry::InstallGridToDocument(nullptr);
    EXPECT_EQ(script.done(), expected) << "the windows of " << finish << " stopped at step " << script.done();
    return fromClick < 0 ? -1 : hugeFigureBoxesFrom(fromClick);
  }
};

TEST_F(BigFiguresJourney, TheWarningAboutVeryLargeFiguresComesOnceAClick) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_20")));
  port.clear();
  // "Stampa": the invoice saved, then its print window, closed at once.
  posting::InstallPrintPostDialogForm();
  int printWindows = 0;
  EXPECT_EQ(clickAfterTypingHugeFigures("BitBtn_Stampa", {On<posting::TFormFattSt>([&](posting::TFormFattSt& f) {
                                          ++printWindows;
                                          f.BitBtn2->click();  // "Chiudi"
                                        })}),
            1);
  EXPECT_EQ(printWindows, 1);
  posting::InstallPrintPostWindow({});
  // "Annulla" on the invoice changed again: its changes left ("No" to saving them).
  core::AdvanceClock(10000);  // ten seconds
  port.answerNext(2);
  EXPECT_EQ(clickAfterTypingHugeFigures("BitBtn_Annulla"), 1);
}

}  // namespace big_figures_journey
