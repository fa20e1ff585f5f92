#pragma once
// The small commands of the FatturaPA form beside "Crea XML": archiving an existing file, the
// courtesy-copy PDF as first attachment, the public check pages, the technical specifications,
// the printable error list, the recipient code of a private client, the progressives, the help
// pane, and what happens when the user leaves a field of the data page.
#include <QString>

namespace documents {
struct EInvoiceData;
}  // namespace documents

namespace einvoice {

using EInvoiceData = documents::EInvoiceData;

// "Effettua Archiviazione": the file name made again (the page marked modified when it
// changed) and phase 1 recorded as "Crea XML" records it; "Archiviazione effettuata".
void ArchiveEInvoiceFile();

// The courtesy PDF printed by the editing cycle becomes attachment row 1 ("Copia di cortesia in
// PDF"), copied into the year folder beside the file. False, with a message, when the copy failed.
bool AttachCourtesyPdf(const QString& pdfPath);

// The public page of the link choice: 0 the agency's login, 1 the check of a FatturaPA,
// 2 the tools; 3 none.
QString EInvoiceLinkAddress(int choice);
// Opens one of the public pages to check an electronic invoice.
void OpenEInvoiceLink();
// "Controlla": the file's path to the clipboard, then the page of the link choice.
void CheckEInvoiceOnline();
// "Copia percorso": the path of the shown file to the clipboard.
void CopyXmlPathToClipboard();

// "Formato_FatturaSemplificata.pdf", "Formato_FatturaPA.pdf" at rules level 0, else
// "Formato_FatturaPA" + the level + ".pdf"; opened from the help folder.
QString GetFormatGuideFileName(bool simplified, int rulesLevel);
void OpenFormatGuide();

// "Stampa " of the "Testo" page: the file in the rich-text viewer, editable; the text of the
// page read again from the file afterwards.
void ViewXmlText();

// "Stampa" of the "Errori" page: the list into "Err_Xml.tmp" in the temporary folder, shown in
// the rich-text viewer.
void PrintErrorList();

// The button beside a private client's code: "XXXXXXX" for a foreign country, else "0000000".
void SetPrivateRecipientCode();
// The button beside the recipient code: for a public body the office codes searched in the
// public administrations' index by the body's fiscal code (the chosen code replaces the
// field), else SetPrivateRecipientCode.
void RecipientCodeButton();
// A date button of the page: the date calculator in pick mode on the field's text; the chosen
// date replaces it (the page marked modified when it changed).
void PickPageDate(QString EInvoiceData::*field);
// The progressive buttons: the file progressive from the send counter, the transmission number
// from the seller's VAT number.
void ResetFileProgressive();
void ResetTransmissionProgressive();

// The help pane: the page of a topic (the form's "_T" help files, kept as the shared last help
// page), and that page enlarged in the shared viewer (utilities::ShowCurrentHelpPage).
void ShowFieldHelp(int topic);
void ShowCurrentHelpPage();
inline constexpr int kGeneralHelpTopic = 2111;

// Leaving a field of the data page: numbers and dates normalised, and a fiscal code or VAT
// number checked against its country ("Codice Fiscale errato", "Partita IVA errata").
void LeaveDataField(QString EInvoiceData::*field);

}  // namespace einvoice
