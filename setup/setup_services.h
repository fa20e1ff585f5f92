#pragma once
// Services of setup and utilities that the main window calls while it starts and from its
// picture and logo: the company choice at start, the update check, the system data dialog,
// the rich-text viewer, the about box, the program's own files and date, the company chooser
// and setup, and the reference date.
#include <QString>

#include "core/rich_text_viewer_hook.h"

namespace setup {

// Reads the company list parameters ("ParamAziende.Dat") and returns "Chiedere l’Azienda su
// cui si vuole lavorare ad ogni avvio del programma".
bool LoadAskCompanyAtStart();
// The periodic (atStart) or asked-for update check; true when the user wants to update now.
bool CheckForUpdates(bool atStart);
// The system data dialog: networkOnly the pages "Multiutenza" and "Cartelle"; fullTree every page.
void ShowSystemDataDialog(bool networkOnly, bool fullTree);
// The viewers (setup/text_viewers.h).
// Modal rich-text viewer of an RTF or text file, captioned with the title when one is given; a
// missing file shows the error fileName + " non trovato".
using RichTextViewerOptions = core::RichTextViewerOptions;
void ShowRichTextFile(const QString& title, const QString& fileName, RichTextViewerOptions options);
// The text window on a text (or, with isFile, the lines of a file); true when the user saved an
// editable file with "OK" (the file is then rewritten).
struct TextWindowOptions {
  bool editable = false;
  bool isFile = false;
  bool noWrap = false;
  bool keepFont = false;  // the fixed-pitch font
  bool showPrint = false;
};
bool ShowTextWindow(const QString& title, const QString& textOrFile, TextWindowOptions options);
// The log file of the archives folder, titled Storico "caption"; nothing for a blank name.
void ShowLogFile(const QString& caption, const QString& fileName);
// A text in the text window with a font of the caller's (size above 1 and a name); printNow
// prints it without showing the window. True when printed.
struct MemoTextOptions {
  bool editable = false;
  int fontSize = 0;
  int fontStyle = 0;  // bits 1 bold, 2 italic, 4 underline, 8 strike-out
  int fontColor = 0;
  QString fontName;
  bool printNow = false;
  bool noWrap = false;
};
bool ShowMemoText(const QString& text, const QString& title, const MemoTextOptions& options);
// The help page last loaded into a form's help panel, in the rich-text viewer; nothing when none.
void ShowCurrentHelpPage();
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
// The format code of an e-invoice file: "SDI10" at rules level 0, "SDI11" at level 1, at
// level 2 "FPA12" for a public administration and "FPR12" otherwise.
QString GetTransmissionFormatCode(bool publicAdministration);
// The company's RegimeFiscale ("RF01" for index 0 or unknown, "RF02" to "RF19"), SocioUnico
// ("SM" for setting 1, empty for 2, "SU" otherwise) and StatoLiquidazione ("LN" or "LS").
QString GetTaxRegimeCode();
QString GetShareholderCode();
QString GetLiquidationStateCode();

// The reference date dialog; true when confirmed (UsePcDate and the fixed date are then set).
bool ChooseReferenceDate();

}  // namespace setup
