// The viewer services: what the text window and the rich-text viewer are asked to show, the
// file written back from the text window, the log title, the zoom and the enlarged help page.
#include "utilities/text_viewers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/form_page_help_hook.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "storage/field_properties.h"
#include "storage/field_property_files.h"
#include "support/data_folder_test.h"
#include "utilities/utilities_services.h"

using namespace utilities;

namespace text_viewers_test {

// Records every request and answers as the test sets.
class RecordingViewers : public TextViewerWindows {
 public:
  // Keeps a copy of the request for the test to inspect, then plays the user with the prepared
  // answer. An answer without lines returns the lines it was asked to show, as if the user had
  // changed nothing.
  TextWindowResult runTextWindow(const TextWindowRequest& request) override {
    textRequests.append(request);
    TextWindowResult result = answer;
    if (result.lines.isEmpty()) result.lines = request.lines;
    return result;
  }
  bool runRichTextViewer(const RichTextViewerRequest& request) override {
    richRequests.append(request);
    return richSaved;
  }
  QList<TextWindowRequest> textRequests;
  QList<RichTextViewerRequest> richRequests;
  TextWindowResult answer;
  bool richSaved = false;
};

class TextViewersTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The installed windows are a single program-wide pointer, so the current one is remembered
    // before it is replaced.
    previous_ = InstalledTextViewerWindows();
    InstallTextViewerWindows(&viewers);
  }
  void TearDown() override {
    // Put back while viewers still exists; otherwise the program-wide pointer would outlive the
    // object it points to.
    InstallTextViewerWindows(previous_);
    DataFolderTest::TearDown();
  }
  RecordingViewers viewers;

 private:
  TextViewerWindows* previous_ = nullptr;
};

TEST_F(TextViewersTest, LogFileOpensNothingForABlankName) {
  // A name made only of blanks counts as no name, so no window is requested at all.
  ShowLogFile(QStringLiteral("&Log"), QStringLiteral("  "));
  EXPECT_TRUE(viewers.textRequests.isEmpty());
}

TEST_F(TextViewersTest, LogFileIsReadFromTheArchivesFolderAndTitledStorico) {
  // The file is written under its full path but asked for by its bare name, which shows that the
  // name is looked up in the archives folder.
  const QString path = core::WorkingFolders().ArchivesFolder.file(QStringLiteral("StRiBa.log"));
  ASSERT_TRUE(core::WriteTextLines(path, {QStringLiteral("12/12/2026 RiBa 15 ok"), QStringLiteral("riga  due")}));
  ShowLogFile(QStringLiteral("&Log"), QStringLiteral("StRiBa.log"));
  ASSERT_EQ(viewers.textRequests.size(), 1);
  const TextWindowRequest& r = viewers.textRequests.first();
  // The caption loses its "&" shortcut mark and is put in quotes after "Storico".
  EXPECT_EQ(r.title, QStringLiteral("Storico \"Log\""));
  EXPECT_EQ(r.lines, QStringList({QStringLiteral("12/12/2026 RiBa 15 ok"), QStringLiteral("riga  due")}));
  EXPECT_FALSE(r.editable);
  EXPECT_FALSE(r.okShown);
  EXPECT_TRUE(r.printShown);
  EXPECT_TRUE(r.noWrap);
  EXPECT_FALSE(r.fixedFont);
}

TEST_F(TextViewersTest, UnreadableFileShowsVuotoAndTheCaption) {
  // The placeholder carries the caption it is given. ShowLogFile passes on its finished title, so
  // below it reads "Storico" and the quoted name instead of the bare "Produzione".
  EXPECT_EQ(LoadTextFileIntoWindow(pathOf(QStringLiteral("manca.txt")), QStringLiteral("Controllo")),
            QStringList{QStringLiteral("<Vuoto> Controllo")});
  ShowLogFile(QStringLiteral("Produzione"), QStringLiteral("LancProd.log"));
  ASSERT_EQ(viewers.textRequests.size(), 1);
  EXPECT_EQ(viewers.textRequests.first().lines, QStringList{QStringLiteral("<Vuoto> Storico \"Produzione\"")});
}

// Fixed-width import files are edited here: the lines go back exactly as they stand.
TEST_F(TextViewersTest, SavedTextWindowWritesLinesUnchanged) {
  const QString path = pathOf(QStringLiteral("import.txt"));
  const QStringList edited = {QStringLiteral("ART001   Vite   M4    100"), QStringLiteral(""),
                              QStringLiteral("   rientro")};
  ASSERT_TRUE(core::WriteTextLines(path, {QStringLiteral("vecchio")}));
  // Plays a user who replaced the whole text and pressed "OK".
  viewers.answer = {.saved = true, .lines = edited};
  // With isFile the second argument is a path to read and write back; without it the argument is
  // the text itself.
  EXPECT_TRUE(ShowTextWindow(QStringLiteral("Importa"), path, {.editable = true, .isFile = true}));
  ASSERT_EQ(viewers.textRequests.size(), 1);
  EXPECT_TRUE(viewers.textRequests.first().okShown);
  // The bytes are compared, not the lines read back, so a change in blanks or line ends would also
  // show.
  EXPECT_EQ(readFile(QStringLiteral("import.txt")), core::TextLinesBytes(edited));
}

TEST_F(TextViewersTest, TextWindowClosedWithoutOkLeavesTheFile) {
  const QString path = pathOf(QStringLiteral("import.txt"));
  ASSERT_TRUE(core::WriteTextLines(path, {QStringLiteral("vecchio")}));
  // The answer carries changed lines on purpose: only the saved flag may decide whether the file
  // is written.
  viewers.answer = {.saved = false, .lines = {QStringLiteral("nuovo")}};
  EXPECT_FALSE(ShowTextWindow(QStringLiteral("Importa"), path, {.editable = true, .isFile = true}));
  EXPECT_EQ(readFile(QStringLiteral("import.txt")), core::TextLinesBytes({QStringLiteral("vecchio")}));
  // A plain text shows no "OK" and its lines.
  ShowTextWindow(QStringLiteral("Controllo"), QStringLiteral("uno\r\ndue"), {.editable = true});
  // Editable alone does not bring "OK": a plain text has no file to go back to. The "\r\n" counts
  // as one line end and leaves no stray character in the first line.
  EXPECT_FALSE(viewers.textRequests.last().okShown);
  EXPECT_EQ(viewers.textRequests.last().lines, QStringList({QStringLiteral("uno"), QStringLiteral("due")}));
}

// A file that cannot be read shows "<Vuoto> ..." and is not offered for saving, so the
// placeholder line never replaces it.
TEST_F(TextViewersTest, UnreadableFileIsNotOfferedForSaving) {
  // With no lines in the answer the recorder returns the placeholder as if it had been confirmed,
  // so the service itself must refuse to write it. The file must still not exist afterwards.
  viewers.answer = {.saved = true};
  const QString missing = pathOf(QStringLiteral("manca.txt"));
  EXPECT_FALSE(ShowTextWindow(QStringLiteral("Importa"), missing, {.editable = true, .isFile = true}));
  EXPECT_FALSE(viewers.textRequests.first().okShown);
  EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(TextViewersTest, MemoTextTakesTheCallersFontOnlyWithSizeAndName) {
  viewers.answer = {.printed = true};
  // The value returned is whether the text was printed, taken from the window's answer. Style 3
  // reaches the window as bold and italic without underline.
  EXPECT_TRUE(
      ShowMemoText(QStringLiteral("SCONTRINO\nTotale 12,50"), QStringLiteral("Anteprima Scontrino"),
                   {.fontSize = 10, .fontStyle = 3, .fontName = QStringLiteral("Courier New"), .printNow = true}));
  // This refers into the recorder's list, which the next request may move, so it is used only
  // before the second ShowMemoText.
  const TextWindowRequest& r = viewers.textRequests.first();
  EXPECT_TRUE(r.customFont);
  EXPECT_TRUE(r.font.styles.bold);
  EXPECT_TRUE(r.font.styles.italic);
  EXPECT_FALSE(r.font.styles.underline);
  EXPECT_TRUE(r.printNow);
  EXPECT_TRUE(r.printShown);
  EXPECT_FALSE(r.okShown);
  // Clears the printed flag, which would otherwise make the next call return true as well.
  viewers.answer = {};
  EXPECT_FALSE(
      ShowMemoText(QStringLiteral("x"), QStringLiteral("t"), {.fontSize = 1, .fontName = QStringLiteral("Arial")}));
  // A size of 1 counts as no size, so naming a font is not enough and the window keeps its own.
  EXPECT_FALSE(viewers.textRequests.last().customFont);
}

TEST_F(TextViewersTest, ZoomStopsDecreasingAtForty) {
  // A step is 20: 60 goes to 40, and 40 stays there instead of falling to 20. Going up, 500
  // becomes 520, so there is no stop at 500.
  EXPECT_EQ(ZoomedOut(60), 40);
  EXPECT_EQ(ZoomedOut(40), 40);
  EXPECT_EQ(ZoomedIn(40), 60);
  EXPECT_EQ(ZoomedIn(500), 520);
}

TEST_F(TextViewersTest, MissingRichTextFileShowsTheErrorAndTheViewer) {
  const QString missing = pathOf(QStringLiteral("Novita.rtf"));
  ShowRichTextFile(QStringLiteral("Novità"), missing, {.showPrint = true});
  // The message does not replace the viewer: the user is told which file is missing, and the
  // window is still requested with its options.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(missing + QStringLiteral(" non trovato")));
  ASSERT_EQ(viewers.richRequests.size(), 1);
  EXPECT_TRUE(viewers.richRequests.first().showPrint);
  EXPECT_FALSE(TextViewers().RichTextSaved);
}

TEST_F(TextViewersTest, CurrentHelpPageOpensTheLastLoadedPage) {
  // With no help page loaded yet there is nothing to enlarge, so no viewer is asked for.
  ShowCurrentHelpPage();
  EXPECT_TRUE(viewers.richRequests.isEmpty());
  const QString page = writeFile(QStringLiteral("FormDatSys30.rtf"), "{\\rtf1 Arrotondamenti\\par}");
  core::HelpPanel().LastHelpFile = page;
  // The viewer's answer must end up in RichTextSaved, which is checked last.
  viewers.richSaved = true;
  ShowCurrentHelpPage();
  ASSERT_EQ(viewers.richRequests.size(), 1);
  const RichTextViewerRequest& r = viewers.richRequests.first();
  EXPECT_EQ(r.title, QStringLiteral("Help"));
  EXPECT_EQ(r.fileName, page);
  EXPECT_TRUE(r.showPrint);
  EXPECT_TRUE(r.editable);
  EXPECT_FALSE(r.showWord);
  EXPECT_TRUE(TextViewers().RichTextSaved);
}

}  // namespace text_viewers_test

namespace text_viewers_test {

// A help page the user opens to edit, found in the installation, is saved as the user's own copy
// in "Help/" of the data folder (where the lookup looks first), never over the installation's:
// the enlarged side-help page and a field's information page alike. Without a data folder the
// page opens read-only.
TEST_F(TextViewersTest, AnEditedHelpPageIsSavedAsTheUsersOwnCopy) {
  // A folder apart from the data folder, so that a path shows whether it means the installation's
  // page or the user's copy.
  QTemporaryDir installation;
  ASSERT_TRUE(QDir().mkpath(installation.filePath(QStringLiteral("Help"))));
  for (const char* name : {"FormDatSys30.rtf", "CodFis.rtf"}) {
    QFile page(installation.filePath(QStringLiteral("Help/") + QString::fromLatin1(name)));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("{\\rtf1 Pagina\\par}");
  }
  // QTemporaryDir gives its path without a final slash, which is added because folder names are
  // joined to file names by plain concatenation, as with dataFolder below.
  core::WorkingFolders().ProgramFolder = installation.path() + QLatin1Char('/');
  core::HelpPanel().LastHelpFile = installation.filePath(QStringLiteral("Help/FormDatSys30.rtf"));
  ShowCurrentHelpPage();
  // Sized so that kPropInfoFlags is the last valid index; the fields not set here stay empty.
  QStringList row(storage::kPropInfoFlags + 1);
  row[storage::kPropName] = QStringLiteral("Codice Fiscale");
  // The field holds the bare page name; the request is expected to name "CodFis.rtf" in "Help/".
  row[storage::kPropInfo] = QStringLiteral("CodFis");
  storage::EditFieldInformationFile(row);
  ASSERT_EQ(viewers.richRequests.size(), 2);
  for (const char* name : {"FormDatSys30.rtf", "CodFis.rtf"}) {
    SCOPED_TRACE(name);
    // Taken by value because takeFirst removes it from the list. The names follow the order of the
    // two calls above, and the emptied list lets the last check count just the new request.
    const RichTextViewerRequest r = viewers.richRequests.takeFirst();
    EXPECT_EQ(r.fileName, installation.filePath(QStringLiteral("Help/") + QString::fromLatin1(name)));
    EXPECT_TRUE(r.editable);
    // The page is read from one place and saved to another: fileName stays in the installation
    // while saveFileName points to the data folder.
    EXPECT_EQ(r.saveFileName, dataFolder() + QStringLiteral("Help/") + QString::fromLatin1(name));
  }
  // LastHelpFile is still set, so the same page opens again; only the place for the user's copy is
  // gone, and with it the right to edit.
  core::WorkingFolders().OthersFolder.clear();
  ShowCurrentHelpPage();
  ASSERT_EQ(viewers.richRequests.size(), 1);
  EXPECT_FALSE(viewers.richRequests.first().editable);
}

}  // namespace text_viewers_test
