// The archive descriptor, its options reset and the derived field numbers, and the four
// master descriptors of the run.
#include "storage/archive_types.h"

#include <QFile>

#include "storage/element_list.h"
#include "storage/field_access.h"

namespace storage {

// Decodes record texts and looks after the archive descriptors: their creation, option defaults,
// derived field numbers and release. A record's text is either plain bytes or pieces in its room
// buffer, and the readers work on the pieces without joining them. Each descriptor owns an element
// store that points back to it, a link restored whenever the store is emptied. The article flag
// must be right before options or derived numbers are set, since it picks the values.
QString REC_254::text() const {
  if (shape_.pieces == 0) return core::DecodeAnsi(bytes_);
  const int size = PiecedTextSize(shape_, room);
  QString text(size, Qt::Uninitialized);
  DecodePiecedText(shape_, room, 0, size, text.data());
  return text;
}

// Decodes just the part asked for, with the limits of QString::mid: a start outside the text gives
// a null string, and a length beyond the end is cut.
QString REC_254::PiecedMid(qsizetype start, qsizetype length) const {
  const qsizetype size = PiecedTextSize(shape_, room);
  if (start < 0 || start > size) return {};
  // As an unsigned number a negative length is larger than any remainder, so it means up to the
  // end. With size 10 and start 4, a length of -1 becomes 6, while 3 stays 3.
  if (std::size_t(length) > std::size_t(size - start)) length = size - start;
  QString text(length, Qt::Uninitialized);
  DecodePiecedText(shape_, room, start, length, text.data());
  return text;
}

void REC_254::JoinPieces() const {
  // fromRawData does not copy, so bytes_ points into room and is good only while room stays alive
  // and unchanged. The shape is needed for the joining and is cleared afterwards, which sends
  // text() to the plain bytes.
  bytes_ = QByteArray::fromRawData(room, JoinPiecesInPlace(shape_, room));
  shape_ = {};
}

// The store needs the address of its archive, so a descriptor must not be moved to another address
// once built.
RecArchivio::RecArchivio() : store(std::make_unique<ElementStore>()) { store->archive = this; }

RecArchivio::~RecArchivio() {
  // Releases the elements while the descriptor is still whole, then closes the file if one was
  // opened.
  FreeElementList(this);
  if (file) file->close();
  // The lock slot of an open left behind is released by its guard.
}

// The article flag is set here from the kind because ResetSharedArchiveOptions reads it to choose
// its defaults.
std::unique_ptr<RecArchivio> StorageState::MakeMasterDescriptor(Tarchivio kind, const char* name) {
  auto a = std::make_unique<RecArchivio>();
  a->TipoArc7 = kind;
  a->NOME_ARCH7 = QString::fromLatin1(name);
  a->DAT.TipoArchArticoliOk = kind == AArticoli78;
  return a;
}

StorageState& S() { return core::StateOf<StorageState>(); }

PArchivio ArticlesArchive() {
  const StorageState& s = S();
  return s.StandInArticlesArchive != nullptr ? s.StandInArticlesArchive : s.ArticlesArchiveDescriptor.get();
}
PArchivio ClientsArchive() { return S().ClientsArchiveDescriptor.get(); }
PArchivio SuppliersArchive() { return S().SuppliersArchiveDescriptor.get(); }
PArchivio ContactsArchive() { return S().ContactsArchiveDescriptor.get(); }

void CreateBlankArchiveDescriptor(std::unique_ptr<RecArchivio>& archive) {
  // The previous descriptor is destroyed here, and any PArchivio still pointing to it becomes
  // invalid.
  archive = std::make_unique<RecArchivio>();
  // The kind must be known before the reset, which uses it for the search group and for the
  // article flag.
  archive->TipoArc7 = APersonale78;
  ResetArchiveOptions(archive.get());
  ClearFieldDescriptions(archive->DatiCampi);
}

void ClearFieldDescriptions(TINF_CAMPI& fields) {
  for (INF_CAMPI& f : fields) f = INF_CAMPI{};
}

// Reads the article flag and leaves it as it is, so the flag has to be set beforehand. Articles
// and the other archives differ in their default field numbers and checks.
void ResetSharedArchiveOptions(PArchivio a) {
  REC_DATILOC& d = a->DAT;
  const bool art = d.TipoArchArticoliOk;
  d.CAMPO_EL_CONTR = 1;
  d.NUMC_CODICE_AUT = art ? 1 : 8;
  d.LUNG_CODICE_AUT = 4;
  d.ggAvvisoScadenza = 7;
  d.NumCCodBarAuto = art ? 2 : 8;
  d.GestScadenzaOk = false;
  d.AggiornareCapOk = !art;
  d.ControllarePivaOk = !art;
  d.ControllareCFisOk = !art;
  d.ContrDuplInserOk = true;
  d.ContrDuplFinalOk = true;
  d.InserCodAutoOk = true;
  d.InsCodBarAutoOk = art;
  d.RicCodBarre_PesoOk = false;
  d.ContrDuplPivaCodFiscOk = !art;
  d.TP_ORDINA_AUTO = 0;
  // Both sort fields name the same field, which makes the sort key a single field: 3 for articles,
  // 1 for the rest.
  d.N1CAMPO_ORDINA = art ? 3 : 1;
  d.N2CAMPO_ORDINA = art ? 3 : 1;
  d.ORDINA_CRESCENTE_OK = true;
  d.UltimoCodBar = 21000000;
  d.PrecCodBar = 21000000;
  d.NumCodFornit = 1;
  d.PasCodFornit = 1;
  d.NumEsenzConai = 0;
  d.NumDescrDoc = 1;
  d.TpVisMessNote = 1;
  d.NomeFArchivio7.clear();
  d.NomeElemento1s.clear();
  d.NomeElementi2p.clear();
  for (QString& n : d.NomiPagInsAnag) n.clear();
  d.NumMagazzini = 0;
  d.ListaRicCodBarre_Peso.clear();
  d.ArchModifOk = false;
}

// Sets the shared options first and then the remaining ones, and also empties the recent searches
// of this kind's group.
void ResetArchiveOptions(PArchivio a) {
  ResetSharedArchiveOptions(a);
  REC_DATILOC& d = a->DAT;
  const bool art = d.TipoArchArticoliOk;
  d.NumElemRicerca = 3000;
  d.TpVisHelpIns = 1;
  d.TpGestCartInCampo = 0;
  d.GestColoreOk = true;
  d.VisCommTabAnaOk = true;
  d.RicSoloLettNumDefOk = true;
  d.RicSoloLettNumAttOk = true;
  d.SegnErrIndEmailOk = false;
  d.RicGruppiNeiDocOk = false;
  d.RicercaInversaOk = false;
  d.GestFotoOk = art;
  d.VisFotoInsOk = art;
  d.VisFotoRicOk = art;
  d.VisCatgRicOk = false;
  d.VisColrRicOk = false;
  d.VisArtcCompOk = false;
  d.NomeFEtichetteArc.clear();
  d.NomeFEtichetteDoc.clear();
  d.TpRicAttivo = 2;
  d.GestNomiPagInsAnagOk = true;
  d.ParGestireRicercaRapidaOk = false;
  d.ChiediTabRicRapidaOk = false;
  d.StrRicercaRapida.clear();
  d.CampoAggiuntivoStEstC.clear();
  d.StCampoAggEstContOk = false;
  d.TpAttivaCampi = 0;
  const int group = GetSearchGroupOfKind(a->TipoArc7);
  // Each group owns a consecutive run of texts: group 2 starts at twice kSearchTextsPerGroup and
  // ends just before three times that number.
  for (int i = 0; i < kSearchTextsPerGroup; ++i) S().RecentSearchTexts[group * kSearchTextsPerGroup + i].clear();
  d.VisPagInsAnagOk.fill(true);
  d.CreatoEC_Ok = false;
  // On leaving, the flag follows the kind alone, whatever it was on entry.
  d.TipoArchArticoliOk = a->TipoArc7 == AArticoli78;
  UpdateQuickSearchState(a);
}

namespace archive_types_detail {
// Predefined numbers of the derived fields by layout: client, supplier, article.
struct Derived {
  // A pointer to member lets one loop fill a different option from each row.
  int REC_DATILOC::*field;
  int client, supplier, article;
};
const Derived kDerived[] = {
    {&REC_DATILOC::iNcAttivo, 28, 23, 54},   {&REC_DATILOC::iNcEmail, 30, 25, 0},
    {&REC_DATILOC::iNcColSfo, 32, 27, 57},   {&REC_DATILOC::iNcColArt, 0, 0, 51},
    {&REC_DATILOC::iNcScadenza, 31, 26, 56}, {&REC_DATILOC::iNcCatRic, 36, 28, 58},
    {&REC_DATILOC::iNcCondPag, 37, 29, 0},   {&REC_DATILOC::iNcRegPnot, 0, 22, 0},
    {&REC_DATILOC::iNcRicRapd, 45, 35, 71},  {&REC_DATILOC::iNcTabPrz, 0, 0, 72},
};
}  // namespace archive_types_detail

// Translates predefined numbers into this archive's own field numbers, so it has to run again
// whenever the correspondence or the layout changes.
void SetDerivedFieldNumbers(PArchivio a) {
  using archive_types_detail::kDerived;
  const int layout = GetEffectiveArchiveType(a);
  REC_DATILOC& d = a->DAT;
  for (const auto& row : kDerived) {
    const int p = layout == 0 ? row.article : layout == 1 ? row.client : row.supplier;
    // A 0 in the table means that the layout has no such field; iNcEmail is thus 0 for articles,
    // without a lookup.
    d.*row.field = p > 0 ? GetPredefinedFieldNumber(a, p) : 0;
  }
  // These three keep the predefined number itself, unlike the iNc members, which hold the
  // archive's field number.
  d.NcNote = layout == 0 ? 55 : layout == 1 ? 29 : 24;
  d.NcIncPag = layout == 0 ? 0 : layout == 1 ? 40 : 30;
  d.NcPrcCrt = layout == 0 ? 64 : layout == 1 ? 42 : 32;
  // Relies on iNcRicRapd from the loop above, and the quick search state below relies on this
  // result in turn.
  d.EsisteCampoRicercaRapidaOk = IsFieldNumberValid(d.iNcRicRapd, a->Arita);
  UpdateQuickSearchState(a);
}

// Quick search needs both the field and the user's setting, so this must be called after either of
// them changes.
void UpdateQuickSearchState(PArchivio a) {
  a->DAT.GestRicercaRapidaOk = a->DAT.EsisteCampoRicercaRapidaOk && a->DAT.ParGestireRicercaRapidaOk;
}

// A contacts archive has no layout of its own: it counts as 0 when flagged as articles and as 1,
// clients, otherwise. The other kinds return their own number.
int GetEffectiveArchiveType(PArchivio a) {
  if (a->TipoArc7 == APersonale78) return a->DAT.TipoArchArticoliOk ? 0 : 1;
  return a->TipoArc7;
}

// For the articles kind the stored value does not matter; for the others exactly 1 means articles.
bool IsArticleTypeValue(int storedValue, int kind) { return kind == AArticoli78 || storedValue == 1; }

bool IsArticleTypeArchive(PArchivio a) {
  return a != nullptr && (a->TipoArc7 == AArticoli78 || a->DAT.TipoArchArticoliOk);
}

int GetSearchGroupOfKind(int kind) {
  switch (kind) {
    case AArticoli78: return 0;
    case AClienti7: return 1;
    case APersonale78: return 3;
    default: return 2;
  }
}

void FreeElementList(PArchivio a) {
  if (a == nullptr) return;
  // These pointers are cleared before the store is emptied, so they cannot be left pointing at
  // released elements.
  a->PE = nullptr;
  a->PElemtr = nullptr;
  *a->store = ElementStore{};
  // The fresh contents carry no owner, so the link back to the archive is set again.
  a->store->archive = a;
}

// A master that has not been created gives a null pointer, which FreeElementList ignores.
void FreeAllMasterArchives() {
  FreeElementList(ArticlesArchive());
  FreeElementList(ClientsArchive());
  FreeElementList(SuppliersArchive());
  FreeElementList(ContactsArchive());
}

int GetArchiveLockId(PArchivio a) {
  switch (a->TipoArc7) {
    case AArticoli78: return core::ArticlesLockSlot;
    case AClienti7: return core::ClientsLockSlot;
    case APersonale78: return core::ContactsLockSlot;
    default: return core::SuppliersLockSlot;
  }
}

}  // namespace storage
