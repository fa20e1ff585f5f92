// Pages 70 "Prima Nota Contabile", 71 "Incassi/Pagamenti...", 72 "Conti Fatture Emesse",
// 93 "Personalizza -> Fatture Elettroniche" and 20 "Stampante Fiscale" of the system data dialog.
#include <QAbstractItemModel>
#include <cmath>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_posting.h"
#include "core/account_items.h"
#include "core/field_lists.h"
#include "core/file_dialogs.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/named_configurations.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/payment_kinds.h"
#include "core/register_payment_defaults.h"
#include "core/routine_calls.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "entry/parameter_grid_files.h"
#include "setup/system_data_control_table.h"
#include "setup/system_data_page_groups.h"

namespace setup {

namespace system_data_account_pages {

using namespace control_table;
using K = ControlKind;
using Sys = core::SystemDataState;

// The tables below hold control names as plain characters, while the control set is addressed by
// QString; this is the bridge between the two.
QString Name(const char* text) { return QString::fromLatin1(text); }

// The setting RegisterKind is the position in ComboBox2 plus this base, so the four entries stand
// for kinds 10 to 13. Load subtracts it, Save and the "Button3" click add it.
constexpr int kFirstPrinterType = 10;
constexpr int kPrinterTypes = 4;
// The grid row is also the payment kind passed to GetPaymentKindName and the position of the field
// in the two stored texts.
constexpr int kPaymentRows = 6;
constexpr int kDepartmentRows = 4;
// The key under which the session remembers the posting text. Load and Save must use the same one,
// or the text noted at loading is not found at saving.
constexpr QLatin1String kSalesPostingSetting("InvoicePostingAccounts");

// A movement code of pages 70 and 71: its edit, pick button and description, the account list
// it belongs to and its setting.
struct CodeField {
  const char* caption;
  const char* captionLabel;
  const char* edit;
  const char* button;
  const char* description;
  const char* accounts;
  // A pointer to the member, so that Load and Save can go through one table with s.*f.setting. A
  // new row is then loaded, saved, normalised and picked without further code.
  QString Sys::*setting;
};
// The account list named in a row has three uses: it places the row in the layout, gives the
// account whose codes are picked and described, and lets Update find the VAT rows.
const CodeField kCodes[] = {
    {"Codice per gli Incassi", "LabelPnIncC", "EditPnInc", "SpeedButtonPnInc", "LabelPnInc", "ComboBox1",
     &Sys::CollectionsIncomeCode},
    {"Codice per i Pagamenti", "LabelPnPagC", "EditPnPag", "SpeedButtonPnPag", "LabelPnPag", "ComboBox1",
     &Sys::CollectionsPaymentCode},
    {"Codice IVA acquisti", "Label_IVAacqC", "Edit_IVAacq", "JvXPButton_IVAacq", "Label_IVAacq", "ComboBox_IVA",
     &Sys::CashVatPurchaseCode},
    {"Codice IVA vendite", "Label_IVAvenC", "Edit_IVAven", "JvXPButton_IVAven", "Label_IVAven", "ComboBox_IVA",
     &Sys::CashVatSalesCode},
};

// The account lists of names and their settings (account numbers).
struct NameList {
  // These combo boxes show bare names, but the setting keeps the account number, so a change in
  // the order of the accounts does not alter the stored choice.
  const char* name;
  int Sys::*setting;
};
const NameList kNameLists[] = {
    {"ComboBox1", &Sys::CollectionsAccountNumber},
    {"ComboBox_IVA", &Sys::CashVatAccount},
    {"ComboBox_TPF", &Sys::LoyaltyAccount},
};

// The rows of page 72.
struct PostingRow {
  const char* tick;
  const char* caption;
  const char* accounts;
  const char* edit;
  const char* button;
  const char* description;
};
// The row order is the order of the fields in InvoicePostingAccounts. Swapping two rows would make
// texts already stored put the taxable amount's account on the tax, for example.
const PostingRow kPostingRows[3] = {
    {"CheckBoxA", "Imponibile", "ComboBoxA", "EditA", "SpeedButtonA", "LabelA"},
    {"CheckBoxB", "Imposta", "ComboBoxB", "EditB", "SpeedButtonB", "LabelB"},
    {"CheckBoxC", "Totale", "ComboBoxC", "EditC", "SpeedButtonC", "LabelC"},
};

// Plain check boxes of pages 70, 93 and 20.
struct Box {
  // Load and Save use every row, but AddBoxes builds only those of pages 93 and 20. The page 70
  // boxes are also written out in BuildControls, so a caption changed here must be changed there
  // too.
  int page;
  const char* name;
  const char* caption;
  bool Sys::*setting;
  const char* group;
};
const Box kBoxes[] = {
    {70, "CheckBox_N", "Visualizzare il progressivo a fine registrazione", &Sys::ShowEntryNumberAfterPosting, ""},
    {70, "CheckBox50", "significativo", &Sys::CardRowMovingHidden, ""},
    {70, "CheckBox22f", "Riportare le dimensioni nella P.N. Mag.", &Sys::DimensionsInWarehouseJournal, ""},
    {93, "CheckBox_FtPaDig", "alla Firma Digitale", &Sys::EInvoiceSignStepEnabled, "GroupBox_FtPa"},
    {93, "CheckBox_FtPaPec", "all'Invio tramite pec", &Sys::EInvoicePecStepEnabled, "GroupBox_FtPa"},
    {93, "CheckBox_FtPaCons", "alla Conservazione", &Sys::EInvoicePreservationStepEnabled, "GroupBox_FtPa"},
    {93, "CheckBox36", "Anteprima di stampa Tabellare per le Fatture Elettroniche", &Sys::EInvoiceTabularPreview, ""},
    {93, "CheckBox37", "Aggiungere un prefisso ai nomi dei file xml che verranno inviati al Commercialista",
     &Sys::AccountantFilePrefixOption, ""},
    {93, "CheckBox52", "Riportare in \"2.1.1.8 - Sconto/Maggiorazione\" gli sconti della testata doc.",
     &Sys::HeaderDiscountsToXml, ""},
    {20, "CheckBox_00", "Esprimere gli importi in centesimi", &Sys::RegisterAmountsInCents, "GroupBox_SF"},
    {20, "CheckBox_Maiusc", "Trasformare la descrizione o il codice in Maiuscolo", &Sys::RegisterUpperCase,
     "GroupBox_SF"},
    {20, "CheckBox41", "Visualizzare la nuova interfaccia \"Cassa\"", &Sys::RegisterShowCashForm, "GroupBox_SF"},
};

// Page 94, the loyalty cards: never shown, its values pass through their number formats.
struct LoyaltyValue {
  // The points flag picks the number format: PointsFormat for points, AmountFormat for amounts in
  // euro. It must be the same on loading and saving.
  const char* label;
  const char* caption;
  const char* edit;
  double Sys::*value;
  bool points;
};
const LoyaltyValue kLoyaltyValues[] = {
    {"Label_Soglia", "Soglia iniziale €", "Edit_Soglia", &Sys::PointsThreshold, false},
    {"Label_PuntiSoglia", "Punti", "Edit_PuntiSoglia", &Sys::PointsAtThreshold, true},
    {"Label_Passo", "Passo €", "Edit_Passo", &Sys::PointsStepAmount, false},
    {"Label_PuntiPasso", "Punti", "Edit_PuntiPasso", &Sys::PointsPerStep, true},
};
constexpr int kVouchers = 5;

// Page and group must both match. An empty group selects only the boxes that stand outside any
// group box, so page 93 needs two calls.
void AddBoxes(std::vector<FormControl>& v, int page, const char* group) {
  for (const Box& b : kBoxes)
    if (b.page == page && QLatin1String(b.group) == QLatin1String(group))
      v.push_back(Check(page, b.name, b.caption, b.group));
}

// Puts a name computed at run time on a control built with an empty one, as the numbered voucher
// edits need.
FormControl Named(FormControl f, const QString& name) {
  f.name = name;
  return f;
}

// Builds the controls page by page. Names must agree with the tables above and with the literals
// in Load, Save, Update and Click, since controls are found by name alone.
std::vector<FormControl> BuildControls() {
  std::vector<FormControl> v;
  // Page 70.
  v.push_back(Label(70, "Label_Ed14", "N. progressivo prima nota contabile"));
  v.push_back(Edit(70, "Edit14"));
  v.push_back(Button(70, "JvXPButton3", "Aggiorna"));
  v.push_back(Check(70, "CheckBox50", "significativo"));
  // Acts on the control added last, so it must stay directly after the push of CheckBox50.
  v.back().newLine = false;
  v.push_back(Check(70, "CheckBox_N", "Visualizzare il progressivo a fine registrazione"));
  v.push_back(Radio(70, "RadioGroup5", " Gestire i Codici Movimenti ... ",
                    {"in forma Tabellare", "ad Albero", "in entrambi i modi"}));
  v.push_back(Check(70, "CheckBox22f", "Riportare le dimensioni nella P.N. Mag."));
  v.push_back(Control(70, "GroupBox_TPF", K::Group, ""));
  v.push_back(Label(70, "Label_TPF", "Conto Tessera Punti", "GroupBox_TPF"));
  v.push_back(Combo(70, "ComboBox_TPF", "GroupBox_TPF"));
  v.push_back(Label(70, "Label_Punti", "Codice Punti maturati", "GroupBox_TPF"));
  v.push_back(Edit(70, "Edit_Punti", "GroupBox_TPF"));
  v.push_back(Label(70, "Label_Buoni", "Codice Buoni sconto", "GroupBox_TPF"));
  v.push_back(Edit(70, "Edit_Buoni", "GroupBox_TPF"));
  // Page 71: each locked account group, then its movement codes (which stay open).
  const auto addCodes = [&v](const char* accounts) {
    // The codes are added without a parent group, so hiding the group box of their account leaves
    // them visible. Update therefore hides the VAT codes one by one and leaves the collection and
    // payment codes alone.
    for (const CodeField& f : kCodes)
      if (QLatin1String(f.accounts) == QLatin1String(accounts)) {
        v.push_back(Label(71, f.captionLabel, f.caption));
        v.push_back(Edit(71, f.edit));
        v.push_back(Button(71, f.button, "..."));
        v.push_back(Label(71, f.description, "", "", Row::Same));
      }
  };
  v.push_back(Check(71, "CheckBox22", "Aggiornare in modo automatico il conto di prima nota \"Incassi/Pagamenti\""));
  v.push_back(Control(71, "GroupBox4", K::Group, ""));
  v.push_back(Label(71, "Label_Cb1", "Conto Incassi/Pagamenti", "GroupBox4"));
  v.push_back(Combo(71, "ComboBox1", "GroupBox4"));
  addCodes("ComboBox1");
  v.push_back(Check(71, "CheckBox_iva", "Gestire l'applicazione dell'IVA \"per cassa\""));
  v.push_back(Control(71, "GroupBox_IVA", K::Group, ""));
  v.push_back(Label(71, "Label_CbIva", "Conto IVA", "GroupBox_IVA"));
  v.push_back(Combo(71, "ComboBox_IVA", "GroupBox_IVA"));
  addCodes("ComboBox_IVA");
  // Page 72.
  v.push_back(Control(72, "GroupBox11", K::Group,
                      " Conti di Prima Nota Contabile da aggiornare con la contabilizzazione delle fatture emesse "));
  // Each row gives a tick and the four controls that Update shows only while that tick is set.
  for (const PostingRow& r : kPostingRows) {
    v.push_back(Check(72, r.tick, r.caption, "GroupBox11"));
    v.push_back(Combo(72, r.accounts, "GroupBox11"));
    v.push_back(Edit(72, r.edit, "GroupBox11"));
    v.push_back(Button(72, r.button, "...", "GroupBox11"));
    v.push_back(Label(72, r.description, "", "GroupBox11", Row::Same));
  }
  v.push_back(Button(72, "Button_Iniz", "Inizializza", "", Row::New));
  v.push_back(Button(72, "Button2", "Azzera"));
  v.push_back(Button(72, "Button1_LegDef", "Leggi da default"));
  v.push_back(Button(72, "Button3_SavDef", "Salva in default"));
  // Page 93.
  v.push_back(Control(93, "GroupBox_FtPa", K::Group, " Nelle Fatture Elettroniche attivare le opzioni relative ..."));
  AddBoxes(v, 93, "GroupBox_FtPa");
  v.push_back(Control(93, "GroupBox_Par", K::Group, " Parametrizzare ... "));
  v.push_back(Button(93, "Button_Firma", "La Firma digitale", "GroupBox_Par", Row::New));
  v.push_back(Button(93, "Button_pec", "L'Invio tramite pec", "GroupBox_Par"));
  v.push_back(Button(93, "Button_Mail", "L'Invio Mail", "GroupBox_Par"));
  // The empty group brings in the tabular preview, the file name prefix and the header discount
  // boxes, placed after the group of parameter buttons.
  AddBoxes(v, 93, "");
  v.push_back(Control(93, "GroupBox8", K::Group, " Invio delle FE al SdI tramite  "));
  v.push_back(Control(93, "RadioButton_pec", K::RadioButton, "pec", "GroupBox8"));
  v.push_back(Control(93, "RadioButton_port", K::RadioButton, "portale", "GroupBox8", Row::Same));
  v.push_back(Control(93, "GroupBox12", K::Group, " Come creare il nome dei file XML "));
  // This caption is only a sample; Load replaces it with one made from the seller's VAT number.
  v.push_back(Control(93, "RadioButton_nfIT", K::RadioButton, "IT01234567890_00001.xml", "GroupBox12"));
  v.push_back(Control(93, "RadioButton_nf2020", K::RadioButton, "2020_A_00164.xml", "GroupBox12", Row::Same));
  // Page 94.
  v.push_back(Check(94, "CheckBox_GestTPF", "Gestire le tessere Punti Fedeltà"));
  v.push_back(Check(94, "CheckBox_PuntiInt", "Assegna solo punti interi"));
  for (const LoyaltyValue& l : kLoyaltyValues) {
    v.push_back(Label(94, l.label, l.caption));
    v.push_back(Edit(94, l.edit));
  }
  // Control names count from 1 and the settings arrays from 0: "Edit_Buono1" belongs to
  // VoucherValues[0]. LoadLoyalty and SaveLoyalty rely on the same shift.
  for (int i = 0; i < kVouchers; ++i) {
    FormControl value = Label(94, "", "");
    value.name = QStringLiteral("Label_Buono%1").arg(i + 1);
    value.caption = QStringLiteral("Valore %1° Buono €").arg(i + 1);
    v.push_back(value);
    v.push_back(Named(Edit(94, ""), QStringLiteral("Edit_Buono%1").arg(i + 1)));
    FormControl points = Label(94, "", "x Punti");
    points.name = QStringLiteral("Label_PuntiBuono%1").arg(i + 1);
    v.push_back(points);
    v.push_back(Named(Edit(94, ""), QStringLiteral("Edit_PuntiBuono%1").arg(i + 1)));
  }
  // Page 20.
  v.push_back(Check(20, "CheckBox29", "Gestire la stampa dello scontrino su stampante fiscale"));
  v.push_back(Control(20, "GroupBox_SF", K::Group, " Parametri stampante fiscale "));
  v.push_back(Label(20, "Label_Tipo", "Selezionare Tipo / Funzionamento ", "GroupBox_SF"));
  FormControl type = Combo(20, "ComboBox2", "GroupBox_SF", Row::New);
  // The position of an entry is its meaning: it is stored as kind 10 to 13, and Update tests
  // positions 0 to 3 to choose the controls. Add new entries at the end and raise kPrinterTypes
  // with them.
  type.items = {QStringLiteral("Stampanti Fiscali o Registratori di cassa con collegamento XON-XOFF"),
                QStringLiteral("Registratori con modalità \"AutoRun\" per il driver \"WinEcrCom\""),
                QStringLiteral("Linea Olivetti o altri che utilizzano il programma \"ELA Execute\""),
                QStringLiteral("Linea RCH che utilizzano il programma esterno per il collegamento")};
  v.push_back(type);
  v.push_back(Label(20, "Label_COM", "Impostare COM", "GroupBox_SF"));
  v.push_back(Spin(20, "SpinEdit_COM", 1, 99, "GroupBox_SF"));
  v.push_back(Radio(20, "RadioGroup_InizCom1", " Inizializzare la COM del pc ",
                    {"all'avvio", "ad ogni scontrino", "non inizializzare"}, "GroupBox_SF"));
  v.push_back(Label(20, "Label_cr", "Cartella di Scambio dati con la stampante fiscale", "GroupBox_SF"));
  v.push_back(Edit(20, "Edit_cr", "GroupBox_SF", Row::New));
  v.push_back(Button(20, "Button_cr", "...", "GroupBox_SF"));
  v.push_back(Button(20, "Button_CrDef", "Default", "GroupBox_SF"));
  AddBoxes(v, 20, "GroupBox_SF");
  v.push_back(Check(20, "CheckBox_NcarReg", "Modificare il numero di caratteri della Descrizione", "GroupBox_SF"));
  v.push_back(Label(20, "Label_NcarReg", "N.caratteri", "GroupBox_SF", Row::Same));
  v.push_back(Spin(20, "SpinEdit_NcarReg", 1, 99, "GroupBox_SF"));
  v.push_back(Radio(20, "RadioGroup_StCodDesc", " Stampare ... ", {"Descrizione", "Codice", "Descrizione breve"},
                    "GroupBox_SF"));
  v.push_back(Control(20, "GroupBox_Rep", K::Group, " Reparti ", "GroupBox_SF"));
  v.push_back(Control(20, "RadioButton1", K::RadioButton, "Fisso ", "GroupBox_Rep"));
  v.push_back(Label(20, "Label_Princ", "Principale", "GroupBox_Rep", Row::Same));
  v.push_back(Spin(20, "SpinEdit12", 1, 99, "GroupBox_Rep"));
  v.push_back(Control(20, "RadioButton2", K::RadioButton, "Variabile in base all'IVA", "GroupBox_Rep"));
  v.push_back(Grid(20, "StringGrid1", {"Reparto", "IVA"}, "GroupBox_Rep"));
  v.push_back(Control(20, "GroupBox_Pag", K::Group, " Personalizzare i Pagamenti ", "GroupBox_SF", Row::Same));
  v.push_back(Grid(20, "StringGrid2", {"Tipo Pag", "T", "Nome Vis."}, "GroupBox_Pag"));
  v.push_back(Button(20, "Button3", "Assegna valori iniziali", "GroupBox_Pag", Row::New));
  return v;
}

// The list is built on the first call and kept for the run, so callers share one description of
// the controls; current values live in the ParameterControlSet.
const std::vector<FormControl>& Controls() {
  static const std::vector<FormControl> controls = BuildControls();
  return controls;
}

// The accounts as listed: "nn  name" each.
QStringList NumberedAccounts(const SystemDataSession& session) { return session.context().cashBookAccounts; }
// The first two characters are the number column: "12  Banca" gives "Banca".
QString AccountNameOf(const QString& item) { return item.mid(2).trimmed(); }

// A names list shows the account whose number is stored; none when it is not listed.
void SelectByNumber(ParameterControlSet& c, const QString& list, const QStringList& accounts, int number) {
  c.setValue(list, core::AccountItemIndex(accounts, number));
}

// The number of the account chosen in a list (0 when none or no longer listed).
int ChosenAccount(const ParameterControlSet& c, const QString& list, const QStringList& accounts) {
  // An index chosen in a names list is valid in the accounts too, because Load fills the names
  // from the accounts in the same order. Filtering or sorting one of them alone would store the
  // wrong account.
  const int index = c.value(list);
  return index >= 0 && index < accounts.size() ? core::AccountNumberOfItem(accounts.at(index)) : 0;
}

QString Description(const ParameterControlSet& c, const QString& list, const QStringList& accounts,
                    const QString& code) {
  // A code has a meaning only within its account, so with no account chosen the description is
  // left empty and no lookup is made.
  const int account = ChosenAccount(c, list, accounts);
  return account > 0 ? accounts::GetMovementCodeDescription(account, code) : QString();
}

// Both the account and the code decide a description, so all seven are worked out again rather
// than tracking which control changed.
void RefreshDescriptions(ParameterControlSet& c, const QStringList& accounts) {
  for (const CodeField& f : kCodes)
    c.setText(Name(f.description), Description(c, Name(f.accounts), accounts, c.text(Name(f.edit))));
  for (const PostingRow& r : kPostingRows)
    c.setText(Name(r.description), Description(c, Name(r.accounts), accounts, c.text(Name(r.edit))));
}

// Page 72's rows from their text: per row the flag, then the account and the code in either order.
void LoadSalesPostingSettings(ParameterControlSet& c, const QStringList& accounts, const QString& text) {
  const QStringList fields = text.split(QLatin1Char('|'));
  // Missing fields read as empty, so a short or empty stored text loads as unticked rows without
  // account or code.
  auto field = [&fields](int i) { return i < fields.size() ? fields.at(i).trimmed() : QString(); };
  for (int row = 0; row < 3; ++row) {
    const PostingRow& r = kPostingRows[row];
    const QString flag = field(row * 3);
    QString account = field(row * 3 + 1);
    QString code = field(row * 3 + 2);
    // Length tells the two apart: four or more characters are taken as a movement code. Fields
    // "1000" and "3" are swapped to account 3 and code 1000; "3" and "1000" stay as they are.
    if (account.size() >= 4 && code.size() < 4) std::swap(account, code);
    // Only the first letter counts, in either case, so "S" and "si" both tick the row, while an
    // empty field leaves it unticked.
    c.setChecked(Name(r.tick), flag.startsWith(QLatin1Char('S'), Qt::CaseInsensitive));
    SelectByNumber(c, Name(r.accounts), accounts, core::IsBlank(account) ? 0 : account.toInt());
    c.setText(Name(r.edit), code);
  }
  RefreshDescriptions(c, accounts);
}

// Writes three fields for each row, with the account before the code. A ticked row with item "12
// Banca" and code "1000" gives "S|12|1000|", so the whole text ends with a bar.
QString BuildSalesPostingSettings(const ParameterControlSet& c, const QStringList& accounts) {
  QString text;
  for (const PostingRow& r : kPostingRows) {
    const int index = c.value(Name(r.accounts));
    // The first three characters hold the number and the gap after it, and trimming leaves the
    // digits. A row without a chosen account gets an empty field, so later fields keep their
    // places.
    const QString number = index >= 0 && index < accounts.size() ? accounts.at(index).left(3).trimmed() : QString();
    text += core::FlagToSN(c.checked(Name(r.tick))) + QLatin1Char('|') + number + QLatin1Char('|') +
            c.text(Name(r.edit)) + QLatin1Char('|');
  }
  return text;
}

// Field 1 of "A|B|C" is "B"; an index past the last field gives an empty string.
QString BarField(const QString& list, int index) { return list.section(QLatin1Char('|'), index, index).trimmed(); }

// The grid is sized before its cells are written. The first column comes from the payment kinds
// and is only shown; the other two come from the bar-separated settings.
void FillRegisterPaymentGrid(ParameterControlSet& c) {
  const Sys& s = core::SystemData();
  QAbstractItemModel& grid = c.grid(QStringLiteral("StringGrid2"));
  entry::ResizeGrid(grid, kPaymentRows, 3);
  for (int row = 0; row < kPaymentRows; ++row) {
    const QString kind = core::GetPaymentKindName(row);
    const QString name = BarField(s.RegisterPaymentNames, row);
    entry::SetGridCell(grid, row, 0, kind);
    entry::SetGridCell(grid, row, 1, BarField(s.RegisterPaymentCodes, row));
    // A kind without a stored name shows its standard name, so the user edits a filled cell.
    entry::SetGridCell(grid, row, 2, name.isEmpty() ? kind : name);
  }
}

void SaveRegisterPaymentGrid(ParameterControlSet& c) {
  Sys& s = core::SystemData();
  QAbstractItemModel& grid = c.grid(QStringLiteral("StringGrid2"));
  QString codes;
  QString names;
  // The limit protects against a grid with fewer rows than expected; the stored texts then simply
  // have fewer fields.
  for (int row = 0; row < qMin(kPaymentRows, grid.rowCount()); ++row) {
    codes += core::MakeBarField(entry::GridCell(grid, row, 1).trimmed());
    // A name cleared by the user is stored as the kind's standard name, matching what
    // FillRegisterPaymentGrid would show for an empty field.
    const QString name = entry::GridCell(grid, row, 2).trimmed();
    names += core::MakeBarField(name.isEmpty() ? core::GetPaymentKindName(row) : name);
  }
  s.RegisterPaymentCodes = codes;
  s.RegisterPaymentNames = names;
}

void LoadDepartments(ParameterControlSet& c) {
  const Sys& s = core::SystemData();
  QAbstractItemModel& grid = c.grid(QStringLiteral("StringGrid1"));
  entry::ResizeGrid(grid, kDepartmentRows, 2);
  for (int row = 0; row < kDepartmentRows; ++row) {
    // The department number is written for display only. Saving goes by row position, so an edit
    // in this column has no effect.
    entry::SetGridCell(grid, row, 0, QString::number(row + 1));
    entry::SetGridCell(grid, row, 1, QString::number(s.RegisterDepartmentVatCodes[std::size_t(row)]));
  }
}

void SaveDepartments(ParameterControlSet& c) {
  Sys& s = core::SystemData();
  QAbstractItemModel& grid = c.grid(QStringLiteral("StringGrid1"));
  bool anyError = false;
  for (int row = 0; row < qMin(kDepartmentRows, grid.rowCount()); ++row) {
    bool error = false;
    const int rate = core::TextToIntFlag(entry::GridCell(grid, row, 1), error);
    // Text that is not a number is stored as 0 and the loop goes on, so one bad cell does not keep
    // the other departments from being saved.
    s.RegisterDepartmentVatCodes[std::size_t(row)] = error ? 0 : rate;
    anyError = anyError || error;
  }
  // The error flag is gathered over all rows, so several bad cells lead to one report.
  core::ReportNumericErrors(anyError, QStringLiteral("Reparti"));
}

QString FormatValue(double value, int code) { return core::RoundAndFormatNumber(value, code, false); }

void LoadLoyalty(ParameterControlSet& c) {
  const Sys& s = core::SystemData();
  c.setChecked(QStringLiteral("CheckBox_GestTPF"), s.LoyaltyCardsEnabled);
  c.setChecked(QStringLiteral("CheckBox_PuntiInt"), s.WholePointsOnly);
  for (const LoyaltyValue& l : kLoyaltyValues)
    c.setText(Name(l.edit), FormatValue(s.*l.value, l.points ? s.PointsFormat : s.AmountFormat));
  for (int i = 0; i < kVouchers; ++i) {
    c.setText(QStringLiteral("Edit_Buono%1").arg(i + 1), FormatValue(s.VoucherValues[std::size_t(i)], s.AmountFormat));
    c.setText(QStringLiteral("Edit_PuntiBuono%1").arg(i + 1),
              FormatValue(s.VoucherPoints[std::size_t(i)], s.PointsFormat));
  }
}

void SaveLoyalty(const ParameterControlSet& c) {
  Sys& s = core::SystemData();
  s.LoyaltyCardsEnabled = c.checked(QStringLiteral("CheckBox_GestTPF"));
  s.WholePointsOnly = c.checked(QStringLiteral("CheckBox_PuntiInt"));
  // Chosen before any points are read, because the lines below parse with it. Whole points use
  // format 0, otherwise 10; moving this line down would parse the points with the earlier choice.
  s.PointsFormat = s.WholePointsOnly ? 0 : 10;
  for (const LoyaltyValue& l : kLoyaltyValues)
    s.*l.value = core::TextToFloatDef0(c.text(Name(l.edit)), l.points ? s.PointsFormat : s.AmountFormat);
  for (int i = 0; i < kVouchers; ++i) {
    s.VoucherValues[std::size_t(i)] =
        core::TextToFloatDef0(c.text(QStringLiteral("Edit_Buono%1").arg(i + 1)), s.AmountFormat);
    s.VoucherPoints[std::size_t(i)] =
        core::TextToFloatDef0(c.text(QStringLiteral("Edit_PuntiBuono%1").arg(i + 1)), s.PointsFormat);
  }
}

// Fills the controls of all six pages from the settings. It only sets values and items; what is
// visible is decided by Update from those values.
void Load(ParameterControlSet& c, SystemDataSession& session) {
  const Sys& s = core::SystemData();
  const QStringList accounts = NumberedAccounts(session);
  QStringList names;
  for (const QString& a : accounts) names.append(AccountNameOf(a));
  for (const NameList& l : kNameLists) {
    // The items must be in place before the selection, since the selection is an index into them.
    c.setItems(Name(l.name), names);
    SelectByNumber(c, Name(l.name), accounts, s.*l.setting);
  }
  // Unlike the names lists above, these show the whole numbered item. Both kinds keep the order of
  // the accounts, so one index works for either.
  for (const PostingRow& r : kPostingRows) c.setItems(Name(r.accounts), accounts);
  for (const CodeField& f : kCodes) c.setText(Name(f.edit), s.*f.setting);
  for (const Box& b : kBoxes) c.setChecked(Name(b.name), s.*b.setting);
  // Save does not read this field back. The counters change only through the "JvXPButton3" button,
  // so confirming the dialog never renumbers the journal.
  c.setText(QStringLiteral("Edit14"), QString::number(core::Tables().NextCashBookEntryNumber));
  c.setValue(QStringLiteral("RadioGroup5"), s.MovementCodesMode);
  c.setText(QStringLiteral("Edit_Punti"), s.LoyaltyPointsCode);
  c.setText(QStringLiteral("Edit_Buoni"), s.LoyaltyVoucherCode);
  c.setChecked(QStringLiteral("CheckBox22"), s.AutoCollectionPaymentAccount);
  c.setChecked(QStringLiteral("CheckBox_iva"), s.CashVatScheme);
  LoadSalesPostingSettings(c, accounts, s.InvoicePostingAccounts);
  // Notes the stored text next to the text the controls give back for it. The two can differ
  // without any edit, for example when a code was stored before its account, so this must follow
  // the loading of the rows and come before the user can change them.
  session.noteLoadedText(kSalesPostingSetting, s.InvoicePostingAccounts, BuildSalesPostingSettings(c, accounts));
  // Page 93.
  c.setChecked(QStringLiteral("RadioButton_pec"), !s.SendEInvoiceViaPortal);
  c.setChecked(QStringLiteral("RadioButton_port"), s.SendEInvoiceViaPortal);
  // The first way of naming the files shown by example: the sender's VAT number and a progressive.
  c.setCaption(QStringLiteral("RadioButton_nfIT"),
               QStringLiteral("IT") + core::G().SellerVatNumber.trimmed() + QStringLiteral("_00001.xml"));
  c.setChecked(QStringLiteral("RadioButton_nfIT"), !s.EInvoiceFileNameByNumber);
  c.setChecked(QStringLiteral("RadioButton_nf2020"), s.EInvoiceFileNameByNumber);
  // Page 20: the register settings of the retail sale first, for the port mapping.
  core::calls::LoadRetailParameters({.kind = 0});
  c.setChecked(QStringLiteral("CheckBox29"), s.FiscalPrinterEnabled);
  // Kind 12 selects position 2. A kind outside 10 to 13 is moved to the nearest end: 0 gives the
  // first entry and 20 the last.
  c.setValue(QStringLiteral("ComboBox2"), qBound(0, s.RegisterKind - kFirstPrinterType, kPrinterTypes - 1));
  // The spin box starts at 1, so a port never set is shown as 1.
  c.setValue(QStringLiteral("SpinEdit_COM"), qMax(1, s.RegisterComPort));
  c.setValue(QStringLiteral("RadioGroup_InizCom1"), s.RegisterComInitMode);
  c.setText(QStringLiteral("Edit_cr"), core::WorkingFolders().FiscalPrinterFolder.storedText());
  // One setting holds both the tick and the number: a width of 0 means that the standard length
  // applies. The spin box below still needs at least 1.
  c.setChecked(QStringLiteral("CheckBox_NcarReg"), s.RegisterDescriptionWidth > 0);
  c.setValue(QStringLiteral("SpinEdit_NcarReg"), qMax(1, s.RegisterDescriptionWidth));
  c.setValue(QStringLiteral("RadioGroup_StCodDesc"), s.FiscalPrintCodeOrDescription);
  c.setChecked(QStringLiteral("RadioButton1"), !s.RegisterDepartmentsByVat);
  c.setChecked(QStringLiteral("RadioButton2"), s.RegisterDepartmentsByVat);
  c.setValue(QStringLiteral("SpinEdit12"), s.RegisterMainDepartment);
  LoadDepartments(c);
  FillRegisterPaymentGrid(c);
  LoadLoyalty(c);
}

// Writes the settings from the controls in an order that matters near the end, where the payment
// codes are compared with the defaults of the register used before.
void Save(const ParameterControlSet& constControls, SystemDataSession& session) {
  // The grids are read through their models, which only the writable set hands out.
  auto& c = const_cast<ParameterControlSet&>(constControls);
  Sys& s = core::SystemData();
  const QStringList accounts = NumberedAccounts(session);
  // A list without a selection stores account 0, which the other routines here read as no account.
  for (const NameList& l : kNameLists) s.*l.setting = ChosenAccount(c, Name(l.name), accounts);
  for (const CodeField& f : kCodes) s.*f.setting = c.text(Name(f.edit));
  for (const Box& b : kBoxes) s.*b.setting = c.checked(Name(b.name));
  // A radio group without a selection gives a negative value, which is stored as the first choice.
  s.MovementCodesMode = qMax(0, c.value(QStringLiteral("RadioGroup5")));
  s.LoyaltyPointsCode = c.text(QStringLiteral("Edit_Punti"));
  s.LoyaltyVoucherCode = c.text(QStringLiteral("Edit_Buoni"));
  s.AutoCollectionPaymentAccount = c.checked(QStringLiteral("CheckBox22"));
  s.CashVatScheme = c.checked(QStringLiteral("CheckBox_iva"));
  // The session receives the text rebuilt from the controls under the key used in Load, and so can
  // compare it with the one noted there.
  s.InvoicePostingAccounts = session.textToSave(kSalesPostingSetting, BuildSalesPostingSettings(c, accounts));
  const bool portal = c.checked(QStringLiteral("RadioButton_port"));
  s.SendEInvoiceViaPortal = portal;
  // Naming by document number goes only with the portal. Update hides that choice without the
  // portal, so a tick left on the hidden button is not stored.
  s.EInvoiceFileNameByNumber = portal && c.checked(QStringLiteral("RadioButton_nf2020"));
  s.FiscalPrinterEnabled = c.checked(QStringLiteral("CheckBox29"));
  // Must be read before the next line overwrites the kind; the comparison of payment codes further
  // down depends on it.
  const int formerKind = s.RegisterKind;
  s.RegisterKind = qMax(0, c.value(QStringLiteral("ComboBox2"))) + kFirstPrinterType;
  s.RegisterComPort = c.value(QStringLiteral("SpinEdit_COM"));
  s.RegisterComInitMode = qMax(0, c.value(QStringLiteral("RadioGroup_InizCom1")));
  core::WorkingFolders().FiscalPrinterFolder = c.text(QStringLiteral("Edit_cr")).trimmed();
  // Unticking the box stores 0, whatever number is left in the hidden spin box.
  s.RegisterDescriptionWidth =
      c.checked(QStringLiteral("CheckBox_NcarReg")) ? c.value(QStringLiteral("SpinEdit_NcarReg")) : 0;
  s.FiscalPrintCodeOrDescription = qMax(0, c.value(QStringLiteral("RadioGroup_StCodDesc")));
  s.RegisterDepartmentsByVat = c.checked(QStringLiteral("RadioButton2"));
  s.RegisterMainDepartment = c.value(QStringLiteral("SpinEdit12"));
  SaveDepartments(c);
  // The grid is stored first because the comparison below reads RegisterPaymentCodes. Going from
  // kind 10 to 12 with untouched default codes takes the defaults of kind 12; a single edited code
  // keeps the whole set as typed.
  SaveRegisterPaymentGrid(c);
  // Codes left at the former register's defaults follow the register chosen.
  if (s.RegisterPaymentCodes == core::RegisterDefaultPaymentCodes(formerKind))
    s.RegisterPaymentCodes = core::RegisterDefaultPaymentCodes(s.RegisterKind);
  SaveLoyalty(c);
}

// Derives visibility, captions and descriptions from the current controls alone and changes no
// setting, so it can run after any change and gives the same result when repeated.
void Update(ParameterControlSet& c, const SystemDataSession& session) {
  // Page 70: the loyalty cards are switched off in this program.
  c.setShown(QStringLiteral("CheckBox22f"), false);
  // Hidden controls still take part in Load and Save, so the stored loyalty codes pass through the
  // dialog unchanged.
  c.setShown(QStringLiteral("GroupBox_TPF"), false);
  // Hides only the account combo box; the collection and payment codes stand outside this group
  // and stay visible.
  c.setShown(QStringLiteral("GroupBox4"), c.checked(QStringLiteral("CheckBox22")));
  const bool cashVat = c.checked(QStringLiteral("CheckBox_iva"));
  c.setShown(QStringLiteral("GroupBox_IVA"), cashVat);
  for (const CodeField& f : kCodes)
    if (QLatin1String(f.accounts) == QLatin1String("ComboBox_IVA"))
      for (const char* name : {f.captionLabel, f.edit, f.button, f.description}) c.setShown(Name(name), cashVat);
  for (const PostingRow& r : kPostingRows) {
    const bool on = c.checked(Name(r.tick));
    // The tick itself is not in the list, so the row can always be switched on again. Hidden
    // accounts and codes keep their values and are still written.
    for (const char* name : {r.accounts, r.edit, r.button, r.description}) c.setShown(Name(name), on);
  }
  RefreshDescriptions(c, NumberedAccounts(session));
  // Page 93.
  const bool portal = c.checked(QStringLiteral("RadioButton_port"));
  c.setCaption(QStringLiteral("CheckBox_FtPaPec"),
               portal ? QStringLiteral("al caricamento sul portale") : QStringLiteral("all'Invio tramite pec"));
  c.setShown(QStringLiteral("GroupBox12"), portal);
  const bool signing = c.checked(QStringLiteral("CheckBox_FtPaDig"));
  // The same tick serves two purposes: with the portal chosen its caption speaks of the upload, so
  // the button for the pec settings is not offered.
  const bool pec = c.checked(QStringLiteral("CheckBox_FtPaPec")) && !portal;
  c.setShown(QStringLiteral("Button_Firma"), signing);
  c.setShown(QStringLiteral("Button_pec"), pec);
  // The group also holds "Button_Mail", which is therefore reachable only while signing or pec
  // sending is on.
  c.setShown(QStringLiteral("GroupBox_Par"), signing || pec);
  // Page 20.
  c.setShown(QStringLiteral("GroupBox_SF"), c.checked(QStringLiteral("CheckBox29")));
  const int type = c.value(QStringLiteral("ComboBox2"));
  // Position 0 is the serial link and shows the COM controls; positions 1 to 3 exchange files and
  // show the folder controls instead.
  const bool serial = type == 0;
  for (const char* name : {"Label_COM", "SpinEdit_COM", "RadioGroup_InizCom1"}) c.setShown(Name(name), serial);
  for (const char* name : {"Label_cr", "Edit_cr", "Button_cr", "Button_CrDef"}) c.setShown(Name(name), type >= 1);
  // The option for cents appears for positions 1 and 3 only, and the payment grid below for every
  // position except 2.
  c.setShown(QStringLiteral("CheckBox_00"), type == 1 || type == 3);
  c.setShown(QStringLiteral("GroupBox_Pag"), type != 2);
  const bool length = c.checked(QStringLiteral("CheckBox_NcarReg"));
  c.setShown(QStringLiteral("Label_NcarReg"), length);
  c.setShown(QStringLiteral("SpinEdit_NcarReg"), length);
  // The width applies to whatever is printed, so the caption speaks of the code when choice 1 is
  // selected and of the description otherwise.
  c.setCaption(QStringLiteral("CheckBox_NcarReg"),
               c.value(QStringLiteral("RadioGroup_StCodDesc")) == 1
                   ? QStringLiteral("Modificare il numero di caratteri del Codice")
                   : QStringLiteral("Modificare il numero di caratteri della Descrizione"));
  // The caption repeats the main department, so a spin box at 3 reads "Fisso 3".
  c.setCaption(QStringLiteral("RadioButton1"),
               QStringLiteral("Fisso ") + QString::number(c.value(QStringLiteral("SpinEdit12"))));
  c.setShown(QStringLiteral("StringGrid1"), c.checked(QStringLiteral("RadioButton2")));
}

// Leaving a code field: the code normalised and its description shown.
bool LeaveCodeField(ParameterControlSet& c, const QString& name) {
  // The result says whether the name was one of the code edits, not whether its text changed;
  // Click uses it to stop looking for a handler.
  for (const CodeField& f : kCodes)
    if (name == QLatin1String(f.edit)) {
      c.setText(name, accounts::NormalizeMovementCode(c.text(name)));
      return true;
    }
  for (const PostingRow& r : kPostingRows)
    if (name == QLatin1String(r.edit)) {
      c.setText(name, accounts::NormalizeMovementCode(c.text(name)));
      return true;
    }
  return false;
}

// A pick button: the chosen account's movement-code table, the chosen code into the edit.
bool PickCode(ParameterControlSet& c, const QStringList& accounts, const QString& name) {
  auto pick = [&](const char* list, const char* edit) {
    const int account = ChosenAccount(c, Name(list), accounts);
    // Without an account there is no code table to open, so the button does nothing.
    if (account <= 0) return;
    // The chooser works on a copy, which starts from the present code and reaches the edit only
    // when the chooser reports a choice.
    QString code = c.text(Name(edit));
    if (accounts::PickMovementCode(account, code)) c.setText(Name(edit), code);
  };
  for (const CodeField& f : kCodes)
    if (name == QLatin1String(f.button)) {
      pick(f.accounts, f.edit);
      // True means that the button was recognised, even if the user chose nothing or no account is
      // set.
      return true;
    }
  for (const PostingRow& r : kPostingRows)
    if (name == QLatin1String(r.button)) {
      pick(r.accounts, r.edit);
      return true;
    }
  return false;
}

// Double-clicking a movement code opens its chooser, as its pick button does.
bool DoubleClick(ParameterControlSet& c, SystemDataSession& session, const QString& field) {
  // Passes the name of the matching button to PickCode, so both ways of opening the chooser follow
  // the same account check.
  for (const CodeField& f : kCodes)
    if (field == QLatin1String(f.edit)) return PickCode(c, NumberedAccounts(session), Name(f.button));
  for (const PostingRow& r : kPostingRows)
    if (field == QLatin1String(r.edit)) return PickCode(c, NumberedAccounts(session), Name(r.button));
  return false;
}

bool Click(ParameterControlSet& c, SystemDataSession& session, const QString& button) {
  const QStringList accounts = NumberedAccounts(session);
  // Names of edits arrive here as well as names of buttons, when a field is left. An edit is tried
  // first, then the pick buttons; the two sets of names do not overlap, so at most one of them
  // acts.
  if (LeaveCodeField(c, button) || PickCode(c, accounts, button)) return true;
  if (button == QLatin1String("JvXPButton3")) {
    const QString typed = c.text(QStringLiteral("Edit14"));
    bool bad = false;
    const int number = core::TextToIntFlag(typed, bad);
    if (bad) {
      // A slip of the keyboard must not renumber the journal: the counters stay as they are.
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Valore numerico errato ("), typed + QLatin1Char(')'));
      c.setText(QStringLiteral("Edit14"), QString::number(core::Tables().NextCashBookEntryNumber));
      return true;
    }
    // Takes effect at once, without waiting for the dialog to be saved; cancelling afterwards does
    // not bring the former number back.
    accounts::SetJournalCounters(number);
    c.setText(QStringLiteral("Edit14"), QString::number(number));
    return true;
  }
  if (button == QLatin1String("Button_Iniz")) {
    // Puts the program's standard accounts into the controls only; the setting changes when the
    // dialog is saved.
    LoadSalesPostingSettings(c, accounts, accounts::BuildDefaultSalesPostingSettings());
    return true;
  }
  if (button == QLatin1String("Button2")) {
    // The preset answer is No. The text sets all three ticks and leaves every account and code
    // empty, so the rows stay visible, ready to be filled in.
    if (core::AskTranslatedYesNo(QStringLiteral("Confermi azzeramento campi"), core::DefaultButton::No))
      LoadSalesPostingSettings(c, accounts, QStringLiteral("S|||S|||S|||"));
    return true;
  }
  if (button == QLatin1String("Button1_LegDef")) {
    QString text;
    core::LoadDefaultSettings(text);
    // With no saved default the page keeps its present values instead of being emptied.
    if (!text.isEmpty()) LoadSalesPostingSettings(c, accounts, text);
    return true;
  }
  if (button == QLatin1String("Button3_SavDef")) {
    // Stores the rows as they stand on the page as the default, separately from the setting that
    // Save writes.
    core::SaveDefaultSettings(BuildSalesPostingSettings(c, accounts));
    return true;
  }
  if (button == QLatin1String("Button_Firma")) {
    core::calls::RunEInvoiceSendWizard({.step = 6});
    return true;
  }
  if (button == QLatin1String("Button_pec")) {
    core::calls::RunEInvoiceSendWizard({.step = 7});
    return true;
  }
  if (button == QLatin1String("Button_Mail")) {
    core::calls::ShowEmailAccountSettings({.accountKind = 0});
    return true;
  }
  if (button == QLatin1String("Button_cr")) {
    BrowseFolderInto(c, QStringLiteral("Edit_cr"), QStringLiteral("Label_cr"));
    return true;
  }
  if (button == QLatin1String("Button_CrDef")) {
    // Fills in the exchange folder's path in the edit only; the working folder itself changes on
    // saving.
    c.setText(QStringLiteral("Edit_cr"), core::WorkingFolders().ExchangeFolder.path());
    return true;
  }
  if (button == QLatin1String("Button3")) {
    // Uses the type now selected in the list, which may not be saved yet: position 2 asks for the
    // default codes of kind 12.
    const int type = c.value(QStringLiteral("ComboBox2"));
    // This branch writes the payment codes and names straight into the settings, because the grid
    // is filled from there. They are therefore replaced before the dialog is saved.
    core::SystemData().RegisterPaymentCodes.clear();
    core::InitRegisterPaymentCodes(core::RegisterDefaultPaymentDigits(kFirstPrinterType + type));
    core::SystemData().RegisterPaymentNames = core::DefaultPaymentNames();
    FillRegisterPaymentGrid(c);
    return true;
  }
  return false;
}

}  // namespace system_data_account_pages

const SystemDataPageGroup& AccountPages() {
  using namespace system_data_account_pages;
  // The functions are matched by position, and Load, Save, Update and the others work on all the
  // pages of this group together. The group is created once and shared by reference.
  static const SystemDataPageGroup group{Controls, Load, Save, Update, Click, DoubleClick};
  return group;
}

}  // namespace setup
