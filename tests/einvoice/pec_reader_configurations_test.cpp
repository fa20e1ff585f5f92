// The mailbox reader's "Memorizza" and "Carica" through the named configurations chooser: a
// configuration stored under a name comes back into the window as it was.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>

#include "core/named_configurations.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "einvoice/forms/pec_reader_form.h"
#include "support/data_folder_test.h"

namespace {

using namespace einvoice;

// The chooser answers the file it was told and keeps what it was asked.
struct AnsweringChooser : core::NamedFileDialog {
  QString answer;
  QList<core::NamedFileRequest> asked;
  QString run(const core::NamedFileRequest& request) override {
    asked << request;
    return answer;
  }
};

class PecReaderConfigurationsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::WorkingFolders().SysFolder = dataFolder();
    core::InstallNamedFileDialog(&chooser);
  }
  void TearDown() override {
    core::InstallNamedFileDialog(nullptr);
    FormsTest::TearDown();
  }
  AnsweringChooser chooser;
};

TEST_F(PecReaderConfigurationsTest, AStoredConfigurationLoadsBackIntoTheWindow) {
  TFormDtPecSdi form;
  PecReaderParameters p = form.TakeParameters();
  p.checkNumbers = true;
  p.fromNumber = 120;
  p.toNumber = 180;
  p.folder = QStringLiteral("Fatture Passive");
  p.daysInAdvance = 15;
  form.ShowParameters(p);
  chooser.answer = QDir(dataFolder()).filePath(QStringLiteral("Ufficio.~30"));
  form.StoreConfiguration();
  ASSERT_EQ(chooser.asked.size(), 1);
  EXPECT_TRUE(chooser.asked[0].choice.storeMode);
  EXPECT_EQ(chooser.asked[0].extension, QStringLiteral("~30"));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(chooser.answer, lines));
  EXPECT_EQ(lines.size(), 29);  // 18 lines, ten empty ones and the marker

  form.ShowParameters(PecReaderParameters{});
  form.LoadConfiguration();
  ASSERT_EQ(chooser.asked.size(), 2);
  EXPECT_FALSE(chooser.asked[1].choice.storeMode);
  const PecReaderParameters back = form.TakeParameters();
  EXPECT_TRUE(back.checkNumbers);
  EXPECT_EQ(back.fromNumber, 120);
  EXPECT_EQ(back.toNumber, 180);
  EXPECT_EQ(back.folder, QStringLiteral("Fatture Passive"));
  EXPECT_EQ(back.daysInAdvance, 15);

  // Nothing chosen: the window keeps what it shows.
  chooser.answer.clear();
  form.ShowParameters(PecReaderParameters{});
  form.LoadConfiguration();
  EXPECT_FALSE(form.TakeParameters().checkNumbers);
}

}  // namespace
