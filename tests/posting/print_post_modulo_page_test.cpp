// The "Modulo" page of the print-and-post window offscreen, with six layouts of the invoice kind,
// and its picture.
#include "posting/forms/print_post_modulo_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "core/shipped_files.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog.h"
#include "printing/document_print_engine.h"
#include "printing/forms/form_leggi_pdp.h"
#include "printing/layout_editor_slots.h"
#include "printing/layout_questions.h"
#include "printing/print_run.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/modal_script.h"
#include "support/print_fixture.h"

using namespace posting;
using namespace printing;

namespace print_post_modulo_page_test {

// Drives the layout page of the print-and-post window with clicks and direct calls on a real form,
// then checks its labels, the layout list it opens and the parameters it saves. Each test starts
// from an invoice and a set of layouts stored for kind 1, calls SetUpPrintPost and builds the form
// from the same opening, in that order. The list of layouts is modal, so the steps taken inside it
// are scripted before the click that opens it. Several tests turn the session to a quote, to show
// that the page works on its own kind and leaves the session's parameters alone.
class ModuloPageTest : public testing_support::FormsTest {
 protected:
  // Gives each slot its own layout file and a description that carries the slot's number, so a
  // label shows which slot it came from: "Fattura 3" is described as "Modello 3".
  void SetUp() override {
    FormsTest::SetUp();
    ASSERT_TRUE(print_fixture::SaveInvoice(2));
    documents::DocumentParameters& p = documents::DocParams();
    // Ties slots 1 and 2 to deferred and immediate invoices, which puts the "(F.Differita)" and
    // "(F.Immediata)" prefixes on their labels and locks their edit boxes.
    p.DocModule1Deferred2Immediate = true;
    // Slots count from 1, while the page's arrays count from 0: slot 4 is Edit[3] and
    // CheckBox_St[3].
    for (int slot = 1; slot <= printing::kLayoutSlots; ++slot) {
      const QString name = QStringLiteral("Fattura %1").arg(slot);
      PdpLayoutState layout = print_fixture::TenLineLayout();
      layout.Description = QStringLiteral("Modello %1").arg(slot);
      print_fixture::WriteLayout(name + QStringLiteral(".Pdp"), layout);
      LayoutSlotName(slot) = name;
    }
    // Saved once the flag and all the names are in place. A page opened while the session holds
    // another kind takes them from this file.
    ASSERT_TRUE(documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1)));
  }
  // The window shown on its "Modulo" page.
  static TFormFattStModulo* ShowModuloPage(TFormFattSt& form) {
    // The cast is unchecked and relies on this page being the second tab. ShowPage fills the page
    // before it is brought to the front.
    auto* page = static_cast<TFormFattStModulo*>(form.PageControl1->widget(1));
    page->ShowPage();
    form.PageControl1->setCurrentWidget(page);
    form.show();
    return page;
  }
  // Finds the button by its caption and gives null when no button has it, which the callers check
  // before clicking.
  static QPushButton* BrowseButton(TFormFattStModulo& page) {
    for (QPushButton* b : page.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Sfoglia ...")) return b;
    return nullptr;
  }
};

// "Sfoglia ..." with the previews ticked opens the list on the window's own kind and previews the
// window's own invoice, whatever the editor showed last (a quote here): the invoices' layouts
// listed, "Fatture" chosen, and the preview the picture of invoice 7 (the window's) printed
// through the layout, not of invoice 8 (the last one).
TEST_F(ModuloPageTest, TheLayoutListIsForTheWindowsKindAndDocumentNotTheEditorsLast) {
  // Built with 5 where the set-up uses 2, so that invoice 8 prints differently from invoice 7. The
  // picture can then tell which of the two was previewed.
  print_fixture::MakeInvoice(5);
  documents::Doc().CurrentDocNumber = 8;
  documents::PrepareNewDocumentKey();
  ASSERT_TRUE(documents::SaveCurrentDocument(false));
  documents::UpdateLastDocumentNumber();
  printing::InstallModelListForm();
  const PrintPostOpening opening{.kind = 1, .number = 7, .purpose = PrintPurpose::Print, .year = 2026};
  SetUpPrintPost(opening);
  TFormFattSt form(opening);
  TFormFattStModulo* page = ShowModuloPage(form);
  // Changed after the form is built, so the list must take its kind from the window's opening and
  // not from the current document.
  documents::Doc().CurrentDocKind = 4;  // the editor last on a quote
  // A click toggles, so it is made only when the box is unticked. It lands near the left edge
  // because a check box reacts over its mark and label, and the middle of a wide one may miss
  // both.
  if (!page->CheckBox11->isChecked()) QTest::mouseClick(page->CheckBox11, Qt::LeftButton, {}, QPoint(6, 6));
  QString kindChosen, previewed;
  QStringList listed;
  QImage preview;
  // The click on the browse button does not return while the list is open, so this step has to be
  // ready beforehand. It returns false for any other window and true once the list has been dealt
  // with.
  testing_support::ModalScript script({[&](QWidget* modal) {
    auto* list = dynamic_cast<printing::TFormLeggiPdp*>(modal);
    if (!list) return false;
    for (QRadioButton* kind : list->KindButtons)
      if (kind->isChecked()) kindChosen = kind->text();
    for (int row = 0; row < list->ListBox1->count(); ++row) listed.append(list->ListBox1->item(row)->text());
    previewed = list->CurrentName();
    // Copied because the preview bitmap is shared and is drawn again by the prints made for
    // comparison below.
    preview = printing::PreviewBitmap().copy();
    // Closes the list; until then the click that opened it stays blocked.
    QTest::mouseClick(list->ButtonAnnulla, Qt::LeftButton);
    return true;
  }});
  script.start();
  QPushButton* browse = BrowseButton(*page);
  ASSERT_NE(browse, nullptr);
  QTest::mouseClick(browse, Qt::LeftButton);
  ASSERT_EQ(script.done(), 1u);
  EXPECT_EQ(kindChosen, documents::GetDocumentKindShortPluralName(1));
  EXPECT_TRUE(listed.contains(QStringLiteral("Fattura 1"))) << listed.join(u',').toStdString();

  // Prints a stored invoice of 2026 through the layout the list had previewed and returns its
  // thumbnail. An invoice that cannot be read fails the check and gives a null image. The
  // thumbnail flag is shared by all printing, so it is put back right after the print.
  const auto printed = [&previewed](int number) {
    const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, number});
    EXPECT_TRUE(read.document.has_value()) << number;
    if (!read.document) return QImage();
    printing::PrintRun().PreviewThumbnail = true;
    const printing::DocumentPrintRequest request{
        .layoutName = QFileInfo(printing::LayoutFilePath(previewed)).fileName(), .showMessages = false};
    EXPECT_EQ(printing::PrintDocumentWithLayout(*read.document, request), printing::PrintOutcome::Printed);
    printing::PrintRun().PreviewThumbnail = false;
    return printing::PreviewBitmap().copy();
  };
  ASSERT_FALSE(preview.isNull());
  const QImage seventh = printed(7), eighth = printed(8);
  // If the two pictures were equal, matching the first would not show which invoice was previewed.
  ASSERT_NE(seventh, eighth) << "the two invoices print apart";
  EXPECT_EQ(preview, seventh);
}

// The two preview boxes open ticked at every opening: unticked, then the window left with Escape,
// the window opened again shows them ticked, and the layout previewed is the "_Pdf" twin again.
TEST_F(ModuloPageTest, ThePreviewBoxesUntickedThenLeftWithEscapeOpenTickedAgain) {
  print_fixture::WriteLayout(QStringLiteral("Fattura 1_Pdf.Pdp"), print_fixture::TenLineLayout());
  const PrintPostOpening opening{.kind = 1, .number = 2, .purpose = PrintPurpose::Print, .year = 2026};
  // The first pass leaves both boxes unticked. The second builds the state and the form anew and
  // would find them unticked if the choice were kept anywhere.
  for (int opened = 1; opened <= 2; ++opened) {
    SCOPED_TRACE(opened);
    SetUpPrintPost(opening);
    TFormFattSt form(opening);
    auto* page = static_cast<TFormFattStModulo*>(form.PageControl1->widget(1));
    form.PageControl1->setCurrentWidget(page);
    form.show();
    // The window must be on screen before the clicks and the key are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(page->CheckBox11->isChecked()) << "Utilizza anteprima in Sfoglia...";
    EXPECT_TRUE(page->CheckBox3->isChecked()) << "Visualizza in anteprima la versione Pdf del modulo";
    EXPECT_EQ(printing::GetPreviewLayoutName(1), QStringLiteral("Fattura 1_Pdf.Pdp"));
    for (QCheckBox* box : {page->CheckBox11, page->CheckBox3})
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    ASSERT_FALSE(page->CheckBox3->isChecked());
    // With the box unticked the preview goes back from the "_Pdf" twin to the plain layout,
    // without the page being saved or closed.
    EXPECT_EQ(printing::GetPreviewLayoutName(1), QStringLiteral("Fattura 1.Pdp")) << "the box acts at once";
    // Goes to the widget with the focus, as a typed key would, or to the form itself when none has
    // it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  }
}

// The list of layouts opens where the user last left it, closed by "Annulla" or by a choice; left
// with its preview enlarged (the window maximized for it) it keeps the place it had before.
TEST_F(ModuloPageTest, TheLayoutListOpensWhereTheUserLeftIt) {
  printing::InstallModelListForm();
  const PrintPostOpening opening{.kind = 1, .number = 2, .purpose = PrintPurpose::Print, .year = 2026};
  SetUpPrintPost(opening);
  TFormFattSt form(opening);
  TFormFattStModulo* page = ShowModuloPage(form);
  QPushButton* browse = BrowseButton(*page);
  ASSERT_NE(browse, nullptr);
  // Opens the list, hands it to `act`, and gives back where it opened.
  const auto openList = [&](const std::function<void(TFormLeggiPdp&)>& act) {
    QRect opened;
    testing_support::ModalScript script({[&](QWidget* modal) {
      auto* list = dynamic_cast<TFormLeggiPdp*>(modal);
      if (!list) return false;
      // Read before the action runs, since the action may move or enlarge the window.
      opened = list->geometry();
      act(*list);
      return true;
    }});
    script.start();
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(script.done(), 1u);
    return opened;
  };
  const QRect left(40, 50, 700, 500);
  struct Case {
    const char* closing;
    bool enlarged;
    // A pointer to a member, because the table is written before any list exists; each opening
    // applies it to its own list.
    QPushButton* TFormLeggiPdp::*button;
  };
  for (const Case& c :
       {Case{"Annulla", false, &TFormLeggiPdp::ButtonAnnulla}, Case{"OK", false, &TFormLeggiPdp::ButtonOk},
        Case{"Annulla, preview enlarged", true, &TFormLeggiPdp::ButtonAnnulla}}) {
    SCOPED_TRACE(c.closing);
    // Opened and cancelled untouched, only to learn the place remembered so far.
    const QRect before = openList([](TFormLeggiPdp& list) { QTest::mouseClick(list.ButtonAnnulla, Qt::LeftButton); });
    // The "OK" case is shifted by 10, to x 50, so that it cannot pass on the place left by the
    // "Annulla" case at x 40. The enlarged case then moves to 40 again but must reopen at 50, the
    // place kept from "OK".
    const QRect moved = left.translated(c.button == &TFormLeggiPdp::ButtonOk ? 10 : 0, 0);
    openList([&](TFormLeggiPdp& list) {
      list.setGeometry(moved);
      if (c.enlarged) QTest::mouseClick(list.ButtonIngrandisci, Qt::LeftButton);
      QTest::mouseClick(list.*c.button, Qt::LeftButton);
      EXPECT_FALSE(list.isVisible());
    });
    EXPECT_EQ(openList([](TFormLeggiPdp& list) { QTest::mouseClick(list.ButtonAnnulla, Qt::LeftButton); }),
              c.enlarged ? before : moved);
  }
}

TEST_F(ModuloPageTest, SelectingASlotAndSavingItWithTwoExtraSlots) {
  const PrintPostOpening opening{.kind = 1, .purpose = PrintPurpose::Print};
  SetUpPrintPost(opening);
  TFormFattSt form(opening);
  ASSERT_EQ(form.PageControl1->tabText(1), QStringLiteral("Modulo"));
  auto* page = static_cast<TFormFattStModulo*>(form.PageControl1->widget(1));
  page->ShowPage();
  EXPECT_EQ(page->Label[0]->text(), QStringLiteral("(F.Differita) -> Modello 1"));
  EXPECT_EQ(page->Label[2]->text(), QStringLiteral("Modello 3"));
  EXPECT_FALSE(page->Edit[0]->isEnabled()) << "slots 1 and 2 are chosen by the invoice timing";
  page->CheckBox5->setChecked(true);
  EXPECT_TRUE(page->Edit[0]->isEnabled());
  page->CheckBox_St[1]->setChecked(true);
  // Choosing a slot as the default clears the extra slots ticked before, here slot 2, and unticks
  // CheckBox5. The chosen slot's own box is hidden, as it cannot be an extra to itself.
  page->SelectSlot(4);
  EXPECT_FALSE(page->CheckBox_St[1]->isChecked());
  EXPECT_FALSE(page->CheckBox5->isChecked());
  // Asked as hidden and not as visible, because the form has not been shown yet and no child of it
  // would count as visible.
  EXPECT_TRUE(page->CheckBox_St[3]->isHidden());
  EXPECT_FALSE(page->CheckBox_St[0]->isHidden());
  page->CheckBox_St[0]->setChecked(true);
  page->CheckBox_St[5]->setChecked(true);
  page->DefaultClick();
  // Loads the parameters again, so the values checked are those written by the click and not those
  // in memory.
  documents::LoadCurrentDocumentParameters();
  // One bit per extra slot, starting from slot 1: slots 1 and 6 give 1 + 32 = 33. The default,
  // slot 4, is kept apart and has no bit here.
  EXPECT_EQ(documents::DocParams().DocPrintModuleSet, 33);
  EXPECT_EQ(documents::DocParams().DocDefaultPrintModule, 4);
  // Called with 0, it answers with the layout of the default slot.
  EXPECT_EQ(GetModuleLayoutName(0, false, true), QStringLiteral("Fattura 4.Pdp"));
  form.PageControl1->setCurrentWidget(page);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormFattSt_ModuloSlots")));
}

// The long descriptions of the shipped layouts (the agent's, the studio's), decorated by the
// invoice timing in slots 1 and 2, show whole, each label keeping its layout's name as its hint.
TEST_F(ModuloPageTest, TheShippedLayoutsLongDescriptionsShowWhole) {
  struct Shipped {
    int slot;
    const char* file;
    const char* name;
  };
  // Slot 6 repeats the layout of slot 1. In slots 1 and 2 the timing prefix comes on top of the
  // description, which makes those labels longer still.
  const Shipped shipped[] = {{1, "examples/Arch_24/Fattura Agente.Pdp", "Fattura Agente"},
                             {2, "ArchDef/Studio/Ritenuta_Acc.Pdp", "Ritenuta_Acc"},
                             {6, "examples/Arch_24/Fattura Agente.Pdp", "Fattura Agente"}};
  for (const Shipped& s : shipped) {
    const QString from = core::FindShippedFile(QString::fromUtf8(s.file));
    ASSERT_FALSE(from.isEmpty()) << s.file;
    const QString to = LayoutFilePath(QString::fromUtf8(s.name));
    // The layout used twice is copied the first time only; for slot 6 the file is already there.
    ASSERT_TRUE(QFileInfo::exists(to) || core::CopyWholeFile(from, to));
    LayoutSlotName(s.slot) = QString::fromUtf8(s.name);
  }
  ASSERT_TRUE(documents::SaveDocumentParameters(documents::GetDocumentParametersFileName(1)));
  const PrintPostOpening opening{.kind = 1, .purpose = PrintPurpose::Print};
  SetUpPrintPost(opening);
  TFormFattSt form(opening);
  form.PageControl1->setCurrentIndex(1);
  auto* page = static_cast<TFormFattStModulo*>(form.PageControl1->widget(1));
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormFattSt_ModuloDescrizioniLunghe")));
  EXPECT_EQ(page->Label[0]->text(), QStringLiteral("(F.Differita) -> Fattura di provvigioni con ritenuta d'acconto e "
                                                   "contributo Enasarco trattenuti dalla mandante"));
  EXPECT_EQ(page->Label[1]->text(),
            QStringLiteral("(F.Immediata) -> Fattura con ritenuta d'acconto e contributo integrativo"));
  EXPECT_EQ(page->Label[0]->toolTip(), QStringLiteral("Fattura Agente"));
  // An empty result means that no text was found cut.
  EXPECT_EQ(testing_support::CutTexts(form), "");
  EXPECT_EQ(testing_support::LayoutDefects(form), "");
}

// Opened on the invoices while the session edits a quote: the page shows the invoices' layouts
// and saves the chosen slot as their default, in their file; the quote's parameters stay.
TEST_F(ModuloPageTest, ThePageOfAnotherKindSavesThatKindsDefault) {
  documents::Doc().CurrentDocKind = 4;
  documents::SetCurrentSeriesIndex(0);
  documents::LoadCurrentDocumentParameters();
  // Changed in memory and not saved, so loading the quote's parameters again at any point would
  // lose this name and fail the check at the end.
  documents::DocParams().DocParamName = QStringLiteral("Preventivo in modifica");
  const QString quoteFile = documents::DocParams().DocParamFileName;
  const QString quoteSlot = LayoutSlotName(4);
  const PrintPostOpening opening{.kind = 1, .purpose = PrintPurpose::Print};
  SetUpPrintPost(opening);
  TFormFattSt form(opening);
  auto* page = static_cast<TFormFattStModulo*>(form.PageControl1->widget(1));
  page->ShowPage();
  EXPECT_EQ(page->Edit[3]->text(), QStringLiteral("Fattura 4"));
  EXPECT_EQ(page->Label[0]->text(), QStringLiteral("(F.Differita) -> Modello 1"));
  page->SelectSlot(4);
  page->DefaultClick();
  // Read from the stored parameters of kind 1, series 0, leaving the session on the quote. The
  // checks after it confirm that kind, file, name and slot 4 are still the quote's.
  EXPECT_EQ(documents::ReadDocumentParametersOf(1, 0).DocDefaultPrintModule, 4);
  EXPECT_EQ(documents::Doc().CurrentDocKind, 4);
  EXPECT_EQ(documents::DocParams().DocParamFileName, quoteFile);
  EXPECT_EQ(documents::DocParams().DocParamName, QStringLiteral("Preventivo in modifica"));
  EXPECT_EQ(LayoutSlotName(4), quoteSlot);
}

}  // namespace print_post_modulo_page_test
