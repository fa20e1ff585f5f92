#pragma once
// The company-list state of setup: the options of "ParamAziende.Dat", the last company chosen
// and the folder the chooser picked; and the system data dialog's request for the next start.
// The shell reads it to switch company; the "same customisation" option lives with the company
// values of core (CompanyNaming()).
#include <QString>

#include "core/state.h"

namespace setup {

struct CompanyListState {
  // "ParamAziende.Dat", lines 1 to 5 (line 4 is core::CompanyNaming().SameCustomisationForAllCompanies).
  bool AskCompanyAtStart = false;          // "Chiedere l'Azienda ... ad ogni avvio del programma"
  int LastCompanyIndex = 0;                // index of the last company chosen in the chooser
  bool SameHeaderForAllCompanies = false;  // "Mantenere la stessa intestazione per i documenti"
  QString LastCompanyName;                 // name of the last company chosen
  // The working folder of the company picked by the last confirmed choice.
  QString ChosenCompanyFolder;
  // Set by the company setup dialog when it applied a business-activity configuration.
  bool ActivityApplied = false;
};
CompanyListState& CompanyList();

// What the system data dialog asks of the next start: set by its save, kept by the dialog.
struct SetupServicesState {
  bool NetworkPagesAtStart = false;  // open its network pages once at the first activation
};
SetupServicesState& SetupServices();

}  // namespace setup
