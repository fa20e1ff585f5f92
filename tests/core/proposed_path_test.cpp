// Where a file dialog opens: the folder and the proposed name joined by the one resolving join,
// as the Qt port shows them and as the scripted port records them.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/forms/question_box_form.h"
#include "core/text_file.h"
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

// The file dialog that comes up: what its name box holds read, then the name typed in it (none:
// the name as proposed) and "Salva" pressed. The press runs after the step, as the user's click
// would: the dialog's own question then comes up as the next modal window.
testing_support::ModalScript::Step SaveInFileDialog(QStringList& shown, const QString& typed = QString()) {
  return [&shown, typed](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (dialog == nullptr) return false;
    shown = dialog->selectedFiles();
    if (!typed.isEmpty()) dialog->selectFile(typed);
    QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
    return true;
  };
}

// A question that comes up: its text read, whether "No" is its default, then "No".
struct Question {
  QString text;
  bool noIsDefault = false;
};
testing_support::ModalScript::Step AnswerNo(Question& question) {
  return [&question](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      question.text = box->text();
      question.noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
      box->button(QMessageBox::No)->click();
      return true;
    }
    if (auto* box = dynamic_cast<TFormDomand*>(w)) {
      question.text = box->Label1->text();
      question.noIsDefault = box->Button2_no->isDefault();
      box->Button2_no->click();
      return true;
    }
    return false;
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
// document's name proposed inside it as the file written, its padded number with one blank before.
TEST_F(ProposedPathTest, ThePdfNameIsProposedInsideTheExchangeFolder) {
  port.chooseNextFile(QString());  // the user cancels
  QString result;
  AskPdfFileName(QStringLiteral("Fattura 2026    01 Rossi"), result);
  EXPECT_TRUE(result.isEmpty());
  ASSERT_EQ(port.proposedPaths().size(), 1);
  EXPECT_EQ(port.fileChoices()[0].title, QStringLiteral("Nome da dare al documento in Pdf"));
  EXPECT_EQ(port.proposedPaths()[0], dataFolder() + QStringLiteral("Archivi/Pdf/Fattura 2026 01 Rossi.pdf"));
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
  EXPECT_EQ(shown.files, QStringList{exchange + QStringLiteral("/Fattura 2026 01 Rossi.pdf")});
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

// "-> PDF" of a second company's invoice named as the first company's in the shared exchange
// folder: the real dialog proposes the file written, so its own question asks before replacing
// it; a name typed without ".pdf" is asked about once it has it. "No" leaves the first PDF.
TEST_F(ProposedPathQtPortTest, TheRealDialogAsksBeforeReplacingThePdfItWillWrite) {
  const QString exchange = QDir(dataFolder() + QStringLiteral("Archivi/Pdf")).canonicalPath();
  const QString pdf = exchange + QStringLiteral("/Fattura 02 Rossi.pdf");
  ASSERT_TRUE(WriteFileBytes(pdf, "prima azienda"));
  const struct {
    const char* what;
    QString typed;
    QString question;
  } cases[] = {
      {"the name as proposed", QString(), QStringLiteral("Fattura 02 Rossi.pdf already exists.")},
      {"the name typed without .pdf", QStringLiteral("Fattura 02 Rossi"),
       QStringLiteral("Confermi riscrittura ") + pdf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList proposed, again;
    Question question;
    Shown closing;
    testing_support::ModalScript script(
        {SaveInFileDialog(proposed, c.typed), AnswerNo(question), ReadFileDialog(closing)});
    script.start();
    QString result;
    AskPdfFileName(QStringLiteral("Fattura 02 Rossi"), result);
    EXPECT_EQ(script.done(), 3u);
    EXPECT_EQ(proposed, QStringList{pdf});
    EXPECT_TRUE(question.text.startsWith(c.question)) << question.text.toStdString();
    // The dialog's own question keeps "No" as its default ("Confermi riscrittura" is the program's
    // overwrite question, with the program's default).
    if (c.typed.isEmpty()) EXPECT_TRUE(question.noIsDefault);
    EXPECT_EQ(closing.files, QStringList{pdf}) << "back in the dialog on the file's own name";
    EXPECT_TRUE(result.isEmpty());
    QByteArray bytes;
    ASSERT_TRUE(ReadFileBytes(pdf, bytes));
    EXPECT_EQ(bytes, QByteArray("prima azienda"));
  }
}

// A save through the system's dialog onto a file that is there, its name typed whole: the dialog
// asks its own question before it gives the file back, unless the caller appends to it ("Aggiungi tutte le righe su"),
// when the file comes back with no question.
TEST_F(ProposedPathQtPortTest, TheRealDialogAsksNothingAboutAFileAppendedTo) {
  Customisation().FileDialogsEnabled = true;
  const QString folder = QDir(dataFolder()).canonicalPath();
  const QString list = folder + QStringLiteral("/Lista.Laa");
  ASSERT_TRUE(WriteFileBytes(list, "righe"));
  const struct {
    const char* what;
    bool confirmOverwrite;
  } cases[] = {{"replacing", true}, {"appending", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList proposed;
    Question question;
    Shown closing;
    testing_support::ModalScript script(
        {SaveInFileDialog(proposed, QStringLiteral("Lista.Laa")), AnswerNo(question), ReadFileDialog(closing)});
    script.start();
    FileNameRequest request;
    request.title = QStringLiteral("Salvare su...");
    request.filter = QStringLiteral("Lista Articoli|*.Laa");
    request.extension = QStringLiteral("Laa");
    request.folder = folder;
    request.proposedName = QStringLiteral("Lista");
    request.save = true;
    request.confirmOverwrite = c.confirmOverwrite;
    const bool chosen = ChooseFileName(request);
    if (c.confirmOverwrite) {
      EXPECT_EQ(script.done(), 3u);
      EXPECT_TRUE(question.text.startsWith(QStringLiteral("Lista.Laa already exists."))) << question.text.toStdString();
      EXPECT_FALSE(chosen);
    } else {
      EXPECT_EQ(script.done(), 1u);
      EXPECT_TRUE(question.text.isEmpty()) << question.text.toStdString();
      ASSERT_TRUE(chosen);
      EXPECT_EQ(FileDialogs().ChosenFileName, list);
    }
  }
}
