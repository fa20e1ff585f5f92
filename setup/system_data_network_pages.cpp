// Pages 40 "Archivi" (network), 41 "Cartelle" (folders), 50 "Salvataggio (backup)" and 51
// "Cartelle di salvataggio" of the system data dialog.
#include <QDate>
#include <QFileInfo>

#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "setup/system_data_page_groups.h"

namespace setup {

namespace system_data_network_pages {

using K = ControlKind;
// Captions go through UTF-8 because some hold accented letters, as in "integrità"; Latin-1 would
// split such a letter into two wrong characters.
QString S(const char* text) { return QString::fromUtf8(text); }

// Base builder for the table rows; Spin and Radio go through it and add their own fields. Names
// and groups are decoded as Latin-1, the same way as in Name, so that the texts used as keys by
// the other functions match. An empty group leaves the control outside the group boxes, and
// newLine is passed as false for a control that continues the row of the one pushed before it.
FormControl C(int page, const char* name, K kind, const char* caption, const char* group = "", bool newLine = true) {
  FormControl f;
  f.page = page;
  f.name = QString::fromLatin1(name);
  f.kind = kind;
  f.caption = S(caption);
  f.group = QString::fromLatin1(group);
  f.newLine = newLine;
  return f;
}

// The newLine default is the reverse of the one in C: a spin box normally continues the row of its
// label or tick, as "ogni", SpinEdit10 and "giorni" do.
FormControl Spin(int page, const char* name, int minimum, int maximum, const char* group = "", bool newLine = false) {
  FormControl f = C(page, name, K::Spin, "", group, newLine);
  f.minimum = minimum;
  f.maximum = maximum;
  return f;
}

// The items are numbered from 0 in list order, and Save stores that number as the setting.
// Reordering or inserting items therefore changes the meaning of values already stored.
FormControl Radio(int page, const char* name, const char* caption, QStringList items) {
  FormControl f = C(page, name, K::RadioGroup, caption);
  f.items = std::move(items);
  return f;
}

// The folders of page 41: field, its label, browse and default buttons, default hint.
struct FolderRow {
  const char* label;
  const char* field;
  const char* browse;
  const char* defaultButton;
  const char* caption;
};
// The order counts: Update hides rows 1 to 3 by index when the folders follow the data folder,
// leaving row 0 (server) and row 4 (exchange) out. A row inserted in the middle needs that loop
// adjusted. Load and SaveFolders name the fields one by one, so a new row also needs its own lines
// there.
const FolderRow kFolderRows[] = {
    {"Label_DirServer", "Edit_DirServer", "BitBtn_DirServer", "JvXPButton5", "Cartella Dati"},
    {"Label_DirPnot", "Edit_DirPnot", "BitBtn_DirPnot", "Button_DirPnot", "Cartella prima nota"},
    {"Label_DirPdf", "Edit_DirPdf", "BitBtn_DirPdf", "Button_DirPdf", "Cartella doc. in Pdf"},
    {"Label_DirFtPa", "Edit_DirFtPa", "BitBtn_DirFtPa", "Button_DirFtPa", "Cartella Fatture El."},
    {"Label_DirStPdf", "Edit_DirStPdf", "BitBtn_DirStPdf", "Button_DirStPdf", "Cartella di scambio"},
};

// The backup folders of page 51.
struct BackupRow {
  const char* tick;
  const char* caption;
  const char* field;
  const char* browse;
  const char* title;
  const char* defaultButton;
  const char* defaultFolder;
  const char* days;
  const char* dateLabel;
  const char* date;
};
// The row index is also the index into BackupFolderEnabled, BackupFolder, BackupInterval and
// LastBackupDate, so the order must stay as it is stored. Load, Save and Update loop over exactly
// three rows. The tick of the third row, CheckBox17, is also named directly in Update, where it
// governs the monthly folders.
const BackupRow kBackupRows[] = {
    {"CheckBox15", "Cartella 1", "Edit11", "BitBtn6", "Prima directory di salvataggio", "JvXPButton6", ".Salva1",
     "SpinEdit6", "Label_Ult1", "DateTimePicker1"},
    {"CheckBox16", "Cartella 2", "Edit12", "BitBtn7", "Seconda directory di salvataggio", "JvXPButton7", ".Salva2",
     "SpinEdit7", "Label_Ult2", "DateTimePicker2"},
    {"CheckBox17", "Cartella 3", "Edit13", "BitBtn8", "Terza directory di salvataggio", "JvXPButton8", ".Salva3",
     "SpinEdit8", "Label_Ult3", "DateTimePicker3"},
};

// Shared by the photo and accessory file choices, whose settings hold the index: 0 is "Si", 1 is
// "No", 2 is "solo sulla Cartella1". The fixed values 0 and 2 that Save writes for the maximum and
// minimum backup rely on this order.
const QStringList kYesNoFirst = {S("Si"), S("No"), S("solo sulla Cartella1")};

// Builds the table of the four pages in display order. The names are plain text that Load, Save,
// Update and Click repeat to reach the controls, so renaming one here means renaming it there too;
// the compiler cannot notice a mismatch.
std::vector<FormControl> BuildControls() {
  std::vector<FormControl> v;
  // Page 40.
  v.push_back(C(40, "Label18", K::Label, "Utilizzabili solo nella versione multiutente"));
  v.push_back(C(40, "Label_Nome", K::Label, "Nome"));
  v.push_back(C(40, "Edit10", K::Edit, "", "", false));
  v.push_back(C(40, "Label_Cod", K::Label, "Codice identificativo utente"));
  // The box accepts 0 to 99, but the effective range is narrower: Load and Save both bound the
  // code between 1 and the number of stations, so a typed 0 is stored as 1.
  v.push_back(Spin(40, "SpinEdit4", 0, 99));
  v.push_back(C(40, "Label_Univoco", K::Label,
                "Il codice identificativo utente deve essere univoco per ogni utente collegato al Server"));
  v.push_back(C(40, "Label_ut", K::Label, "Codici Utenti collegati:"));
  v.push_back(C(40, "CheckBox_DpFtPA", K::Check, "Duplica le Fatture El. nella cartella di Scambio"));
  v.push_back(C(40, "CheckBox_AttCp", K::Check, "Attivazione campi anagrafica diversi per Utente"));
  v.push_back(C(40, "CheckBox_Laa", K::Check, "Cartella di scambio per la copia dei documenti"));
  v.push_back(C(40, "CheckBox_cart", K::Check, "Riporta intero percorso"));
  v.push_back(C(40, "CheckBox25", K::Check, "Controllare l'integrità degli archivi"));
  v.push_back(C(40, "Label_ogni", K::Label, "ogni", "", false));
  v.push_back(Spin(40, "SpinEdit10", 0, 999));
  v.push_back(C(40, "Label_giorni", K::Label, "giorni", "", false));
  v.push_back(C(40, "Label8", K::Label, "Tentativi aggiuntivi per verificare la disponibilità della rete"));
  v.push_back(Spin(40, "SpinEdit13", 0, 99));
  v.push_back(C(40, "CheckBox47", K::Check, "Parametri locali per Vendita al Dettaglio, Carico Prodotti, ..."));
  v.push_back(C(40, "Label_OrigDati", K::Label, "Origine  :   "));
  v.push_back(C(40, "Label_OrigPgm", K::Label, "Programma:   "));
  // Page 41.
  for (const FolderRow& r : kFolderRows) {
    v.push_back(C(41, r.label, K::Label, r.caption));
    v.push_back(C(41, r.field, K::Edit, "", "", false));
    v.push_back(C(41, r.browse, K::Button, "...", "", false));
    v.push_back(C(41, r.defaultButton, K::Button, "Default", "", false));
  }
  v.push_back(C(41, "Label_Altre", K::Label, "Altre cartelle utilizzate dal programma"));
  v.push_back(C(41, "CheckBox_DirDef", K::Check, "Imposta di default le altre cartelle"));
  v.push_back(C(41, "Button1", K::Button, "Imposta di default le altre cartelle"));
  // Page 50.
  v.push_back(C(50, "Label15", K::Label,
                "Parametri per le copie periodiche di salvataggio (backup) degli archivi del programma"));
  v.push_back(C(50, "CheckBox12", K::Check, "Effettuare il salvataggio dei dati"));
  v.push_back(C(50, "GroupBox_Salvare", K::Group, " Salvare "));
  v.push_back(C(50, "CheckBox18", K::Check, "All'avvio del programma", "GroupBox_Salvare"));
  v.push_back(C(50, "CheckBox19", K::Check, "All'uscita del programma", "GroupBox_Salvare"));
  v.push_back(C(50, "CheckBox20", K::Check, "Ogni giorno", "GroupBox_Salvare"));
  v.push_back(C(50, "Label_ore", K::Label, "alle: ore", "GroupBox_Salvare", false));
  v.push_back(Spin(50, "SpinEdit3", 0, 23, "GroupBox_Salvare"));
  v.push_back(C(50, "Label_minuti", K::Label, "minuti", "GroupBox_Salvare", false));
  v.push_back(Spin(50, "SpinEdit5", 0, 59, "GroupBox_Salvare"));
  v.push_back(C(50, "CheckBox14", K::Check, "Ottimizzare il salvataggio salvando solo i dati modificati"));
  v.push_back(C(50, "CheckBox13", K::Check, "Chiedere conferma prima di effettuare il salvataggio"));
  v.push_back(Radio(50, "RadioGroup_ArchStor", " Sottocartella Archivio Storico ... ",
                    {S("Unica    (...\\Archivio Storico)"),
                     S("Differenziata fra Vendite e Acquisti (...\\Archivio Storico Vendite, ...)"),
                     S("Differenziata fra i tipi documenti (...\\Archivio Storico Preventivi, ...)")}));
  // The positions match the switch in Save: 0 leaves the single choices to the user, 1 and 2
  // impose a fixed set of them.
  v.push_back(Radio(50, "RadioGroup_MinMax", " Tipo di salvataggio ... ",
                    {S("Personalizzato"), S("Minimo (spazio x3)"), S("Massimo (spazio x15)")}));
  v.push_back(Radio(50, "RadioGroup_Ft", " Salvare le foto ", kYesNoFirst));
  v.push_back(Radio(50, "RadioGroup_pdf", " Salvare i file accessori  ", kYesNoFirst));
  // Page 51.
  v.push_back(C(51, "Label_Blocco", K::Label,
                "Attenzione! I salvataggi periodici sono stati bloccati. Per sbloccarli modificare il relativo "
                "parametro."));
  v.push_back(C(51, "GroupBox_Salva", K::Group, " Cartelle di salvataggio periodico (backup) "));
  v.push_back(C(51, "Label_gg", K::Label, "ogni quanti giorni salvare", "GroupBox_Salva"));
  // Each row yields seven controls, all inside GroupBox_Salva, so that Update can enable or
  // disable the whole block through the group alone.
  for (const BackupRow& r : kBackupRows) {
    v.push_back(C(51, r.tick, K::Check, r.caption, "GroupBox_Salva"));
    v.push_back(C(51, r.field, K::Edit, "", "GroupBox_Salva", false));
    v.push_back(C(51, r.browse, K::Button, "...", "GroupBox_Salva", false));
    v.push_back(C(51, r.defaultButton, K::Button, "Default", "GroupBox_Salva", false));
    v.push_back(Spin(51, r.days, 0, 999, "GroupBox_Salva"));
    v.push_back(C(51, r.dateLabel, K::Label, "Ultimo salvataggio su questa cartella effettuato il", "GroupBox_Salva"));
    // The date is a plain text field despite its name, which is why Load formats it and Save has
    // to parse and check it.
    v.push_back(C(51, r.date, K::Edit, "", "GroupBox_Salva", false));
  }
  v.push_back(C(51, "CheckBox_mm", K::Check, "Crea 12 differenti \"Cartella 3\" riferite ai 12 mesi dell'anno",
                "GroupBox_Salva"));
  v.push_back(C(51, "CheckBox_NumAz", K::Check, "Differenziare le cartelle con il numero Azienda come suffisso",
                "GroupBox_Salva"));
  return v;
}

// The table is built on the first call and then kept for the life of the program, so the returned
// reference stays valid. Building it late also means that kYesNoFirst, a constant constructed at
// start-up, is not needed before someone asks for the controls.
const std::vector<FormControl>& Controls() {
  static const std::vector<FormControl> controls = BuildControls();
  return controls;
}

QString Name(const char* name) { return QString::fromLatin1(name); }

// UnpackDate hands back day, month, year, while QDate takes the year first. Numbers that form no
// real date give an invalid QDate, whose text is empty, so the field stays blank instead of
// showing a false date.
QString DateText(int packed) {
  int d = 0, m = 0, y = 0;
  core::UnpackDate(packed, d, m, y);
  return QDate(y, m, d).toString(QStringLiteral("dd/MM/yyyy"));
}

// A default folder: the subfolder of the server folder when it exists, else the server folder.
QString DefaultFolderUnder(const QString& server, const QString& subfolder) {
  const QString path = core::WorkingFolder(server).file(subfolder);
  // Nothing is created here: the subfolder is used only if it is already a directory, and a plain
  // file with that name does not count. With "DocPdf" present under the server folder the result
  // is its data-relative form; without it, or with an empty subfolder name, the server text comes
  // back exactly as it was passed.
  if (!subfolder.isEmpty() && QFileInfo(path).isDir()) return core::MakeDataRelativeFolder(path);
  return server;
}

// Copies the settings into the controls without changing the settings themselves. Values adjusted
// on the way, such as the user code, reach the stored state only through Save.
void Load(ParameterControlSet& c, SystemDataSession& session) {
  const SystemDataContext& x = session.context();
  const core::SystemDataState& s = core::SystemData();
  const core::WorkstationState& ws = core::WS();
  c.setText(Name("Edit10"), ws.WorkstationUserName);
  // With 5 stations a stored code 9 is shown as 5 and a stored 0 as 1. The inner qMax keeps the
  // upper bound at 1 or more, so that a station count of 0 cannot put the maximum below the
  // minimum.
  c.setValue(Name("SpinEdit4"), qBound(1, ws.WorkstationUserCode, qMax(1, x.stationCount)));
  c.setChecked(Name("CheckBox_DpFtPA"), s.DuplicateEInvoicesToExchange);
  c.setChecked(Name("CheckBox_AttCp"), s.PerUserMasterFields);
  c.setChecked(Name("CheckBox_Laa"), s.ExchangeFolderDocumentCopies);
  // Outside network mode the box is shown unticked even if the setting is on, in line with Save,
  // which stores it as off there.
  c.setChecked(Name("CheckBox25"), s.ArchiveIntegrityCheck && x.multiUserMode);
  c.setValue(Name("SpinEdit10"), s.ArchiveIntegrityCheckDays);
  c.setValue(Name("SpinEdit13"), s.NetworkRetryCount);
  c.setChecked(Name("CheckBox47"), s.RetailParametersLocal);
  // The three captions are rebuilt whole, with the same lead-in text as in BuildControls, so that
  // loading again replaces the value instead of appending a second one.
  c.setCaption(Name("Label_OrigDati"), QStringLiteral("Origine  :   ") + x.dataFolder);
  c.setCaption(Name("Label_OrigPgm"), QStringLiteral("Programma:   ") + x.programFolder);
  c.setCaption(Name("Label_ut"), QStringLiteral("Codici Utenti collegati: ") + x.connectedCodes);
  const core::WorkingFoldersState& f = core::WorkingFolders();
  c.setText(Name("Edit_DirServer"), f.ServerFolder.storedText());
  c.setText(Name("Edit_DirPnot"), f.CashBookFolder.storedText());
  c.setText(Name("Edit_DirPdf"), f.PdfFolder.storedText());
  c.setText(Name("Edit_DirFtPa"), f.EInvoiceFolder.storedText());
  c.setText(Name("Edit_DirStPdf"), f.ExchangeFolder.storedText());
  // Each company keeps its own data folder: the other folders follow it.
  c.setChecked(Name("CheckBox_DirDef"), true);
  c.setChecked(Name("CheckBox12"), s.BackupEnabled);
  c.setChecked(Name("CheckBox18"), s.BackupAtStart);
  c.setChecked(Name("CheckBox19"), s.BackupAtExit);
  c.setChecked(Name("CheckBox20"), s.TimedBackupEnabled);
  c.setValue(Name("SpinEdit3"), s.TimedBackupHour);
  c.setValue(Name("SpinEdit5"), s.TimedBackupMinute);
  c.setChecked(Name("CheckBox14"), s.BackupOnlyChanged);
  c.setChecked(Name("CheckBox13"), s.BackupAskConfirm);
  c.setValue(Name("RadioGroup_ArchStor"), s.HistoryArchiveSubfolderMode);
  c.setValue(Name("RadioGroup_MinMax"), s.BackupSizeMode);
  c.setValue(Name("RadioGroup_Ft"), s.BackupPhotosMode);
  c.setValue(Name("RadioGroup_pdf"), s.BackupAccessoryMode);
  for (int n = 0; n < 3; ++n) {
    const BackupRow& r = kBackupRows[n];
    c.setChecked(Name(r.tick), s.BackupFolderEnabled[n]);
    c.setText(Name(r.field), s.BackupFolder[n]);
    c.setValue(Name(r.days), s.BackupInterval[n]);
    // The last backup dates live in the customisation state, not in the system data. A value up to
    // 100 counts as no backup yet: the field is left empty here, and Update hides it together with
    // its label by the same test.
    const int last = core::Customisation().LastBackupDate[n];
    c.setText(Name(r.date), last > 100 ? DateText(last) : QString());
  }
  c.setChecked(Name("CheckBox_mm"), s.BackupMonthlyFolder3);
  c.setChecked(Name("CheckBox_NumAz"), s.CompanyFolderSuffixEnabled);
}

// Works out the five folders, compares them with the stored ones and hands them over together.
// With CheckBox_DirDef ticked, as Load leaves it, the cash book, PDF and invoice texts read from
// the fields are replaced by folders derived from the server folder; the exchange folder is taken
// from its field in either case.
void SaveFolders(const ParameterControlSet& c, SystemDataSession& session) {
  const QString server = c.text(Name("Edit_DirServer")).trimmed();
  QString cashBook = c.text(Name("Edit_DirPnot")).trimmed();
  QString pdf = c.text(Name("Edit_DirPdf")).trimmed();
  QString xml = c.text(Name("Edit_DirFtPa")).trimmed();
  const QString exchange = c.text(Name("Edit_DirStPdf")).trimmed();
  core::WorkingFoldersState& f = core::WorkingFolders();
  if (c.checked(Name("CheckBox_DirDef"))) {
    f.FolderLayoutMode = 1;
    // The cash book has no subfolder of its own and shares the server folder. If a different one
    // was stored before, the comparison below sees a change and the restart message appears even
    // though the server folder is the same.
    cashBook = server;
    pdf = DefaultFolderUnder(server, QStringLiteral("DocPdf"));
    xml = DefaultFolderUnder(server, QStringLiteral("Xml"));
  } else {
    f.FolderLayoutMode = 2;
  }
  // This comparison has to come before SetWorkingFolders, since f refers to the live state and
  // would afterwards already hold the new folders. Comparing keys instead of raw texts leaves the
  // notion of "same folder" to FolderCompareKey.
  const bool serverChanged = core::FolderCompareKey(server) != core::FolderCompareKey(f.ServerFolder.storedText());
  if (serverChanged || core::FolderCompareKey(cashBook) != core::FolderCompareKey(f.CashBookFolder.storedText()))
    core::ShowTranslatedMessage(
        QStringLiteral("Uscire e rientrare nel programma per consentire il caricamento dei dati"));
  // The exchange folder comes before the invoice folder in this call. All the arguments are texts,
  // so swapping two of them would compile without complaint and store the folders crossed.
  core::SetWorkingFolders(server, cashBook, pdf, exchange, xml);
  // Only a change of the server folder is reported to the session; a change of the cash book
  // folder alone shows the message but leaves this flag false.
  session.setFolderChanged(serverChanged);
}

// Writes the controls back to the workstation, system data, customisation and folder states. It
// relies on Update having run after Load, because the shown state of the date labels decides
// whether a backup date is stored. The folders go last, through SaveFolders.
void Save(const ParameterControlSet& c, SystemDataSession& session) {
  const SystemDataContext& x = session.context();
  core::SystemDataState& s = core::SystemData();
  core::WorkstationState& ws = core::WS();
  ws.WorkstationUserName = c.text(Name("Edit10")).trimmed();
  ws.WorkstationUserCode = qBound(1, c.value(Name("SpinEdit4")), qMax(1, x.stationCount));
  // Uses the code already bounded on the line above. Code 1 marks the main workstation in network
  // mode only; a single-user installation, although its code is 1 as well, gets false.
  ws.IsMainWorkstation = x.multiUserMode && ws.WorkstationUserCode == 1;
  s.DuplicateEInvoicesToExchange = c.checked(Name("CheckBox_DpFtPA"));
  s.PerUserMasterFields = c.checked(Name("CheckBox_AttCp"));
  s.ExchangeFolderDocumentCopies = c.checked(Name("CheckBox_Laa"));
  s.ArchiveIntegrityCheck = c.checked(Name("CheckBox25")) && x.multiUserMode;
  s.ArchiveIntegrityCheckDays = c.value(Name("SpinEdit10"));
  s.NetworkRetryCount = c.value(Name("SpinEdit13"));
  s.RetailParametersLocal = c.isOn(Name("CheckBox47"));
  s.BackupEnabled = c.checked(Name("CheckBox12"));
  s.BackupAtStart = c.checked(Name("CheckBox18"));
  s.BackupAtExit = c.checked(Name("CheckBox19"));
  s.TimedBackupEnabled = c.checked(Name("CheckBox20"));
  s.TimedBackupHour = c.value(Name("SpinEdit3"));
  s.TimedBackupMinute = c.value(Name("SpinEdit5"));
  s.BackupOnlyChanged = c.checked(Name("CheckBox14"));
  s.BackupAskConfirm = c.checked(Name("CheckBox13"));
  s.HistoryArchiveSubfolderMode = c.value(Name("RadioGroup_ArchStor"));
  // A radio group without a selection, value -1, is stored as 0, "Personalizzato". Update treats
  // it alike by testing for values up to 0.
  s.BackupSizeMode = qMax(0, c.value(Name("RadioGroup_MinMax")));
  // The two presets overrule the single choices, whose controls Update hides. With "Minimo" chosen
  // and the photo choice still on 0, the stored photo mode is 2, only on the first folder, and the
  // monthly folders are off. "Massimo" stores 0, photos and accessory files on, with monthly
  // folders. Just the custom type reads the controls.
  switch (s.BackupSizeMode) {
    case 1:  // "Minimo (spazio x3)"
      s.BackupAccessoryMode = 2;
      s.BackupPhotosMode = 2;
      s.BackupMonthlyFolder3 = false;
      break;
    case 2:  // "Massimo (spazio x15)"
      s.BackupAccessoryMode = 0;
      s.BackupPhotosMode = 0;
      s.BackupMonthlyFolder3 = true;
      break;
    default:
      s.BackupAccessoryMode = c.value(Name("RadioGroup_pdf"));
      s.BackupPhotosMode = c.value(Name("RadioGroup_Ft"));
      s.BackupMonthlyFolder3 = c.checked(Name("CheckBox_mm"));
      break;
  }
  for (int n = 0; n < 3; ++n) {
    const BackupRow& r = kBackupRows[n];
    s.BackupFolderEnabled[n] = c.checked(Name(r.tick));
    s.BackupFolder[n] = c.text(Name(r.field)).trimmed();
    s.BackupInterval[n] = c.value(Name(r.days));
    // The label's visibility stands for "this folder is ticked and has a backup date". While it is
    // hidden the stored date is left alone, so an empty field cannot overwrite it.
    if (c.shown(Name(r.dateLabel))) {
      const QDate date = QDate::fromString(c.text(Name(r.date)).trimmed(), QStringLiteral("dd/MM/yyyy"));
      // A text that is no real date, such as 31/02/2024, is dropped without a message and the
      // previous date stays in force.
      if (date.isValid())
        core::Customisation().LastBackupDate[n] = core::PackDate(date.day(), date.month(), date.year());
    }
  }
  s.CompanyFolderSuffixEnabled = c.checked(Name("CheckBox_NumAz"));
  SaveFolders(c, session);
}

// Derives captions, enabled states and visibility from the current control values and the session
// context, and changes no setting. Each state is set in both directions, so running it again after
// a tick is removed restores the earlier picture.
void Update(ParameterControlSet& c, const SystemDataSession& session) {
  const SystemDataContext& x = session.context();
  const bool network = x.multiUserMode;
  // Page 40.
  c.setCaption(Name("Label_DirServer"), network ? QStringLiteral("Cartella Server") : QStringLiteral("Cartella Dati"));
  c.setEnabled(Name("Edit10"), network);
  c.setEnabled(Name("SpinEdit4"), network);
  // On a network the box belongs to the main workstation, and the others do not see it. That role
  // comes from the session context, not from the code being typed in SpinEdit4, so editing the
  // code does not by itself make the box appear or vanish.
  const bool integrityShown = !network || x.mainWorkstation;
  c.setShown(Name("CheckBox25"), integrityShown);
  // The periodic check runs only in network mode: in a single-user installation the box, which
  // is saved as off, cannot be ticked (the check is "Controllo Archivi" of the menu there).
  c.setEnabled(Name("CheckBox25"), network);
  // The interval follows both the box and its visibility; otherwise a ticked but hidden box would
  // leave "ogni ... giorni" standing alone on the page.
  const bool everyDays = integrityShown && c.checked(Name("CheckBox25"));
  for (const char* name : {"SpinEdit10", "Label_ogni", "Label_giorni"}) c.setShown(Name(name), everyDays);
  for (const char* name : {"CheckBox_AttCp", "Label8", "SpinEdit13", "CheckBox47", "Label_ut"})
    c.setShown(Name(name), network);
  c.setShown(Name("CheckBox_DpFtPA"), true);
  c.setShown(Name("Label_OrigPgm"), core::FolderCompareKey(x.programFolder) != core::FolderCompareKey(x.dataFolder));
  // Page 41: the data folder is the company's; only the exchange folder is chosen here.
  for (const char* name : {"Edit_DirServer", "Edit_DirPnot", "Edit_DirPdf", "Edit_DirFtPa", "CheckBox_DirDef"})
    c.setEnabled(Name(name), false);
  // These buttons stay hidden whatever the ticks say, and Click has no branch for them. The browse
  // and default buttons of the exchange folder are left out of the list because they remain in
  // use.
  for (const char* name :
       {"BitBtn_DirServer", "JvXPButton5", "CheckBox_cart", "CheckBox_DirDef", "BitBtn_DirPnot", "Button_DirPnot",
        "BitBtn_DirPdf", "Button_DirPdf", "BitBtn_DirFtPa", "Button_DirFtPa", "Button1"})
    c.setShown(Name(name), false);
  const bool followData = c.checked(Name("CheckBox_DirDef"));
  // Rows 1 to 3 are cash book, PDF and electronic invoices, the folders SaveFolders derives by
  // itself while CheckBox_DirDef is ticked. Their contents would be ignored then, so they are not
  // shown.
  for (int i = 1; i <= 3; ++i) {
    c.setShown(Name(kFolderRows[i].label), !followData);
    c.setShown(Name(kFolderRows[i].field), !followData);
  }
  // Page 50.
  const bool backup = c.checked(Name("CheckBox12"));
  for (const char* name : {"GroupBox_Salvare", "CheckBox13", "CheckBox14", "RadioGroup_MinMax"})
    c.setShown(Name(name), backup);
  // Depends on CheckBox20 alone; these fields sit in GroupBox_Salvare, which already follows the
  // main backup switch.
  const bool daily = c.checked(Name("CheckBox20"));
  for (const char* name : {"Label_ore", "SpinEdit3", "Label_minuti", "SpinEdit5"}) c.setShown(Name(name), daily);
  // The photo and accessory choices appear only when Save would read them, that is with backup on
  // and no preset selected.
  const bool custom = backup && c.value(Name("RadioGroup_MinMax")) <= 0;
  c.setShown(Name("RadioGroup_Ft"), custom);
  c.setShown(Name("RadioGroup_pdf"), custom);
  // Page 51.
  c.setEnabled(Name("GroupBox_Salva"), backup);
  c.setShown(Name("Label_Blocco"), !backup);
  bool anyTick = false;
  for (int n = 0; n < 3; ++n) {
    const BackupRow& r = kBackupRows[n];
    const bool on = c.checked(Name(r.tick));
    anyTick = anyTick || on;
    for (const char* name : {r.field, r.browse, r.defaultButton, r.days}) c.setShown(Name(name), on);
    // Same limit as in Load, so a date field is shown only when it was filled. A folder just
    // ticked for the first time gets its path and interval fields but no date.
    const bool dated = on && core::Customisation().LastBackupDate[n] > 100;
    c.setShown(Name(r.dateLabel), dated);
    c.setShown(Name(r.date), dated);
  }
  c.setShown(Name("Label_gg"), anyTick);
  // The twelve monthly folders are variants of the third folder, hence the test on its tick. Under
  // a preset the box is hidden because Save sets the value by itself.
  c.setShown(Name("CheckBox_mm"), c.checked(Name("CheckBox17")) && custom);
  c.setShown(Name("CheckBox_NumAz"), anyTick);
}

// Handles the browse and default buttons and returns true if the button was one of these, false
// otherwise. Only the text of the field changes; the setting follows when Save runs.
bool Click(ParameterControlSet& c, SystemDataSession&, const QString& button) {
  if (button == QLatin1String("BitBtn_DirStPdf")) {
    QString chosen;
    core::ChooseFolder(c.text(Name("Edit_DirStPdf")), c.caption(Name("Label_DirStPdf")), chosen);
    // With CheckBox_cart ticked the full path is kept as chosen; otherwise it is turned into its
    // data-relative form. The backup folders further down are put in the field as chosen, without
    // this step.
    c.setText(Name("Edit_DirStPdf"), c.checked(Name("CheckBox_cart")) ? chosen : core::MakeDataRelativeFolder(chosen));
    return true;
  }
  if (button == QLatin1String("Button_DirStPdf")) {
    // Starts from the server folder as it stands in the field, not from the stored one. Without a
    // "Pdf" subfolder there, the exchange folder becomes the server folder itself.
    c.setText(Name("Edit_DirStPdf"),
              DefaultFolderUnder(c.text(Name("Edit_DirServer")).trimmed(), QStringLiteral("Pdf")));
    return true;
  }
  for (const BackupRow& r : kBackupRows) {
    if (button == QLatin1String(r.browse)) {
      QString chosen;
      core::ChooseFolder(c.text(Name(r.field)), S(r.title), chosen);
      c.setText(Name(r.field), chosen);
      return true;
    }
    if (button == QLatin1String(r.defaultButton)) {
      // The short name, for example ".Salva2" for the second row, is entered as it is; unlike the
      // exchange folder default, it is not checked against the disk.
      c.setText(Name(r.field), S(r.defaultFolder));
      return true;
    }
  }
  return false;
}

}  // namespace system_data_network_pages

const SystemDataPageGroup& NetworkFolderBackupPages() {
  using namespace system_data_network_pages;
  // The functions are listed by position, so their order must match the members of
  // SystemDataPageGroup. Controls is passed as a function and not called, which leaves the table
  // unbuilt until it is needed.
  static const SystemDataPageGroup group{Controls, Load, Save, Update, Click};
  return group;
}

}  // namespace setup
