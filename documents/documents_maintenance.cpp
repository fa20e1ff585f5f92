// The documents maintenance dialog's texts and action, and what the cancellation dialogs show.
#include "documents/documents_maintenance.h"

#include "core/access_rights.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/users.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_cancellation.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_links.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store_numbers.h"
#include "documents/document_system_links.h"
#include "documents/posting_cancellation.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"

namespace documents {

namespace documents_maintenance {

// Help pages by mode (delete, check, update) and kind 1..7.
const char* const kHelpPages[3][7] = {
    {"vendite\\cancella_fatture.html", "vendite\\cancella_ddt.html", "vendite\\cancella_ordine.html",
     "vendite\\cancella_preventivo.html", "acquisti\\cancella_fat_ac.html", "acquisti\\cancella_ddt_ac.html",
     "acquisti\\cancella_ordine_forn.html"},
    {"vendite\\controllo_fatture.html", "vendite\\controllo_ddt.html", "vendite\\controllo_ordini.html",
     "vendite\\controllo_preventivi.html", "acquisti\\controllo_fatture_fo.html", "acquisti\\controllo_ddt_fo.html",
     "acquisti\\controllo_ordini_fo.html"},
    {"vendite\\agg_dom_dati_an_fat.html", "vendite\\aggiorna_domande_ddt.html", "vendite\\aggiorna_domande_ord.html",
     "vendite\\aggiorna_domande_prev.html", "acquisti\\aggiorna_domande_doc_acq.html",
     "acquisti\\aggiorna_domande_doc_acq.html", "acquisti\\aggiorna_domande_doc_acq.html"},
};

// Splits the kinds into purchases and the rest: a kind outside these three is treated as a sale by
// the texts and help pages that ask.
bool IsPurchaseKind(int kind) { return IsDocumentKindIn(kind, {kPurchaseInvoice, kPurchaseDdt, kSupplierOrder}); }

// The default branch serves the supplier order and also a number that matches no kind, so a label
// always comes back.
QString PluralKindLabel(int kind) {
  switch (kind) {
    case kSalesInvoice: return SalesKindTitle(kSalesInvoice, QStringLiteral("Fatture"));
    case kSalesDdt: {
      // The user's own title wins only if something is left after trimming; a title made of blanks
      // gives the standard wording.
      const QString own = UserKindTitle(kSalesDdt).trimmed();
      return own.isEmpty() ? QStringLiteral("Documenti di Trasporto") : own;
    }
    case kClientOrder: return SalesKindTitle(kClientOrder, QStringLiteral("Ordini"));
    case kQuote: return GetQuotesLabel();
    case kPurchaseInvoice: return QStringLiteral("Fatture");
    case kPurchaseDdt: return QStringLiteral("Documenti di Trasporto");
    default: return QStringLiteral("Ordini");
  }
}

}  // namespace documents_maintenance

using namespace documents_maintenance;

QString AnalysisDataItemText(int kind) {
  return QStringLiteral("Dati Analisi ") +
         (IsPurchaseKind(kind) ? QStringLiteral("Acquisti") : QStringLiteral("Vendite"));
}

// Only 0 and 2 are matched. Note that 3, the value of Check itself, gets there through the
// fallback, as do 1 and negative numbers.
MaintenanceMode MaintenanceModeFromNumber(int number) {
  return number == 0 ? MaintenanceMode::Delete : number == 2 ? MaintenanceMode::Update : MaintenanceMode::Check;
}

// updateItem counts only in Update mode: 0 names the analysis data of the kind, for example
// "Aggiorna Dati Analisi Vendite" for a sales kind, while 1 and 2 share the header caption.
QString MaintenanceCaption(MaintenanceMode mode, int kind, int updateItem) {
  if (mode == MaintenanceMode::Check) return QStringLiteral("Controllo dei dati dei Documenti");
  if (mode == MaintenanceMode::Update)
    return updateItem > 0 ? QStringLiteral("Aggiorna Dati Aggiuntivi Testata")
                          : QStringLiteral("Aggiorna ") + AnalysisDataItemText(kind);
  return QStringLiteral("Cancella Documenti");
}

QString MaintenanceKindLabel(MaintenanceMode mode, int kind) {
  const QString prefix = mode == MaintenanceMode::Check    ? QStringLiteral("Controlla ")
                         : mode == MaintenanceMode::Update ? QStringLiteral("Aggiorna ")
                                                           : QStringLiteral("Cancella ");
  return prefix + PluralKindLabel(kind);
}

int MaintenanceLabelColour(MaintenanceMode mode) {
  // The low byte is red and the high byte blue, the reverse of the usual RRGGBB: 0x000080 is a
  // half-strength red, not navy.
  if (mode == MaintenanceMode::Check) return 0x000080;   // maroon
  if (mode == MaintenanceMode::Update) return 0xFF0000;  // blue
  return 0x0000FF;                                       // red
}

QString MaintenanceHelpPage(MaintenanceMode mode, int kind) {
  // The table rows are delete, check, update, which differ from the enum values (Check is 3,
  // Update 2), so the mode must not be used as an index directly.
  const int row = mode == MaintenanceMode::Check ? 1 : mode == MaintenanceMode::Update ? 2 : 0;
  // The columns stand for kinds 1 to 7, so this test has to come before the lookup with kind - 1.
  // Check with kind 2 reads row 1, column 1: "vendite\\controllo_ddt.html".
  if (kind < 1 || kind > 7) return {};
  return QString::fromLatin1(kHelpPages[row][kind - 1]);
}

DocumentsDataChecks DefaultDataChecks(int kind) {
  // Kinds 1 and 2 start with all three checks, 3 with number and date, 4 and 7 with the date
  // alone, 5 and 6 with none.
  return {.vatNumber = kind == 1 || kind == 2,
          .number = kind >= 1 && kind <= 3,
          .date = (kind >= 1 && kind <= 4) || kind == 7};
}

RangeChoice DefaultRangeChoice(MaintenanceMode mode) {
  if (mode == MaintenanceMode::Check) return RangeChoice::All;
  return mode == MaintenanceMode::Delete ? RangeChoice::Single : RangeChoice::Several;
}

int ProposedLastNumber(int kind, int series, int year) {
  // The lower bound turns a last number of 0 into 1, so a series without documents still proposes
  // a valid number. The reference takes year before series, the opposite of this function's
  // parameters.
  return qBound(1, LastUsedDocumentNumberOf({kind, year, series, 0}), 99999999);
}

QString SingleDocumentPartyText(int kind, int series, int year, int number) {
  if (number < 1) return {};
  const DocumentReadResult read = ReadDocument({kind, year, series, number});
  if (!read) return {};
  const Rec_TestFatt2v& h = read.document->head();
  // A record that is not live, a negative NOMECLIFATT and a refused access all give the same empty
  // text as a document that does not exist, so the caller cannot tell them apart.
  if (!IsLiveState(read.document->key.STATO1) || h.NOMECLIFATT < 0 || !CheckDocumentAccessOf(h, false)) return {};
  const QString party = h.DestFattNom1;
  // The internal number is compared with NUM_FATT, but the text shown is ALFN_FATT2. Asking for 12
  // when NUM_FATT is 15 and ALFN_FATT2 is "15/A" gives "N.15/A - " and the party.
  if (h.NUM_FATT != number) return QStringLiteral("N.") + h.ALFN_FATT2.trimmed() + QStringLiteral(" - ") + party;
  return party;
}

QString AllDocumentsCaption(int last) { return QStringLiteral("TUTTI   i  documenti (%1)").arg(last); }

bool RunMaintenanceAction(const MaintenanceAction& a) {
  // This test stands before the switch so that a refusal leaves every document untouched,
  // whichever mode was asked for.
  if (a.range == RangeChoice::All && core::IsAccessControlOn() &&
      core::LoggedUserHasPartialAccess(QStringLiteral("DOC"))) {
    core::ShowWarning(QStringLiteral("Accesso non autorizzato"));
    return false;
  }
  const DocumentsRange& r = a.documents;
  // The reference carries kind, year and series for both deletions; the range deletion also gets
  // its bounds as separate arguments, while the year deletion gets no last number.
  const DocumentRef files{r.kind, r.year, r.series, r.first};
  switch (a.mode) {
    case MaintenanceMode::Delete:
      if (a.range == RangeChoice::All)
        DeleteDocumentYearOf(files);
      else
        DeleteDocumentRangeWithLinksOf(files, r.first, r.last, a.deleteXml);
      break;
    // The counts returned by the update and the check are dropped here, so the result true means
    // that the action was started, not that it changed or found something.
    case MaintenanceMode::Update: UpdateDocumentsData(r, a.update); break;
    default: CheckDocumentsData(r, a.checks); break;
  }
  return true;
}

CancellationDocumentInfo ReadCancellationDocument(int kind, int series, int year, int number) {
  CancellationDocumentInfo info;
  // A document not there gives the settings of a new header.
  FileRec_TestFatt2v header = NewDocumentHeader();
  if (number > 0) {
    const DocumentReadResult read = ReadDocument({kind, year, series, number});
    if (read) {
      // The header is taken before the state and access test, so the posting settings below follow
      // the document read even when party and postedState keep their defaults.
      header = read.document->header;
      if (IsLiveState(read.document->key.STATO1) && CheckDocumentAccessOf(header.REC, false)) {
        info.party = header.REC.DestFattNom1;
        info.postedState = header.REC.ScaricatoMag;
      }
    }
  }
  info.postingSettings = PostingSettingsTextOf(kind, header.REC);
  return info;
}

// The two lines read as one sentence, so both must be asked for with the same postingsOnly; a line
// other than 1 gives the second half.
QString TransportWarningLine(int line, bool postingsOnly) {
  if (postingsOnly)
    return line == 1 ? QStringLiteral("Attenzione! Il documento non è stato ancora scaricato quindi")
                     : QStringLiteral("non è possibile cancellare gli aggiornamenti");
  return line == 1 ? QStringLiteral("Attenzione! Viene cancellato solo il documento e non gli aggiornamenti ")
                   : QStringLiteral("perché il documento non è stato ancora scaricato");
}

QString CancellationHelpPage(int kind, bool invoice) {
  // With invoice set, only the sales invoice has the sales page; all other kinds get the purchase
  // page.
  if (invoice)
    return kind == kSalesInvoice ? QStringLiteral("vendite\\cancella_fatture.html")
                                 : QStringLiteral("acquisti\\cancella_fat_ac.html");
  return IsPurchaseKind(kind) ? QStringLiteral("acquisti\\cancella_ddt_ac.html")
                              : QStringLiteral("vendite\\cancella_ddt.html");
}

bool PrepareCancellationDialog(int kind) {
  // The dialog deletes the document or its postings.
  if (!core::CheckModuleAccess(GetDocumentAccessModule(kind), true, true)) return false;
  // Reached only once access is granted, so a refused user does not cause the archives to load. A
  // failed load also returns false.
  return storage::EnsureArchivesLoaded(storage::AArtCliFor7);
}

}  // namespace documents
