// What the header editor's controls show and write back, and the rules that follow the kind.
#include "entry/header_fields.h"

#include <QDate>
#include <utility>

#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/line_routines.h"
#include "entry/header_editor.h"
#include "entry/header_work_phase.h"
#include "masters/analysis_categories.h"
#include "storage/archive_types.h"
#include "storage/field_tables.h"

namespace entry {

namespace {

// Carries the document header between the shared record and a plain HeaderFields value that the
// controls show. HeaderToFields formats the record into texts and finishes with
// RefreshHeaderRules, the change handlers run those rules again on the edited value, and
// FieldsToHeader parses the texts back. The printed and unloaded status values do not travel in
// the fields: the HeaderEditor state holds them for both directions. The visibility flags do more
// than hide controls, because FieldsToHeader uses them to keep, clear or zero values, so the rules
// must have run before it.
constexpr int kTransportFormat = 24;
// Compared with TpContributi_123, which is the combo index plus one, so this is the third entry;
// its percentage is stored negative.
constexpr int kEnasarco = 3;
constexpr int kNoTiming = 11;  // TipoDocForn2 of a document without the timing group

// The colours of the kind label (Windows values): blue electronic, purple a credit note, red the
// first timing, maroon the others.
constexpr int kElectronicLabelColour = 0xFF0000;
// These values keep blue in the high byte and red in the low one, so 0xFF0000 above is blue and
// 0x0000FF below is red.
constexpr int kCreditNoteLabelColour = 0x800080;
constexpr int kFirstTimingLabelColour = 0x0000FF;
constexpr int kTimingLabelColour = 0x000080;

int PercentFormat() { return core::SystemData().PercentPlusFormat; }
int VatFormat() { return core::Tables().VatRateFormat; }

QString CleanedField(const QString& text) { return core::TrimControls(text).trimmed(); }

// Reads the numbers of one copy; a text that is not a number reads as 0 and is reported once.
struct HeaderNumberReader {
  // Passed by reference to each parse, so one flag gathers the failures of a whole copy; it has to
  // live from the first read to the report at the end.
  bool error = false;
  double operator()(const QString& text, int code) { return core::TextToFloatFlag(text, code, error); }
  int integer(const QString& text) { return core::TextToIntFlag(text, error); }
};

// The goods-destination block's caption: the kind's own label when one is set.
QString DestinationCaption(const documents::DocumentParameters& p) {
  // A label made only of blanks counts as not set and gives way to the default text.
  const QString own = p.DocDestinationCaption.trimmed();
  return own.isEmpty() ? QStringLiteral("Destinazione merce") : own;
}

// The item form of the category combos: two digits and the text.
QString CategoryText(int list, int n) { return masters::FormatCategoryItem(list, n, 0); }

// Picks a timing list of two or four entries and the selected one from TipoDocForn2. The short
// list stands for the stored values 10 and 11, the long one for 0 to 3. FieldsToHeader tells them
// apart by the list's size alone, so adding or removing an entry changes what is stored.
void FillTiming(HeaderFields& f) {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  const int kind = documents::Doc().CurrentDocKind;
  f.timingVisible = documents::IsDocumentKindIn(kind, {1, 5});
  f.kindLabelVisible = true;
  // A sales invoice takes the short list whatever is stored. For a purchase invoice the value
  // decides: a stored 2 gives the long list at index 2, a stored 10 the short list at index 0.
  if (h.TipoDocForn2 > 3 || kind == documents::kSalesInvoice) {
    // The wording follows the tick in the fields rather than the record, so it is right as soon as
    // the credit note box changes.
    f.timingItems = f.creditNote
                        ? QStringList{QStringLiteral("Differito"), QStringLiteral("Immediato")}
                        : QStringList{QStringLiteral("Fattura Differita"), QStringLiteral("Fattura Immediata")};
    // The index comes from the record, so a second call, as CreditNoteChanged makes, replaces the
    // index held in the fields.
    f.timingIndex = h.TipoDocForn2 == 10 ? 0 : 1;
  } else {
    f.timingItems = {QStringLiteral("Ordine"), QStringLiteral("Ddt"), QStringLiteral("Fattura Differita"),
                     QStringLiteral("Fattura Immediata")};
    f.timingIndex = qBound(0, int(h.TipoDocForn2), 3);
    // Only the label's visibility goes: RefreshHeaderRules still fills its text, which
    // TimingChanged can use as the document's name.
    f.kindLabelVisible = false;
  }
}

// Names the two status ticks after what they mean for the kind; for a kind outside 1 to 7 both
// texts are left as they were. ExplainProtectedDocument calls this on empty fields to quote the
// same words, so it must go on depending on the current document and on nothing in the fields.
void SetStatusCaptions(HeaderFields& f) {
  switch (documents::Doc().CurrentDocKind) {
    case 1:
      f.unloadedCaption = QStringLiteral("Contabilizzata");
      f.collectedCaption = QStringLiteral("Incassata");
      break;
    case 2:
      f.unloadedCaption = QStringLiteral("Scaricato");
      f.collectedCaption = QStringLiteral("Trasferito");
      break;
    case 3:
    case 7:
      f.unloadedCaption = QStringLiteral("Trasferito");
      f.collectedCaption = documents::GetFulfilledLabel();
      break;
    case 4:
      f.unloadedCaption = QStringLiteral("Trasferito");
      f.collectedCaption = QStringLiteral("Confermato");
      break;
    case 5:
      f.unloadedCaption = QStringLiteral("Contabilizzata");
      f.collectedCaption = QStringLiteral("Pagata");
      break;
    case 6:
      f.unloadedCaption = QStringLiteral("Caricato");
      f.collectedCaption = QStringLiteral("Trasferito");
      break;
    default: break;
  }
  f.printedCaption = documents::IsProductionOrderDocument() ? QStringLiteral("In Prod.") : QStringLiteral("Stato");
}

// Each part needs both a user number above 0 and a name that is not blank; a missing part takes
// the separator with it. With both the text reads "Ins. da A - Mod. da B".
QString UsersText() {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  QStringList parts;
  const QString inserted = core::GetUserNameByNumber(h.NumUtenteIns5).trimmed();
  const QString modified = core::GetUserNameByNumber(h.NumUtenteMod5).trimmed();
  if (h.NumUtenteIns5 > 0 && !inserted.isEmpty()) parts << QStringLiteral("Ins. da ") + inserted;
  if (h.NumUtenteMod5 > 0 && !modified.isEmpty()) parts << QStringLiteral("Mod. da ") + modified;
  return parts.join(QStringLiteral(" - "));
}

// Year rule: the date is moved into the document year (29 February becomes 28 February).
void MoveHeaderDateIntoYear(HeaderFields& f, bool warnYear) {
  const int year = documents::Doc().CurrentDocYear;
  // A document year of 0 or less gives nothing to move the date into, so the date stays as it is.
  if (f.year == year || year <= 0) return;
  int day = f.day;
  // A day the target month lacks falls back to that month's last: 29/02/2024 moved into 2023 is
  // not valid, February 2023 has 28 days, and the day becomes 28.
  if (!QDate(year, f.month, day).isValid()) day = QDate(year, f.month, 1).daysInMonth();
  if (warnYear)
    core::ShowMessageText(
        QStringLiteral("Attenzione! La data del documento (") + core::DateText(f.day, f.month, f.year) +
        QStringLiteral(") non rientra nell’anno contabile attivo (") + QString::number(year) +
        QStringLiteral("). La data del documento verrà sostituita con la data: ") + core::DateText(day, f.month, year));
  // The fields themselves are corrected, so that the caller's date and the record filled from it
  // agree.
  f.day = day;
  f.year = year;
}

// Automatic stamp duty: a first answer holding the key phrase locks the stamp edit (or the
// other expenses, when the duty goes there), which the totals then fill.
void ApplyStampDutyRule(HeaderFields& f) {
  const documents::DocumentParameters& p = documents::DocParams();
  f.stampInExpenses = p.DocStampAsExpense;
  // Cleared first, so that each early return below leaves the amount open to typing.
  f.stampLocked = false;
  // The rate counts only strictly between 0.01 and 1000; outside that range the rule needs a fixed
  // extra expense to go on.
  const bool rate = p.DocStampPerMille > 0.01 && p.DocStampPerMille < 1000;
  // The blank phrase has to be stopped here: an empty string is contained in every text, so it
  // would lock the edit for every document.
  if (!p.DocAutoStampDuty || (p.DocStampExtraExpense == 0 && !rate) || core::IsBlank(p.DocStampKeyPhrase)) return;
  const QString first = f.rows.empty() ? QString() : f.rows.front().answer;
  // Case and the phrase's outer blanks do not matter: the phrase " esente " is found in
  // "Operazione Esente".
  if (!first.toUpper().contains(p.DocStampKeyPhrase.trimmed().toUpper())) return;
  f.stampLocked = true;
  // Opening an unchanged document locks the edit but keeps the recorded amount on show; the amount
  // is replaced only once the document has been modified.
  if (!HeaderEditor().DocumentModified) return;
  QString& edit = f.stampInExpenses ? f.otherExpenses : f.stampDuty;
  // Without a rate the duty is the fixed amount and can be shown at once. With one the edit is
  // emptied, since the duty then depends on the totals.
  edit = p.DocStampPerMille == 0 && p.DocStampExtraExpense != 0
             ? core::FormatNumber(core::SystemData().TotalsFormat, true, p.DocStampExtraExpense)
             : QString();
}

}  // namespace

// Does more than read: it also sets the editor's status values and may give the record a
// contribution kind. The migration and the withholding switch stand first because the copies below
// read what they prepare; the rules stand last because they need the finished fields, the rows and
// the status values.
HeaderFields HeaderToFields(bool keepDestination, const HeaderFields& shown) {
  using namespace documents;
  MigrateOldConaiFields();
  EnableWithholdingIfNeeded();  // a document with withholding or contributions shows their panel
  Rec_TestFatt2v& h = DocHeader();
  const DocumentParameters& p = DocParams();
  HeaderEditorState& e = HeaderEditor();
  HeaderFields f;
  f.progressiveLabel = QStringLiteral("N. prog. ") + (h.NumDoc == 0 ? QString() : QString::number(h.NumDoc));
  f.name = h.NomeDoc;
  f.number = GetDocumentNumberText();
  f.day = h.DGG;
  f.month = h.DMM;
  f.year = h.DAA;
  f.creditNote = h.NotaCreditoOk;
  f.electronic = h.FatturaPaOk;
  f.simplified = h.FE_SemplificataOk;
  f.splitPayment = h.SplitPaymentOk;
  f.cashVat = h.TpIvaPerCassa != 0;
  f.partyWord = IsSupplierDocument() ? QStringLiteral("Fornitore") : QStringLiteral("Cliente");
  f.name1 = h.DestFattNom1;
  f.name2 = h.DestFattNom2;
  f.address = h.DestFattInd;
  f.town = h.DestFattCit;
  f.province = h.Prov;
  f.postcode = h.Cap;
  f.region = h.Zona;
  f.vatNumber = h.PartitaIva.toUpper();
  f.fiscalCode = h.CodiceFisc.toUpper();
  // A refresh keeps the destination now in the controls unless "Dest.M." asks for the record's.
  // This is the only use of the shown fields, so nothing else in them survives.
  if (keepDestination && !e.DestinationOnRefresh) {
    f.destName = shown.destName;
    f.destAddress = shown.destAddress;
    f.destTown = shown.destTown;
  } else {
    f.destName = GetShownDestinationText(h.DestMercNom);
    f.destAddress = GetShownDestinationText(h.DestMercInd);
    f.destTown = h.DestMercCit;
  }
  f.paymentKind = h.TipoIncasso;
  f.paymentAmount = core::FormatNumber(core::SystemData().TotalsFormat, true, h.ImpIncasso);
  f.paymentDate = core::DateText(h.IncG, h.IncM, h.IncA);
  f.additionalDiscount = core::FormatNumber(PercentFormat(), true, h.ScontoPercAgg);
  f.discount1 = core::FormatNumber(PercentFormat(), true, h.ScontoPerc1);
  f.discount2 = h.SCONTO2PERC == 0 ? QString() : QString::number(h.SCONTO2PERC);
  f.discount3 = h.SCONTO3PERC == 0 ? QString() : QString::number(h.SCONTO3PERC);
  f.transport = core::FormatNumber(PercentFormat(), true, h.TrasportoDoc);
  f.transportVat = core::FormatNumber(VatFormat(), true, h.IVATRASP);
  f.otherExpenses = core::FormatNumber(core::SystemData().TotalsFormat, true, h.SPEVARIE);
  f.otherExpensesVat = core::FormatNumber(VatFormat(), true, h.IVAVARIE);
  f.stampDuty = core::FormatNumber(core::SystemData().TotalsFormat, true, h.SPEBOLLI);
  f.withholding = core::FormatNumber(PercentFormat(), true, h.PercRitAcc);
  f.withholdingShare = core::FormatNumber(PercentFormat(), true, h.PercImpRit);
  // The stored sign only marks the third contribution kind. The edit shows the plain percentage,
  // and FieldsToHeader restores the sign from the chosen kind.
  f.contributions = core::FormatNumber(PercentFormat(), true, qAbs(h.PercContrb3));
  f.contributionsVat = core::FormatNumber(VatFormat(), true, h.IvaContrb3);
  f.conaiExemption = core::FormatNumber(PercentFormat(), true, qAbs(h.PercEsenzCONAI));
  // The record counts kinds from 1 and uses 0 for unset, while the parameter and the combo count
  // from 0. With the parameter at 1 an unset record becomes 2 and the combo shows index 1. The
  // default goes into the record at once, without waiting for the write back.
  if (h.TpContributi_123 == 0) h.TpContributi_123 = quint8(qBound(0, p.DocContributionKind, 2) + 1);
  f.contributionKind = qBound(0, h.TpContributi_123 - 1, 2);
  f.workType = h.TipoLavDoc == 0 ? QString() : QString::number(h.TipoLavDoc);
  f.workPhase = h.NumFaseDoc == 0 ? QString() : QString::number(h.NumFaseDoc);
  f.phasesConcluded = h.FaseDocFineOk;
  const std::array<int, 3> codes = {h.CodCli1, h.CodCli2, h.CodCli3};
  // The panel belongs to kinds with a goods destination, and to every kind once the suppliers
  // carry the agent's commission; within it a list with no entries shows no box.
  const bool categoryPanel = documents::HasGoodsDestination() || documents::SuppliersHaveAgentCommissionField();
  // The index is both the category list's number and the place in the arrays; FieldsToHeader reads
  // the three places back in the same order as the codes above.
  for (int list = 0; list < 3; ++list) {
    f.categories[std::size_t(list)] = CategoryText(list, codes[std::size_t(list)]);
    f.categoryCaptions[std::size_t(list)] = masters::GetCategoryListCaption(list);
    f.categoryVisible[std::size_t(list)] = categoryPanel && masters::CategoryListHasEntries(list);
  }
  f.newClient = h.NuovoCli;
  // One value for both, so the box starts ticked wherever it is shown.
  f.updateCommittedVisible = f.updateCommitted = IsCommittedQuantityOrder();
  // These two must be set before RefreshHeaderRules, which takes the status from the editor's
  // state; otherwise it would judge this document by the values left from an earlier one.
  e.HeaderPrintedValue = h.StampatoDoc3;
  e.HeaderUnloadedValue = h.ScaricatoMag;
  f.collected = h.TrasfIncass;
  f.usersLabel = UsersText();
  // Filled before the rules run, because the stamp duty rule searches the first row's answer.
  f.rows = FillAdditionalRows();
  storage::PArchivio archive = IsSupplierDocument() ? storage::SuppliersArchive() : storage::ClientsArchive();
  WarnClientWithoutTaxIds(archive->DAT.ControllarePivaOk);
  // The recipient opens for typing when the second name, the address and the town are all blank; a
  // first name alone does not prevent it.
  f.editRecipient = core::IsBlank(h.DestFattNom2) && core::IsBlank(h.DestFattInd) && core::IsBlank(h.DestFattCit);
  f.electronicVisible = (p.DocEInvoiceFlagMode == 0 || p.DocEInvoiceFlagMode == 3) && IsEInvoiceDocumentKind();
  // The timing list has to exist before the rules, which take the kind label from its selected
  // entry.
  FillTiming(f);
  SetStatusCaptions(f);
  RefreshHeaderRules(f);
  return f;
}

// Works out visibility, enabling, captions and hints afresh from the kind, the parameters, the
// editor's state and the ticks, so it can follow any change. It can also alter entered values: it
// removes a credit note tick the kind does not allow and may rewrite the amount that takes the
// stamp duty.
void RefreshHeaderRules(HeaderFields& f) {
  using namespace documents;
  const DocumentParameters& p = DocParams();
  HeaderEditorState& e = HeaderEditor();
  const int kind = Doc().CurrentDocKind;
  const bool invoice = IsDocumentKindIn(kind, {1, 5});
  f.printed = e.HeaderPrintedValue > 0;
  f.unloaded = e.HeaderUnloadedValue > 0;
  f.printedDetail =
      f.printed && !IsProductionOrderDocument() ? FormatDocumentSentFlags(e.HeaderPrintedValue) : QString();
  f.unloadedDetail = f.unloaded ? FormatDocumentStatusLetters(e.HeaderUnloadedValue, QString()) : QString();
  // Has to come before the timing rule, which reads the DocumentEditable this updates.
  UpdateDocumentEditable(f.unloaded, f.collected);
  f.timingEnabled = !f.unloaded && e.DocumentEditable && !p.DocLockDeferredImmediate;
  f.creditNoteVisible = IsDocumentKindIn(kind, {1, 2, 5, 6});
  // Removed before the captions and the label below test it; a leftover tick on a document of kind
  // 3 would otherwise label it as a return.
  if (!f.creditNoteVisible) f.creditNote = false;
  f.cashVatVisible = invoice && core::SystemData().CashVatScheme;
  f.splitPaymentVisible = IsClientDocument() || kind == kPurchaseInvoice;
  f.destinationVisible = HasGoodsDestination();
  f.destinationCaption = DestinationCaption(p);
  f.workPhaseMode = p.DocWorkPhases;
  f.withholdingVisible = p.DocManageWithholding;
  f.withholdingShareVisible = f.withholdingVisible && p.DocWithholdingOnTaxablePercent;
  f.conaiVisible = IsConaiExemptionEnabled();
  const storage::PArchivio parties = IsSupplierDocument() ? storage::SuppliersArchive() : storage::ClientsArchive();
  f.conaiComputed = parties != nullptr && parties->DAT.NumEsenzConai > 1;
  f.unlockVisible = p.DocTransferredEditMode != kTransferredEditAlwaysLocked;
  f.otherExpensesEnabled = p.DocOtherExpensesMode == 0;
  const LineDiscountMode discountMode =
      GetEffectiveLineDiscountMode(LineDiscountModeFromNumber(p.DocLineDiscountMode), DocHeader().Listino);
  // When this is false FieldsToHeader also empties the three discounts, so the flag decides what
  // is stored and not only what is seen.
  f.discountsVisible = discountMode == LineDiscountMode::Header || core::SystemData().AddHeaderDiscountsToLines;
  f.additionalVisible = AdditionalGroupShown(f.electronic, e.ShowAdditionalTicked);
  // Asks again as if the document were not electronic, to tell a group hidden for that reason from
  // one that would not be shown anyway.
  f.additionalHiddenByEInvoice = !f.additionalVisible && AdditionalGroupShown(false, false);
  // Kind label and the electronic box's captions.
  const bool electronicInvoice = invoice && !f.creditNote;
  // The wording depends on what the box would mean for this document, not on whether it is ticked:
  // an invoice that is not a credit note reads "Fattura Elettronica" either way.
  f.electronicCaption =
      electronicInvoice ? QStringLiteral("Fattura Elettronica") : QStringLiteral("Documento Elettronico");
  f.simplifiedCaption = electronicInvoice ? QStringLiteral("semplificata") : QStringLiteral("semplificato");
  const QString ticked = QStringLiteral("Se spuntata indica che ");
  f.electronicHint =
      ticked + (electronicInvoice ? QStringLiteral("il documento è una Fattura Elettronica per PA o B2B o B2C")
                : f.creditNote    ? QStringLiteral("il documento è un documento Elettronico")
                                  : QStringLiteral("il documento potrà diventare una Fattura Elettronica"));
  f.simplifiedHint =
      ticked + (electronicInvoice ? QStringLiteral("si vuole utilizzare la Fattura Semplificata")
                                  : QStringLiteral("si vuole utilizzare il formato Semplificato del documento"));
  // The box reads the kind's return name; a ticked return transport document says which way
  // the goods go.
  f.creditNoteCaption = GetReturnDocumentName();
  // A return reverses the movement of the goods, so a client's loads them and a supplier's unloads
  // them. The caption was set anew just above, so repeated refreshes do not pile up suffixes.
  if (f.creditNote && !invoice && f.creditNoteVisible)
    f.creditNoteCaption +=
        IsClientDocument() ? QStringLiteral(" (Carica la merce)") : QStringLiteral(" (Scarica la merce)");
  if (invoice)
    f.creditNoteHint = ticked + QStringLiteral("il documento è una Nota di Credito");
  else if (f.creditNoteVisible)
    f.creditNoteHint =
        ticked + QStringLiteral("il documento è un DdT di Reso ") +
        (IsClientDocument() ? QStringLiteral("(Carica la merce)") : QStringLiteral("(Scarica la merce)"));
  f.discountWarning = core::SystemData().AddHeaderDiscountsToLines;
  if (f.discountWarning) {
    f.discountHint = QStringLiteral("Attenzione. Lo sconto in % viene aggiunto a quello del dettaglio");
  } else {
    // Each mode's name in its number's place; none for LineDiscountMode::None.
    static const char* const kModes[] = {nullptr,          "Sconto della testata",  "Sconto degli articoli",
                                         "Sconto a fasce", "Sconto sulle quantità", "Sconto sulle quantità"};
    // The mode's number is the index, so the table must hold an entry for each mode in numeric
    // order; a mode added without one would read past the end.
    const char* const name = kModes[int(discountMode)];
    f.discountHint = name == nullptr
                         ? QString()
                         : QString::fromUtf8(name) + QStringLiteral(
                                                         " (viene utilizzato esclusivamente per inizializzare gli "
                                                         "sconti sulle nuove righe dettaglio)");
  }
  // The first match wins: credit note, then electronic invoice, then timing, then the kind's plain
  // name. The electronic tick counts only for invoices, so a return of kind 2 keeps its return
  // name even when ticked.
  if (f.creditNote)
    f.kindLabel = f.electronic && invoice ? QStringLiteral("> > > Nota di Credito El. < < <") : GetReturnDocumentName();
  else if (f.electronic && invoice)
    f.kindLabel = QStringLiteral("> > > Fattura El. < < <");
  else if (f.timingVisible && f.timingIndex >= 0 && f.timingIndex < f.timingItems.size())
    f.kindLabel = QStringLiteral("Doc. ") + f.timingItems[f.timingIndex];
  else
    f.kindLabel = GetDocumentKindName(DocHeader().TipoDocForn2);
  // Payment or transfer caption.
  if (invoice) {
    const bool amount = core::IsFilled(f.paymentAmount);
    // An amount keeps the edit in view before the invoice is settled. The caption tells the cases
    // apart: without the tick it is "Acconto:", with it "Incasso:" for a client and "Pagamento:"
    // for a supplier.
    f.paymentVisible = f.collected || amount;
    f.paymentCaptionVisible = f.paymentVisible;
    f.paymentCaption = !f.collected         ? QStringLiteral("Acconto:")
                       : IsClientDocument() ? QStringLiteral("Incasso:")
                                            : QStringLiteral("Pagamento:");
  } else {
    f.paymentVisible = false;
    // Outside invoices the caption's place tells where the document was transferred, with no
    // amount beside it, and appears only when the unloaded status is set.
    f.paymentCaptionVisible = f.unloaded;
    f.paymentCaption =
        GetDocumentKindName(0) + QStringLiteral(" trasferito ") + FormatTransferReference(false, e.HeaderUnloadedValue);
  }
  ApplyStampDutyRule(f);
  f.workPhaseLabel = f.workPhaseMode > 0 ? WorkPhaseLabel(f.workType, f.workPhase, f.phasesConcluded) : QString();
}

// Unticking brings back the name held in the record, not one typed since. The timing list is
// rebuilt first because its wording changes with the tick and the refresh builds the kind label
// from it.
void CreditNoteChanged(HeaderFields& f) {
  f.name = f.creditNote ? documents::GetReturnDocumentName() : documents::DocHeader().NomeDoc;
  FillTiming(f);
  RefreshHeaderRules(f);
}

// The refresh goes first because it builds the label copied here. The name follows the timing only
// for a purchase invoice whose timing can still be changed, that is not a credit note and has no
// name set in the parameters. Index 1 of the long list, on a document not marked electronic, names
// it "Doc. Ddt".
void TimingChanged(HeaderFields& f) {
  RefreshHeaderRules(f);
  if (documents::Doc().CurrentDocKind == documents::kPurchaseInvoice && f.timingVisible && f.timingEnabled &&
      !f.creditNote && core::IsBlank(documents::DocParams().DocParamName))
    f.name = f.kindLabel;
}

QString NormalizeHeaderNumber(HeaderNumberKind kind, const QString& text) {
  // An edit left empty stays empty instead of going through the number formatting.
  if (text.trimmed().isEmpty()) return text;
  switch (kind) {
    case HeaderNumberKind::Transport: return core::ReformatNumberText(text, kTransportFormat, true);
    case HeaderNumberKind::Totals: return core::ReformatNumberText(text, core::SystemData().TotalsFormat, true);
    case HeaderNumberKind::Percent: return core::ReformatNumberText(text, PercentFormat(), true);
    case HeaderNumberKind::VatRate: break;
  }
  return core::NormalizeNumberText(text, VatFormat());
}

// Returns the message to show, or an empty text when there is no objection. Blank and unreadable
// texts pass here, as this checks only the range; the limits are included, so 100 passes and 101
// is refused.
QString WithholdingPercentProblem(WithholdingPercent which, const QString& text) {
  double value = 0;
  if (text.trimmed().isEmpty() || !core::ParseNumber(text, value, PercentFormat())) return QString();
  if (which == WithholdingPercent::Withholding)
    return value > 100 ? QStringLiteral("La ritenuta d'acconto non può superare il 100 %") : QString();
  return value < 0 || value > 100
             ? QStringLiteral("La parte dell'imponibile soggetta a ritenuta deve essere tra 0 e 100 %")
             : QString();
}

bool PickHeaderVatRate(QString& text) {
  QString chosen;
  storage::PickFieldTableValue(storage::ArticlesArchive(), text, true, documents::kArtVat, chosen);
  chosen = chosen.trimmed();
  // The comparison uses the text as picked, before it is normalised, so the same rate written in
  // another form counts as a change. On false the caller's text is untouched.
  if (chosen.isEmpty() || chosen == text) return false;
  text = NormalizeHeaderNumber(HeaderNumberKind::VatRate, chosen);
  return true;
}

// Electronic is tested before the credit note, so an electronic credit note is blue and not
// purple. Index 0 is red in the short list and in the long one.
int TimingColour(const HeaderFields& f) {
  if (f.electronic) return kElectronicLabelColour;
  if (f.creditNote) return kCreditNoteLabelColour;
  return f.timingIndex == 0 ? kFirstTimingLabelColour : kTimingLabelColour;
}

// Without includeRecipient the number, name, recipient, destination, additional rows and
// categories in the record stay as they are; the payment, date, flags and charges are written
// either way. The fields change too: hidden discounts are emptied and the date may be moved into
// the document year.
void FieldsToHeader(HeaderFields& f, bool includeRecipient, bool warnYear) {
  using namespace documents;
  DocumentState& d = Doc();
  Rec_TestFatt2v& h = DocHeader();
  HeaderEditorState& e = HeaderEditor();
  HeaderNumberReader read;
  // Emptied so that discounts the user cannot see do not reach the record.
  if (!f.discountsVisible) f.discount1.clear(), f.discount2.clear(), f.discount3.clear();
  if (includeRecipient) {
    h.NumDoc = d.CurrentDocNumber;
    h.NomeDoc = CleanedField(f.name);
    SetDocumentNumberText(f.number);
    h.DestFattNom1 = CleanedField(f.name1);
    h.DestFattNom2 = CleanedField(f.name2);
    h.DestFattInd = CleanedField(f.address);
    h.DestFattCit = CleanedField(f.town);
    h.Prov = CleanedField(f.province);
    h.Cap = CleanedField(f.postcode);
    h.Zona = CleanedField(f.region);
    h.PartitaIva = CleanedField(f.vatNumber).toUpper();
    h.CodiceFisc = CleanedField(f.fiscalCode).toUpper();
    h.DestMercNom = CleanedField(f.destName);
    h.DestMercInd = CleanedField(f.destAddress);
    h.DestMercCit = CleanedField(f.destTown);
    AdditionalRowsToHeader(f.rows, f.additionalVisible);
    h.NuovoCli = f.newClient;
    h.CodCli1 = masters::ParseCategoryNumber(f.categories[0]);
    h.CodCli2 = masters::ParseCategoryNumber(f.categories[1]);
    h.CodCli3 = masters::ParseCategoryNumber(f.categories[2]);
  }
  h.TipoIncasso = CleanedField(f.paymentKind);
  h.ImpIncasso = read(f.paymentAmount, core::SystemData().TotalsFormat);
  // Only a real date in this exact form is kept; a blank text or 31/02/2024 gives an invalid QDate
  // and stores 0 for day, month and year.
  const QDate paid = QDate::fromString(f.paymentDate.trimmed(), QStringLiteral("dd/MM/yyyy"));
  h.IncG = quint16(paid.isValid() ? paid.day() : 0);
  h.IncM = quint16(paid.isValid() ? paid.month() : 0);
  h.IncA = quint16(paid.isValid() ? paid.year() : 0);
  // Must come before the three copies below, or the record would keep the date outside the
  // document year.
  MoveHeaderDateIntoYear(f, warnYear);
  h.DGG = quint16(f.day);
  h.DMM = quint16(f.month);
  h.DAA = quint16(f.year);
  // Built only now because the reference is made of the number and the date just stored.
  BuildDocumentReference();
  // Taken from the editor's state because the fields hold only a tick, which cannot say which of
  // the status flags were set.
  h.ScaricatoMag = e.HeaderUnloadedValue;
  h.StampatoDoc3 = e.HeaderPrintedValue;
  h.TrasfIncass = f.collected;
  h.FE_SemplificataOk = f.simplified;
  const int eInvoice = DocParams().DocEInvoiceFlagMode;
  // HeaderToFields shows the box only in modes 0 and 3. Mode 1 keeps the mark although the box is
  // hidden, mode 3 keeps it even for a kind without the box, and mode 0 keeps it only where the
  // box is shown.
  h.FatturaPaOk = f.electronic && (f.electronicVisible || eInvoice == 1 || eInvoice == 3);
  h.SplitPaymentOk = f.splitPaymentVisible && f.splitPayment;
  h.NotaCreditoOk = f.creditNoteVisible && f.creditNote;
  // The box decides only between 0 and 1. A stored 2 or more shows as ticked and stays as it is,
  // even if the box is unticked.
  if (f.cashVatVisible && h.TpIvaPerCassa < 2) h.TpIvaPerCassa = f.cashVat ? 1 : 0;
  // The reverse of FillTiming: the long list stores its index, 0 to 3, and the short one its index
  // plus 10, so its first entry becomes 10 and its second 11. A document without timing also
  // stores 11.
  if (!f.timingVisible || f.timingIndex < 0)
    h.TipoDocForn2 = kNoTiming;
  else
    h.TipoDocForn2 = quint8(f.timingItems.size() > 2 ? f.timingIndex : f.timingIndex + 10);
  h.ScontoPercAgg = read(f.additionalDiscount, PercentFormat());
  h.ScontoPerc1 = read(f.discount1, PercentFormat());
  h.SCONTO2PERC = read.integer(f.discount2);
  h.SCONTO3PERC = read.integer(f.discount3);
  h.TrasportoDoc = read(f.transport, kTransportFormat);
  h.IVATRASP = float(read(f.transportVat, VatFormat()));
  h.SPEVARIE = read(f.otherExpenses, core::SystemData().TotalsFormat);
  h.IVAVARIE = float(read(f.otherExpensesVat, VatFormat()));
  h.SPEBOLLI = read(f.stampDuty, core::SystemData().TotalsFormat);
  // A hidden withholding percentage stays as recorded, whereas a hidden share is set to 0 on the
  // next line.
  if (f.withholdingVisible) h.PercRitAcc = float(read(f.withholding, PercentFormat()));
  h.PercImpRit = f.withholdingShareVisible ? float(read(f.withholdingShare, PercentFormat())) : 0;
  h.PercContrb3 = float(qAbs(read(f.contributions, PercentFormat())));
  h.PercEsenzCONAI = float(qAbs(read(f.conaiExemption, PercentFormat())));
  h.IvaContrb3 = float(read(f.contributionsVat, VatFormat()));
  h.TpContributi_123 = quint8(qBound(0, f.contributionKind, 2) + 1);
  // Has to follow both the percentage and the kind. With 4 typed, the third kind stores -4 and the
  // others 4; a typed minus has already been dropped above.
  if (h.TpContributi_123 == kEnasarco) h.PercContrb3 = -h.PercContrb3;
  // Limited before the cast, since a negative number would wrap in the unsigned field: -1 is
  // stored as 0 and not as 65535.
  h.TipoLavDoc = quint16(qBound(0, read.integer(f.workType), kLargestWorkNumber));
  h.NumFaseDoc = quint16(qBound(0, read.integer(f.workPhase), kLargestWorkNumber));
  h.FaseDocFineOk = f.phasesConcluded;
  // A hidden box counts as unticked, so the save moves no quantities for a kind that does not
  // offer it.
  e.UpdateCommittedQuantities = f.updateCommittedVisible && f.updateCommitted;
  // Stands after the last read so that it covers them all. The report does not undo the copy: the
  // record already holds 0 for each unreadable text.
  core::ReportNumericErrors(read.error, QStringLiteral("nella testata doc"));
  SetDocumentGridColour();
  BuildHeaderTitle();
  // Last, because the search compares the record just filled. It runs only after a recipient was
  // chosen in this run, and quietly, so that an ordinary write back shows no message unless a like
  // document is found.
  if (e.PartyChosenInRun && DocParams().DocAutoDuplicateCheck) CheckDuplicateDocument(true);
}

// The party word is set into the sentences as given: "Cliente" yields "Consente di cambiare il
// Cliente Destinatario del documento". The designated initialisers must keep the order of the
// struct's members.
PartyHints PartyHintsOf(const QString& party) {
  const QString recipient = QStringLiteral("Destinatario");
  return {.change =
              QStringLiteral("Consente di cambiare il ") + party + u' ' + recipient + QStringLiteral(" del documento"),
          .refresh = QStringLiteral("Aggiornata i dati del ") + recipient +
                     QStringLiteral(" del documento prelevandoli dall’anagrafica ") + party,
          .clear = QStringLiteral("Azzera i dati relati relativi al ") + party + u' ' + recipient +
                   QStringLiteral(" del documento"),
          .showRecord = QStringLiteral("Visualizza l'anagrafica del ") + party,
          .edit = QStringLiteral("Consente di modificare i dati relativi al ") + party,
          .additionalOnChange = QStringLiteral("Indica se aggiornare i dati aggiuntivi quando si cambia il ") +
                                recipient + QStringLiteral(" del documento")};
}

void ExplainProtectedDocument() {
  HeaderEditorState& e = HeaderEditor();
  // The flag is set only when the document is protected, because the || stops at an editable one.
  // The first refused key therefore shows the notice, and later ones return here until the flag is
  // cleared.
  if (e.DocumentEditable || std::exchange(e.ProtectedNoticeShown, true)) return;
  // The status that protects it, by the caption the header shows for it.
  HeaderFields captions;
  SetStatusCaptions(captions);
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  // The unloaded status is named first when both are set; with ScaricatoMag at 0 the collected
  // status is given as the reason.
  const QString status = h.ScaricatoMag != 0 ? captions.unloadedCaption : captions.collectedCaption;
  QString text = QStringLiteral("Documento protetto: risulta \"") + status + QStringLiteral("\".");
  // The advice on unlocking is left out in the always locked mode, where RefreshHeaderRules hides
  // the unlock box it mentions.
  if (documents::DocParams().DocTransferredEditMode != 2)
    text +=
        QStringLiteral("\r\nPer modificarlo scegliere \"Sblocca\" oppure spuntare \"Modifica\" nei dati di testata.");
  core::ShowWarning(text);
}

}  // namespace entry
