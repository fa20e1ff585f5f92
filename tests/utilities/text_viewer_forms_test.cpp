// The text window and the rich-text viewer offscreen: their pictures, their buttons, and what
// they print (read back from a PDF).
#include "utilities/forms/text_viewer_forms.h"

#include <QApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include "core/help_files.h"
#include "core/shipped_files.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

using namespace utilities;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

namespace text_viewer_forms_test {

// Drives the two viewer windows directly: each test builds a form, hands it a request through
// Show, then reads its widgets or calls its click handlers. Show fills the form according to the
// request, and results such as Result, Saved and Zoom are read from the form afterwards. The tests
// that need a small rich-text file write this page into the data folder, while the scrolling test
// opens the long files that come with the program. The printing tests produce a PDF and read its
// text back page by page.
const QByteArray kHelpPage =
    "{\\rtf1\\ansi {\\b Arrotondamenti}\\par Il separatore delle migliaia si sceglie fra punto, spazio e "
    "niente.\\par Le cifre decimali di ogni tipo di numero si impostano nella pagina successiva.\\par}";

class TextViewerFormsTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // WorkingFolders is program-wide state, so the program folder is pointed at the test's own
    // data folder before any form is built.
    core::WorkingFolders().ProgramFolder = dataFolder();
  }
};

TEST_F(TextViewerFormsTest, TextWindowShowsALogWithPrintAndNoOk) {
  TFormAgg form;
  TextWindowRequest request;
  request.title = QStringLiteral("Storico \"Log\"");
  request.lines = {QStringLiteral("12/12/2026 09:12:40  Distinta RiBa n. 15 - Banca Popolare di Sondrio"),
                   QStringLiteral("   Effetti: 23    Totale: 18.450,00"),
                   QStringLiteral("12/12/2026 09:13:02  File CBI scritto: RIBA_20261212.txt")};
  request.printShown = true;
  request.noWrap = true;
  form.Show(request);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Storico \"Log\""));
  // isHidden reads the button's own flag and so answers even for a window that is not on screen;
  // isVisible would be false for every child of an unshown window.
  EXPECT_TRUE(form.BitBtn_OK->isHidden());
  EXPECT_FALSE(form.BitBtn_Stampa->isHidden());
  EXPECT_TRUE(form.Memo1->isReadOnly());
  EXPECT_EQ(form.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("FormAgg")));
  EXPECT_EQ(CutTexts(form), "");
}

TEST_F(TextViewerFormsTest, TextWindowOkKeepsEveryBlank) {
  TFormAgg form;
  form.Show({.title = QStringLiteral("Importa"), .lines = {QStringLiteral("a")}, .editable = true, .okShown = true});
  EXPECT_FALSE(form.Memo1->isReadOnly());
  // Three lines with inner runs of blanks, an empty line and blanks at both ends: trimming,
  // collapsing or dropping empty lines would each change the result.
  form.Memo1->setPlainText(QStringLiteral("ART001   Vite   M4\n\n  fine  "));
  form.BitBtn_OKClick();
  const TextWindowResult result = form.Result();
  EXPECT_TRUE(result.saved);
  EXPECT_EQ(result.lines, QStringList({QStringLiteral("ART001   Vite   M4"), QString(), QStringLiteral("  fine  ")}));
}

TEST_F(TextViewerFormsTest, PrintedLinesReadBackFromThePdf) {
  const QString pdf = pathOf(QStringLiteral("testo.pdf"));
  QStringList lines;
  // Ninety lines of 9 points take 810 points before any line spacing, and an A4 page is about 842
  // points high, so with spacing and margins the text needs a second page.
  for (int i = 1; i <= 90; ++i) lines.append(QStringLiteral("Riga %1 del controllo archivi").arg(i));
  {
    // The inner block destroys the writer before the PDF is read back, so nothing still holds the
    // file.
    QPdfWriter writer(pdf);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(9);
    EXPECT_EQ(PrintTextLines(writer, lines, font), 2);
  }
  // The page count returned by PrintTextLines is checked above this line, so that check runs even
  // where pdftotext is missing.
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const QStringList pages = testing_support::PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 2);
  // The words after the number keep the match exact: "Riga 1" alone would also be found in "Riga
  // 10".
  EXPECT_TRUE(pages.first().contains(QStringLiteral("Riga 1 del controllo archivi")));
  EXPECT_FALSE(pages.first().contains(QStringLiteral("Riga 90 ")));
  EXPECT_TRUE(pages.last().contains(QStringLiteral("Riga 90 del controllo archivi")));
}

TEST_F(TextViewerFormsTest, RichTextViewerShowsAHelpPage) {
  const QString page = writeFile(QStringLiteral("FormDatSys30.rtf"), kHelpPage);
  TFormVisMan form;
  form.Show({.title = QStringLiteral("Help"), .fileName = page, .showPrint = true, .editable = true});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Help"));
  EXPECT_TRUE(form.RichEdit1->toPlainText().contains(QStringLiteral("separatore delle migliaia")));
  EXPECT_FALSE(form.BitBtn_Salva->isHidden());
  EXPECT_TRUE(form.BitBtn_Word->isHidden());  // no word processor set
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("FormVisMan")));
  EXPECT_EQ(CutTexts(form), "");
}

// The viewer opens at the start of its text, whatever its length: the change list shown at the
// start after an update ("Ultimi aggiornamenti") and from "Elenco Aggiornamenti" shows its title
// and newest release, the manual its first page, read-only or editable.
TEST_F(TextViewerFormsTest, RichTextViewerOpensAtTheStartOfItsText) {
  struct Case {
    QString title;
    QString file;
    bool editable;
  };
  // The change list is opened both read-only and editable, because the opening position must not
  // depend on whether the user can type.
  const Case cases[] = {
      {QStringLiteral("Ultimi aggiornamenti"), core::FindProgramFolderFile(QString::fromLatin1(core::kChangeListFile)),
       false},
      {QStringLiteral("Aggiornamenti"), core::FindProgramFolderFile(QString::fromLatin1(core::kChangeListFile)), true},
      {QStringLiteral("Help"), core::GetHelpFolderFile(QStringLiteral("PelmarwMan.rtf")), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    // A missing file still opens the viewer with a short placeholder, so the position checks below
    // would then look at the wrong text.
    ASSERT_TRUE(QFileInfo(c.file).isFile());
    TFormVisMan form;
    form.Show({.title = c.title, .fileName = c.file, .showPrint = true, .editable = c.editable});
    form.show();
    // The scroll range depends on the laid-out size of the window, so it is read only once the
    // window is exposed and the pending events have run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
    const QScrollBar* bar = form.RichEdit1->verticalScrollBar();
    // If the text fitted the window the bar would stand at 0 in any case and the next checks would
    // prove nothing.
    ASSERT_GT(bar->maximum(), 0) << "the text fits the window";
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(form.RichEdit1->textCursor().position(), 0);
    // The point lies just inside the top left corner of the text area; block 0 there means that
    // the first paragraph is really what the user sees, not just where the cursor stands.
    EXPECT_EQ(form.RichEdit1->cursorForPosition(QPoint(4, 4)).blockNumber(), 0);
    form.reject();
  }
}

TEST_F(TextViewerFormsTest, RichTextViewerMissingFileKeepsItsText) {
  TFormVisMan form;
  // Without a title in the request the window falls back to its own, and the placeholder takes the
  // place of the text that could not be read.
  form.Show({.fileName = pathOf(QStringLiteral("manca.rtf"))});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Manuale programma"));
  EXPECT_EQ(form.RichEdit1->toPlainText(), QStringLiteral("Manuale Programma non trovato."));
  EXPECT_TRUE(form.RichEdit1->isReadOnly());
  EXPECT_TRUE(form.BitBtn_Stampa->isHidden());
  EXPECT_TRUE(form.BitBtn_Salva->isHidden());
}

TEST_F(TextViewerFormsTest, WordButtonOnlyWithAProgramSet) {
  // The button needs showWord in the request as well as a program set here. It appears even though
  // the file does not exist, and the test never presses it.
  TextViewers().WordProcessorProgram = QStringLiteral("/usr/bin/true");
  TFormVisMan form;
  form.Show({.fileName = pathOf(QStringLiteral("manca.rtf")), .showWord = true});
  EXPECT_FALSE(form.BitBtn_Word->isHidden());
}

TEST_F(TextViewerFormsTest, ZoomAndSave) {
  const QString page = writeFile(QStringLiteral("Note.rtf"), kHelpPage);
  TFormVisMan form;
  form.Show({.fileName = page, .editable = true});
  // Each click takes off 20 and stops at 40, so a start of 60, 80, 100 or 120 has reached 40 after
  // four clicks; one click the other way then gives 60.
  form.ZoomMinusClick();
  form.ZoomMinusClick();
  form.ZoomMinusClick();
  form.ZoomMinusClick();
  EXPECT_EQ(form.Zoom(), 40);
  form.ZoomPlusClick();
  EXPECT_EQ(form.Zoom(), 60);
  // The viewer opens with its cursor at the start, so it is moved for the new text to follow the
  // page's own.
  form.RichEdit1->moveCursor(QTextCursor::End);
  form.RichEdit1->insertPlainText(QStringLiteral(" Aggiunto."));
  form.SalvaClick();
  EXPECT_TRUE(form.Saved());
  EXPECT_TRUE(readFile(QStringLiteral("Note.rtf")).contains("Aggiunto."));
}

TEST_F(TextViewerFormsTest, RichTextPrintsToPdf) {
  const QString page = writeFile(QStringLiteral("FormDatSys30.rtf"), kHelpPage);
  TFormVisMan form;
  form.Show({.fileName = page, .showPrint = true});
  const QString pdf = pathOf(QStringLiteral("help.pdf"));
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The document is printed straight to the PDF printer, without going through the form's print
    // button.
    form.RichEdit1->document()->print(&printer);
  }
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext missing");
  const QStringList pages = testing_support::PdfPageTexts(pdf);
  ASSERT_FALSE(pages.isEmpty());
  EXPECT_TRUE(pages.first().contains(QStringLiteral("Arrotondamenti")));
}

}  // namespace text_viewer_forms_test
