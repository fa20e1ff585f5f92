#pragma once
// Services of setup that the main window calls while it starts and from its picture and logo:
// the company choice at start, the update check, the system data dialog, the about box, the
// program's own files and date, the company chooser and setup, and the reference date.
#include <QString>

namespace setup {

// Reads the company list parameters ("ParamAziende.Dat") and returns "Chiedere l’Azienda su
// cui si vuole lavorare ad ogni avvio del programma".
bool LoadAskCompanyAtStart();
// The company the program runs on, as the title names it: the last one chosen, or the listed one
// whose folder it is, or an example company by its letterhead (the identity read).
void NameRunningCompany();
// The periodic (atStart) or asked-for update check; true when the user wants to update now.
bool CheckForUpdates(bool atStart);
// The system data dialog: networkOnly the pages "Multiutenza" and "Cartelle"; fullTree every page.
void ShowSystemDataDialog(bool networkOnly, bool fullTree);
// The program's version window ("&Versione", the main picture and the logo).
void ShowAboutBox();

// The release date compiled into the program (dd/mm/yyyy).
QString GetExecutableDateText();
// The manual and the features sheet in the help folder "Help_p".
QString GetManualPdfFile();
QString GetFeaturesPdfFile();

// The company chooser; true when a company was chosen (ChosenCompanyFolder, LastCompanyIndex
// and LastCompanyName are then set).
bool ShowCompanyChooser();
// The company setup dialog; it reports through ActivityApplied when it applied a
// business-activity configuration.
struct CompanySetupOptions {
  bool firstStart = false;
  bool activityOnly = false;  // only the business-activity page
  bool senderOnly = false;    // only the sender's data
};
void ShowCompanySetupDialog(CompanySetupOptions options);
// The reference date dialog; true when confirmed (UsePcDate and the fixed date are then set).
bool ChooseReferenceDate();

}  // namespace setup
