// Pictures of the transfer dialog and of the documents-to-transfer list filled with a shop's
// delivery notes; each is saved to build/shots/ and must show every text whole.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "core/clock.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/typed_date_edit.h"
#include "core/grid_utilities.h"
#include "core/reference_date.h"
#include "document_store_fixture.h"
#include "documents/document_editor_hook.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_store_numbers.h"
#include "documents/forms/transfer_dialog_form.h"
#include "documents/forms/transfer_list_form.h"
#include "documents/transfer_candidates.h"
#include "entry/entry_services.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"
#include "support/form_shots.h"
#include "support/list_window_steps.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

using namespace documents;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

namespace {

class TransferShotsTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    for (int& c : core::Customisation().SeriesCounts) c = 1;
    use(2, 2026, 0);
    SlotSeriesCount(GetDocumentTypeSlot()) = 2;
    SlotSeriesName(GetDocumentTypeSlot(), 0) = QStringLiteral("DdT negozio");
    SlotSeriesName(GetDocumentTypeSlot(), 1) = QStringLiteral("DdT ingrosso");
    const char* const parties[] = {"Ferramenta Rossi & Figli S.r.l.", "Idraulica Bianchi Snc",
                                   "Colorificio Verdi Mario", "Edilizia Neri S.p.A."};
    for (int n = 1; n <= 6; ++n) {
      Doc().CurrentDocNumber = n;
      ClearDocumentHeader();
      Rec_TestFatt2v& h = DocHeader();
      h.NOMECLIFATT = 10 + n % 4;
      h.DestFattNom1 = QString::fromUtf8(parties[n % 4]);
      h.DestMercNom = QStringLiteral("Magazzino %1").arg(n % 4 + 1);
      h.DestMercInd = QStringLiteral("Via Emilia %1").arg(n * 14);
      h.DestMercCit = QStringLiteral("Modena");
      h.NUM_FATT = n;
      h.ALFN_FATT2 = QString::number(n);
      h.DGG = quint16(n + 3);
      h.DMM = 12;
      h.DAA = 2026;
      h.TOT_IMPONIBILE = 120.5 * n;
      h.TOT_IMPOSTA = h.TOT_IMPONIBILE * 0.22;
      h.TOT_FATTURA = h.TOT_IMPONIBILE + h.TOT_IMPOSTA;
      h.ScaricatoMag = n % 3 == 0 ? 1 : 0;
      setLines(3, QStringLiteral("VITE-M%1-").arg(n));
      PrepareNewDocumentKey();
      ASSERT_TRUE(SaveCurrentDocument(true));
    }
    Doc().CurrentDocNumber = 6;
    ASSERT_TRUE(documents::WriteLastDocumentNumber());
  }
  // The list of the six delivery notes, all of them candidates.
  static TransferListRequest listRequest() {
    TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
    s.stateFilter = TransferStateFilter::All;
    ScanTransferCandidates(s, false);
    return {TransferMode::DdtToInvoice,
            QStringLiteral("Trasferisci"),
            QStringLiteral("trasferire"),
            QStringLiteral("Trasferisci"),
            {}};
  }
  // Document n read, changed and saved again.
  void change(int n, const std::function<void(Rec_TestFatt2v&)>& edit) {
    use(2, 2026, 0);
    Doc().CurrentDocNumber = n;
    ASSERT_TRUE(ReadCurrentDocument());
    edit(DocHeader());
    ASSERT_TRUE(SaveCurrentDocument(false));
  }
  static QStringList column(const TFormTrasfR& form, int id) {
    QStringList cells;
    for (const TransferListRow& r : const_cast<TFormTrasfR&>(form).rows()) cells << r.cells.value(id - 1);
    return cells;
  }
  static void shoot(QWidget& form, const char* name) {
    ASSERT_TRUE(SaveFormShot(form, QString::fromLatin1(name)));
    EXPECT_EQ(CutTexts(form), "");
  }
};

TEST_F(TransferShotsTest, TheTransferDialogOfDeliveryNotesIntoInvoices) {
  TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
  EXPECT_EQ(s.fromNumber, 1);
  EXPECT_EQ(s.toNumber, 6);
  s.overrideParameters = true;
  s.sameDeadlineCode = true;
  TFormTrasfD form(s);
  shoot(form, "TFormTrasfD");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Trasferimento"));
  EXPECT_TRUE(form.Label5->text().startsWith(QStringLiteral("Trasferisci:   ")));
  EXPECT_EQ(TransferConfirmationText(form.settings()),
            QStringLiteral("Confermi il trasferimento di tutti i documenti."));
}

// A shop keeping six books of delivery notes and of invoices ticks "Cambiare i parametri relativi
// al trasferimento": the window stays within the screen with its buttons in reach.
TEST_F(TransferShotsTest, SixBooksAndTheParametersKeepTheWindowWithinTheScreen) {
  for (int kind : {1, 2}) SlotSeriesCount(SeriesSlotOf(kind)) = 6;
  TFormTrasfD form(InitialTransferSettings(TransferMode::DdtToInvoice));
  form.show();
  ASSERT_FALSE(form.CheckBox_Par->isChecked());
  QTest::mouseClick(form.CheckBox_Par, Qt::LeftButton, {}, QPoint(6, form.CheckBox_Par->height() / 2));
  QApplication::processEvents();
  ASSERT_TRUE(form.settings().overrideParameters);
  shoot(form, "TFormTrasfD_SeiBollettari");
  EXPECT_EQ(testing_support::LayoutDefects(form), "");
  const QRect screen = form.screen()->availableGeometry();
  for (QPushButton* b : {form.BitBtn1, form.BitBtn2})
    EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
}

// The quick ranges under the numbers: " 1 " the last document, then the last N documents, N by
// the last number (5 of 6 here; 10 and more do not fit); each says what it sets; help is "Help".
TEST_F(TransferShotsTest, TheQuickRangesSayWhatTheySet) {
  TFormTrasfD form(InitialTransferSettings(TransferMode::DdtToInvoice));
  form.show();
  EXPECT_EQ(form.Button_sel1->toolTip(), QStringLiteral("Imposta come intervallo solo l’ultimo documento"));
  EXPECT_EQ(form.QuickRange[0]->text(), QStringLiteral(" 5 "));
  EXPECT_EQ(form.QuickRange[0]->toolTip(), QStringLiteral("Imposta come intervallo gli ultimi 5 documenti"));
  EXPECT_TRUE(form.QuickRange[0]->isVisible());
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(form.QuickRange[i]->isVisible()) << i;
  form.QuickRange[0]->click();
  EXPECT_EQ(form.settings().fromNumber, 2);
  EXPECT_EQ(form.settings().toNumber, 6);
  form.Button_sel1->click();
  EXPECT_EQ(form.settings().fromNumber, 6);
  EXPECT_EQ(form.BitBtn3->text(), QStringLiteral("Help"));
}

TEST_F(TransferShotsTest, TheQuickDateLabelsSetTheRangeByDate) {
  core::SetFixedClock(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
  core::LoadReferenceDate();
  TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
  s.byDate = true;
  TFormTrasfD form(s);
  shoot(form, "TFormTrasfD_PerData");
  ASSERT_TRUE(form.QuickDate[2]->isVisible());
  form.QuickDate[2]->click();
  EXPECT_EQ(form.DateTimePicker1->date(), QDate(2026, 1, 1));
  EXPECT_EQ(form.DateTimePicker2->date(), QDate(2026, 12, 31));
  form.QuickDate[0]->click();
  EXPECT_EQ(form.DateTimePicker1->date(), QDate(2026, 12, 12));
  EXPECT_EQ(form.DateTimePicker2->date(), QDate(2026, 12, 12));
}

TEST_F(TransferShotsTest, TheDuplicationDialogHidesWhatOnlyTransfersUse) {
  TFormTrasfD form(InitialTransferSettings(TransferMode::DuplicateDdts));
  shoot(form, "TFormTrasfD_Duplica");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Duplicazione"));
  EXPECT_TRUE(form.RadioGroup1->isHidden());
  EXPECT_TRUE(form.CheckBox_Par->isHidden());
}

TEST_F(TransferShotsTest, TheListOfDeliveryNotesToTransfer) {
  TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
  s.stateFilter = TransferStateFilter::All;
  ScanTransferCandidates(s, false);
  ASSERT_EQ(TransferRun().TransferCandidates.size(), 6u);
  TFormTrasfR form({TransferMode::DdtToInvoice,
                    QStringLiteral("Trasferisci"),
                    QStringLiteral("trasferire"),
                    QStringLiteral("Trasferisci"),
                    {}});
  form.toggleRow(1);
  EXPECT_EQ(form.Label12->text(), QStringLiteral("5"));
  EXPECT_EQ(form.BitBtn3->text(), QStringLiteral("Trasferisci N. 5"));
  EXPECT_EQ(form.SpeedButton5->text(), QStringLiteral("Help"));
  shoot(form, "TFormTrasfR");
  // The lines under the cursor as every list of lines shows them.
  ASSERT_GE(form.JvSg2->columnCount(), 6);
  EXPECT_EQ(form.JvSg2->horizontalHeaderItem(5)->text(), QStringLiteral("Prezzo vend"));
  EXPECT_EQ(form.JvSg2->item(1, 3)->text(), QStringLiteral("2"));
  form.CheckBox_OrdCol->setChecked(true);
  EXPECT_TRUE(form.StringGrid_ClOrd->isHidden());  // the order grid serves the custom order only
  form.CheckBox_ClPers->setChecked(true);
  EXPECT_FALSE(form.StringGrid_ClOrd->isHidden());
  form.StringGrid_ClOrd->setCurrentCell(0, 1);
  EXPECT_FALSE(form.Button_ClSu->isEnabled());
  EXPECT_TRUE(form.Button_ClGiu->isEnabled());
  form.StringGrid_ClOrd->setCurrentCell(form.StringGrid_ClOrd->rowCount() - 1, 1);
  EXPECT_TRUE(form.Button_ClSu->isEnabled());
  EXPECT_FALSE(form.Button_ClGiu->isEnabled());
  form.StringGrid_ClOrd->setCurrentCell(-1, -1);
  shoot(form, "TFormTrasfR_Colonne");
  // Only the selected rows stay selected among the candidates.
  ApplyTransferListSelection(form.rows(), true);
  EXPECT_EQ(CountSelectedTransferCandidates(), 5);
  EXPECT_FALSE(TransferRun().TransferCandidates[1].selected);
}

TEST_F(TransferShotsTest, EnterTogglesARowAndFrozenWidthsComeBack) {
  TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
  s.stateFilter = TransferStateFilter::All;
  ScanTransferCandidates(s, false);
  const TransferListRequest request{TransferMode::DdtToInvoice,
                                    QStringLiteral("Trasferisci"),
                                    QStringLiteral("trasferire"),
                                    QStringLiteral("Trasferisci"),
                                    {}};
  {
    TFormTrasfR form(request);
    EXPECT_EQ(form.widthsKey(QStringLiteral("JvSg")), QStringLiteral("DT_FormTrasfR_JvSg"));
    form.show();
    testing_support::ClickGridCell(*form.JvSg, 4, 1);
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    EXPECT_FALSE(form.rows()[4].selected);
    EXPECT_EQ(form.JvSg->currentIndex().row(), 5);
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);  // the last row: toggled, the cursor stays
    EXPECT_FALSE(form.rows()[5].selected);
    EXPECT_EQ(form.JvSg->currentIndex().row(), 5);
    EXPECT_EQ(form.Label12->text(), QStringLiteral("4"));
    // "Blocca e Memorizza" on the detail grid.
    form.JvSg2->setColumnWidth(1, 233);
    core::TableColumnWidths detail(form.JvSg2);
    core::SaveJvGridColumnWidths(detail, form.widthsKey(QStringLiteral("JvSg2")));
  }
  TFormTrasfR again(request);
  again.show();
  EXPECT_EQ(again.JvSg2->columnWidth(1), 233);
}

// The list's buttons on its rows, as the user presses them: "Ordina" on "data" opens the sort
// window and sorts the documents by date (the latest first, as the window's "Auto" sorts numbers),
// each row moving whole; a double click unselects a row; "Stampa" with "St. totali" prints the
// titles, every row and the totals of the selected and unselected rows.
TEST_F(TransferShotsTest, TheListsButtonsWorkOnItsRows) {
  using testing_support::ModalScript;
  // The first note of November: as a text its date would sort last.
  Doc().CurrentDocNumber = 1;
  ASSERT_TRUE(ReadCurrentDocument());
  DocHeader().DGG = 20;
  DocHeader().DMM = 11;
  ASSERT_TRUE(SaveCurrentDocument(false));
  TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
  s.stateFilter = TransferStateFilter::All;
  ScanTransferCandidates(s, false);
  const testing_support::RealSortAndPhraseWindows windows;
  TFormTrasfR form({TransferMode::DdtToInvoice,
                    QStringLiteral("Trasferisci"),
                    QStringLiteral("trasferire"),
                    QStringLiteral("Trasferisci"),
                    {}});
  form.show();
  const int date = 4;  // the default order: "Selez.", then the ids 1, 2, ...
  ASSERT_EQ(form.JvSg->model()->headerData(date, Qt::Horizontal).toString(), QStringLiteral("data"));
  testing_support::ClickGridCell(*form.JvSg, 0, date);
  ModalScript sortWindow({testing_support::ConfirmSortWindow()});
  sortWindow.start();
  QTest::mouseClick(form.Button_Ordina, Qt::LeftButton);
  EXPECT_EQ(sortWindow.done(), 1u);
  QList<int> numbers;
  for (const TransferListRow& r : form.rows()) {
    numbers << r.number;
    EXPECT_EQ(r.cells.value(0), QString::number(r.number));  // the row moved whole
  }
  EXPECT_EQ(numbers, (QList<int>{6, 5, 4, 3, 2, 1}));

  // A double click: the first press and release, then the second.
  testing_support::ClickGridCell(*form.JvSg, 1, 2);
  QTest::mouseDClick(form.JvSg->viewport(), Qt::LeftButton, {},
                     form.JvSg->visualRect(form.JvSg->model()->index(1, 2)).center());
  EXPECT_FALSE(form.rows()[1].selected);
  EXPECT_EQ(form.JvSg->model()->index(1, 0).data().toString(), QString());
  EXPECT_EQ(form.Label12->text(), QStringLiteral("5"));

  QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
  QStringList notes;
  const QList<QStringList> printed =
      testing_support::PrintedRows([&form] { QTest::mouseClick(form.BitBtn2, Qt::LeftButton); }, {0, 1}, &notes);
  ASSERT_EQ(printed.size(), 7);
  EXPECT_EQ(printed[0], (QStringList{"Selez.", "Doc."}));
  EXPECT_EQ(printed[1], (QStringList{"###", "6"}));
  EXPECT_EQ(printed[2], (QStringList{"", "5"}));
  // "St. totali": the totals of the rows taken and of those left under the list.
  EXPECT_TRUE(notes.join(u'\n').contains(QStringLiteral("Non trasferiti"))) << notes.join(u'\n').toStdString();
}

// The detail under the list shows the lines of the note under the cursor in the user's column
// order, as the line editor does: the description first here, its titles, texts and colours with it.
TEST_F(TransferShotsTest, TheDetailFollowsTheUsersColumnOrder) {
  // The user's own order of the line columns, saved with the notes' parameters: the setting this
  // test is about.
  LoadCurrentDocumentParameters();
  DocParams().DocCustomColumnOrder = true;
  DocParams().DocColumnOrder = QStringLiteral("BACDEFGHIJKLMNOPQRST");
  ASSERT_TRUE(SaveDocumentParameters(GetDocumentParametersFileName(2)));
  TFormTrasfR form(listRequest());
  form.show();
  ASSERT_GE(form.rows().size(), 2u);
  testing_support::ClickGridCell(*form.JvSg, 0, 1);
  testing_support::PressWhereTheFocusIs(Qt::Key_Down);
  ASSERT_TRUE(form.isVisible());
  const int note = form.rows()[1].number;
  const QTableWidget& detail = *form.JvSg2;
  ASSERT_GE(detail.columnCount(), 3);
  ASSERT_GE(detail.rowCount(), 1);
  const auto title = [&detail](int c) { return detail.horizontalHeaderItem(c)->text(); };
  EXPECT_EQ(title(0), QStringLiteral("N."));
  EXPECT_EQ(title(1), QStringLiteral("Descrizione"));
  EXPECT_EQ(title(2), QStringLiteral("Codice"));
  EXPECT_EQ(title(3), QStringLiteral("Quantità"));
  EXPECT_EQ(detail.item(0, 1)->text(), QStringLiteral("Riga 1"));
  EXPECT_EQ(detail.item(0, 2)->text(), QStringLiteral("VITE-M%1-1").arg(note));
  EXPECT_EQ(detail.item(0, 3)->text(), QStringLiteral("1"));
  // The quantity is right-aligned where it now stands, the description keeps its navy.
  EXPECT_TRUE(Qt::Alignment(detail.item(0, 3)->textAlignment()).testFlag(Qt::AlignRight));
  EXPECT_EQ(detail.item(0, 1)->foreground().color(), core::ColourFromWindows(0x800000));
}

// "Ordina" on the column under the cursor, the latest first: dates as dates (December before
// November), printed numbers as numbers (12 before 6); "Inverti" turns the rows round.
TEST_F(TransferShotsTest, OrdinaSortsDatesAndNumbersAsSuch) {
  change(3, [](Rec_TestFatt2v& h) { h.DMM = 11; });
  change(2, [](Rec_TestFatt2v& h) {
    h.NUM_FATT = 12;
    h.ALFN_FATT2 = QStringLiteral("12");
  });
  TFormTrasfR form(listRequest());
  form.show();
  testing_support::ClickGridCell(*form.JvSg, 0, 4);  // "data"
  QTest::mouseClick(form.Button_Ordina, Qt::LeftButton);
  EXPECT_EQ(column(form, 1), QStringList({"6", "5", "4", "2", "1", "3"}));  // the latest first
  EXPECT_EQ(form.JvSg->model()->index(5, 4).data().toString(), QStringLiteral("06/11/2026"));
  testing_support::ClickGridCell(*form.JvSg, 0, 5);  // the printed number
  QTest::mouseClick(form.Button_Ordina, Qt::LeftButton);
  EXPECT_EQ(column(form, 5), QStringList({"12", "6", "5", "4", "3", "1"}));
  QTest::mouseClick(form.Button_OrInv, Qt::LeftButton);
  EXPECT_EQ(column(form, 5), QStringList({"1", "3", "4", "5", "6", "12"}));
}

// "Stampa" prints the titles and every row, and with "St. totali" the sums of the transferred and
// the other rows after them, each in a fifth of the report's line.
TEST_F(TransferShotsTest, ThePrintHasTheTitlesEveryRowAndTheTotals) {
  core::Customisation().ReportPrintModes = QString(30, u'N');  // the text report
  TFormTrasfR form(listRequest());
  form.show();
  form.toggleRow(1);
  QTest::mouseClick(form.CheckBox1, Qt::LeftButton, {}, QPoint(6, form.CheckBox1->height() / 2));
  ASSERT_TRUE(form.CheckBox1->isChecked());
  printing::InstallTextPreviewWindow([](const QString&) { return false; });
  QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
  printing::InstallTextPreviewWindow({});
  const QStringList& lines = printing::TextPreview().lines;
  const QString all = lines.join(u'\n');
  qsizetype titles = -1, head = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (titles < 0 && lines[i].contains(QStringLiteral("Anno")) && lines[i].contains(QStringLiteral("Nome")))
      titles = i;
    if (lines[i].trimmed() == QStringLiteral("Totali:")) head = i;
  }
  ASSERT_GE(titles, 0) << all.toStdString();
  EXPECT_TRUE(lines[titles].contains(QStringLiteral("Sel")));
  for (const char* date : {"04/12/2026", "09/12/2026"}) EXPECT_TRUE(all.contains(QLatin1String(date))) << date;
  ASSERT_GT(head, titles) << all.toStdString();
  const int field = qRound(printing::ComputeTextLineWidth() / 5.0);
  const qsizetype margin = lines[head].indexOf(u'T');
  const QStringList expected[] = {{QStringLiteral("Imponibile"), QStringLiteral("Imposta"), QStringLiteral("Totale")},
                                  {form.Label6->text(), form.Label7->text(), form.Label8->text()},
                                  {form.Label9->text(), form.Label10->text(), form.Label11->text()}};
  EXPECT_EQ(lines.value(head + 2).mid(margin, field).trimmed(), QStringLiteral("Trasferiti"));
  EXPECT_EQ(lines.value(head + 3).mid(margin, field).trimmed(), QStringLiteral("Non trasferiti"));
  for (int l = 0; l < 3; ++l)
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(lines.value(head + 1 + l).mid(margin + (i + 1) * field, field), expected[l][i].rightJustified(field));
}

// The window comes back as the user left it.
TEST_F(TransferShotsTest, TheListKeepsItsSizeAndPlace) {
  const TransferListRequest request = listRequest();
  {
    TFormTrasfR form(request);
    form.show();
    form.setGeometry(40, 60, 1100, 580);
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);  // "Chiudi"
  }
  TFormTrasfR again(request);
  again.show();
  EXPECT_EQ(again.geometry(), QRect(40, 60, 1100, 580));
}

// "Visualizza doc.": the document opens in the editor, and its row shows it as the editor saved it.
TEST_F(TransferShotsTest, ARowShowsItsDocumentAsTheEditorLeftIt) {
  TFormTrasfR form(listRequest());
  form.show();
  testing_support::ClickGridCell(*form.JvSg, 2, 1);
  documents::InstallDocumentEditorOpener([](int kind, int, int, DocumentEditorOptions) {
    EXPECT_EQ(kind, 2);
    DocHeader().TOT_FATTURA = 999;
    DocHeader().DestFattNom1 = QStringLiteral("Edilizia Neri S.r.l.");
    EXPECT_TRUE(SaveCurrentDocument(false));
  });
  QTest::mouseClick(form.BitBtn6, Qt::LeftButton);
  documents::InstallDocumentEditorOpener(entry::OpenDocumentEditor);  // the program's editor back
  const TransferListRow& row = form.rows()[2];
  EXPECT_EQ(row.cells.value(8), QStringLiteral("Edilizia Neri S.r.l."));
  EXPECT_EQ(row.cells.value(11), QStringLiteral("999,00"));
  EXPECT_TRUE(row.selected);
  EXPECT_EQ(form.JvSg->model()->index(2, 9).data().toString(), QStringLiteral("Edilizia Neri S.r.l."));
}

}  // namespace
