#pragma once
// What the documents maintenance dialog (delete, update data, check) shows for a kind and mode,
// and the action its button runs; also the texts of the invoice and DdT cancellation dialogs.
#include <QString>

#include "documents/documents_check.h"

namespace documents {

// The window's three jobs; the number is the one the main window's commands pass
// ("ShowDocumentsMaintenance(1,2)").
enum class MaintenanceMode : int { Delete = 0, Update = 2, Check = 3 };
// The mode of a command's number; any other number reads as Check (the job that changes nothing).
MaintenanceMode MaintenanceModeFromNumber(int number);

// How the range is chosen: RadioButton1 one document, RadioButton2 several, RadioButton3 all.
enum class RangeChoice { Single, Several, All };

QString MaintenanceCaption(MaintenanceMode mode, int kind, int updateItem);
// Label4: the mode's prefix and the plural label of the kind.
QString MaintenanceKindLabel(MaintenanceMode mode, int kind);
// Windows colour ($BBGGRR) of Label4: red, blue or maroon by mode.
int MaintenanceLabelColour(MaintenanceMode mode);
QString MaintenanceHelpPage(MaintenanceMode mode, int kind);
// "Dati Analisi Vendite" or "... Acquisti".
QString AnalysisDataItemText(int kind);
// The check boxes ticked at the start of a check, by kind.
DocumentsDataChecks DefaultDataChecks(int kind);
RangeChoice DefaultRangeChoice(MaintenanceMode mode);

// The last used number of the kind, series and year for the number fields (1..99999999).
int ProposedLastNumber(int kind, int series, int year);
// Label5 for one document: "N." + printed number + " - " before the party when the printed
// number differs; empty when the document does not exist or may not be seen.
QString SingleDocumentPartyText(int kind, int series, int year, int number);
// "TUTTI   i  documenti (" + last + ")".
QString AllDocumentsCaption(int last);

// The dialog's choice when its button is pressed.
struct MaintenanceAction {
  MaintenanceMode mode = MaintenanceMode::Delete;
  RangeChoice range = RangeChoice::Single;
  DocumentsRange documents;  // first..last as the range choice gives them
  bool deleteXml = false;
  DocumentsDataChecks checks;
  DocumentsDataUpdate update;
};
// False (after "Accesso non autorizzato") when a user kept to his own documents asks for all of
// them: the dialog stays open. Otherwise runs the action and returns true.
bool RunMaintenanceAction(const MaintenanceAction& action);

// The document a cancellation dialog shows: its party and posting state; party empty when it
// does not exist or may not be seen.
struct CancellationDocumentInfo {
  QString party;
  quint8 postedState = 0;  // ScaricatoMag
  QString postingSettings;
};
CancellationDocumentInfo ReadCancellationDocument(int kind, int series, int year, int number);
// The two red lines of the DdT dialog.
QString TransportWarningLine(int line, bool postingsOnly);
QString CancellationHelpPage(int kind, bool invoice);
// Whether a kind's module may be opened and the archives are in memory: the dialogs' first step.
bool PrepareCancellationDialog(int kind);

}  // namespace documents
