#pragma once
// The print-and-post run on a fresh installation: client 7 in the new company's archive, invoices
// saved to it, a printer that writes each job as a PDF file, the printer dialog answered as the
// test says, and readers of what the run posted (the statement, the deadlines, the cash book).
#include <QDir>
#include <QPrinter>
#include <functional>
#include <memory>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/deadline_store.h"
#include "accounts/statement_store.h"
#include "core/number_format.h"
#include "documents/current_document.h"
#include "documents/document_read.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "printing/forms/printer_device.h"
#include "printing/print_device.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/record_file.h"
#include "support/fresh_installation_test.h"
#include "support/print_fixture.h"

namespace print_post_fixture {

class PrintPostRunTest : public testing_support::FreshInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    // Client 7, saved in the new company's archive as its record window saves it.
    storage::PArchivio clients = storage::ClientsArchive();
    QString record;
    storage::InitRecordText(record, true);
    int code = 7;
    const int position = storage::SaveNewArchiveRecord(clients, record, code);
    ASSERT_GE(position, 0);
    rossi = storage::NewElementAtEnd(clients, code, position);
    jobs = dataFolder() + QStringLiteral("jobs/");
    QDir().mkpath(jobs);
    printing::InstallPrinterDeviceFactory([this](int) -> std::unique_ptr<printing::PrintDevice> {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(failPrinter ? QStringLiteral("/nonexistent/folder/job.pdf")
                                             : jobs + QStringLiteral("job%1.pdf").arg(++jobCount));
      return printing::MakeQPrinterDevice(std::move(printer));
    });
    posting::InstallPrinterChoice([this] { return printerAccepted; });
  }
  void TearDown() override {
    posting::InstallPrinterChoice({});
    printing::InstallPrinterDeviceFactory({});
    FreshInstallationTest::TearDown();
  }
  // Invoice n of day/month 2026 to client 7, 100 + 22 VAT, saved; `amounts` gives it others.
  void SaveInvoice(int n, int day = 12, int month = 12, int kind = 1, const std::function<void()>& amounts = {}) {
    documents::Doc().CurrentDocYear = 2026;
    documents::ClearDocumentHeader();
    print_fixture::MakeInvoice(2);
    documents::Doc().CurrentDocKind = kind;
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NUM_FATT = n;
    h.ALFN_FATT2 = QString::number(n);
    h.DGG = day;
    h.DMM = month;
    h.NOMECLIFATT = 7;
    h.TOT_IMPOSTA = 22;
    h.TOT_FATTURA = 122;
    const QString oneInstalment = QStringLiteral("1|31/12/2026|122|");
    h.sScadDoc = oneInstalment;
    if (amounts) amounts();
    // One instalment of the whole amount to pay, as terms of one payment give it.
    if (h.sScadDoc == oneInstalment)
      h.sScadDoc = QStringLiteral("1|31/12/2026|%1|").arg(core::FormatNumber(12, false, h.TOT_FATTURA));
    documents::Doc().CurrentDocNumber = n;
    documents::PrepareNewDocumentKey();
    documents::Doc().CurrentDocKey.REC.NOMECLIFATT = 7;
    ASSERT_TRUE(documents::SaveCurrentDocument(false));
    documents::UpdateLastDocumentNumber();
  }
  // The window's state for kind 1 printing as it opens (the posting rows of a new installation),
  // the layout written under its name, the statement, deadlines and cash book ticked.
  void OpenRun(int kind = 1) {
    documents::Doc().CurrentDocKind = kind;
    posting::SetUpPrintPost({.kind = kind, .purpose = posting::PrintPurpose::Print});
    print_fixture::WriteLayout(posting::CurrentLayoutFile(), print_fixture::TenLineLayout());
    posting::PrintPostChoices& c = posting::PrintPost().choices;
    c.warehouse = false;
    c.statement = c.deadlines = c.cashBook = true;
  }
  void Select(int first, int last) {
    posting::PrintPostSelection& sel = posting::PrintPost().selection;
    sel.severalDocuments = first != last;
    sel.singleNumber = first;
    sel.fromNumber = first;
    sel.toNumber = last;
  }
  static documents::FILEKEY_TESTFATT2f StoredKey(int n) {
    documents::Doc().CurrentDocNumber = n;
    documents::ReadCurrentDocumentHeader();
    return documents::Doc().CurrentDocKey;
  }
  static QList<accounts::PostingEntry> Postings(int account, int month) {
    accounts::ActivateAccountNumber(account, true);
    accounts::LoadPostings(accounts::GetPostingFileName(month, 2026), true);
    return accounts::CashBookStore().PostingList;
  }
  QList<accounts::StatementItem> Statement() {
    accounts::MapStatementKeys(storage::ClientsArchive(), false);
    accounts::LoadStatementMovements(storage::ClientsArchive(), rossi);
    return accounts::StatementStore().StatementMovements;
  }
  static int Deadlines() {
    accounts::SetCurrentLedger(1);
    accounts::LoadDeadlineList();
    return accounts::DeadlineStore().DeadlineList.size();
  }
  int jobFiles() const { return QDir(jobs).entryList(QDir::Files).size(); }

  storage::ELEM* rossi = nullptr;
  QString jobs;
  int jobCount = 0;
  bool printerAccepted = true;
  bool failPrinter = false;
};

}  // namespace print_post_fixture
