// The money receipt: its yearly numbers, the purpose lines with the amount on the last one, the
// PDF name, the window restoring the document it found.
#include "accounts/money_receipt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "accounts/cash_book_windows.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/money_receipt_form.h"
#include "core/forms/typed_date_edit.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "documents/document_value.h"
#include "printing/layout_editor.h"
#include "printing/page_preview.h"
#include "printing/printing_services.h"
#include "summaries/summary_documents_fixture.h"
#include "support/date_field_typing.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/layout_archive.h"
#include "support/modal_script.h"
#include "support/pdf_text.h"
#include "support/print_fixture.h"
#include "support/required_tools.h"
#include "support/search_box_keys.h"

namespace {

using MoneyReceiptTest = testing_support::FreshInstallationTest;

// The year's file holds the next number to give out, not the last one used. Taking a number
// returns the stored value and moves the file on by one; with no file yet, the count starts from
// 1.
TEST_F(MoneyReceiptTest, NumbersRunThroughTheYear) {
  EXPECT_EQ(accounts::ReceiptNumberName(2026), QStringLiteral("NP_Ric26"));
  EXPECT_EQ(accounts::TakeReceiptNumber(2026), 1);
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(core::WorkingFolders().DocumentsFolder.file(QStringLiteral("NP_Ric26.dat")), lines));
  // Number 1 has just been taken, so the file already says 2.
  EXPECT_EQ(lines.value(0).trimmed(), QStringLiteral("2"));
  EXPECT_EQ(accounts::TakeReceiptNumber(2026), 2);
  // The update asks for confirmation, so the answer has to be queued before the call.
  port.answerNext(1);
  ASSERT_TRUE(accounts::UpdateReceiptNumber(10, 2026));
  // The number stored by hand is itself the next one given out: 10, not 11.
  EXPECT_EQ(accounts::TakeReceiptNumber(2026), 10);
}

// Consecutive purpose lines are run together with a space between them, while an empty one ends
// the line. The three pieces of the first call become one line; in the second, the empty entry
// keeps the two texts apart and gives no document line of its own.
TEST_F(MoneyReceiptTest, PurposeLinesAndTheAmountOnTheLastOne) {
  EXPECT_EQ(accounts::ReceiptPurposeLines(
                {QStringLiteral("Saldo fattura"), QStringLiteral("n. 12"), QStringLiteral("del 10/03")}),
            QStringList({QStringLiteral("Saldo fattura n. 12 del 10/03")}));
  accounts::ReceiptData r;
  r.number = 7;
  r.amount = 150;
  r.purpose = {QStringLiteral("Acconto lavori"), QString(), QStringLiteral("cantiere via Roma")};
  const documents::Document receipt = accounts::ReceiptDocument(r);
  QStringList texts;
  // Ends up as the last line whose price is not zero, since each match replaces the one before. It
  // stays null when no line has a price, which is why it is asserted before it is read.
  const documents::ARTC* withAmount = nullptr;
  for (const documents::ARTC* n = receipt.lines.first(); n != nullptr; n = n->Pasucc) {
    texts << n->REC.DSCR;
    if (n->REC.PRZ != 0) withAmount = n;
  }
  EXPECT_EQ(texts, QStringList({QStringLiteral("Acconto lavori"), QStringLiteral("cantiere via Roma")}));
  ASSERT_NE(withAmount, nullptr);
  EXPECT_EQ(withAmount->REC.DSCR, QStringLiteral("cantiere via Roma"));
  // A number below ten gets a leading zero, in the document's number as well as in the PDF name.
  EXPECT_EQ(receipt.head().ALFN_FATT2, QStringLiteral("07"));
  EXPECT_EQ(accounts::ReceiptPdfName(7, QStringLiteral("Rossi Mario")), QStringLiteral("Ric N 07 Rossi Mario"));
}

// The collection passes the names, the day, month and year, the purpose and the amount. The
// receipt number is not among them: the window proposes it itself.
TEST_F(MoneyReceiptTest, TheWindowIsFilledFromTheCollection) {
  accounts::TFormRicevuta form({{QStringLiteral("Ferramenta Rossi S.r.l."), QString(), QStringLiteral("Via Roma 12"),
                                 QStringLiteral("20100 Milano MI")},
                                20,
                                3,
                                2026,
                                QStringLiteral("Bonifico bancario"),
                                1250.5});
  // Nothing has been numbered in 2026 in this fresh installation, so the first number is proposed.
  EXPECT_EQ(form.Spin_Numero->value(), 1);
  EXPECT_EQ(form.Edit_Data->dateText(), QStringLiteral("20/03/2026"));
  EXPECT_FALSE(form.Button_Stampa->isEnabled());  // no layout yet
  // Setting the text from code is enough to enable the button; no key press or loss of focus is
  // needed.
  form.Edit_Modulo->setText(QStringLiteral("Ricevuta.Pdp"));
  EXPECT_TRUE(form.Button_Stampa->isEnabled());
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormRicevuta")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
}

// The window as the collection's receipt button opens it: what the user types at once goes into the
// purpose, after the text the collection put there.
TEST_F(MoneyReceiptTest, TheTypingStartsInThePurpose) {
  accounts::InstallCashBookForms();
  QString purpose;
  int number = 0;
  // The window is modal, so what happens inside it has to be scripted before it opens. The handler
  // copies the values out while the form exists and then closes it, which lets the call below
  // return.
  testing_support::ModalScript script({testing_support::On<accounts::TFormRicevuta>([&](accounts::TFormRicevuta& form) {
    // The keys go to whichever widget has the focus, not to the purpose by name. If the window
    // opened with the focus on the number, the text would miss the purpose and the checks below
    // would show it.
    testing_support::PressWhereTheFocusIs(Qt::Key_End, Qt::ControlModifier);
    testing_support::TypeWhereTheFocusIs(QStringLiteral(" e acconto"));
    purpose = form.Memo_Per->toPlainText();
    number = form.Spin_Numero->value();
    QTest::mouseClick(form.Button_Chiudi, Qt::LeftButton);
  })});
  script.start();
  accounts::PrintMoneyReceipt(
      {{QStringLiteral("Ferramenta Rossi S.r.l.")}, 20, 3, 2026, QStringLiteral("Bonifico bancario"), 1250.5});
  // Without this check, a window that never opened would only show up as an empty purpose.
  ASSERT_EQ(script.done(), 1u);
  EXPECT_EQ(purpose.toStdString(), "Bonifico bancario e acconto");
  EXPECT_EQ(number, 1) << "the number typed over";
}

// The receipt prints as a document of its own: its PDF holds the party, the purpose and the
// amount, and the document the user was entering stays as it was, header, key and lines.
TEST_F(MoneyReceiptTest, TheReceiptPrintsWithoutTouchingTheDocumentBeingEntered) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  const SessionDocument edited = EditAnotherDocument(1, 2026, 0, 9);
  documents::ARTC* line = documents::NewDocumentLine();
  line->REC.DSCR = QStringLiteral("Riga in modifica");
  documents::AppendDocumentLine(line);
  // Taken after the extra line is appended, so the comparison at the end covers that line too.
  const QList<documents::Rec_DettFatt2v> lines = documents::LineRecordsOf(documents::CurrentDocumentValue().lines);
  print_fixture::WriteLayout(QStringLiteral("Ricevuta.Pdp"), print_fixture::TenLineLayout());
  const QString pdf = QDir(dataFolder()).filePath(QStringLiteral("ricevuta.pdf"));
  // The PDF's file name is asked for during the print, so the choice is queued beforehand.
  port.chooseNextFile(pdf);
  // Replaces the modal window with one that fills in the layout and prints straight away. The
  // request still comes through PrintMoneyReceipt, as it does from the collection.
  accounts::InstalledCashBookWindows().moneyReceipt = [](const accounts::MoneyReceiptRequest& request) {
    accounts::TFormRicevuta form(request);
    form.Edit_Modulo->setText(QStringLiteral("Ricevuta"));
    form.print(printing::LayoutOutput::PdfFile);
  };
  port.answerNext(2);  // "... creato. Lo visualizzo": No
  accounts::PrintMoneyReceipt({.names = {QStringLiteral("Rossi Mario")},
                               .day = 3,
                               .month = 2,
                               .year = 2026,
                               .purpose = QStringLiteral("Saldo fattura 12"),
                               .amount = 150});
  // The installed window is shared state, so the replacement is taken out as soon as the receipt
  // is printed.
  accounts::InstalledCashBookWindows().moneyReceipt = {};
  // The file made is offered to be opened, as after every PDF.
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("File ") + pdf + QStringLiteral(" creato. Lo visualizzo"));
  // The pages are joined into one text, so the checks below do not depend on which page a text
  // falls on.
  const QString printed = testing_support::PdfPageTexts(pdf).join(QLatin1Char('\n'));
  EXPECT_TRUE(printed.contains(QStringLiteral("Rossi Mario"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("Saldo fattura 12")));
  // The amount 150 is printed with a decimal comma and two decimals.
  EXPECT_TRUE(printed.contains(QStringLiteral("150,00")));
  EXPECT_FALSE(printed.contains(QStringLiteral("In modifica Srl")));
  EXPECT_FALSE(printed.contains(QStringLiteral("Riga in modifica")));
  // Printing needs a document with a header and lines of its own. Comparing the whole session, and
  // then the line records, shows that the receipt's were not left in place of the user's.
  EXPECT_TRUE(SessionDocument::now() == edited);
  EXPECT_EQ(documents::LineRecordsOf(documents::CurrentDocumentValue().lines), lines);
}

// "Anteprima" shows the receipt's page, its picture named after the receipt; "Modifica Modulo"
// there opens the receipt's layout at the point double-clicked, its invoice questions kept.
TEST_F(MoneyReceiptTest, ThePreviewShowsTheReceiptAndEditsItsLayoutAtThePointClicked) {
  print_fixture::WriteLayout(QStringLiteral("Ricevuta.Pdp"), print_fixture::TenLineLayout());
  bool shown = false, editable = false;
  QString imageName;
  QPoint clicked;
  // Stands in for the preview window: it records what the preview was given, then behaves like a
  // user who double-clicks and asks to edit the layout. The preview's state is read here, while
  // the preview is up.
  printing::InstallPagePreviewWindow([&](bool allowEdit, const QString&) {
    shown = true;
    editable = allowEdit;
    imageName = printing::PagePreview().PreviewImageName;
    clicked = printing::PreviewPointAt(300, 200);  // where the double click was
    // This flag, left set when the window returns, is what leads on to the layout editor.
    printing::PagePreview().EditRequested = true;
  });
  printing::LayoutEditRequest seen;
  printing::InstallLayoutEditorWindow([&](const printing::LayoutEditRequest& request) {
    seen = request;
    // False closes the editor without OK, so the layout is not written; the test only needs the
    // request.
    return false;
  });
  accounts::TFormRicevuta form({.names = {QStringLiteral("Rossi Mario")}, .day = 3, .month = 2, .year = 2026});
  form.Spin_Numero->setValue(7);
  form.Edit_Modulo->setText(QStringLiteral("Ricevuta"));
  form.Button_Anteprima->click();
  // Both callbacks hold references to this test's locals, so they are removed before those go out
  // of scope.
  printing::InstallPagePreviewWindow({});
  printing::InstallLayoutEditorWindow({});
  ASSERT_TRUE(shown);
  EXPECT_TRUE(editable);
  // The picture name joins the two-digit number and the last two digits of the year: 7 and 2026
  // give 07-26.
  EXPECT_EQ(imageName, QStringLiteral("Buono 07-26"));
  EXPECT_EQ(seen.name, QStringLiteral("Ricevuta"));
  EXPECT_EQ(seen.use, 2);
  EXPECT_TRUE(seen.keepQuestions);
  // The point in the layout's millimetres, not the picture's pixels.
  EXPECT_GT(clicked.x(), 0);
  // The click was 300 pixels across, so a value left unconverted would fail this limit.
  EXPECT_LT(clicked.x(), 150);
  // The editor receives exactly the point that the preview worked out, without a second
  // conversion.
  EXPECT_EQ(QPoint(seen.x, seen.y), clicked);
}

// A receipt date that is no date is refused before the receipt is printed or its number stored,
// with its message and the focus back on the date.
TEST_F(MoneyReceiptTest, AReceiptDateWithoutADigitIsRefused) {
  // Both ways out of the window are tried, the print and the number update, since each has to
  // check the date before it does anything else.
  accounts::TFormRicevuta form({.names = {QStringLiteral("Rossi Mario")},
                                .day = 3,
                                .month = 2,
                                .year = 2026,
                                .purpose = QStringLiteral("Saldo"),
                                .amount = 10});
  form.Edit_Modulo->setText(QStringLiteral("Ricevuta.Pdp"));
  testing_support::TypeOverDateField(*form.Edit_Data, QStringLiteral("abc"));
  const QString message = QStringLiteral("Errore: Data \"abc\" errata");
  // The focus is moved off the date first; otherwise finding it there after the print would prove
  // nothing.
  form.Edit_Importo->setFocus();
  form.print(printing::LayoutOutput::Preview);
  EXPECT_EQ(port.messageTexts(), QStringList{message});
  EXPECT_EQ(form.focusWidget(), form.Edit_Data);
  EXPECT_EQ(form.Edit_Data->dateText(), QStringLiteral("03/02/2026")) << "the refused text gives way to the date";
  // Empties the recorded boxes, so the count below covers the second attempt alone.
  port.clear();
  core::MessagesGlobals() = {};  // the same error again at once would not be shown
  testing_support::TypeOverDateField(*form.Edit_Data, QStringLiteral("abc"));
  form.Edit_Importo->setFocus();
  form.Button_Aggiorna->click();
  // The one box is the date error. A confirmation of the update would have been a second one.
  ASSERT_EQ(port.boxes().size(), 1);  // the number update is not even asked
  EXPECT_EQ(port.messageTexts(), QStringList{message});
  EXPECT_EQ(form.focusWidget(), form.Edit_Data);
}

// Saving takes a path without extension and adds ".txt" itself, while loading takes the full file
// name. Each purpose line becomes one line of the file.
TEST_F(MoneyReceiptTest, ThePurposeIsSavedAsTextAndReadBack) {
  accounts::TFormRicevuta form({.names = {QStringLiteral("Rossi Mario")},
                                .day = 3,
                                .month = 2,
                                .year = 2026,
                                .purpose = QStringLiteral("Saldo fattura\nn. 12"),
                                .amount = 50});
  const QString base = QDir(dataFolder()).filePath(QStringLiteral("causale"));
  ASSERT_TRUE(form.savePurpose(base));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(base + QStringLiteral(".txt"), lines));
  EXPECT_EQ(lines, QStringList({QStringLiteral("Saldo fattura"), QStringLiteral("n. 12")}));
  // The memo is overwritten first, so the text found after the load can only have come from the
  // file.
  form.Memo_Per->setPlainText(QStringLiteral("altro"));
  ASSERT_TRUE(form.loadPurpose(base + QStringLiteral(".txt")));
  EXPECT_EQ(form.Memo_Per->toPlainText(), QStringLiteral("Saldo fattura\nn. 12"));
  // A file that cannot be read gives false and a message naming it, and the memo keeps its text,
  // as the last check shows.
  EXPECT_FALSE(form.loadPurpose(base + QStringLiteral("-manca.txt")));
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("causale-manca.txt")));
  // The folders in this path do not exist, so the save fails and reports it through its result.
  EXPECT_FALSE(form.savePurpose(QDir(dataFolder()).filePath(QStringLiteral("nessuna/cartella/causale"))));
  EXPECT_EQ(form.Memo_Per->toPlainText(), QStringLiteral("Saldo fattura\nn. 12"));
}

// "Modifica" of the layout edits a receipt layout: OK writes the layout and leaves the invoice
// kind's question labels, in memory and in its parameter file, as they were.
TEST_F(MoneyReceiptTest, EditingTheReceiptLayoutKeepsTheInvoiceQuestions) {
  documents::Doc().CurrentDocKind = 1;
  // A reference, not a copy: the checks after the edit read the live parameters through it.
  documents::DocumentParameters& p = documents::DocParams();
  p.DocParamQuestions[1] = QStringLiteral("Cantiere");
  p.DocParamQuestions[2] = QStringLiteral("Commessa");
  const QString parameters = documents::GetDocumentParametersFileName(1);
  ASSERT_TRUE(documents::SaveDocumentParameters(parameters));
  QFile file(parameters);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The raw bytes are kept, so the comparison also catches a file rewritten with the same labels
  // in another form.
  const QByteArray before = file.readAll();
  // Closed before the edit so that the file is not held open meanwhile; opening it again later
  // reads from its start.
  file.close();
  // The shop's archives, which the editor loads before it opens.
  const testing_support::LayoutField fields[] = {{"Ragione Sociale", 30}, {"Città", 20}};
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields, {{"Rossi Mario", "Milano"}}, 2,
                                      storage::AClienti7);
  testing_support::WriteLayoutArchive(QStringLiteral("FORNITOR"), fields, {{"Verdi S.p.A.", "Torino"}}, 3,
                                      storage::AFornitori7);
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields, {{"Vite", "PZ"}}, 1, storage::AArticoli78);
  printing::LayoutEditRequest seen;
  printing::InstallLayoutEditorWindow([&](const printing::LayoutEditRequest& request) {
    seen = request;
    // Accepting matters here: with a refusal nothing would be written, and unchanged questions
    // would prove little.
    return true;  // "OK"
  });
  accounts::TFormRicevuta form({.names = {QStringLiteral("Rossi Mario")}, .day = 3, .month = 2, .year = 2026});
  form.Edit_Modulo->setText(QStringLiteral("Ricevuta.Pdp"));
  form.Button_ModModulo->click();
  printing::InstallLayoutEditorWindow({});
  // The layout name is passed on as it was typed, extension included.
  EXPECT_EQ(seen.name, QStringLiteral("Ricevuta.Pdp"));
  EXPECT_EQ(seen.use, 2);
  EXPECT_TRUE(seen.keepQuestions);
  // The labels are checked in memory first and then on disk, since either could be changed without
  // the other.
  EXPECT_EQ(p.DocParamQuestions[1], QStringLiteral("Cantiere"));
  EXPECT_EQ(p.DocParamQuestions[2], QStringLiteral("Commessa"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

}  // namespace
