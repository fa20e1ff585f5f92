// Captions, visibility and enabled state of the main window's items, and the toolbar choices.
#include "shell/main_commands_rules.h"

#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/folder_checks.h"
#include "core/help_files.h"
#include "core/library_routines.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/users.h"
#include "core/web_pages.h"
#include "core/workstation.h"
#include "documents/document_labels.h"
#include "einvoice/einvoice_services.h"
#include "masters/analysis_categories.h"
#include "setup/example_data.h"
#include "setup/update_check.h"
#include "shell/main_commands.h"
#include "shell/main_title.h"
#include "storage/field_access.h"
#include "storage/field_tables.h"

namespace core {

namespace main_commands_rules {

// These three setters only change the item's record. Nothing is announced here, so each public
// rule that uses them ends in NotifyMenusChanged, either directly or through a rule it calls last.
void Show(const QString& name, bool visible) { MenuItem(name).visible = visible; }
void Enable(const QString& name, bool enabled) { MenuItem(name).enabled = enabled; }
void Caption(const QString& name, const QString& caption) { MenuItem(name).caption = caption; }

// A program outside multi-user mode counts as the main station, whatever IsMainWorkstation holds;
// the flag matters only when several workstations share the archives.
bool IsMainStation() { return !WS().MultiUserMode || WS().IsMainWorkstation; }

// Stands in for a choice string that holds no usable choice: sixteen positions, all on.
const QString kAllOn = QStringLiteral("SSSSSSSSSSSSSSSS");

// The order is part of the stored format: position 1 of SalesToolbarChoices belongs to Vendita and
// position 6 to Fatture. LoadToolbarChoices and StoreToolbarChoices both walk this array, so
// reordering it would attach letters already stored to other groups.
const char* const kPopupGroups[] = {"Vendita", "Incassi", "Preventivi", "Ordini", "DdT", "Fatture"};

// The transfer items in the order of TransferChoices.
QStringList TransferItems() {
  // Kinds run 4 quotes, 3 orders, 2 DdT, so letter 1 governs quote to order and letter 6 governs
  // DdT to invoice. Moving an entry changes which item a stored letter switches.
  return {SalesItemName(4, QStringLiteral("InOrdini")),  SalesItemName(4, QStringLiteral("InDdT")),
          SalesItemName(4, QStringLiteral("InFatture")), SalesItemName(3, QStringLiteral("InDdT")),
          SalesItemName(3, QStringLiteral("InFatture")), SalesItemName(2, QStringLiteral("InFatture"))};
}

// Uses the replaceable source f when one is set, else the given value. That value is an ordinary
// argument, so its expression is evaluated at the call even when f is set and the result goes
// unused.
bool Call(const std::function<bool()>& f, bool otherwise) { return f ? f() : otherwise; }

// Asks whether the field numbered predefined in the archive of that letter has a table. A
// FieldHasTable source set in MainMenuSources answers in place of the storage routine.
bool HasTable(QChar letter, int predefined) {
  const MainMenuSourcesState& s = MainMenuSources();
  storage::PArchivio archive = ArchiveOfLetter(QString(letter));
  return s.FieldHasTable ? s.FieldHasTable(archive, predefined) : storage::FieldHasTable(archive, predefined);
}

}  // namespace main_commands_rules

using namespace main_commands_rules;

MainMenuSourcesState& MainMenuSources() { return StateOf<MainMenuSourcesState>(); }

// Positions count from 1, and only a capital N inside the string switches a choice off; a position
// outside it counts as on. With "SN", choice 1 is on, choice 2 is off, and choices 0 and 3 are on.
// Short strings therefore stay valid when there are more choices than letters.
bool IsMenuChoiceOn(const QString& choices, int n) {
  return n < 1 || n > choices.size() || choices.at(n - 1) != QChar('N');
}

// The default name is used only when there is no archive. The limit handed to the shortening
// routine is 14 for headers and parameter items, and 30 for menu items.
QString ArchiveMenuCaption(storage::PArchivio archive, const QString& defaultName, bool shortCaption) {
  const QString name = archive ? archive->DAT.NomeFArchivio7 : defaultName;
  return ShortenWithEllipsis(name, shortCaption ? 14 : 30);
}

// The null test must come first, since the field number and the field count are both read from the
// archive.
bool ArchiveHasEmailField(storage::PArchivio archive) {
  return archive && storage::IsFieldNumberValid(archive->DAT.iNcEmail, archive->Arita);
}

bool IsRemoteAssistanceAvailable() {
  return main_commands_rules::Call(MainMenuSources().RemoteAssistanceAvailable, RemoteAssistanceProgramRuns());
}

// The items for starting assistance and the one for downloading it exclude each other: the
// download appears only when the program is not available and a page address is configured. Update
// and video items likewise disappear when their address is empty, so no command leads nowhere.
void ShowInstalledHelpCommands() {
  const bool assistance = IsRemoteAssistanceAvailable();
  Show(QStringLiteral("AvviaTeleassistenza"), assistance);
  Show(QStringLiteral("eleassistenza_14"), assistance);
  Show(QStringLiteral("ScaricaTeleassistenza"),
       !assistance && !WebPageAddress(QStringLiteral("teleassistenza")).isEmpty());
  Show(QStringLiteral("VerificaAggiornamenti"), !setup::UpdateCheck().ListAddress.trimmed().isEmpty());
  Show(QStringLiteral("AggiornamentiOnline"), !WebPageAddress(QStringLiteral("aggiornamenti")).isEmpty());
  Show(QStringLiteral("VideoCorsi"), !WebPageAddress(QStringLiteral("videocorsi")).isEmpty());
  NotifyMenusChanged();
}

void RefreshMenus() {
  const MenuChangesBatch batch;  // its parts tell the window once
  MainMenusState& m = MainMenus();
  // 1. Document-kind names.
  const QString quotes = documents::GetQuotesLabel();
  const QString orders = documents::GetOrdersLabel();
  const QString ddts = documents::GetDdtsLabel();
  const QString invoices = documents::GetInvoicesLabel();
  // The array starts at 0 and kinds at 1, hence labels[kind - 1] wherever a kind picks its name.
  const QString labels[] = {invoices, ddts, orders, quotes};  // kinds 1 to 4
  for (int kind = 1; kind <= 4; ++kind) {
    Caption(SalesItemName(kind, {}), labels[kind - 1]);
    Caption(QStringLiteral("Parametri_Vendita_%1").arg(kind), labels[kind - 1]);
    // The headers run in the opposite direction to the kinds: quotes (kind 4) go to slot 1, orders
    // to 2, DdT to 3 and invoices (kind 1) to slot 4.
    m.SalesHeader[5 - kind] = labels[kind - 1];
  }
  Caption(SalesItemName(4, QStringLiteral("InOrdini")),
          QStringLiteral("Trasferisci ") + documents::GetInOrdersPhrase());
  const QString inDdts = QStringLiteral("Trasferisci ") + documents::GetInDdtsPhrase();
  Caption(SalesItemName(4, QStringLiteral("InDdT")), inDdts);
  Caption(SalesItemName(3, QStringLiteral("InDdT")), inDdts);
  const QString inInvoices = QStringLiteral("Trasferisci ") + documents::GetInInvoicesPhrase();
  // Kind 1 is the invoice itself, so only quotes, orders and DdT have a transfer into invoices.
  for (int kind = 2; kind <= 4; ++kind) Caption(SalesItemName(kind, QStringLiteral("InFatture")), inInvoices);
  for (int kind = 1; kind <= 3; ++kind) Caption(QStringLiteral("Configura_Filconad_%1").arg(kind), labels[kind - 1]);

  // 2. The reserved commands.
  const bool reserved = CompanyNaming().ReservedCommandsEnabled;
  // One flag governs both groups of names below, the article registry commands and the conversion
  // and import commands, so they appear and disappear together.
  for (const QString& key :
       {QStringLiteral("SepImporta"), QStringLiteral("ImportaArticoli"), QStringLiteral("AggiornaPrezzi")})
    Show(RegistryItemName(QChar('A'), key), reserved);
  for (const char* name :
       {"ConfigurazioneIniziale", "ConvertiDati", "ImportaDaLumbrace", "ImportaDaDunvik", "ImportaDaPelmar"})
    Show(QString::fromLatin1(name), reserved);
  Show(QStringLiteral("LogProgramma"), true);

  // 3. Integrity check and pause.
  Show(QStringLiteral("ControlloArchivi"), IsMainStation());
  ApplyPauseItemRule();

  // 4. Filconad.
  const MainMenuSourcesState& src = MainMenuSources();
  // The caption depends on the record layout: layout 9 names Euritmo, together with Filconad when
  // multiple supplier codes are in use, and other layouts keep this text. Whether the item is
  // visible is decided separately, by FilconadExportManaged.
  QString filconad = QStringLiteral("Crea file Filconad");
  if (src.FilconadRecordLayout() == 9)
    filconad = src.EdiMultipleSupplierCodes() ? QStringLiteral("Crea file Filconad/Euritmo")
                                              : QStringLiteral("Crea file Euritmo");
  Caption(SalesItemName(1, QStringLiteral("Filconad")), filconad);
  Show(SalesItemName(1, QStringLiteral("Filconad")), exchange::FilconadExportManaged());

  // 5. E-mail items.
  for (QChar a : {QChar('C'), QChar('S'), QChar('P')})
    Show(RegistryItemName(a, QStringLiteral("Email")), ArchiveHasEmailField(ArchiveOfLetter(QString(a))));

  // 6. Archive captions.
  const struct {
    QChar letter;
    const char* name;
  } parties[] = {{QChar('C'), "Clienti"}, {QChar('S'), "Fornitori"}, {QChar('A'), "Articoli"}};
  // Customers, suppliers and articles fill RegistryHeader slots 1 to 3 in this order. Slot 4
  // belongs to the contacts archive and is written by RefreshContactsMenus.
  for (int i = 0; i < 3; ++i) {
    storage::PArchivio archive = ArchiveOfLetter(QString(parties[i].letter));
    const QString full = ArchiveMenuCaption(archive, QString::fromLatin1(parties[i].name), false);
    const QString shortName = ArchiveMenuCaption(archive, QString::fromLatin1(parties[i].name), true);
    Caption(RegistryItemName(parties[i].letter, {}), full);
    Caption(StructureItemName(parties[i].letter, {}), full);
    Caption(TablesItemName(parties[i].letter, {}), full);
    Caption(QStringLiteral("Parametri_Archivio_") + parties[i].letter, shortName);
    m.RegistryHeader[i + 1] = shortName;
  }

  // 7 to 10.
  RefreshTablesMenu();
  ShowInstalledHelpCommands();
  Show(QStringLiteral("ScegliLingua"), true);
  Show(QStringLiteral("PersonalizzaLingua"), true);
  RefreshContactsMenus();
  NotifyMenusChanged();
}

// Can run by itself when the contacts archive is switched on or off, as well as from RefreshMenus.
// Captions are rewritten only while the archive is in use; otherwise the old ones stay on the
// hidden items and just the header text is cleared.
void RefreshContactsMenus() {
  MainMenusState& m = MainMenus();
  const bool on = IsCustomArchivesEnabled();
  const QChar p('P');
  if (on) {
    storage::PArchivio archive = storage::ContactsArchive();
    const QString full = ArchiveMenuCaption(archive, QStringLiteral("Personale"), false);
    Caption(RegistryItemName(p, {}), full);
    Caption(StructureItemName(p, {}), full);
    const QString shortName = ArchiveMenuCaption(archive, QStringLiteral("Personale"), true);
    Caption(QStringLiteral("Parametri_Archivio_P"), shortName);
    m.RegistryHeader[4] = shortName;
  } else {
    m.RegistryHeader[4].clear();
  }
  for (const QString& name :
       {RegistryItemName(p, {}), StructureItemName(p, {}), QStringLiteral("Parametri_Archivio_P")})
    Show(name, on);
  for (const QString& key : {QStringLiteral("Apri"), QStringLiteral("Nuovo"), QStringLiteral("Modifica"),
                             QStringLiteral("Visualizza"), QStringLiteral("Stampa")})
    Show(RegistryButtonName(p, key), on);
  // The separators that part the articles from those buttons, and close them, go with them: the
  // articles' group is then the last, as the header shows it.
  for (const QString& group : {QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("Apri")})
    Show(RegistryToolbarSeparatorName(group), on);
  NotifyMenusChanged();
}

void RefreshTablesMenu() {
  const MainMenuSourcesState& src = MainMenuSources();
  // The table numbers belong to an archive, so the same item can have different numbers:
  // Condizioni is 37 for customers and 29 for suppliers, while Listino is 21 for both.
  const struct {
    QChar archive;
    const char* name;
    int predefined;
  } rows[] = {
      {QChar('A'), "ScontiVendite", 11}, {QChar('A'), "ScontiAcquisti", 61}, {QChar('A'), "Ricarico", 15},
      {QChar('A'), "Tab_ipoArtc1", 16},  {QChar('A'), "Tab_CodArtc11", 17},  {QChar('A'), "Tab_CodArtc21", 18},
      {QChar('A'), "Tab_CodArtc31", 19}, {QChar('C'), "Listino", 21},        {QChar('C'), "Sconti", 20},
      {QChar('C'), "Condizioni", 37},    {QChar('C'), "Tab_CodCli1t1", 22},  {QChar('C'), "Tab_CodCli2t1", 23},
      {QChar('C'), "Tab_CodCli3t1", 24}, {QChar('S'), "Listino", 21},        {QChar('S'), "Condizioni", 29},
      {QChar('S'), "Sconti", 20},
  };
  for (const auto& r : rows) {
    const QString key = QString::fromLatin1(r.name);
    // A key beginning with Tab_ is already a complete item name. The others, such as Listino,
    // occur under more than one archive or need its letter, so TablesItemName builds the name.
    Show(key.startsWith(QStringLiteral("Tab_")) ? key : TablesItemName(r.archive, key),
         HasTable(r.archive, r.predefined));
  }
  const bool sizes = Call(src.ArticlesUseSizesAndColours, SystemData().SizeColourEntryMode != 0);
  Show(TablesItemName(QChar('A'), QStringLiteral("Taglia")), sizes);
  Show(TablesItemName(QChar('A'), QStringLiteral("Colore")), sizes);
  // Unlike the rows above, this item stays visible and is only greyed when the customer field has
  // no table.
  Enable(TablesItemName(QChar('C'), QStringLiteral("Scadenze")), HasTable(QChar('C'), 19));
  NotifyMenusChanged();
}

void RefreshCategoryCaptions() {
  MainMenusState& m = MainMenus();
  const MainMenuSourcesState& src = MainMenuSources();
  const int count = src.CategoryLoadCount ? src.CategoryLoadCount() : masters::Categories().CategoryLoadCount;
  // The load count acts as a version number: captions are read again only when it differs from the
  // one last seen. The count is stored before the loop, so a second call with the same count skips
  // straight to the window title, which is refreshed every time.
  if (count != m.SeenCategoryLoadCount) {
    m.SeenCategoryLoadCount = count;
    // List numbers do not follow the order of the items: Tab_ipoArtc1 takes list 6, while the
    // article codes take 3 to 5.
    const struct {
      const char* name;
      int list;
    } items[] = {{"Tab_CodCli1t1", 0}, {"Tab_CodCli2t1", 1}, {"Tab_CodCli3t1", 2}, {"Tab_ipoArtc1", 6},
                 {"Tab_CodArtc11", 3}, {"Tab_CodArtc21", 4}, {"Tab_CodArtc31", 5}};
    for (const auto& i : items)
      Caption(QString::fromLatin1(i.name),
              src.CategoryListCaption ? src.CategoryListCaption(i.list) : masters::GetCategoryListCaption(i.list));
    NotifyMenusChanged();
  }
  RefreshWindowTitle();
}

void ApplyArchiveMaintenanceRight() {
  const bool allowed = CheckModuleAccess(kArchiveChangesModule, false, false);
  for (QChar a : {QChar('C'), QChar('S'), QChar('A'), QChar('P')})
    for (const QString& key :
         {QStringLiteral("Cancella"), QStringLiteral("ModificaRapida"), QStringLiteral("SerieModificaRapida")})
      Enable(RegistryItemName(a, key), allowed);
  // Deleting an archive needs both the access right and the main station. RefreshNetworkMenus sets
  // this item by the same two conditions, so the result does not depend on which rule runs last;
  // keep the two in step.
  Enable(QStringLiteral("CancellaArchivio"), allowed && IsMainStation());
  NotifyMenusChanged();
}

void EnableMainMenus(bool on) {
  // Only these four entries are switched; the enabled state the other rules gave to individual
  // items is left alone.
  for (const char* name : {"Anagrafica_1", "Vendite_2", "Archivi_9", "Utilit_11"})
    Enable(QString::fromLatin1(name), on);
  NotifyMenusChanged();
}

void RefreshNetworkMenus() {
  const bool main = IsMainStation();
  // Follows multi-user mode alone, so it is visible on secondary workstations too, where the
  // maintenance commands below are disabled.
  Show(QStringLiteral("SbloccaArchivi"), WS().MultiUserMode);
  for (QChar a : {QChar('C'), QChar('S'), QChar('A')}) Enable(RegistryItemName(a, QStringLiteral("Ordina")), main);
  for (const char* name : {"ControlloArchivi", "CreaNuovoArchivio", "RinominaArchivio", "DuplicaArchivio",
                           "CopiaElementi", "ImportaRipristina"})
    Enable(QString::fromLatin1(name), main);
  for (QChar a : {QChar('C'), QChar('S'), QChar('A'), QChar('P')})
    for (const QString& key : {QStringLiteral("Lunghezza"), QStringLiteral("Cancella"), QStringLiteral("Aggiungi"),
                               QStringLiteral("Sposta")})
      Enable(StructureItemName(a, key), main);
  // Repeats the condition of ApplyArchiveMaintenanceRight. Testing main alone would re-enable the
  // command for a user without the right.
  Enable(QStringLiteral("CancellaArchivio"), main && CheckModuleAccess(kArchiveChangesModule, false, false));

  const MainMenuSourcesState& src = MainMenuSources();
  const bool committed = Call(src.UsesCommittedQuantity, SystemData().ManageCommittedQuantity);
  Show(SalesItemName(3, QStringLiteral("Ricalcola")), committed);
  Show(QStringLiteral("AggiornaQuantitImpegnata1"), committed);

  Show(QStringLiteral("ApriCartella_Fatture"), true);
  Show(QStringLiteral("SpecificheFE"), true);
  Show(QStringLiteral("SelezionaAzienda"), true);

  const SystemDataState& sd = SystemData();
  // The PEC step applies only when invoices are not sent through the portal; with the portal on,
  // these items are hidden even if the step is enabled.
  const bool pec = sd.EInvoicePecStepEnabled && !sd.SendEInvoiceViaPortal;
  // Each step has an item in the menu and one in the pop-up, and both must get the same state.
  for (bool popup : {false, true}) {
    Show(EInvoiceItemName(popup, QStringLiteral("Firma")), sd.EInvoiceSignStepEnabled);
    Show(EInvoiceItemName(popup, QStringLiteral("Pec")), pec);
    Show(EInvoiceItemName(popup, QStringLiteral("ScaricaPec")),
         pec && Call(src.PecIncomingServerSet, einvoice::PecIncomingServerSet()));
    Show(EInvoiceItemName(popup, QStringLiteral("Conservazione")), sd.EInvoicePreservationStepEnabled);
  }
  // Comes last because it also sends the change notice for everything set above.
  RefreshEInvoiceMenus();
}

void RefreshEInvoiceMenus() {
  Show(EInvoiceItemName(false, {}), true);
  // The toolbar button follows the tick of the Fatture group, which is why ApplyToolbarChoices
  // ends by calling this rule.
  Show(QStringLiteral("ToolButton_FE_Vend"), MenuItem(QStringLiteral("Popup_Fatture")).checked);
  for (bool popup : {false, true}) Show(EInvoiceItemName(popup, QStringLiteral("Importa")), true);
  // Looser than the test in RefreshNetworkMenus: the step flag is not consulted. With the portal
  // off and the PEC step off, the PEC settings can be opened although the PEC commands are hidden.
  const bool pec = !SystemData().SendEInvoiceViaPortal;
  Show(QStringLiteral("Configura_Pec"), pec);
  const MainMenuSourcesState& src = MainMenuSources();
  Show(QStringLiteral("Configura_Pec2"), pec && Call(src.SecondPecInUse, Customisation().MailSecondPec));
  // The FILCONAD layouts only where the FILCONAD export is managed; the EDI data always.
  Show(QStringLiteral("Configura_Filconad"), exchange::FilconadExportManaged());
  for (const char* name : {"Configura_Euritmo", "Configura_SepFilconad"}) Show(QString::fromLatin1(name), true);
  NotifyMenusChanged();
}

void RefreshRetailUserMenu() {
  const MainMenuSourcesState& src = MainMenuSources();
  // Reload the retail parameters (through the routine table, so their owner loads them).
  CallMainRoutine(QStringLiteral("LoadRetailParameters"), {QStringLiteral("1")});
  // Read after the parameters have been reloaded, so that the answer reflects the current ones.
  // Without a source, operators count as not in use.
  const bool inUse = Call(src.RetailOperatorsInUse, false);
  bool anyShown = false;
  // There are thirty fixed items, numbered with two digits: n = 7 gives VenditaUtente07. Every one
  // is written on each pass, so items of operators no longer active are hidden again.
  for (int n = 1; n <= 30; ++n) {
    const QString name = QStringLiteral("VenditaUtente%1").arg(n, 2, 10, QChar('0'));
    bool shown = false;
    if (inUse) {
      const QString operatorName = src.RetailOperatorName ? src.RetailOperatorName(n) : QString();
      Caption(name, operatorName);
      // An operator appears only if reported active and if the name is more than blanks, as an
      // empty caption could not be told apart in the menu.
      shown = src.RetailOperatorActive && src.RetailOperatorActive(n) && !operatorName.trimmed().isEmpty();
    }
    Show(name, shown);
    anyShown = anyShown || shown;
  }
  // Needs at least one operator actually shown. Otherwise the per-user menu would be empty, and F8
  // would move to ScegliUtente with nobody to choose; in that case it stays on VenditaDettaglio.
  const bool perUser = inUse && anyShown;
  Show(QStringLiteral("VenditaPerUtente"), perUser);
  // F8 stays with one item only.
  MenuItem(QStringLiteral("VenditaDettaglio")).shortcut = perUser ? QString() : QStringLiteral("F8");
  MenuItem(QStringLiteral("ScegliUtente")).shortcut = perUser ? QStringLiteral("F8") : QString();
  NotifyMenusChanged();
}

void LoadToolbarChoices() {
  const MenuChangesBatch batch;
  MainMenusState& m = MainMenus();
  // The sales groups are the first six buttons of the horizontal menu that the system data's
  // "Menu -> Sotto-menu" ticks: the choices the pop-up made last, kept over the runs.
  m.SalesToolbarChoices = Customisation().MenuSectionFlags;
  // A string without any S, whether empty or all N, counts as no choice and turns everything on.
  // Unticking all six groups therefore does not survive the next load.
  if (!m.SalesToolbarChoices.contains(QChar('S'))) m.SalesToolbarChoices = kAllOn;
  if (!m.MenuChoices.contains(QChar('S'))) m.MenuChoices = kAllOn;
  // The "Trasferisci" options kept by the system data dialog hold over the run's own choice.
  const QString& stored = core::Customisation().TransferOptionFlags;
  if (!stored.isEmpty()) m.TransferChoices = stored;
  // Here only an empty string is replaced. Six letters N are kept as a real choice and disable all
  // six transfers.
  if (m.TransferChoices.isEmpty()) m.TransferChoices = kAllOn;
  for (int i = 0; i < 6; ++i)
    MenuItem(QStringLiteral("Popup_") + QString::fromLatin1(kPopupGroups[i])).checked =
        IsMenuChoiceOn(m.SalesToolbarChoices, i + 1);
  const QStringList transfers = TransferItems();
  // Transfers that are switched off are greyed, not hidden.
  for (int i = 0; i < transfers.size(); ++i) Enable(transfers[i], IsMenuChoiceOn(m.TransferChoices, i + 1));
  // Must follow the ticks set above, since the buttons are derived from the checked state of the
  // Popup_ items and not from the choice strings.
  ApplyToolbarChoices();
}

void ApplyToolbarChoices() {
  auto ticked = [](const char* group) {
    return MenuItem(QStringLiteral("Popup_") + QString::fromLatin1(group)).checked;
  };
  Show(QStringLiteral("ToolButton_Dettaglio"), ticked("Vendita"));
  Show(QStringLiteral("ToolButton_Incassi"), ticked("Incassi"));
  // Ties each document kind to its pop-up group; the four buttons of a kind share one tick.
  const struct {
    int kind;
    const char* group;
  } groups[] = {{4, "Preventivi"}, {3, "Ordini"}, {2, "DdT"}, {1, "Fatture"}};
  for (const auto& g : groups)
    for (const QString& key :
         {QStringLiteral("Nuovo"), QStringLiteral("Modifica"), QStringLiteral("Stampa"), QStringLiteral("Riepilogo")})
      Show(SalesButtonName(g.kind, key), ticked(g.group));
  // The headers follow the buttons: the forms lay them out when told of the change.
  RefreshEInvoiceMenus();
}

// Turns the ticks back into letters in the order of kPopupGroups: with only Ordini unticked the
// result is "SSSNSS". It updates the run's state and the customisation together, but shows or
// hides no button; that is left to ApplyToolbarChoices.
void StoreToolbarChoices() {
  QString choices;
  for (const char* group : kPopupGroups)
    choices += MenuItem(QStringLiteral("Popup_") + QString::fromLatin1(group)).checked ? QChar('S') : QChar('N');
  MainMenus().SalesToolbarChoices = choices;
  // Six letters only: the purchase buttons of the horizontal menu then count as ticked.
  Customisation().MenuSectionFlags = choices;
}

void ShowStandardHelpMenus() {
  for (const char* name :
       {"AssistenzaTelefonica", "ChiavettaUsb", "Disinstallare", "InvioDatiAssistenza", "Help_SepAggiornamenti",
        "ApriCartella_Superiore", "ApriCartella_Programma", "ApriCartella_Fatture"})
    Show(QString::fromLatin1(name), true);
  ShowInstalledHelpCommands();
  for (bool popup : {false, true}) {
    Show(EInvoiceItemName(popup, QStringLiteral("Controllo")), true);
    Show(EInvoiceItemName(popup, QStringLiteral("ApriCartella")), true);
  }
  Caption(QStringLiteral("SalvataggioDati"), QStringLiteral("&Salvataggio Dati"));
  NotifyMenusChanged();
}

void ApplyModeMenuRules() {
  const SystemDataState& sd = SystemData();
  // The general quantity price table has its item only when the tables are managed and are not
  // kept one per article.
  Show(TablesItemName(QChar('A'), QStringLiteral("PrezziQuantita")),
       sd.ManageQtyPriceTable && !sd.SingleQtyPriceTablePerArticle);
  Show(QStringLiteral("PosizioneFinestra"), true);
  Show(QStringLiteral("DataDiDefault"), true);
  Show(QStringLiteral("Esempi"), setup::ExampleDataAvailable());
  Show(QStringLiteral("CaricaOffLine"), sd.OffLineMode == 2);
  NotifyMenusChanged();
}

// Kept apart from RefreshMenus so that the item can follow a change of access control without
// rebuilding every caption.
void ApplyPauseItemRule() {
  Show(QStringLiteral("MettiInPausa"), Users().AccessControlOn);
  NotifyMenusChanged();
}

void LogMasterCommand(bool enabled, const QString& text, int code) {
  if (enabled) AddOptionsLog(text, code);
}

}  // namespace core
