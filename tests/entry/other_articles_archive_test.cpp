// The other archive of articles of the line editor: opening one of articles type from the archives
// folder (the master archives, other folders, missing archives and archives of another type
// refused), searching it and placing the chosen articles read in its own layout, the codes the
// articles archive also holds reported, and both commands through the editor's command table.
#include "entry/other_articles_archive.h"

#include <gtest/gtest.h>

#include "core/custom_parameters.h"
#include "documents/line_pricing.h"
#include "entry/forms/line_editor_commands.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor.h"
#include "line_grid_fixture.h"
#include "masters/line_article_price.h"
#include "masters/search.h"
#include "masters/search_dialog.h"
#include "masters/search_state.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/field_access.h"
#include "storage/record_layout.h"

namespace {

using namespace entry;
using entry_testing::GridArticleField;

// A supplier's catalogue laid out otherwise than the articles archive: a note first, the
// description before the code, no barcode.
const GridArticleField kCatalogueFields[] = {
    {"Note", 12, -1}, {"Descrizione", 40, -1}, {"Codice Articolo", 10, -1}, {"Unità di Misura", 4, -1},
    {"IVA", 5, 14},   {"Prezzo 1", 10, 12},    {"Costo Ultimo", 10, 24},
};

// The search dialog of the tests: it takes the elements of the given codes and records how it was
// opened.
struct ChoosingSearchDialog : masters::SearchDialog {
  QStringList codes;
  QStringList captions;
  QList<bool> multiple;
  // Stands in for the user's choice: it marks elements in the search state and returns at once, so
  // a search runs through without a window. An empty caption list afterwards proves that the
  // search never got as far as the dialog.
  void runModal() override {
    masters::SearchState& s = masters::Search();
    captions << s.controls.caption;
    multiple << s.multipleAllowed;
    // The walk follows the archive's own list, so the chosen articles come out in archive order,
    // whatever the order of the codes. The mark is written on every element, which also takes away
    // the marks of an earlier search.
    for (storage::PuntElem e = s.archive->PE; e != nullptr; e = e->Psucc) {
      e->ValidoSel = codes.contains(storage::GetElementPredefinedFieldValue(s.archive, e, 1));
      // The current element becomes the first one chosen, unless the search already had one.
      if (e->ValidoSel && s.archive->PElemtr == nullptr) s.archive->PElemtr = e;
    }
    // The dialog counts as confirmed even when no code matched.
    s.confirmed = true;
  }
};

// Each test starts with a shop document in the editor and an articles-type archive CATALOGO on
// disk but not opened. It shares the codes TRP-18 and SIL-TR with the shop's own articles archive,
// while FRS-10 is found in the catalogue only.
class OtherArticlesArchiveTest : public entry_testing::LineGridTest {
 protected:
  void SetUp() override {
    LineGridTest::SetUp();
    startShopDocument(150);
    core::Customisation().FileDialogsEnabled = true;  // the system's file dialog, answered by the port
    writeCatalogue(QStringLiteral("CATALOGO"), true);
    // The search keeps a pointer to a member of this fixture, so TearDown has to take it out
    // before the fixture is destroyed.
    masters::InstallSearchDialog(&dialog);
  }
  void TearDown() override {
    masters::InstallSearchDialog(nullptr);
    LineGridTest::TearDown();
  }
  // Note, description, code, unit, VAT, price, last cost; of articles type when asked.
  void writeCatalogue(const QString& name, bool articlesType) {
    // The values of each row follow the order of kCatalogueFields, not that of the articles
    // archive. Reading them with the wrong layout would put the note where another field belongs,
    // which the placing tests would notice.
    writeArticleArchive(name,
                        {{"listino 2027", "Fresa per legno 10 mm", "FRS-10", "pz", "22", "14,80", "9,10"},
                         {"", "Trapano avvitatore 18V compatto", "TRP-18", "pz", "22", "119,00", "80,00"},
                         {"", "Silicone neutro 300 ml", "SIL-TR", "pz", "22", "4,90", "2,40"},
                         {"", "Nastro americano 50 m", "NST-50", "rot", "22", "6,30", "3,20"}},
                        kCatalogueFields, 12);
    storage::RecArchivio options;
    options.TipoArc7 = storage::APersonale78;
    options.NOME_ARCH7 = name;
    // This flag alone decides whether the archive may be opened as the other one: RUBRICA is
    // written with the same fields and rows but without it, and is refused.
    options.DAT.TipoArchArticoliOk = articlesType;
    options.DAT.NomeFArchivio7 = QStringLiteral("Catalogo Ferramenta Nord");
    options.DAT.NomeElemento1s = QStringLiteral("Articolo");
    ASSERT_TRUE(storage::SaveAllArchiveOptions(&options));
  }
  // The answer of the file dialog is queued before the command asks for it. A name starting with a
  // slash is passed as it stands, to try a file outside the data folder; others are taken inside
  // it.
  bool open(const QString& chosen) {
    port.chooseNextFile(chosen.startsWith(u'/') ? chosen : pathOf(chosen));
    return OpenOtherArticlesArchive();
  }
  ChoosingSearchDialog dialog;
};

TEST_F(OtherArticlesArchiveTest, TheChosenArticlesArePlacedAsTheOtherArchiveHoldsThem) {
  // The recent search texts of the master archives (articles, kind 6) outlive the load.
  auto& recent = storage::S().RecentSearchTexts;
  recent[0] = QStringLiteral("TRAPANO");
  recent[3 * storage::kSearchTextsPerGroup] = QStringLiteral("ROSSI");
  // A real copy, since plain auto drops the reference. With a reference the later comparison would
  // set the texts against themselves and always pass.
  const auto recentBefore = recent;
  // The file is chosen in lower case, yet the archive opens under its name CATALOGO.
  ASSERT_TRUE(open(QStringLiteral("catalogo.A1K")));
  EXPECT_TRUE(recent == recentBefore);
  const storage::PArchivio other = OpenedOtherArticlesArchive();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->NOME_ARCH7, QStringLiteral("CATALOGO"));
  EXPECT_NE(other, storage::ArticlesArchive());
  EXPECT_NE(other, storage::ContactsArchive());
  EXPECT_EQ(storage::S().ContactsArchiveName, QStringLiteral("CONTATTI")) << "the fourth archive stays";

  dialog.codes = {QStringLiteral("FRS-10"), QStringLiteral("NST-50")};
  // The result is the starting row plus the articles placed: 1 + 2 = 3.
  EXPECT_EQ(SearchOtherArchive(EditorLines(), 1, {}), 3) << "the row after the placed ones";

  // The caption is built from the options saved with the archive, the element name "Articolo" and
  // the archive's title. The title's later words lose their capitals here.
  EXPECT_EQ(dialog.captions.join(u'|').toStdString(), "Articolo da importare dall'archivio Catalogo ferramenta nord");
  EXPECT_EQ(dialog.multiple, QList<bool>{true});
  struct Row {
    const char* code;
    const char* description;
    const char* unit;
    double price;
  };
  const Row rows[] = {{"FRS-10", "Fresa per legno 10 mm", "pz", 14.80},
                      {"NST-50", "Nastro americano 50 m", "rot", 6.30}};
  // Grid rows count from 1 and the array from 0, hence the r - 1.
  for (int r = 1; r <= 2; ++r) {
    SCOPED_TRACE(r);
    const Row& expected = rows[r - 1];
    EXPECT_EQ(cell(kFieldCode, r), QString::fromUtf8(expected.code));
    EXPECT_EQ(cell(kFieldDescription, r), QString::fromUtf8(expected.description));
    EXPECT_EQ(cell(kFieldUnit, r), QString::fromUtf8(expected.unit));
    // The cell holds formatted text, so it is turned back into a number with the document's own
    // price format before comparing.
    EXPECT_DOUBLE_EQ(core::TextToFloatDef0(cell(kFieldPrice, r), documents::GetPriceFormatCode()), expected.price);
  }
  // Row 3 is where the next article would go, and it must still be empty.
  EXPECT_TRUE(cell(kFieldCode, 3).isEmpty());
  EXPECT_TRUE(port.messageTexts().isEmpty());
  // Afterwards the articles archive is the shop's own again, with no article of the other current.
  EXPECT_EQ(storage::ArticlesArchive()->NOME_ARCH7, QStringLiteral("ARTICOLI"));
  EXPECT_FALSE(masters::LineArticlePrice().ArticleIsCurrent);
}

TEST_F(OtherArticlesArchiveTest, CodesTheArticlesArchiveAlsoHoldsAreReportedAfterPlacing) {
  ASSERT_TRUE(open(QStringLiteral("CATALOGO.A1K")));
  dialog.codes = {QStringLiteral("TRP-18"), QStringLiteral("FRS-10"), QStringLiteral("SIL-TR")};
  // Placing can start at any row: three articles from row 2 fill rows 2 to 4 and give 5. TRP-18 is
  // asked for first but lands second, after FRS-10.
  EXPECT_EQ(SearchOtherArchive(EditorLines(), 2, {}), 5);
  // In the other archive's order, with its own price, not the articles archive's 129,90 for the
  // same code.
  EXPECT_EQ(cell(kFieldCode, 2), QStringLiteral("FRS-10"));
  EXPECT_EQ(cell(kFieldCode, 3), QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldDescription, 3), QStringLiteral("Trapano avvitatore 18V compatto"));
  EXPECT_DOUBLE_EQ(core::TextToFloatDef0(cell(kFieldPrice, 3), documents::GetPriceFormatCode()), 119.0);
  EXPECT_EQ(cell(kFieldCode, 4), QStringLiteral("SIL-TR"));
  // Duplicates are reported together in one message after placing, and do not stop their rows from
  // being filled. FRS-10 is missing from it because the shop's archive does not hold that code.
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Attenzione. Codice Articolo duplicato: \"TRP-18\"  \"SIL-TR\"  ")});
}

TEST_F(OtherArticlesArchiveTest, AnArchiveThatCannotBeTheOtherIsRefusedAndTheOpenOneStays) {
  writeCatalogue(QStringLiteral("RUBRICA"), false);
  struct Case {
    QString chosen;
    QString message;  // the start of the one error shown
  };
  const Case cases[] = {
      {QStringLiteral("/altrove/CATALOGO.A1K"), QStringLiteral("Errore: L'archivio deve essere nella cartella: \"")},
      {QStringLiteral("articoli.A1K"), QStringLiteral("Errore: Non è possibile selezionare l'archivio Articoli")},
      {QStringLiteral("CLIENTI.A1K"), QStringLiteral("Errore: Non è possibile selezionare l'archivio Clienti")},
      {QStringLiteral("NESSUNO.A1K"), QStringLiteral("Errore: Archivio non trovato [NESSUNO]")},
      {QStringLiteral("RUBRICA.A1K"), QStringLiteral("Errore: L'archivio RUBRICA non è un archivio di tipo Articoli")},
  };
  // The refusals run twice, first with no other archive open and then with CATALOGO open, because
  // a refused choice must leave either state as it was.
  for (const bool catalogueOpen : {false, true}) {
    if (catalogueOpen) {
      ASSERT_TRUE(open(QStringLiteral("CATALOGO.A1K")));
    }
    const storage::PArchivio before = OpenedOtherArticlesArchive();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.chosen.toStdString());
      // Clearing the port first lets every case expect exactly one message of its own. It comes
      // before open, which queues the next answer.
      port.clear();
      EXPECT_FALSE(open(c.chosen));
      ASSERT_EQ(port.messageTexts().size(), 1);
      EXPECT_TRUE(port.messageTexts()[0].startsWith(c.message)) << port.messageTexts()[0].toStdString();
      EXPECT_EQ(OpenedOtherArticlesArchive(), before);
    }
  }
  // With none open, a refusal at the search's own choice places nothing.
  OtherArticlesArchive() = {};
  port.clear();
  port.chooseNextFile(pathOf(QStringLiteral("RUBRICA.A1K")));
  // With no archive open the search asks for a file itself. The choice is refused, so it gives
  // back the row it was given and the dialog is never run.
  EXPECT_EQ(SearchOtherArchive(EditorLines(), 1, {}), 1);
  EXPECT_TRUE(dialog.captions.isEmpty());
  EXPECT_TRUE(cell(kFieldCode, 1).isEmpty());
  EXPECT_EQ(storage::S().ContactsArchiveName, QStringLiteral("CONTATTI"));
}

TEST_F(OtherArticlesArchiveTest, NothingIsSearchedInADocumentThatCannotBeChanged) {
  ASSERT_TRUE(open(QStringLiteral("CATALOGO.A1K")));
  // The archive is open and the article exists, so the locked document is the only thing that can
  // stop the search. The returned row stays 1.
  HeaderEditor().DocumentEditable = false;
  dialog.codes = {QStringLiteral("FRS-10")};
  EXPECT_EQ(SearchOtherArchive(EditorLines(), 1, {}), 1);
  EXPECT_TRUE(dialog.captions.isEmpty());
  EXPECT_TRUE(cell(kFieldCode, 1).isEmpty());
}

TEST_F(OtherArticlesArchiveTest, AnArchiveOfAnotherCompanysFolderIsLetGo) {
  ASSERT_TRUE(open(QStringLiteral("CATALOGO.A1K")));
  dialog.codes = {QStringLiteral("FRS-10")};
  SearchOtherArchive(EditorLines(), 1, {});
  // This makes sure that the search really points into the other archive. Otherwise the null check
  // further down would prove nothing.
  ASSERT_EQ(masters::Search().archive, OpenedOtherArticlesArchive());
  const QString company = dataFolder();
  core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(company + QStringLiteral("altra_ditta/"));
  // Asking for the open archive after the folder has changed answers null. The search state is
  // checked only after this call, and must not keep a pointer or a result order into the released
  // archive.
  EXPECT_EQ(OpenedOtherArticlesArchive(), nullptr);
  // The search keeps nothing of the archive let go.
  EXPECT_EQ(masters::Search().archive, nullptr);
  EXPECT_TRUE(masters::Search().grid.resultOrder.empty());
  // Going back to the first folder does not bring the archive back.
  core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(company);
  EXPECT_EQ(OpenedOtherArticlesArchive(), nullptr) << "opened again only when asked";
}

TEST_F(OtherArticlesArchiveTest, BothCommandsRunFromTheEditorsMenuAndToolbar) {
  PrepareLineEditorForCurrentDocument();
  TFormMfat3& form = LineEditorForm();
  form.ShowPreparedDocument();
  // The commands are made visible and enabled in the editor's setup, then handed to the form by
  // ApplyControlStates, so the test does not depend on what the preparation decided for them.
  for (const char* name : {"Articoli1", "ApriAltroArchivio1", "RicercaAltroArchivio1", "ToolButton_Altro"}) {
    ControlState& s = LineEditorSetup().Controls[QLatin1String(name)];
    s.visible = true;
    s.enabled = true;
  }
  form.ApplyControlStates();
  // The search places its articles from the cursor's row, so the cursor is set on row 1 first.
  form.SetCursor(EditorColumnOf(kFieldCode), 1);

  port.chooseNextFile(pathOf(QStringLiteral("CATALOGO.A1K")));
  RunLineEditorCommand(form, QStringLiteral("ApriAltroArchivio1"));
  ASSERT_NE(OpenedOtherArticlesArchive(), nullptr);

  dialog.codes = {QStringLiteral("FRS-10")};
  RunLineEditorCommand(form, QStringLiteral("ToolButton_Altro"));
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("FRS-10"));
  // The cursor moves to the row the search returned, so the next search goes on at row 2 without
  // being told.
  EXPECT_EQ(form.CurrentRow(), 2);
  dialog.codes = {QStringLiteral("NST-50")};
  RunLineEditorCommand(form, QStringLiteral("RicercaAltroArchivio1"));
  EXPECT_EQ(cell(kFieldCode, 2), QStringLiteral("NST-50"));
  EXPECT_EQ(form.CurrentRow(), 3);
  // The toolbar button and the menu item log the same routine, so two searches give two equal
  // entries.
  EXPECT_EQ(LineEditorCommandLog().Log,
            (QStringList{QStringLiteral("OpenOtherArticlesArchive"), QStringLiteral("SearchOtherArchive"),
                         QStringLiteral("SearchOtherArchive")}));
  for (const char* routine : {"OpenOtherArticlesArchive", "SearchOtherArchive"})
    EXPECT_FALSE(CommandsAwaitingRoutines().contains(QLatin1String(routine))) << routine;
}

}  // namespace
