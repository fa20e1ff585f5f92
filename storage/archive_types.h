#pragma once
// The master archive in memory: its kind, the field descriptions (schema), the options, the
// map of predefined field numbers and the doubly linked list of its elements, one ELEM per
// stored record. Every archive routine takes the descriptor (PArchivio) as its first argument.
#include <QString>
#include <array>
#include <memory>

#include "core/ansi_codec.h"
#include "core/lock_slots.h"
#include "core/state.h"
#include "storage/record_layout.h"

class QFile;

namespace storage {

// Kind of an archive; 3, 4 and 5 only select groups of the three main archives.
enum Tarchivio : quint8 {
  AArticoli78 = 0,
  AClienti7 = 1,
  AFornitori7 = 2,
  AArtCli7 = 3,
  AArtCliFor7 = 4,
  AArtFor7 = 5,
  APersonale78 = 6,
};

constexpr int kMaxFields = 240;           // fields are numbered 1..240; slot 0 holds none
constexpr int kPredefinedSlots = 180;     // predefined numbers 1..179, slot 180 always empty
constexpr int kRecordTextLength = 2040;   // a new blank record text
constexpr int kSearchTextsPerGroup = 37;  // recent search texts kept per archive group

// One field of the schema.
struct INF_CAMPI {
  QString NomeCampo;         // "#" when the schema holds a blank name
  int InizioCampo = 0;       // first character inside the record text, from 1
  int LunghCampo = 0;        // length in characters
  int NUMOK = 0;             // 0 text, 1 number, 2 date
  int ARRNM = 0;             // number format code, or case rule 1..6 for texts
  QString LHELP;             // help text
  QString LFORM;             // field formula; empty when none
  QString NFINF;             // information file name
  QString NFTAB;             // value table name (file NFTAB + ".tab" in the archives folder)
  int MODIF = 0;             // edit mode in the entry form
  bool EsisteTabOk = false;  // the value table file exists
  std::array<bool, 2> CampoAttivoOk_0Ana1Ric_Def{true, true};  // schema: [0] entry, [1] search
  std::array<bool, 2> CampoAttivoOk_0Ana1Ric_Att{true, true};  // shown now on this station
  int TpInfo = 0;                                              // kind of attached information
  int Colore = 0;                                              // caption colour 0x00BBGGRR
  int NumPgVis = 0;                                            // page of the entry form 0..5
  std::array<int, 2> CorrDaNumAAtt12_0Ana1Ric{};               // position among the active fields, 0 = none
  std::array<int, 2> CorrDaAttANum21_0Ana1Ric{};               // in slot k: the field shown at position k
};

using TINF_CAMPI = std::array<INF_CAMPI, kMaxFields + 1>;

// The whole master record: every field at its fixed start and length. Kept as the record
// file holds it (Windows-1252, one byte a character): half the memory of the decoded text and
// nothing to decode at load; a field is decoded when it is read.
struct REC_254 {
  // A loaded text lies in the element's room in its list's text blocks (the bytes refer to it
  // without owning it); a reload writes the new text there. A text set in memory is owned.
  // A first load leaves each text in the pieces its record was read in: the reads below take
  // it from them as it lies, and only a reader of the bytes as one run joins them, once.
  char* room = nullptr;
  int roomCapacity = 0;

  // The text's bytes as one run (a pieced text is joined where it lies first).
  const QByteArray& bytes() const {
    if (shape_.pieces != 0) JoinPieces();
    return bytes_;
  }
  QString text() const;
  // A character outside the code page becomes "?", as the record file would store it.
  void setText(const QString& text) {
    bytes_ = core::EncodeAnsi(text);
    shape_ = {};
  }
  qsizetype size() const { return shape_.pieces != 0 ? PiecedTextSize(shape_, room) : bytes_.size(); }
  // The characters of text().mid(start, length), decoded from the bytes alone.
  QString mid(qsizetype start, qsizetype length) const {
    if (shape_.pieces != 0) return PiecedMid(start, length);
    const qsizetype size = bytes_.size();
    if (start < 0 || start > size) return {};
    if (std::size_t(length) > std::size_t(size - start)) length = size - start;
    return core::DecodeAnsi(bytes_.constData() + start, length);
  }
  // The text := the first `size` bytes of the room (a text written into it).
  void setRoomText(int size) {
    bytes_ = QByteArray::fromRawData(room, size);
    shape_ = {};
  }
  // The text := the pieces of `shape` lying from the room on, as its record was read.
  void setPiecedRoomText(PieceShape shape) {
    bytes_ = QByteArray();
    shape_ = shape;
  }

 private:
  void JoinPieces() const;
  QString PiecedMid(qsizetype start, qsizetype length) const;
  // Once joined, the text stays where it lies: a view of its bytes is never moved after.
  mutable QByteArray bytes_;
  mutable PieceShape shape_;  // pieces > 0: the text still lies in its pieces from `room` on
};

struct ElementStore;

// One master record in memory. Lifetime: an element stays valid until its archive's elements
// are freed (FreeElementList: company switch, end of the run). A reload gives each code still
// stored the same element with the new text, and an element that leaves the list (removed, or
// no longer in the file at a reload) stays readable with its last text, so a pointer kept on a
// document line, in a search result or in the form never dangles.
struct ELEM {
  bool ValidoGrdPrec = false;  // shown in the grid under the previous filter
  bool ValidoGrd = false;      // shown in the grid under the current filter
  bool ValidoSel = false;      // selected
  bool Duplicato2Ok = false;   // marked by duplicate listings
  int NumPrecRic = 0;          // search work number
  int CodiceInt = 0;           // internal code, unique in the archive (change it with SetElementCode)
  int NUM_REC = 0;             // 0-based position of the record in the record file
  REC_254 STR_ELEM;            // the record text
  ELEM* Psucc = nullptr;       // next element
  ELEM* Pprec = nullptr;       // previous element
  int NREC_FILE1 = 0;
  int NREC_FILE2 = 0;
  double VALORE_CAMPO = 0;
  double QtaAtt = 0;
  double TotQta = 0;
  double TotCst = 0;
  double NumCodAuto = -1;  // cached automatic number; -1 = compute again
  double QtaCar = 0;
  double ValCar = 0;
  double QtaVnd = 0;
  double ValVnd = 0;
  int DtPrimVd = 0;
  int DtUltmVd = 0;
  ElementStore* owner = nullptr;  // the list that holds the element; nil once it left the list
};

using PuntElem = ELEM*;

// Options of an archive: shared file ".DAT", local file "_m.Dat", and values derived at load.
struct REC_DATILOC {
  int CAMPO_EL_CONTR = 1;
  int NUMC_CODICE_AUT = 8;
  int LUNG_CODICE_AUT = 4;
  int ggAvvisoScadenza = 7;
  int NumElemRicerca = 3000;
  int TpVisHelpIns = 1;
  int NumCCodBarAuto = 8;
  int TpGestCartInCampo = 0;
  bool GestScadenzaOk = false;
  bool GestColoreOk = true;
  bool VisCommTabAnaOk = true;
  bool RicSoloLettNumAttOk = true;
  bool RicSoloLettNumDefOk = true;
  bool AggiornareCapOk = true;
  bool ControllarePivaOk = true;
  bool ControllareCFisOk = true;
  bool SegnErrIndEmailOk = false;
  bool ContrDuplInserOk = true;
  bool ContrDuplFinalOk = true;
  bool InserCodAutoOk = true;
  bool InsCodBarAutoOk = false;
  bool RicCodBarre_PesoOk = false;
  bool RicGruppiNeiDocOk = false;
  bool ContrDuplPivaCodFiscOk = true;
  bool RicercaInversaOk = false;
  bool GestFotoOk = false;
  bool VisFotoInsOk = false;
  bool VisFotoRicOk = false;
  bool VisCatgRicOk = false;
  bool VisColrRicOk = false;
  bool VisArtcCompOk = false;
  int TP_ORDINA_AUTO = 0;
  int N1CAMPO_ORDINA = 1;
  int N2CAMPO_ORDINA = 1;
  bool ORDINA_CRESCENTE_OK = true;
  std::array<int, kPredefinedSlots + 1> CorrCampiDef3{};  // [p] = archive field of predefined p
  bool ArchModifOk = false;                               // set by every append and rewrite of a record
  QString NomeFEtichetteArc;
  QString NomeFEtichetteDoc;
  double UltimoCodBar = 21000000;
  double PrecCodBar = 21000000;
  int NumCodFornit = 1;
  int PasCodFornit = 1;
  int TpRicAttivo = 2;
  int NumEsenzConai = 0;
  int NumDescrDoc = 1;
  int TpVisMessNote = 1;
  QString NomeFArchivio7;                 // display name of the archive
  QString NomeElemento1s;                 // name of one element
  QString NomeElementi2p;                 // name of the elements
  std::array<QString, 6> NomiPagInsAnag;  // [1..5]
  bool GestNomiPagInsAnagOk = true;
  bool CreatoEC_Ok = false;
  std::array<bool, 6> VisPagInsAnagOk{true, true, true, true, true, true};  // [1..5]
  int iNcCondPag = 0;
  int iNcAttivo = 0;
  int iNcEmail = 0;
  int iNcColSfo = 0;
  int iNcColArt = 0;
  int iNcScadenza = 0;
  int iNcCatRic = 0;
  int iNcRegPnot = 0;
  int iNcRicRapd = 0;
  int iNcTabPrz = 0;
  int NcNote = 0;
  int NcPrcCrt = 0;
  int NcIncPag = 0;
  bool EsisteCampoRicercaRapidaOk = false;
  bool GestRicercaRapidaOk = false;
  bool ParGestireRicercaRapidaOk = false;
  bool ChiediTabRicRapidaOk = false;
  int MaskNumPrecRic = 0;
  int NumMagazzini = 0;
  QString StrRicercaRapida;
  bool TipoArchArticoliOk = false;
  QString CampoAggiuntivoStEstC;
  QString ListaRicCodBarre_Peso;
  bool StCampoAggEstContOk = false;
  int TpAttivaCampi = 0;
};

// The archive descriptor. Not copyable: it owns its elements and, while open, its record file.
struct RecArchivio {
  RecArchivio();
  ~RecArchivio();
  RecArchivio(const RecArchivio&) = delete;
  RecArchivio& operator=(const RecArchivio&) = delete;

  Tarchivio TipoArc7 = APersonale78;
  int NUMARCH = 0;                                          // archive number 1..999
  PuntElem PE = nullptr;                                    // first element; change the list only through its routines
  int Arita = 0;                                            // field count 0..240
  std::array<int, 2> AritaAtt2_0Ana1Ric{};                  // active fields: [0] entry form, [1] search list
  int TP_ARC = 0;                                           // record class of the record file
  QString NOME_ARCH7;                                       // file base name ("ARTICOLI", "CLIENTI", ...)
  TINF_CAMPI DatiCampi;                                     // field descriptions, [1..Arita]
  int MAX_NUMCOD_EL = 0;                                    // highest code known; <= 0 = compute again
  int NUM_EL_ARCH = 0;                                      // elements counted by load and code assignment
  int NUM_APRI = 0;                                         // nesting count of opens of the record file
  REC_DATILOC DAT;                                          // options
  std::array<QString, kPredefinedSlots + 1> NomeCampiDef3;  // [1..180] default names
  PuntElem PElemtr = nullptr;                               // current element

  std::unique_ptr<ElementStore> store;  // the list's bookkeeping: last element, count, code index
  std::unique_ptr<QFile> file;          // the record file while NUM_APRI > 0
  core::LockSlotGuard lock;             // the lock slot taken by the outermost open
};

using PArchivio = RecArchivio*;

// Flags and names kept by the engine for the whole run.
struct StorageState {
  std::unique_ptr<RecArchivio> ArticlesArchiveDescriptor = MakeMasterDescriptor(AArticoli78, "ARTICOLI");
  std::unique_ptr<RecArchivio> ClientsArchiveDescriptor = MakeMasterDescriptor(AClienti7, "CLIENTI");
  std::unique_ptr<RecArchivio> SuppliersArchiveDescriptor = MakeMasterDescriptor(AFornitori7, "FORNITOR");
  std::unique_ptr<RecArchivio> ContactsArchiveDescriptor = MakeMasterDescriptor(APersonale78, "CONTATTI");
  QString ContactsArchiveName = QStringLiteral("CONTATTI");
  std::array<QString, 4 * kSearchTextsPerGroup> RecentSearchTexts;
  int BlankRecordSaveCount = 0;  // blank record texts saved in this run, all archives
  bool LargeArticlesArchive = false;
  int CostFieldsVisibility = 1;  // 1 decide at next load, 0 shown, 2 hidden
  int UnitCaseRule = 0;
  // The archive of articles that ArticlesArchive() gives while another one is placed into a
  // document (owned elsewhere); set only by ArticlesArchiveStandIn, nil otherwise.
  RecArchivio* StandInArticlesArchive = nullptr;

  static std::unique_ptr<RecArchivio> MakeMasterDescriptor(Tarchivio kind, const char* name);
};

StorageState& S();

// The four descriptors of the run (the articles archive, or the archive standing in for it).
PArchivio ArticlesArchive();
PArchivio ClientsArchive();
PArchivio SuppliersArchive();
PArchivio ContactsArchive();

// A new descriptor of kind 6, number 0, no name, no elements, options reset, fields cleared.
void CreateBlankArchiveDescriptor(std::unique_ptr<RecArchivio>& archive);
// Every one of the 241 slots back to an empty field shown in both views.
void ClearFieldDescriptions(TINF_CAMPI& fields);
// The options of the shared file to their reset values.
void ResetSharedArchiveOptions(PArchivio archive);
// Every option to its reset value; TipoArchArticoliOk from the kind.
void ResetArchiveOptions(PArchivio archive);
// The iNc... and Nc... options from the predefined map.
void SetDerivedFieldNumbers(PArchivio archive);
// GestRicercaRapidaOk := EsisteCampoRicercaRapidaOk and ParGestireRicercaRapidaOk.
void UpdateQuickSearchState(PArchivio archive);
// 0 article layout, 1 client layout, otherwise the kind (supplier layout).
int GetEffectiveArchiveType(PArchivio archive);
// The stored form of TipoArchArticoliOk read back: kind 0 always, else stored value 1.
bool IsArticleTypeValue(int storedValue, int kind);
// Group of recent search texts: 0 articles, 1 clients, 3 kind 6, 2 any other.
int GetSearchGroupOfKind(int kind);
// Disposes of every element, also those that left the list; PE and PElemtr become nil. Only
// where no element pointer is kept any more (a company switch, the end of the run).
void FreeElementList(PArchivio archive);
void FreeAllMasterArchives();
// The lock slot of the archive: 53 articles, 51 clients, 58 kind 6, 52 any other.
int GetArchiveLockId(PArchivio archive);
// The archive is of article type (kind 0 or TipoArchArticoliOk).
bool IsArticleTypeArchive(PArchivio archive);

}  // namespace storage
