// The search window's value box offers the texts searched last in the archive it searches: the
// window is one for every archive, and each archive keeps its own texts (clients, suppliers and
// articles each theirs), so a box left with another archive's texts would offer them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "main_window_new_installation.h"
#include "masters/forms/search_form.h"
#include "shell/forms/program_forms.h"
#include "shell/main_commands.h"
#include "support/main_menu_clicks.h"
#include "support/manual_pictures.h"
#include "support/modal_script.h"
#include "support/own_process.h"
#include "support/search_box_keys.h"

namespace search_recent_values_test {

using testing_support::On;

class SearchRecentValuesTest : public testing_support::MainWindowOnNewInstallationTest {
 protected:
  // "Anagrafica" > the archive's menu > "Modifica": the search opens; the texts its value box
  // offers are read, then `typed` is typed into the box as the user does (a click, Ctrl+A, the
  // text) and "Ricerca su archivio" clicked; Escape where the focus is closes the search.
  // The texts joined by " | ", as the failures show them.
  static std::string offeredThenSearch(TForm1& main, QChar archive, const QString& typed) {
    QStringList offered{QStringLiteral("the search did not open")};
    testing_support::ModalScript script({On<masters::TFormRicer>([&](masters::TFormRicer& f) {
      QApplication::setActiveWindow(&f);
      QComboBox& box = *f.terms[0].value;
      offered.clear();
      for (int i = 0; i < box.count(); ++i) offered << box.itemText(i);
      if (!typed.isEmpty()) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
        testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
        testing_support::TypeWhereTheFocusIs(typed);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
      }
      testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
      if (f.isVisible()) offered << QStringLiteral("the search stayed open");
    })});
    script.start();
    testing_support::ClickMainMenuItem(main, {QStringLiteral("Anagrafica_1"), core::RegistryItemName(archive, {}),
                                              core::RegistryItemName(archive, QStringLiteral("Modifica"))});
    return offered.join(QStringLiteral(" | ")).toStdString();
  }
};

TEST_F(SearchRecentValuesTest, EachArchivesSearchOffersItsOwnLastTexts) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  ASSERT_EQ(testing_support::ChooseExampleFromMenu(main, testing_support::kManualExampleShop), 2u);
  port.answerUnscripted(2);
  // One text searched in each archive, in turn: each list holds one text, so the lists differ
  // only in what they say.
  const struct {
    QChar archive;
    QString typed;
  } searched[] = {
      {QChar('C'), QStringLiteral("edil")}, {QChar('S'), QStringLiteral("srl")}, {QChar('A'), QStringLiteral("viti")}};
  for (const auto& s : searched) ASSERT_EQ(offeredThenSearch(main, s.archive, s.typed), "") << s.typed.toStdString();
  // Each search opened again, in an order where the box last held another archive's one text.
  for (const auto& s : {searched[0], searched[1], searched[0], searched[2], searched[1]})
    EXPECT_EQ(offeredThenSearch(main, s.archive, {}), s.typed.toStdString());
  EXPECT_TRUE(main.close());
}

}  // namespace search_recent_values_test
