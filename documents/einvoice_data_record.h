#pragma once
// The e-invoice data of a document as values: the controls of the FatturaPA form's "Dati" page,
// named as the form names them, with the values an empty data text loads, and the page's grids.
// The e-invoice subsystem keeps the working copy and its stored text; the readers of received
// files fill one from the file.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace documents {

// One grid of the page. `rows` are the grid's data rows (row 0 of the grid holds the titles),
// each with `columns` cells.
struct EInvoiceTable {
  int columns = 1;
  QList<QStringList> rows;
  // Blank grids of `dataRows` rows.
  void clear(int dataRows) { rows = QList<QStringList>(dataRows, QStringList(columns, QString())); }
  // row from 0; empty outside the grid
  QString cell(int row, int column) const {
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size()) return {};
    return rows[row][column];
  }
};

// The data rows a grid of the page has at least (3 grid rows with the titles).
inline constexpr int kEInvoiceTableMinRows = 2;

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

  // The grids with their columns, each with kEInvoiceTableMinRows blank data rows.
  EInvoiceData() {
    const std::pair<EInvoiceTable EInvoiceData::*, int> columns[] = {
        {&EInvoiceData::StringGrid_212, 7},    {&EInvoiceData::StringGrid_213, 7},  {&EInvoiceData::StringGrid_214, 7},
        {&EInvoiceData::StringGrid_215, 7},    {&EInvoiceData::StringGrid_216, 7},  {&EInvoiceData::StringGrid_217, 1},
        {&EInvoiceData::StringGrid_218, 3},    {&EInvoiceData::StringGrid_242, 22}, {&EInvoiceData::StringGrid_25, 5},
        {&EInvoiceData::StringGrid_Causale, 1}};
    for (const auto& [grid, count] : columns) {
      (this->*grid).columns = count;
      (this->*grid).clear(kEInvoiceTableMinRows);
    }
  }
  bool RadioButton_Prv6() const { return !RadioButton_UPA6; }
};

}  // namespace documents
