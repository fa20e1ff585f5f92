// The record windows offscreen, filled as after a real sending and a real import.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_system_links.h"
#include "einvoice/forms/life_cycle_record_form.h"
#include "einvoice/forms/purchase_archiving_form.h"
#include "einvoice/life_cycle_window.h"
#include "einvoice/purchase_archiving_record.h"
#include "einvoice_fixture.h"
#include "support/form_shots.h"

namespace {

using namespace einvoice;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

class RecordWindowsShotsTest : public EInvoiceTest {
 protected:
  // NumDoc is set after UseElectronicInvoice(), which sets up the header. The archiving test finds
  // this 345 in the protocol box.
  static void setDocument(int kind, const QString& party) {
    UseElectronicInvoice({.kind = kind, .number = QStringLiteral("12"), .date = {2026, 3, 14}, .party = party});
    documents::DocHeader().NumDoc = 345;
  }
};

TEST_F(RecordWindowsShotsTest, LifeCycleRecordOfASentInvoice) {
  setDocument(documents::kSalesInvoice, QStringLiteral("Bianchi Forniture Industriali Srl"));
  PrepareLifeCycleRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(), documents::AlphanumericNumbering());
  LifeCycleRecord& r = LifeCycle().record;
  r.phase1Done = r.phase2Done = r.phase3Done = r.phase4Done = r.phase5Done = true;
  r.phase1Number = QStringLiteral("12");
  r.phase1Date = QStringLiteral("14/03/2026");
  r.phase1File = QStringLiteral("IT01234567890_00012.xml");
  r.phase2File = QStringLiteral("IT01234567890_00012.xml.p7m");
  r.phase2Date = QStringLiteral("14/03/2026");
  r.phase3Date = QStringLiteral("15/03/2026");
  r.phase3Channel = 0;
  r.rows[0] = {QStringLiteral("1"), QStringLiteral("16/03/2026"), QStringLiteral("3"),
               QStringLiteral("IT01234567890_00012_RC_001.xml"), QStringLiteral("RC - Ricevuta di consegna")};
  r.phase5File = QStringLiteral("Marca_00012.tsr");
  r.phase5Date = QStringLiteral("20/03/2026");
  // The text of the record as filled is the baseline that LifeCycleUnchanged() compares with. It
  // must be taken after the last field is set; taken earlier, an untouched window would count as
  // changed.
  LifeCycleWindow().stateTextAtShowing = LifeCycleWindowStateText(r);
  // The window shows the document it was opened on: an electronic invoice shows every phase.
  LifeCycleWindow().header = documents::DocHeader();
  // Built directly and never run modally, so the record, the baseline and the header must all be
  // in place before the constructor.
  TFormConXml form;
  EXPECT_EQ(form.ComboBox_Canale->currentIndex(), 0);
  EXPECT_EQ(form.Grid_Notifiche->item(0, 3)->text(), r.rows[0].file);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormConXml")));
  // An empty text means that no caption is cut off. It is checked again after scrolling, when
  // other controls are in view.
  EXPECT_EQ(CutTexts(form), "");
  // The notifications, scrolled to.
  form.ensureVisible(form.Button_AggiungiRiga);
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormConXml_Notifiche")));
  EXPECT_EQ(CutTexts(form), "");
  // A date picker beside the dates of phases 2 to 5.
  int pickers = 0;
  // Date pickers are recognised by their tooltip alone: a match adds 1, another button 0. Phase 1
  // has a date but no picker, hence 4.
  for (const QPushButton* b : form.findChildren<QPushButton*>())
    pickers += b->toolTip() == QStringLiteral("Consente l’inserimento facilitato della data");
  EXPECT_EQ(pickers, 4);
  // Reading the controls back with no edit must give the same record, or closing an untouched
  // window would ask to save.
  form.TakeRecord();
  EXPECT_TRUE(LifeCycleUnchanged());
  // Phase[4] is phase 5. One box cleared is enough for the record to count as changed.
  form.Phase[4].check->setChecked(false);
  form.TakeRecord();
  EXPECT_FALSE(LifeCycleUnchanged());
  // The sending date was 15/03/2026; the button replaces it with 14/03/2026, the document's own
  // date.
  form.Button_DataTrasmissione->click();
  EXPECT_EQ(form.Edit_Data3->text(), QStringLiteral("14/03/2026"));
}

TEST_F(RecordWindowsShotsTest, ArchivingRecordOfAReceivedInvoice) {
  setDocument(documents::kPurchaseInvoice, QStringLiteral("Carta e Imballaggi del Nord SpA"));
  const QString xml = writeFile(QStringLiteral("IT09876543210_0A1B2.xml"), "<FatturaElettronica/>");
  // The import is recorded first and the record prepared afterwards, so the window shows what the
  // import left: the XML/P7M box is ticked although the test never sets it. Only phase 3 is filled
  // by hand.
  RecordImportedPurchaseEInvoiceOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                   documents::AlphanumericNumbering(), xml, QString());
  PreparePurchaseArchivingRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                   documents::AlphanumericNumbering());
  PurchaseArchiving().record.phase3Done = true;
  PurchaseArchiving().record.phase3File = QStringLiteral("Marca_Acquisti_2026.tsr");
  PurchaseArchiving().record.phase3Date = QStringLiteral("31/03/2026");
  // Baseline for PurchaseArchivingUnchanged(), taken after phase 3 is filled and before the window
  // exists.
  PurchaseArchiving().stateTextAtShowing = PurchaseArchivingStateText(PurchaseArchiving().record);
  TFormAcqXml form;
  EXPECT_EQ(form.Edit_Protocollo->text(), QStringLiteral("345"));
  EXPECT_TRUE(form.CheckBox_XmlP7m->isChecked());
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormAcqXml")));
  EXPECT_EQ(CutTexts(form), "");
  // The controls are read back with no edit, so the record must still equal the baseline.
  form.TakeRecord();
  EXPECT_TRUE(PurchaseArchivingUnchanged());
}

}  // namespace
