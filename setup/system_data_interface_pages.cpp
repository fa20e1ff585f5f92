// Pages 10 "Menu", 11 "Menu -> Principale", 12 "Menu -> Sotto-menu", 90 "Personalizza",
// 92 "Personalizza -> Interfaccia" and 60 "Personalizza -> Dati Utente" of the system data
// dialog: what the user sees, the colours and fonts, the letterhead lines.
#include <QAbstractItemModel>
#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include "core/company_identity.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/folder_checks.h"
#include "core/letterhead.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "documents/document_labels.h"
#include "entry/parameter_grid_files.h"
#include "setup/company_setup.h"
#include "setup/system_data_control_table.h"
#include "setup/system_data_page_groups.h"

namespace setup {

namespace system_data_interface_pages {

using namespace control_table;
using K = ControlKind;

// Save stores this factor when the PDF scale field is blank or holds a number below 0.01.
constexpr double kDefaultPdfScale = 1.332;
// Load formats the scale factor with this code and Save parses it with the same one, so the two
// calls must keep sharing it for the displayed text to read back as a number.
constexpr int kPdfScaleFormat = 30;
// Save puts this pair back whenever the user's own window colours do not apply, so the light and
// dark values have to change together.
constexpr int kLightGradient = 14867192;  // $E2DAF8
constexpr int kDarkGradient = 8873442;    // $8765E2
// The three table colours are applied by the Default button in Click, and reach the settings at
// the next Save.
constexpr int kDefaultSalesGrid = 15269887;
constexpr int kDefaultPurchaseGrid = 16510950;
constexpr int kDefaultFixedArea = 16118257;

// The ten menus of page 11 and the setting of each.
struct MenuBox {
  // Key of the check box in the control set: BuildControls creates it under this name, and Load,
  // Save and Update find it again by the same text.
  const char* name;
  const char* caption;
  // Pointer to member, so that one loop can read or write the right flag through u.*m.visible; a
  // new menu needs a table row and no new code in LoadMenus or SaveMenus.
  bool core::CustomisationState::*visible;
  // When false, Update hides the check box, but its setting is still loaded and saved.
  bool inWindow;  // the main window has the menu
};
// The row order is the order of the boxes on page 11. Load looks up CheckBox2m and CheckBox5m by
// name to label two start menu choices, so renaming either row means changing Load as well.
const MenuBox kMenus[] = {
    {"CheckBox1m", "Anagrafica", &core::CustomisationState::MenuShowRegistry, true},
    {"CheckBox2m", "Vendite", &core::CustomisationState::MenuShowSales, true},
    {"CheckBox3m", "Acquisti", &core::CustomisationState::MenuShowPurchases, false},
    {"CheckBox4m", "E/Conto", &core::CustomisationState::MenuShowStatements, false},
    {"CheckBox5m", "Magazzino", &core::CustomisationState::MenuShowWarehouse, false},
    {"CheckBox6m", "Prima Nota", &core::CustomisationState::MenuShowCashBook, false},
    {"CheckBox7m", "Scadenze", &core::CustomisationState::MenuShowDeadlines, false},
    {"CheckBox8m", "Analisi", &core::CustomisationState::MenuShowAnalysis, false},
    {"CheckBox9m", "Archivi", &core::CustomisationState::MenuShowArchives, true},
    {"CheckBox10m", "Tabelle", &core::CustomisationState::MenuShowTables, true},
};

// The four titles of page 10.
struct KindTitle {
  const char* label;
  const char* edit;
  const char* caption;
  QString core::SystemDataState::*title;
};
const KindTitle kTitles[] = {
    {"Label24p", "Edit24p", "Titolo \"Preventivi\"", &core::SystemDataState::QuoteKindName},
    {"Label24o", "Edit24o", "Titolo \"Ordini Clienti\"", &core::SystemDataState::CustomerOrderKindName},
    {"Label24d", "Edit24d", "Titolo \"DdT\"", &core::SystemDataState::DdtKindName},
    {"Label24f", "Edit24f", "Titolo \"Fatture\"", &core::SystemDataState::InvoiceKindName},
};

// The plain check boxes of pages 90 and 92 and their settings.
struct SystemBox {
  // BuildControls filters on this number, once for 90 and once for 92. Load and Save ignore it, so
  // a row with another page would be loaded and saved without a control having been built for it.
  int page;
  const char* name;
  const char* caption;
  bool core::SystemDataState::*setting;
};
// These rows cover settings held in SystemDataState. CheckBox30 and CheckBox4 look alike on the
// page but are built, loaded and saved separately, because their values live in the date globals
// and in the customisation state.
const SystemBox kSystemBoxes[] = {
    {90, "CheckBox1", "Prezzi di vendita IVA compresa", &core::SystemDataState::SalePricesIncludeVat},
    {90, "CheckBox2", "Costi d'acquisto IVA compresa", &core::SystemDataState::PurchaseCostsIncludeVat},
    {90, "CheckBox21", "Vis. comandi di conversione monetarea", &core::SystemDataState::ShowCurrencyConversion},
    {90, "CheckBox_dtc", "Differenziare le tabelle di taglie e colori in base alla categoria",
     &core::SystemDataState::SizeColourTablesByCategory},
    {90, "CheckBox6", "Stampare la data odiena nelle stampe", &core::SystemDataState::PrintTodayOnPrints},
    {90, "CheckBox_Lcf", "Legare i costi ultimi ai Fornitori", &core::SystemDataState::LastCostsBySupplier},
    {90, "CheckBox33", "Consentire la Ricerca degli Articoli nei comandi del menu Magazzino",
     &core::SystemDataState::ArticleSearchInWarehouseMenu},
    {90, "CheckBox35", "Utilizza seleziona cartelle precedente", &core::SystemDataState::OldFolderPicker},
    {90, "CheckBox38", "Formato Elettronico per tutti i documenti",
     &core::SystemDataState::ElectronicFormatForAllDocuments},
    {92, "CheckBox_touch", "Programma visualizzato su monitor touch-screen", &core::SystemDataState::TouchScreenMode},
    {92, "CheckBox_Close", "Chiedere conferma quando si chiude la finestra principale del programma",
     &core::SystemDataState::ConfirmMainWindowClose},
    {92, "CheckBox_RigaEv", "Evidenziare la riga attiva nelle tabelle", &core::SystemDataState::HighlightActiveRow},
    {92, "CheckBox46", "Prima riga e colonna delle tabelle in Neretto", &core::SystemDataState::GridHeadersBold},
    {92, "CheckBox_Xp", "Utilizzo su Sistema Operativo Xp o precedenti", &core::SystemDataState::OldWindowsMode},
};

// The spin edits of pages 90 and 92.
struct SystemSpin {
  int page;
  const char* label;
  const char* caption;
  const char* name;
  // Both limits are handed to the spin edit as they stand and are not checked again in Save.
  int minimum;
  int maximum;
  int core::SystemDataState::*setting;
};
// The row height may go down to 0, below the range in its caption, and Save relies on that: a
// height of 0 together with a font increase above 1 makes it compute the height itself.
const SystemSpin kSpins[] = {
    {90, "Label_MaxFor", "Max caratteri ultimo Fornitore", "SpinEdit2", 0, 99,
     &core::SystemDataState::LastSupplierMaxChars},
    {92, "Label_Htab", "Altezza righe tabelle (15-30)", "SpinEdit_Htab", 0, 50, &core::SystemDataState::GridRowHeight},
    {92, "Label_car", "Aumentare il carattere nelle tabelle di punti", "SpinEdit_car", 0, 20,
     &core::SystemDataState::GridFontIncrease},
    {92, "Label_St9", "Dimensioni carattere di stampa", "SpinEdit9", 5, 30, &core::SystemDataState::PrintFontSize},
};

// The colour swatches of page 92.
struct SwatchRow {
  const char* name;
  int core::SystemDataState::*setting;
  // Read by Click for the three table colours. The two gradient rows are skipped there and get
  // their built-in values from Save.
  int defaultColour;
};
const SwatchRow kSwatches[] = {
    {"Panel6", &core::SystemDataState::SalesGridColor, kDefaultSalesGrid},
    {"Panel6f", &core::SystemDataState::PurchaseGridColor, kDefaultPurchaseGrid},
    {"Panel6T", &core::SystemDataState::FixedAreaColor, kDefaultFixedArea},
    {"Panel_GradCh", &core::SystemDataState::GradientStartColor, kLightGradient},
    {"Panel_GradSc", &core::SystemDataState::GradientEndColor, kDarkGradient},
};

// Position i edits UserDataLines[i], so the order here is the order of the letterhead lines. The
// numbering of the names has a gap after Edit16 and cannot be computed from the index.
const char* const kLetterheadEdits[8] = {"Edit15", "Edit16", "Edit18", "Edit19",
                                         "Edit20", "Edit21", "Edit22", "Edit23"};
// Position i edits SignatureTexts[i].
const char* const kSignatureEdits[3] = {"Edit_DL1", "Edit_DL2", "Edit_DL3"};

QString Name(const char* text) { return QString::fromLatin1(text); }

// Appends the label and then the spin edit for the rows of one page, in table order, so a label
// directly precedes its field.
void AddSpins(std::vector<FormControl>& v, int page) {
  for (const SystemSpin& s : kSpins)
    if (s.page == page) {
      v.push_back(Label(page, s.label, s.caption));
      v.push_back(Spin(page, s.name, s.minimum, s.maximum));
    }
}

// Builds the description of the controls, page by page, without any current values; those come in
// through Load. RadioGroup3 has to stay the first element, because Load takes the start menu
// choices from the front of this list.
std::vector<FormControl> BuildControls() {
  std::vector<FormControl> v;
  // Page 10.
  v.push_back(
      Radio(10, "RadioGroup3", " Menu da aprire all'avvio del programma ",
            {"Ultimo", "Anagrafica", "Vendite", "Acquisti", "E/Conti", "Magazzino", "P.Nota", "Scadenze", "Analisi"}));
  for (const KindTitle& t : kTitles) {
    v.push_back(Label(10, t.label, t.caption));
    v.push_back(Edit(10, t.edit));
  }
  // Page 11.
  v.push_back(Control(11, "GroupBox_Att", K::Group, " Attivare il menu ... "));
  v.push_back(Check(11, "CheckBox_oriz", "Orizzontale", "GroupBox_Att"));
  v.push_back(Check(11, "CheckBox_vert", "Verticale", "GroupBox_Att"));
  // The picture place is built as a label with no caption. Update gives it a file path as text, or
  // hides it when there is no picture.
  v.push_back(Label(11, "Image4", ""));
  v.push_back(Control(11, "GroupBox_Vis", K::Group, " Visualizza i menu "));
  for (const MenuBox& m : kMenus) v.push_back(Check(11, m.name, m.caption, "GroupBox_Vis"));
  // Page 12.
  const std::pair<const char*, const char*> lists[] = {
      {"CheckListBox_OrizVend", "  Tasti attivi nel menu Orizzontale delle Vendite "},
      {"CheckListBox_OrizAcqu", " Tasti attivi nel menu Orizzontale degli Acquisti "},
      {"CheckListBox_VertVend", " Tasti attivi nel menu Verticale delle Vendite "},
      {"CheckListBox_VertAcqu", " Tasti attivi nel menu Verticale degli Acquisti "},
      {"CheckListBox_TrasfVend", " Opzioni \"Trasferisci\" attive nel menu delle Vendite "},
      {"CheckListBox_TrasfAcqu", " Opzioni \"Trasferisci\" attive nel menu degli Acquisti "},
  };
  for (const auto& [list, caption] : lists) {
    // "CheckListBox_" is 13 characters long, so mid(13) keeps the ending: CheckListBox_OrizVend
    // gives GroupBox_OrizVend. Update shows and hides the groups by these derived names, so a list
    // named with another prefix length would break the link.
    const QString group = QStringLiteral("GroupBox_") + Name(list).mid(13);
    // The purchase list of each pair stands beside the sales list.
    FormControl box =
        Control(12, "", K::Group, caption, "", group.endsWith(QLatin1String("Acqu")) ? Row::Same : Row::New);
    // The name is computed here, so it replaces the empty one passed to Control.
    box.name = group;
    v.push_back(box);
    FormControl items = CheckList(12, list, "");
    // Places the list inside its own box, so that hiding the group is enough to hide the list.
    items.group = group;
    v.push_back(items);
  }
  // Page 90.
  for (const SystemBox& b : kSystemBoxes)
    if (b.page == 90) v.push_back(Check(90, b.name, b.caption));
  // The chosen position is what SizeColourEntryMode stores, so the order of these choices is part
  // of the saved data.
  v.push_back(Radio(90, "RadioGroup_tgl", " Inserimento facilitato degli articoli con Taglie e Colori ",
                    {"no", "si ", "si Tab. ridotta"}));
  v.push_back(Label(90, "Label_Pref", "Prefisso PDF / Export"));
  v.push_back(Edit(90, "Edit_Pref"));
  v.push_back(Label(90, "Label_FtPdf", "Fattore di scala per i PDF"));
  v.push_back(Edit(90, "Edit_FtPdf"));
  AddSpins(v, 90);
  v.push_back(Check(90, "CheckBox30", "Anno a due cifre (Es. 04/10/08)"));
  v.push_back(Check(90, "CheckBox4", "Nome file PDF senza spazi"));
  // Page 92.
  v.push_back(Label(92, "Label3sc", "Apertura delle finestre"));
  FormControl placement = Combo(92, "ComboBox3sc");
  // WindowOpeningMode stores the value of this box as a number. Reordering the entries would give
  // settings already saved another meaning; a new one belongs at the end.
  placement.items = {QStringLiteral(" nello schermo principale "), QStringLiteral(" nella finestra principale"),
                     QStringLiteral(" libera"), QStringLiteral(" nel 1° e/o 2° schermo"),
                     QStringLiteral(" agganciate alla principale")};
  v.push_back(placement);
  v.push_back(Label(92, "Label_ColTab", "Colore tabelle"));
  v.push_back(Swatch(92, "Panel6"));
  v.push_back(Swatch(92, "Panel6f"));
  v.push_back(Swatch(92, "Panel6T"));
  v.push_back(Button(92, "Button_ColDef", "Default"));
  // Update shows the two gradient swatches and their labels only while this box is ticked.
  v.push_back(Check(92, "CheckBox_Grad", "Personalizza il colore delle Finestre"));
  v.push_back(Label(92, "Label_GradCh", "chiaro", "", Row::Same));
  v.push_back(Swatch(92, "Panel_GradCh"));
  v.push_back(Label(92, "Label_GradSc", "scuro", "", Row::Same));
  v.push_back(Swatch(92, "Panel_GradSc"));
  AddSpins(v, 92);
  v.push_back(Label(92, "Label_Marg", "Margini testo nelle celle:"));
  v.push_back(Label(92, "Label_sx", "sx", "", Row::Same));
  v.push_back(Spin(92, "SpinEdit_sxTab", 0, 20));
  v.push_back(Label(92, "Label_dx", "dx", "", Row::Same));
  v.push_back(Spin(92, "SpinEdit_dxTab", 0, 20));
  for (const SystemBox& b : kSystemBoxes)
    if (b.page == 92) v.push_back(Check(92, b.name, b.caption));
  // Page 60.
  v.push_back(
      Control(60, "GroupBox_DU", K::Group,
              " Dati Utente (Questi dati vengono riportati automaticamente su tutte le stampe dei documenti) "));
  static const char* const lineLabels[8] = {"Riga 1°", "2°", "3°", "4°", "5°", "6°", "7°", "8°"};
  for (int i = 0; i < 8; ++i) {
    FormControl label = Label(60, "", lineLabels[i], "GroupBox_DU");
    // Label names count from 1 while the edit table counts from 0: i = 0 pairs Label_Riga1 with
    // Edit15.
    label.name = QStringLiteral("Label_Riga%1").arg(i + 1);
    v.push_back(label);
    v.push_back(Edit(60, kLetterheadEdits[i], "GroupBox_DU"));
  }
  v.push_back(Control(60, "GroupBox_DL", K::Group, " Dati per personalizzare ... "));
  for (int i = 0; i < 3; ++i) {
    FormControl label = Label(60, "", "", "GroupBox_DL");
    label.name = QStringLiteral("Label_DL%1").arg(i + 1);
    label.caption = QStringLiteral("Firma %1").arg(i + 1);
    v.push_back(label);
    v.push_back(Edit(60, kSignatureEdits[i], "GroupBox_DL"));
  }
  return v;
}

// The list is built at the first call and the same vector is returned afterwards, so references to
// it stay valid and callers must copy what they want to alter, as Load does.
const std::vector<FormControl>& Controls() {
  static const std::vector<FormControl> controls = BuildControls();
  return controls;
}

// The two current kind names joined by " -> ".
QString Transfer(const QString& from, const QString& to) { return from + QStringLiteral(" -> ") + to; }

// The short date format begins with the year: the two-digit year would not apply.
bool ShortDateBeginsWithYear() {
  // The sample date is chosen so that a leading 2 can only come from the year: the day is 11 and
  // the month 6. A format giving 11/06/22 yields false, one giving 2022-06-11 yields true.
  return QLocale().toString(QDate(2022, 6, 11), QLocale::ShortFormat).startsWith(QLatin1Char('2'));
}

// Each flag string serves two lists: sales entries start at position 1 and purchase entries at
// position 7. The sales lists have six entries, which is what makes 7 the first free position.
// Adding a sales entry therefore means moving the purchase start too, and flags already stored
// would no longer line up.
void LoadMenus(ParameterControlSet& c) {
  const core::CustomisationState& u = core::Customisation();
  // The horizontal sales list and the sales transfers use these current kind names, whereas the
  // vertical list and the purchase lists use fixed words. Only the wording differs; the flags go
  // by position.
  const QString quotes = documents::GetQuotesLabel();
  const QString orders = documents::GetOrdersLabel();
  const QString ddts = documents::GetDdtsLabel();
  const QString invoices = documents::GetInvoicesLabel();
  SetCheckList(
      c, QStringLiteral("CheckListBox_OrizVend"),
      {QStringLiteral("Vendita al dettaglio"), QStringLiteral("Registra Incassi"), quotes, orders, ddts, invoices},
      u.MenuSectionFlags, 1);
  // Five entries, so this list uses positions 7 to 11 of the same string as the horizontal sales
  // list.
  SetCheckList(c, QStringLiteral("CheckListBox_OrizAcqu"),
               {QStringLiteral("Carico Manuale"), QStringLiteral("Registra Pagamenti"), QStringLiteral("Ordini "),
                QStringLiteral("DdT"), QStringLiteral("Fatture")},
               u.MenuSectionFlags, 7);
  SetCheckList(
      c, QStringLiteral("CheckListBox_VertVend"),
      {QStringLiteral("Vendita al dettaglio"), QStringLiteral("Registra Incassi"), QStringLiteral("Preventivi"),
       QStringLiteral("Ordini "), QStringLiteral("DdT"), QStringLiteral("Fatture")},
      u.VerticalMenuFlags, 1);
  SetCheckList(
      c, QStringLiteral("CheckListBox_VertAcqu"),
      {QStringLiteral("Carico Manuale"), QStringLiteral("Carico da Inventario"), QStringLiteral("Registra Pagamenti"),
       QStringLiteral("Ordini "), QStringLiteral("DdT"), QStringLiteral("Fatture")},
      u.VerticalMenuFlags, 7);
  const QString& transfers = u.TransferOptionFlags;
  // The order of the six pairs fixes which flag belongs to which transfer: quotes to orders is
  // position 1, DdT to invoices is position 6.
  SetCheckList(c, QStringLiteral("CheckListBox_TrasfVend"),
               {Transfer(quotes, orders), Transfer(quotes, ddts), Transfer(quotes, invoices), Transfer(orders, ddts),
                Transfer(orders, invoices), Transfer(ddts, invoices)},
               transfers, 1);
  SetCheckList(
      c, QStringLiteral("CheckListBox_TrasfAcqu"),
      {QStringLiteral("Ordini  ->  DdT"), QStringLiteral("Ordini  ->  Fatture"), QStringLiteral("DdT  ->  Fatture")},
      transfers, 7);
  c.setChecked(QStringLiteral("CheckBox_oriz"), u.HorizontalMenuEnabled);
  c.setChecked(QStringLiteral("CheckBox_vert"), u.VerticalMenuEnabled);
  for (const MenuBox& m : kMenus) c.setChecked(Name(m.name), u.*m.visible);
}

// Copies the settings into the controls, and the colours into the session. It must run before
// Save, which writes back hidden controls as well: a box that was not filled here would overwrite
// its setting with whatever it happened to hold.
void Load(ParameterControlSet& c, SystemDataSession& session) {
  const core::SystemDataState& s = core::SystemData();
  // Start menu items 2 and 5 are named as the menus of page 11.
  QStringList startItems = Controls().front().items;
  // startItems is a copy of the shared list, so these replacements do not alter the static control
  // description. Positions count from 0, with "Ultimo" at 0.
  startItems[2] = c.caption(QStringLiteral("CheckBox2m"));
  startItems[5] = c.caption(QStringLiteral("CheckBox5m"));
  c.setItems(QStringLiteral("RadioGroup3"), startItems);
  // The value is set after the items, since it selects among them.
  c.setValue(QStringLiteral("RadioGroup3"), s.StartMenu);
  for (const KindTitle& t : kTitles) c.setText(Name(t.edit), s.*t.title);
  LoadMenus(c);
  for (const SystemBox& b : kSystemBoxes) c.setChecked(Name(b.name), s.*b.setting);
  for (const SystemSpin& sp : kSpins) c.setValue(Name(sp.name), s.*sp.setting);
  c.setValue(QStringLiteral("RadioGroup_tgl"), s.SizeColourEntryMode);
  c.setText(QStringLiteral("Edit_Pref"), s.PdfExportPrefix);
  double scale = s.PdfScaleFactor;
  c.setText(QStringLiteral("Edit_FtPdf"), core::RoundAndFormatNumber(scale, kPdfScaleFormat, false));
  c.setChecked(QStringLiteral("CheckBox30"), core::DateTextGlobals().TwoDigitYear);
  c.setChecked(QStringLiteral("CheckBox4"), core::Customisation().PdfFileNameWithoutBlanks);
  c.setValue(QStringLiteral("ComboBox3sc"), s.WindowOpeningMode);
  // Colours are held by the session and not by the control set. Save reads them back from there,
  // so a colour picked or reset in the dialog does not touch the settings before that.
  for (const SwatchRow& w : kSwatches) session.setColour(Name(w.name), s.*w.setting);
  c.setChecked(QStringLiteral("CheckBox_Grad"), s.CustomWindowColours);
  c.setValue(QStringLiteral("SpinEdit_sxTab"), s.CellMarginLeft);
  c.setValue(QStringLiteral("SpinEdit_dxTab"), s.CellMarginRight);
  // The letterhead lines come from the company identity and not from the system data, which is why
  // SaveLetterhead handles them apart from the rest.
  for (int i = 0; i < 8; ++i) c.setText(Name(kLetterheadEdits[i]), core::Letterhead().UserDataLines[std::size_t(i)]);
  for (int i = 0; i < 3; ++i) c.setText(Name(kSignatureEdits[i]), s.SignatureTexts[std::size_t(i)]);
}

// Stores the check lists and menu boxes in the customisation state. The cast below is sound as
// long as the set passed in was not itself created const; the function reads from it and sets no
// control.
void SaveMenus(const ParameterControlSet& constControls) {
  // The lists are read through their models, which only the writable set hands out.
  auto& c = const_cast<ParameterControlSet&>(constControls);
  core::CustomisationState& u = core::Customisation();
  // The sales part must come first: its six flags fill positions 1 to 6, so that "Carico Manuale"
  // lands at position 7, where LoadMenus looks for it. Swapping the two calls would exchange the
  // sales and purchase settings.
  u.MenuSectionFlags = CheckListFlags(c, QStringLiteral("CheckListBox_OrizVend")) +
                       CheckListFlags(c, QStringLiteral("CheckListBox_OrizAcqu"));
  u.VerticalMenuFlags = CheckListFlags(c, QStringLiteral("CheckListBox_VertVend")) +
                        CheckListFlags(c, QStringLiteral("CheckListBox_VertAcqu"));
  // The same layout again: six sales transfers, then the three purchase ones from position 7.
  u.TransferOptionFlags = CheckListFlags(c, QStringLiteral("CheckListBox_TrasfVend")) +
                          CheckListFlags(c, QStringLiteral("CheckListBox_TrasfAcqu"));
  u.HorizontalMenuEnabled = c.checked(QStringLiteral("CheckBox_oriz"));
  u.VerticalMenuEnabled = c.checked(QStringLiteral("CheckBox_vert"));
  // Menus hidden by Update are included, and get back the value that LoadMenus gave them.
  for (const MenuBox& m : kMenus) u.*m.visible = c.checked(Name(m.name));
}

// The letterhead is written only when one of its lines changed, and read back from the store.
void SaveLetterhead(const ParameterControlSet& c) {
  // A reference to the lines in memory, so the loop that copies the typed texts changes the
  // letterhead directly.
  std::array<QString, 8>& lines = core::Letterhead().UserDataLines;
  bool changed = false;
  for (int i = 0; i < 8; ++i) changed = changed || c.text(Name(kLetterheadEdits[i])) != lines[std::size_t(i)];
  if (!changed) return;
  for (int i = 0; i < 8; ++i) lines[std::size_t(i)] = c.text(Name(kLetterheadEdits[i]));
  // The lines are read back only after a successful save. If saving fails, the typed texts stay in
  // memory.
  if (core::SaveCompanyIdentity()) core::LoadCompanyIdentity();
}

// Moves the control values into the settings in memory; the letterhead is the part that is also
// written to its store from here. Some steps adjust values stored by earlier ones, so the order
// matters: spin edits before the row height rule, swatches before the gradient rule.
void Save(const ParameterControlSet& c, SystemDataSession& session) {
  core::SystemDataState& s = core::SystemData();
  // A negative value, as Qt uses for no selection, becomes 0, the first choice "Ultimo". The other
  // two choice settings below are guarded in the same way.
  s.StartMenu = qMax(0, c.value(QStringLiteral("RadioGroup3")));
  for (const KindTitle& t : kTitles) s.*t.title = c.text(Name(t.edit));
  SaveMenus(c);
  for (const SystemBox& b : kSystemBoxes) s.*b.setting = c.checked(Name(b.name));
  for (const SystemSpin& sp : kSpins) s.*sp.setting = c.value(Name(sp.name));
  s.SizeColourEntryMode = qMax(0, c.value(QStringLiteral("RadioGroup_tgl")));
  s.PdfExportPrefix = c.text(QStringLiteral("Edit_Pref"));
  // A factor typed wrong is told and the PDFs keep the one they had; nothing or 0 is the default.
  const QString typedScale = c.text(QStringLiteral("Edit_FtPdf"));
  bool error = false;
  // Blank text skips the parser, so an empty field counts as 0 and not as an error. The result
  // then passes the 0.01 limit: blank, 0, 0.005 or a negative number gives 1.332, while 1.5 is
  // kept.
  const double scale = core::IsBlank(typedScale) ? 0 : core::TextToFloatFlag(typedScale, kPdfScaleFormat, error);
  // A wrong number does not stop the save: the message is given, PdfScaleFactor is left alone and
  // the remaining fields are still stored.
  if (error)
    core::ReportNumericErrors(true, QStringLiteral("Fattore di scala per i PDF"));
  else
    s.PdfScaleFactor = scale < 0.01 ? kDefaultPdfScale : scale;
  core::DateTextGlobals().TwoDigitYear = c.checked(QStringLiteral("CheckBox30"));
  core::Customisation().PdfFileNameWithoutBlanks = c.checked(QStringLiteral("CheckBox4"));
  s.WindowOpeningMode = qMax(0, c.value(QStringLiteral("ComboBox3sc")));
  // The gradient colours are taken from the session here even if the box is not ticked; the check
  // that follows decides whether they stay.
  for (const SwatchRow& w : kSwatches) s.*w.setting = session.colour(Name(w.name));
  s.CustomWindowColours = c.checked(QStringLiteral("CheckBox_Grad"));
  // The program's own gradient unless the user's light colour is really chosen.
  if (!(s.CustomWindowColours && s.GradientStartColor > 10)) {
    s.GradientStartColor = kLightGradient;
    s.GradientEndColor = kDarkGradient;
  }
  s.CellMarginLeft = c.value(QStringLiteral("SpinEdit_sxTab"));
  s.CellMarginRight = c.value(QStringLiteral("SpinEdit_dxTab"));
  // Makes room for enlarged text when no height was given: an increase of 4 with height 0 gives 2
  // * 4 + 18 = 26. An increase of 0 or 1 leaves the height at 0, and a height the user entered is
  // kept.
  if (s.GridFontIncrease > 1 && s.GridRowHeight == 0) s.GridRowHeight = 2 * s.GridFontIncrease + 18;
  for (int i = 0; i < 3; ++i) s.SignatureTexts[std::size_t(i)] = c.text(Name(kSignatureEdits[i]));
  SaveLetterhead(c);
}

// Decides what is visible from the current state of the controls, so it can be run again after a
// change. Hiding a control does not clear it, and Save still stores its value.
void Update(ParameterControlSet& c, const SystemDataSession&) {
  // CheckBox10 is not one of the controls in this group, so the set passed in must hold more than
  // these pages.
  const bool reserved = c.checked(QStringLiteral("CheckBox10"));
  for (const char* name : {"CheckBox21", "Label_FtPdf", "Edit_FtPdf", "CheckBox38"}) c.setShown(Name(name), reserved);
  // Depends on the locale's date format and not on another control. The box keeps its loaded value
  // while hidden.
  c.setShown(QStringLiteral("CheckBox30"), !ShortDateBeginsWithYear());
  const bool horizontal = c.checked(QStringLiteral("CheckBox_oriz"));
  const bool vertical = c.checked(QStringLiteral("CheckBox_vert"));
  c.setShown(QStringLiteral("GroupBox_OrizVend"), horizontal);
  c.setShown(QStringLiteral("GroupBox_VertVend"), vertical);
  // The main window has no purchases, accounts, warehouse, cash-book, deadlines or analysis
  // menus, and no purchase buttons or transfers: what would show or tick them is not shown
  // (their settings pass through unchanged).
  for (const char* name : {"GroupBox_OrizAcqu", "GroupBox_VertAcqu", "GroupBox_TrasfAcqu"})
    c.setShown(Name(name), false);
  // Leaves Anagrafica, Vendite, Archivi and Tabelle on view.
  for (const MenuBox& m : kMenus)
    if (!m.inWindow) c.setShown(Name(m.name), false);
  // Nor a warehouse menu whose commands would search the articles.
  c.setShown(QStringLiteral("CheckBox33"), false);
  const QString picture = MenuPreviewFile(horizontal, vertical);
  // False for a path that does not exist and also for a folder, so the label is shown only for a
  // real file.
  const bool pictured = QFileInfo(picture).isFile();
  // The text is emptied when there is no picture, so the path of an earlier combination of the two
  // boxes does not remain.
  c.setText(QStringLiteral("Image4"), pictured ? picture : QString());
  c.setShown(QStringLiteral("Image4"), pictured);
  const bool custom = c.checked(QStringLiteral("CheckBox_Grad"));
  for (const char* name : {"Label_GradCh", "Panel_GradCh", "Label_GradSc", "Panel_GradSc"})
    c.setShown(Name(name), custom);
}

// Returns true when the button was handled here and false for other buttons, leaving those to the
// caller.
bool Click(ParameterControlSet&, SystemDataSession& session, const QString& button) {
  if (button != QLatin1String("Button_ColDef")) return false;
  // Compares the member pointers to leave the gradient rows out, so the button resets the three
  // table colours and keeps the user's window colours. The change stays in the session until Save.
  for (const SwatchRow& w : kSwatches)
    if (w.setting != &core::SystemDataState::GradientStartColor &&
        w.setting != &core::SystemDataState::GradientEndColor)
      session.setColour(Name(w.name), w.defaultColour);
  return true;
}

}  // namespace system_data_interface_pages

const SystemDataPageGroup& InterfacePages() {
  using namespace system_data_interface_pages;
  // The initialisers are matched by position, so their order must follow the fields of
  // SystemDataPageGroup. The object is created once, and callers share it by reference.
  static const SystemDataPageGroup group{Controls, Load, Save, Update, Click};
  return group;
}

}  // namespace setup
