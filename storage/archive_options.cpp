// The shared and the local option files of an archive, described once as tables of lines that
// drive both the load and the save.
#include "storage/archive_options.h"

#include "core/globals.h"
#include "core/text_utils.h"
#include "storage/archive_names.h"
#include "storage/archive_paths.h"
#include "storage/value_lines.h"

namespace storage {

namespace archive_options_detail {

using Options = REC_DATILOC;

// One line of an option file: the field it holds and how it is read back.
struct OptionLine {
  // The kind says which one of the four member pointers below is set; the other three stay null,
  // so reading and writing must switch on the kind before using a pointer.
  enum Kind { Int, Bool, Text, Real } kind;
  int Options::*intField = nullptr;
  bool Options::*boolField = nullptr;
  QString Options::*textField = nullptr;
  double Options::*realField = nullptr;
  int lo = 0;  // integer limits applied when read; lo > hi means none
  int hi = -1;
};

// Without limits the defaults 0 and -1 make lo greater than hi, which switches the range check off
// in ReadLine.
OptionLine IntLine(int Options::*f, int lo = 0, int hi = -1) {
  return {OptionLine::Int, f, nullptr, nullptr, nullptr, lo, hi};
}
OptionLine BoolLine(bool Options::*f) { return {OptionLine::Bool, nullptr, f, nullptr, nullptr}; }
OptionLine TextLine(QString Options::*f) { return {OptionLine::Text, nullptr, nullptr, f, nullptr}; }
OptionLine RealLine(double Options::*f) { return {OptionLine::Real, nullptr, nullptr, nullptr, f}; }

// Lines 1..25 of the shared file; 26..30 are the page names, then the table goes on.
const OptionLine kSharedHead[] = {BoolLine(&Options::ControllarePivaOk),  BoolLine(&Options::ControllareCFisOk),
                                  BoolLine(&Options::ContrDuplInserOk),   BoolLine(&Options::InserCodAutoOk),
                                  IntLine(&Options::NUMC_CODICE_AUT),     IntLine(&Options::CAMPO_EL_CONTR),
                                  IntLine(&Options::LUNG_CODICE_AUT),     IntLine(&Options::TP_ORDINA_AUTO),
                                  BoolLine(&Options::AggiornareCapOk),    IntLine(&Options::N1CAMPO_ORDINA),
                                  IntLine(&Options::N2CAMPO_ORDINA),      BoolLine(&Options::ORDINA_CRESCENTE_OK),
                                  BoolLine(&Options::ContrDuplFinalOk),   IntLine(&Options::TpVisMessNote),
                                  BoolLine(&Options::RicCodBarre_PesoOk), TextLine(&Options::NomeFArchivio7),
                                  BoolLine(&Options::InsCodBarAutoOk),    IntLine(&Options::NumCCodBarAuto),
                                  RealLine(&Options::UltimoCodBar),       BoolLine(&Options::GestScadenzaOk),
                                  IntLine(&Options::ggAvvisoScadenza),    IntLine(&Options::NumCodFornit, 1, 100),
                                  IntLine(&Options::PasCodFornit, 1, 30), IntLine(&Options::NumDescrDoc, 0, 100),
                                  TextLine(&Options::NomeElementi2p)};
// The position in these tables is the file format: lines carry no names, so inserting, removing or
// moving an entry shifts the meaning of everything after it in files already stored.
const OptionLine kSharedTail[] = {IntLine(&Options::NumMagazzini, 0, 100), BoolLine(&Options::ContrDuplPivaCodFiscOk),
                                  TextLine(&Options::NomeElemento1s), IntLine(&Options::NumEsenzConai, 0, 15),
                                  TextLine(&Options::ListaRicCodBarre_Peso)};

// Lines 1..10 of the local file; 11..47 are the search texts, then lines 48..58.
const OptionLine kLocalHead[] = {BoolLine(&Options::RicercaInversaOk),  IntLine(&Options::NumElemRicerca),
                                 TextLine(&Options::NomeFEtichetteArc), BoolLine(&Options::GestFotoOk),
                                 BoolLine(&Options::VisFotoInsOk),      BoolLine(&Options::VisFotoRicOk),
                                 BoolLine(&Options::GestColoreOk),      BoolLine(&Options::VisColrRicOk),
                                 IntLine(&Options::TpVisHelpIns),       IntLine(&Options::TpRicAttivo)};
const OptionLine kLocalMiddle[] = {BoolLine(&Options::VisCatgRicOk), BoolLine(&Options::VisCommTabAnaOk),
                                   BoolLine(&Options::GestNomiPagInsAnagOk), IntLine(&Options::TpGestCartInCampo)};
const OptionLine kLocalTail[] = {TextLine(&Options::CampoAggiuntivoStEstC), BoolLine(&Options::StCampoAggEstContOk),
                                 IntLine(&Options::TpAttivaCampi),          BoolLine(&Options::ChiediTabRicRapidaOk),
                                 BoolLine(&Options::SegnErrIndEmailOk),     BoolLine(&Options::VisArtcCompOk),
                                 TextLine(&Options::NomeFEtichetteDoc),     BoolLine(&Options::RicGruppiNeiDocOk)};

void ReadLine(ValueLinesReader& in, Options& d, const OptionLine& l) {
  switch (l.kind) {
    case OptionLine::Int: {
      int v = in.integer();
      // A value out of range is pulled to the nearest limit: PasCodFornit, with limits 1 and 30,
      // reads 0 as 1 and 45 as 30. WriteLine applies no limits, so they hold only for values that
      // came from a file.
      if (l.lo <= l.hi) v = qBound(l.lo, v, l.hi);
      d.*l.intField = v;
      break;
    }
    case OptionLine::Bool: d.*l.boolField = in.boolean(); break;
    case OptionLine::Text: d.*l.textField = in.text(); break;
    case OptionLine::Real: d.*l.realField = in.real(); break;
  }
}

void WriteLine(ValueLinesWriter& out, const Options& d, const OptionLine& l) {
  switch (l.kind) {
    case OptionLine::Int: out.integer(d.*l.intField); break;
    case OptionLine::Bool: out.boolean(d.*l.boolField); break;
    case OptionLine::Text: out.text(d.*l.textField); break;
    case OptionLine::Real: out.real(d.*l.realField); break;
  }
}

// Taking the table as an array reference lets the compiler supply its length, so a longer table
// needs no count changed here.
template <std::size_t N>
void ReadLines(ValueLinesReader& in, Options& d, const OptionLine (&lines)[N]) {
  for (const OptionLine& l : lines) ReadLine(in, d, l);
}
template <std::size_t N>
void WriteLines(ValueLinesWriter& out, const Options& d, const OptionLine (&lines)[N]) {
  for (const OptionLine& l : lines) WriteLine(out, d, l);
}

QString* SearchTextsOf(PArchivio a) {
  // The texts of all groups lie one after the other in one shared array, and the group number
  // times the group size gives the start. Archives whose kinds fall in the same group share the
  // same texts, so loading the options of one replaces them for the others.
  return S().RecentSearchTexts.data() + GetSearchGroupOfKind(a->TipoArc7) * kSearchTextsPerGroup;
}

// The names of the archive and its elements, completed after the shared file.
void CompleteNames(PArchivio a) {
  // Each step relies on the one before: the archive name is settled first, a blank plural takes it
  // over, and a blank singular is derived from the plural. For the file FORNITOR with no names
  // stored this gives "Fornitori", "Fornitori" and "Fornitore". A plural outside the three known
  // ones serves as singular unchanged.
  Options& d = a->DAT;
  d.NomeFArchivio7 = GetArchiveDisplayName(a);
  if (core::IsBlank(d.NomeElementi2p)) d.NomeElementi2p = d.NomeFArchivio7;
  if (core::IsBlank(d.NomeElemento1s)) {
    const QString plural = core::TrimUpper(d.NomeElementi2p);
    if (plural == QLatin1String("CLIENTI"))
      d.NomeElemento1s = QStringLiteral("Cliente");
    else if (plural == QLatin1String("FORNITORI"))
      d.NomeElemento1s = QStringLiteral("Fornitore");
    else if (plural == QLatin1String("ARTICOLI"))
      d.NomeElemento1s = QStringLiteral("Articolo");
    else
      d.NomeElemento1s = d.NomeElementi2p;
  }
}

}  // namespace archive_options_detail

using namespace archive_options_detail;

QString SharedOptionsFilePath(PArchivio a) { return ArchiveFilePath(a->NOME_ARCH7, QStringLiteral(".DAT")); }
QString LocalOptionsFilePath(PArchivio a) { return StationArchiveFilePath(a->NOME_ARCH7, QStringLiteral("_m.Dat")); }

void LoadArchiveOptions(PArchivio a) {
  // Defaults come first, so a missing file leaves usable values. The shared options are then read
  // before the local ones, and both end up in the same DAT record.
  ResetArchiveOptions(a);
  LoadArchiveSharedOptions(a);
  if (core::G().ProgramClosing) return;
  ValueLinesReader in;
  if (!in.open(LocalOptionsFilePath(a), QStringLiteral("LoadDatiArchMono"))) return;
  Options& d = a->DAT;
  ReadLines(in, d, kLocalHead);
  // Unlike the limits in the tables, a value out of range is replaced rather than pulled to the
  // edge: 2 becomes 100, not 3.
  if (d.NumElemRicerca < 3 || d.NumElemRicerca > 99999999) d.NumElemRicerca = 100;
  if (d.TpRicAttivo == 1) d.TpRicAttivo = 2;
  QString* texts = SearchTextsOf(a);
  // The texts sit in the middle of the file and must all be read here, or the lines after them
  // would land in the wrong fields.
  for (int i = 0; i < kSearchTextsPerGroup; ++i) texts[i] = in.text();
  ReadLines(in, d, kLocalMiddle);
  for (int i = 1; i <= 5; ++i) d.VisPagInsAnagOk[i] = in.boolean();
  d.CreatoEC_Ok = in.boolean();
  d.StrRicercaRapida = in.text();
  // The number is judged together with the archive's own kind; SaveArchiveOptions writes 1 for
  // true and 2 for false.
  d.TipoArchArticoliOk = IsArticleTypeValue(in.integer(), a->TipoArc7);
  d.RicSoloLettNumDefOk = in.boolean();
  // The file holds only the Def flag, and the Att flag starts as a copy of it at each load.
  d.RicSoloLettNumAttOk = d.RicSoloLettNumDefOk;
  // This line is stored inverted: 0 means on, and the save writes it the same way.
  d.ParGestireRicercaRapidaOk = in.integer() == 0;
  ReadLines(in, d, kLocalTail);
  in.reportBadNumbers(a->NOME_ARCH7);
  // A blank label file for documents falls back to the one read earlier for the archive, so this
  // must wait until both lines are in.
  if (core::IsBlank(d.NomeFEtichetteDoc)) d.NomeFEtichetteDoc = d.NomeFEtichetteArc;
  UpdateQuickSearchState(a);
}

void LoadArchiveSharedOptions(PArchivio a) {
  ResetSharedArchiveOptions(a);
  if (core::G().ProgramClosing) return;
  ValueLinesReader in;
  if (in.open(SharedOptionsFilePath(a), QStringLiteral("LoadDatiArchMulti"))) {
    Options& d = a->DAT;
    ReadLines(in, d, kSharedHead);
    // PrecCodBar remembers the barcode counter as it stands on disk, next to UltimoCodBar, which
    // can move on in memory.
    d.PrecCodBar = d.UltimoCodBar;
    // Page names use slots 1 to 5; slot 0 is not stored.
    for (int i = 1; i <= 5; ++i) d.NomiPagInsAnag[i] = in.text();
    ReadLines(in, d, kSharedTail);
    in.reportBadNumbers(a->NOME_ARCH7);
  }
  // Outside the block above, so the names are completed even when the shared file can't be opened.
  CompleteNames(a);
}

bool SaveArchiveSharedOptions(PArchivio a) {
  // While the program closes, LoadArchiveSharedOptions leaves plain defaults in memory; refusing
  // to save keeps those from replacing the stored file.
  if (core::G().ProgramClosing) return false;
  Options& d = a->DAT;
  ValueLinesWriter out;
  WriteLines(out, d, kSharedHead);
  for (int i = 1; i <= 5; ++i) out.text(d.NomiPagInsAnag[i]);
  WriteLines(out, d, kSharedTail);
  const bool saved = out.save(SharedOptionsFilePath(a), QStringLiteral("SaveDatiArchMulti"));
  // Moved only after a successful save, so a failed one leaves the mark at the value last known to
  // be on disk.
  if (saved) d.PrecCodBar = d.UltimoCodBar;
  return saved;
}

bool SaveArchiveOptions(PArchivio a) {
  const Options& d = a->DAT;
  ValueLinesWriter out;
  // The sequence from here to the end must mirror LoadArchiveOptions line for line, since the
  // reader goes by position alone.
  WriteLines(out, d, kLocalHead);
  const QString* texts = SearchTextsOf(a);
  for (int i = 0; i < kSearchTextsPerGroup; ++i) out.text(texts[i]);
  WriteLines(out, d, kLocalMiddle);
  for (int i = 1; i <= 5; ++i) out.boolean(d.VisPagInsAnagOk[i]);
  out.boolean(d.CreatoEC_Ok);
  out.text(d.StrRicercaRapida);
  out.integer(d.TipoArchArticoliOk ? 1 : 2);
  out.boolean(d.RicSoloLettNumDefOk);
  out.integer(d.ParGestireRicercaRapidaOk ? 0 : 1);
  WriteLines(out, d, kLocalTail);
  return out.save(LocalOptionsFilePath(a), QStringLiteral("SaveDatiArch"));
}

bool SaveAllArchiveOptions(PArchivio a) {
  const bool shared = SaveArchiveSharedOptions(a);
  // The local save stands first in the condition so that it runs even when the shared one failed;
  // the result is true only if both succeeded.
  return SaveArchiveOptions(a) && shared;
}

}  // namespace storage
