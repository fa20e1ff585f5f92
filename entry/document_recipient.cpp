// The recipient of a document and its goods destination.
#include "entry/document_recipient.h"

#include <utility>

#include "core/field_lists.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_texts_keys.h"
#include "documents/header_answers.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "entry/document_number_dialog.h"
#include "entry/header_editor.h"
#include "entry/header_fields.h"
#include "entry/recipient_by_code.h"
#include "masters/goods_tables.h"
#include "masters/municipalities.h"
#include "masters/record_notes.h"
#include "masters/search.h"
#include "storage/archive_names.h"
#include "storage/check_characters.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/template_variables.h"

namespace entry {

namespace {

// Stored in COPASC9 when the party has no deadline code or its text does not parse, so that a code
// of 0 typed in the archive stays distinct from a missing one.
constexpr int kNoDeadlineCode = 300;
constexpr int kEInvoiceFromParty = 0;  // e-invoice flag: from the party's field 48
constexpr int kEInvoiceOff = 2;
constexpr int kUsersInCategory = 200;  // user numbers above it go into category C less 200

// Reads from the archive's current element, so PElemtr must already stand on the wanted party. The
// text is trimmed, which lets the callers' isEmpty tests treat a field of blanks as empty.
QString Field(storage::PArchivio archive, int predefined) {
  return storage::GetElementPredefinedField(archive, archive->PElemtr, predefined).trimmed();
}
// The value starts at 0 and the result of the read is not checked, so callers take 0 as "the party
// sets nothing" and keep what they had.
double Number(storage::PArchivio archive, int predefined) {
  double value = 0;
  storage::GetElementNumericPredefinedField(archive, archive->PElemtr, predefined, value);
  return value;
}
// Name lines, address, town, province, postcode, region, VAT number and fiscal code (fields
// 1-7, 9, 10) into the nine texts, in that order.
void CopyRecipientFields(storage::PArchivio archive, const std::array<QString*, 9>& texts) {
  // The order of this list is the contract with the callers: the pointer at position i receives
  // the field at position i, for the header as for the form fields. Change both call lists if this
  // one changes.
  static constexpr std::array<int, 9> kFields = {
      storage::kPartyName,   storage::kPartyNameContinuation, storage::kPartyAddress,
      storage::kPartyTown,   storage::kPartyProvince,         storage::kPartyPostcode,
      storage::kPartyRegion, storage::kPartyVatNumber,        storage::kPartyFiscalCode};
  for (std::size_t i = 0; i < texts.size(); ++i) *texts[i] = Field(archive, kFields[i]);
}

QString RecipientWord() {
  return documents::IsSupplierDocument() ? QStringLiteral("Mittente") : QStringLiteral("Destinatario");
}

// Step 4: the element of a new recipient; nil when none was chosen.
storage::PuntElem ChooseNewRecipient(storage::PArchivio archive, bool newParty) {
  // The sources are tried from the least to the most intrusive: a preset code, the party of a
  // repeated insertion, the quick search code, a typed code, and last the search window. The first
  // one that yields an element wins.
  PartySourceState& preset = PartySource();
  if (preset.PresetPartyCode > 0) {
    // A preset code counts for the clients archive alone. When it finds its element it stays set;
    // with the suppliers archive, or when no element matches, it is zeroed below and the other
    // sources are tried.
    storage::PuntElem e = archive == storage::ClientsArchive()
                              ? storage::FindElementByCode(archive->PE, preset.PresetPartyCode)
                              : nullptr;
    if (e) return e;
    preset.PresetPartyCode = 0;
  }
  const NumberDialogState& run = NumberDialog();
  // SelectDocumentParty records RepeatedPartyCode after the first choice of a run, and later
  // documents of the run take that party from here without asking. newParty is false when the
  // recipient of a document is being changed, so a change still reaches the other sources.
  if (run.RepeatedInsertMode && run.RepeatedSameParty && newParty && run.RepeatedPartyCode > 0)
    if (storage::PuntElem e = storage::FindElementByCode(archive->PE, run.RepeatedPartyCode)) return e;
  const documents::DocumentParameters& p = documents::DocParams();
  if (run.QuickPartyRequested && p.DocQuickSearchKey) {
    const int code = core::TextToIntDef0(p.DocQuickSearchCode);
    if (code > 0 && storage::LocateElementByNumber(archive, code, storage::kPartyCode)) return archive->PElemtr;
  }
  if (p.DocSearchPartyByCode) {
    // "Sì" to repeat the previous document holds for the recipient picked in the search too,
    // when the typed code matched nobody; "Annulla" leaves the request as it was.
    bool& duplicate = HeaderEditor().DuplicatePrevious;
    if (ChooseClientByCode(archive, duplicate)) return archive->PElemtr;
  }
  if (masters::SearchArchive(archive, RecipientWord() + QStringLiteral(" documento"),
                             {.singleOnly = true, .allowNew = true}))
    return archive->PElemtr;
  return nullptr;
}

// Step 6: the kind's defaults of a new document.
void ApplyNewDocumentDefaults() {
  // Must run before the party's own data are copied: CopyRecipientToHeader then replaces some of
  // these values, such as the withholding percentages, with those of the recipient.
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  const documents::DocumentParameters& p = documents::DocParams();
  h.NomeDoc.clear();
  // The assignments below come after this call so that the kind's defaults have the last word over
  // what it prepares.
  PrepareNewHeader(true);
  h.SPEBOLLI = p.DocDefaultStampExpenses;
  h.SPEVARIE = p.DocDefaultOtherExpenses;
  h.TrasportoDoc = p.DocDefaultTransport;
  h.NotaCreditoOk = p.DocIsCreditNote;
  h.ScontoPerc1 = 0;
  h.ScontoForf3 = 0;
  h.ScontoPercAgg = 0;
  h.IVAVARIE = float(p.DocDefaultOtherExpensesVat);
  h.IVATRASP = float(p.DocDefaultTransportVat);
  // A cash VAT type that is already nonzero at this point is kept; 0 alone is raised to 1, and
  // then just for kinds 1 and 5 with both the system and the kind set to use the scheme.
  if (documents::IsCurrentDocumentKindIn({1, 5}) && core::SystemData().CashVatScheme && p.DocCashVat &&
      h.TpIvaPerCassa == 0)
    h.TpIvaPerCassa = 1;
  // With withholding off the four percentages are forced to 0, and CopyRecipientToHeader does not
  // read the party's either, so nothing of an earlier document remains in them.
  const bool withholding = p.DocManageWithholding;
  h.PercRitAcc = withholding ? float(p.DocWithholdingPercent) : 0;
  h.PercImpRit = withholding ? float(p.DocWithholdingTaxablePercent) : 0;
  h.PercContrb3 = withholding ? float(p.DocContributionPercent) : 0;
  h.IvaContrb3 = withholding ? float(p.DocContributionVat) : 0;
  h.SCONTO2PERC = h.SCONTO3PERC = 0;
  // These arrays are used from index 1 to 4 here; element 0 is left alone.
  for (int i = 1; i <= 4; ++i) h.TOTALI_IMP[i] = h.ALQ_IVA[i] = 0;
  h.TOT_IMPONIBILE = h.TOT_NON_SOGG = h.TOT_IMPOSTA = h.TotaleRitAcc = h.TotaleContrb = 0;
  h.sScadDoc.clear();
}

// Step 7: the questions of the kind and their default answers for this recipient.
void ApplyDefaultAnswers(storage::PArchivio archive) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  const documents::DocumentParameters& p = documents::DocParams();
  // Questions are numbered from 1 in both the parameters and the header.
  for (int q = 1; q <= documents::kHeaderQuestions; ++q) {
    h.DOMANDE3[q] = p.DocParamQuestions[q];
    // Document keys are expanded first and the outcome is then evaluated as a template on the
    // archive's current element, so an answer can mix data of the document with data of the
    // recipient. The header must therefore hold the right party before this runs.
    h.RISPOSTE3[q] = documents::EvaluateTemplateText(archive, documents::ExpandDocumentKeys(p.DocParamAnswers[q]));
  }
}

}  // namespace

PartySourceState& PartySource() { return core::StateOf<PartySourceState>(); }

// Kind decides the archive, so the result can differ after the current document kind changes. Ask
// again rather than keeping the pointer across such a change.
storage::PArchivio RecipientArchive() {
  return documents::IsSupplierDocument() ? storage::SuppliersArchive() : storage::ClientsArchive();
}

QString ExpandArticleDescriptionForParty(const QString& description) {
  // Quick exit for descriptions without both brackets, before the parties archive is consulted.
  if (!description.contains(u'[') || !description.contains(u']')) return description;
  const qint32 code = documents::DocHeader().NOMECLIFATT;
  const storage::PArchivio parties = RecipientArchive();
  // Only a description written for it is a template: its other brackets ("Raccordo [3/4]") stay.
  if (code <= 0 || code == documents::kNoPartyLookup || parties == nullptr ||
      storage::FindFirstFieldVariable(parties, description) == 0)
    return description;
  // The document's own party, whatever element another road left current.
  const storage::PuntElem party = storage::FindElementByCode(parties->PE, code);
  if (party == nullptr) return description;
  // The party's record is handed over as text, so the replacement works on that record. Document
  // keys are expanded first, but the guard above looked at the description as written: one where
  // no field variable was found has already gone back unchanged, document keys included.
  QString record;
  storage::GetElementText(party, record);
  return storage::ReplaceFieldVariables(documents::ExpandDocumentKeys(description), parties, record).trimmed();
}

// The archive's current element must be the chosen party, since the reads below start from it.
// With newParty the kind's defaults go in first and the party's data over them; on a change of
// recipient the document's expenses, totals and name are left as they are.
void CopyRecipientToHeader(storage::PArchivio archive, bool newParty) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  const documents::DocumentParameters& p = documents::DocParams();
  const bool purchase = documents::IsSupplierDocument();
  if (newParty) ApplyNewDocumentDefaults();
  // A new recipient, also on a change, brings the kind's questions with its own answers; the
  // change puts the typed ones back unless "Dati Ag." asks for these.
  ApplyDefaultAnswers(archive);
  // The warning needs both the VAT number and the fiscal code to be empty. It does not stop the
  // copy.
  if (documents::Doc().CurrentDocKind == documents::kSalesInvoice && h.DAA < 2009 && archive->DAT.ControllarePivaOk &&
      storage::HasPredefinedField(archive, storage::kPartyVatNumber) &&
      Field(archive, storage::kPartyVatNumber).isEmpty() && Field(archive, storage::kPartyFiscalCode).isEmpty())
    core::ShowTranslatedWarning(QStringLiteral("Attenzione: Cliente senza Partita IVA"));
  CopyRecipientFields(archive, {&h.DestFattNom1, &h.DestFattNom2, &h.DestFattInd, &h.DestFattCit, &h.Prov, &h.Cap,
                                &h.Zona, &h.PartitaIva, &h.CodiceFisc});
  h.SplitPaymentOk = !purchase && core::IsYesText(Field(archive, storage::kClientSplitPayment));
  const int eInvoice = p.DocEInvoiceFlagMode;
  // Modes 1 and 3 switch the flag on whatever the party says, mode 0 follows the party's own yes
  // or no, and mode 2 leaves it off.
  h.FatturaPaOk = eInvoice == 1 || eInvoice == 3 ||
                  (eInvoice == kEInvoiceFromParty && core::IsYesText(Field(archive, storage::kClientEInvoice)));
  if (eInvoice == kEInvoiceOff) h.FatturaPaOk = false;
  // The field is one byte, so the user number is held between 0 and 255: user 300 would be stored
  // as 255. The modifying user goes back to 0 along with it.
  h.NumUtenteIns5 = quint8(qBound(0, core::GetCurrentUserNumber(), 255));
  h.NumUtenteMod5 = 0;
  if (purchase) {
    h.sRegPnotaDoc = Field(archive, storage::kSupplierBookRegister);
    h.DestMercNom.clear();
    h.DestMercInd.clear();
    h.DestMercCit.clear();
  } else {
    h.DestMercNom = Field(archive, storage::kClientGoodsName);
    h.DestMercInd = Field(archive, storage::kClientGoodsAddress);
    h.DestMercCit = Field(archive, storage::kClientGoodsTown);
  }
  if (p.DocManageWithholding) {
    // The contribution is read from the field number right after the withholding one, in both
    // archives, so the two must stay adjacent in the predefined numbering.
    const int first = purchase ? storage::kSupplierWithholding : storage::kClientWithholding;
    // A party value of 0 does not erase the percentage: the kind's default stays on a new
    // document, and the value already in the header on a change. The contribution and the CONAI
    // exemption follow the same rule.
    if (const double w = Number(archive, first); w != 0) h.PercRitAcc = float(w);
    if (const double c = Number(archive, first + 1); c != 0) h.PercContrb3 = float(c);
  }
  if (const double conai = Number(archive, storage::kPartyConaiExemption); conai != 0) h.PercEsenzCONAI = float(conai);
  h.Listino = core::TextToIntDef0(Field(archive, storage::kPartyPriceList));
  // A party counts as new when neither a turnover nor a last supply is recorded.
  h.NuovoCli = Field(archive, storage::kPartyTurnover).isEmpty() && Field(archive, storage::kPartyLastSupply).isEmpty();
  if (newParty) h.NomeDoc = p.DocParamName;
  // Categories A, B and C are taken from three consecutive field numbers starting here.
  const int firstCategory = purchase ? storage::kSupplierCategoryA : storage::kClientCategoryA;
  // The part before the first dash is the code: "3-Text" gives 3. Text that is not a number gives
  // 0.
  h.CodCli1 = core::TextToIntDef0(
      storage::GetElementPredefinedFieldValue(archive, archive->PElemtr, firstCategory).section(u'-', 0, 0));
  h.CodCli2 = core::TextToIntDef0(
      storage::GetElementPredefinedFieldValue(archive, archive->PElemtr, firstCategory + 1).section(u'-', 0, 0));
  h.CodCli3 = core::TextToIntDef0(
      storage::GetElementPredefinedFieldValue(archive, archive->PElemtr, firstCategory + 2).section(u'-', 0, 0));
  // The inserting user replaces category C when the system asks for it. User 200 gives 200, 201
  // gives 1 and 255 gives 55; user 0 leaves the category read from the party.
  if (core::SystemData().UserNumberInClientCode3 && h.NumUtenteIns5 >= 1)
    h.CodCli3 = h.NumUtenteIns5 > kUsersInCategory ? h.NumUtenteIns5 - kUsersInCategory : h.NumUtenteIns5;
  const int notes = archive->DAT.NcNote;
  // Here the flag is just computed, while the party's element is current; ShowPartyNoteIfAsked
  // uses it later and clears it. A note field number of 0 means the archive has no notes.
  HeaderEditor().PartyNoteApplies =
      notes > 0 && storage::HasPredefinedField(archive, notes) &&
      storage::NoteAppliesToDocumentKind(QString(documents::GetDocumentTypeLetter()), Field(archive, notes));
  // The effective mode depends on the price list, so Listino must have been set above. The party's
  // discount goes into the header in Header mode alone; in the other modes the header discounts
  // are zeroed, so that one left from the previous recipient does not remain.
  if (documents::GetEffectiveLineDiscountMode(documents::LineDiscountModeFromNumber(p.DocLineDiscountMode),
                                              h.Listino) == documents::LineDiscountMode::Header) {
    double sc1 = 0;
    documents::ParseDiscountText(h.DestFattNom1, Field(archive, storage::kPartyDiscount), sc1, h.SCONTO2PERC,
                                 h.SCONTO3PERC);
    h.ScontoPerc1 = sc1;
  } else {
    h.ScontoPerc1 = 0;
    h.SCONTO2PERC = h.SCONTO3PERC = 0;
  }
  h.ScontoForf3 = 0;
  bool bad = false;
  const QString deadline = Field(archive, storage::kPartyDeadlineCode);
  const double code = core::TextToFloatFlag(deadline, 0, bad);
  // Text "30" gives 30 and "0" gives 0, while an empty or unreadable text gives 300.
  h.COPASC9 = deadline.isEmpty() || bad ? kNoDeadlineCode : qRound(code);
}

void ShowPartyNoteIfAsked(storage::PArchivio archive) {
  // The exchange comes first in the condition, so the flag is cleared even when there is no
  // element to show. One copy of a recipient thus brings its note up once at most.
  if (!std::exchange(HeaderEditor().PartyNoteApplies, false) || !archive || !archive->PElemtr) return;
  masters::NotesCall call;
  call.title = Field(archive, storage::kPartyName);
  call.currentSummary = Field(archive, archive->DAT.NcNote);
  call.warningMode = true;
  call.code = archive->PElemtr->CodiceInt;
  call.archive = archive;
  masters::ShowRecordNotes(call);
}

// Has two roads. A positive party code in the document key means the party is known and is just
// located; a code of 0 means one must be chosen, and its data are then copied to the header.
// changed is true on the second road alone, and false is returned when no party results.
bool SelectDocumentParty(storage::PArchivio archive, bool& changed, bool mustExist, bool newParty) {
  // The parameters are loaded first because the choice of the recipient and the copy to the header
  // both read them.
  documents::LoadCurrentDocumentParameters();
  documents::DocumentState& d = documents::Doc();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  changed = false;
  if (!archive) return false;
  const int code = d.CurrentDocKey.REC.NOMECLIFATT;
  if (code > 0) {
    h.NOMECLIFATT = code;
    documents::LocateDocumentParty(archive, code, false);
    // An existing purchase document keeps its own book register; the supplier's fills in just when
    // the document's is blank.
    if (documents::IsSupplierDocument() && h.sRegPnotaDoc.trimmed().isEmpty() && archive->PElemtr)
      h.sRegPnotaDoc = Field(archive, storage::kSupplierBookRegister);
  } else {
    if (mustExist) {
      core::ShowError(QStringLiteral("Documento n.") + documents::GetDocumentNumberText() +
                      QStringLiteral(" inesistente"));
      return false;
    }
    storage::PuntElem chosen = ChooseNewRecipient(archive, newParty);
    if (!chosen) return false;
    // Must come before CopyRecipientToHeader, which reads the party through the current element.
    archive->PElemtr = chosen;
    NumberDialogState& run = NumberDialog();
    // The first party picked in a repeated run is remembered; the test on the code keeps later
    // choices from replacing it.
    if (run.RepeatedInsertMode && run.RepeatedSameParty && run.RepeatedPartyCode <= 0)
      run.RepeatedPartyCode = chosen->CodiceInt;
    changed = true;
    // Key and header carry the same party code and are set together. A positive code in the key
    // also makes the next call take the road of the known party.
    d.CurrentDocKey.REC.NOMECLIFATT = h.NOMECLIFATT = chosen->CodiceInt;
    CopyRecipientToHeader(archive, newParty);
    HeaderEditor().PartyChosenInRun = true;
  }
  if (archive->PElemtr) {
    HeaderEditor().PartyCreditLimit = Number(archive, storage::kPartyCredit);
    HeaderEditor().PartyBalance = Number(archive, storage::kPartyBalance);
  }
  SetDocumentGridColour();
  return true;
}

// Writes into the form's fields and leaves the header's recipient texts alone. When the party is
// not found it returns false before touching a field.
bool RefreshRecipientFromMaster(HeaderFields& fields) {
  storage::PArchivio archive = RecipientArchive();
  documents::LocateDocumentParty(archive, documents::DocHeader().NOMECLIFATT, false);
  if (!archive->PElemtr) return false;
  CopyRecipientFields(archive, {&fields.name1, &fields.name2, &fields.address, &fields.town, &fields.province,
                                &fields.postcode, &fields.region, &fields.vatNumber, &fields.fiscalCode});
  documents::WarnClientWithoutTaxIds(archive->DAT.ControllarePivaOk && fields.vatNumber.isEmpty() &&
                                     fields.fiscalCode.isEmpty());
  // The goods destination is overwritten just when the option is on and the kind is 1 to 4;
  // otherwise what the user typed there stays.
  if (HeaderEditor().DestinationOnRefresh && documents::IsCurrentDocumentKindIn({1, 2, 3, 4})) {
    fields.destName = Field(archive, storage::kClientGoodsName);
    fields.destAddress = Field(archive, storage::kClientGoodsAddress);
    fields.destTown = Field(archive, storage::kClientGoodsTown);
  }
  MarkHeaderModified();
  return true;
}

void DestinationFromElement(storage::PArchivio archive, bool clientStyle, HeaderFields& fields) {
  if (!archive || !archive->PElemtr) return;
  // "IDEM" as goods name, in upper or lower case, means that the goods go to the party's own
  // address, so the code falls through to the name and address below. With a different name, even
  // an empty one, the three goods fields are taken as they stand.
  if (clientStyle && Field(archive, storage::kClientGoodsName).toUpper() != QStringLiteral("IDEM")) {
    fields.destName = Field(archive, storage::kClientGoodsName);
    fields.destAddress = Field(archive, storage::kClientGoodsAddress);
    fields.destTown = Field(archive, storage::kClientGoodsTown);
    return;
  }
  fields.destName =
      Field(archive, storage::kPartyName) + QLatin1Char(' ') + Field(archive, storage::kPartyNameContinuation);
  fields.destAddress = Field(archive, storage::kPartyAddress);
  // Postcode, town and province become one line, for example "00100 Roma RM".
  fields.destTown = Field(archive, storage::kPartyPostcode) + QLatin1Char(' ') + Field(archive, storage::kPartyTown) +
                    QLatin1Char(' ') + Field(archive, storage::kPartyProvince);
}

bool PickDestinationFromArchive(storage::PArchivio archive, bool clientStyle, HeaderFields& fields) {
  if (!archive) return false;
  // The search moves the archive's current element, which other functions here read as the
  // document's party. Its code is kept so that it can be found again afterwards, whether or not
  // something was chosen.
  const int previous = archive->PElemtr ? archive->PElemtr->CodiceInt : 0;
  const bool chosen = masters::SearchArchive(archive, QStringLiteral("Destinazione Merce"), {.singleOnly = true});
  if (chosen) DestinationFromElement(archive, clientStyle, fields);
  // Restored after DestinationFromElement, which still needs the chosen element to be current.
  archive->PElemtr = previous > 0 ? storage::FindElementByCode(archive->PE, previous) : nullptr;
  if (chosen) MarkHeaderModified();
  return chosen;
}

// A supplier order uses one table whoever the supplier is, while other kinds use a table named
// from the party's code and its archive number.
QString RecipientDestinationTable() {
  if (documents::Doc().CurrentDocKind == documents::kSupplierOrder) return QStringLiteral("DestMerceUtente.tab");
  return masters::DestinationTableName(documents::DocHeader().NOMECLIFATT, RecipientArchive()->NUMARCH);
}

bool PickDestinationFromTable(HeaderFields& fields) {
  // The present destination is written in the table's own bar-separated form, to be passed as the
  // current row and compared with the result: an equal text means there is nothing to change.
  const QString current = core::MakeBarField(fields.destName) + core::MakeBarField(fields.destAddress) +
                          core::MakeBarField(fields.destTown);
  QString result = current;
  masters::ShowGoodsTable(QString(), RecipientDestinationTable(), current, result,
                          masters::GoodsTableKind::Destinations);
  if (result == current) return false;
  // Each take removes the first field from rest, so the order of the three calls is the order of
  // the columns in the row.
  QString rest = result;
  fields.destName = core::TakeBarFieldTrimmed(rest);
  fields.destAddress = core::TakeBarFieldTrimmed(rest);
  fields.destTown = core::TakeBarFieldTrimmed(rest);
  // A fourth column, when present, becomes the answer to question 6. It goes to the form's row and
  // to the header so that the two agree; without that column the answer already given is kept.
  if (!rest.isEmpty()) {
    const QString sixth = core::TakeBarFieldTrimmed(rest);
    for (AdditionalRow& row : fields.rows)
      if (row.question == 6) row.answer = sixth;
    documents::DocHeader().RISPOSTE3[6] = sixth;
  }
  MarkHeaderModified();
  return true;
}

// Empties the recipient and destination texts but does not mark the header as modified or touch
// the additional answers.
void ClearRecipientFields(HeaderFields& f) {
  for (QString* s : {&f.name1, &f.name2, &f.address, &f.town, &f.province, &f.postcode, &f.region, &f.vatNumber,
                     &f.fiscalCode, &f.destName, &f.destAddress, &f.destTown})
    s->clear();
}

// Judges by the country stored in the archive's current element, not by what is typed in the form.
// An empty country counts as Italian, so the town, VAT and fiscal code checks apply to it.
bool IsForeignRecipient() {
  storage::PArchivio archive = RecipientArchive();
  if (!archive->PElemtr || !storage::HasPredefinedField(archive, storage::kClientCountryPrefix)) return false;
  const QString country = Field(archive, storage::kClientCountryPrefix).toUpper();
  return !country.isEmpty() && country != QStringLiteral("IT");
}

// Returns true just when the form was filled from the municipality found. When editing is off, the
// recipient is foreign, the town is blank or nothing matches, the fields remain as typed.
bool LookUpRecipientTown(HeaderFields& fields) {
  if (!fields.editRecipient || IsForeignRecipient() || core::IsBlank(fields.town)) return false;
  if (!masters::LookUpMunicipality(fields.town.trimmed(), true, false)) return false;
  // The lookup leaves its result in this shared state, so it is read right after the call, before
  // another lookup can replace it.
  const masters::MunicipalitiesState& m = masters::Municipalities();
  fields.town = m.FoundTown;
  fields.postcode = m.FoundTownCode;
  fields.province = m.FoundProvince;
  fields.region = m.FoundRegion;
  return true;
}

// True means that the text may stay: blank texts and foreign recipients pass without a check. The
// user is told of an error here, so callers need not show one.
bool CheckRecipientVatNumber(const QString& text) {
  if (text.trimmed().isEmpty() || IsForeignRecipient() || storage::IsValidVatNumber(text.trimmed())) return true;
  core::ShowTranslatedError(QStringLiteral("Partita IVA errata"));
  return false;
}

bool CheckRecipientFiscalCode(const QString& text) {
  const QString t = text.trimmed();
  // Starts false for an empty text, because a loop over no characters would otherwise report it as
  // made of digits.
  bool digits = !t.isEmpty();
  for (QChar c : t) digits = digits && c.isDigit();
  // A code of digits alone, the form that Italian companies have, is accepted without the
  // checksum, which belongs to the personal code with letters.
  if (t.isEmpty() || IsForeignRecipient() || digits || storage::IsValidTaxCodeChecksum(t)) return true;
  core::ShowTranslatedError(QStringLiteral("Codice Fiscale errato"));
  return false;
}

PersonNameLabels ShowPersonNameLabels(const HeaderFields& fields) {
  PersonNameLabels labels;
  storage::PArchivio archive = RecipientArchive();
  if (documents::IsSupplierDocument() || !archive->PElemtr ||
      !core::IsYesText(Field(archive, storage::kClientNaturalPerson)))
    return labels;
  QString surname, firstName;
  documents::SplitSurnameAndName(fields.name1, fields.name2, surname, firstName);
  // Up to 24 characters the caption goes before the name; from 25 the name stands alone to leave
  // it the room. Surname and first name are judged separately.
  constexpr int kLongestShownName = 24;
  labels.visible = true;
  labels.surname = surname.size() <= kLongestShownName ? QStringLiteral("Cognome: ") + surname : surname;
  labels.firstName = firstName.size() <= kLongestShownName ? QStringLiteral("Nome: ") + firstName : firstName;
  return labels;
}

// Runs the ordinary choice of a recipient on an open document. False means that the user declined
// or chose nobody, and the previous party is then put back in the key and in the archive.
bool ChangeDocumentParty(HeaderFields& fields, bool noQuestion) {
  if (!noQuestion &&
      !core::AskYesNo(QStringLiteral("Confermi cambio ") + RecipientWord() + QStringLiteral(" documento")))
    return false;
  // The typed answers are saved before the choice, because CopyRecipientToHeader writes the new
  // recipient's default answers over those in the header.
  const QString answers = JoinAdditionalAnswers(fields.rows);
  FieldsToHeader(fields, true, false);
  documents::DocumentState& d = documents::Doc();
  storage::PArchivio archive = RecipientArchive();
  const int previousCode = d.CurrentDocKey.REC.NOMECLIFATT;
  const int previousElement = archive->PElemtr ? archive->PElemtr->CodiceInt : 0;
  // A code of 0 sends SelectDocumentParty down the road that asks for a party; with the old code
  // it would just locate the same one again.
  d.CurrentDocKey.REC.NOMECLIFATT = 0;
  bool changed = false;
  // The last argument is false so that the kind's defaults for a new document are not applied to
  // this one, and so that a repeated run does not supply its party.
  if (SelectDocumentParty(archive, changed, false, false)) {
    const bool editing = fields.editRecipient;
    // Replaces the whole set of fields, which is why the editing switch is saved before it and the
    // answers are put back after it.
    fields = HeaderToFields(true, fields);
    // "Modifica dati" as the user left it: the new recipient's data stay open to changes.
    fields.editRecipient = fields.editRecipient || editing;
    if (!HeaderEditor().AdditionalOnPartyChange) SetAdditionalAnswers(fields.rows, answers);
    MarkHeaderModified();
    return true;
  }
  d.CurrentDocKey.REC.NOMECLIFATT = previousCode;
  // An abandoned search may have left another element current, so the old one is looked up again
  // by its code; with no previous element the archive goes back to none.
  archive->PElemtr = previousElement > 0 ? storage::FindElementByCode(archive->PE, previousElement) : nullptr;
  return false;
}

}  // namespace entry
