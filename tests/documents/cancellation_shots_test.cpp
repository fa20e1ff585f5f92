// Pictures of the documents' upkeep windows filled with a shop's documents: the maintenance
// window in its three modes, the invoice and DdT cancellations and the partial fulfilment.
// Each is saved to build/shots/ and must show every text whole.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "core/system_data.h"
#include "document_store_fixture.h"
#include "documents/cash_book_code_hooks.h"
#include "documents/forms/documents_maintenance_form.h"
#include "documents/forms/invoice_cancellation_form.h"
#include "documents/forms/partial_fulfilment_form.h"
#include "documents/forms/transport_cancellation_form.h"
#include "support/form_shots.h"

using namespace documents;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

namespace {

// The tests store small documents through the shared current-document state, then build a window
// and read its widgets back. saveShopDocuments runs before the window is constructed, so that
// documents 1 to 3 of the kind are there to be shown. Pictures go through shoot, which also fails
// on text that does not fit. Two of the tests show the window and send it key or mouse events
// instead of taking a picture.
class CancellationShotsTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    // One series everywhere first; the slot of kind 1 is then raised to two. GetDocumentTypeSlot
    // takes no argument, so the kind has to be selected before it is called.
    for (int& c : core::Customisation().SeriesCounts) c = 1;
    use(1, 2026, 0);
    SlotSeriesCount(GetDocumentTypeSlot()) = 2;
    const char* const names[] = {"Fatture negozio", "Fatture ingrosso"};
    for (int i = 0; i < 2; ++i) SlotSeriesName(GetDocumentTypeSlot(), i) = QString::fromUtf8(names[i]);
  }
  // Documents 1..3 of the kind for a shop's customers; the last one posted.
  void saveShopDocuments(int kind, quint8 posted) {
    // Selecting the kind here lets a test call this twice, as the delivery test does with 2 and
    // then 3; the last call decides which kind stays current.
    use(kind, 2026, 0);
    const char* const parties[] = {"Ferramenta Rossi & Figli S.r.l.", "Idraulica Bianchi Snc",
                                   "Colorificio Verdi Mario"};
    for (int n = 1; n <= 3; ++n) {
      // The number is set and the header cleared before the fields are filled: clearing later
      // would wipe them. The key is prepared once header and lines are complete, just before
      // saving.
      Doc().CurrentDocNumber = n;
      ClearDocumentHeader();
      Rec_TestFatt2v& h = DocHeader();
      h.NOMECLIFATT = 10 + n;
      h.DestFattNom1 = QString::fromUtf8(parties[n - 1]);
      h.DestFattNom2 = QStringLiteral("Via Garibaldi %1, Bologna").arg(n * 12);
      h.NUM_FATT = n;
      h.ALFN_FATT2 = QString::number(n);
      h.DGG = quint16(n + 3);
      h.DMM = 3;
      h.DAA = 2026;
      // Only document 3 carries the posted value, so documents 1 and 2 serve as unposted ones in
      // the same folder.
      h.ScaricatoMag = n == 3 ? posted : 0;
      setLines(2);
      PrepareNewDocumentKey();
      ASSERT_TRUE(SaveCurrentDocument(true));
    }
    // Kept equal to the highest number the loop has saved.
    ASSERT_TRUE(documents::WriteLastDocumentNumber(3));
  }
  // It returns void because ASSERT_TRUE needs that; when the picture cannot be saved it returns at
  // once and the text check is skipped.
  static void shoot(QWidget& form, const char* name) {
    ASSERT_TRUE(SaveFormShot(form, QString::fromLatin1(name)));
    EXPECT_EQ(CutTexts(form), "");
  }
};

TEST_F(CancellationShotsTest, TheMaintenanceWindowInItsThreeModes) {
  saveShopDocuments(1, 0);
  {
    // The inner blocks destroy one window before the next mode's window is built.
    TFormCancDc form(1, MaintenanceMode::Delete);
    // Moving to number 2 must bring up that document's customer, the second entry of parties.
    form.SpinEdit4->setValue(2);
    shoot(form, "TFormCancDc");
    EXPECT_EQ(form.Label5->text(), QStringLiteral("Idraulica Bianchi Snc"));
    EXPECT_EQ(form.RadioButton3->text(), QStringLiteral("TUTTI   i  documenti (3)"));
  }
  {
    TFormCancDc form(1, MaintenanceMode::Check);
    shoot(form, "TFormCancDc_Controllo");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Controllo dei dati dei Documenti"));
  }
  TFormCancDc form(1, MaintenanceMode::Update);
  form.RadioButton2->setChecked(true);
  form.SpinEdit1->setValue(1);
  form.UpdateItems->button(2)->setChecked(true);
  shoot(form, "TFormCancDc_Aggiorna");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Aggiorna Dati Aggiuntivi Testata"));
}

// Invio typed in the number of the document to delete presses no "Cancella" (the first button
// after the field): nothing is asked, the document stays and the window stays open.
TEST_F(CancellationShotsTest, InvioInTheNumberDeletesNothing) {
  saveShopDocuments(1, 0);
  TFormCancDc form(1, MaintenanceMode::Delete);
  form.show();
  // Lets the pending show events run before the field is given the focus.
  QApplication::processEvents();
  form.SpinEdit4->setFocus();
  // Selecting all makes the typed 2 replace the number; otherwise a field holding 1 could become
  // 12.
  QTest::keyClick(form.SpinEdit4, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form.SpinEdit4, "2");
  // With the button disabled, Return could not press it and the test would prove nothing.
  ASSERT_TRUE(form.BitBtn1->isEnabled());
  QTest::keyClick(form.SpinEdit4, Qt::Key_Return);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_TRUE(form.isVisible());
  // Kind, year, series and number are set again, then the document is read from the store, so the
  // check does not rest on what the header held before.
  use(1, 2026, 0);
  Doc().CurrentDocNumber = 2;
  ASSERT_TRUE(ReadCurrentDocument());
  EXPECT_EQ(DocHeader().DestFattNom1, QStringLiteral("Idraulica Bianchi Snc"));
}

TEST_F(CancellationShotsTest, AnInvoicePostedToWarehouseAndDeadlines) {
  saveShopDocuments(1, 9);
  // Number 3 is the document saved with the posted value 9, which must tick CheckBoxMag and
  // CheckBoxSc but leave CheckBoxEC clear.
  TFormFtCanc form({.kind = 1, .postingsOnly = false, .preset = true, .series = 0, .year = 2026, .number = 3});
  EXPECT_TRUE(form.CheckBoxMag->isChecked());
  EXPECT_TRUE(form.CheckBoxSc->isChecked());
  EXPECT_FALSE(form.CheckBoxEC->isChecked());
  EXPECT_FALSE(form.CheckBoxMag->isEnabled());
  form.CheckBox1->setChecked(true);
  form.CheckBoxPN->setChecked(true);
  shoot(form, "TFormFtCanc");
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Documento già SCARICATO"));
}

// A double click on a cash-book row's code picks the code from the row's account, as "..." does.
TEST_F(CancellationShotsTest, ADoubleClickOnARowsCodePicksItFromTheAccount) {
  saveShopDocuments(1, 4);  // posted to the cash book
  // This is a reference to the installed hooks, so assigning to its members changes what the
  // window calls; the copy in kept is what restores them.
  CashBookCodeHooks& hooks = InstalledCashBookCodeHooks();
  const CashBookCodeHooks kept = hooks;
  int askedAccount = 0;
  // The stub records the account it is asked for, hands back a fixed code and returns true, which
  // stands for a code having been picked.
  hooks.pickCode = [&askedAccount](int account, QString& code) {
    askedAccount = account;
    code = QStringLiteral("EIF02");
    return true;
  };
  hooks.codeDescription = [](int, const QString& code) { return QStringLiteral("Descrizione ") + code; };
  TFormFtCanc form({.kind = 1, .postingsOnly = false, .preset = true, .series = 0, .year = 2026, .number = 3});
  form.show();
  ASSERT_TRUE(form.CheckBoxPN->isChecked());
  QLineEdit* code = form.Rows[1].code;
  ASSERT_TRUE(code->isVisible());
  QTest::mouseDClick(code, Qt::LeftButton);
  // Put back before the test ends, because pickCode holds a reference to the local askedAccount.
  hooks = kept;
  EXPECT_EQ(askedAccount, 5);
  EXPECT_EQ(code->text(), QStringLiteral("EIF02"));
  EXPECT_EQ(form.Rows[1].description->text(), QStringLiteral("Descrizione EIF02"));
}

TEST_F(CancellationShotsTest, ADdtNeverUnloadedShowsTheWarnings) {
  saveShopDocuments(2, 1);
  // Document 2 was saved with 0 and document 3 with 1. The window therefore opens with the warning
  // shown and BitBtn6 disabled, and changing the number to 3 must reverse both.
  TFormDdtCan form({.kind = 2, .postingsOnly = true, .preset = true, .series = 0, .year = 2026, .number = 2});
  shoot(form, "TFormDdtCan");
  EXPECT_FALSE(form.Label2->isHidden());
  EXPECT_FALSE(form.BitBtn6->isEnabled());
  form.SpinEdit4->setValue(3);
  EXPECT_TRUE(form.Label2->isHidden());
  EXPECT_TRUE(form.BitBtn6->isEnabled());
}

TEST_F(CancellationShotsTest, AnOrderAndItsDelivery) {
  // Both kinds are stored because the window opens on kind 3 while its delivery can be of another
  // kind.
  saveShopDocuments(2, 0);
  saveShopDocuments(3, 0);
  TFormMergDoc form(3, 2026);
  form.SpinEdit3_nDdT->setValue(3);
  shoot(form, "TFormMergDoc");
  EXPECT_EQ(form.Label7->text(), QStringLiteral("Colorificio Verdi Mario"));
  EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("Elimina gli articoli consegnati"));
  // Choosing the other kind of delivery must relabel the number field at once.
  form.DeliveryChoice->button(1)->setChecked(true);
  EXPECT_EQ(form.Label6->text(), QStringLiteral("Fattura N."));
}

}  // namespace
