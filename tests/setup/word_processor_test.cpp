// The word processor window: formatting, files, keys, printing.
#include "setup/word_processor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include "core/forms/small_chooser_forms.h"
#include "core/rich_text.h"
#include "core/text_file.h"
#include "einvoice/mail_sending.h"
#include "setup/forms/word_processor_dialogs.h"
#include "setup/forms/word_processor_form.h"
#include "setup/forms/word_processor_ruler.h"
#include "setup/letter_models.h"
#include "setup/utility_services.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/own_process.h"
#include "support/pdf_text.h"
#include "support/replace_question.h"
#include "support/required_tools.h"
#include "support/search_box_keys.h"
#include "support/selecting_controls.h"

namespace {

// Supplies one known letter, poured into a document or written as a file. Its three paragraphs
// differ in alignment, weight, indents and font, so each kind of formatting can be found again in
// the written RTF.
class WordProcessorTest : public testing_support::FormsTest {
 protected:
  // The letter of the tests: a centred bold title, then a line with a tab.
  static void writeLetter(QTextDocument& document) {
    // Emptied first, so the letter can also be written into an editor's document that already
    // holds text.
    document.clear();
    QTextCursor c(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The first paragraph exists already and is reformatted in place; the later ones get their
    // format from insertBlock.
    c.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Sollecito di pagamento"), bold);
    // Both formats are passed explicitly, because a new block would otherwise take over the
    // centring and the bold.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText(QStringLiteral("Importo dovuto:\t1.250,00 euro"), QTextCharFormat());
    QTextBlockFormat indented;
    indented.setLeftMargin(36);
    indented.setTextIndent(-18);
    QTextCharFormat serif;
    // A second family beside the default one, which makes the writer add another entry to the font
    // table.
    serif.setFontFamilies(QStringList{QStringLiteral("Liberation Serif")});
    c.insertBlock(indented, QTextCharFormat());
    c.insertText(QStringLiteral("Distinti saluti"), serif);
  }
  QString letterFile(const QString& name) {
    QTextDocument document;
    writeLetter(document);
    const QString path = dataFolder() + name;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing.
    EXPECT_TRUE(core::WriteFileBytes(path, core::WriteRichText(document)));
    return path;
  }
};

TEST_F(WordProcessorTest, BoldWithNothingSelectedMakesTheWordAtTheCaretBold) {
  setup::TEditorMainForm form;
  form.Editor->setPlainText(QStringLiteral("Gentile cliente"));
  QTextCursor c = form.Editor->textCursor();
  // Position 3 lies inside the word, between "Gen" and "tile".
  c.setPosition(3);
  form.Editor->setTextCursor(c);
  form.BoldClick();
  const QTextBlock block = form.Editor->document()->firstBlock();
  // A fragment is a run of text with one format, so the bold word and the plain rest come out as
  // separate fragments, and the weight is checked against the text of each.
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    EXPECT_EQ(f.charFormat().fontWeight() > QFont::Normal, f.text().contains(QStringLiteral("Gentile")))
        << f.text().toStdString();
  }
  // No selection may be left behind, or the next key typed would replace the word.
  EXPECT_FALSE(form.Editor->textCursor().hasSelection());
}

TEST_F(WordProcessorTest, UndoAndRedoNameTheirChange) {
  setup::TEditorMainForm form;
  form.Editor->insertPlainText(QStringLiteral("Gentile"));
  // The action is still found by its plain caption "&Annulla", although its visible text now names
  // the change.
  EXPECT_EQ(form.Action(QStringLiteral("&Annulla"))->text(), QStringLiteral("&Annulla digitazione"));
  form.Editor->selectAll();
  form.Action(QStringLiteral("Taglia"))->trigger();
  EXPECT_EQ(form.Action(QStringLiteral("&Annulla"))->text(), QStringLiteral("&Annulla taglia"));
  form.Action(QStringLiteral("&Annulla"))->trigger();
  EXPECT_EQ(form.Editor->toPlainText(), QStringLiteral("Gentile"));
  // Undoing moves the name of the change across: the cut that could be undone can now be redone.
  EXPECT_EQ(form.Action(QStringLiteral("&Ripristina"))->text(), QStringLiteral("&Ripristina taglia"));
}

TEST_F(WordProcessorTest, ProtectedTextIsKeptFromTheUser) {
  setup::TEditorMainForm form;
  form.Editor->setPlainText(QStringLiteral("Codice cliente C001 fine"));
  QTextCursor c = form.Editor->textCursor();
  // Characters 15 to 18 are "C001", so the selection runs from 15 to 19.
  c.setPosition(15);
  c.setPosition(19, QTextCursor::KeepAnchor);
  form.Editor->setTextCursor(c);
  form.Action(QStringLiteral("Pr&otetto"))->trigger();
  EXPECT_TRUE(form.Action(QStringLiteral("Pr&otetto"))->isChecked());
  // Deleting inside it, or cutting it, is refused with a beep; typing beside it is not.
  c.setPosition(17);
  form.Editor->setTextCursor(c);
  QTest::keyClick(form.Editor, Qt::Key_Backspace);
  QTest::keyClick(form.Editor, Qt::Key_X);
  // The selection holds ordinary text as well, yet the cut is refused as a whole and nothing is
  // removed.
  form.Editor->selectAll();
  form.Action(QStringLiteral("Taglia"))->trigger();
  EXPECT_EQ(form.Editor->toPlainText(), QStringLiteral("Codice cliente C001 fine"));
  // One beep for each refusal: Backspace, the letter X and the cut.
  EXPECT_EQ(port.beeps(), 3);
  // 24 is the end of the text, so Backspace takes the last "e" of "fine", well clear of the
  // protected code.
  c.setPosition(24);
  form.Editor->setTextCursor(c);
  QTest::keyClick(form.Editor, Qt::Key_Backspace);
  EXPECT_EQ(form.Editor->toPlainText(), QStringLiteral("Codice cliente C001 fin"));
  // The protection is written with the text and read back.
  const QByteArray rtf = core::WriteRichText(*form.Editor->document());
  // The protection is switched on before the code and off again after it, so the text around it
  // stays editable when the file is read.
  EXPECT_TRUE(rtf.contains("\\protect C001\\protect0"));
  QTextDocument again;
  ASSERT_TRUE(core::ReadRichText(rtf, again));
  // Writing the document read back gives the same bytes, so the protection survives the round
  // trip.
  EXPECT_EQ(core::WriteRichText(again), rtf);
}

TEST_F(WordProcessorTest, DroppingTwoFilesLoadsTheFirstOnly) {
  setup::TEditorMainForm form;
  const QString first = letterFile(QStringLiteral("Primo.rtf"));
  const QString second = letterFile(QStringLiteral("Secondo.rtf"));
  form.DropFiles({first, second});
  EXPECT_EQ(form.FileName(), first);
  EXPECT_TRUE(form.Editor->toPlainText().startsWith(QStringLiteral("Sollecito di pagamento")));
  // Loading does not count as a change by the user, so closing right after a drop has nothing to
  // ask.
  EXPECT_FALSE(form.Editor->document()->isModified());
}

TEST_F(WordProcessorTest, SavingNamesAndConfirmations) {
  setup::TEditorMainForm form;
  // Prepare sets how the window is to open and InitEditorOnShow then fills the editor accordingly.
  // The tests call the two in this order in place of a real showing.
  form.Prepare({.documentMode = true, .newDocument = true});
  form.InitEditorOnShow();
  EXPECT_EQ(form.FileName(), QStringLiteral("SenzaNome"));
  form.Editor->setPlainText(QStringLiteral("Testo"));
  // Unnamed: the save dialog, the default extension added.
  port.chooseNextFile(dataFolder() + QStringLiteral("Nuova"));
  EXPECT_TRUE(form.SaveClick());
  EXPECT_EQ(form.FileName(), dataFolder() + QStringLiteral("Nuova.rtf"));
  EXPECT_TRUE(QFile::exists(dataFolder() + QStringLiteral("Nuova.rtf")));
  // Named without extension: the default extension added, no dialog.
  form.LoadDocumentFile(dataFolder() + QStringLiteral("Lettera"));
  form.Editor->setPlainText(QStringLiteral("Altro testo"));
  EXPECT_TRUE(form.SaveClick());
  EXPECT_EQ(form.FileName(), dataFolder() + QStringLiteral("Lettera.rtf"));
  EXPECT_TRUE(QFile::exists(dataFolder() + QStringLiteral("Lettera.rtf")));
  // Neither save met an existing file, so no confirmation was asked.
  EXPECT_TRUE(port.boxes().isEmpty());
  // Over an existing file: "Confermi riscrittura", and No leaves it as it was.
  const QByteArray before = readFile(QStringLiteral("Nuova.rtf"));
  port.answerNext(2);
  EXPECT_FALSE(form.SaveDocumentAs(dataFolder() + QStringLiteral("Nuova.rtf")));
  EXPECT_TRUE(port.boxes().last().text.startsWith(QStringLiteral("Confermi riscrittura")));
  EXPECT_EQ(readFile(QStringLiteral("Nuova.rtf")), before);
  // Answer 1 confirms, and the same call now writes the file and returns true.
  port.answerNext(1);
  EXPECT_TRUE(form.SaveDocumentAs(dataFolder() + QStringLiteral("Nuova.rtf")));
  EXPECT_NE(readFile(QStringLiteral("Nuova.rtf")), before);
}

TEST_F(WordProcessorTest, UnsavedChangesAskBeforeANewDocument) {
  setup::TEditorMainForm form;
  form.Editor->setPlainText(QStringLiteral("Bozza"));
  // setPlainText leaves the document marked as unchanged, so the mark is set by hand; without it
  // there would be nothing to ask about.
  form.Editor->document()->setModified(true);
  // Cancelling the question also cancels the new document, so the draft stays in the editor.
  port.answerNext(0);  // Annulla
  form.NewDocument();
  EXPECT_EQ(form.Editor->toPlainText(), QStringLiteral("Bozza"));
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Salvare le modifiche"));
  // Answering No drops the draft and goes on to the empty document.
  port.answerNext(2);  // No
  form.NewDocument();
  EXPECT_TRUE(form.Editor->toPlainText().isEmpty());
}

TEST_F(WordProcessorTest, ALetterReadsBackAndWritesAgainByteForByte) {
  QTextDocument document;
  writeLetter(document);
  const QByteArray written = core::WriteRichText(document);
  EXPECT_TRUE(written.contains("\\qc"));
  EXPECT_TRUE(written.contains("{\\f1\\fnil Liberation Serif;}"));
  // Indents are written in twentieths of a point: 36 gives 36 x 20 = 720, and -18 gives -360.
  EXPECT_TRUE(written.contains("\\pard\\li720\\fi-360 \\f1 Distinti saluti"));
  QTextDocument again;
  ASSERT_TRUE(core::ReadRichText(written, again));
  // The mask removes the vertical alignment bits, which would make the comparison fail without
  // saying anything about the centring.
  EXPECT_EQ(again.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // Compared as plain strings, so that a failure prints readable RTF.
  EXPECT_EQ(QString::fromLatin1(core::WriteRichText(again)).toStdString(), QString::fromLatin1(written).toStdString());
  const QString path = dataFolder() + QStringLiteral("Sollecito.rtf");
  ASSERT_TRUE(core::WriteFileBytes(path, written));
  // The round trip above uses the program's own reader and writer, which could share a mistake;
  // unrtf is an independent reader of the same file.
  const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
  BRISOVAL_REQUIRE_INSTALLED_TOOL(!unrtf.isEmpty(), "unrtf is not installed");
  QProcess p;
  p.start(unrtf, {QStringLiteral("--text"), path});
  ASSERT_TRUE(p.waitForFinished());
  const QString text = QString::fromLocal8Bit(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("Sollecito di pagamento")));
  EXPECT_TRUE(text.contains(QStringLiteral("1.250,00 euro")));
  EXPECT_TRUE(text.contains(QStringLiteral("Distinti saluti")));
}

TEST_F(WordProcessorTest, APrintedLetterReadsBackFromThePdf) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  setup::TEditorMainForm form;
  writeLetter(*form.Editor->document());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dataFolder() + QStringLiteral("Lettera.pdf");
  printer.setOutputFileName(pdf);
  // Cleared first, so the true found afterwards must have been set by PrintTo.
  setup::LetterMerge().Printed = false;
  form.PrintTo(printer);
  EXPECT_TRUE(setup::LetterMerge().Printed);
  const QStringList pages = testing_support::PdfPageTexts(pdf);
  // The three short paragraphs fit on one page, so a further page would be an empty one.
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages.first().contains(QStringLiteral("Sollecito di pagamento")));
  EXPECT_TRUE(pages.first().contains(QStringLiteral("1.250,00 euro")));
}

TEST_F(WordProcessorTest, AModelMergedForARecord) {
  // The two lists run in parallel, name and value at the same place. Key 201 stands for the first
  // field and 202 for the second.
  setup::SetMergeFields({QStringLiteral("Codice"), QStringLiteral("Ragione Sociale")},
                        {QStringLiteral("C001"), QStringLiteral("Rossi Ferramenta srl")});
  setup::SetModelExtension(0, true);
  QTextDocument model;
  // A key is written as its number, a star and its name with underscores for blanks. 202 becomes
  // the name of the customer, 402 the running number.
  QTextCursor(&model).insertText(QStringLiteral("Spett. {{202*Ragione_Sociale}}, n. {{402*Numero_Progressivo}}"));
  ASSERT_TRUE(core::WriteFileBytes(dataFolder() + QStringLiteral("Sollecito.mlc"), core::WriteRichText(model)));
  // The value that key 402 is replaced with, seen as "n. 10" in the merged text.
  setup::LetterMerge().Progressive = 10;
  setup::TEditorMainForm form;
  form.Prepare({.fileName = dataFolder() + QStringLiteral("Sollecito.mlc"), .showMode = 2});
  form.InitEditorOnShow();
  EXPECT_EQ(form.Editor->toPlainText(), QStringLiteral("Spett. Rossi Ferramenta srl, n. 10"));
  // The merged letter does not keep the model's name, so saving it cannot overwrite the model.
  EXPECT_EQ(form.FileName(), QStringLiteral("SenzaNome"));
  EXPECT_TRUE(setup::LetterMerge().ProgressiveUsed);
  // In keys mode a key is written as its markup; in data mode as its value.
  setup::TEditorMainForm keys;
  keys.Prepare({.fileName = dataFolder() + QStringLiteral("Sollecito.mlc"), .showMode = 1, .editModel = true});
  keys.InitEditorOnShow();
  EXPECT_EQ(keys.KeysMenu()->title(), QStringLiteral("&Chiavi"));
  // At the end of the text, so that endsWith sees exactly what InsertKey adds.
  keys.Editor->moveCursor(QTextCursor::End);
  keys.InsertKey(201);
  EXPECT_TRUE(keys.Editor->toPlainText().endsWith(QStringLiteral("{{201*Codice}}")));
  // The switch changes how later keys are inserted; the markup already in the text stays, as the
  // next check shows.
  keys.ToggleKeysMode();
  EXPECT_EQ(keys.KeysMenu()->title(), QStringLiteral("&Dati"));
  keys.InsertKey(201);
  EXPECT_TRUE(keys.Editor->toPlainText().endsWith(QStringLiteral("{{201*Codice}}C001")));
}

// A key pressed while a menu is open goes to the menu, as the keyboard sends it.
void PressInTheOpenMenu(Qt::Key key) {
  // Waiting events are handled first, so that a menu that has just been asked for is already the
  // active popup.
  QApplication::processEvents();
  // With no popup open the key goes to the focused control.
  if (QWidget* menu = QApplication::activePopupWidget())
    QTest::keyClick(menu, key);
  else
    testing_support::PressWhereTheFocusIs(key);
  // Lets the key take effect, such as opening a submenu, before the caller presses the next one.
  QApplication::processEvents();
}

// "Chiavi" > "Domande Aggiuntive" > the first question, by the keyboard once the menu is clicked
// open; the prompt for the question answered with `typed` and Invio, or left with Escape.
TEST_F(WordProcessorTest, AQuestionKeyIsInsertedOnlyWhenItsPromptIsConfirmed) {
  // Escape must leave both the letter and the stored question as they were, whether that question
  // was empty or "Porto". Confirming "Numero copie" stores it as "Numero_copie" and inserts key
  // 301 with that name.
  const struct {
    const char* stored;  // the question before
    const char* typed;   // nullptr: Escape
    const char* text;    // the letter after
    const char* kept;    // the question after
  } cases[] = {
      {"", nullptr, "Copie: ", ""},
      {"Porto", nullptr, "Copie: ", "Porto"},
      {"", "Numero copie", "Copie: {{301*Numero_copie}}", "Numero_copie"},
  };
  // The prompt has to be the real form, since the script below looks for a TFormLeggiStr.
  core::InstallSmallChooserForms();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "Escape");
    setup::TEditorMainForm form;
    form.Prepare({.showMode = 1, .editModel = true, .newDocument = true});
    form.InitEditorOnShow();
    // The questions are shared by the windows and outlive this form, so each case sets its own.
    setup::LetterMerge().Questions[0] = QString::fromLatin1(c.stored);
    form.show();
    // The keys are sent to whatever has the focus, so this window must be the active one.
    form.activateWindow();
    QApplication::processEvents();
    QTest::mouseClick(form.Editor->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Copie: "));
    auto* bar = form.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Clicked at the place of the menu's title in the bar, as a user opens it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(form.KeysMenu()->menuAction()).center());
    const auto openMenuTitled = [](const QString& title) {
      // Looks up to 300 times with 10 ms between, about three seconds, because menus may open with
      // a delay. A wrong menu counts as not yet open.
      for (int i = 0; i < 300; ++i) {
        const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu != nullptr && menu->title() == title) return true;
        QTest::qWait(10);
      }
      return false;
    };
    ASSERT_TRUE(openMenuTitled(QStringLiteral("&Chiavi")));
    // A menu opened by mouse has no entry marked, so the first Down marks entry one and the sixth
    // reaches entry six.
    for (int i = 0; i < 6; ++i) PressInTheOpenMenu(Qt::Key_Down);  // the five field menus, then the questions
    PressInTheOpenMenu(Qt::Key_Right);
    ASSERT_TRUE(openMenuTitled(QStringLiteral("Domande Aggiuntive")));
    bool prompted = false;
    testing_support::ModalScript script({testing_support::On<core::TFormLeggiStr>([&](core::TFormLeggiStr& prompt) {
      prompted = true;
      prompt.activateWindow();
      QApplication::processEvents();
      if (c.typed == nullptr) {
        testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
        return;
      }
      // Selects the question shown in the prompt, so that the typed text replaces it instead of
      // being added to it.
      testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
      testing_support::TypeWhereTheFocusIs(QString::fromLatin1(c.typed));
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    })});
    // Started before the key, because the prompt is modal and holds up the Return press below
    // until it is closed.
    script.start();
    PressInTheOpenMenu(Qt::Key_Return);
    // Without this, a prompt that never opened would pass the two Escape cases unnoticed.
    EXPECT_TRUE(prompted);
    EXPECT_EQ(form.Editor->toPlainText(), QString::fromLatin1(c.text));
    EXPECT_EQ(setup::LetterMerge().Questions[0], QString::fromLatin1(c.kept));
    // The text typed into the letter counts as a change, so closing asks to save; the answer is
    // queued first.
    port.answerNext(2);  // "Salvare le modifiche": No
    form.close();
  }
  // Takes the chooser forms out again, so that later tests do not meet real windows.
  core::InstallSmallChooserDialogs(nullptr);
}

TEST_F(WordProcessorTest, RulerMarkersDroppedOutsideTheirRange) {
  setup::RulerIndents start{.first = 20, .left = 10, .right = 0};
  // A drop at -30 lies left of the margin and is held at 0.
  EXPECT_EQ(setup::DropRulerMarker(start, setup::RulerMarker::First, -30).first, 0);
  const setup::RulerIndents left = setup::DropRulerMarker(start, setup::RulerMarker::Left, 0);
  // A negative value is right here, since left is counted from the first-line indent: with first
  // at 20, a drop at 0 gives 0 - 20 = -20.
  EXPECT_EQ(left.left, -20);
  EXPECT_EQ(setup::DropRulerMarker(start, setup::RulerMarker::Right, -5).right, 0);
  // 72 points and 96 pixels make an inch, so 30 x 96 / 72 = 40; the next line is the way back.
  EXPECT_EQ(setup::PointsToPixels(30), 40);
  EXPECT_EQ(setup::PixelsToPoints(40), 30);
}

TEST_F(WordProcessorTest, TheTextGoesToTheMailOfTheRecipient) {
  // Takes the place of the mail window. It keeps copies of the recipient and the body, so they can
  // be checked once the session is over.
  struct Opener final : einvoice::EmailFormOpener {
    QString to, body;
    void exec(einvoice::EmailSession& s) override {
      to = s.to;
      body = s.body;
    }
  } opener;
  einvoice::SetEmailFormOpener(&opener);
  setup::TEditorMainForm form;
  setup::LetterMerge().Recipient = QStringLiteral("info@rossi.it");
  writeLetter(*form.Editor->document());
  form.Action(QStringLiteral("Invia per Email"))->trigger();
  // The opener is a local of this test, so the pointer to it must be withdrawn before the test
  // ends.
  einvoice::SetEmailFormOpener(nullptr);
  EXPECT_EQ(opener.to, QStringLiteral("info@rossi.it"));
  // The body is plain text: each paragraph of the letter becomes a line, and centring and bold are
  // gone.
  EXPECT_TRUE(opener.body.startsWith(QStringLiteral("Sollecito di pagamento\nImporto dovuto:")));
}

TEST_F(WordProcessorTest, AddressesUnderAClick) {
  const QString line = QStringLiteral("Catalogo su www.ferramenta.it o https://shop.it/a, scrivere a mailto:info@x.it");
  EXPECT_EQ(setup::LinkAt(line, 15), QStringLiteral("http://www.ferramenta.it"));
  // The comma that follows in the sentence is not taken into the address.
  EXPECT_EQ(setup::LinkAt(line, int(line.indexOf(QStringLiteral("shop")))), QStringLiteral("https://shop.it/a"));
  // The last character still belongs to the address, so a click at the very end finds it.
  EXPECT_EQ(setup::LinkAt(line, int(line.size()) - 1), QStringLiteral("mailto:info@x.it"));
  EXPECT_EQ(setup::LinkAt(line, 2), QString());
  EXPECT_EQ(setup::LinkAt(line, 8), QString()) << "a blank";
  // A position past the end of the line gives an empty string, as ordinary words do.
  EXPECT_EQ(setup::LinkAt(line, 500), QString());
}

// "Incolla Speciale": a bold name copied from a page pasted as plain text, chosen with the keys.
TEST_F(WordProcessorTest, PasteSpecialPastesTheFormChosen) {
  setup::TEditorMainForm form;
  QAction* pasteSpecial = form.Action(QStringLiteral("Incolla &Speciale..."));
  // Starts from an empty clipboard, so that the action is seen disabled before something is
  // copied.
  QApplication::clipboard()->clear();
  EXPECT_FALSE(pasteSpecial->isEnabled());
  // The clipboard takes ownership of this object, so it is not deleted here.
  auto* copied = new QMimeData;
  // The same name in two forms, which is why the dialog offers two rows.
  copied->setHtml(QStringLiteral("<b>Rossi</b>"));
  copied->setText(QStringLiteral("Rossi"));
  QApplication::clipboard()->setMimeData(copied);
  ASSERT_TRUE(pasteSpecial->isEnabled());
  QStringList offered;
  // Set before the action is triggered: trigger() returns after the dialog has closed, and the
  // timer fires inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<setup::TFormPasteSpecial*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(testing_support::SaveFormShot(*dialog, QStringLiteral("TFormPasteSpecial")));
    for (int i = 0; i < dialog->ListFormats->count(); ++i) offered << dialog->ListFormats->item(i)->text();
    // Down moves from the formatted row to "Testo non formattato", and Return confirms it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  pasteSpecial->trigger();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Testo formattato"), QStringLiteral("Testo non formattato")}));
  EXPECT_EQ(form.Editor->toPlainText(), QStringLiteral("Rossi"));
  QTextCursor c(form.Editor->document());
  // A cursor reports the format of the character before it, so it steps past the "R" to read the
  // format of the pasted text.
  c.movePosition(QTextCursor::NextCharacter);
  EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(form.Action(QStringLiteral("&Annulla"))->text(), QStringLiteral("&Annulla incolla"));
  // The clipboard is shared by the whole process, so the copied name is not left for later tests.
  QApplication::clipboard()->clear();
}

TEST_F(WordProcessorTest, Windows) {
  setup::SetMergeFields({QStringLiteral("Codice"), QStringLiteral("Ragione Sociale"), QStringLiteral("Città")}, {});
  setup::TEditorMainForm form;
  form.Prepare({.showMode = 0, .editModel = true, .newDocument = true});
  form.InitEditorOnShow();
  writeLetter(*form.Editor->document());
  form.Editor->append(QStringLiteral("Spett. {{202*Ragione_Sociale}}\n{{205*Città}}"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TEditorMainForm")));
  EXPECT_TRUE(form.Action(QStringLiteral("Invia per Email"))->isVisible());

  setup::TParagraphFormatForm paragraph(form.Editor->textCursor().blockFormat());
  EXPECT_TRUE(testing_support::SaveFormShot(paragraph, QStringLiteral("TParagraphFormatForm")));

  setup::LetterMerge().Questions[0] = QStringLiteral("Numero_copie");
  setup::LetterMerge().Questions[1] = QStringLiteral("Data_consegna");
  // The second question stays without an answer here, so that the one typed into the grid can be
  // told apart.
  setup::LetterMerge().Answers[0] = QStringLiteral("3");
  setup::TFormWriDomande questions;
  // Questions are stored with underscores and shown with blanks.
  EXPECT_EQ(questions.StringGrid1->item(0, 0)->text(), QStringLiteral("Numero copie"));
  EXPECT_TRUE(testing_support::SaveFormShot(questions, QStringLiteral("TFormWriDomande")));
  // A row is a question and column 1 its answer, so this fills in the delivery date; OkClick
  // copies it to Answers[1].
  questions.StringGrid1->item(1, 1)->setText(QStringLiteral("15/03/2024"));
  questions.OkClick();
  EXPECT_EQ(setup::LetterMerge().Answers[1], QStringLiteral("15/03/2024"));
}

}  // namespace

TEST_F(WordProcessorTest, ANewLetterIsWrittenInTheFontItIsShownIn) {
  setup::TEditorMainForm form;
  form.NewDocument();
  QTextCursor c = form.Editor->textCursor();
  c.insertText(QStringLiteral("Spett.le Ditta"));
  const QFont shown = form.Editor->document()->defaultFont();
  EXPECT_EQ(shown.family(), QStringLiteral("Arial"));
  EXPECT_EQ(shown.pointSize(), 8);
  const QByteArray rtf = core::WriteRichText(*form.Editor->document());
  EXPECT_TRUE(rtf.contains("{\\f0\\fnil Arial;}")) << rtf.constData();
  // RTF counts font sizes in half points: 8 points give \fs16, while \fs18 would mean 9 points.
  EXPECT_TRUE(rtf.contains("\\fs16 ")) << rtf.constData();
  EXPECT_FALSE(rtf.contains("\\fs18")) << rtf.constData();
}

// The editor is made once for the run: a size chosen in a letter left with Escape is not the size
// the next new letter shows, nor the one it is typed in.
TEST_F(WordProcessorTest, ASizeChosenInALetterLeftWithEscapeIsNotTheNextLettersSize) {
  // One form serves both rounds, because a size left over from the first letter can show only when
  // the same window opens again.
  setup::TEditorMainForm form;
  for (int opened = 1; opened <= 2; ++opened) {
    SCOPED_TRACE(opened);
    form.Prepare({.showMode = 2, .newDocument = true});
    form.InitEditorOnShow();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // In the second round this would be 9 if the size chosen before had been kept.
    EXPECT_EQ(form.FontSize->value(), 8);
    testing_support::ClickToFocus(form.Editor);
    testing_support::TypeWhereFocus(QStringLiteral("a"));
    // The first fragment of the first block holds the letter just typed; its own format is
    // checked, as it could differ from the number in the size box.
    const QTextCharFormat typed = form.Editor->document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(typed.font().pointSize(), 8);
    // Takes the letter out again, so the size is changed on an empty text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    testing_support::ClickToFocus(form.FontSize);
    testing_support::PressWhereFocus(Qt::Key_Up);
    ASSERT_EQ(form.FontSize->value(), 9);
    // Marked as unchanged, so that Escape closes the window without the question about saving.
    form.Editor->document()->setModified(false);
    testing_support::PressWhereFocus(Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  }
}

// "Salva Selezionato..." writes the selection with the default extension: the file of that name
// already there is asked about first.
TEST_F(WordProcessorTest, SavingTheSelectionAsksBeforeReplacingTheFileItWrites) {
  setup::TEditorMainForm form;
  form.Prepare({.documentMode = true, .newDocument = true});
  form.InitEditorOnShow();
  form.Editor->setPlainText(QStringLiteral("Testo"));
  form.Editor->selectAll();
  const QString file = dataFolder() + QStringLiteral("Parte.rtf");
  // The content differs from the selection, so a replacement made despite the refusal would be
  // visible in the file.
  ASSERT_TRUE(core::WriteFileBytes(file, "prima"));
  // The helper runs the save and refuses the question; SaveSelectionClick must then report that
  // nothing was saved.
  testing_support::ExpectReplacingAskedAndRefused(port, file, [&form] { EXPECT_FALSE(form.SaveSelectionClick()); });
}

namespace word_processor_menu_test {

// "Word Interno" opened from the program on a new installation, its open dialog cancelled: what the
// program did to the new empty text is not the user's change, so "&Annulla" (Ctrl+Z) is offered
// only once the user has changed something, and takes back no more than that.
class WordProcessorOpeningTest : public testing_support::FreshInstallationTest {
 protected:
  // The window the main menu's "Word Interno" opens, as the program installs it.
  void SetUp() override {
    // The base prepares the new installation first, and the window is installed on top of it;
    // TearDown goes in the reverse order.
    FreshInstallationTest::SetUp();
    setup::InstallWordProcessorForm();
  }
  void TearDown() override {
    setup::InstallWordProcessorWindow(nullptr);
    FreshInstallationTest::TearDown();
  }
};

TEST_F(WordProcessorOpeningTest, UndoIsOfferedOnlyOnceThereIsSomethingToUndo) {
  struct Shown {
    // Both start as true, the opposite of what is expected at the opening, so a record that was
    // never filled fails the test.
    bool undo = true, redo = true;
    QString undoText;
  };
  Shown atOpening, afterTyping, afterUndo;
  QString textAfterUndo;
  const auto shown = [](setup::TEditorMainForm& f) {
    return Shown{f.Action(QStringLiteral("&Annulla"))->isEnabled(),
                 f.Action(QStringLiteral("&Ripristina"))->isEnabled(), f.Action(QStringLiteral("&Annulla"))->text()};
  };
  // The window lives for the whole run: its first opening, in a process of its own.
  if (!testing_support::InOwnProcess()) return;
  // An empty path stands for a cancelled dialog. It is queued before the opening, because the
  // dialog comes up during it.
  port.chooseNextFile(QString());  // the open dialog at the opening, cancelled
  // The steps run while ShowWordProcessor is still waiting for the window, so they only record
  // what they see; the checks follow once it has closed.
  testing_support::ModalScript script({testing_support::On<setup::TEditorMainForm>([&](setup::TEditorMainForm& f) {
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    atOpening = shown(f);
    // The click puts the caret and the focus into the text, where the typed word and Ctrl+Z must
    // arrive.
    QTest::mouseClick(f.Editor->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Gentile"));
    afterTyping = shown(f);
    testing_support::PressWhereTheFocusIs(Qt::Key_Z, Qt::ControlModifier);
    afterUndo = shown(f);
    textAfterUndo = f.Editor->toPlainText();
    // Marked as unchanged before close(), so that no question about saving holds the window open.
    f.Editor->document()->setModified(false);
    f.close();
  })});
  script.start();
  setup::ShowWordProcessor(QString());
  // Checked before the records, which mean nothing if the window never opened.
  ASSERT_EQ(script.done(), 1u);
  EXPECT_FALSE(atOpening.undo);
  EXPECT_FALSE(atOpening.redo);
  EXPECT_TRUE(afterTyping.undo);
  EXPECT_EQ(afterTyping.undoText, QStringLiteral("&Annulla digitazione"));
  EXPECT_FALSE(afterUndo.undo) << "the typing undone, nothing before it";
  EXPECT_TRUE(afterUndo.redo);
  // One undo takes back the typed word as a whole and leaves the text empty, as it was at the
  // opening.
  EXPECT_EQ(textAfterUndo, QString());
}

}  // namespace word_processor_menu_test
