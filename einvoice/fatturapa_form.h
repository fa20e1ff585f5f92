#pragma once
// The FatturaPA form's logic ("Creazione Documento Elettronico in formato Xml"): preparing
// the page for the current document, "Crea XML" with its checks, the phase-1 record and the
// document log, the close codes read by the editing cycle, the conversion of an old data file
// (mode 9) and the page's table commands. The window installs itself behind
// FatturaPaFormView; with none installed a showing is a cancelled one.
#include <QString>
#include <vector>

#include "core/state.h"
#include "einvoice/einvoice_line_preparation.h"
#include "einvoice/fatturapa_mode.h"

namespace documents {
struct EInvoiceTable;
}  // namespace documents

namespace einvoice {

struct FatturaPaSubject;
using EInvoiceTable = documents::EInvoiceTable;

// Close codes read by the editing cycle.
enum FatturaPaCloseCode : int {
  kXmlClose = -10,
  kXmlBackToLines = -1,
  kXmlSave = 10,
  kXmlSaveAndPrint = 30,
  kXmlSaveAndSend = 40
};

struct FatturaPaFormState {
  FatturaPaMode mode = FatturaPaMode::Interactive;
  int closeCode = 0;
  bool SendViaPec = false;
  bool xmlCreated = false;
  bool shown = false;
  bool paymentReaction = false;    // Cb_CondPag6 sets the row's mode only while on
  bool saveWithoutAsking = false;  // set by an error-free "Crea XML": leaving the document saves it
  int nextEditStep = 0;            // 4 after "Crea e allega PDF": save, print the courtesy PDF, come back
  QString CourtesyPdfName;         // the courtesy copy printed by the editing cycle, attached when shown
  QString legacyDataFile;          // LegacyConversion: set by the caller
  QString convertedData;           // LegacyConversion: read by the caller
  int helpPaneHeight = 0;          // the help pane's height when the window last closed
  // The document as the file gets it: the editing session's one copied once when the form is
  // prepared, its lines reshaped with the page (the session's lines stay as the user left them);
  // its header is taken again from the session before each write, as the form changes it.
  documents::Document Prepared;
};
FatturaPaFormState& FatturaPaForm();

// The window: it shows the page modally until one of the commands closes it.
class FatturaPaFormView {
 public:
  virtual ~FatturaPaFormView() = default;
  virtual void RunModal() = 0;
  virtual void CloseForm() = 0;
  virtual void RefreshFromPage() = 0;  // the controls again from the page and its state
  virtual void ShowXmlPage() = 0;
};
void InstallFatturaPaFormView(FatturaPaFormView* view);

// True when an XML file was created without errors during the call (LegacyConversion: the old file
// was read). On the editing session's document, in the window.
bool ShowFatturaPaForm(FatturaPaMode mode);
// The same on a subject (a stored document read as a value in a "Crea XML" run over a range): the
// window's commands work on it until the window closes; the session is neither read nor changed.
bool ShowFatturaPaFormOn(const FatturaPaSubject& subject, FatturaPaMode mode);
// From the editing cycle: Interactive; a close code other than 0 is added to step.
void ShowFatturaPaFormFromEditor(int& step);

// Steps of a showing, public for the window and the tests; each without a subject works on the
// form's subject (FormFatturaPaSubject: the shown one, else the editing session's).
void PrepareFatturaPaForm();
void PrepareFatturaPaForm(const FatturaPaSubject& subject);
// What "Crea XML" writes: the prepared document with the subject's header as it is now (the form
// changes it).
const documents::Document& DocumentToWrite();
const documents::Document& DocumentToWrite(const FatturaPaSubject& subject);
// "Crea XML"; true when the form is to close (Batch without errors).
bool CreateXmlFile();
void TakeOverEInvoiceData();
void TakeOverEInvoiceData(const FatturaPaSubject& subject);
// A coded close ("Dettaglio", "Salva", "Stampa", "Firma digitale", "Invio -> pec", ...): the
// payment rows go into the additional data first.
void CloseWithCode(int code);
// "Firma digitale" (the file's path to the clipboard) and "Invio -> pec": close code 40 with
// SendViaPec; "Crea e allega PDF": save, print the courtesy PDF and come back.
void CloseToSign();
void CloseToSendByPec();
inline constexpr int kEditStepCourtesyPdf = 4;
void CloseToAttachPdf();
// "Riporta Dest. Merce" into row 1 of the reasons.
void CopyGoodsDestinationToReason();
void CopyGoodsDestinationToReason(const FatturaPaSubject& subject);
// Payment rows into the form's subject's additional answers, by its kind's parameter.
void CopyPaymentRowsToAdditionalData();

// The page's tables.
void AddGridRow(EInvoiceTable& grid);
bool ConfirmClearGrid(EInvoiceTable& grid);  // "Confermi l’azzeramento della tabella"
void ClearGridRow(EInvoiceTable& grid, int row);
void ClearAllTables();

}  // namespace einvoice

namespace einvoice {
// The help pane's height on showing: the remembered one, kept between 90 and half the form's height.
int HelpPaneHeightToShow(int remembered, int formHeight);

// The "Xml" page's tree: the declaration, then each element as its name, "=" and its value
// when it has one, its attributes between " (" and ")", its children in file order.
struct XmlTreeNode {
  QString text;
  std::vector<XmlTreeNode> children;
};
// False for a file that cannot be read as XML ("Nella lettura del file Xml " + path is the
// window's to show).
bool LoadXmlIntoTree(const QString& path, XmlTreeNode& root);
}  // namespace einvoice
