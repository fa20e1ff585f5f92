#pragma once
// The company chooser's logic ("Elenco Aziende"): the active companies offered with the last
// one (or the one of the current working folder) preselected, the choice that gives the chosen
// company's working folder, and the list options of its page "Parametri".
#include <QString>
#include <QStringList>

#include "setup/company_list.h"

namespace setup {

struct CompanyChooser {
  CompanyNameLists lists;
  int selected = -1;  // position in lists.activeNames; -1 none
  // Page "Parametri".
  bool askAtStart = false;         // "Chiedere l’Azienda su cui si vuole lavorare ad ogni avvio del programma"
  bool sameHeader = false;         // "Mantenere la stessa intestazione per i documenti"
  bool sameCustomisation = false;  // "Mantenere la stessa personalizzazione"
  bool editing = false;            // "Modifica": the three boxes and "Salva parametri" enabled
};

// The chooser filled: the lists, the preselection and the list options.
CompanyChooser OpenCompanyChooser();
// "Seleziona": the chosen company's folder, LastCompanyIndex and LastCompanyName set (the
// company switch makes them the program's company once the old one is closed); false when no active company is selected
// or its name is not in the list. Nothing is written to the files.
bool ConfirmCompanyChoice(const CompanyChooser& chooser);
// "Salva parametri": the three boxes and the last choice written to "ParamAziende.Dat".
bool SaveChooserParams(CompanyChooser& chooser);

// The window, installed by setup/forms; true when "Seleziona" closed it.
class CompanyChooserDialog {
 public:
  virtual ~CompanyChooserDialog() = default;
  virtual bool run(CompanyChooser& chooser) = 0;
};
void InstallCompanyChooserDialog(CompanyChooserDialog* dialog);  // not owned; nullptr for none

}  // namespace setup
