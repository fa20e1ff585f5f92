// Where a file dialog opens: the folder and the proposed name joined by the one resolving join,
// as the Qt port shows them and as the scripted port records them.
#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "core/file_dialogs.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "qt_port_forms_test.h"
#include "support/data_folder_test.h"
#include "support/modal_script.h"

using namespace core;

namespace proposed_path_test {

class ProposedPathTest : public testing_support::DataFolderTest {};
class ProposedPathQtPortTest : public QtPortFormsTest {};

// What the real dialog shows: its folder and the name in its name box.
struct Shown {
  QString folder;
  QStringList files;
};

// Reads the file dialog that comes up, then closes it.
testing_support::ModalScript::Step ReadFileDialog(Shown& shown) {
  return [&shown](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (dialog == nullptr) return false;
    shown.folder = dialog->directory().absolutePath();
    shown.files = dialog->selectedFiles();
    dialog->reject();
    return true;
  };
}

}  // namespace proposed_path_test

using namespace proposed_path_test;

TEST_F(ProposedPathTest, TheNameIsJoinedToTheFolderWithOneSeparator) {
  const QString data = dataFolder();
  struct Case {
    const char* folder;
    const char* name;
    QString proposed;
  };
  const Case cases[] = {
      // A folder without its final separator: the name goes inside it, not beside it.
      {"/srv/dati/Archivi/Pdf", "Fattura 2026 01", "/srv/dati/Archivi/Pdf/Fattura 2026 01"},
      {"/srv/dati/Archivi/Pdf/", "Fattura 2026 01", "/srv/dati/Archivi/Pdf/Fattura 2026 01"},
      // A working folder as stored: read against the data folder.
      {".Archivi/Pdf", "Fattura.pdf", data + "Archivi/Pdf/Fattura.pdf"},
      {".Archivi\\Pdf\\", "Fattura.pdf", data + "Archivi/Pdf/Fattura.pdf"},
      // A name that holds its own folders is kept whole.
      {"/srv/dati/Archivi", "/home/utente/Lettera.rtf", "/home/utente/Lettera.rtf"},
      // No folder: the name lies in the data folder, not in the working directory.
      {"", "Nome", data + "Nome"},
      // No name: the folder alone, ending with its separator.
      {"/srv/dati/Archivi/Pdf", "", "/srv/dati/Archivi/Pdf/"},
      {".Archivi/Xml", "", data + "Archivi/Xml/"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " | " + c.name);
    const FileChoice choice{
        .title = QStringLiteral("Salva"), .folder = QString::fromUtf8(c.folder), .fileName = QString::fromUtf8(c.name)};
    EXPECT_EQ(ProposedPath(choice), c.proposed);
  }
  EXPECT_TRUE(port.boxes().isEmpty()) << "a blank name is no mistake of the user's";
}

// "-> PDF" of a new installation asks the name in the exchange folder "Archivi/Pdf/", the
// document's name proposed inside it.
TEST_F(ProposedPathTest, ThePdfNameIsProposedInsideTheExchangeFolder) {
  port.chooseNextFile(QString());  // the user cancels
  QString result;
  AskPdfFileName(QStringLiteral("Fattura 2026 01 Rossi"), result);
  EXPECT_TRUE(result.isEmpty());
  ASSERT_EQ(port.proposedPaths().size(), 1);
  EXPECT_EQ(port.fileChoices()[0].title, QStringLiteral("Nome da dare al documento in Pdf"));
  EXPECT_EQ(port.proposedPaths()[0], dataFolder() + QStringLiteral("Archivi/Pdf/Fattura 2026 01 Rossi"));
}

TEST_F(ProposedPathQtPortTest, TheRealDialogOpensInTheExchangeFolderWithTheName) {
  Shown shown;
  testing_support::ModalScript script({ReadFileDialog(shown)});
  script.start();
  QString result;
  AskPdfFileName(QStringLiteral("Fattura 2026 01 Rossi"), result);
  EXPECT_EQ(script.done(), 1u);
  EXPECT_TRUE(result.isEmpty());
  const QString exchange = QDir(dataFolder() + QStringLiteral("Archivi/Pdf")).canonicalPath();
  EXPECT_EQ(QDir(shown.folder).canonicalPath(), exchange);
  EXPECT_EQ(shown.files, QStringList{exchange + QStringLiteral("/Fattura 2026 01 Rossi")});
}

TEST_F(ProposedPathQtPortTest, TheRealFolderChoiceOpensInTheWorkingFolder) {
  Shown shown;
  testing_support::ModalScript script({ReadFileDialog(shown)});
  script.start();
  QString folder;
  ChooseFolder(QStringLiteral(".Archivi/Xml"), QStringLiteral("Cartella"), folder);
  EXPECT_EQ(script.done(), 1u);
  EXPECT_EQ(folder, QStringLiteral(".Archivi/Xml")) << "cancelled: the folder stays";
  EXPECT_EQ(QDir(shown.folder).canonicalPath(), QDir(dataFolder() + QStringLiteral("Archivi/Xml")).canonicalPath());
}
