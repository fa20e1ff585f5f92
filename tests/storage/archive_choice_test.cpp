// Choosing another fourth archive and deleting user archives from the main window.
#include "storage/archive_choice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "archive_fixture.h"
#include "core/custom_parameters.h"
#include "core/forms/named_file_form.h"
#include "core/named_configurations.h"
#include "support/modal_script.h"

namespace {

class ArchiveChoiceTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    for (const char* name : {"CONTATTI", "PERSONALE", "CLIENTI"}) {
      WriteSchema(QString::fromLatin1(name), {QStringLiteral("Codice"), QStringLiteral("Nome")}, {6, 20}, 106);
      WriteRecords(QString::fromLatin1(name), 106, {{QStringLiteral("000001Rossi Mario"), 1, false}});
    }
    storage::S().ContactsArchiveName = QStringLiteral("CONTATTI");
    core::Customisation().FileDialogsEnabled = true;  // the system's file dialog, answered by the port
    ASSERT_TRUE(storage::EnsureArchivesLoaded(6));
  }
};

TEST_F(ArchiveChoiceTest, OnlyAUserArchiveOfTheArchivesFolderIsOpened) {
  struct Case {
    QString chosen;
    bool opened;
    QString message;  // part of the one error shown, empty for none
    QString archive;  // the fourth archive afterwards
  };
  const Case cases[] = {
      {QStringLiteral("/altrove/PERSONALE.A1K"), false, QStringLiteral("L'archivio deve essere nella cartella"),
       QStringLiteral("CONTATTI")},
      {QStringLiteral("clienti.A1K"), false, QStringLiteral("Non è possibile selezionare l'archivio Clienti"),
       QStringLiteral("CONTATTI")},
      {QStringLiteral("NESSUNO.A1K"), false, QStringLiteral("Archivio non trovato [NESSUNO]"),
       QStringLiteral("CONTATTI")},
      {QStringLiteral("personale.A1K"), true, QString(), QStringLiteral("PERSONALE")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.toStdString());
    port.clear();
    port.chooseNextFile(c.chosen.startsWith(u'/') ? c.chosen : pathOf(c.chosen));
    EXPECT_EQ(storage::OpenArchiveDialog(), c.opened);
    EXPECT_EQ(port.messageTexts().size(), c.message.isEmpty() ? 0 : 1);
    if (!c.message.isEmpty() && !port.messageTexts().isEmpty()) {
      EXPECT_TRUE(port.messageTexts()[0].contains(c.message)) << port.messageTexts()[0].toStdString();
    }
    EXPECT_EQ(storage::S().ContactsArchiveName, c.archive);
    EXPECT_EQ(core::Customisation().ContactsArchiveName,
              c.opened ? c.archive : core::Customisation().ContactsArchiveName);
    EXPECT_NE(storage::ContactsArchive()->PE, nullptr);
  }
}

TEST_F(ArchiveChoiceTest, DeletingRemovesTheCompanionFilesAndAsksForAnotherFourthArchive) {
  writeFile(QStringLiteral("Sys/PERSONALE_m.Dat"), "x");
  writeFile(QStringLiteral("PERSONALE.DAT"), "x");
  port.chooseNextFile(pathOf(QStringLiteral("CLIENTI.A1K")));
  EXPECT_FALSE(storage::DeleteArchiveDialog());
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("CLIENTI.A1R"))));

  port.chooseNextFile(pathOf(QStringLiteral("PERSONALE.A1K")));
  port.answerNext(2);  // No
  EXPECT_FALSE(storage::DeleteArchiveDialog());
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("PERSONALE.A1K"))));

  port.chooseNextFile(pathOf(QStringLiteral("PERSONALE.A1K")));
  port.answerNext(1);
  EXPECT_TRUE(storage::DeleteArchiveDialog());
  for (const char* file : {"PERSONALE.A1K", "PERSONALE.A1R", "PERSONALE.DAT", "Sys/PERSONALE_m.Dat"})
    EXPECT_FALSE(QFile::exists(pathOf(QString::fromLatin1(file)))) << file;
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Cancellazione archivio \"PERSONALE\" effettuata")));

  // The fourth archive in use: another one is asked for at once.
  port.chooseNextFile(pathOf(QStringLiteral("CONTATTI.A1K")));
  port.answerNext(1);
  port.chooseNextFile(QString());  // the user chooses none
  EXPECT_TRUE(storage::DeleteArchiveDialog());
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("CONTATTI.A1R"))));
  EXPECT_EQ(storage::ContactsArchive()->PE, nullptr);
}

// A file of the archive that cannot be moved aside (here a folder under its name, with no room
// under the set-aside one): nothing is deleted, and the deletion is not reported as made.
TEST_F(ArchiveChoiceTest, AnArchiveThatCannotBeDeletedWholeStaysAsItWas) {
  ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("PERSONALE.DAT"))));
  ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("nowhere")), pathOf(QStringLiteral("PERSONALE_DEL1.DAT"))));
  port.chooseNextFile(pathOf(QStringLiteral("PERSONALE.A1K")));
  port.answerNext(1);
  EXPECT_FALSE(storage::DeleteArchiveDialog());
  for (const char* file : {"PERSONALE.A1K", "PERSONALE.A1R", "PERSONALE.DAT"})
    EXPECT_TRUE(QFileInfo::exists(pathOf(QString::fromLatin1(file)))) << file;
  EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("PERSONALE_DEL1.A1K"))));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts()[0].toStdString(),
            "Errore: Impossibile cancellare l'archivio \"PERSONALE\": nessun file modificato");
}

// Without the system's dialogs the program's chooser lists the archives; its button says what
// the choice does, and a double-click on an entry chooses it.
TEST_F(ArchiveChoiceTest, TheChooserNamesTheChoiceAndADoubleClickChoosesTheEntry) {
  core::Customisation().FileDialogsEnabled = false;
  core::InstallNamedFileForm();
  struct Case {
    const char* entry;  // double-clicked in the chooser's list
    bool (*command)();
    const char* title;
    const char* button;
    const char* gone;      // the schema the command deleted, empty when none
    const char* contacts;  // the fourth archive afterwards
  };
  const Case cases[] = {
      {"Personale", storage::OpenArchiveDialog, "Archivio da aprire", "Apri", "", "PERSONALE"},
      {"Contatti", storage::DeleteArchiveDialog, "Archivio da Cancellare", "Cancella", "CONTATTI.A1K", "PERSONALE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    QString title, button;
    testing_support::ModalScript script({[&](QWidget* w) {
      auto* chooser = dynamic_cast<core::TFormScNfil*>(w);
      if (chooser == nullptr) return false;
      title = chooser->windowTitle();
      button = chooser->BitBtn1->text();
      const QList<QListWidgetItem*> found =
          chooser->ListBox1->findItems(QString::fromLatin1(c.entry), Qt::MatchFixedString);
      if (found.isEmpty()) {
        chooser->reject();
        return true;
      }
      const QPoint at = chooser->ListBox1->visualItemRect(found.first()).center();
      QTest::mouseClick(chooser->ListBox1->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(chooser->ListBox1->viewport(), Qt::LeftButton, {}, at);
      return true;
    }});
    if (*c.gone) port.answerNext(1);  // "Sì" to the deletion's question
    script.start();
    EXPECT_TRUE(c.command());
    EXPECT_EQ(script.done(), 1u);
    EXPECT_EQ(title, QString::fromLatin1(c.title));
    EXPECT_EQ(button, QString::fromLatin1(c.button));
    if (*c.gone) EXPECT_FALSE(QFile::exists(pathOf(QString::fromLatin1(c.gone))));
    EXPECT_EQ(storage::S().ContactsArchiveName, QString::fromLatin1(c.contacts));
  }
  core::InstallNamedFileDialog(nullptr);
}

}  // namespace
