#pragma once
// The Euritmo export of a document: the entries (from the print-and-post dialog and
// the FILCONAD export), the export window "TFormExpEDI" with its sender data and mappings, and
// the writing of the chosen message.
#include <QString>
#include <functional>

#include "core/state.h"
#include "exchange/edi_fixed_record.h"
#include "exchange/edi_settings.h"

namespace documents {
struct Document;
}

namespace exchange {

// What the export window is opened for (RunEdiExportForm).
enum class EdiFormMode {
  Export,      // the export, with the window
  SenderOnly,  // the sender's data only, nothing written
  Silent,      // the export without the window
};
// Its pages.
inline constexpr int kEdiPageExport = 0, kEdiPageSender = 1, kEdiPageMapping = 2, kEdiPageHelp = 3;

// The window's controls and the export it prepares.
struct EdiExportFormState {
  int Message = kEdiInvoic;
  EdiFormMode Mode = EdiFormMode::Export;
  QString SupplierCode;  // code$type of the seller at the chain
  bool Confirmed = false;
  QString Caption;
  QString TopLabel;         // "Esportazione in formato Euritmo-" + message
  QString SecondButton;     // "Annulla" or "Chiudi"
  bool ExportShown = true;  // page "Creazione file EDI " and button "Esporta"
  int Page = kEdiPageExport;
  bool ChangeAllowed = true;        // the user may change the parameters, not only look at them
  bool SenderEditAllowed = false;   // "Consenti Modifica dei dati" of the sender page
  bool MappingEditAllowed = false;  // the same box of the mapping page
  QString NumberText, DateText, PartyName, Destination, FileName, Folder;
  EdiSettings Settings;
  bool ShowHelpPanels = true;  // the help panels, for the run
  QString HelpPage;            // the help page loaded in "Help"; empty for none
  QString HelpText = QStringLiteral("Manuale Programma non trovato.");
  ChainFileParameters Parameters;  // the document kind's, for the window's run
};
EdiExportFormState& EdiExportForm();

// The window, installed by the forms layer; it shows EdiExportForm() modally.
using EdiExportFormRunner = std::function<void()>;
void InstallEdiExportWindow(EdiExportFormRunner runner);
bool EdiExportWindowInstalled();

// The window for the message of EdiExportForm() in a mode, on the document given with its kind's
// parameters. True when the export was confirmed.
bool RunEdiExportForm(EdiFormMode mode, const documents::Document& document, const ChainFileParameters& parameters);
// Writes the document as the message chosen, by the window's parameters; true when the file was written.
bool WriteEdiMessage(const documents::Document& document);

// ExportEdiDocument is a service (exchange_services.h).
// INVOIC for the given supplier code, with the window.
bool ExportEdiInvoiceForSupplierCode(const documents::Document& document, const ChainFileParameters& parameters,
                                     const QString& code);

// The window's commands.
bool SaveEdiFormParameters();  // "Salva Parametri"; false (told) when not written or not allowed
void RestoreEdiFormMapping();  // "Ripristina Parametri": the current message's defaults
bool RefreshEdiFormMapping();  // the grid of the current message checked; true on a bad number
void ShowEdiHelpPage();        // the page "Help" shown
void OpenEdiHelpPage();        // double click on the page "Help"

}  // namespace exchange
