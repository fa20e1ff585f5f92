// The documents' upkeep runs and windows work on the documents they are given, by their kind,
// year and series, on real files: the editing session, holding another document, keeps its
// kind, year, series, number, header, key, lines and document parameters.
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "core/program_log.h"
#include "core/reference_date.h"
#include "document_store_fixture.h"
#include "documents/document_cancellation.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_read.h"
#include "documents/document_value.h"
#include "documents/documents_check.h"
#include "documents/documents_maintenance.h"
#include "documents/documents_services.h"
#include "documents/forms/documents_maintenance_form.h"
#include "documents/forms/invoice_cancellation_form.h"
#include "documents/forms/partial_fulfilment_form.h"
#include "documents/forms/transport_cancellation_form.h"
#include "documents/maintenance_windows.h"
#include "documents/new_document_save.h"

using namespace documents;

namespace maintenance_session_test {

// What the editing session holds.
struct Session {
  // The order of these four fields matters: now() fills them by position, as kind, year, series,
  // number.
  int kind = 0, year = 0, series = 0, number = 0;
  QByteArray header, key;
  QList<Rec_DettFatt2v> lines;
  QList<int> seriesOfKinds;  // the series in use of each kind 1..7
  QString parametersFile;
  QStringList questions;

  // Takes a snapshot by value, so it stays as it was while the runs work. Header and key are kept
  // as packed bytes, so a change in a field of the packed record shows up without naming the
  // field.
  static Session now() {
    const DocumentState& d = Doc();
    Session s{d.CurrentDocKind, d.CurrentDocYear, GetCurrentSeriesIndex(), d.CurrentDocNumber};
    // A copy is packed, so that taking the snapshot cannot alter the header it watches.
    FileRec_TestFatt2v header = d.CurrentDocHeader;
    s.header = PackHeaderRecord(header);
    s.key = PackKeyRecord(d.CurrentDocKey);
    s.lines = LineRecordsOf(CurrentDocumentValue().lines);
    // Kinds start at 1 and the list at 0, so the series of kind k is at index k - 1.
    for (int kind = 1; kind <= 7; ++kind) s.seriesOfKinds << CurrentSeriesIndexOf(kind);
    s.parametersFile = DocParams().DocParamFileName;
    for (int i = 1; i <= kHeaderQuestions; ++i) s.questions << DocParams().DocParamQuestions[i];
    return s;
  }
  // Compares member by member, so a field added to the struct is compared without further code.
  bool operator==(const Session&) const = default;
};

// GoogleTest calls this to print a Session when a comparison fails. It is only a summary: two
// sessions that differ in header, key or questions alone print the same text.
void PrintTo(const Session& s, std::ostream* out) {
  *out << "kind " << s.kind << " year " << s.year << " series " << s.series << " number " << s.number << " lines "
       << s.lines.size() << " parameters " << s.parametersFile.toStdString();
}

class MaintenanceSessionTest : public DocumentStoreTest {
 protected:
  // Invoices 1..3 of 2026/A (the second with an agent in its answers), their kind's own
  // question 1; then the session opens a DdT of 2025/B with its parameters and a question of
  // its own not saved.
  void SetUp() override {
    DocumentStoreTest::SetUp();
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(saveNew(n, 2));
    // The runs count from this stored number: 3 is expected as the proposed one, and 2 once
    // invoice 3 is deleted.
    ASSERT_TRUE(WriteLastDocumentNumber(3));
    ASSERT_TRUE(open(2));
    DocHeader().RISPOSTE3[4] = QStringLiteral("Agente Rossi");
    ASSERT_TRUE(SaveCurrentDocument(false));
    ASSERT_TRUE(open(3));
    DocHeader().TpContributi_123 = 0;  // none stored: a read gives the kind's
    ASSERT_TRUE(SaveCurrentDocument(false));
    // Loads the parameters of the invoices, the current kind at this point, so the question saved
    // below belongs to them and not to the DdT opened later.
    LoadCurrentDocumentParameters();
    DocParams().DocParamQuestions[1] = QStringLiteral("Commessa");
    ASSERT_TRUE(SaveDocumentParameters(DocParams().DocParamFileName));

    // Kind, year and series all differ from the invoices', so a run that took any of them from the
    // session would miss its documents.
    use(2, 2025, 1);
    ASSERT_TRUE(saveNew(4, 3, 9));
    ASSERT_TRUE(open(4));
    LoadCurrentDocumentParameters();
    DocParams().DocParamQuestions[1] = QStringLiteral("Domanda della sessione");
    // Adding 1 modulo 3 gives a different kind for each of 0, 1 and 2 (0 gives 1, 2 gives 0). A
    // run that used the session's parameters by mistake would therefore store another contribution
    // kind in the invoices.
    DocParams().DocContributionKind = (ReadDocumentParametersOf(kSalesInvoice, 0).DocContributionKind + 1) % 3;
    port.clear();
  }
  static DocumentsRange invoices(int first, int last) {
    return {.kind = kSalesInvoice, .series = 0, .year = 2026, .first = first, .last = last};
  }
  // Reads from disk into a value of its own, so the checks do not disturb the session they are
  // compared with.
  static DocumentReadResult invoice(int number) { return ReadDocument({kSalesInvoice, 2026, 0, number}); }
};

TEST_F(MaintenanceSessionTest, EachRunWorksOnItsOwnDocumentsAndLeavesTheSessionAsItWas) {
  struct Run {
    const char* name;
    std::function<void()> run;
    std::function<void()> check;
  };
  // Declared before the table because two of its lambdas hold a reference to it: the run writes it
  // and the check reads it.
  bool errorFound = false;
  // The runs that change nothing first, then the updates, then the deletions.
  const Run runs[] = {
      {"proposed number", [] { EXPECT_EQ(ProposedLastNumber(kSalesInvoice, 0, 2026), 3); }, [] {}},
      {"party of one document",
       [] { EXPECT_EQ(SingleDocumentPartyText(kSalesInvoice, 0, 2026, 2), QStringLiteral("Rossi Srl 7")); }, [] {}},
      {"cancellation's document",
       [] { EXPECT_EQ(ReadCancellationDocument(kSalesInvoice, 0, 2026, 2).party, QStringLiteral("Rossi Srl 7")); },
       [] {}},
      {"data check", [] { EXPECT_EQ(CheckDocumentsData(invoices(1, 3), {.number = true, .date = true}), 0); },
       [this] {
         EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Fine controllo documenti. Nessun errore trovato."));
       }},
      {"files check",
       [&errorFound] {
         // The counters outlive a single check, so they are zeroed for the count of 3 to be this
         // run's alone.
         DocumentCheckCounters() = {};
         CheckDocumentFiles(kSalesInvoice, 2026, 2026, errorFound);
       },
       [&errorFound] {
         EXPECT_FALSE(errorFound);
         EXPECT_EQ(DocumentCheckCounters().checked, 3);
         EXPECT_EQ(DocumentCheckCounters().checkedFiles, QStringLiteral(" - Fatture Emesse 2026/A(3) "));
       }},
      {"answers replaced",
       [] {
         // One document is updated, not three: the party name holds "Rossi" in the other invoices
         // too, but only invoice 2 has it in an answer.
         EXPECT_EQ(
             UpdateDocumentsData(invoices(1, 3),
                                 {.item = 2, .find = QStringLiteral("Rossi"), .replace = QStringLiteral("Bianchi")}),
             1);
       },
       [] {
         const DocumentReadResult read = invoice(2);
         ASSERT_TRUE(read);
         EXPECT_EQ(read.document->head().RISPOSTE3[4], QStringLiteral("Agente Bianchi"));
         EXPECT_EQ(read.document->lines.count(), 2);
       }},
      {"questions from the kind's parameters", [] { EXPECT_EQ(UpdateDocumentsData(invoices(1, 3), {.item = 1}), 3); },
       [] {
         for (int n = 1; n <= 3; ++n) {
           const DocumentReadResult read = invoice(n);
           ASSERT_TRUE(read);
           // "Commessa" was saved with the invoices' parameters, while the session holds "Domanda
           // della sessione" in the same place. The text found tells which parameters were used.
           EXPECT_EQ(read.document->head().DOMANDE3[1], QStringLiteral("Commessa"));
           // Saved back as read by the kind's parameters.
           EXPECT_EQ(read.document->head().TpContributi_123,
                     ReadDocumentParametersOf(kSalesInvoice, 0).DocContributionKind + 1);
         }
       }},
      {"one document deleted",
       [] {
         EXPECT_TRUE(RunMaintenanceAction(
             {.mode = MaintenanceMode::Delete, .range = RangeChoice::Single, .documents = invoices(2, 2)}));
       },
       [this] {
         EXPECT_EQ(DocumentCancellation().MarkedNumbers, QList<int>{2});
         EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Cancellato Documento N. 2"));
         // The missing flag is asked for, rather than just a failed read, so that a document that
         // cannot be read does not pass as deleted.
         EXPECT_TRUE(invoice(2).missing);
         EXPECT_TRUE(invoice(1));
         EXPECT_TRUE(invoice(3));
       }},
      {"the last documents deleted",
       [] {
         EXPECT_TRUE(RunMaintenanceAction(
             {.mode = MaintenanceMode::Delete, .range = RangeChoice::Several, .documents = invoices(3, 3)}));
       },
       [] {
         EXPECT_TRUE(invoice(3).missing);
         // The last number becomes 2, one below the first number deleted, although invoice 2 is
         // already gone and only invoice 1 is left.
         EXPECT_EQ(ReadLastDocumentNumberOf({kSalesInvoice, 2026, 0, 0}), 2);
       }},
      {"the year deleted",
       [this] {
         // Deleting a whole year asks for confirmation during the run, so the answer has to be
         // queued before it.
         port.answerNext(1);
         EXPECT_TRUE(RunMaintenanceAction(
             {.mode = MaintenanceMode::Delete, .range = RangeChoice::All, .documents = invoices(1, 3)}));
       },
       [] { EXPECT_FALSE(QFile::exists(DocumentFileNameFor(kSalesInvoice, 2026, 0, QStringLiteral("KEY"), false))); }},
  };
  const Session before = Session::now();
  // Makes sure the session really holds a document, since comparing two empty sessions would prove
  // nothing.
  ASSERT_EQ(before.lines.size(), 3);
  // The order of the table counts: the checks expect three invoices, and each deletion starts from
  // what the one before it left.
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    r.run();
    r.check();
    // Compared after the check as well as the run, so reading the results back must leave the
    // session alone too.
    EXPECT_EQ(Session::now(), before);
  }
  // The session's own document is still there as it was saved.
  const DocumentReadResult own = ReadDocument({kSalesDdt, 2025, 1, 4});
  ASSERT_TRUE(own);
  EXPECT_EQ(own.document->lines.count(), 3);
}

TEST_F(MaintenanceSessionTest, TheUpkeepWindowsShowTheirDocumentsWithoutTouchingTheSession) {
  const Session before = Session::now();
  {
    TFormCancDc form(kSalesInvoice, MaintenanceMode::Delete);
    form.SpinEdit4->setValue(2);
    EXPECT_EQ(form.SpinEdit3->value(), 2026);
    EXPECT_EQ(form.Label5->text(), QStringLiteral("Rossi Srl 7"));
    EXPECT_EQ(form.RadioButton3->text(), QStringLiteral("TUTTI   i  documenti (3)"));
    // isHidden() is used because the form is never shown: isVisible() would be false for every
    // control in it.
    EXPECT_FALSE(form.CheckBox_CancXml->isHidden());
  }
  // The form is destroyed by now, so the comparison also covers what its destructor does.
  EXPECT_EQ(Session::now(), before);
  {
    TFormFtCanc form({.kind = kSalesInvoice, .preset = true, .series = 0, .year = 2026, .number = 3});
    EXPECT_EQ(form.Label17->text(), QStringLiteral("Rossi Srl 7"));
    form.SpinEdit4->setValue(1);
    EXPECT_EQ(form.Label17->text(), QStringLiteral("Rossi Srl 7"));
  }
  EXPECT_EQ(Session::now(), before);
  {
    // This window is given the very document the session holds. Reading it must still not replace
    // the session's copy, whose question was never saved.
    TFormDdtCan form({.kind = kSalesDdt, .postingsOnly = true, .preset = true, .series = 1, .year = 2025, .number = 4});
    EXPECT_EQ(form.Label17->text(), QStringLiteral("Rossi Srl 9"));
  }
  EXPECT_EQ(Session::now(), before);
}

// The window the service opens, found when it shows and handled by act.
template <class Window>
void WhenShown(std::function<void(Window&)> act) {
  // Must be called before the window is opened: the zero timer fires in the modal window's own
  // event loop, while the call that opened it is still waiting. The action is captured by copy
  // because this function has returned by then.
  QTimer::singleShot(0, [act] {
    auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    act(*window);
  });
}

TEST_F(MaintenanceSessionTest, TheServicesWindowsRunWithoutTouchingTheSession) {
  // A client order of this year and the DdT that delivered part of it, saved as values.
  const int year = core::TodayYear();
  for (const auto& [kind, quantity] : {std::pair{kClientOrder, 10.0}, {kSalesDdt, 4.0}}) {
    Document d;
    // The number goes in as 0 and is assigned by the save. Each is the first of its kind in the
    // year, so both get 1, the number entered in the window below.
    ASSERT_TRUE(StartNewDocumentOf(d, {kind, year, 0, 0}));
    d.head().NOMECLIFATT = 7;
    d.head().DestFattNom1 = QStringLiteral("Rossi Srl 7");
    ARTC line;
    line.REC.CODART = QStringLiteral("A");
    line.REC.QTA1 = quantity;
    line.REC.PRZ = 2.5;
    d.lines.append(line);
    ASSERT_TRUE(SaveNewDocumentOf(d, ReadDocumentParametersOf(kind, 0)));
    ASSERT_EQ(d.ref.number, 1);
  }
  // A reference to the shared table of windows: what is set here stays for later tests until it is
  // cleared below.
  DocumentWindows& windows = InstalledDocumentWindows();
  windows.maintenance = ShowDocumentsMaintenanceForm;
  windows.partialFulfilment = ShowPartialFulfilmentForm;
  const Session before = Session::now();
  // The window is expected to show today's year, which proves something only if the session's year
  // is another one.
  ASSERT_NE(before.year, year);

  WhenShown<TFormCancDc>([](TFormCancDc& form) {
    form.SpinEdit4->setValue(2);
    form.BitBtn1->click();
  });
  ShowDocumentsMaintenance(kSalesInvoice, MaintenanceMode::Delete);
  EXPECT_TRUE(invoice(2).missing);
  EXPECT_EQ(Session::now(), before);

  WhenShown<TFormMergDoc>([year](TFormMergDoc& form) {
    EXPECT_EQ(form.SpinEdit2->value(), year);
    form.SpinEdit1_nOrd->setValue(1);
    form.SpinEdit3_nDdT->setValue(1);
    // Action 1 keeps the order's line and adds to it: 10 ordered, the note, then -4 delivered,
    // which makes three lines. Action 0 would merge them into a single line of 6.
    form.OrderAction->button(1)->setChecked(true);
    form.BitBtn1->click();
  });
  ShowPartialFulfilment(kClientOrder);
  windows = {};
  const DocumentReadResult order = ReadDocument({kClientOrder, year, 0, 1});
  ASSERT_TRUE(order);
  EXPECT_EQ(order.document->lines.count(), 3);  // the delivery's note and its line, negated
  EXPECT_EQ(Session::now(), before);
}

}  // namespace maintenance_session_test
