// The line editor's commands: every menu item, tool and button of the table is on the window
// and reaches its routine, the keys sit on their items, the close codes and save modes, the
// services of the subsystems not built yet, and the window's own rules (showing, row moving,
// close box, the administrator asked once).
#include "entry/forms/line_editor_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <optional>

#include "accounts/cash_book_windows.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/grid_column_widths.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/line_pricing.h"
#include "entry/document_analysis.h"
#include "entry/document_editing_cycle.h"
#include "entry/forms/assign_total_form.h"
#include "entry/forms/document_analysis_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/forms/multiple_column_fill_form.h"
#include "entry/line_editor.h"
#include "entry/line_editor_form_rules.h"
#include "entry/line_editor_totals.h"
#include "entry/line_grid_articles.h"
#include "entry/linked_files.h"
#include "line_grid_fixture.h"
#include "masters/customer_price_list.h"
#include "masters/master_entry.h"
#include "masters/master_form_state.h"
#include "masters/master_records.h"
#include "masters/personal_price_list.h"
#include "masters/photo_catalogue.h"
#include "masters/price_tables.h"
#include "storage/archive_tool_hooks.h"
#include "storage/field_access.h"
#include "support/fresh_installation_test.h"
#include "utilities/forms/expression_calculator_form.h"
#include "utilities/log_viewer.h"
#include "warehouse/bom_explosion.h"
#include "warehouse/movement_lists.h"

namespace {

using namespace entry;
using entry_testing::LineGridTest;

// Each test starts from a shop document numbered by the fixture and an empty command log. The log
// and the placeholders are shared by the whole process, so they are reset before a test, and the
// log again after it: a `LogOnly` left on would keep the next test's commands from doing their
// work.
class LineEditorCommandsTest : public LineGridTest {
 protected:
  void SetUp() override {
    LineGridTest::SetUp();
    startShopDocument(140);
    LineEditorCommandLog() = {};
    core::Placeholders() = {};
  }
  void TearDown() override {
    LineEditorCommandLog() = {};
    LineGridTest::TearDown();
  }
  // Prepares the editor's state from the current document, then shows it on the form. The form is
  // one shared window, not a new one for each call, so a reference from an earlier opening still
  // points to it.
  TFormMfat3& openEditor() {
    PrepareLineEditorForCurrentDocument();
    TFormMfat3& form = LineEditorForm();
    form.ShowPreparedDocument();
    return form;
  }
  // Every control and submenu of the table shown and enabled, so a trigger reaches it.
  static void allowEverything(TFormMfat3& form) {
    // Writes to the table of control states, creating an entry where a name has none, and only at
    // the end passes the states on to the widgets. It changes what is shown and enabled, not the
    // user's rights. Tests call it again before later commands, so that each starts from open
    // controls.
    for (const LineEditorCommand& c : LineEditorCommands()) {
      ControlState& s = LineEditorSetup().Controls[QLatin1String(c.name)];
      s.visible = true;
      s.enabled = true;
    }
    for (const LineEditorSubmenu& sub : LineEditorSubmenus()) {
      ControlState& s = LineEditorSetup().Controls[QLatin1String(sub.name)];
      s.visible = true;
      s.enabled = true;
    }
    form.ApplyControlStates();
  }
  // Looks for a menu or tool action of that name first, then for a button. Both are enabled first,
  // because in Qt a disabled action or button ignores `trigger` and `click` and the test would see
  // nothing happen. A name found in neither place is recorded as a failure, without stopping the
  // test.
  static void trigger(TFormMfat3& form, const char* name) {
    if (auto* a = form.findChild<QAction*>(QLatin1String(name))) {
      a->setEnabled(true);
      a->trigger();
    } else if (auto* b = form.findChild<QAbstractButton*>(QLatin1String(name))) {
      b->setEnabled(true);
      b->click();
    } else {
      ADD_FAILURE() << name << " is not on the window";
    }
  }
  // Three articles of the shop in rows 1 to 3 with quantities 2, 5 and 1. All differ, so a test
  // can tell which row a command worked on or where a row has moved.
  void putRows() {
    putRow(1, {{kFieldCode, QStringLiteral("TRP-18")}, {kFieldQuantity, QStringLiteral("2")}});
    putRow(2, {{kFieldCode, QStringLiteral("VTI-4X40")}, {kFieldQuantity, QStringLiteral("5")}});
    putRow(3, {{kFieldCode, QStringLiteral("NAS-3")}, {kFieldQuantity, QStringLiteral("1")}});
  }
};

TEST_F(LineEditorCommandsTest, EveryControlOfTheTableIsOnTheWindowAndReachesItsRoutine) {
  // Goes through the whole command table with `LogOnly` on: the name of the routine is logged, and
  // that is what is compared, so commands that would close the editor or open windows can be
  // triggered one after another.
  TFormMfat3& form = openEditor();
  allowEverything(form);
  LineEditorCommandLog().LogOnly = true;
  for (const LineEditorCommand& c : LineEditorCommands()) {
    SCOPED_TRACE(c.name);
    // Emptied for every command, so the comparison below also fails when a control runs two
    // routines or none.
    LineEditorCommandLog().Log.clear();
    trigger(form, c.name);
    EXPECT_EQ(LineEditorCommandLog().Log, QStringList{QString::fromUtf8(c.routine)});
  }
  // Every row has its routine: none waits any more.
  EXPECT_EQ(CommandsAwaitingRoutines(), QStringList{});
}

// The keys of the main menu's items: (key, caption, menu path).
struct MenuKey {
  // The key as Qt writes shortcuts, then the caption and menu path exactly as in the command
  // table, with their "&" marks. Submenus in `place` are separated by "/".
  const char* key;
  const char* caption;
  const char* place;
};
// The test below also compares the number of entries, so giving a command a key, or taking one
// away, requires a change here as well.
const MenuKey kMenuKeys[] = {
    {"Ctrl+I", "Importa Dati", "&File"},
    {"Ctrl+P", "Importa precedente Doc.", "&File"},
    {"F4", "Salva e &Stampa", "&File"},
    {"Shift+F3", "Salva e continua", "&File"},
    {"F11", "Stampa Etichette", "&File"},
    {"Shift+F8", "Salva ed &Esci", "&File"},
    {"Shift+F5", "come Duplicato Raggruppato", "&File/Salva su altro Bollettario"},
    {"Shift+F4", "Importa Lista", "&Modifica/Lista Articoli Personalizzabile"},
    {"Shift+F6", "Crea Elenco", "&Modifica/Elenco Articoli Predefiniti"},
    {"Ctrl+U", "Assegna il totale uguale a ...", "&Modifica"},
    {"F8", "Digita descrizione lunga", "&Modifica"},
    {"Ctrl+O", "Segna / Togli  \" - Omaggio\"", "&Modifica"},
    {"Ctrl+D", "Dati del dettaglio", "&Modifica/Aggiorna ..."},
    {"Ctrl+G", "Prezzi x Quantità", "&Modifica/Aggiorna ..."},
    {"Shift+F2", "Converti Sconto in Prezzo Scontato", "&Modifica/Aggiorna ..."},
    {"Shift+F7", "le righe con Codice e Quantità = 0", "&Modifica/Elimina ..."},
    {"Ctrl+F12", "gli altri dati sulle righe con Importo = 0", "&Modifica/Elimina ..."},
    {"Ctrl+Alt+L", "Listino Personale Cliente", "Visualizza"},
    {"Ctrl+Alt+A", "Aggiorna Listino Personale", "Visualizza"},
    {"Ctrl+T", "Tabella delle Descrizioni", "Visualizza"},
    {"F5", "&Ricerca", "&Articoli"},
    {"Ctrl+F5", "Ricerca Rapida", "&Articoli"},
    {"Ctrl+S", "Ricerca Articoli Sottoscorta", "&Articoli"},
    {"F7", "Visualizza/Modifica Anagrafica", "&Articoli"},
    {"Ctrl+L", "Nuovo + Lotto di Produzione", "&Articoli"},
    {"Ctrl+H", "Aggiorna Costo Ultimo in Anagrafica", "&Articoli"},
    {"Ctrl+W", "Associa nuovo Articolo “New”", "&Articoli"},
    {"F6", "&Crea e inserisci", "&Articoli"},
    {"F10", "Crea con Dati riga", "&Articoli"},
    {"Ctrl+F6", "Crea tutti in Successione", "&Articoli"},
    {"Ctrl+F10", "Crea tutti in Modo Automatico", "&Articoli"},
    {"F12", "Raggruppa Articoli", "&Articoli"},
    {"Ctrl+F3", "Certificazioni", "&Articoli"},
    {"Ctrl+N", "Riporta Nota nel dettaglio", "&Articoli"},
    {"Ctrl+A", "Apri altro Archivio", "&Articoli"},
    {"Ctrl+R", "Ricerca su altro Archivio", "&Articoli"},
    {"Ctrl+F", "Trova", "Trova"},
    {"F3", "Trova succ.", "Trova"},
    {"Ctrl+Alt+D", "Articolo Duplicato nel Dettaglio", "Trova"},
    {"Ctrl+Alt+F", "Codici Art. Fornitore Duplicati", "Trova"},
    {"Ctrl+F9", "Scelta Listino", "&Utilità"},
    {"F9", "Calcola Quantità Totale", "&Utilità"},
    {"F2", "Produzione Manuale", "&Utilità/Produzione"},
    {"Ctrl+F2", "Produzione Automatica", "&Utilità/Produzione"},
    {"Ctrl+M", "Scelta Magazzini", "Multi-Magazzino"},
    {"Ctrl+F7", "Sposta Merce fra Magazzini", "Multi-Magazzino"},
};

TEST_F(LineEditorCommandsTest, EveryKeyIsOnItsMenuItem) {
  TFormMfat3& form = openEditor();
  int keyed = 0;
  // Counts the commands whose key text is not empty.
  for (const LineEditorCommand& c : LineEditorCommands()) keyed += *c.key ? 1 : 0;
  EXPECT_EQ(keyed, int(std::size(kMenuKeys)));
  for (const MenuKey& k : kMenuKeys) {
    SCOPED_TRACE(k.caption);
    const LineEditorCommand* found = nullptr;
    for (const LineEditorCommand& c : LineEditorCommands()) {
      // Keeps going after a match, so if two commands had the same key the later one would be
      // compared.
      if (QLatin1String(c.key) == QLatin1String(k.key)) found = &c;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(QString::fromUtf8(found->caption), QString::fromUtf8(k.caption));
    EXPECT_EQ(QString::fromUtf8(found->place), QString::fromUtf8(k.place));
    const auto* action = form.findChild<QAction*>(QLatin1String(found->name));
    ASSERT_NE(action, nullptr);
    // Checks the shortcut on the real action, not only the text in the table: the two agree only
    // if the window has actually assigned the key.
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(k.key)));
  }
}

// A button or tool that runs what a keyed menu item runs shows that key in its hint.
TEST_F(LineEditorCommandsTest, ButtonsAndToolsShowTheKeyOfTheirCommand) {
  TFormMfat3& form = openEditor();
  // An empty hint means that no key may be shown. The text then is not required to be empty, since
  // a Qt action without a tooltip of its own answers with its caption; only the " - " in front of
  // a key must be missing.
  const std::pair<const char*, const char*> hints[] = {
      {"BitBtn_Stampa", "Stampa - F4"},
      {"ToolButton_Stampa", "Stampa - F4"},
      {"ToolButton_Ricerca", "Ricerca - F5"},
      {"ToolButton_Lunga", "Lunga - F8"},
      {"BitBtn_Salva", "Salva - Shift+F8"},
      {"BitBtn_Testata", ""},
      {"ToolButton_Calc", ""},
  };
  for (const auto& [name, hint] : hints) {
    SCOPED_TRACE(name);
    const QString control = QLatin1String(name);
    // The table mixes tools, which are actions, with push buttons, so the name is looked up as
    // both and one must be found.
    const auto* action = form.findChild<QAction*>(control);
    const auto* button = form.findChild<QPushButton*>(control);
    ASSERT_TRUE(action != nullptr || button != nullptr);
    const QString shown = action ? action->toolTip() : button->toolTip();
    if (*hint)
      EXPECT_EQ(shown, QString::fromUtf8(hint));
    else
      EXPECT_FALSE(shown.contains(QLatin1String(" - "))) << shown.toStdString();
  }
}

// What a command does, seen on the editing cycle, the grid or the service it calls.
TEST_F(LineEditorCommandsTest, CommandsReachTheirRoutines) {
  // For each command that closes the editor: the close code tells the editing cycle what to do
  // next, the save mode how the document is to be stored.
  struct CloseCase {
    const char* name;
    int code;
    int saveMode;
  };
  // The first nine close with the plain save mode, including those that do not save, such as
  // "BitBtn_Annulla". The last five differ: all but one close with `kLinesSave` and are told apart
  // by the save mode alone, and "Salvasualtrotipo1" does so too.
  const CloseCase closes[] = {
      {"BitBtn_Salva", kLinesSave, kSavePlain},
      {"SalvaedEsci1", kLinesSave, kSavePlain},
      {"BitBtn_Stampa", kLinesPrint, kSavePlain},
      {"Stampa1", kLinesPrint, kSavePlain},
      {"ToolButton_Stampa", kLinesPrint, kSavePlain},
      {"BitBtn_Testata", kLinesHeader, kSavePlain},
      {"Button_FtPa", kLinesEInvoice, kSavePlain},
      {"BitBtn_Annulla", kLinesClose, kSavePlain},
      {"AnnullaedEsci1", kLinesClose, kSavePlain},
      {"SalvacomeNuovoDoc1", kLinesSave, kSaveAsNew},
      {"ConNuovoNumero1", kLinesSave, kSaveInOtherBook},
      {"ComeDuplicato1", kLinesSave, kSaveAsDuplicate},
      {"ComeDuplicatoRaggruppato1", kLinesSave, kSaveAsGroupedDuplicate},
      {"Salvasualtrotipo1", kLinesSave, kSaveAsOtherKind},
  };
  for (const CloseCase& c : closes) {
    SCOPED_TRACE(c.name);
    // Opened again for each case, so the code and mode read below come from this command and not
    // from the one before.
    TFormMfat3& form = openEditor();
    allowEverything(form);
    trigger(form, c.name);
    EXPECT_EQ(form.closeCode(), c.code);
    EXPECT_EQ(form.closing().saveMode, c.saveMode);
  }
  {
    TFormMfat3& form = openEditor();
    allowEverything(form);
    trigger(form, "Salvaecontinua1");
    EXPECT_EQ(form.closing().nextStep, kStepLines);
    EXPECT_EQ(form.closeCode(), kLinesSave);
    // The second command runs without opening the editor again. The next step asked by the first
    // must be gone by then, or an export would wrongly lead back into the lines.
    trigger(form, "Esportaperonline1");
    EXPECT_TRUE(form.closing().exportForOnline);
    EXPECT_EQ(form.closing().nextStep, 0) << "each close hands back only what its command asks";
  }
  TFormMfat3& form = openEditor();
  putRows();
  allowEverything(form);
  // The supplier's posting rows open their window.
  int supplierWindows = 0;
  // Answers false, as if the user had changed nothing; the count alone shows that the command
  // reached the window.
  accounts::InstalledCashBookWindows().supplierPostings = [&supplierWindows](accounts::SupplierPostingsRequest&) {
    ++supplierWindows;
    return false;
  };
  trigger(form, "DatiPrimaNota1");
  EXPECT_EQ(supplierWindows, 1);
  // The movement lists of the row's article.
  const std::pair<const char*, warehouse::MovementList> lists[] = {
      {"AnalisiPNota1", warehouse::MovementList::Journal},
      {"AnalisiMovimentiQtAttuale1", warehouse::MovementList::StockQuantity},
      {"ToolButton_Analisi", warehouse::MovementList::Journal},
  };
  for (const auto& [name, list] : lists) {
    SCOPED_TRACE(name);
    // An optional, so that a command which opens nothing is distinguished from one that opens the
    // first list.
    std::optional<warehouse::MovementList> shown;
    warehouse::InstalledMovementListWindows().show = [&shown](warehouse::MovementList l, const QString&, const QString&,
                                                              bool) { shown = l; };
    allowEverything(form);
    trigger(form, name);
    EXPECT_EQ(shown, std::optional(list));
  }
  // The function installed by the loop refers to a variable that no longer exists, so it is
  // removed before another command could call it.
  warehouse::InstalledMovementListWindows().show = nullptr;
  {
    int trees = 0;
    // Receives the archive and the article but only counts; it is removed right after the command
    // because it refers to the local counter.
    warehouse::InstalledBomTreeWindow() = [&trees](storage::PArchivio, storage::PuntElem) { ++trees; };
    allowEverything(form);
    trigger(form, "GraficoEsplosione1");
    warehouse::InstalledBomTreeWindow() = nullptr;
    EXPECT_EQ(trees, 1) << "the explosion tree of the row's article";
  }
  // The grid's own commands.
  form.SetCursor(EditorColumnOf(kFieldCode), 2);
  // Works on the row of the cursor: the quantity 5 of row 2 gets a minus sign in front.
  trigger(form, "InvertiQuantita1");
  EXPECT_EQ(cell(kFieldQuantity, 2).left(1), QStringLiteral("-"));
  // The new empty row takes the cursor's place and pushes the article down to row 3. The deletion
  // that follows removes that empty row, and the article is back in row 2.
  trigger(form, "InserisciRiga1");
  EXPECT_EQ(cell(kFieldCode, 2), QString());
  EXPECT_EQ(cell(kFieldCode, 3), QStringLiteral("VTI-4X40"));
  trigger(form, "ToolButton_Cancella");
  EXPECT_EQ(cell(kFieldCode, 2), QStringLiteral("VTI-4X40"));
}

// "Catalogo Foto" shows the photos of the rows' articles, not those another search left chosen.
TEST_F(LineEditorCommandsTest, ThePhotoCatalogueShowsTheRowsArticles) {
  class Recording : public masters::CatalogueDialog {
   public:
    bool run(storage::PArchivio archive, bool) override {
      // Walks the archive's elements and notes the internal codes of those marked as selected.
      // That mark is how the catalogue learns which articles to show.
      for (storage::PuntElem e = archive->PE; e; e = e->Psucc)
        if (e->ValidoSel) chosen << e->CodiceInt;
      return false;
    }
    QList<int> chosen;
  } dialog;
  masters::InstallCatalogueDialog(&dialog);
  TFormMfat3& form = openEditor();
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")}, {kFieldQuantity, QStringLiteral("1")}});
  putRow(2, {{kFieldCode, QStringLiteral("SIL-TR")}, {kFieldQuantity, QStringLiteral("2")}});
  allowEverything(form);
  // Marks every article beforehand, as an earlier search could have left them. If the command only
  // added the rows' articles without clearing the old marks, all the articles would be listed.
  for (storage::PuntElem e = storage::ArticlesArchive()->PE; e; e = e->Psucc) e->ValidoSel = true;
  trigger(form, "CatalogoFoto1");
  masters::InstallCatalogueDialog(nullptr);
  EXPECT_EQ(dialog.chosen, (QList<int>{1, 3}));  // the shop's first and third articles
}

// The commands on the row's article and on the lines as they stand: "Certificazioni" opens the
// letters on the row's article, "Analisi dei Costi" analyses the rows chosen in "Selez.", and a change saved
// in "Visualizza/Modifica Anagrafica" comes into the row.
TEST_F(LineEditorCommandsTest, RowArticleCommandsWorkOnTheRowAsItStands) {
  TFormMfat3& form = openEditor();
  putRows();
  form.SetCursor(EditorColumnOf(kFieldCode), 3);
  // Replaces the article of row 3 after the cursor is already there: the command has to read the
  // row as it stands now, not an article remembered from before.
  putRow(3, {{kFieldCode, QStringLiteral("SIL-TR")}, {kFieldQuantity, QStringLiteral("1")}});
  QString lettersOn;
  storage::ArchiveToolHooks& tools = storage::InstalledArchiveToolHooks();
  // Puts the recording function in place and keeps the former one, which is restored after the
  // command because the new one refers to local variables.
  const auto letters =
      std::exchange(tools.lettersDocuments, [&](storage::PArchivio a, storage::LettersDocumentsOptions) {
        // No current article is turned into an empty text, so the comparison fails clearly instead
        // of reading through a null pointer.
        lettersOn = a->PElemtr ? storage::GetElementPredefinedField(a, a->PElemtr, 1).trimmed() : QString();
      });
  allowEverything(form);
  trigger(form, "Certificazioni1");
  tools.lettersDocuments = letters;
  EXPECT_EQ(lettersOn, QStringLiteral("SIL-TR"));

  class CountingAnalysis : public DocumentAnalysisWindow {
   public:
    bool run(const QString&, bool) override {
      // Counts the document's lines at the moment the window opens, which shows what the command
      // handed over for the analysis.
      lines = documents::CountDocumentLines();
      return false;
    }
    // Starts at -1 so that a window that never opened is not mistaken for an analysis of no lines.
    int lines = -1;
  } analysis;
  InstallDocumentAnalysisWindow(&analysis);
  // Three rows are filled but only one is marked, so the analysis must receive one line.
  EditorLines().setCell(kSelectionColumn, 2, QStringLiteral("X"));  // "Selez.": the second row only
  allowEverything(form);
  trigger(form, "AnalisideiCosti1");
  InstallDocumentAnalysisWindow(nullptr);
  // The mark is taken off again, so that the commands that follow are not limited to the second
  // row.
  EditorLines().setCell(kSelectionColumn, 2, QString());
  EXPECT_EQ(analysis.lines, 1);

  class RenamingForm : public masters::MasterEntryDialog {
   public:
    // Plays the user: changes the description, which is predefined field 3, and saves the record.
    // `MasterRecordSaved` has to carry the result, because it tells the caller whether there is a
    // change to bring back.
    void runModal(bool) override {
      masters::SetMasterFieldValue(storage::GetPredefinedFieldNumber(storage::ArticlesArchive(), 3),
                                   QStringLiteral("Silicone acetico 280 ml"));
      masters::MasterRecords().MasterRecordSaved = masters::SaveMasterRecord(false, false);
    }
  } renaming;
  masters::InstallMasterEntryDialog(&renaming);
  allowEverything(form);
  trigger(form, "AnagraficaArticolo1");
  masters::InstallMasterEntryDialog(nullptr);
  // The cursor is still on row 3: its description follows the saved record, while the quantity
  // typed in the row is left as it was.
  EXPECT_EQ(cell(kFieldDescription, 3), QStringLiteral("Silicone acetico 280 ml"));
  EXPECT_EQ(cell(kFieldQuantity, 3), quantity(1)) << "the row keeps its figures";
}

// "Listino Personale Cliente": the client's personal price list is the editor's again once its
// window closes, for the prices of the rows still to be typed.
TEST_F(LineEditorCommandsTest, TheClientsPersonalPriceListStaysLoadedAfterItsWindow) {
  class Closing : public masters::PersonalPriceListDialog {
   public:
    // Closes at once with an empty answer, as when the user looks at the list and changes nothing.
    masters::PersonalPriceListAnswer run(const masters::PersonalPriceListRequest&) override { return {}; }
  } window;
  masters::InstallPersonalPriceListDialog(&window);
  documents::DocParams().DocCustomPriceListMode = 1;
  TFormMfat3& form = openEditor();
  // Loads the client's list and checks that it is there, so the final comparison tests what the
  // command leaves behind and not a list that was never loaded.
  masters::LoadCustomerPriceList(documents::DocHeader().NOMECLIFATT, false);
  ASSERT_EQ(masters::CustomerPrices().LoadedClient, documents::DocHeader().NOMECLIFATT);
  allowEverything(form);
  trigger(form, "ListinoPersonaledelCliente1");
  masters::InstallPersonalPriceListDialog(nullptr);
  EXPECT_EQ(masters::CustomerPrices().LoadedClient, documents::DocHeader().NOMECLIFATT);
}

TEST_F(LineEditorCommandsTest, TheCalculatorBringsItsResultIntoThePriceCell) {
  utilities::InstallExpressionCalculatorForm();
  TFormMfat3& form = openEditor();
  putRows();
  allowEverything(form);
  form.SetCursor(EditorColumnOf(kFieldPrice), 1);
  // Queued before the command is triggered: the calculator is modal and blocks `trigger` until it
  // closes, so the script has to run from the calculator's own event loop.
  QTimer::singleShot(0, [] {
    auto* calc = qobject_cast<utilities::TFormCalc*>(QApplication::activeModalWidget());
    ASSERT_NE(calc, nullptr);
    // The comma is the decimal sign, so the expression is 2 x 6,5 and the cell where the cursor
    // stands receives 13.
    calc->ComboBox_Espr->setEditText(QStringLiteral("2*6,5"));
    calc->Button_Riporta->click();
  });
  trigger(form, "Calcolatrice1");
  utilities::InstallCalculatorWindow(nullptr);
  EXPECT_EQ(cell(kFieldPrice, 1), QStringLiteral("13"));
}

// Without cost access the cost column holds scrambled costs: the calculator opens empty there
// (the cost is not shown to it) and its result goes in scrambled; the commands that work on the
// whole column are refused with the access message and change nothing.
TEST_F(LineEditorCommandsTest, TheHiddenCostColumnIsNeitherShownNorWrittenInClear) {
  utilities::InstallExpressionCalculatorForm();
  TFormMfat3& form = openEditor();
  allowEverything(form);
  EditorColumns().MayShowCosts = false;
  // What the grid holds for a cost of 8,50 when it may not be seen: the same length and comma,
  // other digits.
  const QString hidden = CostCellText(QStringLiteral("8,50"), false);
  putRow(1, {{kFieldDescription, QStringLiteral("Nastro americano")},
             {kFieldQuantity, QStringLiteral("1")},
             {kFieldCost, hidden}});
  form.SetCursor(EditorColumnOf(kFieldCost), 1);
  QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3"));
  // Multiple fill, paste into the column and change of the whole column would each read or write
  // the hidden costs. The clipboard holds three lines, so a paste that got through would also fill
  // row 2, which is checked to be empty.
  for (const char* name : {"Inserisci2", "IncollaColonnaAttiva1", "Modificadaticolonna1"}) {
    SCOPED_TRACE(name);
    // Clears the messages of the command before, so that exactly one refusal is expected for each.
    port.clear();
    core::MessagesGlobals() = {};  // the same error again at once would not be shown
    trigger(form, name);
    EXPECT_EQ(port.messageTexts(),
              QStringList{QStringLiteral("Errore: Accesso \"Costi di Acquisto\" non autorizzato")});
    EXPECT_EQ(cell(kFieldCost, 1), hidden);
    EXPECT_EQ(cell(kFieldCost, 2), QString());
  }
  QString started;
  QTimer::singleShot(0, [&started] {
    auto* calc = qobject_cast<utilities::TFormCalc*>(QApplication::activeModalWidget());
    ASSERT_NE(calc, nullptr);
    // Reads what the calculator opened with before typing over it. On a visible column it could
    // start from the cell's value; here even the scrambled text must not be passed.
    started = calc->ComboBox_Espr->currentText();
    calc->ComboBox_Espr->setEditText(QStringLiteral("2*6,5"));
    calc->Button_Riporta->click();
  });
  trigger(form, "Calcolatrice1");
  utilities::InstallCalculatorWindow(nullptr);
  EXPECT_EQ(started, QString());
  // Two checks on the same cell: the text is not the plain 13, yet unscrambling it gives 13, so
  // the result was stored and hidden.
  EXPECT_NE(cell(kFieldCost, 1), QStringLiteral("13"));
  EXPECT_EQ(CostCellText(cell(kFieldCost, 1), false), QStringLiteral("13"));
  // A row pasted whole brings its cost plain, as typed: it goes in hidden.
  QStringList fields(EditorColumnOf(kFieldCost) + 1);
  fields[EditorColumnOf(kFieldDescription)] = QStringLiteral("Colla vinilica");
  fields[EditorColumnOf(kFieldQuantity)] = QStringLiteral("1");
  fields[EditorColumnOf(kFieldCost)] = QStringLiteral("4,50");
  QGuiApplication::clipboard()->setText(fields.join(QLatin1Char('\t')));
  trigger(form, "IncollaAggiungendo1");
  EXPECT_EQ(cell(kFieldDescription, 2), QStringLiteral("Colla vinilica"));
  EXPECT_NE(cell(kFieldCost, 2), QStringLiteral("4,50"));
  EXPECT_EQ(CostCellText(cell(kFieldCost, 2), false), QStringLiteral("4,50"));
  EXPECT_EQ(CostCellText(cell(kFieldCost, 1), false), QStringLiteral("13"));  // the rows there before keep theirs
  QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3"));
  // The same paste on a column the user may see goes in.
  port.clear();
  form.SetCursor(EditorColumnOf(kFieldPrice), 1);
  trigger(form, "IncollaColonnaAttiva1");
  // Only the cost column is barred. On the price the same three clipboard lines go down from row
  // 1, and the third lands in row 3 without any message.
  EXPECT_EQ(port.messageTexts(), QStringList{});
  EXPECT_EQ(cell(kFieldPrice, 3), QStringLiteral("3"));
}

TEST_F(LineEditorCommandsTest, ShowingRules) {
  struct Case {
    bool newDocument;
    int seriesCount;
    bool saveElsewhereShown;
  };
  // Saving to another series needs a document that already exists and more than one series to
  // choose from; the first and third cases each lack one of the two.
  const Case cases[] = {{true, 3, false}, {false, 3, true}, {false, 1, false}};
  for (const Case& c : cases) {
    EditingCycle().IsNewDocument = c.newDocument;
    // The count is returned by reference, so this assignment changes the setting for the slot of
    // the current document. It is done before the editor opens, when the rules are applied.
    documents::SlotSeriesCount(documents::GetDocumentTypeSlot()) = c.seriesCount;
    TFormMfat3& form = openEditor();
    EXPECT_EQ(IsControlVisible(QStringLiteral("SalvasualtroBollettario1")), c.saveElsewhereShown);
    // Looks at the real action as well as at the stored state, so a state that never reached the
    // menu would be caught.
    EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("SalvasualtroBollettario1"))->isVisible(), c.saveElsewhereShown);
    // Its key does nothing while the submenu is hidden.
    RunLineEditorCommand(form, QStringLiteral("ComeDuplicatoRaggruppato1"));
    // A close code of 0 means that no command has closed the editor: running a hidden command by
    // name is refused just as its key is.
    EXPECT_EQ(form.closeCode(), c.saveElsewhereShown ? kLinesSave : 0);
  }
  core::CompanyNaming().ReservedCommandsEnabled = true;
  // "Button_SoloMag" needs both the reserved commands and a purchase document: with the same
  // setting it disappears below, when the kind becomes 1.
  documents::Doc().CurrentDocKind = documents::kPurchaseInvoice;
  ApplyLineEditorShowRules(true);
  EXPECT_TRUE(IsControlVisible(QStringLiteral("Button_SoloMag")));
  // "Magazzino" says what it posts.
  openEditor().ApplyControlStates();
  EXPECT_EQ(LineEditorForm().findChild<QPushButton*>(QStringLiteral("Button_SoloMag"))->toolTip(),
            QStringLiteral("Carica solo il Magazzino"));
  EXPECT_FALSE(IsControlVisible(QStringLiteral("Button_FtPa")));
  documents::Doc().CurrentDocKind = 1;
  documents::DocHeader().FatturaPaOk = true;
  ApplyLineEditorShowRules(true);
  EXPECT_FALSE(IsControlVisible(QStringLiteral("Button_SoloMag")));
  // The electronic invoice button appears for kind 1 once the header allows it; on the purchase
  // invoice above it was hidden. Its caption then depends on whether the invoice is the simplified
  // kind.
  EXPECT_TRUE(IsControlVisible(QStringLiteral("Button_FtPa")));
  EXPECT_EQ(LineEditorSetup().Controls[QStringLiteral("Button_FtPa")].caption, QStringLiteral("Fat.&Elettronica"));
  documents::DocHeader().FE_SemplificataOk = true;
  ApplyLineEditorShowRules(true);
  EXPECT_EQ(LineEditorSetup().Controls[QStringLiteral("Button_FtPa")].caption, QStringLiteral("F&E Semplificata"));
  // The serial-number commands show only while there is a program to start.
  for (const char* name : {"JvXPButton6", "Duzidez1"}) EXPECT_FALSE(IsControlVisible(QLatin1String(name))) << name;
  LinkedFiles().SerialNumberCommand = QStringLiteral("seriali --apri");
  ApplyLineEditorShowRules(true);
  for (const char* name : {"JvXPButton6", "Duzidez1"}) EXPECT_TRUE(IsControlVisible(QLatin1String(name))) << name;
  // In these two calls a position of 30, beyond the limit of 20, falls back to column 2, while 3,
  // inside it, gives column 1.
  EXPECT_EQ(CursorColumnOnShow(30, 20, 1), 2);
  EXPECT_EQ(CursorColumnOnShow(3, 20, 1), 1);
  EXPECT_EQ(LineEditorHelpPage(2), QStringLiteral("vendite\\test3_ddt.html"));
  EXPECT_EQ(LineEditorHelpPage(7), QStringLiteral("acquisti\\test3_ord_forn.html"));
}

TEST_F(LineEditorCommandsTest, ABlockOfThreeRowsWithTheCursorOnRowTwoMovesRowsOneAndTwo) {
  TFormMfat3& form = openEditor();
  putRows();
  form.SetCursor(EditorColumnOf(kFieldCode), 2);
  // The number of rows in the block. Three with the cursor on row 2 reaches only the two rows
  // above and including the cursor, since the heading row cannot move.
  form.SpinEdit_NumR->setValue(3);
  allowEverything(form);
  trigger(form, "Button_Giu");
  // The row below the block, NAS-3, goes above it; the two moved rows keep their order and the
  // cursor goes along with its row, from 2 to 3.
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("NAS-3"));
  EXPECT_EQ(cell(kFieldCode, 2), QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldCode, 3), QStringLiteral("VTI-4X40"));
  EXPECT_EQ(form.CurrentRow(), 3);
  // The numbers stay with the positions and do not travel with the rows: the first row still reads
  // 1.
  EXPECT_EQ(EditorLines().cell(0, 1), QStringLiteral("1"));
  // Up from row 1: row 1 stays, the others move.
  EXPECT_EQ(MoveRowBlock(EditorLines(), 2, 2, false), 1);
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldCode, 2), QStringLiteral("NAS-3"));
  // On the first row there is nothing above to change places with, so only the button for moving
  // down stays available.
  EXPECT_FALSE(UpdateRowMoveButtons(EditorLines(), 1).up);
  EXPECT_TRUE(UpdateRowMoveButtons(EditorLines(), 1).down);
}

// Stands for the price-table window: records what it was asked to show.
struct RecordingPriceTableEditor : masters::PriceTableEditor {
  QList<masters::PriceTableEditorRequest> requests;
  // Keeps a copy of each request and answers with an empty result, as a window closed without a
  // choice. The number of requests thus shows how many times the window was opened.
  masters::PriceTableEditorResult run(const masters::PriceTableEditorRequest& request) override {
    requests << request;
    return {};
  }
};

TEST_F(LineEditorCommandsTest, ThePriceTableOfTheRowArticleOpensTitledWithIt) {
  TFormMfat3& form = openEditor();
  allowEverything(form);
  putRows();
  core::SystemData().SingleQtyPriceTablePerArticle = true;  // each article's own table: its internal code
  RecordingPriceTableEditor editor;
  masters::InstallPriceTableEditor(&editor);
  form.SetCursor(EditorColumnOf(kFieldQuantity), 2);
  // Run by name and not through the menu; the cursor may be in any column, since the row alone
  // decides the article.
  RunLineEditorCommand(form, QStringLiteral("TabellaPrezziQuantita1"));
  form.SetCursor(EditorColumnOf(kFieldQuantity), 5);  // a row with no article: nothing opens
  RunLineEditorCommand(form, QStringLiteral("TabellaPrezziQuantita1"));
  masters::InstallPriceTableEditor(nullptr);
  // Exactly one request for two commands: the one on the empty row must not have opened the
  // window. The test stops here if the count is wrong, because the first request is read next.
  ASSERT_EQ(editor.requests.size(), 1);
  // With a table for each article, the table's number must be the article's internal code; it is
  // looked up again from the row's code and not written as a fixed number.
  EXPECT_EQ(editor.requests[0].tableNumber, documents::FindArticle(QStringLiteral("VTI-4X40"), 1)->CodiceInt);
  EXPECT_EQ(editor.requests[0].mode, masters::PriceTableMode::ChooseForArticle);
  EXPECT_EQ(editor.requests[0].articleDescription, QStringLiteral("Viti autofilettanti 4x40"));
}

// "Certificazioni" opens the letters and documents of the cursor row's article, to print for it.
TEST_F(LineEditorCommandsTest, CertificatesOpenTheLettersOfTheRowArticle) {
  TFormMfat3& form = openEditor();
  allowEverything(form);
  putRows();
  QList<storage::PuntElem> current;
  storage::LettersDocumentsOptions options;
  // Notes the current article of each call and the options of the last one. It is removed before
  // the checks, as it refers to local variables.
  storage::InstalledArchiveToolHooks().lettersDocuments = [&](storage::PArchivio a,
                                                              storage::LettersDocumentsOptions o) {
    current << a->PElemtr;
    options = o;
  };
  form.SetCursor(EditorColumnOf(kFieldQuantity), 2);
  RunLineEditorCommand(form, QStringLiteral("Certificazioni1"));
  form.SetCursor(EditorColumnOf(kFieldQuantity), 5);  // a row with no article: none current, no warning
  RunLineEditorCommand(form, QStringLiteral("Certificazioni1"));
  storage::InstalledArchiveToolHooks().lettersDocuments = nullptr;
  // The command on the empty row still opens the letters, but without a current article, so two
  // calls are expected and the second holds null. An article left current from the first call
  // would show up here.
  ASSERT_EQ(current.size(), 2);
  EXPECT_EQ(current[0], documents::FindArticle(QStringLiteral("VTI-4X40"), 1));
  EXPECT_EQ(current[1], nullptr);
  EXPECT_TRUE(options.printing && options.singleRecord && !options.askRecords);
  EXPECT_EQ(port.messageTexts(), QStringList{});
  // Asked with the warning, a row whose code is no article says so.
  putRow(5, {{kFieldCode, QStringLiteral("NON-ESISTE")}});
  // The last argument asks for the warning. A row with a code that the archive does not know gives
  // one message and false, unlike the silent empty row above.
  EXPECT_FALSE(FindCurrentRowArticle(EditorLines(), 5, true));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(u"Articolo non in anagrafica")) << port.messageTexts()[0].toStdString();
}

TEST_F(LineEditorCommandsTest, FrozenColumnWidthsOutliveTheWindowUntilAutomatica) {
  TFormMfat3& form = openEditor();
  form.resize(1100, 700);
  form.show();
  const int description = EditorColumnOf(kFieldDescription);
  // A width that the sharing out would not give by itself, so that finding it again later means it
  // was kept.
  form.JvSg->setColumnWidth(description, 333);
  RunLineEditorCommand(form, QStringLiteral("ColonneBlocca1"));
  form.resize(1200, 760);  // a resize shares the width out again, but not over frozen widths
  // The resize reaches the window as an event; without handling the pending events the width would
  // be read before the columns had a chance to change.
  QCoreApplication::processEvents();
  EXPECT_EQ(form.JvSg->columnWidth(description), 333);
  form.JvSg->setProperty("HelpContext", 0);  // as a new run: the widths come from their file
  // Spoils the width in the grid, so that 333 can come back only from the saved file.
  form.JvSg->setColumnWidth(description, 50);
  form.SetColumnWidths(false);
  EXPECT_EQ(form.JvSg->columnWidth(description), 333);
  // Shares the widths out again and drops the frozen ones. The grid is checked at once, then a
  // second time after a simulated new run, because a file left on disk would bring 333 back.
  RunLineEditorCommand(form, QStringLiteral("ColonneAutomatica1"));
  EXPECT_NE(form.JvSg->columnWidth(description), 333);
  form.JvSg->setProperty("HelpContext", 0);
  form.SetColumnWidths(false);
  EXPECT_NE(form.JvSg->columnWidth(description), 333) << "the file was deleted";
  form.close();
}

// The frozen widths belong to the company whose file keeps them: a document opened where no
// widths are frozen (another company, or the file gone) gets the shared-out widths, whatever
// an earlier document of the run showed.
TEST_F(LineEditorCommandsTest, AnOpeningWithoutFrozenWidthsSharesTheColumnsOut) {
  TFormMfat3& form = openEditor();
  form.resize(1100, 700);
  form.show();
  QCoreApplication::processEvents();
  const int description = EditorColumnOf(kFieldDescription);
  // The shared-out width at this window size, read once the window is shown and its events are
  // handled. The comparisons below hold because the window keeps its size through the later
  // openings.
  const int shared = form.JvSg->columnWidth(description);
  // Derived from the shared width, so the frozen one is certain to differ from it and the two
  // outcomes cannot be confused.
  form.JvSg->setColumnWidth(description, shared - 60);
  RunLineEditorCommand(form, QStringLiteral("ColonneBlocca1"));
  form.close();
  // The same form is opened again; `form` still refers to it, so its result is not needed.
  openEditor();
  form.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.JvSg->columnWidth(description), shared - 60) << "frozen in this company";
  form.close();
  const QString frozen = core::GridColumnWidthsFilePath(QStringLiteral("FormMfat3"));
  // Stands for a company without frozen widths. The grid still has the narrower column from the
  // previous opening, so the width can only return to `shared` if the opening works it out afresh.
  ASSERT_TRUE(QFile::remove(frozen));
  openEditor();
  form.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.JvSg->columnWidth(description), shared);
  form.close();
}

TEST_F(LineEditorCommandsTest, TheCloseBoxCountsAsAnnullaAndTheTicksAreRemembered) {
  TFormMfat3& form = openEditor();
  form.show();
  form.CheckBox_ss->setChecked(false);
  // Closes the window without any command of the editor, as its close box does; the code must then
  // be that of "Annulla" and not stay at 0.
  form.close();
  EXPECT_EQ(form.closeCode(), kLinesClose);
  // Kept beyond the run in the user's settings, where an unticked box is written "1".
  EXPECT_FALSE(core::Customisation().LineEditorBelowMinimum);
  ASSERT_TRUE(core::SaveCustomisationParameters());
  QStringList lines;
  // Reads the saved file as plain lines to check the written form. `value(390)` counts from 0 and
  // gives an empty text if the file is shorter, so the test fails without reading out of range.
  ASSERT_TRUE(core::ReadTextLines(core::CustomisationPath(), lines));
  EXPECT_EQ(lines.value(390), QStringLiteral("1"));
  // Puts the defaults back before loading, so that the value checked at the end has to come from
  // the file and not from memory.
  core::SetCustomisationDefaults();
  ASSERT_TRUE(core::LoadCustomisationParameters());
  EXPECT_FALSE(core::Customisation().LineEditorBelowMinimum);
}

TEST_F(LineEditorCommandsTest, TheLogCommandsAskTheAdministratorOnceARun) {
  core::CompanyNaming().ReservedCommandsEnabled = true;
  int asked = 0;
  bool answer = false;
  // Counts the questions and gives the answer currently held in `answer`, which the test changes
  // from refusal to consent between the calls.
  LineEditorRun().AskAdministrator = [&] {
    ++asked;
    return answer;
  };
  EXPECT_FALSE(AskAdministratorOnce());  // refused: asked again next time
  answer = true;
  QStringList viewed;
  utilities::SetLogViewerWindow([&viewed](const utilities::LogViewerRequest& r) { viewed << r.caption; });
  TFormMfat3& form = openEditor();
  allowEverything(form);
  trigger(form, "LogDocumenti1");
  trigger(form, "StoricoDettaglio1");
  trigger(form, "LogDocumenti1");
  // One question was refused and one accepted. After the consent the other two log commands ask
  // nothing more, so three commands and the first call make two questions in all.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(viewed.value(0), QStringLiteral("Log Documenti"));
}

TEST_F(LineEditorCommandsTest, TypingShowsTheDocumentTotal) {
  TFormMfat3& form = openEditor();
  putRow(1, {{kFieldCode, QStringLiteral("TRP-18")},
             {kFieldQuantity, QStringLiteral("2")},
             {kFieldPrice, QStringLiteral("100")},
             {kFieldVat, QStringLiteral("22")}});
  // Totals are not brought up to date with each cell; this call carries out the work still
  // waiting, without letting a timer run.
  form.FlushPendingEdits();
  // 2 pieces at 100 make 200, and with 22 per cent VAT 244. The tolerance is for the arithmetic in
  // floating point; the label below must show the formatted text exactly.
  EXPECT_NEAR(GridTotals().GridDocumentTotal, 244, 1e-9);
  EXPECT_EQ(form.TotalValues[5]->text(), QStringLiteral("244,00"));
}

// "Analisi dei Costi" and a click on " 2 ": the prices of list 2 come back into the rows analysed
// (all, or the one chosen in "Selez.") as typed prices would, and the document's total follows.
TEST_F(LineEditorCommandsTest, CostAnalysisRepricingComesBackIntoTheRows) {
  // Copies the usual article fields and adds a second price list at the end, which is why the last
  // value of each article written below is its price in list 2.
  std::vector<entry_testing::GridArticleField> layout(std::begin(entry_testing::kGridArticleFields),
                                                      std::end(entry_testing::kGridArticleFields));
  layout.push_back({"Prezzo 2", 10, 12});
  writeArticleArchive(
      QStringLiteral("ARTICOLI"),
      {{"TRP-18", "", "Trapano avvitatore 18V", "pz", "22", "129,90", "", "", "81,25", "", "", "110,00"},
       {"VTI-4X40", "", "Viti autofilettanti 4x40", "conf", "22", "6,50", "", "", "3,10", "", "", "5,00"},
       {"NAS-3", "", "Nastro isolante", "pz", "22", "2,00", "", "", "0,90", "", "", "1,50"}},
      layout);
  // The archive already in memory has the old layout, so it is loaded again from the files just
  // written.
  ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  const struct {
    const char* what;
    int chosen;  // the row marked in "Selez.", 0 for none
    std::array<double, 3> prices;
    bool priceFormula;  // an additional column computed from the price follows it as after a typed price
    bool readOnly;      // the user may only look at the kind's documents: no list is offered
  } cases[] = {{"all rows", 0, {110, 5, 1.5}, false, false},
               {"the second row chosen", 2, {129.9, 5, 2}, false, false},
               {"a column of twice the price", 0, {110, 5, 1.5}, true, false},
               {"a read-only user", 0, {129.9, 6.5, 2}, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    core::UsersState& users = core::Users();
    // User 1 has no right to change any kind, but this counts only while access control is on,
    // that is in the read-only case.
    users.AccessControlOn = c.readOnly;
    users.Users[1].AccessType = QString(26, u'N');
    users.LoggedUserNumber = 1;
    documents::DocParams().DocComputeExtraColumns = c.priceFormula;
    // The formula makes the first extra column twice the price. It proves that the repricing goes
    // through the same steps as a typed price, not just through the price cell.
    documents::DocParams().ExtraColumnFormulas[1] = c.priceFormula ? QStringLiteral("$PR*2") : QString();
    TFormMfat3& form = openEditor();
    ClearEditorRows(EditorLines());
    const char* codes[] = {"TRP-18", "VTI-4X40", "NAS-3"};
    for (int r = 1; r <= 3; ++r) {
      // Goes through the editor's typing, so that the code brings in the article's description,
      // price and VAT. Filling the cells directly would leave the prices empty.
      type(kFieldCode, r, QLatin1String(codes[r - 1]));
      type(kFieldQuantity, r, QStringLiteral("2"));
    }
    if (c.chosen) EditorLines().setCell(kSelectionColumn, c.chosen, QStringLiteral("X"));
    // Finishes the pending calculations before the analysis opens, so that it starts from complete
    // rows.
    form.FlushPendingEdits();
    testing_support::ModalScript script({testing_support::On<TFormAnlDtt>([&c](TFormAnlDtt& w) {
      // The buttons are checked while the window is open. A read-only user has none to click, so
      // the script just closes the window and the old prices have to remain.
      for (QPushButton* b : w.PriceListButtons) EXPECT_EQ(b->isVisible(), !c.readOnly);
      // The buttons count from 0, so index 1 is the one marked " 2 ".
      if (!c.readOnly) QTest::mouseClick(w.PriceListButtons[1], Qt::LeftButton);
      QTest::mouseClick(w.BitBtn_Chiudi, Qt::LeftButton);
    })});
    script.start();
    InstallDocumentAnalysisForm();
    allowEverything(form);
    trigger(form, "AnalisideiCosti1");
    InstallDocumentAnalysisWindow(nullptr);
    EXPECT_EQ(script.done(), 1u);
    double total = 0;
    for (int r = 1; r <= 3; ++r) {
      const double price = c.prices[std::size_t(r - 1)];
      EXPECT_EQ(cell(kFieldPrice, r), number(documents::GetPriceFormatCode(), price)) << r;
      EXPECT_EQ(cell(kFieldAmount, r), number(core::SystemData().TotalsFormat, 2 * price)) << r;
      if (c.priceFormula) EXPECT_EQ(cell(kFieldExtra1, r), QString::number(2 * price)) << r;
      // Each row has quantity 2 and VAT at 22 per cent. With all the rows on list 2 the total is
      // (110 + 5 + 1,50) x 2 x 1,22 = 284,26.
      total += 2 * price * 1.22;
    }
    EXPECT_NEAR(GridTotals().GridDocumentTotal, total, 0.01);
    EXPECT_EQ(form.TotalValues[5]->text(), number(core::SystemData().TotalsFormat, total));
    EditorLines().setCell(kSelectionColumn, c.chosen, QString());
  }
  // Access control and formulas are global settings; they are switched off so that the next tests
  // do not inherit the last case.
  core::Users().AccessControlOn = false;
  documents::DocParams().DocComputeExtraColumns = false;
  documents::DocParams().ExtraColumnFormulas[1] = QString();
}

// "Assegna il totale uguale a ..." reached by the discount: with "10+5..." ticked the row takes
// whole percents in a chain, without it one percent with its decimals.
TEST_F(LineEditorCommandsTest, AnAssignedTotalTakesTheDiscountShapeOfTheTenPlusFiveBox) {
  for (const bool wholePercents : {true, false}) {
    SCOPED_TRACE(wholePercents);
    TFormMfat3& form = openEditor();
    ClearEditorRows(EditorLines());
    // One piece at 100 with 22 per cent VAT comes to 122. Bringing the total to 100 takes about
    // 18,03 per cent off, which is not a whole number, so the two shapes of discount are bound to
    // differ.
    putRow(1, {{kFieldCode, QStringLiteral("TRP-18")},
               {kFieldDescription, QStringLiteral("Trapano avvitatore 18V")},
               {kFieldQuantity, QStringLiteral("1")},
               {kFieldPrice, QStringLiteral("100")},
               {kFieldVat, QStringLiteral("22")}});
    form.FlushPendingEdits();
    testing_support::ModalScript script({testing_support::On<TFormLegTot>([wholePercents](TFormLegTot& w) {
      // The discount is chosen first because the box for whole percents belongs to that choice and
      // is not offered for the price.
      QAbstractButton* discount = w.RadioGroup2Buttons->button(1);  // "lo sconto"
      QTest::mouseClick(discount, Qt::LeftButton, {}, QPoint(6, discount->height() / 2));
      // Clicked only if its state is not the one wanted: a click reverses the box, and how it
      // opens depends on the settings.
      if (w.CheckBox_ScPiu->isChecked() != wholePercents)
        QTest::mouseClick(w.CheckBox_ScPiu, Qt::LeftButton, {}, QPoint(6, w.CheckBox_ScPiu->height() / 2));
      // The field opens with the current total; selecting it makes the typed number replace it and
      // not be added to it.
      w.Edit1->selectAll();
      QTest::keyClicks(w.Edit1, QStringLiteral("100"));
      QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    })});
    script.start();
    InstallAssignTotalForm();
    allowEverything(form);
    trigger(form, "AssegnaTotale1");
    InstallAssignTotalWindow(nullptr);
    EXPECT_EQ(script.done(), 1u);
    const QString discount = EditorLines().field(kFieldDiscount, 1);
    ASSERT_FALSE(discount.isEmpty());
    // A single percent shows its decimals after a comma and has no plus sign; a chain of whole
    // percents has plus signs and no comma.
    EXPECT_EQ(discount.contains(u','), !wholePercents) << discount.toStdString();
    EXPECT_EQ(discount.contains(u'+'), wholePercents) << discount.toStdString();
  }
}

// The menu items that act on the current column carry its heading, renamed as the cursor moves.
TEST_F(LineEditorCommandsTest, TheColumnItemsNameTheCurrentColumn) {
  TFormMfat3& form = openEditor();
  const auto captionOf = [&form](const char* name) { return form.findChild<QAction*>(QLatin1String(name))->text(); };
  // Two columns one after the other, so that a caption set once at opening and never renewed would
  // fail at the second.
  for (int field : {int(kFieldQuantity), int(kFieldDescription)}) {
    const int column = EditorColumnOf(field);
    form.SetCursor(column, 2);
    // The heading is read from row 0 of the grid, so the expected caption follows the column order
    // and any mark on the heading.
    const QString h = QLatin1Char('"') + EditorLines().cell(column, 0) + QLatin1Char('"');
    SCOPED_TRACE(h.toStdString());
    EXPECT_EQ(captionOf("Inserisci2"), QStringLiteral("Inserimento Multiplo ") + h);
    // The same command appears under two names, one for each menu that offers it, and both
    // captions have to be renamed.
    EXPECT_EQ(captionOf("Inserisci21"), QStringLiteral("Inserimento Multiplo ") + h);
    EXPECT_EQ(captionOf("Digitafinoa1"), QStringLiteral("Digita fino a ") + h);
    EXPECT_EQ(captionOf("Modificadaticolonna1"), QStringLiteral("Modifica dati colonna ") + h);
    EXPECT_EQ(captionOf("Modificadaticolonna2"), QStringLiteral("Modifica dati colonna ") + h);
  }
}

// "Inserimento Multiplo" from the menu: the window opens on the clipboard's text, the values go
// down the quantity column from the current row and, with the box checked, the rows left at zero
// quantity are deleted.
TEST_F(LineEditorCommandsTest, MultipleFillFromTheClipboardDownTheQuantities) {
  InstallMultiFillForm();
  TFormMfat3& form = openEditor();
  allowEverything(form);
  putRows();
  form.SetCursor(EditorColumnOf(kFieldQuantity), 1);
  QGuiApplication::clipboard()->setText(QStringLiteral("3 pz\n0 pz\n4 pz"));
  QString pasted;
  bool quantityBox = false;
  // Queued before the command, since the window blocks it until closed. The values seen are stored
  // and checked afterwards, outside the window.
  QTimer::singleShot(0, [&] {
    auto* fill = dynamic_cast<TFormInsCol*>(QApplication::activeModalWidget());
    ASSERT_NE(fill, nullptr);
    pasted = fill->Memo1->toPlainText();
    // Asks whether the panel would show within this window. It is offered here because the cursor
    // is on the quantity column.
    quantityBox = fill->Panel_Qta->isVisibleTo(fill);
    // Taking the first word leaves 3, 0 and 4 of "3 pz", "0 pz" and "4 pz".
    fill->RadioGroup2Buttons->button(kFillFirstWord)->click();
    fill->CheckBox_Qta->setChecked(true);
    fill->BitBtn1->click();
  });
  trigger(form, "Inserisci2");
  EXPECT_EQ(pasted, QStringLiteral("3 pz\n0 pz\n4 pz"));
  EXPECT_TRUE(quantityBox);
  // The three quantities go to rows 1, 2 and 3, then the second row, now at zero, is deleted.
  // NAS-3 moves up to row 2 with its 4, and row 2 is the last one filled.
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldCode, 2), QStringLiteral("NAS-3"));
  EXPECT_EQ(core::TextToFloatDef0(cell(kFieldQuantity, 1), 0), 3);
  EXPECT_EQ(core::TextToFloatDef0(cell(kFieldQuantity, 2), 0), 4);
  EXPECT_EQ(EditorLines().lastFilledRow(), 2);
  InstallMultiFillWindow(nullptr);
}

// "Cartella" opens the document's own folder, named by its book too: number 15 of book B is not
// number 15 of book A, and each opens its own.
TEST_F(LineEditorCommandsTest, ADocumentOfBookBOpensItsOwnFolder) {
  documents::SlotSeriesCount(documents::SeriesSlotOf(1)) = 2;  // two books: what this case is about
  const struct {
    int series;
    const char* book;
  } cases[] = {{1, "B"}, {0, "A"}};
  // Book B is tried before A with the same kind, year and number. Only the letter after the year
  // can keep the two folders apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book);
    documents::Doc().CurrentDocKind = 1;
    documents::Doc().CurrentDocYear = 2026;
    documents::Doc().CurrentDocNumber = 15;
    documents::SetCurrentSeriesIndex(c.series);
    TFormMfat3& form = openEditor();
    allowEverything(form);
    port.clear();
    trigger(form, "Button_Cart");
    // The expected path is built from the same parts: the code of the kind, the year with the
    // book's letter, then the party's number with "_15" for the document.
    const QString folder = core::WorkingFolders().ArchivesFolder.path() + QStringLiteral("/File_Archiviati/") +
                           documents::DocumentTypeCodeOf(1) + QStringLiteral("/2026") + QLatin1String(c.book) +
                           documents::PartyArchiveNumberTextOf(1) + QStringLiteral("_15");
    ASSERT_EQ(port.opened().size(), 1);
    // Both paths are cleaned first, so that a doubled or differently placed separator does not
    // count as a difference.
    EXPECT_EQ(QDir::cleanPath(port.opened()[0]).toStdString(), QDir::cleanPath(folder).toStdString());
    // The folder must also exist on disk by now, not merely be named in the request to open it.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    form.close();
  }
}

}  // namespace
