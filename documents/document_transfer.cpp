// The transfer run: the passes that group sources into new documents, their references, the
// new header, the save under the undo record and the report of what was generated.
#include "documents/document_transfer.h"

#include <utility>
#include <vector>

#include "core/date_text.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "core/workstation.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_editor_hook.h"
#include "documents/document_files.h"
#include "documents/document_labels.h"
#include "documents/document_line_hooks.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_texts.h"
#include "documents/document_texts_keys.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/einvoice_file_hooks.h"
#include "documents/header_answers.h"
#include "documents/line_routines.h"
#include "documents/offline_document_hook.h"
#include "documents/transfer_candidates.h"
#include "documents/transfer_dialog.h"
#include "documents/transfer_journal.h"
#include "documents/transfer_lines.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/template_variables.h"

namespace documents {

DocumentTransferState& DocumentTransfer() { return core::StateOf<DocumentTransferState>(); }

namespace document_transfer {

constexpr int kPendingReferenceLimit = 99950;
constexpr int kPartyEInvoiceField = 48;      // "Emettere Fattura Elett. S/N"
constexpr int kSupplierBookCodeField = 22;   // "Cod. Prima Nota"
constexpr int kClientDdtTransferField = 54;  // "Tipo trasferimento DdT"

TransferListOpener& ListOpener() {
  static TransferListOpener opener;  // the window, installed once for the run
  return opener;
}

// The four transfer parameters of a kind's document parameters.
struct TransferParameters {
  int referencesMode = 0, answerRow = 1, additionalDataMode = 0;
  bool mergeArticles = false;
};
TransferParameters ParametersInForce() {
  const DocumentParameters& p = DocParams();
  return {p.DocTransferReferences, p.DocTransferReferenceRow, p.DocTransferAdditionalData, p.DocTransferGroupArticles};
}

void UseContext(int kind, int year, int series) {
  DocumentState& d = Doc();
  d.CurrentDocKind = kind;
  d.CurrentDocYear = year;
  SetCurrentSeriesIndex(series);
}

// A list of lines taken out of the current document.
struct Lines {
  ARTC* head = nullptr;
  ARTC* tail = nullptr;
  void append(ARTC* first, ARTC* last) {
    if (!first) return;
    if (!head)
      head = first;
    else {
      tail->Pasucc = first;
      first->Paprec = tail;
    }
    tail = last;
  }
  // The current document's lines move here.
  void takeCurrent() {
    DocumentState& d = Doc();
    append(d.CurrentDocLines, d.CurrentDocLinesTail);
    d.CurrentDocLines = d.CurrentDocLinesTail = nullptr;
  }
  // These lines become the current document's.
  void giveToCurrent() {
    FreeDocumentLines();
    Doc().CurrentDocLines = head;
    Doc().CurrentDocLinesTail = tail;
    head = tail = nullptr;
  }
  ~Lines() { FreeLineList(head); }
};

// A source taken into the document being built, with its header and key marked.
struct Source {
  int kind = 0, year = 0, series = 0, number = 0;
  FileRec_TestFatt2v header;
  FILEKEY_TESTFATT2f key;
  // An open order's lines as stored: the goods it commits in its articles until its mark closes it.
  DocumentLines committedLines;
};

// The lines of the current document, copied.
DocumentLines CurrentLinesCopy() {
  DocumentLines lines;
  for (const ARTC* q = Doc().CurrentDocLines; q; q = q->Pasucc) lines.append(*q);
  return lines;
}

// The articles follow the orders a run closed and wrote, as the editor's save of an order does:
// a source order its mark closed gives back what it committed (one already transferred or
// fulfilled gave it back then, and a partial transfer leaves the order to its own update); an
// open order written commits its lines, in place of those it had when lines were added to it.
struct CommitmentMoves {
  std::vector<std::pair<int, DocumentLines>> out, in;  // the order's kind and its lines
  void apply() {
    for (auto& [kind, lines] : out) RemoveOrderQuantitiesFromArticlesOf(kind, lines.first());
    for (auto& [kind, lines] : in) AddOrderQuantitiesToArticlesOf(kind, lines.first());
  }
};

struct PassState {
  std::vector<Source> sources;
  double transport = 0, otherExpenses = 0, stampDuty = 0;
  float transportVat = 0, otherExpensesVat = 0;
  bool keySet = false;
  int groupKey = 0, deadlineCode = 0;
  QString destinationKey;
  bool destinationSet = false;  // the shared destination was set (even if emptied later)
  QString destName, destAddress, destTown;
  bool someMoved = false, someNotMoved = false;
  Array1<QString, kHeaderQuestions> answers;
  QString references;
  QStringList pendingReferences;
  Lines lines;
};

QString GoodsDestinationKey(const Rec_TestFatt2v& h) {
  return core::TrimUpper(h.DestMercNom) + QLatin1Char('$') + core::TrimUpper(h.DestMercCit) + QLatin1Char('$') +
         core::TrimUpper(h.DestMercInd);
}

storage::PArchivio PartyArchiveOf(TransferMode mode) {
  return IsSupplierMode(mode) ? storage::SuppliersArchive() : storage::ClientsArchive();
}

bool LineHasZeroPrice() {
  for (ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc)
    if (p->REC.PRZ == 0 && p->REC.QTA1 != 0) return true;
  return false;
}

QString ListEntry(int year, int number, int series) {
  return QStringLiteral("%1|%2|%3|").arg(year).arg(number).arg(series);
}

void Pause() {
  if (core::SystemData().PauseBetweenSavedDocuments) core::WaitSeconds(0.33);
}

// The default answers holding "[" filled with the document's keys and the party's fields, as a
// new document of that party gets them.
void FillDefaultAnswersForParty(storage::PArchivio archive) {
  storage::PuntElem party = archive ? storage::FindElementByCode(archive->PE, DocHeader().NOMECLIFATT) : nullptr;
  if (party == nullptr) {
    for (QString& answer : DocHeader().RISPOSTE3)
      if (answer.contains(QLatin1Char('['))) answer = ExpandDocumentKeys(answer);
    return;
  }
  const storage::PuntElem kept = archive->PElemtr;
  archive->PElemtr = party;
  EvaluateAnswerTemplates(archive);
  archive->PElemtr = kept;
}

// Whether a default answer names one of the keys a duplicate writes anew: the document's date or
// one of the general date, time, user and company keys.
bool HoldsDateOrUserKey(const QString& answer) {
  const QString upper = core::UpperText(answer);
  if (upper.contains(storage::BracketName(QStringLiteral("DATA DOC")))) return true;
  for (const QString& name : storage::GeneralVariableNames())
    if (upper.contains(storage::BracketName(name))) return true;
  return false;
}

// The warning about a client without VAT number and fiscal code, when its archive checks them.
void WarnPartyWithoutTaxIds(TransferMode mode) {
  const storage::PArchivio archive = PartyArchiveOf(mode);
  WarnClientWithoutTaxIds(archive && (archive->DAT.ControllarePivaOk || archive->DAT.ControllareCFisOk));
}

class Run {
 public:
  Run(TransferSettings& s) : s_(s), info_(TransferModeOf(s.mode)) {}
  bool execute(bool showList);

 private:
  bool copyRun();
  bool pass(PassState& p);
  void takeSource(PassState& p, const TransferCandidate& c, bool first);
  enum class Outcome { Saved, Refused, Failed, SavedAndEnd };
  Outcome buildAndSave(PassState& p);
  void buildHeader(PassState& p, bool addingToExisting);
  // addedTo: the lines the document had when the run adds to it (nullptr for a new document).
  bool saveWithMarks(const std::vector<std::vector<Rec_DettFatt2v>>* groups, std::vector<Source>& sources,
                     const DocumentLines* addedTo);
  void complete();
  int newDocumentDateYear() const { return s_.newYear > 0 ? s_.newYear : s_.year; }

  TransferSettings& s_;
  const TransferModeInfo& info_;
  TransferParameters source_, target_, run_;
  QString label_;
  bool delivered_ = false;
  bool numberOnly_ = false;  // the references give the numbers without their dates
  // The kind whose parameters apply moves stock: DdTs that did not are told of.
  bool postsToWarehouse_ = false;
  // DdTs into invoices with the clients' field "Tipo trasferimento DdT": each client's references mode.
  bool clientReferences_ = false;
  int runReferencesMode_ = 0, referencesParty_ = -1;
  int first_ = 1, last_ = 0;
  bool anyGenerated_ = false;
  bool targetParametersLoaded_ = false;
  DocumentTransferState& state_ = DocumentTransfer();
  // One undo record for the whole run, each new document with its sources' marks in it.
  TransferJournal journal_;
};

}  // namespace document_transfer

using namespace document_transfer;

void InstallTransferListOpener(TransferListOpener opener) { ListOpener() = std::move(opener); }

QString TransferResultMessage(TransferRunKind kind, int first, int last) {
  const QString what = ChooseTransferText(kind, QStringLiteral("Il trasferimento"), QStringLiteral("La duplicazione"),
                                          QStringLiteral("La copia"));
  return what + QStringLiteral(" ha generato ") +
         (first == last ? QStringLiteral("il doc. ") + core::FormatInteger(first)
                        : QStringLiteral("i doc. dal ") + core::FormatInteger(first) + QStringLiteral(" al ") +
                              core::FormatInteger(last));
}

bool Run::execute(bool showList) {
  const bool duplicates = info_.duplicates;
  // The transfer parameters of both kinds, the source kind's name for the references.
  UseContext(info_.targetKind, newDocumentDateYear(), s_.targetSeries);
  LoadCurrentDocumentParameters();
  target_ = ParametersInForce();
  // References without dates follow the kind created, for every document of the run.
  numberOnly_ = DocParams().DocTransferNumberOnly;
  const bool targetGroupsByCode = DocParams().DocTransferGroupRecipients;
  const bool targetPostsToWarehouse = DocParams().DocPostWarehouse;
  UseContext(info_.sourceKind, s_.year, FirstTransferSeries(s_));
  LoadCurrentDocumentParameters();
  source_ = ParametersInForce();
  const QString sourceName = DocParams().DocParamName;
  // Parties sharing a "CODICE" are grouped as the page whose parameters apply says.
  const bool groupByPartyCode =
      core::SystemData().TransferUsesTargetParams ? targetGroupsByCode : DocParams().DocTransferGroupRecipients;
  postsToWarehouse_ =
      core::SystemData().TransferUsesTargetParams ? targetPostsToWarehouse : DocParams().DocPostWarehouse;
  delivered_ = core::SystemData().ManageDeliveredQuantity && IsOrderDeliveryMode(s_.mode);
  if (s_.allParties) {
    storage::PArchivio archive = PartyArchiveOf(s_.mode);
    if (archive) storage::SetAllSelected(archive->PE, true);
  }
  first_ = s_.startNumber;
  last_ = first_ - 1;
  state_.FirstGenerated = first_;
  state_.LastGenerated = last_;
  state_.ZeroPriceDocuments.clear();
  state_.RecomputeList.clear();
  state_.OpenList.clear();

  ScanTransferCandidates(s_, groupByPartyCode);
  if (CountSelectedTransferCandidates() == 0) {
    core::ShowError(QStringLiteral("Nessun documento trovato"));
    return false;
  }
  const TransferRunKind kind = RunKindOf(s_.mode, s_.wholeCopy);
  if (showList) {
    const QString verbLower =
        ChooseTransferText(kind, QStringLiteral("trasferire"), QStringLiteral("duplicare"), QStringLiteral("copiare"));
    const QString verb =
        ChooseTransferText(kind, QStringLiteral("Trasferisci"), QStringLiteral("Duplica"), QStringLiteral("Copia"));
    const bool run = ListOpener() && ListOpener()({s_.mode, verb, verbLower, verb, TransferHelpPage(s_.mode)});
    if (!run || CountSelectedTransferCandidates() == 0) {
      FreeTransferCandidates();
      return true;
    }
  }
  if (duplicates)
    run_ = {3, 1, 1, false};
  else if (s_.overrideParameters)
    run_ = {s_.referencesMode, s_.answerRow, s_.additionalDataMode, s_.mergeArticles};
  else
    run_ = core::SystemData().TransferUsesTargetParams ? target_ : source_;
  runReferencesMode_ = run_.referencesMode;
  clientReferences_ = s_.mode == TransferMode::DdtToInvoice &&
                      storage::HasPredefinedField(storage::ClientsArchive(), kClientDdtTransferField);
  FreeDocumentLines();
  if (s_.sortProduced) SortTransferCandidates(s_.sortBy, info_.sourceKind);
  label_ = TransferReferenceLabel(s_.mode, sourceName);

  bool ended = false;
  if (s_.wholeCopy) {
    ended = !copyRun();
  } else {
    for (;;) {
      PassState p;
      const bool took = pass(p);
      if (!took) break;
      const Outcome outcome = buildAndSave(p);
      if (outcome == Outcome::Refused || outcome == Outcome::Failed) {
        ended = true;
        break;
      }
      if (outcome == Outcome::SavedAndEnd) break;
      if (CountSelectedTransferCandidates() == 0) break;
    }
  }
  journal_.Close();
  FreeTransferCandidates();
  FreeDocumentLines();
  state_.FirstGenerated = first_;
  state_.LastGenerated = last_;
  if (ended && !anyGenerated_) return false;
  complete();
  return anyGenerated_;
}

bool Run::copyRun() {
  DocumentState& d = Doc();
  for (TransferCandidate& c : TransferRun().TransferCandidates) {
    if (!c.selected) continue;
    UseContext(info_.sourceKind, c.year, c.series);
    d.CurrentDocNumber = c.number;
    if (!ReadCurrentDocument()) continue;
    UseContext(info_.targetKind, newDocumentDateYear(), s_.targetSeries);
    LoadCurrentDocumentParameters();
    d.CurrentDocNumber = last_ + 1;
    d.CurrentDocKey.REC.NUMRECTEST = kNoRecord;
    d.CurrentDocKey.REC.NUMRECDETT3 = kNoRecord;
    ResetLineRecordLinks(true);
    DuplicateMarkedLineBoms();
    if (s_.checkZeroPrices && LineHasZeroPrice()) {
      if (!state_.ZeroPriceDocuments.isEmpty()) state_.ZeroPriceDocuments += QStringLiteral(" - ");
      state_.ZeroPriceDocuments += QString::number(d.CurrentDocNumber);
    }
    std::vector<Source> none;
    if (!saveWithMarks(nullptr, none, nullptr)) return false;
    c.selected = false;
    if (s_.openAfter) state_.OpenList << ListEntry(d.CurrentDocYear, d.CurrentDocNumber, s_.targetSeries);
  }
  return true;
}

bool Run::pass(PassState& p) {
  p.destinationKey = QStringLiteral("#§#");
  p.references = label_;
  bool first = true;
  for (TransferCandidate& c : TransferRun().TransferCandidates) {
    if (!c.selected) continue;
    if (!p.keySet) {
      p.keySet = true;
      p.groupKey = c.groupKey;
    } else if (c.groupKey != p.groupKey) {
      continue;
    }
    DocumentState& d = Doc();
    UseContext(info_.sourceKind, c.year, c.series);
    d.CurrentDocNumber = c.number;
    ReadCurrentDocumentHeader();
    Rec_TestFatt2v& h = DocHeader();
    if (!h.BloccaScadOk) h.sScadDoc.clear();
    if (first) {
      p.deadlineCode = h.COPASC9;
      p.destinationKey = GoodsDestinationKey(h);
    } else {
      if (s_.sameDeadlineCode && h.COPASC9 != p.deadlineCode) continue;
      if (s_.sameDestination && GoodsDestinationKey(h) != p.destinationKey) continue;
    }
    takeSource(p, c, first);
    first = false;
    c.selected = false;
    if (!s_.group) break;
  }
  return !p.sources.empty();
}

void Run::takeSource(PassState& p, const TransferCandidate& c, bool first) {
  DocumentState& d = Doc();
  const Rec_TestFatt2v& h = DocHeader();
  p.transport += h.TrasportoDoc;
  p.otherExpenses += h.SPEVARIE;
  p.stampDuty += h.SPEBOLLI;
  if (p.transportVat == 0) p.transportVat = h.IVATRASP;
  if (p.otherExpensesVat == 0) p.otherExpensesVat = h.IVAVARIE;
  // The goods destination the new document shares.
  if (s_.mode == TransferMode::SupplierOrderToInvoice || s_.mode == TransferMode::SupplierDdtToInvoice) {
    storage::PArchivio suppliers = storage::SuppliersArchive();
    storage::PuntElem party = suppliers ? storage::FindElementByCode(suppliers->PE, h.NOMECLIFATT) : nullptr;
    p.destinationSet = true;
    p.destName = party ? storage::GetElementPredefinedFieldValue(suppliers, party, kSupplierBookCodeField) : QString();
    p.destAddress.clear();
    p.destTown.clear();
  } else if (s_.group && !s_.sameDestination) {
    const QString name = h.DestMercNom.trimmed(), address = h.DestMercInd.trimmed(), town = h.DestMercCit.trimmed();
    if (first) {
      p.destinationSet = true;
      p.destName = name;
      p.destAddress = address;
      p.destTown = town;
    } else if (name != p.destName || address != p.destAddress || town != p.destTown) {
      p.destName.clear();
      p.destAddress.clear();
      p.destTown.clear();
    }
  }
  (h.ScaricatoMag != 0 ? p.someMoved : p.someNotMoved) = true;
  if (run_.additionalDataMode == 1) p.answers = h.RISPOSTE3;

  // Its reference.
  const QString date = core::DateText(h.DGG, h.DMM, h.DAA);
  QString number = GetDocumentNumberText();
  if (GetSeriesCount() > 1 && s_.seriesLetters) number += QLatin1Char('/') + QString(SeriesLetterFromIndex(c.series));
  number.remove(QLatin1Char(' '));
  const bool isReturn = h.NotaCreditoOk && IsDdtToInvoiceMode(s_.mode);
  if (clientReferences_ && h.NOMECLIFATT != referencesParty_) {
    referencesParty_ = h.NOMECLIFATT;
    storage::PArchivio clients = storage::ClientsArchive();
    storage::PuntElem client = storage::FindElementByCode(clients->PE, h.NOMECLIFATT);
    const QString field =
        client ? storage::GetElementPredefinedFieldValue(clients, client, kClientDdtTransferField) : QString();
    run_.referencesMode = ReferencesModeOfClient(field, runReferencesMode_);
  }

  // Its lines, read with its whole document.
  Source source{info_.sourceKind, c.year, c.series, c.number, d.CurrentDocHeader, d.CurrentDocKey};
  QString errorText;
  ReadDocumentLines({.lock = true, .clearFirst = true}, errorText);
  if (IsCommittedQuantityOrderOf(info_.sourceKind) && IsOpenOrder(h)) source.committedLines = CurrentLinesCopy();
  ARTC* appended = d.CurrentDocLines;
  for (ARTC* q = appended; q; q = q->Pasucc) {
    if (isReturn) {
      q->REC.QTA1 = -q->REC.QTA1;
      q->REC.Ncolli = -q->REC.Ncolli;
    }
    if (delivered_) {
      q->REC.QTA1 -= q->REC.Ncolli;
      q->REC.Ncolli = 0;
    }
  }
  if (run_.referencesMode == 1 && !info_.duplicates) {
    Lines sourceLines;
    sourceLines.takeCurrent();
    QString text = label_ + number + QStringLiteral(" del ") + date + QLatin1Char(';');
    if (isReturn) text += QStringLiteral(" (Reso)");
    if (s_.partial && IsOrderDeliveryMode(s_.mode)) text += QStringLiteral(" (Parz.)");
    if (!h.RISPOSTE3[6].trimmed().isEmpty()) text += QStringLiteral(" PV ") + h.RISPOSTE3[6];
    AddTransferReferenceLines(text, false);
    p.lines.takeCurrent();
    p.lines.append(sourceLines.head, sourceLines.tail);
    sourceLines.head = sourceLines.tail = nullptr;
  } else {
    p.lines.takeCurrent();
    if (run_.referencesMode != 3) {
      AddReferenceNumber(p.references, number, date, numberOnly_);
      if (run_.referencesMode == 0 && p.references.size() > kPendingReferenceLimit)
        p.pendingReferences << TakeReferencePiece(p.references);
    }
  }

  // Its marks, written once the new document is saved.
  if (!info_.duplicates && !s_.partial) {
    Rec_TestFatt2v& m = source.header.REC;
    if (IsDdtToInvoiceMode(s_.mode))
      m.TrasfIncass = true;
    else
      m.ScaricatoMag = quint8(TransferStateBitOf(s_.mode));
    m.IncG = quint16(core::TodayDay());
    m.IncM = quint16(core::TodayMonth());
    m.IncA = quint16(core::TodayYear());
    if (s_.sameDeadlineCode) m.COPASC9 = p.deadlineCode;
    p.sources.push_back(source);
  } else {
    p.sources.push_back(source);
    p.sources.back().number = -p.sources.back().number;  // taken, but left unmarked
  }
}

void Run::buildHeader(PassState& p, bool addingToExisting) {
  if (addingToExisting) return;
  DocumentState& d = Doc();
  const DocumentParameters& params = DocParams();
  d.CurrentDocHeader = p.sources.back().header;
  Rec_TestFatt2v& h = DocHeader();
  // The marks written into the last source are not the new document's.
  const Rec_TestFatt2v& last = p.sources.back().header.REC;
  h.COPASC9 = last.COPASC9;
  h.NumDoc = d.CurrentDocNumber;
  h.NomeDoc = params.DocParamName;
  h.DGG = quint16(s_.newDay);
  h.DMM = quint16(s_.newMonth);
  h.DAA = quint16(s_.newYear);
  InitDocumentNumber();
  h.TrasfIncass = false;
  h.StampatoDoc3 = 0;
  h.StatoFE = 0;
  h.NotaCreditoOk = params.DocIsCreditNote;
  h.RgG = h.CpG = quint8(h.DGG);
  h.RgM = h.CpM = quint8(h.DMM);
  h.RgA = h.CpA = h.DAA;
  h.IncG = h.IncM = h.IncA = 0;
  h.TipoIncasso.clear();
  h.ImpIncasso = 0;
  h.TipoLavDoc = h.NumFaseDoc = 0;
  h.FaseDocFineOk = false;
  h.TrasportoDoc = p.transport;
  h.SPEVARIE = p.otherExpenses;
  h.SPEBOLLI = p.stampDuty;
  h.IVATRASP = p.transportVat;
  h.IVAVARIE = p.otherExpensesVat;
  if (IsDdtToInvoiceMode(s_.mode))
    h.TipoDocForn2 = 10;
  else if (s_.mode == TransferMode::QuoteToInvoice || s_.mode == TransferMode::OrderToInvoice ||
           s_.mode == TransferMode::SupplierOrderToInvoice)
    h.TipoDocForn2 = 11;
  if (IsDdtToInvoiceMode(s_.mode) && p.someNotMoved) {
    const bool sales = s_.mode == TransferMode::DdtToInvoice;
    const QString x = sales ? QStringLiteral("scaricati") : QStringLiteral("contabilizzati");
    const QString y = sales ? QStringLiteral("scaricare") : QStringLiteral("contabilizzare");
    // The command that does it, so the user is not left to find it.
    const QString how = sales ? QStringLiteral(
                                    " con il pulsante \"Magazzino\" (\"Scarica solo il Magazzino\") della "
                                    "stampa di ciascun DdT")
                              : QStringLiteral(" con il pulsante \"Contabilizza doc.\" del dettaglio di ciascun DdT");
    const QString who =
        QStringLiteral("Attenzione, per \"") + GetDocumentPartyName() + QStringLiteral("\" vi sono Ddt ");
    if (p.someMoved && core::SystemData().DeferredInvoiceWarningEnabled && core::Tables().WarehouseModuleEnabled)
      core::ShowMessageText(who + x + QStringLiteral(" e Ddt non ") + x +
                            QStringLiteral(". Viene generata una Fattura Differita quindi ") + y +
                            QStringLiteral(" successivamente i DdT non ") + x + how + QLatin1Char('.'));
    else if (!p.someMoved && postsToWarehouse_)
      core::ShowMessageText(who + QStringLiteral("non ") + x +
                            QStringLiteral(". Viene generata una Fattura Differita quindi ") + y +
                            QStringLiteral(" successivamente i DdT") + how + QLatin1Char('.'));
  }
  h.ScaricatoMag = 0;
  h.DOMANDE3 = params.DocParamQuestions;
  if (run_.additionalDataMode == 1)
    h.RISPOSTE3 = p.answers;
  else if (run_.additionalDataMode == 2)
    h.RISPOSTE3 = {};
  else {
    h.RISPOSTE3 = params.DocParamAnswers;
    if (run_.additionalDataMode == 3) FillDefaultAnswersForParty(PartyArchiveOf(s_.mode));
  }
  if (run_.referencesMode == 2 && run_.answerRow >= 1 && run_.answerRow <= 32 && !info_.duplicates)
    h.RISPOSTE3[run_.answerRow] = p.references;
  if (s_.group && p.destinationSet) {
    h.DestMercNom = p.destName;
    h.DestMercInd = p.destAddress;
    h.DestMercCit = p.destTown;
  }
  // A duplicate (not a copy) takes today's date, user and the like where the kind's defaults ask for them.
  if (info_.duplicates && !s_.group) {
    for (int q = 1; q <= kHeaderQuestions; ++q) {
      if (!HoldsDateOrUserKey(params.DocParamAnswers[q])) continue;
      const QString expanded = ExpandDocumentKeys(params.DocParamAnswers[q]);
      if (!expanded.trimmed().isEmpty()) h.RISPOSTE3[q] = expanded;
    }
  }
  if (!info_.duplicates) {
    const int flag = params.DocEInvoiceFlagMode;
    storage::PArchivio archive = PartyArchiveOf(s_.mode);
    storage::PuntElem party = archive ? storage::FindElementByCode(archive->PE, h.NOMECLIFATT) : nullptr;
    const bool partyAsks = flag == 0 && party &&
                           storage::GetElementPredefinedFieldValue(archive, party, kPartyEInvoiceField)
                               .trimmed()
                               .toUpper()
                               .startsWith(QLatin1Char('S'));
    if (flag == 1 || flag == 3 || partyAsks) h.FatturaPaOk = true;
  }
  // The e-invoice data of the source is not the new document's; a duplicate keeps its choices.
  ResetEInvoiceDataOfDocument(!info_.duplicates);
  h.NumUtenteIns5 = quint8(core::GetCurrentUserNumber());
  h.NumUtenteMod5 = 0;
}

document_transfer::Run::Outcome Run::buildAndSave(PassState& p) {
  DocumentState& d = Doc();
  if (run_.referencesMode == 0 && !info_.duplicates) {
    while (p.references != label_ && !p.references.isEmpty()) p.pendingReferences << TakeReferencePiece(p.references);
    for (const QString& piece : p.pendingReferences) {
      ARTC* node = NewTransferReferenceLine(piece);
      p.lines.append(node, node);
    }
  }
  UseContext(info_.targetKind, newDocumentDateYear(), s_.targetSeries);
  // The target kind's parameters are read for the first document: nothing of the run loads
  // another kind's after them.
  if (!std::exchange(targetParametersLoaded_, true)) LoadCurrentDocumentParameters();
  const int number = last_ + 1;
  d.CurrentDocNumber = number;
  // What is at the target number now.
  const FILEKEY_TESTFATT2f keptKey = d.CurrentDocKey;
  ReadDocumentKey({.lock = true});
  const FILEKEY_TESTFATT2f there = d.CurrentDocKey;
  const bool occupied = IsLiveState(there.STATO1) && there.REC.NOMECLIFATT >= 0;
  const int lastParty = p.sources.back().header.REC.NOMECLIFATT;
  const QString numberText = FormatNumberWithLeadingZero(number);
  bool adding = false;
  if (s_.addToDocument) {
    if (occupied && there.REC.NOMECLIFATT == lastParty) {
      adding = true;
    } else if (occupied) {
      if (!core::AskYesNo(QStringLiteral("Documento n.") + numberText +
                              QStringLiteral(" con destinatario diverso, verrà sovrascritto il documento. Continuo"),
                          core::DefaultButton::No))
        return Outcome::Refused;
    } else {
      core::ShowError(QStringLiteral("Documento n.") + numberText +
                      QStringLiteral(" inesistente, verrà creato un nuovo documento"));
    }
  } else if (occupied) {
    const QString what =
        core::WS().MultiUserMode ? QStringLiteral("ne verrà creato uno nuovo") : QStringLiteral("verrà sovrascritto");
    if (!core::AskYesNo(QStringLiteral("Il documento n.") + numberText + QStringLiteral(" esiste già, ") + what +
                            QStringLiteral(". Continuo"),
                        core::DefaultButton::No))
      return Outcome::Refused;
  }
  d.CurrentDocKey = keptKey;
  DocumentLines addedTo;
  if (adding) {
    ReadDocumentHeader({.lock = true});
    QString errorText;
    ReadDocumentLines({.lock = true, .clearFirst = true}, errorText);
    addedTo = CurrentLinesCopy();
    p.lines.takeCurrent();
  }
  p.lines.giveToCurrent();
  if (!adding) {
    buildHeader(p, false);
  }
  d.CurrentDocNumber = number;
  d.CurrentDocHeader.REC.NumDoc = number;
  if (!adding) PrepareNewDocumentKey();
  // Every record of the new (or grown) document goes at the end of its files: the old ones
  // stay untouched until its key points at the new ones.
  d.CurrentDocKey.REC.NUMRECTEST = kNoRecord;
  d.CurrentDocKey.REC.NUMRECDETT3 = kNoRecord;
  ResetLineRecordLinks(true);
  DuplicateMarkedLineBoms();
  // Lines marked to stay behind leave before merging and totals, so neither counts them.
  const bool linesLeftBehind = !info_.duplicates && RemoveHiddenLines(true, delivered_, QString());
  if (run_.mergeArticles) MergeEqualLinesAsSet();
  RecalculateDocumentTotals();
  if (s_.sameDeadlineCode) DocHeader().COPASC9 = p.deadlineCode;
  if (s_.checkZeroPrices && LineHasZeroPrice()) {
    if (!state_.ZeroPriceDocuments.isEmpty()) state_.ZeroPriceDocuments += QStringLiteral(" - ");
    state_.ZeroPriceDocuments += QString::number(number);
  }
  const bool split = (s_.splitByCategory || s_.splitByColumn6) && !info_.duplicates && !adding;
  bool saved = false;
  if (split) {
    const std::vector<std::vector<Rec_DettFatt2v>> groups = SplitTransferLines(s_.splitByCategory);
    saved = saveWithMarks(&groups, p.sources, nullptr);
  } else {
    saved = saveWithMarks(nullptr, p.sources, adding ? &addedTo : nullptr);
  }
  if (!saved) return Outcome::Failed;
  if (!split) {
    if (p.sources.size() >= 2 && DocHeader().COPASC9 != 300)
      state_.RecomputeList << ListEntry(d.CurrentDocYear, d.CurrentDocNumber, s_.targetSeries);
    if (s_.openAfter) state_.OpenList << ListEntry(d.CurrentDocYear, d.CurrentDocNumber, s_.targetSeries);
  }
  FreeDocumentLines();
  if (linesLeftBehind && !s_.partial)
    core::ShowWarning(QStringLiteral("E’ avvenuto un trasferimento parziale del documento"));
  return adding ? Outcome::SavedAndEnd : Outcome::Saved;
}

// Saves the new document (or its split parts) and then marks its sources, all under one undo
// record: on any failure every file goes back as it was and false is returned.
bool Run::saveWithMarks(const std::vector<std::vector<Rec_DettFatt2v>>* groups, std::vector<Source>& sources,
                        const DocumentLines* addedTo) {
  DocumentState& d = Doc();
  const bool asNew = addedTo == nullptr;
  // What the articles' committed quantities take once every file is written.
  CommitmentMoves commitments;
  const bool targetCommits = IsCommittedQuantityOrderOf(info_.targetKind);
  for (Source& s : sources)
    if (s.number > 0 && !s.committedLines.empty()) commitments.out.emplace_back(s.kind, s.committedLines);
  const FileRec_TestFatt2v header = d.CurrentDocHeader;
  const int targetYear = d.CurrentDocYear;
  const int targetSeries = GetCurrentSeriesIndex();
  std::vector<int> numbers;
  if (groups) {
    for (std::size_t i = 0; i < groups->size(); ++i) numbers.push_back(d.CurrentDocNumber + int(i));
  } else {
    numbers.push_back(d.CurrentDocNumber);
  }
  TransferJournal& journal = journal_;
  for (int n : numbers) journal.NoteNewDocument(n);
  for (const Source& s : sources) {
    if (s.number <= 0) continue;
    UseContext(s.kind, s.year, s.series);
    journal.NoteHeaderSave(s.number, s.key.REC.NUMRECTEST);
  }
  UseContext(info_.targetKind, targetYear, targetSeries);
  const int firstLineCount = groups ? int(groups->front().size()) : CountDocumentLines();
  const QString targetSeriesLetter = IsSingleSeries() ? QString() : QString(SeriesLetterFromIndex(targetSeries));
  auto makeCurrent = [&](const Source& s) {
    UseContext(s.kind, s.year, s.series);
    d.CurrentDocNumber = s.number;
    d.CurrentDocHeader = s.header;
    d.CurrentDocKey = s.key;
  };
  // Each source marked with the new document's number, its records handed to the journal.
  using AddMark = void (TransferJournal::*)(int, int, const HeaderSaveRecords&);
  auto markSources = [&](int newNumber, AddMark add) {
    bool any = false;
    for (Source& s : sources) {
      if (s.number <= 0) continue;
      Rec_TestFatt2v& m = s.header.REC;
      m.ImpIncasso = newNumber;
      m.TipoIncasso = targetSeriesLetter;
      makeCurrent(s);
      (journal.*add)(s.number, s.key.REC.NUMRECTEST, HeaderSaveRecordsOfCurrentDocument());
      any = true;
    }
    return any;
  };
  // The marks as a save at the first number makes them go ahead with the document's block: its
  // wait for the disk covers them, and their own step needs none when the number stays.
  const FILEKEY_TESTFATT2f builtKey = d.CurrentDocKey;
  if (!groups) markSources(numbers.front(), &TransferJournal::DeclareMark);
  UseContext(info_.targetKind, targetYear, targetSeries);
  d.CurrentDocHeader = header;
  d.CurrentDocKey = builtKey;
  d.CurrentDocNumber = numbers.front();
  if (!journal.Begin(numbers.front(), firstLineCount)) return false;
  int step = 0;
  auto failed = [&]() {
    journal.Undo();
    core::ShowError(
        QStringLiteral("Il documento N.") + QString::number(numbers.front()) +
        QStringLiteral(" non è stato salvato: trasferimento interrotto, i documenti sono rimasti come erano."));
    return false;
  };
  auto allowed = [&]() { return TransferWriteHookAt(step++); };
  int savedNumber = numbers.front();
  std::vector<int> parts;  // the numbers the split parts were saved at
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    UseContext(info_.targetKind, targetYear, targetSeries);
    d.CurrentDocNumber = numbers[i];
    if (groups) {
      FreeDocumentLines();
      for (const Rec_DettFatt2v& line : (*groups)[i]) {
        ARTC* node = NewDocumentLine();
        node->REC = line;
        AppendDocumentLine(node);
      }
      d.CurrentDocHeader = header;
      d.CurrentDocHeader.REC.NumDoc = numbers[i];
      InitDocumentNumber();
      PrepareNewDocumentKey();
      d.CurrentDocKey.REC.NUMRECTEST = kNoRecord;
      d.CurrentDocKey.REC.NUMRECDETT3 = kNoRecord;
      RecalculateDocumentTotals();
    } else if (asNew) {
      PrepareNewDocumentKey();
      d.CurrentDocKey.REC.NUMRECTEST = kNoRecord;
      d.CurrentDocKey.REC.NUMRECDETT3 = kNoRecord;
    }
    if (i > 0 && !journal.BeforeNewDocumentSave(d.CurrentDocNumber, CountDocumentLines())) return failed();
    const TransferWriteStep w = allowed();
    if (w == TransferWriteStep::Stop) return false;
    if (w == TransferWriteStep::Fail || !SaveCurrentDocument(true)) return failed();
    savedNumber = d.CurrentDocNumber;
    if (targetCommits && IsOpenOrder(DocHeader())) {
      if (addedTo != nullptr) commitments.out.emplace_back(info_.targetKind, *addedTo);
      commitments.in.emplace_back(info_.targetKind, CurrentLinesCopy());
    }
    // An off-line installation hands each new document to the main one.
    WriteOffLineFileOf(CurrentDocumentValue(), true);
    if (groups) {
      parts.push_back(savedNumber);
      FreeDocumentLines();
    }
  }
  const FileRec_TestFatt2v newHeader = d.CurrentDocHeader;
  const FILEKEY_TESTFATT2f newKey = d.CurrentDocKey;
  // The marks of every source go into one step of the journal, each with the records its save
  // will write: a stop between two marks still finds each source either as it was or as marked.
  const bool anyMark = markSources(groups ? numbers.front() : savedNumber, &TransferJournal::AddMarkToStep);
  if (anyMark && !journal.BeforeMarks()) return failed();
  for (const Source& s : sources) {
    if (s.number <= 0) continue;
    makeCurrent(s);
    const TransferWriteStep w = allowed();
    if (w == TransferWriteStep::Stop) return false;
    if (w == TransferWriteStep::Fail || !SaveCurrentDocumentHeader()) return failed();
  }
  if (allowed() == TransferWriteStep::Stop) return false;  // every mark written, the journal not yet dropped
  if (!journal.Finish()) return failed();
  // Each part of a split is recomputed and opened as a whole document would be.
  for (int part : parts) {
    if (sources.size() >= 2 && header.REC.COPASC9 != 300)
      state_.RecomputeList << ListEntry(targetYear, part, targetSeries);
    if (s_.openAfter) state_.OpenList << ListEntry(targetYear, part, targetSeries);
  }
  // The new document stays current for what follows.
  UseContext(info_.targetKind, targetYear, targetSeries);
  d.CurrentDocHeader = newHeader;
  d.CurrentDocKey = newKey;
  d.CurrentDocNumber = savedNumber;
  commitments.apply();
  WarnPartyWithoutTaxIds(s_.mode);
  const int highest = qMax(savedNumber, numbers.back());
  // The first number made is the one the store saved at: in network mode a number found taken
  // gives the next free one, and the summary names what was made.
  if (!anyGenerated_) first_ = parts.empty() ? savedNumber : parts.front();
  anyGenerated_ = true;
  last_ = qMax(last_, highest);
  Pause();
  return true;
}

void Run::complete() {
  if (!anyGenerated_ || last_ < first_) return;
  DocumentState& d = Doc();
  UseContext(info_.targetKind, newDocumentDateYear(), s_.targetSeries);
  d.CurrentDocNumber = last_;
  UpdateLastDocumentNumber();
  if (s_.checkZeroPrices && !state_.ZeroPriceDocuments.isEmpty())
    core::ShowWarning(
        QStringLiteral("I seguenti documenti generati hanno almeno un articolo con Prezzo uguale a zero : ") +
        state_.ZeroPriceDocuments);
  const QString message = TransferResultMessage(RunKindOf(s_.mode, s_.wholeCopy), first_, last_);
  core::ShowMessageText(message);
  d.CurrentDocNumber = last_;
  LogDocumentEvent(TransferDialogTextsFor(s_).caption + QStringLiteral(" - ") + message + FormatDocumentLinkTag());
  // The documents merged from several sources are recomputed and saved by the editor, then
  // those asked for are opened in it; the books change places only after that.
  for (const auto& [list, step] : {std::pair{&state_.RecomputeList, 5}, std::pair{&state_.OpenList, 3}}) {
    for (const QString& entry : *list) {
      const QStringList f = entry.split(QLatin1Char('|'));
      UseContext(info_.targetKind, f.value(0).toInt(), f.value(2).toInt());
      d.CurrentDocNumber = f.value(1).toInt();
      ReadCurrentDocumentHeader();
      state_.LastOpenedTransferTarget = d.CurrentDocNumber;
      OpenEditorOnDocument(info_.targetKind, step, DocHeader().NOMECLIFATT,
                           {.modify = true, .numberKnown = true, .keepSeries = true});
    }
  }
  if (s_.invertSeries) SwapSeriesFiles(s_.sourceSeries, s_.targetSeries, s_.year);
}

bool ExecuteDocumentTransfer(TransferSettings& s, bool showList) {
  if (!RecoverInterruptedTransfer()) return false;
  Run run(s);
  return run.execute(showList);
}

}  // namespace documents
