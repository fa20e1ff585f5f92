#pragma once
// The records of a commercial document as the whole program shares them: the header
// (Rec_TestFatt2v), a line (Rec_DettFatt2v), the key records, the file forms of header and
// line, the in-memory line node (ARTC) and a saved document context (RecParamDocAus).
// Their packed forms on disk are in header_packing.h and line_packing.h.
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>

namespace storage {
struct ELEM;  // a master-archive element (the article a line was looked up in)
}

namespace documents {

// "No record" in every record-number field of the document files.
inline constexpr qint32 kNoRecord = 99999999;
// As a party code: no party is to be looked for.
inline constexpr qint32 kNoPartyLookup = 9999993;

// An array indexed from 1, as the documented fields are (TOTALI_IMP[1..4], DOMANDE3[1..33]).
template <class T, int N>
struct Array1 {
  std::array<T, N> v{};
  T& operator[](int i) {
    Q_ASSERT(i >= 1 && i <= N);
    return v[std::size_t(i - 1)];
  }
  const T& operator[](int i) const {
    Q_ASSERT(i >= 1 && i <= N);
    return v[std::size_t(i - 1)];
  }
  static constexpr int size() { return N; }
  auto begin() { return v.begin(); }
  auto end() { return v.end(); }
  auto begin() const { return v.begin(); }
  auto end() const { return v.end(); }
  bool operator==(const Array1&) const = default;
};

inline constexpr int kHeaderQuestions = 33;

// The document header.
struct Rec_TestFatt2v {
  qint32 NumDoc = 0;
  qint32 NUM_FATT = 0;
  qint32 CodCli1 = 0, CodCli2 = 0, CodCli3 = 0;  // 16 bits on disk
  qint32 SCONTO2PERC = 0, SCONTO3PERC = 0;       // 16 bits on disk
  qint32 NOMECLIFATT = 0;
  qint32 COPASC9 = 0;
  qint32 Listino = 0;  // 16 bits on disk
  quint16 DGG = 0, DMM = 0, DAA = 0;
  quint16 IncG = 0, IncM = 0, IncA = 0;
  double ImpIncasso = 0;
  double ScontoForf3 = 0;  // Single on disk
  double SPEBOLLI = 0;
  double SPEVARIE = 0;
  double TrasportoDoc = 0;
  double ScontoPerc1 = 0;  // Single on disk
  double TOT_NON_SOGG = 0;
  double TotaleRitAcc = 0;
  float IVAVARIE = 0;
  float IVATRASP = 0;
  double TOT_IMPONIBILE = 0;
  double TOT_IMPOSTA = 0;
  double TOT_SCONTOF = 0;
  double TOT_FATTURA = 0;
  double TotaleMerce = 0;
  double TotaleContrb = 0;
  float PercRitAcc = 0;
  float PercContrb3 = 0;
  double TotalePeso = 0;
  float TotTrasportoDoc = 0;  // Double on disk
  double TotaleAcconti = 0;
  float IvaContrb3 = 0;
  Array1<double, 4> TOTALI_IMP;
  Array1<double, 4> ALQ_IVA;
  bool NuovoCli = false;
  quint8 StampatoDoc3 = 0;
  bool TrasfIncass = false;
  quint8 ScaricatoMag = 0;
  bool NotaCreditoOk = false;
  quint8 TipoDocForn2 = 0;
  quint8 TpContributi_123 = 0;
  quint8 NumUtenteIns5 = 0;
  quint8 NumUtenteMod5 = 0;
  quint8 RgG = 0, RgM = 0;
  quint8 CpG = 0, CpM = 0;
  quint16 RgA = 0;
  quint16 CpA = 0;
  quint8 TpIvaPerCassa = 0;
  bool FE_SemplificataOk = false;
  quint8 TpBloccaTot = 0;
  bool FatturaPaOk = false;
  bool SplitPaymentOk = false;
  bool BloccaScadOk = false;
  quint16 TipoLavDoc = 0;
  quint16 NumFaseDoc = 0;
  bool FaseDocFineOk = false;
  QString DestFattNom1, DestFattNom2;
  QString DestMercNom;
  QString DestFattInd, DestFattCit;
  QString DestMercInd, DestMercCit;
  QString TipoIncasso;
  QString Prov, Cap, Zona;
  QString NomeDoc;
  QString ALFN_FATT2;
  QString PartitaIva, CodiceFisc;
  QString sRegPnotaDoc;
  QString sScadDoc;
  QString nf_Xml;
  Array1<QString, kHeaderQuestions> DOMANDE3;
  Array1<QString, kHeaderQuestions> RISPOSTE3;
  QString sFattutaPa;
  QString sDati_SdI;
  qint32 LungStrDoc = 0;
  double TotaleOmaggio = 0;
  double ScontoPercAgg = 0;  // Single on disk
  Array1<float, 4> ArrotVentIva;
  float ArrotTotDoc = 0;
  float PercEsenzCONAI = 0;
  float TotLordoCONAI = 0;
  float PercImpRit = 0;
  quint8 StatoFE = 0;

  bool operator==(const Rec_TestFatt2v&) const = default;
};

// The header as written to the header file.
struct FileRec_TestFatt2v {
  Rec_TestFatt2v REC;
  qint32 NumDoc = 0;
  char Stato2 = 'A';  // 'N' written, 'A' empty or cancelled
  bool operator==(const FileRec_TestFatt2v&) const = default;
};

// The six additional columns of a line.
using TColAggDoc = Array1<QString, 6>;

// A line's CONAI as the totals last took it from its article: the contribution per weight unit
// (the node's SpVarie3), the unit weight (Peso3) and the material class (Tp). Kept with the line,
// so a saved document keeps its materials once its article is deleted or recoded; `kept` is
// false for a line that keeps none (a line of an older file, a line not yet totalled).
struct LineConai {
  bool kept = false;
  double amount = 0;
  double unitWeight = 0;
  qint32 materialClass = 0;
  bool operator==(const LineConai&) const = default;
};

// A document line.
struct Rec_DettFatt2v {
  QString CODART;
  QString DSCR;
  QString UM3;
  TColAggDoc ColAgg;
  double QTA1 = 0;
  double Ncolli = 0;
  double PRZ = 0;
  double CstUlt = 0;
  double IVA3 = 0;
  double SC1 = 0;
  qint32 SC2 = 0, SC_3 = 0;
  qint32 CodProd1 = 0, CodProd2 = 0, CodProd3 = 0, CodProd0 = 0;
  qint32 nRecDbase = 0;
  double Numero = 0;
  double Larghezza = 0;
  double Altezza3 = 0;
  double Profondita = 0;
  LineConai Conai;
  bool operator==(const Rec_DettFatt2v&) const = default;
};

// A line as written to the line file.
struct FileRec_DettFatt2v {
  qint32 NREC_SUCC = kNoRecord;
  qint32 NumDoc = 0;
  char Stato3 = 'N';
  Rec_DettFatt2v REC_F;
  bool operator==(const FileRec_DettFatt2v&) const = default;
};

// Where the header and the first line of a document lie.
struct KEY_TESTFATT {
  qint32 NUMRECTEST = kNoRecord;
  qint32 NUMRECDETT3 = kNoRecord;
  qint32 NOMECLIFATT = -1;
  bool operator==(const KEY_TESTFATT&) const = default;
};

// The key record of one internal number (50 bytes on disk).
struct FILEKEY_TESTFATT2f {
  qint32 NumDocu = 0;
  qint32 NumFatt = 0;
  qint32 DataDoc = 0;
  quint8 StampatoDoc3 = 0;
  bool TrasfIncass = false;
  quint8 ScaricatoMag = 0;
  char STATO1 = 'A';  // 'N' live; 'A' (and 'V') not live
  KEY_TESTFATT REC;
  QString Filler = QString(21, QLatin1Char(' '));
  bool operator==(const FILEKEY_TESTFATT2f&) const = default;
};

// True for a live state character: 'A' and 'V' are not live.
inline bool IsLiveState(char state) { return state != 'A' && state != 'V'; }

// One node of the doubly linked list of document lines, owned by the list it is in.
struct ARTC {
  Rec_DettFatt2v REC;
  // The line's article, found once and cached here by GetLineArticle; a memo, not part of the
  // line, so reading it through a const line may fill it.
  mutable storage::ELEM* PArtc3 = nullptr;
  ARTC* Pasucc = nullptr;
  ARTC* Paprec = nullptr;
  bool ArtcRaggrOk = false;
  double Importo3 = 0;
  double Peso3 = 0;
  double SpVarie3 = 0;
  double QtaReale = 0;
  qint32 ecAnno = 0;
  qint32 ecNdoc = 0;
  qint32 Tp = 0;
  QString Note_FE;
};

// A saved document context: kind, year, series, internal number and, in the full form,
// copies of header and key.
struct RecParamDocAus {
  qint32 Tp12345 = 0;
  qint32 AnnoDoc = 0;
  qint32 NumBoll = 0;
  qint32 NumDoc = 0;
  FileRec_TestFatt2v LetRec_TestFatt_Aus;
  FILEKEY_TESTFATT2f LETKEY_TESTFATT_Aus;
};

}  // namespace documents
