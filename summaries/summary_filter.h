#pragma once
// The summary filter: the values one confirmed filter dialog returns (SummaryFilter), the
// options kept between filters for the run (SummaryOptions, SummaryDetailOptions), the titles
// and captions of a summary, the test of a document header against the filter, the search
// field lists and their tables, and the rules of the period controls (number range, period
// list, date steps).
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "documents/document_records.h"
#include "storage/archive_types.h"
#include "summaries/summaries_services.h"
#include "summaries/summary_scope.h"

namespace documents {
struct DocumentParameters;
}

namespace summaries {

inline constexpr int kAllNumbers = 99999999;

struct SummaryFilter {
  int NumberFrom = 1;
  int NumberTo = kAllNumbers;
  int DateFrom = 1;  // day + 31 × month + 372 × year
  int DateTo = kAllNumbers;
  int StateFilter = 0;  // tri-states: 0 any, 1 "Si", 2 "No"
  int PrintedFilter = 0;
  int PdfFilter = 0;
  int MailFilter = 0;
  int PecFilter = 0;
  int CollectedFilter = 0;
  int UnloadedFilter = 0;
  int YearFrom = 0;
  int YearTo = 0;
  int EInvoiceFilter = 0;
  int WorkTypeFilter = 0;
  int WorkPhaseFilter = 0;
  int PhaseDoneFilter = 0;
  int PartyCode = -1;
  int CreditNoteFilter = 0;
  QString SearchText;     // upper case; first value + "|" + second value
  QString SeriesLetters;  // 'A' + series index, in series order
  bool DetailWanted = false;
  bool CategoryWanted = false;
  int SearchFields = 0;  // selector of the first value + 1000 × selector of the second
};

struct SummaryOptions {
  bool ExactMatch = false;
  bool VatBreakdown = false;
  bool MarginOnly = false;
  bool ConaiOnly = false;
  int ConaiExemption = 0;      // 1 exempt, 2 not exempt
  int CollectionDateMode = 0;  // 1 collected in a period, 2 not collected before a date
  int CollectionDateFrom = 0;
  int CollectionDateTo = 0;
  bool RepeatSearch = false;
  QString SearchHistory = QStringLiteral("< CAMPO VUOTO >|< CAMPO NON VUOTO >");
};

struct SummaryDetailOptions {
  bool FilterByCode = false, CodeStarts = false, CodeContains = false;
  QString CodeText;
  bool FilterByDescription = false, DescriptionStarts = false, DescriptionContains = true;
  QString DescriptionText;
  bool FilterByRecipient = false, RecipientStarts = false, RecipientContains = true;
  QString RecipientText;
  bool GroupEqualArticles = false;
  bool GroupByCodePrefix = false;
  int GroupCodePrefixLength = 0;
  bool ShowExtraFields = false;
  bool OnlySignificantColumns = true;
  bool OnlySignificantRows = true;
  bool SumPerDocument = false;
};

// The date step of " -1" and "+1".
enum class DateStepUnit { Day, Month, Year };

struct SummaryRunState {
  SummaryOptions options;
  SummaryDetailOptions detail;
  DateStepUnit stepUnit = DateStepUnit::Day;
};
SummaryRunState& SummaryRun();

// ---- Titles and captions --------------------------------------------------------------------

// The title of a summary of the scope's kind (mode 3 by the e-invoice action and variant); with
// withSeries a non-empty title gets the caption of the scope's series.
QString GetSummaryTitleOf(const SummaryScope& scope, SummaryMode mode, bool withSeries);
// The help page of the mode for a kind; empty for none.
QString GetSummaryHelpPageOf(int kind, SummaryMode mode);
// The captions of the collected and unloaded groups of a kind, by the kind's parameters given.
QString CollectedGroupCaptionOf(int kind, const documents::DocumentParameters& p);
QString UnloadedGroupCaption(int kind);
// Client kinds 1, 2, 3, 4, 30; supplier kinds 5, 6, 7.
bool IsSupplierKind(int kind);

// The starting value of the mode's radio groups.
struct ModeStartValues {
  int collected = 0;
  int unloaded = 0;
  int einvoice = 0;
  bool periodFromDefault = false;  // mode 0: the period saved by "Salva in default"
};
ModeStartValues ModeStart(SummaryMode mode, int kind);

// ---- Period controls ------------------------------------------------------------------------

// "da N." from the document parameters' initial range: 1 for range 0, another mode than 1 and 5
// or a search; -range for a negative one, else last - range + 1, within 1..last.
int InitialFirstNumber(int range, int lastNumber, SummaryMode mode, bool searching);
// The items of the period list, the first "  < Periodo >".
QStringList PeriodListItems();
// The two dates of a period item for the year of the first date; false for the first item.
bool PeriodItemDates(int item, int year, QDate& from, QDate& to);
// A date moved by one unit (29 February becomes 28 in a year that is not a leap year).
QDate StepPeriodDate(const QDate& date, DateStepUnit unit, int delta);
// The ordering key of a date.
int DateKeyOf(const QDate& date);
// The hints of " -1" and "+1" for the unit.
QString StepDownHint(DateStepUnit unit);
QString StepUpHint(DateStepUnit unit);

// ---- Search fields --------------------------------------------------------------------------

inline constexpr int kSearchFieldItems = 59;  // 0 "< Tutti i Dati >" .. 58 "Stato FE"
inline constexpr int kFirstQuestionItem = 15;
inline constexpr int kDeadlinesItem = 48;
inline constexpr int kXmlNameItem = 49;
inline constexpr int kEInvoiceStateItem = 58;

// The captions of the field list (questions from the labels, 1-based list of 33) and which items
// the kind offers (a kind without goods destination has no items 8..10; questions up to the last
// used; items 49.. only for kinds 1 and 5, 58 only for kind 1).
QStringList SearchFieldCaptions(const QStringList& questionLabels);
// The labels of a kind's 33 questions in its parameters, in order.
QStringList SummaryQuestionLabels(const documents::DocumentParameters& p);
bool SearchFieldOffered(int item, int kind, bool goodsDestination, int usedQuestions);
// The archive field a list item looks up in the party archive (0 when none).
int SearchItemArchiveField(int item);
// The party archive's field a question links to through its default answer, a field name in
// square brackets ("[Agente]"); 0 when the answer is no such link or no field has that name.
int QuestionLinkedArchiveField(storage::PArchivio archive, const QString& defaultAnswer);
// The table of the table button: its title and file name (without ".tab").
struct SearchTable {
  QString title;
  QString table;
  bool collectionTypes = false;  // item 11: the collection and payment types instead
};
// fieldName and fieldTable are the party archive's field of the item (blank when none);
// answerTable the question's table.
SearchTable SearchItemTable(int item, const QString& fieldName, const QString& fieldTable, const QString& questionLabel,
                            const QString& answerTable);

// ---- The test of a document header ----------------------------------------------------------

struct HeaderFilterContext {
  int kind = 1;
  int usedQuestions = 33;  // the answers searched: up to the last question with a label
  int phaseMode = 0;       // DocWorkPhases
};
// Tests 8 to 14 on a header given (a document read as a value): the search text (the two values
// on their fields, "esattamente" from the options), the collection date, e-invoice, credit note
// and work phases.
bool HeaderPassesFilterOf(const documents::Rec_TestFatt2v& header, const SummaryFilter& filter,
                          const SummaryOptions& options, const HeaderFilterContext& context);

// ---- The dialog ------------------------------------------------------------------------------

// The filter dialog; installed by the forms layer. It works on the scope's kind and year.
class SummaryFilterDialog {
 public:
  virtual ~SummaryFilterDialog() = default;
  virtual bool runFor(const SummaryScope& scope, SummaryFilter& filter, SummaryMode mode) = 0;
};
void InstallSummaryFilterDialog(SummaryFilterDialog* dialog);
// Sets the values named to start (the years the scope's), asks the dialog on the scope's kind;
// the other values are written only when the result is true. Then the scope is the summary's:
// its kind's, the filter's last series and last year (SummaryScopeOf).
bool ShowSummaryFilterDialog(SummaryScope& scope, SummaryFilter& filter, SummaryMode mode);
// The year and series of the summary of a confirmed filter: its series are taken one after the
// other, each over its years, so the last series and the last year (the first when the period
// runs backwards) are the summary's; without series letters the series is fallbackSeries.
SummaryScope SummaryScopeOf(int kind, const SummaryFilter& filter, int fallbackSeries);

}  // namespace summaries
