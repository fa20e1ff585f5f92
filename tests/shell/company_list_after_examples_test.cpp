// A new installation whose company was left unnamed ("Annulla" on the first "Dati Azienda") tries
// the hardware shop example, then goes back to its own company through "Elenco Aziende" (F5): the
// list names that company from its own data, never after the example running, and its first
// "Dati Azienda" is its own, empty. After the example and F5 once more, the title names the
// company the program now runs on, as the status bar's folder does, and a client typed then is
// saved in that company's folder. The menus keep their Alt letters after the example.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/ansi_codec.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "main_window_new_installation.h"
#include "masters/forms/master_entry_form.h"
#include "masters/master_records.h"
#include "setup/company_list_chooser.h"
#include "setup/forms/company_chooser_form.h"
#include "setup/forms/company_setup_form.h"
#include "setup/forms/example_data_form.h"
#include "shell/forms/main_window.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "support/date_field_typing.h"
#include "support/main_menu_clicks.h"
#include "support/modal_script.h"
#include "support/own_process.h"
#include "support/search_box_keys.h"

namespace company_list_after_examples_test {

using testing_support::ModalScript;
using testing_support::On;

class CompanyListAfterExamplesTest : public testing_support::MainWindowOnNewInstallationTest {
 protected:
  void SetUp() override {
    MainWindowOnNewInstallationTest::SetUp();
    setup::InstallCompanyChooserForm();
    masters::MasterEntryForm();
  }
  void TearDown() override {
    setup::InstallCompanyChooserDialog(nullptr);
    masters::InstallMasterEntryDialog(nullptr);
    MainWindowOnNewInstallationTest::TearDown();
  }
  static void clickButton(QWidget& window, const QString& caption) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
      if (b->text() == caption && b->isVisible()) return QTest::mouseClick(b, Qt::LeftButton);
    ADD_FAILURE() << "no button " << caption.toStdString();
  }
  // "Utilità" > "Esempi": the hardware shop chosen, "Seleziona"; its company setup confirmed.
  static void chooseHardwareShop(TForm1& main) {
    ModalScript script({On<setup::TFormEsempi>([](setup::TFormEsempi& f) {
                          f.JvImageComboBox1->setCurrentIndex(8);
                          clickButton(f, QStringLiteral("Seleziona"));
                        }),
                        On<setup::TFormSysAzi>([](setup::TFormSysAzi& f) { clickButton(f, QStringLiteral("OK")); })});
    script.start();
    testing_support::ClickMainMenuItem(main, QStringLiteral("Utilit_11"), QStringLiteral("Esempi"));
    EXPECT_EQ(script.done(), 2u) << "the example list or its company setup did not open";
  }
  // F5 where the focus is, the main window active again as the closed windows leave it; in
  // "Elenco Aziende" the names offered, then "Seleziona"; `then` acts on the windows that follow.
  static QStringList chooseCompanyWithF5(TForm1& main, std::vector<ModalScript::Step> then = {}) {
    QStringList offered;
    std::vector<ModalScript::Step> steps{On<setup::TFormMultAz>([&offered](setup::TFormMultAz& f) {
      for (int i = 0; i < f.ComboBox1_Vis->count(); ++i) offered << f.ComboBox1_Vis->itemText(i);
      clickButton(f, QStringLiteral("Seleziona"));
    })};
    for (auto& step : then) steps.push_back(std::move(step));
    const std::size_t count = steps.size();
    ModalScript script(std::move(steps));
    script.start();
    QApplication::setActiveWindow(&main);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : static_cast<QWidget*>(&main), Qt::Key_F5);
    for (int round = 0; round < 5000 && script.done() < count; ++round) QApplication::processEvents();
    EXPECT_EQ(script.done(), count) << "the windows stopped at step " << script.done();
    return offered;
  }
  // The clients' record file of a company folder holds the name.
  static bool clientsFileHolds(const QString& folder, const QString& name) {
    QByteArray bytes;
    return core::ReadFileBytes(folder + storage::ClientsArchive()->NOME_ARCH7 + QStringLiteral(".A1R"), bytes) &&
           bytes.contains(core::EncodeAnsi(name));
  }
};

TEST_F(CompanyListAfterExamplesTest, TheListAndTheTitleNameTheCompanyWhoseDataAreUsed) {
  if (!testing_support::InOwnProcess()) return;
  TForm1 main;
  ModalScript first({On<setup::TFormSysAzi>([](setup::TFormSysAzi& f) { clickButton(f, QStringLiteral("Annulla")); })});
  first.start();
  main.show();
  QApplication::setActiveWindow(&main);
  for (int round = 0; round < 1000 && first.done() == 0; ++round) QApplication::processEvents();
  ASSERT_EQ(first.done(), 1u) << "the company window did not open at the first start";
  const QString own = core::WorkingFolders().ServerFolder.path();
  port.clear();

  ASSERT_NO_FATAL_FAILURE(chooseHardwareShop(main));
  ASSERT_TRUE(main.windowTitle().endsWith(QStringLiteral(" Azienda: Ferramenta Colorificio Santini S.r.l.")))
      << main.windowTitle().toStdString();
  // The menus keep their Alt letters: Alt+U where the focus is opens "Utilità".
  QApplication::setActiveWindow(&main);
  testing_support::PressWhereTheFocusIs(Qt::Key_U, Qt::AltModifier);
  QWidget* opened = QApplication::activePopupWidget();
  EXPECT_EQ(opened ? opened->objectName().toStdString() : "no menu", "Utilit_11");
  if (opened) opened->close();
  // The user's own company, still without a name, is offered as such; its first "Dati Azienda"
  // is its own, empty, and the user types the company in it.
  QString nameShown = QStringLiteral("<not opened>");
  const QStringList offered = chooseCompanyWithF5(main, {On<setup::TFormSysAzi>([&nameShown](setup::TFormSysAzi& f) {
                                                    nameShown = f.HeadingEdits[0]->text();
                                                    testing_support::FillCompanyWindow(testing_support::Company{})(&f);
                                                  })});
  EXPECT_EQ(offered, QStringList{QString()}) << "the list offers: " << offered.join(u'|').toStdString();
  EXPECT_EQ(nameShown.toStdString(), "") << "its company setup opens with another's name";
  EXPECT_EQ(core::WorkingFolders().ServerFolder.path(), own);
  const QString company = testing_support::Company{}.name;
  EXPECT_TRUE(main.windowTitle().endsWith(QStringLiteral(" Azienda: ") + company)) << main.windowTitle().toStdString();

  ASSERT_NO_FATAL_FAILURE(chooseHardwareShop(main));
  const QStringList offeredAgain = chooseCompanyWithF5(main);
  EXPECT_EQ(offeredAgain, QStringList{company}) << "the list offers: " << offeredAgain.join(u'|').toStdString();
  EXPECT_TRUE(main.windowTitle().endsWith(QStringLiteral(" Azienda: ") + company)) << main.windowTitle().toStdString();
  EXPECT_EQ(main.StatusPanels[2]->text(), QStringLiteral(" Lavoro: .Archivi/"));
  EXPECT_EQ(core::WorkingFolders().ServerFolder.path(), own);

  // A client typed now goes to the company the title names.
  const QString client = QStringLiteral("Edilizia Moretti S.p.A.");
  ModalScript typing({On<masters::TFormInser>([&client](masters::TFormInser& f) {
    const std::pair<int, QString> typed[] = {{1, client}, {9, QStringLiteral("01234560165")}};
    for (const auto& [field, keys] : typed)
      for (int row = 0; row < f.StringGrid1->rowCount(); ++row)
        if (f.StringGrid1->item(row, 0)->text().section(QLatin1Char(' '), 0, 0).toInt() == field)
          testing_support::TypeIntoGridCell(*f.StringGrid1, row, 2, testing_support::GridCellEntry::Typing, keys);
    QTest::mouseClick(f.BitBtn_Salva, Qt::LeftButton);
  })});
  typing.start();
  testing_support::ClickMainMenuItem(main, {QStringLiteral("Anagrafica_1"), core::RegistryItemName(QChar('C'), {}),
                                            core::RegistryItemName(QChar('C'), QStringLiteral("Nuovo"))});
  ASSERT_EQ(typing.done(), 1u) << "the client's window did not open";
  EXPECT_TRUE(clientsFileHolds(own, client));
  EXPECT_FALSE(clientsFileHolds(core::WorkingFolders().DataFolder + QStringLiteral("Arch_08/"), client));
  QStringList boxes;
  for (const auto& box : port.boxes()) boxes << box.text;
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
  EXPECT_TRUE(main.close());
}

}  // namespace company_list_after_examples_test
