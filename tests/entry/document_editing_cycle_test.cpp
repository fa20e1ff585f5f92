// The editing cycle driven with scripted screens: saving, leaving, a failed save.
#include <QDir>
#include <optional>

#include "core/working_folders.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "editing_cycle_fixture.h"
#include "einvoice/einvoice_data.h"
#include "entry/courtesy_pdf_hook.h"
#include "entry/document_number_dialog.h"
#include "entry/editor_einvoice_hooks.h"
#include "posting/print_post_dialog.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "support/full_disk.h"

namespace {

using entry_testing::AddLine;
using entry_testing::AddLineThen;
using entry_testing::EditingCycleTest;

TEST_F(EditingCycleTest, ModifiedInvoiceSavedFromTheLinesOrTheHeaderReadsBackWithItsNewLine) {
  struct Case {
    const char* name;
    int lineCode;    // the line editor's close code after adding a line
    int headerCode;  // when the lines pass to the header first
  };
  for (const Case& c : {Case{"Salva on the lines", entry::kLinesSave, 0},
                        Case{"Dati Testata then Salva on the header", entry::kLinesHeader, entry::kHeaderSave}}) {
    SCOPED_TRACE(c.name);
    writeInvoice();
    lines.shown = header.shown = 0;
    lines.steps = {[&] {
      AddLine(QStringLiteral("DADO8"), 50);
      return c.lineCode;
    }};
    header.steps = {[&] { return c.headerCode; }};
    EXPECT_TRUE(modifyInvoice());
    EXPECT_EQ(storedLines(), (QStringList{QStringLiteral("VITE8=100"), QStringLiteral("DADO8=50")}));
    EXPECT_EQ(port.pendingAnswers(), 0);
  }
}

// The summary's and the statement's "Visualizza" give no first step: the document opens on its
// lines (or its header, as the kind's parameters say), never on nothing.
TEST_F(EditingCycleTest, ACallWithoutAFirstStepOpensTheLines) {
  writeInvoice();
  lines.steps = {AddLineThen(entry::kLinesSave)};
  use(1, 2026);
  documents::Doc().CurrentDocNumber = 1;
  EXPECT_TRUE(entry::RunDocumentEditor(1, 0, 0, {.modify = true, .numberKnown = true, .partyViewable = true}));
  EXPECT_EQ(lines.shown, 1);
  EXPECT_EQ(storedLines().size(), 2);
}

TEST_F(EditingCycleTest, LeavingWithChangesAsksAndNoLeavesEveryFileByteIdentical) {
  writeInvoice();
  const QMap<QString, QByteArray> before = invoiceFiles();
  lines.steps = {AddLineThen(entry::kLinesClose)};
  port.answerNext(2);  // "No" to "Vuoi salvare le modifiche"
  EXPECT_FALSE(modifyInvoice());
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().first().text.contains(QStringLiteral("Vuoi salvare le modifiche")));
  EXPECT_EQ(invoiceFiles(), before);
}

TEST_F(EditingCycleTest, LeavingWithChangesAndYesSaves) {
  writeInvoice();
  lines.steps = {AddLineThen(entry::kLinesClose)};
  port.answerNext(1);  // "Si"
  modifyInvoice();
  EXPECT_EQ(storedLines().size(), 2);
}

// The cycle opens a document only with the three master archives there, and each cycle starts
// the e-invoice send counter at 1.
// "Crea e allega PDF" of the FatturaPA form: the document is saved, its courtesy PDF made at once
// (here by a maker standing in for the print-and-post run) and the form comes back with it.
TEST_F(EditingCycleTest, CreaEAllegaPdfSavesMakesTheCopyAndReturnsToTheFormWithIt) {
  writeInvoice();
  const QMap<QString, QByteArray> before = invoiceFiles();
  QList<documents::DocumentRef> made;
  QStringList attached;
  entry::EditorEInvoiceHooks& hooks = entry::InstalledEditorEInvoiceHooks();
  const auto formStep = std::exchange(hooks.editorStep, [&](int& step, const QString& courtesyPdf) {
    attached << courtesyPdf;
    if (attached.size() > 1) {
      step += -10;  // "Chiudi"
      return entry::EditorEInvoiceOutcome{};
    }
    step += 10;  // "Crea e allega PDF": save, make the PDF, come back
    return entry::EditorEInvoiceOutcome{.nextStep = 4};
  });
  entry::InstallCourtesyPdfMaker([&](const documents::DocumentRef& document) {
    made << document;
    EXPECT_NE(invoiceFiles(), before) << "the copy is made of the document saved";
    return QStringLiteral("/tmp/Fattura 2026 1.pdf");
  });
  lines.steps = {AddLineThen(entry::kLinesEInvoice)};
  EXPECT_TRUE(modifyInvoice());
  hooks.editorStep = formStep;
  entry::InstallCourtesyPdfMaker(posting::MakeCourtesyPdf);
  EXPECT_EQ(storedLines().size(), 2);
  ASSERT_EQ(made.size(), 1);
  EXPECT_EQ(made[0].number, 1);
  EXPECT_EQ(made[0].year, 2026);
  EXPECT_EQ(attached, (QStringList{QString(), QStringLiteral("/tmp/Fattura 2026 1.pdf")}));
}

TEST_F(EditingCycleTest, AMissingMasterArchiveEndsTheCycleBeforeTheDocumentOpens) {
  writeInvoice();
  einvoice::EInvoicePage().SpinEdit_Inv = 3;
  lines.steps = {AddLineThen(entry::kLinesSave)};
  EXPECT_TRUE(modifyInvoice());
  EXPECT_EQ(einvoice::EInvoicePage().SpinEdit_Inv, 1);
  storage::FreeAllMasterArchives();
  QDir archives(core::WorkingFolders().ArchivesFolder.path());
  for (const QString& name : archives.entryList({QStringLiteral("FORNITOR*")}, QDir::Files, QDir::Name))
    ASSERT_TRUE(archives.remove(name));
  lines.shown = 0;
  EXPECT_FALSE(modifyInvoice());
  EXPECT_EQ(lines.shown, 0);
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral(" non trovato")));
}

TEST_F(EditingCycleTest, FailedSaveSaysSoAndReturnsToTheLinesWithTheData) {
  writeInvoice();
  const QMap<QString, QByteArray> before = invoiceFiles();
  std::optional<testing_support::FullDisk> full;
  int linesOnReturn = 0;
  lines.steps = {[&] {
                   AddLine(QStringLiteral("DADO8"), 50);
                   full.emplace(1);  // no file may grow or be rewritten past its first byte
                   return int(entry::kLinesSave);
                 },
                 [&] {
                   full.reset();
                   linesOnReturn = documents::CountDocumentLines();
                   return int(entry::kLinesClose);
                 }};
  port.answerNext(2);  // then leaving without saving
  EXPECT_FALSE(modifyInvoice());
  EXPECT_EQ(lines.shown, 2);
  EXPECT_EQ(linesOnReturn, 2);
  EXPECT_FALSE(port.messageTexts().isEmpty());
  EXPECT_EQ(invoiceFiles(), before);
}

// The number dialog opens with the page of its own help, to change a document or to insert one.
class HelpPageOfNumberWindow : public entry::DocumentNumberWindow {
 public:
  QStringList pages;
  void run(entry::DocumentNumberDialog& dialog) override { pages << dialog.helpPage(); }  // then "Annulla"
};

TEST_F(EditingCycleTest, TheNumberDialogShowsTheHelpOfChangingOrInsertingTheKind) {
  struct Case {
    int kind;
    bool modify;
    const char* page;
  };
  const Case cases[] = {{1, true, "vendite\\modifica_fatture.html"},     {1, false, "vendite\\ins_fatture.html"},
                        {2, true, "vendite\\modifica_ddt.html"},         {3, false, "vendite\\ins_ordine.html"},
                        {4, true, "vendite\\modifica_preventivi.html"},  {5, false, "acquisti\\ins_fat_ac.html"},
                        {6, true, "acquisti\\modifica_ddt_ac.html"},     {7, false, "acquisti\\ins_ordine_forn.html"},
                        {7, true, "acquisti\\modifica_ordine_forn.html"}};
  HelpPageOfNumberWindow window;
  entry::InstallDocumentNumberWindow(&window);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.modify ? " modifica" : " inserimento"));
    window.pages.clear();
    use(c.kind, 2026);
    EXPECT_FALSE(entry::RunDocumentEditor(c.kind, 3, 0, {.modify = c.modify, .partyViewable = true}));
    EXPECT_EQ(window.pages, QStringList{QString::fromLatin1(c.page)});
  }
  entry::InstallDocumentNumberWindow(nullptr);
  EXPECT_EQ(lines.shown, 0);
}

// The weights the totals show take the format of the articles' "Peso Unitario" field.
TEST_F(EditingCycleTest, TheCycleTakesTheWeightFormatOfTheArticlesArchive) {
  writeInvoice();
  storage::PArchivio articles = storage::ArticlesArchive();
  const int field = storage::GetPredefinedFieldNumber(articles, storage::kArtUnitWeight);
  ASSERT_GT(field, 0);
  articles->DatiCampi[field].NUMOK = 1;
  articles->DatiCampi[field].ARRNM = 16;
  documents::Pricing().WeightFormatCode = 13;
  lines.steps = {[] { return int(entry::kLinesClose); }};
  modifyInvoice();
  EXPECT_EQ(documents::Pricing().WeightFormatCode, 16);
}

}  // namespace
