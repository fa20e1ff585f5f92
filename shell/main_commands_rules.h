#pragma once
// The rules that caption, show, hide and enable the main window's items (the menus are not
// rebuilt: these routines set the state of existing items in MainMenus()), the toolbar choice
// strings, and the master-command log. Data whose owners are not built yet are read through
// the replaceable sources of MainMenuSources().
#include <QString>
#include <functional>

#include "core/state.h"
#include "exchange/print_post_settings.h"
#include "retail/operator_choice.h"
#include "retail/retail_state.h"
#include "storage/archive_letters.h"
#include "storage/archive_types.h"

namespace core {

struct MainMenuSourcesState {
  // Filconad settings of the data exchange: the chosen record layout and "EDI multiple codes".
  std::function<int()> FilconadRecordLayout = [] { return exchange::CurrentFilconadOptions().FilconadLayoutType; };
  std::function<bool()> EdiMultipleSupplierCodes = [] {
    return exchange::CurrentFilconadOptions().EdiMultipleSupplierCodes;
  };
  // Articles use sizes and colours.
  std::function<bool()> ArticlesUseSizesAndColours;
  // The PEC accounts: the second in use; the first with its incoming-mail server (unset: the
  // program's own accounts).
  std::function<bool()> SecondPecInUse;
  std::function<bool()> PecIncomingServerSet;
  // Committed quantities managed and the articles archive has their field.
  std::function<bool()> UsesCommittedQuantity;
  // The category lists: their reload count and the caption of list 0..6 (unset: the lists of
  // masters/analysis_categories.h).
  std::function<int()> CategoryLoadCount;
  std::function<QString(int)> CategoryListCaption;
  // The retail operators: in use (the sale asks its operator, its operators not being the
  // program's users), and operator n (1..30) name and active flag.
  std::function<bool()> RetailOperatorsInUse = [] { return retail::AskRetailOperator(); };
  std::function<QString(int)> RetailOperatorName = [](int n) {
    return n >= 1 && n <= 30 ? retail::RetailServices().RetailOperatorNames[n] : QString();
  };
  std::function<bool(int)> RetailOperatorActive = [](int n) {
    return n >= 1 && n <= 30 && retail::RetailServices().RetailOperatorActive[n];
  };
  // An archive maps a predefined field to a field with a value table.
  std::function<bool(storage::PArchivio, int)> FieldHasTable;
  // The remote-assistance program is in the help folder and runs here.
  std::function<bool()> RemoteAssistanceAvailable;
};
MainMenuSourcesState& MainMenuSources();

using storage::ArchiveOfLetter;
// The archive's display name in 30 (full) or 14 (short) characters; the default when there is
// no descriptor.
QString ArchiveMenuCaption(storage::PArchivio archive, const QString& defaultName, bool shortCaption);
// The archive exists and its e-mail field number is a valid field.
bool ArchiveHasEmailField(storage::PArchivio archive);

// The remote-assistance program is in the help folder and runs here: its items show only then.
bool IsRemoteAssistanceAvailable();
// The Help commands that open a page or a program of the installation, each shown only when the
// installation has it: "Avvia Teleassistenza" (and the menu "Assistenza") when its program runs
// here, "Scarica software per Teleassistenza" when it does not and the download page is set,
// "Verifica se ci sono Aggiornamenti" with an update list, "Aggiornamenti online" with a download
// page, "Video Corsi su YouTube" with its page.
void ShowInstalledHelpCommands();

void RefreshMenus();
void RefreshTablesMenu();
void RefreshContactsMenus();
void RefreshEInvoiceMenus();
void RefreshNetworkMenus();
void ApplyArchiveMaintenanceRight();
void EnableMainMenus(bool on);
// Category captions when the lists were reloaded; always ends with RefreshWindowTitle.
void RefreshCategoryCaptions();
// The retail operators' items of the sales menu (at the start and after the parameters change).
void RefreshRetailUserMenu();
// Letter n (from 1) of a choice string of the menus: on unless it is "N" (a missing letter is on).
bool IsMenuChoiceOn(const QString& choices, int n);
// The sales page's pop-up choices from MenuSectionFlags (none on: all on), and back; a
// choice made in the pop-up is stored at once, so the next layout of the window keeps it.
void LoadToolbarChoices();
void StoreToolbarChoices();
void ApplyToolbarChoices();
void ShowStandardHelpMenus();
// The rules that the mode labels apply ("Prezzi x Quantità", "Posizione Finestra",
// "Data di Default", "Carica Dati creati in off-line").
void ApplyModeMenuRules();
// "Metti in Pausa" is shown when access control is on.
void ApplyPauseItemRule();

// An options-log line when master-command logging is on.
void LogMasterCommand(bool enabled, const QString& text, int code);

}  // namespace core
