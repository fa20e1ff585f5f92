// Pages 80 "Automatismi", 81 "Automatismi -> Calcola", 82 "Automatismi -> Gestire", 83
// "Automatismi -> Controlli" and 91 "Personalizza -> Documenti" of the system data dialog.
#include <cmath>

#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/working_folders.h"
#include "setup/system_data_control_table.h"
#include "setup/system_data_page_groups.h"

namespace setup {

namespace system_data_document_pages {

using namespace control_table;
using K = ControlKind;
using Sys = core::SystemDataState;
using Cust = core::CustomisationState;

// Names are plain ASCII, so Latin-1 is enough. Captions go through fromUtf8 in the control
// builders instead, because an accented letter such as "è" takes two bytes in UTF-8 and would turn
// into two characters here.
QString Name(const char* text) { return QString::fromLatin1(text); }

// A check box of these pages: its setting in the system data or in the customisation.
struct Box {
  // Decides on which page AddBoxes places the box. Load and Save ignore it and go through the
  // whole table.
  int page;
  // The key that links the row to its control: AddBoxes creates the control under this name, and
  // Load, Save, Update and Click look it up by the same text. A name changed here has to change in
  // those places too.
  const char* name;
  const char* caption;
  // Exactly one of system and custom is set in a row. Load and Save test system first and use
  // custom without a further check, so a row with both null would dereference a null member
  // pointer.
  bool Sys::*system;
  bool Cust::*custom;
  // Name of the enclosing group control, such as "GroupBox_Gest", or an empty string for a box
  // that names no group.
  const char* group;
};
// The order of the rows is the order in which AddBoxes emits the controls, so moving a row within
// its page moves the box. A new plain setting needs only a row here: building, loading and saving
// follow from the table. Settings that depend on another box also need a line in Save or Update.
const Box kBoxes[] = {
    {80, "CheckBox_RiBa", "Riportare i dati per le Ri.Ba. nelle scadenze clienti", &Sys::RibaDataInDeadlines, nullptr,
     ""},
    {80, "CheckBox9", "Visualizzare le scadenze all'avvio del programma", nullptr, &Cust::ShowDeadlinesAtStart, ""},
    {80, "CheckBox_sec", "Riportare le scadenze documenti negli estratti conti", &Sys::DeadlinesInStatements, nullptr,
     ""},
    {80, "CheckBox40", "Dare priorità all’analisi dei Movimenti della Quantità Attuale",
     &Sys::PreferStockMovementAnalysis, nullptr, ""},
    {80, "CheckBox51", "Decodificare i prodotti anche per \"Descrizione\"", &Sys::DecodeArticlesByDescription, nullptr,
     ""},
    {81, "CheckBox_Prov", "Provvigione sulla differenza fra Prezzo di Vendita e Minimo", &Sys::CommissionOnMargin,
     nullptr, ""},
    {81, "CheckBox_PmPerc", "Prezzo Minimo in %", &Sys::MinimumPriceInPercent, nullptr, ""},
    {81, "CheckBox26", "Negli articoli dare priorità al codice articolo e non al codice interno",
     &Sys::ArticleCodeBeforeInternalCode, nullptr, ""},
    {81, "CheckBox7", "Saldo Estratto Conto = Avere - Dare", &Sys::StatementBalanceCreditMinusDebit, nullptr, ""},
    {81, "CheckBox42", "Nel Lancio della Produzione tenere conto della Giacenza in Magazzino",
     &Sys::ProductionUsesStock, nullptr, ""},
    {81, "CheckBox44", "Agganciare la Distinta Base ad un campo degli Articoli", &Sys::BomLinkedToArticleField, nullptr,
     ""},
    {81, "CheckBox_Qta01", "Modifica le Q.tà=0 in Q.tà=1 nel carico/scarico dei prodotti", &Sys::ZeroQuantityAsOne,
     nullptr, ""},
    {82, "CheckBox_TabPrz", "La Tabella dei Prezzi x Quantità", &Sys::ManageQtyPriceTable, nullptr, "GroupBox_Gest"},
    {82, "CheckBox_TabUnc", "Tabella unica per ogni articolo", &Sys::SingleQtyPriceTablePerArticle, nullptr,
     "GroupBox_Gest"},
    {82, "CheckBox_PrzInf", "prezzo inferiore ", &Sys::QtyPriceLowerPrice, nullptr, "GroupBox_Gest"},
    {82, "CheckBox28", "L’esportazione documenti FILCONAD", &Sys::FilconadExportEnabled, nullptr, "GroupBox_Gest"},
    {82, "CheckBox_file", "Le finestre di dialogo per i file", nullptr, &Cust::FileDialogsEnabled, "GroupBox_Gest"},
    {82, "CheckBox_db", "La distinta base nei documenti", &Sys::BomInDocuments, nullptr, "GroupBox_Gest"},
    {82, "CheckBox_db_dupl", "duplicare", &Sys::BomDuplicateInDocuments, nullptr, "GroupBox_Gest"},
    {82, "CheckBox_Omg", "L'IVA per i prodotti omaggio", &Sys::VatOnFreeGoods, nullptr, "GroupBox_Gest"},
    {82, "CheckBox3", "Gli archivi personalizzabili", &Sys::ExtraArchivesEnabled, nullptr, "GroupBox_Gest"},
    {82, "CheckBox_Qimp", "La quantità impegnata/in arrivo", &Sys::ManageCommittedQuantity, nullptr, "GroupBox_Gest"},
    {82, "CheckBox_AntFatt", "L’anticipo Fatture", nullptr, &Cust::InvoiceAdvancesEnabled, "GroupBox_Gest"},
    {82, "CheckBox_LixCat", "I Listini per Categorie Merceologiche", &Sys::PriceListsByCategory, nullptr,
     "GroupBox_Gest"},
    {82, "CheckBox_Cons", "La quantità consegnata (evasione parziale degli ordini)", &Sys::ManageDeliveredQuantity,
     nullptr, "GroupBox_Gest"},
    {82, "CheckBox34", "I codici articolo fornitori duplicati", &Sys::DuplicateSupplierArticleCodes, nullptr,
     "GroupBox_Gest"},
    {82, "CheckBox_CdC", "I Centri di Costo in Prima Nota", &Sys::CostCentresInCashBook, nullptr, "GroupBox_Gest"},
    {82, "CheckBox_TabPag", "Una Tabella unica per Pagamenti e Scadenze", &Sys::SinglePaymentDeadlineTable, nullptr,
     "GroupBox_Gest"},
    {82, "CheckBox45", "La ricerca in successione", &Sys::SequentialSearch, nullptr, "GroupBox_Gest"},
    {83, "CheckBox_ScDiff", "Se viene scaricata o contabilizzata una fattura differita",
     &Sys::DeferredInvoiceWarningEnabled, nullptr, "GroupBox9"},
    {83, "CheckBox24", "Se la vendita presenta delle incongruenze", &Sys::WarnSaleInconsistencies, nullptr,
     "GroupBox9"},
    {83, "CheckBox11", "L'inserimento dell'anagrafica", &Sys::WarnMasterInsert, nullptr, "GroupBox9"},
    {83, "CheckBox_Fido", "L'avvenuto sforamento del fido concesso", &Sys::WarnCreditLimit, nullptr, "GroupBox9"},
    {83, "CheckBox39", "La disponibilità degli aggiornamenti al programma", &Sys::UpdateCheckPeriodic, nullptr,
     "GroupBox9"},
    {83, "CheckBox43", "Presenza di righe dettaglio con IVA = 0", &Sys::WarnZeroVatLines, nullptr, "GroupBox9"},
    {83, "CheckBox_Promz1", "Attivare le promozioni", &Sys::PromotionsEnabled, nullptr, ""},
    {83, "CheckBox_Promz2", "su tutti i Listini", &Sys::PromotionOnAllPriceLists, nullptr, ""},
    {83, "CheckBox_OrdAlf", "Nell’ordinamento considerare solo i caratteri alfanumerici", &Sys::SortAlphanumericOnly,
     nullptr, ""},
    {83, "CheckBox_prod", "Disattivare modulo produzione", &Sys::ProductionModuleOff, nullptr, ""},
    {83, "CheckBox_BloccaMm", "Blocca magazzino origine nel Multi-Magazzino", &Sys::LockSourceWarehouse, nullptr, ""},
    {91, "CheckBox_UgTab", "Tabelle \"Dati Aggiuntivi Testata\" uguali per tutte le tipologie dei documenti",
     &Sys::SameHeaderTablesForAllKinds, nullptr, ""},
    {91, "CheckBox_ImpEs", "Sommare il totale IVA esente nell'imponibile dei documenti", &Sys::ExemptInTaxableTotal,
     nullptr, ""},
    {91, "CheckBox_Trasf", "Nel trasferimento doc. utilizzare i parametri del doc. di destinazione",
     &Sys::TransferUsesTargetParams, nullptr, ""},
    {91, "CheckBox31", "Inserire il numero utente nel terzo codice cliente relativo all'analisi vendite",
     &Sys::UserNumberInClientCode3, nullptr, ""},
    {91, "CheckBox8", "Sommare gli sconti 1-2-3 della testata a quelli dettaglio documento",
     &Sys::AddHeaderDiscountsToLines, nullptr, ""},
    {91, "CheckBox_ScadNm", "Nelle scadenze inserire prima il nome e poi i riferimenti del documento",
     &Sys::DeadlineNameFirst, nullptr, ""},
};

// The radio groups whose item is the stored value.
struct Choice {
  // Holds the zero-based index of the chosen item. With AfterPdfAction, 0 is "chiedi se
  // visualizzarli" and 1 is "visualizzali direttamente". Reordering the items in BuildControls
  // would therefore change the meaning of values already stored.
  int Sys::*setting;
  const char* name;
};
// The radio controls themselves are built by hand in BuildControls, and these names must match the
// ones used there. "RadioGroup6" is left out because its stored value is not its item index; it
// goes through RawMaterialItem and RawMaterialStored.
const Choice kChoices[] = {
    {&Sys::PartyTotalsFromStatementsMode, "RadioGroup1"},
    {&Sys::DescriptionCaseMode, "RadioGroup2"},
    {&Sys::AfterPdfAction, "RadioGroup7"},
    {&Sys::AgentCommissionMode, "RadioGroup4"},
};

// Text edits.
struct Text {
  // Used by AddTexts alone to pick the page; Load and Save handle the rows of both pages together.
  int page;
  const char* label;
  const char* caption;
  const char* name;
  QString Sys::*setting;
};
// Load and Save copy these texts unchanged, apart from the default article code, which Save turns
// to upper case after its loop.
const Text kTexts[] = {
    {81, "Label_Ed2", "Codice Articolo di default per il Magazzino", "Edit2", &Sys::DefaultWarehouseArticleCode},
    {81, "Label_Ed3", "Colonne aggiuntive da riportare in Magazzino", "Edit3", &Sys::WarehouseDescriptionPattern},
    {91, "Label_Ed1", "Alternativa per indicare \"DdT N.\" nel dettaglio doc.", "Edit1", &Sys::DdtReferenceAlternative},
    {91, "Label_Ed9", "Suffisso \"Minimo Fatturabile\"", "Edit9", &Sys::MinimumBillableSuffix},
};

// The off-line buttons by OffLineMode.
const char* const kOffLineButtons[3] = {"RadioButton_no", "RadioButton_siOff", "RadioButton_noOn"};

// Appends the page's boxes in table order at the point of the call, so the place of the call in
// BuildControls fixes where they stand among the other controls. Check leaves the row at its
// default, which puts each box on a row of its own.
void AddBoxes(std::vector<FormControl>& v, int page) {
  for (const Box& b : kBoxes)
    if (b.page == page) v.push_back(Check(page, b.name, b.caption, b.group));
}

// Works like AddBoxes, but emits two controls for a table row: the label opens a new row and the
// edit, whose default is Row::Same, stands beside it.
void AddTexts(std::vector<FormControl>& v, int page) {
  for (const Text& t : kTexts)
    if (t.page == page) {
      v.push_back(Label(page, t.label, t.caption));
      v.push_back(Edit(page, t.name));
    }
}

// The sequence of push_back calls is the layout: Row::Same refers to the control pushed just
// before, so inserting a control between a label and its field would separate them. Group frames
// are pushed ahead of the controls that name them.
std::vector<FormControl> BuildControls() {
  std::vector<FormControl> v;
  // Page 80.
  v.push_back(Radio(80, "RadioGroup1", " Aggiorna anagrafica dagli estratti conto ",
                    {"No", "Si, rif. stesso periodo anno precedente", "Si, rif. tutto l'anno precedente"}));
  // The item order is the coding of DescriptionCaseMode: 0 converts everything to upper case, 1
  // converts nothing, 2 converts the first character only.
  v.push_back(Radio(80, "RadioGroup2", " Convertire le descrizioni di alcune registrazioni ",
                    {"convertire tutti i caratteri in maiuscolo", "nessuna conversione",
                     "convertire solo il primo carattere in maiuscolo"}));
  v.push_back(Label(80, "Label_mm", "Mesi precedenti da analizzare nella Prima Nota Magazzino"));
  v.push_back(Spin(80, "SpinEdit_mm", 1, 99));
  v.push_back(Label(80, "Label_Iva", "Valore in % da inserire quando l’IVA non viene specificata"));
  v.push_back(Spin(80, "SpinEdit1", 0, 99));
  AddBoxes(v, 80);
  v.push_back(Radio(
      80, "RadioGroup7", "Dopo la creazione dei Pdf ...",
      {"chiedi se visualizzarli", "visualizzali direttamente", "avvisa solo che è stato creato", "non fare niente"}));
  // Group and RadioButton have no short builder, so Control is called directly with the kind. The
  // three radio buttons must keep the names in kOffLineButtons, whose index is the stored
  // OffLineMode.
  v.push_back(Control(80, "Panel_Off_Line", K::Group, " Funzionamento della presente installazione del programma "));
  v.push_back(Control(80, "RadioButton_no", K::RadioButton, "normale", "Panel_Off_Line"));
  v.push_back(Control(80, "RadioButton_siOff", K::RadioButton, "in off-line", "Panel_Off_Line", Row::Same));
  v.push_back(Control(80, "RadioButton_noOn", K::RadioButton, "on-line", "Panel_Off_Line", Row::Same));
  v.push_back(Label(80, "Label_OffLine",
                    "Cartella dove salvare e/o importare i dati prodotti con il funzionamento in off-line",
                    "Panel_Off_Line"));
  // Row::New overrides the default of Edit, so the folder gets a row under its long caption, with
  // the two buttons beside it.
  v.push_back(Edit(80, "DirectoryEdit1", "Panel_Off_Line", Row::New));
  v.push_back(Button(80, "ButtonSelCart", "...", "Panel_Off_Line"));
  v.push_back(Button(80, "Button_CartDef", "Default", "Panel_Off_Line"));
  // Page 81.
  v.push_back(Radio(81, "RadioGroup4", " Calcolo provvigione Agenti ",
                    {"no", "% sugli articoli", "% sugli agenti", "% sui clienti"}));
  AddBoxes(v, 81);
  AddTexts(v, 81);
  // The items do not follow the stored coding. Stored 1 is "solo da Produzione", 2 is "solo da
  // Vendita" and 0 is "da entrambi", hence the two conversion functions below.
  v.push_back(Radio(81, "RadioGroup6", " Scaricare la materia prima ",
                    {"solo da Produzione ", "solo da Vendita", "da entrambi"}));
  // Page 82.
  v.push_back(Control(82, "GroupBox_Gest", K::Group, " Gestire ... "));
  AddBoxes(v, 82);
  // Page 83.
  v.push_back(Control(83, "GroupBox9", K::Group, " Segnalare con un messaggio ... "));
  AddBoxes(v, 83);
  v.push_back(Label(83, "Label_Ed26", "% per il controllo dell'aumento dei costi di acquisto"));
  v.push_back(Edit(83, "Edit26"));
  v.push_back(Combo(83, "ComboBox_BloccaMm"));
  // Page 91.
  AddBoxes(v, 91);
  v.push_back(Label(91, "Label_DtAg", "Riportare nelle annotazioni delle scad. il contenuto del dato aggiuntivo N."));
  v.push_back(Spin(91, "SpinEdit_DtAg", 0, 20));
  v.push_back(Label(91, "Label_Sp11a", "In \"Raggruppa Articoli\" usare solo i primi"));
  v.push_back(Spin(91, "SpinEdit11", 0, 99));
  // Row::Same makes label, number and label read as one sentence on a single row: "usare solo i
  // primi", the spin edit, "caratteri del codice".
  v.push_back(Label(91, "Label_Sp11b", "caratteri del codice", "", Row::Same));
  AddTexts(v, 91);
  // Keep the boxes of page 83 in the order of the page: the promotions and the rest after the percent.
  return v;
}

// The list is built on the first call and kept until the program ends, so callers may hold the
// reference. It carries no settings; Load supplies those.
const std::vector<FormControl>& Controls() {
  static const std::vector<FormControl> controls = BuildControls();
  return controls;
}

// Stored raw-material mode s shows item (s + 2) mod 3; item i is stored as (i + 1) mod 3.
int RawMaterialItem(int stored) { return ((stored % 3) + 3 + 2) % 3; }
// Inverse of RawMaterialItem for items 0 to 2. Stored 0 gives (0 + 3 + 2) % 3 = item 2, and item 2
// gives (2 + 1) % 3 = 0 again. The two formulas must be changed together.
int RawMaterialStored(int item) { return (item + 1) % 3; }

// Fills the controls from the settings in memory. ShowSystemDataDialog reloads the system data
// from its files before it creates the session, so a fresh window starts from the stored values.
void Load(ParameterControlSet& c, SystemDataSession&) {
  const Sys& s = core::SystemData();
  const Cust& u = core::Customisation();
  // A non-null system pointer selects the system data, otherwise the box is read from the
  // customisation. Save makes the same choice, so a box returns to the place it came from.
  for (const Box& b : kBoxes) c.setChecked(Name(b.name), b.system ? s.*b.system : u.*b.custom);
  for (const Choice& ch : kChoices) c.setValue(Name(ch.name), s.*ch.setting);
  for (const Text& t : kTexts) c.setText(Name(t.name), s.*t.setting);
  c.setValue(QStringLiteral("SpinEdit_mm"), s.JournalAnalysisMonths);
  // Half to the even neighbour, as the spin edit shows it.
  c.setValue(QStringLiteral("SpinEdit1"), int(std::nearbyint(s.DefaultVatRate)));
  // Ticks the button whose index equals OffLineMode and clears the other two. A stored mode
  // outside 0 to 2 leaves them all clear, and Save then writes 0.
  for (int mode = 0; mode < 3; ++mode) c.setChecked(Name(kOffLineButtons[mode]), s.OffLineMode == mode);
  c.setText(QStringLiteral("DirectoryEdit1"), s.OffLineFolder);
  c.setValue(QStringLiteral("RadioGroup6"), RawMaterialItem(s.RawMaterialUnloadMode));
  // The local copy keeps the setting itself out of the formatting call. Save parses the text with
  // the same PercentPlusFormat, so both sides have to go on using one format.
  double percent = s.PurchaseCostIncreasePercent;
  c.setText(QStringLiteral("Edit26"), core::RoundAndFormatNumber(percent, s.PercentPlusFormat, false));
  c.setItems(QStringLiteral("ComboBox_BloccaMm"), {});
  c.setValue(QStringLiteral("ComboBox_BloccaMm"), s.LockedSourceWarehouse);
  c.setValue(QStringLiteral("SpinEdit_DtAg"), s.DeadlineNoteExtraField);
  c.setValue(QStringLiteral("SpinEdit11"), s.GroupArticlesCodeLength);
}

// Writes to the settings in memory only. ShowSystemDataDialog stores them in the files once the
// dialog is accepted, and otherwise reloads both sets, which discards what was written here. The
// general loops come first and the special cases after them, because several of those overwrite a
// value a loop has just set.
void Save(const ParameterControlSet& c, SystemDataSession&) {
  Sys& s = core::SystemData();
  Cust& u = core::Customisation();
  const bool commission = c.value(QStringLiteral("RadioGroup4")) > 0;
  for (const Box& b : kBoxes) {
    const bool on = c.checked(Name(b.name));
    if (b.system)
      s.*b.system = on;
    else
      u.*b.custom = on;
  }
  (void)commission;
  // Replaces the value from the loop: duplication counts only together with the bill of materials
  // in documents. With "CheckBox_db_dupl" ticked and "CheckBox_db" clear, false is stored.
  s.BomDuplicateInDocuments = c.checked(QStringLiteral("CheckBox_db_dupl")) && c.checked(QStringLiteral("CheckBox_db"));
  // Also replaces the loop's value, this time asking isOn instead of checked, so it has to stay
  // after the loop.
  s.ManageDeliveredQuantity = c.isOn(QStringLiteral("CheckBox_Cons"));
  s.CostCentresInCashBook = false;  // the cost centres are switched off in this program
  // A negative value, as from a group with no item chosen, is stored as 0, the first item.
  for (const Choice& ch : kChoices) s.*ch.setting = qMax(0, c.value(Name(ch.name)));
  for (const Text& t : kTexts) s.*t.setting = c.text(Name(t.name));
  // Must follow the text loop, which has just stored the code as typed.
  s.DefaultWarehouseArticleCode = s.DefaultWarehouseArticleCode.toUpper();
  // Taken without clamping; the limits 1 and 99 are given to the control in BuildControls.
  s.JournalAnalysisMonths = c.value(QStringLiteral("SpinEdit_mm"));
  s.DefaultVatRate = c.value(QStringLiteral("SpinEdit1"));
  // The numbers are the indexes of kOffLineButtons, as Load expects. The off-line button is tested
  // first, and 0 covers both the normal button and no button ticked.
  s.OffLineMode = c.checked(QStringLiteral("RadioButton_siOff"))  ? 1
                  : c.checked(QStringLiteral("RadioButton_noOn")) ? 2
                                                                  : 0;
  s.OffLineFolder = core::MakeDataRelativeFolder(c.text(QStringLiteral("DirectoryEdit1")));
  // The group is hidden by Update, yet its value still makes the round trip: stored 0 is loaded as
  // item 2 and saved as 0 again. A negative value counts as item 0 and is stored as 1.
  s.RawMaterialUnloadMode = RawMaterialStored(qMax(0, c.value(QStringLiteral("RadioGroup6"))));
  bool error = false;
  // When the text cannot be parsed, the error is reported and the previous percentage stays in
  // place. Saving does not stop there: the settings below are still written, and those above
  // already have been.
  const double percent = core::TextToFloatFlag(c.text(QStringLiteral("Edit26")), s.PercentPlusFormat, error);
  if (error)
    core::ReportNumericErrors(true, QStringLiteral("% per il controllo dell'aumento dei costi di acquisto"));
  else
    s.PurchaseCostIncreasePercent = percent;
  s.LockedSourceWarehouse = qMax(0, c.value(QStringLiteral("ComboBox_BloccaMm")));
  s.DeadlineNoteExtraField = c.value(QStringLiteral("SpinEdit_DtAg"));
  s.GroupArticlesCodeLength = c.value(QStringLiteral("SpinEdit11"));
}

// Derives visibility afresh from the current ticks and choices, so it gives the same result
// however often it runs. It only calls setShown and sets no values, so the text of a hidden edit
// is still there for Save to read.
void Update(ParameterControlSet& c, const SystemDataSession&) {
  const bool offLine = c.checked(QStringLiteral("RadioButton_siOff")) || c.checked(QStringLiteral("RadioButton_noOn"));
  for (const char* name : {"Label_OffLine", "DirectoryEdit1", "ButtonSelCart", "Button_CartDef"})
    c.setShown(Name(name), offLine);
  // The two commission boxes make sense only when agents' commission is calculated, that is for
  // any item after the first, "no".
  const bool commission = c.value(QStringLiteral("RadioGroup4")) > 0;
  c.setShown(QStringLiteral("CheckBox_Prov"), commission);
  c.setShown(QStringLiteral("CheckBox_PmPerc"), commission);
  c.setShown(QStringLiteral("RadioGroup6"), false);
  const bool qtyPrices = c.checked(QStringLiteral("CheckBox_TabPrz"));
  c.setShown(QStringLiteral("CheckBox_TabUnc"), qtyPrices);
  c.setShown(QStringLiteral("CheckBox_PrzInf"), qtyPrices);
  // The box is ticked to switch production off, hence the negation. Without production both bill
  // of materials boxes disappear; with it, the duplication box also needs "CheckBox_db" ticked,
  // the same dependency Save applies.
  const bool bom = !c.checked(QStringLiteral("CheckBox_prod"));
  c.setShown(QStringLiteral("CheckBox_db"), bom);
  c.setShown(QStringLiteral("CheckBox_db_dupl"), bom && c.checked(QStringLiteral("CheckBox_db")));
  c.setShown(QStringLiteral("CheckBox_Omg"), c.checked(QStringLiteral("CheckBox10")));
  // Goes with Save, which stores CostCentresInCashBook as false whatever the box holds.
  c.setShown(QStringLiteral("CheckBox_CdC"), false);
  c.setShown(QStringLiteral("CheckBox_Promz2"), c.checked(QStringLiteral("CheckBox_Promz1")));
  const bool multiWarehouse = core::IsMultiWarehouseEnabled();
  c.setShown(QStringLiteral("CheckBox_BloccaMm"), multiWarehouse);
  // The warehouse choice needs both conditions: multi-warehouse working enabled and the lock box
  // ticked.
  c.setShown(QStringLiteral("ComboBox_BloccaMm"), multiWarehouse && c.checked(QStringLiteral("CheckBox_BloccaMm")));
  // The edit stays hidden but remains in kTexts, so the stored suffix is loaded and written back
  // rather than lost on a save.
  for (const char* name : {"Label_Ed9", "Edit9"}) c.setShown(Name(name), false);
}

// Returns true when the control belongs to these pages' own actions and false for any other name,
// which leaves the click to the caller.
bool Click(ParameterControlSet& c, SystemDataSession&, const QString& button) {
  if (button == QLatin1String("ButtonSelCart")) {
    BrowseFolderInto(c, QStringLiteral("DirectoryEdit1"), QStringLiteral("Label_OffLine"));
    return true;
  }
  if (button == QLatin1String("Button_CartDef")) {
    // Changes only the text of the edit; the setting follows when Save runs.
    c.setText(QStringLiteral("DirectoryEdit1"), core::WorkingFolders().ExchangeFolder.path());
    return true;
  }
  // The tick has already changed when the click arrives, so a refusal has to take it back. The
  // comparison is with the setting in memory, which Save has not yet touched: if production was
  // already off, clearing the box and ticking it again asks nothing. The question comes last in
  // the condition, so it appears only when the first two tests hold.
  if (button == QLatin1String("CheckBox_prod")) {
    // Switching production off is confirmed; switching it back on is not.
    if (c.checked(button) && !core::SystemData().ProductionModuleOff &&
        !core::AskTranslatedYesNo(QStringLiteral("Confermi disattivazione modulo produzione")))
      c.setChecked(button, false);
    return true;
  }
  return false;
}

}  // namespace system_data_document_pages

// Entry point of these pages: it hands over the five functions through which the dialog builds,
// fills, reads, refreshes and operates them.
const SystemDataPageGroup& DocumentPages() {
  using namespace system_data_document_pages;
  // The functions are matched by position, so their order must follow the fields of
  // SystemDataPageGroup. Being static, the group outlives the call and the returned reference
  // stays valid.
  static const SystemDataPageGroup group{Controls, Load, Save, Update, Click};
  return group;
}

}  // namespace setup
