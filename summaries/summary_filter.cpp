// The summary filter's values, titles, period rules, search fields and header test.
#include "summaries/summary_filter.h"

#include "core/date_text.h"
#include "core/field_lists.h"
#include "core/number_format_padding.h"
#include "core/packed_date.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "core/tables_codes.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_index_search.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_parameters_state.h"
#include "documents/document_records.h"
#include "documents/document_series.h"
#include "documents/document_texts.h"
#include "storage/field_access.h"
#include "summaries/summaries_services.h"
#include "summaries/summaries_state.h"

namespace summaries {

namespace {
// Holds the rules around the summary filter: what a summary is called, how its controls start,
// which dates and search fields they offer, and whether a document header passes.
// ShowSummaryFilterDialog resets part of the filter, lets the installed dialog fill a copy and
// derives the new scope through SummaryScopeOf. The period list and the search field list are tied
// to other functions by item position, so a caption added or moved in either must be matched where
// its index is interpreted. The dialog pointer is shared by the install and show functions, and
// nothing here deletes it.
SummaryFilterDialog* gFilterDialog = nullptr;
}  // namespace

SummaryRunState& SummaryRun() { return core::StateOf<SummaryRunState>(); }

// Any other kind, even an unknown one, is treated as a client kind by the titles and help pages.
bool IsSupplierKind(int kind) { return kind == 5 || kind == 6 || kind == 7; }

QString GetSummaryTitleOf(const SummaryScope& scope, SummaryMode mode, bool withSeries) {
  const int kind = scope.kind;
  const bool supplier = IsSupplierKind(kind);
  QString title;
  switch (mode) {
    case SummaryMode::Collections:
      title = QStringLiteral("Riepilogo ") + documents::GetDocumentKindPluralNameOf(kind) +
              (supplier ? QStringLiteral(" da pagare") : QStringLiteral(" da incassare"));
      break;
    case SummaryMode::Summary: title = QStringLiteral("Riepilogo ") + documents::GetDocumentKindTitle(kind); break;
    case SummaryMode::VatRegister:
      title = supplier ? QStringLiteral("Registro Acquisti") : QStringLiteral("Registro Vendite");
      break;
    case SummaryMode::EInvoiceActions: {
      const SummariesServicesState& s = SummariesServices();
      const QString base = QStringLiteral("Documenti in formato Elettronico ");
      // The action is tested before the variant, so a variant counts only when the action is
      // neither 1 nor 2. GetSummaryHelpPageOf follows the same precedence, so title and help page
      // should be changed together.
      if (s.EInvoiceSummaryAction == 1)
        title = base + QStringLiteral("da Firmare digitalmente");
      else if (s.EInvoiceSummaryAction == 2)
        title = base + QStringLiteral("da inviare tramite PEC");
      else if (s.EInvoiceSummaryVariant == 1)
        title = base + QStringLiteral("da inviare al Commercialista");
      else if (s.EInvoiceSummaryVariant == 2)
        title = base + QStringLiteral("con i Dati SdI");
      else if (s.EInvoiceSummaryVariant == 3)
        title = QStringLiteral("Invio archivio zip dei documenti in formato Elettronico");
      else
        title = base + QStringLiteral("da archiviare");
      break;
    }
    case SummaryMode::OrderedQuantities:
      title = supplier ? QStringLiteral("Calcola Quantità in Arrivo") : QStringLiteral("Calcola Quantità Impegnata");
      break;
    case SummaryMode::Articles:
      title = kind == 3 ? QStringLiteral("Merce da Ordinare (") + documents::GetDocumentKindTitle(kind) + u')'
                        : QStringLiteral("Riepilogo Articoli in ") + documents::GetDocumentKindTitle(kind);
      break;
    case SummaryMode::EInvoicePosting: title = QStringLiteral("Contabilizza Fatture Elettroniche"); break;
    // Named after the command that opens it, so the chooser and the list say what they are for.
    case SummaryMode::CertifiedMail: title = QStringLiteral("Scarica i Dati dalla pec"); break;
  }
  // The series caption is added once, after the switch, so the cases need not deal with it; an
  // empty title stays empty.
  if (withSeries && !title.isEmpty()) title += documents::SeriesCaptionOf(kind, scope.series);
  return title;
}

QString GetSummaryHelpPageOf(int kind, SummaryMode mode) {
  const bool supplier = IsSupplierKind(kind);
  const auto page = [](const char* p) { return QString::fromLatin1(p); };
  switch (mode) {
    case SummaryMode::Collections:
      return supplier ? page("acquisti\\registra_pagamenti.html") : page("vendite\\registra_incassi.html");
    case SummaryMode::Summary:
      switch (kind) {
        case 1: return page("vendite\\riepilogo_fatture.html");
        case 2: return page("vendite\\riepilogo_ddt.html");
        case 3: return page("vendite\\riepilogo_ordine.html");
        case 4: return page("vendite\\riepilogo_preventivi.html");
        case 5: return page("acquisti\\riepilogo_fat_ac.html");
        case 6: return page("acquisti\\riepilogo_ddt_ac.html");
        default: return page("acquisti\\riepilogo_ordine_forn.html");
      }
    case SummaryMode::VatRegister:
      return supplier ? page("acquisti\\registro_acquisti.html") : page("vendite\\registro_vendite.html");
    case SummaryMode::EInvoiceActions: {
      const SummariesServicesState& s = SummariesServices();
      if (s.EInvoiceSummaryAction == 1) return page("vendite\\firma_digitale.html");
      if (s.EInvoiceSummaryAction == 2) return page("vendite\\invia_doc_pec.html");
      // Every branch returns, the default included, so control cannot run on into the next mode
      // although no break follows.
      switch (s.EInvoiceSummaryVariant) {
        case 0: return page("vendite\\archiviazione_fatture_pa.html");
        case 1:
          return supplier ? page("acquisti\\esporta_commercialista_ac.html")
                          : page("vendite\\esporta_commercialista.html");
        case 2: return page("vendite\\riepilogo_dati_sdi.html");
        default: return page("vendite\\invio_file_zip.html");
      }
    }
    case SummaryMode::OrderedQuantities:
      return supplier ? page("acquisti\\ricalcola_quantita_arrivo.html") : page("vendite\\ricalcola_quantita.html");
    case SummaryMode::Articles:
      if (kind == 1 || kind == 2) return page("vendite\\riepilogo_articoli_documenti.html");
      if (kind == 3) return page("vendite\\merce_da_ordinare.html");
      if (kind == 4) return page("vendite\\riepilogo_articoli_preventivi.html");
      return page("acquisti\\riepilogo_articoli_documenti_ac.html");
    case SummaryMode::EInvoicePosting: return page("vendite\\contabilizza_fattura_el.html");
    default: return {};
  }
}

// Only kinds 3 and 7 take their wording from the parameters; the other captions are fixed. The
// blanks at both ends are part of each caption.
QString CollectedGroupCaptionOf(int kind, const documents::DocumentParameters& p) {
  switch (kind) {
    case 2:
    case 6: return QStringLiteral(" Trasf-Fatt ");
    case 3:
    case 7: return u' ' + documents::FulfilledPluralLabelOf(p) + u' ';
    case 4: return QStringLiteral(" Confermati ");
    case 5: return QStringLiteral(" Pagati ");
    default: return QStringLiteral(" Incassati ");
  }
}

QString UnloadedGroupCaption(int kind) {
  switch (kind) {
    case 2: return QStringLiteral(" Scaricati ");
    case 3:
    case 4:
    case 7: return QStringLiteral(" Trasferiti ");
    case 6: return QStringLiteral(" Caricati ");
    default: return QStringLiteral(" Contabilizzati ");
  }
}

// Values not set here keep the 0 of ModeStartValues, which means no restriction; 1 selects "Si"
// and 2 "No". Collections therefore starts on documents not yet collected, and Articles is
// restricted only for kind 3, where both groups start on "No".
ModeStartValues ModeStart(SummaryMode mode, int kind) {
  ModeStartValues v;
  switch (mode) {
    case SummaryMode::Collections:
      v.collected = 2;
      v.periodFromDefault = true;
      break;
    case SummaryMode::EInvoiceActions: v.einvoice = 1; break;
    case SummaryMode::OrderedQuantities: v.unloaded = 2; break;
    case SummaryMode::Articles:
      if (kind == 3) v.collected = v.unloaded = 2;
      break;
    case SummaryMode::EInvoicePosting:
      v.unloaded = 2;
      v.einvoice = 1;
      break;
    default: break;
  }
  return v;
}

int InitialFirstNumber(int range, int lastNumber, SummaryMode mode, bool searching) {
  if (range == 0 || (mode != SummaryMode::Summary && mode != SummaryMode::Articles) || searching) return 1;
  // A negative range is a fixed starting number, a positive one the count of last numbers to show:
  // range 50 with last number 120 gives 71, and range -200 gives 200, cut to 120 below.
  const int first = range < 0 ? -range : lastNumber - range + 1;
  // With range 50 and last number 30 the start would be -19 and becomes 1. The inner max keeps the
  // upper bound at 1 or more when there are no documents yet, because std::clamp requires the
  // bounds to be in order.
  return std::clamp(first, 1, std::max(1, lastNumber));
}

// The position of each item is its meaning in PeriodItemDates: 0 heading, 1 to 12 months, 13 to 16
// quarters, 17 whole year, 18 to 22 the days around today, 23 the last year. Inserting an item
// anywhere but at the end shifts the ones after it.
QStringList PeriodListItems() {
  QStringList items{QStringLiteral("  < Periodo >")};
  for (int m = 1; m <= 12; ++m) items << core::MonthName(m);
  items << QStringLiteral("I° Trimestre") << QStringLiteral("II° Trimestre") << QStringLiteral("III° Trimestre")
        << QStringLiteral("IV° Trimestre") << QStringLiteral("Intero Anno") << QStringLiteral("Avantieri")
        << QStringLiteral("Ieri") << QStringLiteral("Oggi") << QStringLiteral("Domani ") << QStringLiteral("Dopodomani")
        << QStringLiteral("Ultimo Anno");
  return items;
}

// When the result is false, from and to are left as they were. The year given matters only for
// items 1 to 17; the later items are reckoned from the current or reference day.
bool PeriodItemDates(int item, int year, QDate& from, QDate& to) {
  if (item <= 0) return false;
  if (item <= 12) {
    from = QDate(year, item, 1);
    to = QDate(year, item, core::DaysInMonth(item, year));
  } else if (item <= 16) {
    // Item 14 gives (14 - 13) * 3 + 1 = 4, so the period runs from 1 April to 30 June.
    const int firstMonth = (item - 13) * 3 + 1;
    from = QDate(year, firstMonth, 1);
    to = QDate(year, firstMonth + 2, core::DaysInMonth(firstMonth + 2, year));
  } else if (item == 17) {
    from = QDate(year, 1, 1);
    to = QDate(year, 12, 31);
  } else if (item <= 22) {
    int d = 0, m = 0, y = 0;
    // Item 20 is offset 0, so items 18 to 22 become -2 to +2 days, and both ends are the same day.
    core::ReferenceDatePlusDays(d, m, y, item - 20);
    from = to = QDate(y, m, d);
  } else if (item == 23) {
    const QDate today(core::TodayYear(), core::TodayMonth(), core::TodayDay());
    // Both ends count: on 10 May 2024 the period starts on 10 May 2023. The step also turns 29
    // February into a valid start day.
    from = StepPeriodDate(today, DateStepUnit::Year, -1);
    to = today;
  } else {
    return false;
  }
  return true;
}

QDate StepPeriodDate(const QDate& date, DateStepUnit unit, int delta) {
  int d = date.day(), m = date.month(), y = date.year();
  switch (unit) {
    case DateStepUnit::Day: core::AddDays(d, m, y, delta); break;
    case DateStepUnit::Month: core::StepMonth(d, m, y, delta); break;
    case DateStepUnit::Year:
      y += delta;
      // Tested after the year has moved, since it is the target year that must hold the day. The
      // step is not reversible: 29 February 2024 goes back to 28 February 2023, and forward again
      // to 28 February 2024.
      if (m == 2 && d == 29 && !QDate::isLeapYear(y)) d = 28;
      break;
  }
  return QDate(y, m, d);
}

// Keys are compared as plain numbers, so the limits of a date range must be packed this same way,
// as HeaderPassesFilterOf does for the collection date.
int DateKeyOf(const QDate& date) { return core::PackDateKey(date.day(), date.month(), date.year()); }

namespace {
const char* UnitWord(DateStepUnit unit) {
  switch (unit) {
    case DateStepUnit::Day: return "giorno";
    case DateStepUnit::Month: return "mese";
    default: return "anno";
  }
}
}  // namespace

QString StepDownHint(DateStepUnit unit) {
  return QStringLiteral("Diminuisce di un ") + QLatin1String(UnitWord(unit)) + QStringLiteral(" le date");
}
QString StepUpHint(DateStepUnit unit) {
  return QStringLiteral("Aumenta di un ") + QLatin1String(UnitWord(unit)) + QStringLiteral(" le date");
}

QStringList SearchFieldCaptions(const QStringList& questionLabels) {
  QStringList items{QStringLiteral("< Tutti i Dati >"),
                    QStringLiteral("Ragione Sociale"),
                    QStringLiteral("Continuazione Rag. Soc."),
                    QStringLiteral("Indirizzo"),
                    QStringLiteral("Città"),
                    QStringLiteral("Zona"),
                    QStringLiteral("Provincia"),
                    QStringLiteral("CAP"),
                    QStringLiteral("Nome Destinazione Merce"),
                    QStringLiteral("Ind. Destinazione Merce"),
                    QStringLiteral("Città Destinazione Merce"),
                    QStringLiteral("Tipo Incasso"),
                    QStringLiteral("Partita IVA"),
                    QStringLiteral("Codice Fiscale"),
                    QStringLiteral("Numero Documento")};
  // The 15 captions above are items 0 to 14, so question n lands on item 14 + n, from 15 to 47. A
  // label missing from the list gives an empty text instead of a missing row, which keeps
  // "Scadenze" on item 48 and "Stato FE" on 58.
  for (int n = 1; n <= 33; ++n) items << core::IntToTwoDigits(n) + QStringLiteral(" - ") + questionLabels.value(n - 1);
  items << QStringLiteral("Scadenze") << QStringLiteral("Nome File XML") << QStringLiteral("SdI:Tipo fattura")
        << QStringLiteral("SdI:Tipo documento") << QStringLiteral("SdI:Numero fattura")
        << QStringLiteral("SdI:Data emissione") << QStringLiteral("SdI:Identificativo cliente")
        << QStringLiteral("SdI:Sdi/file") << QStringLiteral("SdI:Fatture consegnate")
        << QStringLiteral("SdI:Data consegna") << QStringLiteral("Stato FE");
  return items;
}

QStringList SummaryQuestionLabels(const documents::DocumentParameters& p) {
  QStringList labels;
  // The parameters number the questions from 1 while the returned list starts at 0, which is why
  // SearchFieldCaptions reads label n - 1.
  for (int n = 1; n <= 33; ++n) labels << p.DocParamQuestions[n];
  return labels;
}

bool SearchFieldOffered(int item, int kind, bool goodsDestination, int usedQuestions) {
  if (item >= 8 && item <= 10) return goodsDestination;
  // Item 15 is question 1. With three questions used, items 15 to 17 are offered and 18 is not.
  if (item >= kFirstQuestionItem && item < kDeadlinesItem) return item - 14 <= usedQuestions;
  // Must come before the wider test below, which would otherwise offer this item to kind 5 as
  // well.
  if (item == kEInvoiceStateItem) return kind == 1;
  if (item >= kXmlNameItem) return kind == 1 || kind == 5;
  return item >= 0 && item < kSearchFieldItems;
}

int SearchItemArchiveField(int item) {
  // Indexed by list item, and the order is not that of the archive: item 5 (Zona) is field 7,
  // while items 6 and 7 are fields 5 and 6. Items 0 and 11 have no field, and items past the end
  // of the table also give 0.
  static constexpr int kFields[] = {0, 1, 2, 3, 4, 7, 5, 6, 25, 26, 27, 0, 9, 10};
  return item >= 0 && item < int(std::size(kFields)) ? kFields[item] : 0;
}

int QuestionLinkedArchiveField(storage::PArchivio archive, const QString& defaultAnswer) {
  const QString answer = defaultAnswer.trimmed();
  // Three characters is the shortest link, a name of one letter in brackets, so "[]" is refused.
  // From "[Agente]" the call below gets "Agente".
  if (answer.size() < 3 || !answer.startsWith(u'[') || !answer.endsWith(u']')) return 0;
  return storage::FindFieldContainingName(archive, answer.mid(1, answer.size() - 2));
}

SearchTable SearchItemTable(int item, const QString& fieldName, const QString& fieldTable, const QString& questionLabel,
                            const QString& answerTable) {
  SearchTable t;
  // Returns with title and table empty; the flag alone tells the caller which list to open.
  if (item == 11) {
    t.collectionTypes = true;
    return t;
  }
  const bool question = item >= kFirstQuestionItem && item < kDeadlinesItem;
  if (question) t.title = questionLabel;
  // An archive field decides the table even for a question, whose own answerTable is used only
  // without a field. The title goes the other way: the question's label wins, and the field name
  // fills in only when it is blank.
  if (!fieldName.isEmpty()) {
    if (t.title.isEmpty()) t.title = fieldName;
    t.table = fieldTable;
  } else if (question) {
    t.table = answerTable;
  } else if (item == kEInvoiceStateItem) {
    t.table = QStringLiteral("Stato_FE");
  }
  // The fallback has to come before the title is completed, because the table name becomes part of
  // it, as in "Zona (DatiRiep)".
  if (t.table.trimmed().isEmpty()) t.table = QStringLiteral("DatiRiep");
  t.title += QStringLiteral(" (") + t.table + u')';
  return t;
}

bool HeaderPassesFilterOf(const documents::Rec_TestFatt2v& h, const SummaryFilter& f, const SummaryOptions& o,
                          const HeaderFilterContext& c) {
  // HeaderMatchesSearch is not passed the option, so it is put in the shared search state before
  // the call. The setting stays there afterwards.
  documents::DocumentSearch().SearchExactly = o.ExactMatch;
  if (!documents::HeaderMatchesSearch(h, c.kind, f.SearchText, c.usedQuestions, f.SearchFields)) return false;
  const int kind = c.kind;
  if ((kind == 1 || kind == 5) && o.CollectionDateMode != 0) {
    const int collected = core::PackDateKey(h.IncG, h.IncM, h.IncA);
    // A header counts as not collected only when both the type is blank and the amount is zero;
    // either one alone makes it collected.
    const bool none = h.TipoIncasso.trimmed().isEmpty() && h.ImpIncasso == 0;
    const bool within = collected >= o.CollectionDateFrom && collected <= o.CollectionDateTo;
    if (o.CollectionDateMode == 1 && (none || !within)) return false;
    // Mode 2 drops a header only if it has collection data, its date lies within the limits and
    // TrasfIncass is set. One collected after the upper limit is therefore kept, as it was still
    // open on that date.
    if (o.CollectionDateMode == 2 && !none && within && h.TrasfIncass) return false;
  }
  if (!core::MatchesTriStateFilter(f.EInvoiceFilter, h.FatturaPaOk)) return false;
  if (!core::MatchesTriStateFilter(f.CreditNoteFilter, h.NotaCreditoOk)) return false;
  // The tests narrow with the phase mode: work type in modes 1 and 2, phase number in mode 1
  // alone, completed phase in modes 1 to 3. A type or phase filter of 0 lets every header through.
  if ((c.phaseMode == 1 || c.phaseMode == 2) && f.WorkTypeFilter > 0 && f.WorkTypeFilter != h.TipoLavDoc) return false;
  if (c.phaseMode == 1 && f.WorkPhaseFilter > 0 && f.WorkPhaseFilter != h.NumFaseDoc) return false;
  if (c.phaseMode >= 1 && c.phaseMode <= 3 && !core::MatchesTriStateFilter(f.PhaseDoneFilter, h.FaseDocFineOk))
    return false;
  return true;
}

// A later call replaces the earlier dialog, and a null pointer makes ShowSummaryFilterDialog
// return false. The dialog must outlive its use here.
void InstallSummaryFilterDialog(SummaryFilterDialog* dialog) { gFilterDialog = dialog; }

bool ShowSummaryFilterDialog(SummaryScope& scope, SummaryFilter& filter, SummaryMode mode) {
  // These resets are made on the caller's filter before the dialog is even looked for, so they
  // remain after a cancel. The other values, such as the series letters, carry over from the
  // previous filter.
  filter.YearFrom = filter.YearTo = scope.year;
  filter.DetailWanted = filter.CategoryWanted = false;
  filter.SearchFields = 0;
  filter.PartyCode = -1;
  filter.SearchText.clear();
  if (gFilterDialog == nullptr) return false;
  // The dialog edits a copy, so what was typed before a cancel does not reach the caller.
  SummaryFilter answer = filter;
  if (!gFilterDialog->runFor(scope, answer, mode)) return false;
  filter = answer;
  // The old series is passed on as the fallback, so it survives when the filter names no series.
  scope = SummaryScopeOf(scope.kind, filter, scope.series);
  return true;
}

SummaryScope SummaryScopeOf(int kind, const SummaryFilter& filter, int fallbackSeries) {
  // This picks the larger year whichever way the period runs: 2022 to 2024 and 2024 to 2022 both
  // give 2024.
  SummaryScope scope{kind, filter.YearFrom <= filter.YearTo ? filter.YearTo : filter.YearFrom, fallbackSeries};
  // Each valid letter overwrites the one before, so "AC" ends on the series of C. Characters
  // outside A to L are ignored, and lower case is accepted.
  for (const QChar c : filter.SeriesLetters)
    if (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('L'))
      scope.series = documents::SeriesIndexFromText(QString(c));
  return scope;
}

}  // namespace summaries
