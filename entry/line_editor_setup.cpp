// The line editor's set-up for the document being edited.
#include "entry/line_editor_setup.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/folder_checks.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "core/translation.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "entry/header_editor.h"
#include "entry/line_costs.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_grid_cursor.h"
#include "entry/linked_files.h"
#include "entry/posting_rights.h"
#include "entry/stock_hooks.h"
#include "masters/master_records.h"
#include "masters/warehouse_names.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace entry {

namespace {

using documents::IsCurrentDocumentKindIn;

// Works out what the line editor's window shows, enables, ticks and captions for the current
// document, and stores it by control name in LineEditorSetup().Controls instead of touching
// widgets. PrepareLineEditor lays the base, beginning with the sales or purchase side that many
// texts and rules read. The smaller functions redo one part each, such as the row commands, the
// posting button or the payment label. They read ticks and visibility back from the same state, so
// a control must be set before the function that asks for it runs.
ControlState& At(const QString& name) { return LineEditorSetup().Controls[name]; }
void Show(const QString& name, bool visible) { At(name).visible = visible; }
void Enable(const QString& name, bool enabled) { At(name).enabled = enabled; }
void Check(const QString& name, bool checked) { At(name).checked = checked; }
void Caption(const QString& name, const QString& text) { At(name).caption = text; }
void ShowAll(std::initializer_list<const char*> names, bool visible) {
  for (const char* n : names) Show(QLatin1String(n), visible);
}
void EnableAll(std::initializer_list<const char*> names, bool enabled) {
  for (const char* n : names) Enable(QLatin1String(n), enabled);
}

constexpr int kWarningRed = 0x0000FF;  // $BBGGRR

int Kind() { return documents::Doc().CurrentDocKind; }
bool Sales() { return LineEditorSetup().EditorSalesSide; }
// The side is read at the moment of the call, so EditorSalesSide must be set first, and a caption
// already stored does not follow a later change of side.
QString BySide(const char* sales, const char* purchase) { return QString::fromUtf8(Sales() ? sales : purchase); }

// The counterpart archive's predefined fields: "IVA sui documenti" and "Info x il documento".
int CounterpartVatField() { return Sales() ? 46 : 36; }
int CounterpartInfoField() { return Sales() ? 62 : 47; }
// Must be used with the two field numbers above, which follow the same side: 46 is looked up in
// the clients' archive and 36 in the suppliers'. Mixing the sides would read an unrelated field.
storage::PArchivio CounterpartArchive() { return Sales() ? storage::ClientsArchive() : storage::SuppliersArchive(); }

// The controls that change the document: enabled only while it is editable.
constexpr const char* kEditingControls[] = {"IncollaDa1",
                                            "ImportaDati1",
                                            "Salvaecontinua1",
                                            "ImportaprecedenteDoc1",
                                            "DatiAggiuntivi1",
                                            "DatiPrimaNota1",
                                            "RaggruppaArticoli1",
                                            "CalcolaQuantitaTotale1",
                                            "SceltaListino1",
                                            "DigitaDescrizioneLunga1",
                                            "ToolButton_Ricerca",
                                            "ToolButton_Incolla",
                                            "ToolButton_Cancella",
                                            "ToolButton_Lunga",
                                            "ToolButton_Azzera",
                                            "ToolButton_Altro",
                                            "ToolButton_Rapida",
                                            "Button_CpIniz",
                                            "Button_InsNota",
                                            "DateTimePicker1",
                                            "DateTimePicker2",
                                            "Button_Data1",
                                            "Button_Data2",
                                            "Label_Listino",
                                            "GroupBox_Totali",
                                            "GroupBox_Analisi",
                                            "GroupBox_ImpScad",
                                            "AggiornacolonnaCosti1",
                                            "AssegnaTotale1",
                                            "AzzeraDettaglio1",
                                            "CancellaRiga1",
                                            "NuovoLotto1",
                                            "Ricerca1",
                                            "CreaeInserisci1",
                                            "RicercaAltroArchivio1",
                                            "RicercaRapida1"};
// Commands that need lines; then those that also change the document; then those that only change it.
constexpr const char* kLineCommands[] = {"Copia1",
                                         "ToolButton_Copia",
                                         "CopiaRigheSu1",
                                         "AggiungiRigheSu1",
                                         "CreaElenco1",
                                         "CreaLista1",
                                         "PassaaVendita1",
                                         "ToolButton_VD",
                                         "ToolButton_utl",
                                         "AnalisideiCosti1",
                                         "ToolButton_Etc",
                                         "StampaEtichette1",
                                         "CatalogoFoto1",
                                         "Stampa1",
                                         "ToolButton_Stampa",
                                         "SceltaMagazzini1",
                                         "SpostaMerce1",
                                         "CreaTuttiSuccessione1",
                                         "CreaTuttiAutomatico1",
                                         "AggiornaPrimaColonna1",
                                         "AggiornacolonnaCosti1",
                                         "PrezziQuantita1"};
// Some names here, such as IncollaDa1 and CancellaRiga1, are also in kEditingControls.
// ApplyEditability enables those by editability alone, so RefreshRowCommands has to run after it
// for the need of a filled line to hold.
constexpr const char* kLineEditingCommands[] = {
    "ToolButton_Tot",       "AssegnaTotale1",         "ToolButton_Omg", "SegnaTogliOmaggio1",     "Button_Su",
    "Button_Giu",           "ToolButton_Riga",        "InserisciRiga1", "InserisciRiga2",         "InvertiQuantita1",
    "Modificadaticolonna1", "Modificadaticolonna2",   "DatiDettaglio1", "DatiColonneAggiuntive1", "AggiornaRighe1",
    "EliminaRighe1",        "CancellaRigheCon1",      "CancellaRiga1",  "CancellaRiga2",          "IncollaDa1",
    "ContrassegnaRiga1",    "DigitaDescrizioneLunga1"};
constexpr const char* kEditingOnlyCommands[] = {
    "Inserisci2",          "Inserisci21",           "IncollaSostituendo1",
    "IncollaAggiungendo1", "IncollaColonnaAttiva1", "IncollaColonnaAttiva2"};

constexpr const char* kPostingBoxes[] = {"CheckBox_Mag", "CheckBox_ec", "CheckBox_Pn", "CheckBox_Sc"};
// Runs parallel to kPostingBoxes: the bit at a position belongs to the box at the same position,
// and ApplyPostingOptions pairs them by index. A change of order in one array must be made in the
// other.
constexpr PostingBit kPostingBoxBits[] = {kPostedWarehouse, kPostedStatement, kPostedCashBook, kPostedDeadlines};

}  // namespace

// The names stand in page order and the page less 1 is the index, so page 2 gives TabSheet_Info. A
// page outside kPageTotals to kPageOptions gives an empty name.
QString EditorPageName(int page) {
  static const char* const kNames[] = {"TabSheet_Totali",    "TabSheet_Info",     "TabSheet_Vari",
                                       "TabSheet_PrimaNota", "TabSheet_Scadenze", "TabSheet_Riepilogo",
                                       "TabSheet_Touch",     "TabSheet_Tastiera", "TabSheet_Parametri"};
  return page >= kPageTotals && page <= kPageOptions ? QLatin1String(kNames[page - 1]) : QString();
}

LineEditorSetupState& LineEditorSetup() { return core::StateOf<LineEditorSetupState>(); }

// Looks up without inserting, so asking about a control does not create an entry for it. A control
// that has no entry, or whose tick was not set yet, counts as unticked.
bool IsControlChecked(const QString& name) {
  const auto it = LineEditorSetup().Controls.constFind(name);
  return it != LineEditorSetup().Controls.cend() && it->checked.value_or(false);
}

bool UpperCaseTypedTicked() { return IsControlChecked(QStringLiteral("CheckBox_Maiusc")); }

// The default is the opposite of the one for ticks: a control without an entry, or with an entry
// that was made just to enable or caption it, counts as visible. Code that relies on a control
// being hidden must have hidden it explicitly.
bool IsControlVisible(const QString& name) {
  const auto it = LineEditorSetup().Controls.constFind(name);
  return it == LineEditorSetup().Controls.cend() || it->visible.value_or(true);
}

namespace {
masters::ActiveWarehouseChoice LineEditorWarehouseChoice() {
  const storage::PArchivio articles = storage::ArticlesArchive();
  // Without an articles archive the number of warehouses is passed as 0 instead of reading through
  // a null pointer.
  return masters::ActiveWarehouseOfCode(LineEditorSetup().ActiveWarehouse,
                                        articles != nullptr ? articles->DAT.NumMagazzini : 0);
}
}  // namespace

// With multi-warehouse handling off the answer is 0, whatever code ActiveWarehouse still holds.
int ActiveLineWarehouse() { return core::IsMultiWarehouseEnabled() ? LineEditorWarehouseChoice().lineWarehouse() : 0; }

void ShowActiveWarehouse() {
  Caption(QStringLiteral("Label3_Mm"), masters::ActiveWarehouseCaptionOf(LineEditorWarehouseChoice()));
}

void ChooseLineEditorActiveWarehouse() {
  // The choice works directly on the stored code, and the caption is renewed just when it reports
  // success.
  if (ChooseActiveWarehouseCode(LineEditorSetup().ActiveWarehouse)) ShowActiveWarehouse();
}

// Fills the state in an order that matters: side and rights first, then the commands, then the
// posting ticks and the rules that read them, and the start page last, when the visibility of the
// tabs is settled. SetArchiveCaptions and LoadCounterpartInfo are not called here but depend on
// the side set here, so they must run afterwards.
void PrepareLineEditor() {
  LineEditorSetupState& s = LineEditorSetup();
  const core::SystemDataState& sys = core::SystemData();
  const documents::DocumentParameters& p = documents::DocParams();
  // Comes first because Sales and BySide, used throughout the rest, read this flag.
  s.EditorSalesSide = documents::IsSalesSideKind();
  EditorColumns().MayShowCosts = core::CheckPurchaseCostAccess();
  const bool costs = EditorColumns().MayShowCosts;
  s.StockFieldMapped = storage::IsPredefinedFieldMapped(storage::ArticlesArchive(), storage::kArtCurrentQuantity);
  s.ActiveWarehouse = p.DocWarehouseCode;
  // The kind uses the personal price lists when they propose prices or the documents update them.
  s.PersonalPriceListInUse = p.DocCustomPriceListMode != 0 || p.DocUpdateCustomPriceLists != 0;
  ShowAll({"Label15", "Label16", "Label67"}, s.StockFieldMapped);
  Show(QStringLiteral("CheckBox_ss"), s.StockFieldMapped && Sales());
  Show(QStringLiteral("Esportaperonline1"), sys.OffLineMode == 1);
  ShowAll({"StoricoDettaglio1", "LogDocumenti1"}, core::CompanyNaming().ReservedCommandsEnabled);
  ShowAll({"SalvacomeNuovoDoc1", "SalvasualtroBollettario1", "Salvasualtrotipo1"}, s.EditorAllowsSaveElsewhere);
  ShowAll({"PassaaVendita1", "ToolButton_VD"}, Sales());
  ShowAll({"Button_Cart", "CartellaAssociata1"}, p.DocPersonalFolder);
  Caption(QStringLiteral("Label9"), BySide("Prezzo di vendita", "Costo d'acquisto"));
  Caption(QStringLiteral("Label10"), BySide("Prezzo", "Costo") + QStringLiteral(" scontato"));
  s.StartPage = Sales() ? s.SalesStartPage : s.PurchaseStartPage;
  // 0 in the side's own start page means none was set, and the customised page of that side is
  // taken instead. The result is still checked at the end of this function.
  if (s.StartPage == 0) s.StartPage = core::Customisation().DocLinesSidePage[Sales() ? 0 : 1];
  Caption(QStringLiteral("Label37"), BySide("Restano", "Totale"));
  Caption(QStringLiteral("GroupBox5"), Sales() || Kind() == documents::kSupplierOrder
                                           ? QStringLiteral(" Documenti collegati ")
                                           : QStringLiteral(" Aggiornamenti e Documenti collegati "));
  Show(QStringLiteral("RicercaSottoscorta1"), Kind() == documents::kSupplierOrder);
  Show(QStringLiteral("AggiornaCostoUltimo1"),
       IsCurrentDocumentKindIn({documents::kPurchaseInvoice, documents::kPurchaseDdt, documents::kSupplierOrder}));
  Show(QStringLiteral("ListaArticoliPers1"), core::IsWarehouseJournalEnabled());
  const bool multi = core::IsMultiWarehouseEnabled();
  // Label2_Mm is set here with its group and once more below, where a locked source warehouse
  // hides it; the later call decides.
  ShowAll({"MultiMagazzino1", "Label1_Mm", "Label2_Mm", "Label3_Mm"}, multi);
  // The locked warehouse replaces the one proposed by the kind's parameters. This has to happen
  // before ShowActiveWarehouse, or the caption would name the warehouse that is not in use.
  if (sys.LockSourceWarehouse) s.ActiveWarehouse = sys.LockedSourceWarehouse;
  // A source warehouse locked by the system data is not chosen here.
  ShowAll({"SceltaMagazzinoAttivo1", "SceltaMagazzini1", "Label2_Mm"}, multi && !sys.LockSourceWarehouse);
  if (multi) {
    const QString choose = BySide("Scelta Magazzini da Scaricare", "Scelta Magazzini da Caricare");
    Caption(QStringLiteral("SceltaMagazzini1"), choose);
    At(QStringLiteral("Label2_Mm")).hint = choose;
    ShowActiveWarehouse();
  }
  // Decides whether BitBtn7 is visible. UpdatePostButton reads that visibility to choose the
  // button's caption, so this must be settled before ApplyPostingOptions runs further down.
  const bool postable = IsCurrentDocumentKindIn({documents::kPurchaseInvoice, documents::kPurchaseDdt}) &&
                        documents::DocHeader().TipoDocForn2 != 0;
  ShowAll({"BitBtn7", "ContabilizzaDocumento1"}, postable);
  Show(QStringLiteral("CheckBox_RicQm0"), Sales());
  Show(QStringLiteral("ControlloAumentoCosti1"), !Sales());
  ShowAll({"ToolButton_utl", "AnalisideiCosti1"}, costs);
  At(QStringLiteral("ToolButton_utl")).hint = BySide("Analizza i costi, l'utile e il ricarico degli articoli",
                                                     "Analizza i costi e l'eventuale aumento degli articoli");
  // A stored number that matches none of the modes tested in SetAmountEditMode leaves all its
  // boxes unticked, which AmountEditModeOfBoxes reads back as None.
  SetAmountEditMode(static_cast<AmountEditMode>(core::Customisation().AmountEditRecalcMode));
  Check(QStringLiteral("CheckBox_CalTot"), true);
  // The article data hidden on every document while the user keeps them so ("sempre").
  const bool hidden = core::Customisation().LineEditorHideArticleData;
  Check(QStringLiteral("CheckBox_Nasc"), hidden);
  Check(QStringLiteral("CheckBox_NascSempre"), hidden);
  // Follows the tick of CheckBox_Nasc set just above, so it cannot move before it.
  ShowHideAlwaysBox();
  Show(QStringLiteral("TabSheet_Riepilogo"), true);
  Show(QStringLiteral("RicercaAltroArchivio1"),
       core::IsCustomArchivesEnabled() && IsCurrentDocumentKindIn({3, 4, 5, 6, 7}));
  // Copies the visibility stored one step earlier, so the rule about archives and kinds is written
  // once.
  ShowAll({"ApriAltroArchivio1", "ToolButton_Altro"}, IsControlVisible(QStringLiteral("RicercaAltroArchivio1")));
  const storage::PArchivio articles = storage::ArticlesArchive();
  ShowAll({"RicercaRapida1", "ToolButton_Rapida"}, articles != nullptr && articles->DAT.GestRicercaRapidaOk);
  // Must precede ApplyPostingOptions: the cash book page and the posting button both depend on the
  // ticks loaded here.
  LoadPostingDefaults();
  Caption(QStringLiteral("RadioButton_ModImpPr"), QStringLiteral("il ") + BySide("Prezzo", "Costo"));
  // Needs the system switch and the sales side, then one of two sources: a single table per
  // article, or a mapped table field. With the single table the mapping is not asked for.
  const bool qtyTables =
      sys.ManageQtyPriceTable && Sales() &&
      (sys.SingleQtyPriceTablePerArticle ||
       storage::IsPredefinedFieldMapped(storage::ArticlesArchive(), storage::kArtQuantityPriceTable));
  ShowAll({"PrezziQuantita1", "TabellaPrezziQuantita1"}, qtyTables);
  // "Analisi P. Nota Magazzino" and "Analisi Movimenti Quantità Attuale" follow the journal.
  ShowAll({"AnalisiPNota1", "AnalisiMovimentiQtAttuale1"}, core::IsWarehouseJournalEnabled());
  ShowAll({"ListinoPersonaledelCliente1", "AggiornaListinoPersonale1"},
          Sales() && core::IsWarehouseJournalEnabled() && s.PersonalPriceListInUse);
  // The printed flag matters for production orders alone; on any other document the command stays
  // enabled whatever StampatoDoc3 holds.
  Enable(QStringLiteral("Produzione1"),
         !(documents::IsProductionOrderDocument() && documents::DocHeader().StampatoDoc3));
  // Production from the lines is a sales document's; the bills of materials go with it when the
  // documents keep them. The category lists and loading into another warehouse are the sales side's.
  const bool production = core::IsProductionEnabled();
  // Splits production in two. On a purchase document with production enabled, NuovoLotto1 is shown
  // while ProduzioneManuale1 is hidden; DistintaBase1 needs production, the sales side and
  // BomInDocuments together.
  const bool manualProduction = production && Sales();
  ShowAll({"ProduzioneManuale1", "ProduzioneAutomatica1"}, manualProduction);
  ShowAll({"GraficoEsplosione1", "NuovoLotto1", "ToolButton_Lotto"}, production);
  ShowAll({"DistintaBase1", "ToolButton_DB", "AggiornaLotti1"}, manualProduction && sys.BomInDocuments);
  ShowAll({"TipoProd1", "CodProd11", "CodProd21", "CodProd31", "CaricaMerce1"}, Sales());
  Show(QStringLiteral("AggiornacolonnaCosti1"), Sales() || IsCommercialCostMode());
  // "Trova succ." once a search of this document found something.
  LineGridEdit().FindNextEnabled = false;
  Enable(QStringLiteral("TrovaSucc1"), false);
  ApplyPostingOptions();
  // Every document starts at the first linked file.
  LinkedFiles().Position = 1;
  // Keeps the spin box equal to the position just reset; the buttons and the label are worked out
  // after both.
  At(QStringLiteral("SpinEdit_Pos")).value = 1;
  ShowLinkedFileControls();
  // The deadlines page is refused as an ordinary start page, as are numbers outside the range. A
  // page whose tab is hidden also falls back to the totals, which is why this follows
  // ApplyPostingOptions: that call decides whether TabSheet_PrimaNota is visible.
  const bool known = s.StartPage >= kPageInfo && s.StartPage <= kPageKeyboard && s.StartPage != kPageDeadlines;
  if (!known || !IsControlVisible(EditorPageName(s.StartPage))) s.StartPage = kPageTotals;
  // A request for one opening: the exchange reads the flag and clears it in one step, so the next
  // document starts normally. It comes after the check because it may choose the page the check
  // refuses.
  if (std::exchange(s.DeadlinesPageNext, false)) s.StartPage = kPageDeadlines;
  // LineEditorGrid::flags reads this to allow typing. Routines that write through setCell are not
  // stopped by it.
  EditorLines().editable = HeaderEditor().DocumentEditable;
}

void ShowLinkedFileControls() {
  const LinkedFileButtons files = LinkedFileButtonsState();
  ShowAll({"Button_VisFile", "FileCollegato1"}, files.showLinked);
  ShowAll({"Button_Pdf", "PdfCreato1"}, files.showPdf);
  Caption(QStringLiteral("Label_DocColl"), LinkedDocumentsLabel());
}

// Needs calling again whenever CheckBox_Nasc changes, since the visibility is stored and does not
// follow the tick by itself.
void ShowHideAlwaysBox() {
  Show(QStringLiteral("CheckBox_NascSempre"), IsControlChecked(QStringLiteral("CheckBox_Nasc")));
}

void SetAmountEditMode(AmountEditMode mode) {
  // Both discount modes tick the same radio button; CheckBox_ModImpSc2 alone tells them apart.
  const bool discount = mode == AmountEditMode::ChainedDiscounts || mode == AmountEditMode::SingleDiscount;
  Check(QStringLiteral("CheckBox_ModImp"), discount || mode == AmountEditMode::Price);
  Check(QStringLiteral("RadioButton_ModImpSc"), discount);
  Check(QStringLiteral("RadioButton_ModImpPr"), mode == AmountEditMode::Price);
  Check(QStringLiteral("CheckBox_ModImpSc2"), mode == AmountEditMode::ChainedDiscounts);
  // Reads back the ticks written above. ChainedDiscounts shows both radio buttons and
  // CheckBox_ModImpSc2, Price shows the radio buttons without it, and None hides all three.
  const bool on = IsControlChecked(QStringLiteral("CheckBox_ModImp"));
  ShowAll({"RadioButton_ModImpSc", "RadioButton_ModImpPr"}, on);
  Show(QStringLiteral("CheckBox_ModImpSc2"), on && IsControlChecked(QStringLiteral("RadioButton_ModImpSc")));
}

// The reverse of SetAmountEditMode, so a mode set there comes back unchanged. The main box is
// asked first, because the others may keep their ticks while hidden. With it ticked and the price
// button not, the answer is one of the discount modes, without looking at RadioButton_ModImpSc.
AmountEditMode AmountEditModeOfBoxes() {
  if (!IsControlChecked(QStringLiteral("CheckBox_ModImp"))) return AmountEditMode::None;
  if (IsControlChecked(QStringLiteral("RadioButton_ModImpPr"))) return AmountEditMode::Price;
  return IsControlChecked(QStringLiteral("CheckBox_ModImpSc2")) ? AmountEditMode::ChainedDiscounts
                                                                : AmountEditMode::SingleDiscount;
}

// Builds captions from the names the archives themselves give their elements, so they have to be
// set again when those names or the document's side change. The counterpart's name is taken from
// the archive of the current side.
void SetArchiveCaptions() {
  const QString articles = storage::GetArticleNamePlural();
  const QString article = storage::GetElementNameSingular(storage::ArticlesArchive());
  const QString party = storage::GetElementNameSingular(CounterpartArchive());
  Caption(QStringLiteral("Articoli1"), articles);
  Caption(QStringLiteral("ListaArticoliPers1"),
          QStringLiteral("Lista ") + articles + QStringLiteral(" Personalizzabile"));
  Caption(QStringLiteral("ElencoArticoliPredefiniti1"),
          QStringLiteral("Elenco ") + articles + QStringLiteral(" Predefiniti"));
  Caption(QStringLiteral("CaricaArticoli1"), QStringLiteral("Carica ") + articles);
  Caption(QStringLiteral("AnagraficaArticolo1"), QStringLiteral("Anagrafica ") + article);
  Caption(QStringLiteral("FotoArticolo1"), QStringLiteral("Foto ") + article);
  Caption(QStringLiteral("ListinoPersonaledelCliente1"), QStringLiteral("Listino Personale ") + party);
  Caption(QStringLiteral("RicercaSottoscorta1"),
          QStringLiteral("Ricerca ") + articles + QStringLiteral(" Sottoscorta"));
  Caption(QStringLiteral("RaggruppaArticoli1"), QStringLiteral("Raggruppa ") + articles);
  Caption(QStringLiteral("ToolButton_Anag"), party);
  At(QStringLiteral("ToolButton_Anag")).hint = QStringLiteral("Visualizza l'anagrafica ") + party;
  Caption(QStringLiteral("Cliente1"), QStringLiteral("Anagrafica ") + party);
  At(QStringLiteral("Button_ScCl")).hint =
      QStringLiteral("Riporta il codice scadenze impostato sul relativi campo dell'anagrafica ") + party;
  At(QStringLiteral("ToolButton_Importa")).hint = QStringLiteral("Consente di importare la lista ") + articles +
                                                  QStringLiteral(" personalizzabile per ogni ") + party;
  Caption(QStringLiteral("ArticoloDuplicato1"), article + QStringLiteral(" Duplicato"));
  Caption(QStringLiteral("CheckBox_InsNvo"),
          QStringLiteral("Inserisci un nuovo ") + article + QStringLiteral(" se il codice digitato non esiste"));
  Caption(QStringLiteral("Button_VisArt"), QStringLiteral("Visualizza ") + article);
  LineEditorSetup().MasterEntryShowing = masters::MasterRecordFormOpen();
  // The commands that lead to the counterpart's record are hidden while a master record form is
  // open. The answer is stored at this moment, so it must be refreshed after such a form opens or
  // closes.
  ShowAll({"Cliente1", "ToolButton_Anag", "Button_ScCl"}, PartyRecordMayBeOpened());
}

bool PartyRecordMayBeOpened() { return !masters::MasterRecordFormOpen(); }

// Applies the protection of the document to the grid and to the commands together. Since it
// enables by editability alone, RefreshRowCommands must follow to disable again what needs a
// filled line.
void ApplyEditability() {
  const bool editable = HeaderEditor().DocumentEditable;
  EditorLines().editable = editable;
  for (const char* n : kEditingControls) Enable(QLatin1String(n), editable);
  // The unlocking commands appear on a protected document alone, and not even there when the
  // kind's DocTransferredEditMode is 2.
  ShowAll({"SbloccaDocumento1", "ToolButton_Sblocca"}, !editable && documents::DocParams().DocTransferredEditMode != 2);
}

// Works from the number of the last filled row, which is not the count of filled rows: lines in
// rows 1 and 5 give 5. The number is kept in LastLineRow and returned. Call it again after lines
// are added, removed or emptied, or the commands keep their old state.
int RefreshRowCommands() {
  const int n = EditorLines().lastFilledRow();
  const bool editable = HeaderEditor().DocumentEditable;
  for (const char* c : kLineCommands) Enable(QLatin1String(c), n > 0);
  for (const char* c : kLineEditingCommands) Enable(QLatin1String(c), n > 0 && editable);
  for (const char* c : kEditingOnlyCommands) Enable(QLatin1String(c), editable);
  LineEditorSetup().LastLineRow = n;
  return n;
}

// Sets the posting part of the window by kind and by whether the document is posted already. It
// relies on the ticks from LoadPostingDefaults and on the payment state kept in Paid, and ends
// with the two functions that read what it has just set.
void ApplyPostingOptions() {
  const int k = Kind();
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  Show(QStringLiteral("GroupBox4"), IsCurrentDocumentKindIn({1, 3, 4, 5}));
  Caption(QStringLiteral("Label_Data1"), k == documents::kClientOrder ? QStringLiteral("Data di Consegna")
                                         : k == documents::kQuote     ? QStringLiteral("Valido fino al")
                                                                      : QStringLiteral("Data di Registrazione"));
  ShowAll({"Label_Data2", "Label_Pagato", "DateTimePicker2", "Button_Data2"}, IsCurrentDocumentKindIn({1, 5}));
  const bool posted = h.ScaricatoMag != 0;
  const bool postingKinds = IsCurrentDocumentKindIn({1, 2, 5, 6});
  // For kinds outside this group the enabled state of the four boxes is left as it was.
  if (postingKinds) {
    // A box is offered only where the user may change its book.
    const quint8 offered = OfferedPostingBits(k);
    // A box opens when the document is not posted and its bit is among those offered. If just the
    // warehouse bit is offered, CheckBox_Mag is enabled and the other three are disabled; once
    // posted, all four are.
    for (int i = 0; i < 4; ++i) Enable(QLatin1String(kPostingBoxes[i]), !posted && (offered & kPostingBoxBits[i]) != 0);
  }
  // The posting label and its boxes by kind (the final state).
  const bool postingLabel = IsCurrentDocumentKindIn({5, 6});
  ShowAll({"Label_Contab", "CheckBox_Mag"}, postingLabel);
  ShowAll({"CheckBox_ec", "CheckBox_Pn", "CheckBox_Sc"}, k == documents::kPurchaseInvoice);
  // Kinds 5 and 6 are posting kinds as well, so for them the box shows exactly while the document
  // is not posted.
  Show(QStringLiteral("CheckBox_conf"), postingLabel && (!postingKinds || !posted));
  // Kinds 2, 3, 4 and 7 get the plain heading and leave Label_Contab's text alone; for the rest
  // the wording tells whether posting is still to come or already done.
  if (IsCurrentDocumentKindIn({2, 3, 4, 7})) {
    Caption(QStringLiteral("GroupBox_Totali"), QStringLiteral(" Importi "));
  } else {
    Caption(QStringLiteral("Label_Contab"), posted ? QStringLiteral("Nella contabilizzazione sono stati aggiornati:")
                                                   : QStringLiteral("Durante la contabilizzazione aggiornare:"));
    Caption(QStringLiteral("GroupBox_Totali"),
            posted ? QStringLiteral(" Importi ") : QStringLiteral(" Importi da contabilizzare: "));
  }
  // The page needs both a purchase invoice and a ticked cash book box, so this must be worked out
  // again when that tick changes.
  Show(QStringLiteral("TabSheet_PrimaNota"),
       k == documents::kPurchaseInvoice && IsControlChecked(QStringLiteral("CheckBox_Pn")));
  // The value does not change here; the call is repeated because the payment date depends on the
  // visibility of Label_Pagato, set above.
  SetPaymentLabel(LineEditorSetup().Paid);
  UpdatePostButton();
}

void UpdatePostButton() {
  const bool posted = documents::DocHeader().ScaricatoMag != 0;
  const bool purchaseInvoice = Kind() == documents::kPurchaseInvoice;
  // Outside purchase invoices the warehouse box alone counts. The other three can still be ticked
  // from the parameters while hidden, and must not enable the button there.
  const bool any = IsControlChecked(QStringLiteral("CheckBox_Mag")) ||
                   (purchaseInvoice && (IsControlChecked(QStringLiteral("CheckBox_Sc")) ||
                                        IsControlChecked(QStringLiteral("CheckBox_Pn")) ||
                                        IsControlChecked(QStringLiteral("CheckBox_ec"))));
  EnableAll({"BitBtn7", "ContabilizzaDocumento1"}, !posted && any);
  // A purchase invoice whose button is hidden takes the plain captions of the other branch.
  if (purchaseInvoice && IsControlVisible(QStringLiteral("BitBtn7"))) {
    QStringList letters;
    const std::pair<const char*, const char*> boxes[] = {
        {"CheckBox_Mag", "M"}, {"CheckBox_ec", "E"}, {"CheckBox_Pn", "P"}, {"CheckBox_Sc", "S"}};
    // Lists the ticked books in a fixed order: warehouse and deadlines ticked give "Contabilizza
    // doc. (M/S)". With none ticked the brackets stay empty, and the button is disabled by the
    // rule above.
    for (const auto& [box, letter] : boxes) {
      if (IsControlChecked(QLatin1String(box))) letters << QLatin1String(letter);
    }
    Caption(QStringLiteral("BitBtn7"),
            QStringLiteral("Contabilizza doc. (") + letters.join(QLatin1Char('/')) + QLatin1Char(')'));
    Caption(QStringLiteral("CheckBox_Mag"), core::GetWarehouseWord());
  } else {
    Caption(QStringLiteral("BitBtn7"), QStringLiteral("Contabilizza Documento"));
    Caption(QStringLiteral("CheckBox_Mag"), documents::DocParams().DocDdtMovesLikeInvoice
                                                ? QStringLiteral("Q.tà+") + core::GetWarehouseWord()
                                                : QStringLiteral("Quantità Attuale"));
  }
}

void LoadPostingDefaults() {
  const documents::DocumentParameters& p = documents::DocParams();
  const quint8 offered = OfferedPostingBits(Kind());
  // A default tick needs both the kind's parameter and the offered bit. Without the second test, a
  // book the user may not change would start ticked in a box he cannot untick.
  Check(QStringLiteral("CheckBox_Mag"), p.DocPostWarehouse && (offered & kPostedWarehouse) != 0);
  Check(QStringLiteral("CheckBox_Sc"), p.DocPostDeadlines && (offered & kPostedDeadlines) != 0);
  Check(QStringLiteral("CheckBox_Pn"), p.DocPostCashBook && (offered & kPostedCashBook) != 0);
  Check(QStringLiteral("CheckBox_ec"), p.DocPostStatement && (offered & kPostedStatement) != 0);
  ShowAll({"Label_Scadenzario", "SpinEdit5", "Label_DescScadenzario"}, !Sales());
  // The deadline book the document posts to: the suppliers' book of the parameters on the purchase side.
  At(QStringLiteral("SpinEdit5")).value = documents::GetDeadlineScheduleNumber(Sales());
}

// Keeps the paid state so ApplyPostingOptions can apply it again later, and derives the label, its
// colour and the payment date from it.
void SetPaymentLabel(bool paid) {
  LineEditorSetup().Paid = paid;
  const QString word = BySide("Incassato", "Pagato");
  ControlState& label = At(QStringLiteral("Label_Pagato"));
  label.caption = paid ? QStringLiteral("Documento ") + word : QStringLiteral("Doc. NON ") + word;
  label.textColour = paid ? -1 : kWarningRed;
  // Showing and enabling follow different rules: a paid document can show its date while the next
  // test leaves it disabled, as happens once it has been posted.
  const bool shown = IsControlVisible(QStringLiteral("Label_Pagato")) && paid && IsCurrentDocumentKindIn({1, 5});
  ShowAll({"Label_Il", "DateTimePicker_Pag"}, shown);
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  const bool enabled = Kind() == documents::kPurchaseInvoice && h.TipoDocForn2 >= 2 && h.ScaricatoMag == 0;
  Enable(QStringLiteral("Label_Il"), enabled);
  // The date field also needs an editable document, while its caption Label_Il follows the first
  // conditions alone.
  Enable(QStringLiteral("DateTimePicker_Pag"), enabled && HeaderEditor().DocumentEditable);
}

void LoadCounterpartInfo() {
  LineEditorSetupState& s = LineEditorSetup();
  // Cleared before anything else, because the function may return early and the values of the
  // previous counterpart would otherwise remain.
  s.DocumentVatRate = 0;
  s.VatApplies = false;
  storage::PArchivio archive = CounterpartArchive();
  storage::PuntElem party = storage::FindElementByCode(archive->PE, documents::DocHeader().NOMECLIFATT);
  const bool infoMapped = storage::IsPredefinedFieldMapped(archive, CounterpartInfoField());
  ShowAll({"Label_InfoCli1", "Label_InfoCli2"}, infoMapped);
  if (infoMapped) {
    // A code that finds no element gives an empty text, which also wipes what the label showed for
    // the previous counterpart.
    const QString info = party ? storage::GetElementPredefinedField(archive, party, CounterpartInfoField()) : QString();
    Caption(QStringLiteral("Label_InfoCli1"), info);
    // In the colour of its field, red when the field has none.
    const int field = storage::GetPredefinedFieldNumber(archive, CounterpartInfoField());
    const int colour = archive->DatiCampi[std::size_t(field)].Colore;
    At(QStringLiteral("Label_InfoCli1")).textColour = colour != 0 ? colour : kWarningRed;
  }
  const bool vatMapped = storage::IsPredefinedFieldMapped(archive, CounterpartVatField());
  Show(QStringLiteral("CheckBox_Iva"), vatMapped);
  // Without a mapped VAT field the hidden box is ticked, the rate stays 0 and VatApplies stays
  // false, so the header's rates are not touched.
  if (!vatMapped) {
    Check(QStringLiteral("CheckBox_Iva"), true);
    return;
  }
  const QString value = (party ? storage::GetElementPredefinedField(archive, party, CounterpartVatField()) : QString())
                            .trimmed()
                            .toUpper();
  // Just "N" unticks the box, after trimming and upper-casing, so " n " does too. An empty field
  // leaves it ticked.
  const bool checked = value != QLatin1String("N");
  Check(QStringLiteral("CheckBox_Iva"), checked);
  if (checked && !value.isEmpty()) s.DocumentVatRate = core::TextToFloatOrWarn(value, core::Tables().VatRateFormat);
  // True when the field settles the rate: "N" gives rate 0 and true, "22" gives 22 and true, while
  // an empty field or a 0 gives rate 0 and false.
  s.VatApplies = !checked || s.DocumentVatRate != 0;
  // Writes the header's two rates just for a newly chosen counterpart, so a document opened again
  // keeps its own. With "N" both become 0; with an empty field they stay as they were.
  if (s.PartyChosenAnew && s.VatApplies) {
    documents::DocHeader().IVATRASP = float(s.DocumentVatRate);
    documents::DocHeader().IVAVARIE = float(s.DocumentVatRate);
  }
}

void SetEditorTitle(bool modified) {
  // The flag is stored as passed, even for a protected document; the title and the button below
  // apply the editability themselves.
  HeaderEditor().DocumentModified = modified;
  const bool editable = HeaderEditor().DocumentEditable;
  // The fixed parts in the interface's language; the e-invoice file name stays as it is.
  QString title = core::TranslateText(QStringLiteral("Dati ") + documents::GetDocumentKindTitle());
  if (!editable) title += core::TranslateText(QStringLiteral(" <<<Doc. Protetto>>>"));
  const QString xml = documents::DocHeader().nf_Xml.trimmed();
  // The file name appears while Button_FtPa counts as visible, which includes the case where
  // nothing has set its visibility yet.
  if (IsControlVisible(QStringLiteral("Button_FtPa")) && !xml.isEmpty())
    title += QStringLiteral("  (") + xml + QLatin1Char(')');
  // One condition drives the title's mark and the button's word, so they agree: a protected
  // document shows neither the mark nor "Annulla", even when modified is true.
  const bool changed = modified && editable;
  if (changed) title += core::TranslateText(QStringLiteral(" [modific.]"));
  Caption(QStringLiteral("BitBtn_Annulla"), changed ? QStringLiteral("Annulla") : QStringLiteral("Chiudi"));
  LineEditorSetup().Title = title;
}

// Nine tabs share the width left after 21, rounded down, but none is narrower than 81: a form of
// 930 gives 909 / 9 = 101, while 700 would give 75 and gets 81. The divisor goes with the nine
// names in EditorPageName.
int EditorTabWidth(int formWidth) { return std::max((formWidth - 21) / 9, 81); }

}  // namespace entry
