#pragma once
// The pages of "Stampa documento" built in their own files, each added to the window by one
// line: the two "Dati Esporta" pages of the export parameters and the "Filconad/EDI" page.
class QWidget;

namespace posting {

class TFormFattSt;

// "Dati Esporta" of the accounting text format: company code, VAT, series and account codes.
QWidget* MakeExportDataPage(TFormFattSt& form);
// "Dati Esporta" of the accounting rows format: the fields and the header's additional data.
QWidget* MakeDatevDataPage(TFormFattSt& form);

// "Filconad/EDI": the chain's file of the document and its parameters.
QWidget* MakeFilconadPage(TFormFattSt& form);
// The buttons and captions of the page from the parameters and the file present.
void RefreshFilconadPage(QWidget* page);
// The page in editing mode ("Consenti la modifica dei parametri" ticked).
void StartFilconadEditing(QWidget* page);
// "Email" / "Invio mail": the chain's file of the selected document to its recipient.
void MailFilconadFile(TFormFattSt& form);

}  // namespace posting
