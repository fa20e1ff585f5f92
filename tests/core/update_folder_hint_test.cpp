// The hint on the program's folder before an update.
#include "core/update_folder_hint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace {

// The check that copies the folder leaves a real file beside the test binary, so this fixture adds
// a cleanup to the temporary data folder handling it inherits.
class UpdateFolderHintTest : public testing_support::DataFolderTest {
 protected:
  void TearDown() override {
    // The copy of the running program kept before an update: not left beside the test binary.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // The pattern needs a dash after the program's full name, so the running binary itself does
    // not match and stays in place.
    for (const QString& copy : QDir(program.path()).entryList({program.fileName() + QStringLiteral("-*")}, QDir::Files))
      QFile::remove(program.path() + QLatin1Char('/') + copy);
    DataFolderTest::TearDown();
  }
};

TEST_F(UpdateFolderHintTest, NeededOnlyWhenTheProgramIsElsewhere) {
  struct Case {
    const char* program;
    const char* expected;
    bool needed;
  };
  // A final slash and the case of letters make no difference. The last case begins with the
  // expected path yet still needs the hint, so a comparison by prefix would fail here.
  const Case cases[] = {
      {"/opt/brisoval/", "/opt/brisoval/", false}, {"/opt/brisoval/", "/opt/brisoval", false},
      {"/opt/Brisoval/", "/OPT/brisoval", false},  {"/home/anna/brisoval/build/app/", "/opt/brisoval/", true},
      {"/opt/brisoval2/", "/opt/brisoval", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(core::UpdateFolderHintNeeded(QString::fromLatin1(c.program), QString::fromLatin1(c.expected)), c.needed);
  }
}

TEST_F(UpdateFolderHintTest, WarnsAndCopiesTheProgramFolderWhenElsewhere) {
  core::SetProgramFolders(emptyDataFolder());
  const QString programFolder = core::WorkingFolders().ProgramFolder;
  // Expected and actual folder are the same, so nothing may be shown or copied. This runs before
  // the other call because both checks need a port still untouched.
  core::ShowUpdateFolderHint(programFolder);
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_TRUE(port.clipboard().isEmpty());

  core::ShowUpdateFolderHint(core::DefaultProgramFolder());
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes().first().text,
            QStringLiteral("Attenzione: Selezionare la seguente cartella durante l’aggiornamento: ") + programFolder +
                QStringLiteral("\r\noppure fare clic con il tasto destro del mouse e incollare il percorso"));
  EXPECT_EQ(port.clipboard(), programFolder);
}

}  // namespace
