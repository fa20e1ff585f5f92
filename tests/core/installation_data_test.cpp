// The installation data of a station: network mode and number of stations read from
// "Installazione.dat" of the data folder, made with the defaults at the first start, and a
// damaged file told, left as it is, with the defaults for the run.
#include "core/installation_data.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/working_folders.h"
#include "core/workstation_state.h"
#include "support/data_folder_test.h"

namespace {

class InstallationDataTest : public testing_support::DataFolderTest {
 protected:
  static QString fileName() { return core::kInstallationDataFileName; }
  // A station that ran in network mode before: what a load must not keep from memory.
  static void setNetworkInMemory() {
    core::WS().MultiUserMode = true;
    core::WS().StationCount = 5;
  }
  // Joins the texts of the boxes shown so far, both to search them and to explain a failed check.
  QString boxTexts() const {
    QStringList texts;
    for (const core::BoxRequest& box : port.boxes()) texts << box.text;
    return texts.join(u'\n');
  }
};

TEST_F(InstallationDataTest, TheFileIsInTheDataFolder) {
  EXPECT_EQ(core::InstallationDataPath(), core::WorkingFolders().DataFolder + QStringLiteral("Installazione.dat"));
}

TEST_F(InstallationDataTest, TheFirstStartWritesTheDefaults) {
  // Memory starts with values unlike the defaults, so the checks below pass only if the load
  // really resets them.
  setNetworkInMemory();
  EXPECT_EQ(core::LoadInstallationData(), core::InstallationDataRead::Made);
  EXPECT_FALSE(core::WS().MultiUserMode);
  EXPECT_EQ(core::WS().StationCount, 1);
  // Network mode off is written as an empty first line, and the station count follows on the
  // second.
  EXPECT_EQ(readFile(fileName()), QByteArray("\r\n1\r\n"));
  EXPECT_TRUE(port.boxes().isEmpty()) << boxTexts().toStdString();
  // Read again: the same values, the file as it was.
  setNetworkInMemory();
  // The file now exists, so the result is Read where the first load gave Made.
  EXPECT_EQ(core::LoadInstallationData(), core::InstallationDataRead::Read);
  EXPECT_FALSE(core::WS().MultiUserMode);
  EXPECT_EQ(core::WS().StationCount, 1);
}

TEST_F(InstallationDataTest, TheNetworkModeAndTheStationsAreReadWithinTheLayout) {
  struct Case {
    QByteArray bytes;
    bool network;
    int stations;
  };
  // The first line turns network mode on with 1 and off with 0 or nothing; the second is the
  // station count, held between 1 and 11. So "-4" gives 1 and "12" gives 11, without a box or a
  // damaged result. A missing or blank count also gives 1, lines may end with or without a
  // carriage return, and spaces around a number are ignored.
  const Case cases[] = {
      {"1\r\n2\r\n", true, 2},     {"1\n3\n", true, 3},       {"\r\n1\r\n", false, 1},
      {"0\r\n3\r\n", false, 3},    {"1\r\n", true, 1},        {"", false, 1},
      {"1\r\n\r\n", true, 1},      {"1\r\n0\r\n", true, 1},   {"1\r\n-4\r\n", true, 1},
      {"1\r\n11\r\n", true, 11},   {"1\r\n12\r\n", true, 11}, {"1\r\n99\r\n", true, 11},
      {" 1 \r\n 2 \r\n", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    writeFile(fileName(), c.bytes);
    // Set again for each case: a load that skipped a missing count would leave 5 here instead of
    // 1.
    setNetworkInMemory();
    EXPECT_EQ(core::LoadInstallationData(), core::InstallationDataRead::Read);
    EXPECT_EQ(core::WS().MultiUserMode, c.network);
    EXPECT_EQ(core::WS().StationCount, c.stations);
    EXPECT_EQ(readFile(fileName()), c.bytes) << "a file read is not written";
  }
  EXPECT_TRUE(port.boxes().isEmpty()) << boxTexts().toStdString();
}

TEST_F(InstallationDataTest, ADamagedFileIsToldKeptAndTheDefaultsHoldForTheRun) {
  struct Case {
    QByteArray bytes;  // empty: a folder stands at the file's name
    QString told;
  };
  // Text that is not a number is damage, unlike a number out of range, and the box names the line
  // at fault. Digits followed by words, as in "2 postazioni", are not taken as 2.
  const Case cases[] = {
      {"s\xEC\r\n2\r\n", QStringLiteral("riga 1")},
      {"1\r\ndue\r\n", QStringLiteral("riga 2: \"due\"")},
      {"1\r\n2 postazioni\r\n", QStringLiteral("riga 2")},
      {QByteArray(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    const QString path = core::InstallationDataPath();
    // The case before may have left a file or a folder at this path. Each call removes only its
    // own kind, so both are made and their results ignored.
    QFile::remove(path);
    QDir().rmdir(path);
    // Something that exists but cannot be read as a file must count as damaged, not as a first
    // start that writes the defaults.
    if (c.bytes.isEmpty())
      ASSERT_TRUE(QDir().mkpath(path));
    else
      writeFile(fileName(), c.bytes);
    setNetworkInMemory();
    // Drops the box left by the refused save of the previous case, since exactly one box is
    // expected after this load.
    port.clear();
    EXPECT_EQ(core::LoadInstallationData(), core::InstallationDataRead::Damaged);
    EXPECT_FALSE(core::WS().MultiUserMode);
    EXPECT_EQ(core::WS().StationCount, 1);
    ASSERT_EQ(port.boxes().size(), 1) << boxTexts().toStdString();
    const QString text = port.boxes().front().text;
    EXPECT_TRUE(text.contains(u'"' + path + u'"')) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("danneggiato"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("valori predefiniti"))) << text.toStdString();
    EXPECT_TRUE(text.contains(c.told)) << text.toStdString();

    // Nor is it written over later, whatever the run holds.
    port.clear();
    // Differs from the defaults now in memory, so the run has a change worth saving and the
    // refusal is still expected.
    core::WS().MultiUserMode = true;
    EXPECT_FALSE(core::SaveInstallationData());
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("non è stato riscritto"))) << boxTexts().toStdString();
    if (c.bytes.isEmpty())
      EXPECT_TRUE(QFileInfo(path).isDir());
    else
      EXPECT_EQ(readFile(fileName()), c.bytes);
  }
}

TEST_F(InstallationDataTest, TheValuesSavedAreTheValuesRead) {
  core::WS().MultiUserMode = true;
  core::WS().StationCount = 4;
  ASSERT_TRUE(core::SaveInstallationData());
  EXPECT_EQ(readFile(fileName()), QByteArray("1\r\n4\r\n"));
  // Clears the whole state in memory, so the values checked below can only have come from the
  // file.
  core::WS() = core::WorkstationState{};
  EXPECT_EQ(core::LoadInstallationData(), core::InstallationDataRead::Read);
  EXPECT_TRUE(core::WS().MultiUserMode);
  EXPECT_EQ(core::WS().StationCount, 4);
}

}  // namespace
