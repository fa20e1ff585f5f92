#pragma once
// What the about box shows and does: the product, its version and release date, the maker's
// addresses, the remote-assistance program, and whether the box opens at the program's start.
#include <QString>
#include <QStringList>

namespace setup {

struct AboutBoxTexts {
  QString productName;            // "Brisoval"
  QString version;                // "Versione " + the program's version
  QString comments;               // "Aggiornata al " + the release date
  QString iconFile;               // the program's picture, found beside the program (may be missing)
  bool remoteAssistance = false;  // "Avvia Teleassistenza" shown
};
AboutBoxTexts AboutBoxContents();

// The maker's addresses. The updates and video courses pages are the installation's
// (core/web_pages.h): empty when it has none, and their links are then not shown.
QString MakerWebSite();
QString MakerInfoEmail();
QString MakerUpdatesPage();
QString MakerVideoCoursesPage();
// The mailto: address of "Scrivi e-mail": subject "Richiesta Informazioni: " + heading line 1, in quotes.
QString InformationMailUrl();

// The two lines shown on a double click of "Memoria:": the machine's memory and what is free.
QStringList MemoryTexts();

// Starts the remote-assistance program; false after a message when it cannot be started.
bool StartRemoteAssistanceProgram();

// "Mostra questa finestra all'avvio del programma", kept for this workstation.
bool LoadShowAboutAtStart();
bool SaveShowAboutAtStart(bool show);
// The first activation of the main window: the box when it is asked for at start.
void ShowAboutBoxAtStart();

}  // namespace setup
