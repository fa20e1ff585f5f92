// "Parametri Vendita al Dettaglio" confirmed on a shop's installation while the disk refuses the
// set: the shop is told, as it is of every settings file it cannot keep.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "core/text_file.h"
#include "retail/forms/retail_parameters_form.h"
#include "retail/retail_parameters.h"
#include "retail/retail_services.h"
#include "support/cut_write.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

class RetailParametersDiskTest : public testing_support::FreshInstallationTest {
 protected:
  void TearDown() override {
    retail::InstallRetailParametersDialog(nullptr);
    FreshInstallationTest::TearDown();
  }
};

// "OK" on a set the disk refuses says so, naming the file, and leaves no file behind: the shop
// is not left believing the set kept for the next start. Saved, nothing is said.
TEST_F(RetailParametersDiskTest, ASetTheDiskRefusesIsSaidAtOk) {
  retail::InstallRetailParametersForm();
  const QString file = retail::GetRetailParameterFile(retail::PreferredParameterPlace());
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "saved");
    port.clear();
    std::optional<testing_support::CutWrite> disk;
    if (refused)
      disk.emplace(dataFolder(), 1, 0, testing_support::CutWritesOf::AnyChange,
                   testing_support::AfterCut::EveryWriteFails);
    testing_support::ModalScript script({testing_support::On<retail::TFormSysDet>([](retail::TFormSysDet& f) {
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      f.showPage(retail::kPageAutomatic);
      QTest::mouseClick(f.EditQta, Qt::LeftButton);
      testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
      testing_support::TypeWhereTheFocusIs(QStringLiteral("4"));
      testing_support::PressWhereTheFocusIs(Qt::Key_Tab);
      QTest::mouseClick(f.ButtonOk, Qt::LeftButton);
    })});
    script.start();
    retail::ShowRetailParameters(1);
    disk.reset();
    EXPECT_EQ(script.done(), 1u);
    EXPECT_EQ(port.messageTexts().join(u'|'),
              refused ? QStringLiteral("Errore: Impossibile scrivere il file ") + file : QString());
    QStringList lines;
    EXPECT_EQ(core::ReadTextLines(file, lines), !refused);
    if (!refused) EXPECT_EQ(lines.value(0), QStringLiteral("4"));
  }
}

}  // namespace
