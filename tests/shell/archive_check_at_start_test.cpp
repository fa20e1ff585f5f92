// "Controllare l'integrità degli archivi ogni ... giorni" as the main workstation of a network
// meets it: ticked on the page "Archivi" of "Dati di Sistema" with its days, the start opens the
// window "Controllo integrità degli Archivi" once those days have passed since the last check
// ("Controlla" is the check), not before; unticked, no start opens it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/clock.h"
#include "core/system_data.h"
#include "core/workstation.h"
#include "program_start_fixture.h"
#include "storage/archive_windows.h"
#include "storage/forms/integrity_check_form.h"
#include "support/modal_script.h"
#include "support/network_installation.h"
#include "support/system_data_clicks.h"

namespace archive_check_at_start_test {

class ArchiveCheckAtStartTest : public testing_support::ProgramStartFixture<testing_support::FormsTest> {
 protected:
  // The check's own window, installed for the test (the installation holds for the run).
  void SetUp() override {
    ProgramStartFixture::SetUp();
    before_ = storage::InstalledArchiveWindows().integrityCheck;
    storage::InstalledArchiveWindows().integrityCheck = storage::ShowIntegrityCheckForm;
  }
  void TearDown() override {
    storage::InstalledArchiveWindows().integrityCheck = before_;
    ProgramStartFixture::TearDown();
  }
  // A new run of the program on the main workstation of a network, on a day of December.
  void networkRun(int day) {
    ASSERT_NO_FATAL_FAILURE(testing_support::UseNetworkInstallation(true, 1));
    newRun();
    core::SetFixedClock(QDateTime(QDate(2026, 12, day), QTime(10, 0)));
  }
  // A start of the run: the warnings of the check windows it opens, each answered with the
  // button of that caption; then, when given, "Utilità" > "Dati Sistema" with the page "Archivi"
  // changed and "OK"; then the program closed.
  QStringList start(const QString& button, const std::function<void(setup::TFormDatSys&)>& archivesPage = {}) {
    QStringList warnings;
    const auto answer = [&](QWidget* modal) {
      auto* window = dynamic_cast<storage::TFormCntArc*>(modal);
      if (!window) return false;
      EXPECT_FALSE(window->Label3->isHidden());  // "Controllo periodico integrità archivi"
      warnings << window->Label_att->text();
      QTest::mouseClick(button == QLatin1String("Controlla") ? window->BitBtn1 : window->BitBtn2, Qt::LeftButton);
      return true;
    };
    testing_support::RecordingMainWindowView view;
    {
      testing_support::ModalScript script({answer, answer});
      script.start();
      EXPECT_TRUE(startRun(view));
    }
    if (archivesPage)
      EXPECT_TRUE(testing_support::ChangeSystemData([&](setup::TFormDatSys& f) {
        testing_support::ClickSystemDataNode(f, {}, QStringLiteral("Archivi"));
        archivesPage(f);
      }));
    stopRun(view);
    return warnings;
  }

 private:
  std::function<void(storage::IntegrityCheckChoice&)> before_;
};

// A network made of a single computer's installation: the box of its main workstation is not
// ticked yet (a single computer saves it off); ticked, every 3 days instead of 15, the next start
// offers the check (never made), and "Controlla" makes it; two days later nothing is offered,
// on the third day the window comes with the last check told; unticked, no more.
TEST_F(ArchiveCheckAtStartTest, TheStartOffersTheCheckWhenItsDaysHavePassed) {
  EXPECT_EQ(start(QStringLiteral("Chiudi")), QStringList{});  // the installation's first start, on one computer
  networkRun(1);
  EXPECT_EQ(start(QStringLiteral("Chiudi"),
                  [](setup::TFormDatSys& f) {
                    auto* box = f.findChild<QCheckBox*>(QStringLiteral("CheckBox25"));
                    ASSERT_TRUE(box && box->isVisible() && box->isEnabled());
                    EXPECT_FALSE(box->isChecked());
                    EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("SpinEdit10"))->isVisible());
                    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox25"));
                    testing_support::TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit10"), QStringLiteral("3"));
                  }),
            QStringList{});
  EXPECT_TRUE(core::SystemData().ArchiveIntegrityCheck);
  EXPECT_EQ(core::SystemData().ArchiveIntegrityCheckDays, 3);
  networkRun(1);
  EXPECT_EQ(start(QStringLiteral("Controlla")).size(), 1);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().startsWith(QStringLiteral("Controllo Terminato")));
  port.clear();

  networkRun(3);  // two days later
  EXPECT_EQ(start(QStringLiteral("Chiudi")), QStringList{});
  networkRun(4);  // three days later: the window tells the last check; closed, nothing is checked
  const QStringList due = start(QStringLiteral("Chiudi"), [](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox25"));
  });
  ASSERT_EQ(due.size(), 1);
  EXPECT_TRUE(due.first().contains(QStringLiteral("ultimo controllo 01/12/2026"))) << due.first().toStdString();
  EXPECT_FALSE(core::SystemData().ArchiveIntegrityCheck);
  networkRun(20);
  EXPECT_EQ(start(QStringLiteral("Chiudi")), QStringList{});
  EXPECT_TRUE(port.boxes().isEmpty());
}

}  // namespace archive_check_at_start_test
