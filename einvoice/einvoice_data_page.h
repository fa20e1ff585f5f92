#pragma once
// The "Dati" page of the FatturaPA form beyond its stored values: filling it from the party's
// master record and the kind's e-invoice defaults, the checks made before a file is created,
// the stamp-duty box, the document's title and the form's caption, the file fields and the
// line viewer of the "Testo" page. Everything works on EInvoicePage() and the state below, so
// the form only shows it.
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "einvoice/fatturapa_mode.h"

namespace documents {
struct DocumentParameters;
struct Rec_TestFatt2v;
}  // namespace documents

namespace einvoice {

// The steps that read the document take the form's subject (fatturapa_form_subject.h) or the
// part of it they need; the forms without it work on the editing session.
struct FatturaPaSubject;

// What the page shows beside the stored data.
struct DataPageState {
  bool pageModified = false;
  int defaultChargeability = 0;    // the Cb_EsigIva5 entry the document starts from
  int lastBillBookWarningDay = 0;  // the working day of the last bill-book warning
  QString documentTitle;           // GetDocumentTitle, kept until the next document
  QString caption;                 // the form's caption
  QString closeCaption = QStringLiteral("Chiudi");
  QString partyLabel;               // ShowPartyLabel
  bool partyLabelIsPerson = false;  // blue, else maroon
  bool CheckBox_Dett = false;       // "Nel dettaglio documento ..." open
  bool CheckBox_Parm = false;       // "Parametri ..." open
  bool CheckBox_ModSdi = false;     // "Consenti Modifica" of the "Dati SdI" page
  QString helpFile;                 // the help page in the pane (ShowFieldHelp)
  // File fields: the found file, its name, and whether a file is shown.
  QString Edit_nfXml1, Label_Xml, Label19, Label19Hint;
  bool fileShown = false;
  // "Testo": the line asked and the line shown.
  int SpinEdit1 = 1;
  QString Label2;
};
DataPageState& DataPage();

// The form's mode while it is shown; the caption and file fields depend on it (the detail button
// is there when Interactive).
struct DataPageContext {
  FatturaPaMode mode = FatturaPaMode::Interactive;
};
DataPageContext& DataPageMode();

// Fills the page from the document's party (clients for sales, suppliers otherwise) and, with
// defaults, from the kind's e-invoice defaults: a default holding "[" has the document's keys and
// the party's fields named in square brackets replaced (a name not in the record left out).
void InitialisePageFromParty(bool withDefaults);
void InitialisePageFromParty(const FatturaPaSubject& subject, bool withDefaults);
// A client's kind from its "Privato o Ente (P/E)" field: "P" private, "E" public body; when the
// field says neither, a 7-character recipient code, or a PEC address without a code, is a
// private recipient and a 6-character code a public body's office; otherwise nothing tells.
enum class RecipientKindGuess { Unknown, Private, PublicBody };
RecipientKindGuess GuessRecipientKind(const QString& privateOrBody, const QString& recipientCode, const QString& pec);
// Selects an item of a list by its code ("TD04", any case) or its number from 1; -1 unchanged.
int SelectComboItemByText(const QStringList& items, const QString& text, int current);
// "Avvisare se vuoto" of the kind's defaults: one warning that names every blank field.
void CheckRequiredEInvoiceFields();
void CheckRequiredEInvoiceFields(const documents::DocumentParameters& params);
// The date checks made when the file is created (bill books, document date, DdT dates).
void CheckDocumentDates();
void CheckDocumentDates(const FatturaPaSubject& subject);
bool CheckDdtDates(const documents::Rec_TestFatt2v& h);  // false after "Data DdT errata"
// "Bollo Virtuale" by the kind's threshold.
void UpdateStampDutyFlag();
void UpdateStampDutyFlag(const FatturaPaSubject& subject);

QString GetDocumentTitle();
QString GetDocumentTitle(const FatturaPaSubject& subject);
void ResetDocumentTitle();
void RefreshFormCaption();
void RefreshFormCaption(const FatturaPaSubject& subject);
void SetPageModified(bool modified);
void SetPageModified(const FatturaPaSubject& subject, bool modified);
void ShowPartyLabel();
void ShowPartyLabel(const documents::Rec_TestFatt2v& h);
void SetUnknownOfficeCode();

// The file of the document (the stored name, in the e-invoice folder or the year folder) and
// the "Testo" page's line viewer.
void RefreshXmlFileFieldsOfPage();
void RefreshXmlFileFieldsOfPage(const FatturaPaSubject& subject);
void ShowTextLineOfPage();

}  // namespace einvoice
