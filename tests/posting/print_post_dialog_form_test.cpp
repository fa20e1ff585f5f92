// "Stampa documento" offscreen: its pages for printing an invoice, its buttons per purpose, and
// the main window's command that opens it.
#include "posting/forms/print_post_dialog_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/system_data_state.h"
#include "documents/current_document.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "exchange/print_post_settings.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_run.h"
#include "posting/print_post_export.h"
#include "posting/print_post_export_params.h"
#include "printing/detail_lines.h"
#include "printing/layout_print_state.h"
#include "printing/printing_services.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/layout_archive.h"
#include "support/print_fixture.h"
#include "support/typed_grid_cells.h"

using namespace posting;
using namespace printing;

namespace print_post_dialog_form_test {

// Builds the print window's form offscreen, works its controls from code and checks what becomes
// visible, which texts appear and what reaches the shared print and export state. All tests but
// the last call SetUpPrintPost with an opening and then build the form from that same opening, in
// that order. The last goes through ShowDocumentPrintDialog instead and inspects the window from a
// timer. Visibility is asked with isVisibleTo(&form), which answers for a form that was never
// shown, where isVisible() would be false throughout. The set-up stores the invoice these windows
// open on.
class PrintPostDialogFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // Set before the save so that the stored invoice carries it: 2 is the statement's posted bit,
    // and the first test expects Label_Agg to show because of it. A failed save is fatal here, and
    // the test body is then not run.
    documents::DocHeader().ScaricatoMag = 2;
    ASSERT_TRUE(print_fixture::SaveInvoice(2));
  }
};

TEST_F(PrintPostDialogFormTest, EveryPageOfThePrintWindowIsShown) {
  const PrintPostOpening opening{.kind = 1, .purpose = PrintPurpose::Print};
  SetUpPrintPost(opening);
  // The document shown is read as a value: the session's header stays as it was.
  documents::DocHeader().DestFattNom1 = QStringLiteral("In modifica");
  // Copied after the name is changed and before the form is built, so whatever the constructor
  // writes into the session's header shows up in the comparison below. The changed name also tells
  // the two sources apart: Label17 starting with "Rossi Forniture S.r.l." can only come from the
  // saved invoice, as the session now says "In modifica".
  const documents::FileRec_TestFatt2v session = documents::Doc().CurrentDocHeader;
  TFormFattSt form(opening);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Stampa Fattura"));
  EXPECT_EQ(form.SpinEdit4->value(), 7);
  EXPECT_TRUE(form.Label17->text().startsWith(QStringLiteral("Rossi Forniture S.r.l.")));
  EXPECT_TRUE(documents::Doc().CurrentDocHeader == session);
  EXPECT_TRUE(form.Label_Agg->isVisibleTo(&form)) << "already posted to the statement";
  EXPECT_TRUE(form.BitBtn1_St->isVisibleTo(&form));
  EXPECT_FALSE(form.Button_Exp->isVisibleTo(&form));
  EXPECT_TRUE(form.Button_ApriPdf->isVisibleTo(&form)) << "PDF offered, no other folder button";
  const QStringList names = {QStringLiteral("FormFattSt"),
                             QStringLiteral("FormFattSt_Modulo"),
                             QStringLiteral("FormFattSt_PrimaNota"),
                             QStringLiteral("FormFattSt_Anticipo"),
                             QStringLiteral("FormFattSt_DatiEsporta"),
                             QStringLiteral("FormFattSt_DatiEsportaDatev"),
                             QStringLiteral("FormFattSt_Filconad")};
  // The names are matched by tab index, not by a count of visible pages: with tab 4 hidden, tab 5
  // still takes "FormFattSt_DatiEsportaDatev". A page added or moved in the form therefore needs
  // the same change in the list; past its end value(i) gives an empty name.
  for (int i = 0; i < form.PageControl1->count(); ++i) {
    if (!form.PageControl1->isTabVisible(i)) continue;
    form.PageControl1->setCurrentIndex(i);
    EXPECT_TRUE(testing_support::SaveFormShot(form, names.value(i))) << i;
  }
}

TEST_F(PrintPostDialogFormTest, TheSelectionControlsFollowTheChoices) {
  const PrintPostOpening opening{.kind = 1, .purpose = PrintPurpose::Print};
  SetUpPrintPost(opening);
  TFormFattSt form(opening);
  EXPECT_FALSE(form.SpinEdit1->isVisibleTo(&form));
  // setChecked emits the toggled signal just as a user's click would, so the form's own handlers
  // do the showing and hiding checked here.
  form.RadioButton4->setChecked(true);
  EXPECT_TRUE(form.SpinEdit1->isVisibleTo(&form));
  EXPECT_FALSE(form.SpinEdit4->isVisibleTo(&form));
  EXPECT_FALSE(form.Edit_SoloN->isVisibleTo(&form));
  // The number list wins over the range: SpinEdit1, shown a moment ago by RadioButton4, must go
  // again although that radio button is not touched.
  form.CheckBox_SoloN->setChecked(true);
  EXPECT_TRUE(form.Edit_SoloN->isVisibleTo(&form));
  EXPECT_FALSE(form.SpinEdit1->isVisibleTo(&form));
  EXPECT_EQ(form.LabelA->text(), QStringLiteral("fino al numero"));
  form.Edit_SoloN->setText(QStringLiteral("7 12"));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormFattSt_Numeri")));
  form.CheckBox13->setChecked(true);
  // One box is read for all three: Button4 must set them alike, to the opposite of CheckBox1_Mag,
  // not flip each by itself. If CheckBox1_Mag is off, all three end up on, whatever the other two
  // were.
  const bool before = form.CheckBox1_Mag->isChecked();
  form.Button4->click();
  EXPECT_EQ(form.CheckBox1_Mag->isChecked(), !before);
  EXPECT_EQ(form.CheckBox2_Eco->isChecked(), !before);
  EXPECT_EQ(form.CheckBox4_Sca->isChecked(), !before);
}

// The " Non stampare ... " boxes reach the engine for every run that follows, and the summary
// export reads them too.
TEST_F(PrintPostDialogFormTest, TheNotPrintBoxesReachThePrintEngine) {
  const PrintPostOpening opening{.kind = 1, .purpose = PrintPurpose::Print};
  SetUpPrintPost(opening);
  TFormFattSt form(opening);
  // On first, then off: the second pass starts from the values left by the first, so it fails if
  // CollectSettings only ever sets the flags and does not clear them.
  for (const bool on : {true, false}) {
    form.CheckBox_Nps->setChecked(on);
    form.CheckBox_Nid->setChecked(on);
    form.CheckBox_Ntt->setChecked(on);
    // One call carries the three boxes into three separate stores: the customisation, the detail
    // lines' run and the layout's print state. PrintHidesTotals must agree with the last of these.
    form.CollectSettings();
    EXPECT_EQ(core::Customisation().PrintHideWeight, on);
    EXPECT_EQ(DetailRun().HidePrices, on);
    EXPECT_EQ(LayoutPrint().PrintHideTotals, on);
    EXPECT_EQ(PrintHidesTotals(), on);
  }
}

TEST_F(PrintPostDialogFormTest, EachPurposeShowsItsOwnButtons) {
  struct Case {
    PrintPurpose purpose;
    QString title;
    // A pointer to member rather than to a widget, because the table is built before any form
    // exists; the loop applies it to each case's own form.
    QPushButton* TFormFattSt::*button;
    QString shot;
  };
  const QList<Case> cases = {
      {PrintPurpose::Export, QStringLiteral("Esporta Fattura"), &TFormFattSt::Button_Exp,
       QStringLiteral("FormFattSt_Esporta")},
      {PrintPurpose::EInvoiceXml, QStringLiteral("Crea il documento in formato Elettronico - Fattura"),
       &TFormFattSt::Button_Elct, QStringLiteral("FormFattSt_Xml")},
      {PrintPurpose::Pdf, QStringLiteral("Crea documento in PDF Fattura"), &TFormFattSt::BitBtn_Pdf,
       QStringLiteral("FormFattSt_Pdf")},
      {PrintPurpose::Mail, QStringLiteral("Invia documento per Email Fattura"), &TFormFattSt::Button_Email,
       QStringLiteral("FormFattSt_Email")},
  };
  for (const Case& c : cases) {
    const PrintPostOpening opening{.kind = 1, .purpose = c.purpose};
    // State and form are made anew for each purpose, so a button left visible by the previous case
    // cannot satisfy this one.
    SetUpPrintPost(opening);
    TFormFattSt form(opening);
    EXPECT_EQ(form.windowTitle(), c.title);
    EXPECT_TRUE((form.*c.button)->isVisibleTo(&form)) << c.shot.toStdString();
    EXPECT_FALSE(form.BitBtn1_St->isVisibleTo(&form)) << c.shot.toStdString();
    EXPECT_FALSE(form.CheckBox1_Mag->isVisibleTo(&form)) << "no posting outside printing";
    EXPECT_TRUE(testing_support::SaveFormShot(form, c.shot));
  }
}

// A purchase kind's window is named after the kind, whatever sub-kind its documents carry: a
// supplier invoice's is no order's.
TEST_F(PrintPostDialogFormTest, APurchaseKindsWindowIsNamedAfterTheKind) {
  struct Case {
    int kind;
    QString title;
  };
  const Case cases[] = {
      {5, QStringLiteral("Stampa Fattura")}, {6, QStringLiteral("Stampa Ddt")}, {7, QStringLiteral("Stampa Ordine")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const PrintPostOpening opening{.kind = c.kind, .purpose = PrintPurpose::Print};
    SetUpPrintPost(opening);
    TFormFattSt form(opening);
    EXPECT_EQ(form.windowTitle(), c.title);
    // mid(7) drops "Stampa " with its blank, seven characters, so "Stampa Fattura" leaves
    // "Fattura" and the label must show the bare kind name.
    EXPECT_EQ(form.Label4->text(), c.title.mid(7));
  }
}

TEST_F(PrintPostDialogFormTest, TheExportPagesFollowTheChosenFormat) {
  const PrintPostOpening opening{.kind = 1, .purpose = PrintPurpose::Export};
  SetUpPrintPost(opening);
  TFormFattSt form(opening);
  EXPECT_TRUE(form.RadioGroup_EDI->isVisibleTo(&form));
  EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.ExportDataPage)));
  form.ExportFormats->button(kExportTraf2000)->setChecked(true);
  // Fatal, unlike most checks here, because the next steps bring this page to the front and read
  // what showing it has loaded.
  ASSERT_TRUE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.ExportDataPage)));
  EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.DatevDataPage)));
  form.PageControl1->setCurrentWidget(form.ExportDataPage);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormFattSt_DatiEsporta")));
  // Read only after the page was made current: the account codes are loaded by showing the page,
  // not by choosing the format.
  EXPECT_EQ(ExportParams().accountCodes.value(0).value(0), QStringLiteral("rv")) << "loaded when first shown";
  form.ExportFormats->button(kExportDatev)->setChecked(true);
  ASSERT_TRUE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.DatevDataPage)));
  form.PageControl1->setCurrentWidget(form.DatevDataPage);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormFattSt_DatiEsportaDatev")));
  form.ExportFormats->button(kExportEdiDesadv)->setChecked(true);
  // A tab widget hides the pages that are not in front, and isVisibleTo respects that. Without
  // going back to the first page, a control on it would count as hidden even with the right format
  // chosen.
  form.PageControl1->setCurrentIndex(0);
  EXPECT_TRUE(form.CheckBox6->isVisibleTo(&form));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormFattSt_EsportaEdi")));
}

// A number of the accounting rows data typed with real keys and left with Invio in its cell: the
// box for one that is no number, closed with Invio or with a click, leaves the window at work on
// the next row's number, the cell emptied and written once.
TEST_F(PrintPostDialogFormTest, ANumberOfTheAccountingRowsDataTypedAndLeftWithInvioIsWrittenOnce) {
  // Makes a fresh window on each call. The format is chosen before the page is made current, since
  // the page's tab appears only for that format. The returned value shares ownership of the form,
  // which keeps the table inside it alive while the keys are typed.
  const auto datev = [] {
    const PrintPostOpening opening{.kind = 1, .purpose = PrintPurpose::Export};
    SetUpPrintPost(opening);
    auto form = std::make_shared<TFormFattSt>(opening);
    form->ExportFormats->button(kExportDatev)->setChecked(true);
    form->PageControl1->setCurrentWidget(form->DatevDataPage);
    return testing_support::TypedCellWindow{form, form->DatevDataPage->findChild<QTableWidget*>()};
  };
  constexpr int kNumber = 1;  // the additional data's number
  // The case reads: "tre" typed in row 2 of the number column brings up the one box, the cursor
  // then stands in row 3 of the same column, and the typed cell is written as an empty string.
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"a number that is no number", datev, 2, kNumber, QStringLiteral("tre"),
           QStringLiteral("Dati numerici errati"), 3, kNumber, QString()},
      },
      port);
}

TEST_F(PrintPostDialogFormTest, CreatingAFilconadFileWithoutSupplierCodeOpensThePageForEditing) {
  core::SystemData().FilconadExportEnabled = true;  // a supplier of retail chains
  const PrintPostOpening opening{.kind = 1, .purpose = PrintPurpose::Print};
  SetUpPrintPost(opening);
  TFormFattSt form(opening);
  // Asserted on its own because click() also works on a hidden button: without this check the test
  // could pass with the button out of the user's reach.
  ASSERT_TRUE(form.Button_Fil1->isVisibleTo(&form));
  form.Button_Fil1->click();
  EXPECT_EQ(form.PageControl1->currentWidget(), form.FilconadPage);
  EXPECT_TRUE(port.messageTexts().last().endsWith(
      QStringLiteral("Inserire prima il Codice Fornitore dato dalla GDO e salvare i parametri")));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormFattSt_FilconadModifica")));
}

// A company that keeps several supplier codes for the FILCONAD files opens the window as any other
// (the page's boxes once set off a refresh before the window's number field was made).
TEST_F(PrintPostDialogFormTest, SeveralSupplierCodesKeptOpenTheWindowOnTheirPage) {
  // Set before the form is built, since the constructor is what has to cope with it; reaching the
  // page afterwards shows that the window was completed.
  exchange::FilconadSettings().EdiMultipleSupplierCodes = true;
  const PrintPostOpening opening{.kind = 1, .purpose = PrintPurpose::Print};
  SetUpPrintPost(opening);
  TFormFattSt form(opening);
  form.PageControl1->setCurrentWidget(form.FilconadPage);
  EXPECT_EQ(form.PageControl1->currentWidget(), form.FilconadPage);
}

TEST_F(PrintPostDialogFormTest, TheMainWindowsPrintCommandOpensTheWindow) {
  const testing_support::LayoutField fields[] = {{"Ragione Sociale", 30}};
  testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields, {{QStringLiteral("ART01")}}, 1,
                                      storage::AArticoli78);
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields, {{QStringLiteral("Rossi Forniture S.r.l.")}},
                                      2, storage::AClienti7);
  testing_support::WriteLayoutArchive(QStringLiteral("FORNITOR"), fields, {{QStringLiteral("Bianchi Spa")}}, 3,
                                      storage::AFornitori7);
  InstallPrintPostDialogForm();
  QString shown;
  int year = 0;
  // Queued before the window opens because the modal call below does not return until the window
  // is closed; the timer fires inside that window's own event loop. Whatever modal window is up
  // gets recorded and closed, so an unexpected box ends in a failed comparison of names, with year
  // still 0. With no modal window, shown stays empty.
  QTimer::singleShot(0, [&shown, &year] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    shown = w->objectName() + QLatin1Char('|') + w->windowTitle();
    if (auto* form = dynamic_cast<TFormFattSt*>(w)) year = form->SpinEdit5->value();
    w->close();
  });
  // The main window works in the working year, whatever document was open before.
  core::ReferenceDateGlobals().TodayYear = 2026;
  // Two different years, so the result tells which one was used: the form must show 2026, and 2019
  // must still be in the session once the window has closed.
  documents::Doc().CurrentDocYear = 2019;
  // Counted beforehand so that only placeholders reached while this window opens matter, not those
  // already in the list.
  const int reached = static_cast<int>(core::Placeholders().ReachedPlaceholders.size());
  ShowDocumentPrintDialog(1, PrintPurpose::Print);
  // The installed hooks outlive this test, so both are emptied before the checks and the tests
  // that follow do not open the real form through them.
  InstallPrintPostWindow({});
  InstallPrinterChoice({});
  EXPECT_EQ(shown, QStringLiteral("FormFattSt|Stampa Fattura"))
      << port.messageTexts().join(u'\n').toStdString()
      << core::Placeholders().ReachedPlaceholders.join(u',').toStdString();
  EXPECT_EQ(core::Placeholders().ReachedPlaceholders.size(), reached) << "no placeholder box";
  EXPECT_EQ(year, 2026);
  EXPECT_EQ(documents::Doc().CurrentDocYear, 2019) << "the session's year given back";
}

}  // namespace print_post_dialog_form_test
