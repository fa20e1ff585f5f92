#pragma once
// The page groups of the system data dialog, one file each.
#include <QString>
#include <QStringList>

#include "setup/system_data_session.h"

namespace setup {

// Pages 40 "Archivi", 41 "Cartelle", 50 "Salvataggio (backup)", 51 "Cartelle di salvataggio".
const SystemDataPageGroup& NetworkFolderBackupPages();
// Pages 30 "Arrotondamenti" and 31 "Cifre decimali".
const SystemDataPageGroup& RoundingPages();
// Pages 100 "Misure" and 101 "Calcolo Quantità": reached by no node, every control locked.
const SystemDataPageGroup& MeasurePages();
const QStringList& MeasurePageControlNames();
// Page 90's switch of the reserved commands, which shows "Ripristina".
const SystemDataPageGroup& ReservedCommandsPage();
// Pages 10, 11, 12 (menus), 90 "Personalizza", 92 "Interfaccia" and 60 "Dati Utente".
const SystemDataPageGroup& InterfacePages();
// Pages 80 to 83 (automatisms, checks) and 91 "Documenti".
const SystemDataPageGroup& DocumentPages();
// Pages 70 to 72 (cash book accounts), 93 "Fatture Elettroniche" and 20 "Stampante Fiscale".
const SystemDataPageGroup& AccountPages();

// Item `position` (from 1) of a flag string is on unless it is 'N'; a missing one counts as on.
bool IsMenuButtonOn(const QString& flags, int position);
// A list of ticked items (one row an item): filled from positions firstPosition on of flags.
void SetCheckList(ParameterControlSet& c, const QString& name, const QStringList& items, const QString& flags,
                  int firstPosition);
// One "S" or "N" per row.
QString CheckListFlags(ParameterControlSet& c, const QString& name);
void SetCheckListItem(ParameterControlSet& c, const QString& name, int row, bool ticked);
// "..." beside a folder field: the folder chooser titled with the label's caption.
void BrowseFolderInto(ParameterControlSet& c, const QString& edit, const QString& titleLabel);

}  // namespace setup
