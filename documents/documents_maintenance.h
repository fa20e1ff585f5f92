#pragma once
// What the documents maintenance dialog (delete, update data, check) shows for a kind and mode,
// and the action its button runs; also the texts of the invoice and DdT cancellation dialogs.
#include <QString>

#include "documents/documents_check.h"

namespace documents {

inline constexpr int kMaintenanceDelete = 0;
inline constexpr int kMaintenanceUpdate = 2;
inline constexpr int kMaintenanceCheck = 3;

// How the range is chosen: RadioButton1 one document, RadioButton2 several, RadioButton3 all.
enum class RangeChoice { Single, Several, All };

QString MaintenanceCaption(int mode, int kind, int updateItem);
// Label4: the mode's prefix and the plural label of the kind.
QString MaintenanceKindLabel(int mode, int kind);
// Windows colour ($BBGGRR) of Label4: red, blue or maroon by mode.
int MaintenanceLabelColour(int mode);
QString MaintenanceHelpPage(int mode, int kind);
// "Dati Analisi Vendite" or "... Acquisti".
QString AnalysisDataItemText(int kind);
// The check boxes ticked at the start of a check, by kind.
DocumentsDataChecks DefaultDataChecks(int kind);
RangeChoice DefaultRangeChoice(int mode);

// The last used number of the kind, series and year for the number fields (1..99999999).
int ProposedLastNumber(int kind, int series, int year);
// Label5 for one document: "N." + printed number + " - " before the party when the printed
// number differs; empty when the document does not exist or may not be seen.
QString SingleDocumentPartyText(int kind, int series, int year, int number);
// "TUTTI   i  documenti (" + last + ")".
QString AllDocumentsCaption(int last);

// The dialog's choice when its button is pressed.
struct MaintenanceAction {
  int mode = kMaintenanceDelete;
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
