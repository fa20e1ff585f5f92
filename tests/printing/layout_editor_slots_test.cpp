// The list of print models by kind and tags, and the layout slot a document prints with.
#include "printing/layout_editor_slots.h"

#include <QDir>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "printing/layout_editor_models.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace layout_editor_slots_test {

// Exercises two sides of choosing a print layout. One fixture fills the documents folder with
// named files and checks how the names are listed, sorted into kinds, filtered by tags and
// displayed. The other names the layout slots in the shared document parameters and checks which
// slot a document prints with, starting from the slot selected on the shared Modulo page and then
// applying the automatic rules. That page is loaded from the parameters, so the parameters are set
// first.
class LayoutModelsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    const QString folder = core::WorkingFolders().DocumentsFolder.path();
    QDir().mkpath(folder);
    // The odd capitals and the text file are deliberate: "DdT-vt.Pdp" and "fattura.pdp" must come
    // out as "Ddt-vt" and "Fattura", and "note.txt" must not be listed.
    for (const char* name : {"Fattura-im-cb.Pdp", "fattura.pdp", "Ricevuta.Pdp", "Preventivo.Pdp", "DdT-vt.Pdp",
                             "Ordine.Pdp", "note.txt"}) {
      // An empty stand-in: only the name counts here.
      ASSERT_TRUE(core::WriteFileBytes(folder + QLatin1Char('/') + QLatin1String(name), QByteArray()));
    }
  }
};

TEST_F(LayoutModelsTest, LayoutsAreListedByKindWithTheirTags) {
  const QStringList names = ListModelNames(core::WorkingFolders().DocumentsFolder.path());
  EXPECT_EQ(names, (QStringList{QStringLiteral("Ddt-vt"), QStringLiteral("Fattura"), QStringLiteral("Fattura-im-cb"),
                                QStringLiteral("Ordine"), QStringLiteral("Preventivo"), QStringLiteral("Ricevuta")}));
  // With no tags given, the whole kind passes the filter.
  EXPECT_EQ(FilterModels(names, ModelKind::Invoices, {}, false),
            (QStringList{QStringLiteral("Fattura"), QStringLiteral("Fattura-im-cb")}));
  // The tags are written with a hyphen on both sides, yet "-cb-" is also found at the very end of
  // a name, where no hyphen follows.
  EXPECT_TRUE(ModelHasTag(QStringLiteral("Fattura-im-cb"), QStringLiteral("-im-")));
  EXPECT_TRUE(ModelHasTag(QStringLiteral("Fattura-im-cb"), QStringLiteral("-cb-")));
  // "Ricevuta" belongs to none of the named kinds, so it falls to Others.
  EXPECT_EQ(FilterModels(names, ModelKind::Others, {}, false), QStringList{QStringLiteral("Ricevuta")});
  // The last argument turns the filter round: true drops the models that have the tag, false keeps
  // them alone.
  EXPECT_EQ(FilterModels(names, ModelKind::Invoices, {QStringLiteral("-cb-")}, true),
            QStringList{QStringLiteral("Fattura")});
  EXPECT_EQ(FilterModels(names, ModelKind::Invoices, {QStringLiteral("-cb-")}, false),
            QStringList{QStringLiteral("Fattura-im-cb")});
  // "Codice a Barre" comes first although "-im-" stands before "-cb-" in the name, so the
  // descriptions do not follow the order of the tags there.
  EXPECT_EQ(PresentTagDescriptions(FilterModels(names, ModelKind::Invoices, {}, false)),
            (QStringList{QStringLiteral("Codice a Barre"), QStringLiteral("Fattura Immediata")}));
  EXPECT_TRUE(PresentTagDescriptions(FilterModels(names, ModelKind::Others, {}, false)).isEmpty());
  EXPECT_EQ(TagOfDescription(QStringLiteral("Codice a Barre")), QStringLiteral("-cb-"));
  // The three blanks and what follows them are cut from the tagged name, while the untagged one
  // below stays whole.
  EXPECT_EQ(DisplayedModelName(QStringLiteral("Fattura-im   copia")), QStringLiteral("Fattura-im"));
  EXPECT_EQ(DisplayedModelName(QStringLiteral("Fattura   copia")), QStringLiteral("Fattura   copia"));
  // The flag outweighs the document kind: kind 1 with true gives Others. A kind without models of
  // its own, such as 30, gives Others too.
  EXPECT_EQ(DefaultModelKind(true, 1), ModelKind::Others);
  EXPECT_EQ(DefaultModelKind(false, 6), ModelKind::Transport);
  EXPECT_EQ(DefaultModelKind(false, 4), ModelKind::Quotes);
  EXPECT_EQ(DefaultModelKind(false, 30), ModelKind::Others);
}

class LayoutSlotsTest : public testing_support::DataFolderTest {
 protected:
  // Slot n is named "Modulo" and n, so an expected name tells at once which slot was taken. Both
  // automatic rules, invoice timing and withholding tax, are switched on before the page is
  // loaded.
  void SetUp() override {
    DataFolderTest::SetUp();
    documents::Doc().CurrentDocKind = 1;
    documents::DocumentParameters& p = documents::DocParams();
    for (int slot = 1; slot <= kLayoutSlots; ++slot) LayoutSlotName(slot) = QStringLiteral("Modulo%1").arg(slot);
    p.DocModule1Deferred2Immediate = true;
    p.DocModule6ForWithholding = true;
    p.DocManageWithholding = true;
    LoadModuloPage();
  }
};

TEST_F(LayoutSlotsTest, TheAutomaticSlotsFollowInvoiceTimingThenWithholding) {
  struct Case {
    int kind;
    int subKind;
    float withholding;
    int selected;
    bool disabled;
    int slot;
    int slotWithoutLayout6;  // slot 6 names no layout
  };
  // Timing is applied first, then withholding. In the second row slot 2 is selected, the deferred
  // invoice turns it into 1, and the 20 % withholding turns that into 6; with slot 6 unnamed the
  // result stays at 1.
  const Case cases[] = {
      {1, 11, 20, 1, false, 2, 2},  // an immediate invoice keeps slot 2 even with withholding tax
      {1, 10, 20, 2, false, 6, 1},  // a deferred invoice with withholding tax
      {1, 2, 0, 2, false, 1, 1},    // a deferred invoice
      {4, 0, 20, 3, false, 6, 3},   // a quote with withholding tax
      {1, 11, 20, 1, true, 1, 1},   // "Disabilita": exactly the selected slot
      {4, 0, 0, 3, false, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.subKind * 10 + c.selected);
    // The previous round ended by clearing slot 6, so its name is put back here.
    LayoutSlotName(6) = QStringLiteral("Modulo6");
    documents::Doc().CurrentDocKind = c.kind;
    LoadModuloPage();
    // The selection is set after LoadModuloPage, so that loading cannot replace the values of the
    // row under test.
    ModuloPage().selectedSlot = c.selected;
    ModuloPage().disableAutomatic = c.disabled;
    documents::DocHeader().TipoDocForn2 = quint8(c.subKind);
    documents::DocHeader().PercRitAcc = c.withholding;
    // Slot 0 asks for the document's own choice; the next test passes explicit slot numbers
    // instead.
    EXPECT_EQ(GetModuleLayoutName(0, false, false), QStringLiteral("Modulo%1").arg(c.slot));
    // With no withholding layout chosen, the slot it would otherwise take, never a blank one.
    LayoutSlotName(6).clear();
    EXPECT_EQ(GetModuleLayoutName(0, false, false), QStringLiteral("Modulo%1").arg(c.slotWithoutLayout6));
  }
}

TEST_F(LayoutSlotsTest, NamesVariantsAndTheExtraSlots) {
  LayoutSlotName(3).clear();
  // A slot without a name gives the blank layout "Vuoto". The last argument adds the extension,
  // the middle one the "_Pdf" ending.
  EXPECT_EQ(GetModuleLayoutName(3, false, true), QStringLiteral("Vuoto.Pdp"));
  EXPECT_EQ(GetModuleLayoutName(4, true, true), QStringLiteral("Modulo4_Pdf.Pdp"));
  // A number past the last slot still gives a layout, that of slot 6.
  EXPECT_EQ(GetModuleLayoutName(9, false, false), QStringLiteral("Modulo6"));
  EXPECT_EQ(GetPreviewLayoutName(4), QStringLiteral("Modulo4.Pdp")) << "no twin file on disk";
  // Slot n counts as bit n - 1: slots 1 and 6 make 1 + 32 = 33, and ExtraLayoutsOf takes the same
  // number apart.
  EXPECT_EQ(ExtraLayoutFlags({true, false, false, false, false, true}), 33);
  const std::array<bool, kLayoutSlots> slots = ExtraLayoutsOf(33);
  EXPECT_TRUE(slots[0]);
  EXPECT_TRUE(slots[5]);
  EXPECT_FALSE(slots[1]);
  EXPECT_EQ(DecoratedSlotDescription(1, QStringLiteral("Fattura")), QStringLiteral("(F.Differita) -> Fattura"));
  EXPECT_EQ(DecoratedSlotDescription(2, QString()), QStringLiteral("(Modulo Fattura Immediata)"));
  EXPECT_EQ(DecoratedSlotDescription(3, QStringLiteral("Copia")), QStringLiteral("Copia"));
  // Without the automatic choice slot 1 is no longer tied to deferred invoices, so its prefix
  // goes.
  ModuloPage().disableAutomatic = true;
  EXPECT_EQ(DecoratedSlotDescription(1, QStringLiteral("Fattura")), QStringLiteral("Fattura"));
}

TEST_F(LayoutSlotsTest, TheDefaultSlotAndExtrasAreSavedForTheKind) {
  ModuloPage().selectedSlot = 4;
  ModuloPage().extra = {true, false, false, false, false, true};
  std::array<QString, kLayoutSlots> names;
  for (int slot = 1; slot <= kLayoutSlots; ++slot) names[std::size_t(slot - 1)] = QStringLiteral("Scelto%1").arg(slot);
  ASSERT_TRUE(SaveDefaultLayoutSlot(names));
  // The parameters in memory are emptied, so the values checked below can only come from what was
  // saved.
  documents::DocParams() = documents::DocumentParameters{};
  documents::LoadCurrentDocumentParameters();
  EXPECT_EQ(documents::DocParams().DocPrintModuleSet, 33);
  EXPECT_EQ(documents::DocParams().DocDefaultPrintModule, 4);
  EXPECT_EQ(documents::DocParams().DocPrintModule4, QStringLiteral("Scelto4"));
  // Another kind's page does not choose for this one.
  documents::Doc().CurrentDocKind = 2;
  // The page still holds slot 4, chosen for kind 1. As the document is now of kind 2, the slot
  // comes from the parameters.
  documents::DocParams().DocDefaultPrintModule = 5;
  EXPECT_EQ(GetCurrentLayoutSlot(), 5);
}

}  // namespace layout_editor_slots_test
