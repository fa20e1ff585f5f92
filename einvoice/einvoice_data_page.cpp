/*
 * Fills and checks the data page of an e-invoice from the document, its party's archive record and
 * the defaults of the document kind. Three tables tie each default's number to the page member it
 * goes to; ApplyDefault writes through them and PageValueOf reads back through them for the
 * blank-field check. InitialisePageFromParty runs first, party fields before defaults, and the
 * checks, stamp-duty flag, title, caption and file fields then work on the filled page. The
 * results stay in EInvoicePage() and DataPage(), which the functions share. Overloads without a
 * subject or its parts pass those of FormFatturaPaSubject().
 */
#include "einvoice/einvoice_data_page.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "core/company_identity.h"
#include "core/date_text_parse.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "core/tables_codes.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_texts_keys.h"
#include "documents/einvoice_register.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/einvoice_page_layout.h"
#include "einvoice/fatturapa_form_subject.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_payment.h"
#include "einvoice/fatturapa_writer.h"
#include "entry/header_editor.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/template_variables.h"

namespace einvoice {

DataPageState& DataPage() { return core::StateOf<DataPageState>(); }
DataPageContext& DataPageMode() { return core::StateOf<DataPageContext>(); }

namespace {

using D = EInvoiceData;

// The kind's defaults that go into a text of the page, by number.
struct TextDefault {
  // Index into DocFEAnswers, from 1. The three tables share no number; 2 and 3 to 5 are in none of
  // them and are handled by hand in ApplyDefault and PageValueOf.
  int number;
  QString D::*field;
};
constexpr TextDefault kTextDefaults[] = {
    {1, &D::Ed_21162},  {6, &D::Ed_Rif_126}, {12, &D::Ed_2192},   {13, &D::Ed_2193},   {14, &D::Ed_2195},
    {15, &D::Ed_2199d}, {16, &D::Ed_21910},  {17, &D::Ed_21913d}, {18, &D::Ed_ITV},    {19, &D::Ed_PivaV},
    {20, &D::Ed_CognV}, {21, &D::Ed_NomeV},  {22, &D::Ed_21914},  {28, &D::Ed_RifAmm4}};

// The defaults that choose an entry of a list.
struct ListDefault {
  // The number and list pairs are the same as in EInvoiceFieldAnswerItems: keep both in step, or a
  // default picked from one list would be looked up in another.
  int number;
  int D::*field;
  EInvoiceList list;
};
// Go by the list, not the member's name: 7 puts the payment conditions in Cb_TipoPag6 and 8 the
// payment mode in Cb_CondPag6.
constexpr ListDefault kListDefaults[] = {
    {7, &D::Cb_TipoPag6, EInvoiceList::PaymentConditions}, {8, &D::Cb_CondPag6, EInvoiceList::PaymentMode},
    {23, &D::Cb_TipDoc4, EInvoiceList::DocumentType},      {24, &D::Cb_TipRit4, EInvoiceList::WithholdingType},
    {25, &D::Cb_CasPag4, EInvoiceList::WithholdingReason}, {26, &D::Cb_TpCas4, EInvoiceList::FundType},
    {27, &D::Cb_EsCas4, EInvoiceList::FundExemption},      {29, &D::Cb_EsigIva5, EInvoiceList::VatChargeability}};

// The payment defaults by number, each a member of PaymentDefaults().
struct PaymentDefault {
  // Unlike the other two tables, writing and reading use different places: ApplyDefault sets the
  // member of PaymentDefaults(), while PageValueOf looks at the column of the payment grid.
  int number;
  QString PaymentDefaultsState::*field;
  int column;  // of the payment grid's row 1, for the blank check
};
constexpr PaymentDefault kPaymentDefaults[] = {
    {9, &PaymentDefaultsState::bank, kPayBank}, {10, &PaymentDefaultsState::iban, kPayIban},
    {11, &PaymentDefaultsState::bic, kPayBic},  {30, &PaymentDefaultsState::code, kPayCode},
    {31, &PaymentDefaultsState::abi, kPayAbi},  {32, &PaymentDefaultsState::cab, kPayCab}};

// The row counts from 1. Missing rows are added with grid.columns empty cells, and since the text
// goes to the first cell, a new row needs at least one column.
void PutCausale(EInvoiceTable& grid, int row, const QString& value) {
  if (grid.rows.size() < row) grid.rows.resize(row, QStringList(grid.columns, QString()));
  grid.rows[row - 1][0] = value;
}

// Sends one default to its target. The value can be empty here, when a "[Campo]" was replaced by
// nothing: a text or payment default is then cleared, while a list choice and the currency keep
// what they had.
void ApplyDefault(int n, const QString& value) {
  D& d = EInvoicePage().Data;
  for (const TextDefault& t : kTextDefaults)
    if (t.number == n) d.*t.field = value;
  // The present index is passed along so that a text matching no item leaves the choice as it is.
  for (const ListDefault& l : kListDefaults)
    if (l.number == n) d.*l.field = SelectComboItemByText(EInvoiceListItems(l.list), value, d.*l.field);
  for (const PaymentDefault& p : kPaymentDefaults)
    if (p.number == n) PaymentDefaults().*p.field = value;
  if (n == 2 && !value.isEmpty()) d.Cbt_Divisa4 = value;
  // Numbers 3, 4 and 5 are the first three rows of the grid: 5 gives row 3, so the grid is first
  // brought to three rows.
  if (n >= 3 && n <= 5) {
    if (n == 5 && d.StringGrid_Causale.rows.size() < 3) d.StringGrid_Causale.rows.resize(3, QStringList(1, QString()));
    PutCausale(d.StringGrid_Causale, n - 2, value);
  }
}

// Overwrites just the page fields whose predefined number is mapped in the archive; the others
// keep their value. With a null archive nothing counts as mapped, and the one possible change is
// RadioButton_UPA6 going off for a purchase.
void ReadPartyFields(storage::PArchivio archive, const QString& text, bool sales) {
  D& d = EInvoicePage().Data;
  // Holds the null test for the archive, so call field() only after mapped() has returned true for
  // the same number.
  const auto mapped = [&](int p) { return archive && storage::IsPredefinedFieldMapped(archive, p); };
  const auto field = [&](int p) { return storage::GetPredefinedField(archive, text, p).trimmed(); };
  if (mapped(49)) d.CheckBox_Fis6 = field(49).startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
  // In this case the recipient code and PEC already on the page stay untouched, and the guess
  // below gets both as empty, so that field 57 alone decides.
  const bool selfInvoiceByClient = d.RadioGroup_16 == 1 && d.CheckBox_Autofat;
  const bool readAddress = !selfInvoiceByClient;
  const QString code = readAddress && mapped(53) ? field(53) : QString();
  const QString pec = readAddress && mapped(58) ? field(58) : QString();
  if (!sales) {
    d.RadioButton_UPA6 = false;
  } else {
    const RecipientKindGuess kind = GuessRecipientKind(mapped(57) ? field(57) : QString(), code, pec);
    // An unknown kind changes the button only if field 57 is mapped. For example, with 57 mapped
    // but blank, a 7-character code gives a private recipient, while no code and no PEC gives a
    // public body; with 57 unmapped the latter case keeps the button as it was.
    if (kind != RecipientKindGuess::Unknown)
      d.RadioButton_UPA6 = kind == RecipientKindGuess::PublicBody;
    else if (mapped(57))
      d.RadioButton_UPA6 = true;  // nothing tells: a public body, as an empty field always meant
  }
  if (mapped(50)) d.Ed_IT6 = core::NormalizeNationCode(field(50));
  if (mapped(51)) d.Ed_TitOnor6 = field(51);
  if (mapped(52)) d.Ed_NumEori6 = field(52);
  if (readAddress) {
    if (mapped(58)) d.Ed_PecCl1 = pec;
    if (mapped(53)) d.Ed_CodUf1 = code;
  }
  // The predefined number locates just the first field; the other four are taken from the field
  // numbers that follow it. If 64 is mapped to field 20, the targets read fields 20 to 24, so the
  // order of the target list must match the record.
  const auto five = [&](int p, std::initializer_list<QString D::*> targets) {
    if (!mapped(p)) return;
    int f = storage::GetPredefinedFieldNumber(archive, p);
    for (QString D::*t : targets) d.*t = storage::GetFieldBeforeComment(archive, text, f++).trimmed();
  };
  five(64, {&D::Ed_1431_Ind, &D::Ed_1433_Cap, &D::Ed_1434_Cit, &D::Ed_1435_Prov, &D::Ed_1436_Naz});
  five(65, {&D::Ed_14411_IdP, &D::Ed_14412_Iva, &D::Ed_1442_RagSoc, &D::Ed_1443_Nome, &D::Ed_1444_Cogn});
  // These boxes are only switched on here: an empty field does not clear a box that is already
  // set.
  if (core::IsFilled(d.Ed_1431_Ind)) d.CheckBox_143_StabOrg = true;
  if (core::IsFilled(d.Ed_14412_Iva)) d.CheckBox_144_RapprIt = true;
}

// The counterpart of ApplyDefault for the blank check: a number added there needs its reading here
// too, or it ends at the "-" below and is never reported.
QString PageValueOf(int n) {
  const D& d = EInvoicePage().Data;
  for (const TextDefault& t : kTextDefaults)
    if (t.number == n) return d.*t.field;
  for (const ListDefault& l : kListDefaults)
    if (l.number == n) return EInvoiceListItem(l.list, d.*l.field);
  // Reads the first row of the grid, not PaymentDefaults(), so the check sees what the document
  // holds rather than the default it started from.
  for (const PaymentDefault& p : kPaymentDefaults)
    if (p.number == n) return d.StringGrid_242.cell(0, p.column);
  if (n == 2) return d.Cbt_Divisa4;
  if (n == 3 || n == 4) return d.StringGrid_Causale.cell(n - 3, 0);
  // A missing third row is not reported as blank; once the row exists, its text is checked like
  // the others.
  if (n == 5) return d.StringGrid_Causale.rows.size() > 2 ? d.StringGrid_Causale.cell(2, 0) : QStringLiteral("-");
  return QStringLiteral("-");  // a number with no target is never blank
}

// Packed dates are compared with > in the checks below, which relies on a later date having a
// larger packed value.
int WorkingDatePacked() { return core::PackDate(core::TodayDay(), core::TodayMonth(), core::TodayYear()); }

}  // namespace

// Returns an index from 0, or current when the text is blank or matches nothing.
int SelectComboItemByText(const QStringList& items, const QString& text, int current) {
  if (text.trimmed().isEmpty()) return current;
  bool isNumber = false;
  const int n = text.trimmed().toInt(&isNumber);
  // A positive whole number is a position, never a code: "3" gives index 2, and "30" in a list of
  // 20 items keeps current. Zero and negative numbers go on to the comparison by word.
  if (isNumber && n > 0) return n - 1 < items.size() ? n - 1 : current;
  // Just the first word counts on both sides, in upper case, so "td04 nota" finds the item that
  // begins with "TD04". The first match wins.
  const QString word = text.trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toUpper();
  for (int i = 0; i < items.size(); ++i)
    if (items[i].trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toUpper() == word) return i;
  return current;
}

// The explicit mark wins over the code's length, and the length over the PEC. A code of, say, 5
// characters gives Unknown even with a PEC, since the PEC counts only when there is no code.
RecipientKindGuess GuessRecipientKind(const QString& privateOrBody, const QString& recipientCode, const QString& pec) {
  const QString mark = privateOrBody.trimmed();
  if (mark.startsWith(QLatin1Char('P'), Qt::CaseInsensitive)) return RecipientKindGuess::Private;
  if (mark.startsWith(QLatin1Char('E'), Qt::CaseInsensitive)) return RecipientKindGuess::PublicBody;
  const qsizetype length = recipientCode.trimmed().size();
  if (length == 7) return RecipientKindGuess::Private;
  if (length == 6) return RecipientKindGuess::PublicBody;
  if (length == 0 && core::IsFilled(pec)) return RecipientKindGuess::Private;
  return RecipientKindGuess::Unknown;
}

void InitialisePageFromParty(bool withDefaults) { InitialisePageFromParty(FormFatturaPaSubject(), withDefaults); }

// The order matters: party fields first, then the kind's defaults over them, then the boxes
// derived from the result, last the party's payment conditions. Without defaults it stops after
// the party fields, leaving progressives and payment defaults alone.
void InitialisePageFromParty(const FatturaPaSubject& subject, bool withDefaults) {
  EInvoicePageState& page = EInvoicePage();
  D& d = page.Data;
  documents::Rec_TestFatt2v& h = subject.head();
  const bool sales = documents::IsClientDocumentKind(subject.ref.kind);
  // The progressives are taken for sales only; a purchase has both cleared.
  if (withDefaults) {
    d.Ed_ProgrFile1 = sales ? documents::EInvoiceProgressiveOf(subject.ref, h, 0) : QString();
    d.Ed_NumInvio1 = sales ? documents::EInvoiceProgressiveWithSellerCodeOf(subject.ref, h) : QString();
  }
  storage::PArchivio archive = sales ? storage::ClientsArchive() : storage::SuppliersArchive();
  QString text;
  // Assumed missing until the record is found, so a closed or absent archive, a party number of 0
  // or less and a failed search all end the same way, with an empty text passed to
  // ReadPartyFields.
  page.recipientMissing = true;
  if (archive && archive->PE && h.NOMECLIFATT > 0) {
    documents::LocateDocumentPartyIn(archive, subject.ref.kind, h, subject.key, h.NOMECLIFATT, false);
    if (archive->PElemtr) {
      page.recipientMissing = false;
      QString buffer;
      text = storage::DecodeElementText(archive->PElemtr, buffer).toString();
    }
  }
  ReadPartyFields(archive, text, sales);
  if (!withDefaults) return;
  // The company's own reference first: the kind's default "Rif. Amministrazione" (6) may replace it.
  d.Ed_Rif_126 = core::CompanyIdentity().SellerAdministrationRef;
  const documents::DocumentParameters& p = subject.params;
  d.CheckBox_CodArt5 = p.DocFeArticleCode;
  DataPage().CheckBox_Dett = p.DocFeArticleCode;
  d.Cbt_TipCod5 = p.DocFeArticleCodeType;
  // Reset before the loop, which skips blank defaults: without this, a bank or IBAN of the
  // previous document would remain.
  PaymentDefaults() = PaymentDefaultsState();
  for (int n = 1; n <= documents::kFEData; ++n) {
    QString value = p.DocFEAnswers[n].trimmed();
    // A blank default never erases what the party's record or the lines above have set.
    if (value.isEmpty()) continue;
    // "[Campo]" names a field of the party's record: its value goes to the file, not the name.
    if (value.contains(QLatin1Char('[')))
      value = storage::ReplaceFieldVariables(documents::ExpandDocumentKeysOf(value, subject.ref.number, h, p), archive,
                                             text)
                  .trimmed();
    ApplyDefault(n, value);
  }
  // Taken after the loop, because default 29 may have just changed the entry.
  DataPage().defaultChargeability = d.Cb_EsigIva5;
  // The texts are joined so that one filled field is enough to set the box.
  if (core::IsFilled(d.Ed_2192 + d.Ed_2193 + d.Ed_2195 + d.Ed_2199d + d.Ed_21910 + d.Ed_21913d)) d.CheckBox_219 = true;
  if (core::IsFilled(d.Ed_ITV + d.Ed_PivaV + d.Ed_CognV + d.Ed_NomeV + d.Ed_21914)) {
    d.CheckBox_2191 = true;
    // Default 20 serves as surname or business name. With default 21 (the first name) filled it
    // stays a surname; otherwise it is moved to Ed_RagSocV and Ed_CognV is emptied, so the two are
    // not both set.
    d.CheckBox_FisV = core::IsFilled(d.Ed_NomeV);
    if (!d.CheckBox_FisV) {
      d.Ed_RagSocV = d.Ed_CognV;
      d.Ed_CognV.clear();
    }
  }
  // Runs after the defaults so that the party's own payment conditions prevail over default 8; if
  // no mode can be guessed from them, the default stands.
  if (archive && storage::IsPredefinedFieldMapped(archive, storage::kClientPaymentConditions)) {
    const QString mode =
        GuessPaymentMode(storage::GetPredefinedField(archive, text, storage::kClientPaymentConditions));
    if (!mode.isEmpty())
      d.Cb_CondPag6 = SelectComboItemByText(EInvoiceListItems(EInvoiceList::PaymentMode), mode, d.Cb_CondPag6);
  }
}

void CheckRequiredEInvoiceFields() { CheckRequiredEInvoiceFields(FormFatturaPaSubject().params); }

// Collects the blank fields first and then shows a single message, in the singular or plural
// according to count.
void CheckRequiredEInvoiceFields(const documents::DocumentParameters& p) {
  QString list;
  int count = 0;
  for (int n = 1; n <= documents::kFEData; ++n) {
    const QString name = documents::FEDataName(n);
    // A number without a name is skipped even when marked, as the message would have nothing to
    // call it.
    if (!p.DocFEWarnIfEmpty[n] || name.isEmpty()) continue;
    if (core::IsBlank(PageValueOf(n))) {
      list += QLatin1Char('"') + name + QStringLiteral("\" ");
      ++count;
    }
  }
  if (count == 1)
    core::ShowWarning(core::TranslateText(QStringLiteral("Il campo ")) + list +
                      core::TranslateText(QStringLiteral(" non risulta definito")));
  else if (count > 1)
    core::ShowWarning(core::TranslateText(QStringLiteral("I campi ")) + list +
                      core::TranslateText(QStringLiteral(" non sono definiti")));
}

// Stops at the first wrong row, so one error is shown however many dates are wrong. Rows without a
// date in the second column are passed over, including those too short to have one.
bool CheckDdtDates(const documents::Rec_TestFatt2v& h) {
  const int documentDate = core::PackDate(h.DGG, h.DMM, h.DAA);
  for (const QStringList& row : EInvoicePage().Data.StringGrid_218.rows) {
    const QString text = row.value(1).trimmed();
    if (text.isEmpty()) continue;
    quint16 day = 0, month = 0, year = 0;
    // A DdT precedes the invoice: a date typed without its year is read back from the invoice's.
    const bool valid =
        core::IsValidDateText(text) && core::ParseDateText(text, day, month, year, QDate(h.DAA, h.DMM, h.DGG));
    const int packed = core::PackDate(day, month, year);
    // Equal dates pass: an invoice of 10 March accepts a DdT of 10 March and refuses one of 11
    // March, even if the working date is later. The valid test comes first because after a failed
    // parse the packed value means nothing.
    if (!valid || packed > WorkingDatePacked() || packed > documentDate) {
      core::ShowError(QStringLiteral("Data DdT errata"));
      return false;
    }
  }
  return true;
}

void CheckDocumentDates() { CheckDocumentDates(FormFatturaPaSubject()); }

// Each check has its own option and reports by message, with nothing returned to the caller. The
// bill-book warning concerns kind 1 with a series above 0, and is not given if ALFN_FATT2 holds
// any character that is not a digit, such as "/B".
void CheckDocumentDates(const FatturaPaSubject& subject) {
  const FatturaPaOptionsState& o = FatturaPaOptions();
  const documents::Rec_TestFatt2v& h = subject.head();
  DataPageState& s = DataPage();
  if (o.CheckBox_Boll && subject.ref.kind == 1 && subject.ref.series > 0 &&
      !h.ALFN_FATT2.contains(QRegularExpression(QStringLiteral("\\D"))) &&
      core::TodayDay() > s.lastBillBookWarningDay) {
    core::ShowWarning(QStringLiteral(
        "Con più bollettari o sezionali utilizzare il suffisso sul numero documento (es. 1/B, 2/B, ...)"));
    s.lastBillBookWarningDay = core::TodayDay();
  }
  if (o.CheckBox_Data && core::PackDate(h.DGG, h.DMM, h.DAA) > WorkingDatePacked())
    core::ShowWarning(QStringLiteral("La data del documento è successiva alla data odierna"));
  if (o.CheckBox_DataDdt) CheckDdtDates(h);
}

void UpdateStampDutyFlag() { UpdateStampDutyFlag(FormFatturaPaSubject()); }

// A protected document is left as it is. Otherwise the threshold decides first and a charged stamp
// duty can then only switch the box on.
void UpdateStampDutyFlag(const FatturaPaSubject& subject) {
  const documents::DocumentParameters& p = subject.params;
  const documents::Rec_TestFatt2v& h = subject.head();
  if (!subject.editable) return;
  bool& box = EInvoicePage().Data.CheckBox_BolVirt;
  bool on = box;
  // The total must exceed the threshold: with 77.47, a total of 77.47 switches the box off and
  // 77.48 switches it on. With a threshold of 0 or the setting off, the user's choice remains.
  if (p.DocFeApplyStampDuty && p.DocFeStampDutyThreshold != 0) on = h.TOT_FATTURA > p.DocFeStampDutyThreshold;
  // A document that charges the stamp duty pays it virtually: its file declares it.
  if (std::fabs(h.SPEBOLLI) > 0.0000009) on = true;
  // The page is marked as modified only on a real change; otherwise every recalculation would turn
  // the form's close button into "Annulla".
  if (box != on) {
    box = on;
    SetPageModified(subject, true);
  }
}

QString GetDocumentTitle() { return GetDocumentTitle(FormFatturaPaSubject()); }

// Built once and then returned from the state, so a changed number, party or destination shows
// only after ResetDocumentTitle.
QString GetDocumentTitle(const FatturaPaSubject& subject) {
  DataPageState& s = DataPage();
  if (!s.documentTitle.isEmpty()) return s.documentTitle;
  const documents::Rec_TestFatt2v& h = subject.head();
  s.documentTitle = h.NomeDoc.trimmed() + QLatin1Char(' ') +
                    documents::DocumentNumberTextOf(h, subject.params.DocAlphanumericNumber) + QStringLiteral(" di ") +
                    documents::DocumentPartyNameOf(h);
  const QString destination = h.DestMercNom.trimmed();
  const int kind = subject.ref.kind;
  // A destination of "IDEM", in any case, adds nothing to the title, nor does any destination for
  // kind 7.
  if (documents::HasGoodsDestinationOf(kind) && kind != 7 && !destination.isEmpty() &&
      destination.toUpper() != QLatin1String("IDEM"))
    s.documentTitle += QStringLiteral(" (Dest. ") + destination + QLatin1Char(')');
  return s.documentTitle;
}

void ResetDocumentTitle() { DataPage().documentTitle.clear(); }

void RefreshFormCaption() { RefreshFormCaption(FormFatturaPaSubject()); }

void RefreshFormCaption(const FatturaPaSubject& subject) {
  DataPageState& s = DataPage();
  s.caption = QStringLiteral("Documento Elettronico in formato Xml -> ") + GetDocumentTitle(subject);
  if (!subject.editable) s.caption += QStringLiteral(" <<<Doc. Protetto>>>");
  if (s.pageModified) s.caption += QStringLiteral(" [modific.]");
  // "Annulla" needs both a modified page and the interactive mode; in the other modes the button
  // stays "Chiudi" even after changes.
  s.closeCaption = s.pageModified && DataPageMode().mode == FatturaPaMode::Interactive ? QStringLiteral("Annulla")
                                                                                       : QStringLiteral("Chiudi");
}

void SetPageModified(bool modified) { SetPageModified(FormFatturaPaSubject(), modified); }

// The flag is set before the caption is rebuilt, because the caption and the button text are
// derived from it.
void SetPageModified(const FatturaPaSubject& subject, bool modified) {
  DataPage().pageModified = modified;
  RefreshFormCaption(subject);
}

void ShowPartyLabel() { ShowPartyLabel(FormFatturaPaSubject().head()); }

void ShowPartyLabel(const documents::Rec_TestFatt2v& h) {
  const D& d = EInvoicePage().Data;
  DataPageState& s = DataPage();
  s.partyLabelIsPerson = d.CheckBox_Fis6;
  QString text = (h.DestFattNom1.trimmed() + QLatin1Char(' ') + h.DestFattNom2.trimmed()).trimmed();
  if (d.CheckBox_Fis6) {
    // Split as the file's Anagrafica writes it: "Bianconi Laura" on one line is surname and name.
    QString surname, firstName;
    documents::SplitSurnameAndName(h.DestFattNom1, h.DestFattNom2, surname, firstName);
    text = QStringLiteral("Cognome: ") + surname.trimmed() + QStringLiteral("      Nome: ") + firstName.trimmed();
  }
  const qsizetype amp = text.indexOf(QLatin1Char('&'));
  if (amp >= 0) text.insert(amp, QLatin1Char('&'));
  s.partyLabel = text;
}

// The code has six characters, the length GuessRecipientKind takes for a public body;
// RadioButton_UPA6 itself is not changed here.
void SetUnknownOfficeCode() { EInvoicePage().Data.Ed_CodUf1 = QStringLiteral("999999"); }

void RefreshXmlFileFieldsOfPage() { RefreshXmlFileFieldsOfPage(FormFatturaPaSubject()); }

// Kind 1 has its file searched for; any other kind goes straight to the stored name in the year
// folder, and with no stored name the path stays empty.
void RefreshXmlFileFieldsOfPage(const FatturaPaSubject& subject) {
  DataPageState& s = DataPage();
  const QString stored = subject.head().nf_Xml.trimmed();
  QString path;
  if (subject.ref.kind == 1)
    FindEInvoiceFileOf(subject.ref, subject.head(), path);
  else if (!stored.isEmpty())
    path = core::WorkingFolders().EInvoiceYearFolder.file(stored + QStringLiteral(".xml"));
  // A path alone is not enough: if the file is not on disk, Edit_nfXml1 and Label_Xml are emptied,
  // while Label19 still shows the expected name.
  s.fileShown = !path.isEmpty() && QFile::exists(path);
  s.Edit_nfXml1 = s.fileShown ? path : QString();
  s.Label_Xml = s.fileShown ? QFileInfo(path).fileName() : QString();
  // Must follow the assignment above, which it replaces: in a batch the label tells which document
  // is being handled.
  if (DataPageMode().mode == FatturaPaMode::Batch) s.Label_Xml = GetDocumentTitle(subject);
  s.Label19 = QStringLiteral("Dati aggiuntivi relativi al documento elettronico  ") + QFileInfo(path).fileName();
  s.Label19Hint = QStringLiteral("Documento elettronico  ") + stored;
  RefreshSendButtons(subject);
  RefreshCheckButton(subject);
}

// SpinEdit1 counts from 1 and the lines from 0; a number outside the text shows an empty line.
void ShowTextLineOfPage() {
  DataPageState& s = DataPage();
  const QStringList& lines = FatturaPaWriter().Memo1;
  const int i = s.SpinEdit1 - 1;
  s.Label2 = i >= 0 && i < lines.size() ? lines[i] : QString();
}

}  // namespace einvoice
