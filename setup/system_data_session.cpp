// The system data dialog's session: the page groups, the lock, the search and "Ripristina".
#include "setup/system_data_session.h"

#include <QFileInfo>
#include <QHash>

#include "accounts/accounts_services.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/format_code_chooser.h"
#include "core/help_files.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "setup/system_data_page_groups.h"

namespace setup {

namespace system_data_session {

// Runs the dialog by passing one set of controls through a fixed list of page groups. The session
// loads, saves and updates the groups in list order, and offers clicks and double clicks to them
// until one accepts. Loading, clicks and double clicks end in updateControls, which applies the
// lock, lets the groups adjust their pages and marks the search index stale. The search and the
// settings search file both draw on searchEntries, the first with visible controls only and the
// second with hidden ones too. Format codes and loaded texts stay in the session between load and
// save.
bool Searchable(const FormControl& f) {
  switch (f.kind) {
    case ControlKind::Label:
    case ControlKind::Check:
    case ControlKind::RadioButton:
    case ControlKind::RadioGroup: return true;
    case ControlKind::Group: return !f.caption.trimmed().isEmpty();
    default: return false;
  }
}

// The text a control is found by. A label or a radio button may show a value of this company or
// station in its caption (the data and program folders, the stations connected, the VAT number in
// the e-invoices' file name, the department number): it is found by its own caption, and the
// search file the program ships names nothing of the machine it was made on.
QString SearchText(const FormControl& f, const ParameterControlSet& controls) {
  // Built from the declared caption and items, so that a search finds a group by the choices it
  // offers.
  if (f.kind == ControlKind::RadioGroup) return RadioGroupSearchText(f.caption, f.items);
  const bool ownCaption = f.kind == ControlKind::Label || f.kind == ControlKind::RadioButton;
  if (ownCaption && !core::TrimControls(f.caption).isEmpty()) return f.caption;
  // Reached by check boxes, groups, and labels or radio buttons declared without a caption: these
  // are found by the text now on screen.
  return controls.caption(f.name);
}

// Page 70's two switches of what the journal keeps are found with the other "Gestire" boxes.
bool FoundOnManagePage(const QString& name) {
  // SearchedControls leaves these two out under their own page and adds them under page 82, so
  // each is entered once.
  return name == QLatin1String("CheckBox50") || name == QLatin1String("CheckBox22f");
}

// The searchable controls entered under `page`, in the page's order.
std::vector<const FormControl*> SearchedControls(const std::vector<FormControl>& all, int page) {
  // The pointers refer to elements of the vector passed in, which must outlive the result and not
  // grow meanwhile. SystemDataControls meets this: its list is built once and lasts for the run.
  std::vector<const FormControl*> members;
  for (const FormControl& f : all)
    if (f.page == page && Searchable(f) && !FoundOnManagePage(f.name)) members.push_back(&f);
  // Added after the page's own controls, so they come last among its index lines.
  if (page == 82)
    for (const FormControl& f : all)
      if (FoundOnManagePage(f.name)) members.push_back(&f);
  return members;
}

// The text the index holds for a control entered under `page`: the boxes of " Gestire ... " read
// as what they manage ("Gestire " + caption), and the two halves of page 91's sentence around its
// number are one text (the second half alone is entered as nothing).
QString IndexedText(const FormControl& f, int page, const ParameterControlSet& controls) {
  const QString text = SearchText(f, controls);
  // The group's own caption already reads " Gestire ... ".
  if (page == 82 && !core::TrimControls(text).startsWith(QLatin1String("Gestire")))
    return QStringLiteral("Gestire ") + text;
  // The second half is read from the controls by name and joined with a blank, so a search phrase
  // that ends before the number and one that starts after it both lead to this entry.
  if (f.name == QLatin1String("Label_Sp11a"))
    return text + QLatin1Char(' ') + controls.caption(QStringLiteral("Label_Sp11b"));
  // Empty, so that searchEntries drops it: its words are already in the entry of Label_Sp11a.
  if (f.name == QLatin1String("Label_Sp11b")) return QString();
  return text;
}

// Returns a reference to the one stored pointer, so InstallSystemDataDialog can assign through it
// and InstalledSystemDataDialog can read it.
SystemDataDialog*& InstalledDialog() {
  static SystemDataDialog* dialog = nullptr;  // the window, installed once for the run
  return dialog;
}

}  // namespace system_data_session

using namespace system_data_session;

// Gathers what the pages need to know about the station, the folders and the accounts into one
// value, which can then be handed to a session's constructor.
SystemDataContext CurrentSystemDataContext() {
  SystemDataContext c;
  c.multiUserMode = core::WS().MultiUserMode;
  c.mainWorkstation = core::WS().IsMainWorkstation;
  c.stationCount = core::WS().StationCount;
  c.dataFolder = core::WorkingFolders().DataFolder;
  c.programFolder = core::WorkingFolders().ProgramFolder;
  // Fills the list through its argument instead of returning it.
  core::ListConnectedStations(c.connectedCodes);
  c.cashBookAccounts = accounts::CashBookAccountNames();
  return c;
}

const std::vector<SystemDataPageGroup>& SystemDataPageGroups() {
  // The order counts in several ways: groups load, save and update in it, the first one to accept
  // a click ends the round, and the joined control list follows it, which in turn fixes the help
  // numbers.
  static const std::vector<SystemDataPageGroup> groups = {NetworkFolderBackupPages(),
                                                          RoundingPages(),
                                                          ReservedCommandsPage(),
                                                          InterfacePages(),
                                                          DocumentPages(),
                                                          AccountPages(),
                                                          MeasurePages()};
  return groups;
}

const std::vector<FormControl>& SystemDataControls() {
  // Joins the controls of the groups once, on first use, and later calls return the same list. The
  // help numbers and the search entries are both derived from it.
  static const std::vector<FormControl> all = [] {
    std::vector<FormControl> v;
    for (const SystemDataPageGroup& g : SystemDataPageGroups())
      v.insert(v.end(), g.controls().begin(), g.controls().end());
    return v;
  }();
  return all;
}

int SystemDataHelpNumber(const QString& controlName) {
  // A page's controls may come from more than one group: places count per page.
  QHash<int, int> places;
  for (const FormControl& f : SystemDataControls()) {
    // The place counts from 1 within each page: the third control listed under page 31 gives 31 *
    // 100 + 3 = 3103. Inserting or moving a control therefore changes the numbers of those after
    // it on that page. A name not in the list gives 0.
    const int place = ++places[f.page];
    if (f.name == controlName) return f.page * 100 + place;
  }
  return 0;
}

int CurrentSystemDataHelpNumber(const ParameterControlSet& controls, const QString& controlName) {
  // The topic of this box depends on another control, so the number is chosen here and not derived
  // from its place.
  if (controlName == QLatin1String("CheckBox_FtPaPec"))
    return controls.checked(QStringLiteral("RadioButton_port")) ? 141 : 127;
  return SystemDataHelpNumber(controlName);
}

QString SystemDataControlHint(const QString& controlName) {
  static const QString folderDefault = QStringLiteral("Riporta il percorso di Default");
  // One test by prefix covers the numbered buttons of the rounding rows. It comes before the
  // table, so an entry there whose name begins with "Button_a" would not be reached.
  if (controlName.startsWith(QLatin1String("Button_a")))
    return QStringLiteral("Consente la modifica del tipo di arrotondamento");
  static const QHash<QString, QString> hints = {
      {QStringLiteral("Edit10"), QStringLiteral("?Inserire il Nome utente")},
      {QStringLiteral("CheckBox_cart"),
       QStringLiteral("Indica se riportare il percorso per intero della cartella selezionata")},
      {QStringLiteral("JvXPButton5"), folderDefault},
      {QStringLiteral("JvXPButton6"), folderDefault},
      {QStringLiteral("JvXPButton7"), folderDefault},
      {QStringLiteral("JvXPButton8"), folderDefault},
      {QStringLiteral("Button_DirPnot"), QStringLiteral("Riporta lo stesso percorso del Server per la Prima Nota")},
      {QStringLiteral("Button_DirPdf"),
       QStringLiteral("Riporta lo stesso percorso del Server per i documenti in PDF stampati in modo automatico")},
      {QStringLiteral("Button_DirFtPa"),
       QStringLiteral("Riporta lo stesso percorso del Server per la Cartella delle Fatture Elettroniche")},
      {QStringLiteral("Button_DirStPdf"),
       QStringLiteral("Riporta lo stesso percorso del Server per la Cartella di scambio")},
      {QStringLiteral("CheckBox_mm"), QStringLiteral("Viene creata una cartella differente per ogni mese")},
      {QStringLiteral("RadioGroup3"), QStringLiteral("Indica il menu che deve essere aperto all'avvio del programma")},
      {QStringLiteral("Button_ColDef"), QStringLiteral("Ripristina il colore di Default")},
      {QStringLiteral("Button_CartDef"), folderDefault},
      {QStringLiteral("Button_CrDef"), folderDefault},
      {QStringLiteral("Edit26"), QStringLiteral("Viene segnalato l'aumento del costo d'acquisto")},
      {QStringLiteral("JvXPButton3"), QStringLiteral("Aggiorna il numero di prima nota")},
      {QStringLiteral("Button_Iniz"),
       QStringLiteral("Inizializza tutti i campi con i valori impostati durante l’installazione")},
      {QStringLiteral("Button2"), QStringLiteral("Cancella il contenuto di tutti i campi")},
      {QStringLiteral("Button1_LegDef"), QStringLiteral("Legge ed assegna ai campi le impostazioni di default")},
      {QStringLiteral("Button3_SavDef"),
       QStringLiteral("Salva i dati contenuti nei campi nelle impostazioni di default")},
      {QStringLiteral("Button3"), QStringLiteral("Consente di assegnare i valori iniziali ai Pagamenti")},
  };
  static const QStringList codeFields = {QStringLiteral("EditPnInc"),   QStringLiteral("EditPnPag"),
                                         QStringLiteral("Edit_IVAacq"), QStringLiteral("Edit_IVAven"),
                                         QStringLiteral("EditA"),       QStringLiteral("EditB"),
                                         QStringLiteral("EditC")};
  if (codeFields.contains(controlName)) return QStringLiteral("Se Spazio  viene utilizzato il codice conto");
  // A name without an entry gives an empty string.
  return hints.value(controlName);
}

const QStringList& LockedSystemDataControls() {
  // These names are enabled or disabled together by updateControls. Some are group boxes or
  // panels, so a control may be missing here by its own name and yet stand in a locked group. The
  // names must match those in the page groups exactly, since they are looked up as text.
  static const QStringList names =
      QStringList{
          // 93, 90, 83, 82 (the locked boxes of " Gestire ... " are named by their page), 30, 81
          QStringLiteral("GroupBox8"), QStringLiteral("GroupBox12"), QStringLiteral("CheckBox37"),
          QStringLiteral("CheckBox_FtPaDig"), QStringLiteral("CheckBox_FtPaPec"), QStringLiteral("CheckBox_FtPaCons"),
          QStringLiteral("CheckBox1"), QStringLiteral("CheckBox2"), QStringLiteral("GroupBox9"),
          QStringLiteral("CheckBox_prod"), QStringLiteral("CheckBox_BloccaMm"), QStringLiteral("ComboBox_BloccaMm"),
          QStringLiteral("CheckBox5"), QStringLiteral("CheckBox32"), QStringLiteral("CheckBox7"),
          QStringLiteral("CheckBox42"), QStringLiteral("CheckBox44"), QStringLiteral("CheckBox_Qta01"),
          // 91
          QStringLiteral("CheckBox8"), QStringLiteral("CheckBox_ScadNm"), QStringLiteral("CheckBox31"),
          QStringLiteral("CheckBox_ImpEs"), QStringLiteral("CheckBox_UgTab"), QStringLiteral("CheckBox_Trasf"),
          QStringLiteral("SpinEdit11"), QStringLiteral("SpinEdit_DtAg"),
          // 82
          QStringLiteral("CheckBox_TabPrz"), QStringLiteral("CheckBox_TabUnc"), QStringLiteral("CheckBox_PrzInf"),
          QStringLiteral("CheckBox_db"), QStringLiteral("CheckBox_db_dupl"), QStringLiteral("CheckBox_Omg"),
          QStringLiteral("CheckBox3"), QStringLiteral("CheckBox_Qimp"), QStringLiteral("CheckBox_LixCat"),
          QStringLiteral("CheckBox_Cons"), QStringLiteral("CheckBox34"), QStringLiteral("CheckBox_CdC"),
          QStringLiteral("CheckBox_TabPag"),
          // 70, 71, 72
          QStringLiteral("Edit14"), QStringLiteral("JvXPButton3"), QStringLiteral("RadioGroup5"),
          QStringLiteral("CheckBox_N"), QStringLiteral("CheckBox50"), QStringLiteral("GroupBox_TPF"),
          QStringLiteral("GroupBox4"), QStringLiteral("CheckBox22"), QStringLiteral("CheckBox_iva"),
          QStringLiteral("GroupBox_IVA"), QStringLiteral("GroupBox11"),
          // 50, 92, 80, 94, 81
          QStringLiteral("RadioGroup_ArchStor"), QStringLiteral("RadioGroup_MinMax"), QStringLiteral("Label3sc"),
          QStringLiteral("ComboBox3sc"), QStringLiteral("CheckBox_Grad"), QStringLiteral("CheckBox_touch"),
          QStringLiteral("Panel_Off_Line"), QStringLiteral("CheckBox_GestTPF"), QStringLiteral("GroupBox13"),
          QStringLiteral("GroupBox15"), QStringLiteral("RadioGroup6"),
          // 11
          QStringLiteral("CheckBox1m"), QStringLiteral("CheckBox2m"), QStringLiteral("CheckBox3m"),
          QStringLiteral("CheckBox4m"), QStringLiteral("CheckBox5m"), QStringLiteral("CheckBox6m"),
          QStringLiteral("CheckBox7m"), QStringLiteral("CheckBox8m"), QStringLiteral("CheckBox9m"),
          QStringLiteral("CheckBox10m")} +
      MeasurePageControlNames();  // 100, 101: every control
  return names;
}

// The tree is fixed here by the two switches for the life of the session, and the context is moved
// in, as the parameter is not needed afterwards.
SystemDataSession::SystemDataSession(bool networkOnly, bool fullTree, SystemDataContext context)
    : networkOnly_(networkOnly), tree_(BuildSystemDataTree(networkOnly, fullTree)), context_(std::move(context)) {}

void SystemDataSession::loadControls(ParameterControlSet& controls) {
  // Each group also receives the session and can leave there what the controls do not show, such
  // as the format codes behind the descriptions.
  for (const SystemDataPageGroup& g : SystemDataPageGroups()) g.load(controls, *this);
  // Must follow the loading, because the lock and the visibility of Button_def depend on boxes
  // that the groups have just filled.
  updateControls(controls);
}

// Lets each group write its controls to the settings. The session is passed along and can change
// on the way: the rounding pages may set the code of the dimension row before they store the
// codes.
void SystemDataSession::saveControls(const ParameterControlSet& controls) {
  // Numbers are typed in spin boxes, which hold no bad text.
  for (const SystemDataPageGroup& g : SystemDataPageGroups()) g.save(controls, *this);
}

void SystemDataSession::updateControls(ParameterControlSet& controls) {
  const bool unlocked = controls.checked(QStringLiteral("CheckBox_AttPar"));
  // The lock goes first and the groups' own update after it, so a group can still change the state
  // of one of its controls. In the other order the lock would overwrite what the groups decided.
  for (const QString& name : LockedSystemDataControls()) controls.setEnabled(name, unlocked);
  for (const SystemDataPageGroup& g : SystemDataPageGroups()) g.update(controls, *this);
  // Set after the groups have run, so the box for the reserved commands has the last word on this
  // button.
  controls.setShown(QStringLiteral("Button_def"), controls.checked(QStringLiteral("CheckBox10")));
  // Captions and visibility may have changed. The index is just marked here and rebuilt at the
  // next search, which saves the work when nobody searches.
  indexStale_ = true;
}

void SystemDataSession::restoreDefaults(ParameterControlSet& controls) {
  // "No" is the default button, and any answer but yes leaves both settings and controls as they
  // are.
  if (!core::AskTranslatedYesNo(QStringLiteral("Confermi \"Ripristino\" parametri di default"),
                                core::DefaultButton::No))
    return;
  // The defaults are set first and then read back into the controls by loadControls, which also
  // renews the session's format codes. Edits not yet saved are replaced.
  core::SetSystemDataDefaults();
  loadControls(controls);
}

std::vector<SearchIndexEntry> SystemDataSession::searchEntries(const ParameterControlSet& controls,
                                                               bool includeHidden) const {
  std::vector<SearchIndexEntry> index;
  const std::vector<FormControl>& all = SystemDataControls();
  for (int page : SearchIndexPageOrder()) {
    // The captions of this page are not entered one by one: this single line of search words
    // stands for the whole page and is added without regard to includeHidden.
    if (page == 31) {
      index.push_back({SearchIndexLine(QStringLiteral("Arrotondamento, cifre decimali, precisione"), page), {}});
      continue;
    }
    QString lastCaption;  // of the page's controls so far: what a description beside a field describes
    for (const FormControl* f : SearchedControls(all, page)) {
      // A label declared without a caption is one filled at run time. If "Conto" is followed by
      // such a label now showing "Cassa", the entry is "Cassa" with "Conto" beside it.
      const bool described = f->kind == ControlKind::Label && core::TrimControls(f->caption).isEmpty();
      const QString beside = described ? lastCaption : QString();
      // Done before the visibility test, so a hidden control still gives its caption to the
      // description after it. A description does not replace the caption, so two in a row refer to
      // the same one.
      if (!described) lastCaption = core::TrimControls(SearchText(*f, controls));
      // A control can be shown in itself while the group it belongs to is hidden, so both are
      // tested.
      const bool visible = controls.shown(f->name) && (f->group.isEmpty() || controls.shown(f->group));
      if (!includeHidden && !visible) continue;
      const QString text = IndexedText(*f, page, controls);
      // Drops texts that IndexedText returns as nothing, such as the second half of page 91's
      // sentence.
      if (core::TrimControls(text).isEmpty()) continue;
      index.push_back({SearchIndexLine(text, page), beside});
    }
  }
  return index;
}

QStringList SystemDataSession::searchIndex(const ParameterControlSet& controls, bool includeHidden) const {
  QStringList lines;
  // Keeps the lines and drops the captions beside them, which the settings search file has no use
  // for.
  for (const SearchIndexEntry& e : searchEntries(controls, includeHidden)) lines.append(e.line);
  return lines;
}

std::vector<SearchResult> SystemDataSession::search(const ParameterControlSet& controls, const QString& query) {
  // Rebuilds after any updateControls, or while the index holds fewer than two entries, as before
  // the first search. Otherwise successive queries share one index, so typing a longer query does
  // not walk through the controls again.
  if (index_.size() < 2 || indexStale_) {
    // Hidden controls are left out, so a result does not lead to something the user cannot see.
    index_ = searchEntries(controls, false);
    indexStale_ = false;
  }
  return SearchSystemData(index_, query);
}

void SystemDataSession::writeSettingsSearchFile(const ParameterControlSet& controls) const {
  const QString file = core::GetSettingsSearchFile(3);
  // The file is rewritten only where it already exists; this method does not create it.
  if (!QFileInfo(file).isFile()) return;
  // Hidden controls are included, so the lines do not depend on what happens to be shown at this
  // moment.
  core::WriteTextLines(file, SettingsSearchFileLines(searchIndex(controls, true)));
}

// Passes the row's caption and current code to the chooser, then updates the session's code and
// the description together, so the two stay in step. The settings themselves change when the
// rounding pages are saved.
void SystemDataSession::chooseFormatCode(ParameterControlSet& controls, int row) {
  const QString label = QStringLiteral("Label_a%1").arg(row);
  const int code = core::ChooseFormatCode(controls.caption(label), formatCode(row));
  setFormatCode(row, code);
  controls.setText(QStringLiteral("Edit_a%1").arg(row), core::DescribeFormatCode(code));
}

void SystemDataSession::clickButton(ParameterControlSet& controls, const QString& button) {
  // Stops at the first group that returns true, so a later group cannot act on the same click.
  for (const SystemDataPageGroup& g : SystemDataPageGroups())
    if (g.click(controls, *this, button)) break;
  // Runs even if no group accepted the button, so the lock, the visibility and the stale mark are
  // renewed after each click.
  updateControls(controls);
}

void SystemDataSession::doubleClickField(ParameterControlSet& controls, const QString& field) {
  for (const SystemDataPageGroup& g : SystemDataPageGroups())
    if (g.doubleClick != nullptr && g.doubleClick(controls, *this, field)) break;
  updateControls(controls);
}

void SystemDataSession::noteLoadedText(const QString& setting, const QString& stored, const QString& shown) {
  // A second call for the same setting replaces the earlier pair, so after a reload textToSave
  // compares with the latest text.
  loadedTexts_.insert(setting, {stored, shown});
}

// Keeps a stored text that the field shows in another form. With "A" stored and "B" shown, a field
// still reading "B" saves "A", while one edited to "C" saves "C". A setting that was never noted
// saves what is shown.
QString SystemDataSession::textToSave(const QString& setting, const QString& shown) const {
  const auto loaded = loadedTexts_.constFind(setting);
  return loaded != loadedTexts_.cend() && loaded->shown == shown ? loaded->stored : shown;
}

// Keeps just the pointer: nothing here deletes the dialog, so it has to exist for as long as it
// may be asked for. A second call replaces the first.
void InstallSystemDataDialog(SystemDataDialog* dialog) { InstalledDialog() = dialog; }

// Null until a dialog has been installed, so callers have to test the result.
SystemDataDialog* InstalledSystemDataDialog() { return InstalledDialog(); }

}  // namespace setup
