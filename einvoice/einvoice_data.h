#pragma once
// The e-invoice data of a document: the values of the FatturaPA form's "Dati" page, kept in
// the header's text `sFattutaPa` as 111 "~"-ended fields (the first the version tag "$1"),
// and the "Dati SdI" page kept in `sDati_SdI`. The page is the working copy of one document
// at a time; the form binds its controls to it, so everything here runs without a display.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/state.h"

namespace einvoice {

// One grid of the page. `rows` are the grid's data rows (row 0 of the grid holds the titles),
// each with `columns` cells.
struct EInvoiceTable {
  int columns = 1;
  QList<QStringList> rows;
  // Blank grids of `dataRows` rows.
  void clear(int dataRows);
  QString cell(int row, int column) const;  // row from 0; empty outside the grid
};

// The page's controls, named as the form names them, with the values an empty data text loads.
struct EInvoiceData {
  QString Ed_IT6 = QStringLiteral("IT");
  bool CheckBox_Fis6 = false;
  QString Ed_TitOnor6, Ed_NumEori6, Ed_CodUf1, Ed_NumInvio1, Ed_ProgrFile1;
  int Cb_EsCas4 = 0, Cb_EsigIva5 = 0, Cb_CasPag4 = 0, Cb_TipDoc4 = 0;
  int Cb_TipoPag6 = 1;  // "TP02   pagamento completo"
  int Cb_TipRit4 = 0, Cb_TpCas4 = 0;
  QString Cbt_Divisa4 = QStringLiteral("EUR");
  QString Cbt_TipCod5;
  bool CheckBox_CodArt5 = false;
  int Cb_CondPag6 = 4;  // "MP05   bonifico"
  bool CheckBox_Art73 = false, CheckBox_BolVirt = false, CheckBox_2110 = false, CheckBox_2111 = false;
  bool CheckBox_212 = false, CheckBox_213 = false, CheckBox_214 = false, CheckBox_215 = false;
  bool CheckBox_216 = false, CheckBox_217 = false, CheckBox_218 = false, CheckBox_219 = false;
  bool CheckBox_2191 = false, CheckBox_21912 = false, CheckBox_24 = false, CheckBox_FisV = false;
  QString Ed_RifAmm4, Ed_21161, Ed_21162, Ed_Rif_22115, Ed_Causale, Ed_2110, Ed_21111, Ed_21112;
  QString Ed_21910, Ed_21911;
  QString Ed_219121, Ed_219122, Ed_219123, Ed_219124, Ed_219125, Ed_219126;
  QString Ed_21913d, Ed_21913m, Ed_21913o, Ed_21914;
  QString Ed_2192, Ed_2193, Ed_2194, Ed_2195, Ed_2196, Ed_2197, Ed_2198;
  QString Ed_2199d, Ed_2199m, Ed_2199o;
  QString Ed_CodFiscV, Ed_CognV, Ed_EoriV, Ed_ITV, Ed_NomeV, Ed_PivaV, Ed_RagSocV, Ed_TitV;
  EInvoiceTable StringGrid_212, StringGrid_213, StringGrid_214, StringGrid_215, StringGrid_216;
  EInvoiceTable StringGrid_217, StringGrid_218, StringGrid_242, StringGrid_25;
  bool CheckBox_25 = false;
  EInvoiceTable StringGrid_Causale;
  QString Ed_Rif_126, Ed_PecCl1;
  bool RadioButton_UPA6 = true;  // "Fattura verso PA"; RadioButton_Prv6 is its opposite
  QString Ed_15111_IdP, Ed_15112_Iva, Ed_1512_CodFisc, Ed_15131_Den, Ed_15132_Nome, Ed_15133_Cogn;
  QString Ed_15134_Tit, Ed_15135_Eori;
  bool CheckBox_15Fis = false, CheckBox_151 = false;
  int RadioGroup_16 = 0;
  bool CheckBox_143_StabOrg = false;
  QString Ed_1431_Ind, Ed_1433_Cap, Ed_1434_Cit, Ed_1435_Prov, Ed_1436_Naz;
  bool CheckBox_144_RapprIt = false;
  QString Ed_14411_IdP, Ed_14412_Iva, Ed_1442_RagSoc, Ed_1443_Nome, Ed_1444_Cogn;
  bool CheckBox_Autofat = false;

  EInvoiceData();  // the grids with their columns, each with 2 blank data rows
  bool RadioButton_Prv6() const { return !RadioButton_UPA6; }
};

// The "Dati SdI" page: Edit1 to Edit10 ("Tipo fattura" ... "Data consegna") and the state.
struct SdiPage {
  QStringList edits = QStringList(10, QString());
  int ComboBox_StatoFE = 0;
};

// The page of the FatturaPA form: the working copy of the current document's e-invoice data.
struct EInvoicePageState {
  EInvoiceData Data;
  SdiPage Sdi;
  int SpinEdit_Inv = 0;           // the send counter of the file progressive
  bool recipientMissing = false;  // the party was not found while the page was prepared
  QString CheckBox_218Caption = QStringLiteral("Dati DdT");
};
EInvoicePageState& EInvoicePage();

// The number of fields of the data text, the version tag included.
inline constexpr int kEInvoiceDataFieldCount = 111;

// The text of the page as stored in `sFattutaPa` (rulesLevel decides field 37).
QString EInvoiceDataText(const EInvoiceData& data, int rulesLevel);
// Reads a data text into a page. numericError tells whether an index field was no number;
// wrongVersion whether the tag was neither empty nor "$1".
struct EInvoiceDataRead {
  EInvoiceData data;
  bool numericError = false;
  bool wrongVersion = false;
};
EInvoiceDataRead ReadEInvoiceDataText(const QString& text, int rulesLevel);
// "Dati DdT", "Dati DdT (1 riga)", "Dati DdT (k righe)": k the last row with a number or date.
QString DeliveryNotesCaption(const EInvoiceTable& grid);

// The system's routines on the page of EInvoicePage(), at the current rules level.
void LoadDocumentEInvoiceData(const QString& text);  // messages for a wrong tag or numbers
void WriteDocumentEInvoiceData(QString& text);
// Prepares the current header for a copied, transferred or new document (the page is left as it is).
void ResetDocumentEInvoiceData(bool all);
// "ParDocXml9.dat": the page as the one line of the file (fields that must not become
// defaults blanked first); true when written. Loading reads its first line, or an empty text.
bool SaveEInvoiceDataDefaults(const QString& fileName);
void LoadEInvoiceDataDefaults(const QString& fileName);
// The recipient's kind as the page holds it now, which is what a file written from it says.
struct RecipientKind {
  bool naturalPerson = false;
  bool publicAdministration = true;
};
RecipientKind PageRecipientKind();
// The natural-person and PA choices stored in the current header's data. The page is left as
// it is: while the window is open it holds what the user typed, and only closing the window
// carries it into the header.
bool IsRecipientNaturalPerson();
void GetRecipientKind(bool& naturalPerson, bool& publicAdministration);

// The "Dati SdI" page from and to `sDati_SdI` and `StatoFE`.
void LoadSdiDataIntoForm(const QString& text);
void WriteSdiDataFromForm(QString& text);
void ClearSdiDataFields();

}  // namespace einvoice
