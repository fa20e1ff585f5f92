#include "core/file_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <functional>

#include "core/custom_parameters_state.h"
#include "core/dialog_services.h"
#include "core/folder_names.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

using namespace core;

namespace {

class FileDialogsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    WorkingFolders().DataFolder = dataFolder();
    WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("Archivi/"));
    Customisation().FileDialogsEnabled = true;
  }
};

}  // namespace

TEST_F(FileDialogsTest, ChosenNamesTakeTheGivenExtension) {
  struct Case {
    const char* name;
    bool save;
    const char* extension;
    const char* typed;
    const char* chosen;
  };
  const Case cases[] = {
      {"save with an extension", true, "pdf", "/tmp/Fattura", "/tmp/Fattura.pdf"},
      {"blank extension keeps the name", true, "", "/tmp/Fattura", "/tmp/Fattura"},
      {"open replaces the extension", false, "tab", "/tmp/Colori.txt", "/tmp/Colori.tab"},
      {"an extension in other letters is the one asked", false, "Pdf", "/tmp/bolla.pdf", "/tmp/bolla.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.chooseNextFile(QString::fromUtf8(c.typed));
    ASSERT_TRUE(ChooseFileName(
        {.title = QStringLiteral("Salva"), .extension = QString::fromUtf8(c.extension), .save = c.save}));
    EXPECT_EQ(FileDialogs().ChosenFileName, QString::fromUtf8(c.chosen));
  }
  port.chooseNextFile(QStringLiteral("/tmp/Qualsiasi.xyz"));
  ASSERT_TRUE(ChooseFileToOpenFiltered(QStringLiteral("Apri"), QString(), QString(), QStringLiteral("*"), QString()));
  EXPECT_EQ(FileDialogs().ChosenFileName, QStringLiteral("/tmp/Qualsiasi.xyz"));
  port.chooseNextFile(QString());
  EXPECT_FALSE(ChooseFileToOpen(QStringLiteral("Apri"), QString(), QString(), QStringLiteral("dat")));  // cancelled
  EXPECT_TRUE(FileDialogs().ChosenFileName.isEmpty());

  Customisation().FileDialogsEnabled = false;  // the named-file chooser, no window installed here
  EXPECT_FALSE(ChooseFileName({.title = QStringLiteral("Salva")}));
  EXPECT_FALSE(PlaceholderReached(QStringLiteral("ChooseConfiguration")));
}

// The save dialogs that put the extension on the chosen name: two companies' invoices of one name
// in one folder. The name is proposed with the extension, so the dialog's own question looks at
// the file written; a name typed without it is asked about once it has it ("No" back to the
// dialog), and one with it is not asked again.
TEST_F(FileDialogsTest, ASaveDialogAsksBeforeReplacingTheFileReallyWritten) {
  const QString folder = dataFolder();
  const struct Case {
    const char* what;
    std::function<QString()> choose;
    QString file;  // the file written
  } cases[] = {
      {"-> PDF",
       [] {
         QString result;
         AskPdfFileName(QStringLiteral("Fattura 02 Rossi"), result);
         return result;
       },
       folder + QStringLiteral("Fattura 02 Rossi.pdf")},
      {"a list saved under a name",
       [&folder] {
         return ChooseFileName({.title = QStringLiteral("Salva"),
                                .proposedName = QStringLiteral("Elenco Rossi"),
                                .folder = folder,
                                .extension = QStringLiteral("Laa"),
                                .save = true})
                    ? FileDialogs().ChosenFileName
                    : QString();
       },
       folder + QStringLiteral("Elenco Rossi.Laa")},
  };
  WorkingFolders().ExchangeFolder = WorkingFolder(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString typed = c.file.left(c.file.lastIndexOf(u'.'));
    ASSERT_TRUE(WriteFileBytes(c.file, "prima azienda"));
    const QString question = QStringLiteral("Confermi riscrittura ") + c.file;

    // Typed without the extension, "No": the dialog again, on the file's own name; cancelled.
    port.clear();
    port.chooseNextFile(typed);
    port.answerNext(2);
    port.chooseNextFile(QString());
    EXPECT_EQ(c.choose(), QString());
    EXPECT_EQ(port.proposedPaths(), QStringList({c.file, c.file}));
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].text, question);
    EXPECT_EQ(readFile(FileNameOfPath(c.file)), QByteArray("prima azienda"));

    // "Sì": the file is the one written.
    port.clear();
    port.chooseNextFile(typed);
    port.answerNext(1);
    EXPECT_EQ(c.choose(), c.file);
    EXPECT_EQ(port.boxes().size(), 1);

    // Chosen with its extension: the dialog has asked about it itself.
    port.clear();
    port.chooseNextFile(c.file);
    EXPECT_EQ(c.choose(), c.file);
    EXPECT_TRUE(port.boxes().isEmpty());
  }
}

TEST_F(FileDialogsTest, FiltersAndPrintAreas) {
  EXPECT_EQ(DialogFilterOf(QStringLiteral("Tabelle|*.tab|Tutti i file *.*|*.*")),
            QStringLiteral("Tabelle (*.tab);;Tutti i file *.* (*.*)"));
  EXPECT_EQ(DialogFilterOf(DefaultFileFilter(QStringLiteral("A1K"))), QStringLiteral("File (*.A1K)"));
  // A description that already ends with its patterns shows them once (the dialog lists the whole text).
  EXPECT_EQ(DialogFilterOf(QStringLiteral("Documenti (*.rtf)|*.rtf|Files di Testo (*.TXT)|*.TXT")),
            QStringLiteral("Documenti (*.rtf);;Files di Testo (*.TXT)"));
  EXPECT_EQ(DialogFilterOf(QStringLiteral("Metafile (*.wmf;*.emf)|*.wmf;*.emf|GIF (*.gif)|*.png")),
            QStringLiteral("Metafile (*.wmf *.emf);;GIF (*.gif) (*.png)"));
  EXPECT_EQ(ImagePrintArea(2100, 2970), QRect(90, 120, 1920, 2730));
  EXPECT_EQ(TreePictureSize(426, 306, false), QSize(433, 612));  // scale 2 + 0.06
}

TEST_F(FileDialogsTest, PdfNamesAndFolders) {
  QString result;
  port.chooseNextFile(QStringLiteral("/tmp/Fattura 15"));
  AskPdfFileName(QStringLiteral("Fattura/15?"), result);
  EXPECT_EQ(result, QStringLiteral("/tmp/Fattura 15.pdf"));

  QString folder;
  port.chooseNextFile(QString());
  ChooseFolder(QStringLiteral("/tmp/vecchia/"), QStringLiteral("Cartella"), folder);  // cancelled
  EXPECT_EQ(folder, QStringLiteral("/tmp/vecchia/"));
  port.chooseNextFile(QStringLiteral("/tmp/nuova"));
  ChooseFolder(QStringLiteral("/tmp/vecchia/"), QStringLiteral("Cartella"), folder);
  EXPECT_EQ(folder, QStringLiteral("/tmp/nuova"));

  OpenCashBookAttachmentFolder(QStringLiteral("15"));
  const QString expected = pathOf(QStringLiteral("Archivi/File_Archiviati/Pnota/000015"));
  EXPECT_TRUE(QDir(expected).exists());
  ASSERT_EQ(port.opened().size(), 1);
  EXPECT_EQ(QDir::cleanPath(port.opened()[0]), expected);
  ExploreFolder(QStringLiteral(".Archivi"));
  EXPECT_EQ(QDir::cleanPath(port.opened()[1]), pathOf(QStringLiteral("Archivi")));
}

TEST_F(FileDialogsTest, ACreatedPdfIsOfferedByTheSetting) {
  const QString pdf = writeFile(QStringLiteral("Fattura.pdf"), "%PDF");
  OfferToOpenCreatedFile(pathOf(QStringLiteral("Manca.pdf")), QString());
  SystemData().AfterPdfAction = 1;
  OfferToOpenCreatedFile(pathOf(QStringLiteral("Manca.pdf")), QString());
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_TRUE(port.opened().isEmpty());

  OfferToOpenCreatedFile(pdf, QString());
  EXPECT_EQ(port.opened(), QStringList{pdf});
  SystemData().AfterPdfAction = 2;
  OfferToOpenCreatedFile(pdf, QString());
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("File ") + pdf + QStringLiteral(" creato")});
  SystemData().AfterPdfAction = 0;
  port.answerNext(1);
  OfferToOpenCreatedFile(pdf, QStringLiteral("Pdf pronto"));
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Pdf pronto. Lo visualizzo"));
  EXPECT_EQ(port.opened().size(), 2);
}

// "Lo visualizzo" answered with Invio ("Sì"): the desktop shows the PDF; with no PDF viewer the
// message that follows names what is missing, a PDF viewer.
TEST_F(FileDialogsTest, APdfToShowIsShownOrTheMissingViewerNamed) {
  const QString pdf = writeFile(QStringLiteral("Fattura 2026 01 Rossi.pdf"), "%PDF");
  const QString question = QStringLiteral("File ") + pdf + QStringLiteral(" creato. Lo visualizzo");
  port.pressInvioNext();
  OfferToOpenCreatedFile(pdf, QString());
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, question);
  EXPECT_EQ(port.boxes()[0].defaultButton, DefaultButton::Si);
  EXPECT_EQ(port.opened(), QStringList{pdf});

  port.clear();
  AdvanceClock(5000);  // the same question again is asked only after a pause
  port.pressInvioNext();
  port.failNextOpen(testing_support::ScriptedUiPort::OpenFailure::Later);
  OfferToOpenCreatedFile(pdf, QString());
  port.giveUpPendingOpens();
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Non si trova un programma per aprire il file ") +
                                             pdf + QStringLiteral(": manca un visualizzatore di PDF")});
}

TEST_F(FileDialogsTest, MemoLogAndControlLines) {
  WS().WorkstationUserName = QStringLiteral("Cassa");
  // A machine in another language still writes the moment as the other logs do.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  AppendMemoToLogFile({QStringLiteral("riga uno"), QStringLiteral("città")}, pathOf(QStringLiteral("memo.log")));
  QLocale::setDefault(before);
  const QByteArray log = readFile(QStringLiteral("memo.log"));
  EXPECT_EQ(log, QByteArray("12/12/2026 10:00:00 ->  - [Cassa] \r\nriga uno\r\ncitt\xe0\r\n\r\n\r\n\r\n"));

  EXPECT_TRUE(SaveControlLinesToFile(pathOf(QStringLiteral("righe.txt")), {QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(readFile(QStringLiteral("righe.txt")), QByteArray("a\r\nb\r\n"));
  EXPECT_FALSE(SaveControlLinesToFile(QStringLiteral(" "), {}));
}

TEST_F(FileDialogsTest, ImportParametersFileAsksFirst) {
  port.answerNext(2);
  ImportParametersFile(true);
  EXPECT_EQ(port.boxes().size(), 1u);
  port.answerNext(1);
  port.chooseNextFile(QString());
  ImportParametersFile(false);  // confirmed, then the file choice cancelled
  EXPECT_EQ(port.boxes().size(), 2u);
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

// A settings file of an older version, cut short, is not imported: what the program was using
// stays in use (and is what its end saves), and the user is told.
TEST_F(FileDialogsTest, AnImportThatCannotBeReadWholeChangesNothing) {
  Customisation().RibaBankDataFileName = QStringLiteral("BancaMia");
  QByteArray shortFile = "33\r\n";
  for (int line = 2; line <= 500; ++line) shortFile += "Altro\r\n";
  const QString file = writeFile(QStringLiteral("vecchio/wiultima.dat"), shortFile);
  port.answerNext(1);
  port.chooseNextFile(file);
  ImportParametersFile(false);
  EXPECT_EQ(Customisation().RibaBankDataFileName, QStringLiteral("BancaMia"));
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Errore: Importazione non riuscita: ") + file);
}

TEST_F(FileDialogsTest, ADocumentHasAFolderOfItsOwn) {
  const QString name = DocumentFolderName(2021, QStringLiteral("A"), 1, 15);
  EXPECT_EQ(name, QStringLiteral("2021A1_15"));
  const QString model = writeFile(QStringLiteral("Modello.docx"), "modello");
  OpenDocumentFolder(QStringLiteral("FT"), name, model);
  const QString folder = pathOf(QStringLiteral("Archivi/File_Archiviati/FT/2021A1_15"));
  ASSERT_EQ(port.opened().size(), 1);
  EXPECT_EQ(QDir::cleanPath(port.opened()[0]), folder);
  EXPECT_EQ(readFile(QStringLiteral("Archivi/File_Archiviati/FT/2021A1_15/Modello.docx")), QByteArray("modello"));

  // A model that cannot be copied whole (a full disk) is told, and no piece of it is left.
  const QString large = writeFile(QStringLiteral("Grande.docx"), QByteArray(5000, 'm'));
  {
    testing_support::FullDisk full(1000);
    OpenDocumentFolder(QStringLiteral("FT"), name, large);
  }
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Grande.docx")));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Modello.docx")});
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Impossibile copiare il file ") + large));

  // A document whose files were kept under the name without its series: that folder is opened, not
  // a new empty one; once the new one exists it is the document's.
  writeFile(QStringLiteral("Archivi/File_Archiviati/FT/20221_7/contratto.pdf"), "pdf");
  OpenDocumentFolder(QStringLiteral("FT"), DocumentFolderName(2022, QStringLiteral("A"), 3, 7), QString(),
                     DocumentFolderName(2022, QString(), 1, 7));
  EXPECT_EQ(QDir::cleanPath(port.opened().last()), pathOf(QStringLiteral("Archivi/File_Archiviati/FT/20221_7")));
  EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("Archivi/File_Archiviati/FT/2022A3_7"))));
  QDir().mkpath(pathOf(QStringLiteral("Archivi/File_Archiviati/FT/2022A3_7")));
  OpenDocumentFolder(QStringLiteral("FT"), DocumentFolderName(2022, QStringLiteral("A"), 3, 7), QString(),
                     DocumentFolderName(2022, QString(), 1, 7));
  EXPECT_EQ(QDir::cleanPath(port.opened().last()), pathOf(QStringLiteral("Archivi/File_Archiviati/FT/2022A3_7")));
}
