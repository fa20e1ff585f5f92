// The print-and-post run over 10, 100 and 1,000 saved invoices of five lines: each made into a PDF
// through the default A4 layout ("-> PDF") and posted to the client's statement, the deadlines and
// the cash book (lines A, B and C), its posted marks saved. Against the reads and writes the work
// cannot do without, in the same run, alternating (`support/reference_pair.h`): each invoice's key,
// header and lines read by one pread each and unpacked, its pages drawn by a minimal QPdfWriter
// loop (`support/reference_invoice_pdf.h`) and written through the checked write, then its posting
// records written with one synced write each: the statement movement, the deadline, the three
// cash-book postings and the header with its posted marks. After each iteration both sides'
// pages and records are counted and must agree. The run's pauses between posted documents pass
// at once on the fixed clock. Goal: linear in the invoices, at most 2 times the reference.
//
// BM_CancelPostingsOfAnInvoice: "Cancella solo gli aggiornamenti" of the last of 10 / 1,000 posted
// invoices (statement, deadlines, cash book taken back under the posting journal, the mark cleared
// last) against posting that same invoice again by the print-and-post run, alternating: each side
// leaves the invoice as the other needs it. Counters: each side's syncs of data to the disk.
#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "accounts/cash_book_store.h"
#include "accounts/deadline_store.h"
#include "accounts/journal_counters.h"
#include "accounts/statement_records.h"
#include "core/clock.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/documents_maintenance.h"
#include "documents/header_packing.h"
#include "documents/line_packing.h"
#include "documents/posting_cancellation.h"
#include "posting/print_post_dialog.h"
#include "posting/print_post_dialog_output.h"
#include "posting/print_post_dialog_run.h"
#include "printing/default_layouts.h"
#include "printing/pdp_layout_file.h"
#include "shell/master_archives_defaults.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/bench_documents_folder.h"
#include "support/document_generator.h"
#include "support/program_bench_main.h"
#include "support/reference_invoice_pdf.h"
#include "support/reference_pair.h"

namespace {

constexpr int kClient = 7;
constexpr int kLinesPerInvoice = 5;
constexpr int kBalanceField = 14;  // the party's balance, one of the fields kept from its statement
constexpr int kCashBookLines = 3;  // A "Imponibile", B "Imposta", C "Totale"
constexpr quint8 kAllPosted = posting::kPostedStatementBit | posting::kPostedCashBookBit | posting::kPostedDeadlinesBit;

void SaveInvoices(int count) {
  static const double kVat[] = {22};
  for (int n = 1; n <= count; ++n) {
    documents::Doc().CurrentDocKind = 1;
    documents::Doc().CurrentDocYear = 2026;
    documents::ClearDocumentHeader();
    documents::FreeDocumentLines();
    bench_support::AppendVariedDocumentLines(kLinesPerInvoice, 0, kVat);
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NUM_FATT = n;
    h.ALFN_FATT2 = QString::number(n);
    h.DGG = 12;
    h.DMM = 12;
    h.DAA = 2026;
    h.DestFattNom1 = QStringLiteral("Cliente %1").arg(n);
    h.NOMECLIFATT = kClient;
    h.TOT_IMPOSTA = 22;
    h.TOT_FATTURA = 122;
    h.sScadDoc = QStringLiteral("1|31/12/2026|122|");
    documents::Doc().CurrentDocNumber = n;
    documents::PrepareNewDocumentKey();
    documents::Doc().CurrentDocKey.REC.NOMECLIFATT = kClient;
    if (!documents::SaveCurrentDocument(false)) std::abort();
  }
  documents::UpdateLastDocumentNumber();
}

// The company of one run: the invoices saved, the layout written, the window's choices made as
// the user makes them (the numbers 1 to count, statement, deadlines and cash book ticked).
class Company {
 public:
  explicit Company(int count) : count_(count) {}

  void make() {
    folder_.reset();
    core::ResetAllState();
    core::SetFixedClock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    folder_.emplace(1);
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.ExchangeFolder = wf.StatementsFolder = wf.CashBookFolder = wf.DocumentsFolder;
    accounts::LoadJournalCounters(true);
    makeClient();
    SaveInvoices(count_);
    posting::SetUpPrintPost({.kind = 1, .purpose = posting::PrintPurpose::Print});
    layout_ = printing::DefaultLayout();
    printing::WritePdpLayoutFile(wf.DocumentsFolder.file(posting::CurrentLayoutFile()), layout_);
    posting::PrintPostState& s = posting::PrintPost();
    s.selection.severalDocuments = true;
    s.selection.fromNumber = 1;
    s.selection.toNumber = count_;
    s.choices.warehouse = false;
    s.choices.statement = s.choices.deadlines = s.choices.cashBook = true;
    s.choices.cashBookLines = entry::ParseCashBookFrameText(QStringLiteral("S|1|EIF01|S|1|EIF02|S|2|EIF03|"));
    keyFile_ = documents::BuildDocumentFileName(QStringLiteral("KEY"), false);
    headerFile_ = documents::BuildDocumentFileName(QStringLiteral("TST"), false);
    lineFile_ = documents::BuildDocumentFileName(QStringLiteral("DTT"), false);
  }

  // The clients archive as a fresh installation makes it, with the turnover and balance fields the
  // statement's postings keep up to date (the option's default), and the invoices' client in it.
  static void makeClient() {
    core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(core::WorkingFolders().DataFolder);
    storage::PArchivio clients = storage::ClientsArchive();
    QString text;
    storage::InitRecordText(text, true);
    storage::SetPredefinedField(clients, text, QStringLiteral("Cliente"), 1);
    int code = kClient;
    const bool made = core::CreateDefaultArchive(storage::AClienti7, QStringLiteral("CLIENTI")) &&
                      storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true) &&
                      storage::HasPredefinedField(clients, kBalanceField) &&
                      storage::SaveNewArchiveRecord(clients, text, code) >= 0 &&
                      storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true) &&
                      storage::FindElementByCode(clients->PE, kClient) != nullptr;
    if (!made) {
      std::fprintf(stderr, "the clients archive could not be made\n");
      std::exit(1);
    }
    clients->NUMARCH = 1;
    clients->DAT.CreatoEC_Ok = true;
  }

  // The measured side: the "-> PDF" run, then the posting run without printing.
  bool run() {
    accounts::StatementFileStats() = {};
    made_ = posting::CreatePdfsForSelection({.layout = posting::CurrentLayout()});
    posting::PrintAndPostDocuments(posting::CurrentLayout(), {.noPrint = true, .post = true});
    statementReads_ = accounts::StatementFileStats().movementsRead;
    return made_.size() == count_;
  }

  // The posting run of invoice n alone, without printing; true when it stands posted.
  bool postOne(int n) {
    posting::PrintPostState& s = posting::PrintPost();
    s.selection.fromNumber = s.selection.toNumber = n;
    posting::PrintAndPostDocuments(posting::CurrentLayout(), {.noPrint = true, .post = true});
    return postedState(n) == kAllPosted;
  }
  // "Cancella solo gli aggiornamenti" of invoice n as its window comes up (a box ticked for each
  // target it is posted to, the rows its posting used); true when nothing of it stays posted.
  static bool cancelPostings(int n) {
    const documents::CancellationDocumentInfo info = documents::ReadCancellationDocument(1, 0, 2026, n);
    documents::CancelInvoiceAndPostings({.kind = 1,
                                         .year = 2026,
                                         .number = n,
                                         .postingsOnly = true,
                                         .statement = (info.postedState & posting::kPostedStatementBit) != 0,
                                         .cashBook = (info.postedState & posting::kPostedCashBookBit) != 0,
                                         .deadlines = (info.postedState & posting::kPostedDeadlinesBit) != 0,
                                         .rows = documents::ParseCashBookPostingRows(info.postingSettings, true)});
    return postedState(n) == 0;
  }
  static quint8 postedState(int n) { return documents::ReadCancellationDocument(1, 0, 2026, n).postedState; }

  // What the run left: its PDFs' pages and its records.
  struct Output {
    int pages = 0, statement = 0, deadlines = 0, cashBook = 0, marked = 0;
    bool operator==(const Output&) const = default;
  };
  Output output() const {
    Output o;
    for (const posting::DocumentPdf& pdf : made_) o.pages += bench_support::PdfPageCount(pdf.file);
    storage::PArchivio clients = storage::ClientsArchive();
    o.statement = int(QFileInfo(accounts::StatementFilePath(clients, accounts::StatementFileKind::Movements)).size() /
                      accounts::kStatementMovementSize);
    accounts::SetCurrentLedger(1);
    if (accounts::LoadDeadlineList()) o.deadlines = int(accounts::DeadlineStore().DeadlineList.size());
    accounts::FreeDeadlineList();
    const QDir folder(core::WorkingFolders().CashBookFolder.path());
    for (const QString& name : folder.entryList({QStringLiteral("M*.26")}, QDir::Files))
      o.cashBook += std::max(0, accounts::LoadPostings(folder.filePath(name), true));
    QByteArray keys;
    if (core::ReadFileBytes(keyFile_, keys))
      for (int n = 1; n <= count_; ++n) {
        const QByteArray key = keys.mid(qsizetype(n) * documents::kKeyRecordSize, documents::kKeyRecordSize);
        if (key.size() == documents::kKeyRecordSize &&
            (documents::UnpackKeyRecord(key).ScaricatoMag & kAllPosted) == kAllPosted)
          ++o.marked;
      }
    return o;
  }

  // The client's balance, as the statement's postings left it in its record: the run's invoices.
  bool balanceKept() const {
    storage::PArchivio clients = storage::ClientsArchive();
    storage::ArchiveFileOpen open(clients, storage::ArchiveAccess::Read);
    QString text;
    if (!open || !storage::ReadElementInOpenArchive(clients, storage::FindElementByCode(clients->PE, kClient), text))
      return false;
    QString digits = storage::GetPredefinedField(clients, text, kBalanceField);
    digits.removeIf([](QChar c) { return !c.isDigit(); });
    return digits.startsWith(QString::number(122 * count_));
  }

  int count() const { return count_; }
  // The statement's movement records the last run read: its postings' chain reads.
  qint64 statementReads() const { return statementReads_; }
  const printing::PdpLayoutState& layout() const { return layout_; }
  const QString& keyFile() const { return keyFile_; }
  const QString& headerFile() const { return headerFile_; }
  const QString& lineFile() const { return lineFile_; }

 private:
  int count_;
  std::optional<bench_support::BenchDocumentsFolder> folder_;
  printing::PdpLayoutState layout_;
  QString keyFile_, headerFile_, lineFile_;
  QList<posting::DocumentPdf> made_;
  qint64 statementReads_ = 0;
};

// A file of the reference opened once; each record goes at its end (or at its place) with one
// write and one fdatasync.
class SyncedFile {
 public:
  explicit SyncedFile(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
  ~SyncedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  SyncedFile(const SyncedFile&) = delete;
  SyncedFile& operator=(const SyncedFile&) = delete;

  bool append(const QByteArray& bytes) {
    const off_t end = fd_ >= 0 ? ::lseek(fd_, 0, SEEK_END) : -1;
    return end >= 0 && writeAt(end, bytes);
  }
  bool writeAt(off_t offset, const QByteArray& bytes) {
    ++records_;
    return fd_ >= 0 && ::pwrite(fd_, bytes.constData(), size_t(bytes.size()), offset) == bytes.size() &&
           ::fdatasync(fd_) == 0;
  }
  int records() const { return records_; }

 private:
  int fd_;
  int records_ = 0;
};

// The reference's least work over the same invoices, into its own folder.
class Reference {
 public:
  explicit Reference(const Company& company) : company_(company) {}

  bool run() {
    const int keyFd = ::open(QFile::encodeName(company_.keyFile()).constData(), O_RDONLY | O_CLOEXEC);
    const int headerFd = ::open(QFile::encodeName(company_.headerFile()).constData(), O_RDONLY | O_CLOEXEC);
    const int lineFd = ::open(QFile::encodeName(company_.lineFile()).constData(), O_RDONLY | O_CLOEXEC);
    const bool done = keyFd >= 0 && headerFd >= 0 && lineFd >= 0 && runOver(keyFd, headerFd, lineFd);
    for (const int fd : {keyFd, headerFd, lineFd})
      if (fd >= 0) ::close(fd);
    return done;
  }

  Company::Output output() const { return output_; }
  void clear() {
    output_ = {};
    for (const QString& name : QDir(folder_.path()).entryList(QDir::Files)) QFile::remove(folder_.filePath(name));
  }

 private:
  static bool ReadRecord(int fd, QByteArray& bytes, qint64 record) {
    return ::pread(fd, bytes.data(), size_t(bytes.size()), off_t(record * bytes.size())) == bytes.size();
  }

  bool runOver(int keyFd, int headerFd, int lineFd) {
    SyncedFile statement(folder_.filePath(QStringLiteral("estratto.arc")));
    SyncedFile deadlines(folder_.filePath(QStringLiteral("scadenze.dat")));
    SyncedFile cashBook(folder_.filePath(QStringLiteral("primanota.dat")));
    SyncedFile headers(folder_.filePath(QStringLiteral("testate.tst")));
    QByteArray key(documents::kKeyRecordSize, '\0'), header(documents::kHeaderRecordSize, '\0');
    QByteArray line(documents::kLineRecordSize, '\0');
    std::vector<documents::Rec_DettFatt2v> lines;
    for (int n = 1; n <= company_.count(); ++n) {
      if (!ReadRecord(keyFd, key, n)) return false;
      const documents::FILEKEY_TESTFATT2f k = documents::UnpackKeyRecord(key);
      if (!ReadRecord(headerFd, header, k.REC.NUMRECTEST)) return false;
      documents::FileRec_TestFatt2v h = documents::UnpackHeaderRecord(header);
      lines.clear();
      for (qint32 next = k.REC.NUMRECDETT3; next != documents::kNoRecord;) {
        if (!ReadRecord(lineFd, line, next)) return false;
        const documents::FileRec_DettFatt2v l = documents::UnpackLineRecord(line);
        lines.push_back(l.REC_F);
        next = l.NREC_SUCC;
      }
      const int pages = bench_support::WriteReferenceInvoicePdf(company_.layout(), h.REC, lines,
                                                                folder_.filePath(QStringLiteral("%1.pdf").arg(n)));
      if (pages == 0) return false;
      output_.pages += pages;
      if (!post(n, h, statement, deadlines, cashBook, headers)) return false;
    }
    output_.statement = statement.records();
    output_.deadlines = deadlines.records();
    output_.cashBook = cashBook.records();
    output_.marked = headers.records();
    return true;
  }

  // The invoice's posting records, each one synced write.
  static bool post(int n, documents::FileRec_TestFatt2v& h, SyncedFile& statement, SyncedFile& deadlines,
                   SyncedFile& cashBook, SyncedFile& headers) {
    const QString label = QStringLiteral("Ns Fattura ") + QString::number(n);
    accounts::StatementMovementRecord m;
    m.data = {.day = h.REC.DGG,
              .month = h.REC.DMM,
              .year = h.REC.DAA,
              .description = label,
              .reference = QString::number(n),
              .debit = h.REC.TOT_FATTURA,
              .documentNumber = n,
              .documentYear = h.REC.DAA,
              .progressive = n};
    m.party = kClient;
    if (!statement.append(accounts::EncodeStatementMovement(m))) return false;
    const QStringList instalment = {
        h.REC.sScadDoc, QString::number(h.REC.TOT_FATTURA, 'f', 2),
        QStringLiteral("1/1 F ") + QString::number(n) + QStringLiteral(" del 12/12/2026 ") + h.REC.DestFattNom1,
        QStringLiteral("E.") + QString::number(n)};
    if (!deadlines.append(core::TextLinesBytes(instalment))) return false;
    const double amounts[kCashBookLines] = {h.REC.TOT_FATTURA - h.REC.TOT_IMPOSTA, h.REC.TOT_IMPOSTA,
                                            h.REC.TOT_FATTURA};
    const char* codes[kCashBookLines] = {"EIF01", "EIF02", "EIF03"};
    for (int a = 0; a < kCashBookLines; ++a)
      if (!cashBook.append(core::TextLinesBytes(accounts::PostingRecordLines(
              20261212, amounts[a], label, QString::fromLatin1(codes[a]), kCashBookLines * n + a))))
        return false;
    h.REC.ScaricatoMag = kAllPosted;
    return headers.writeAt(off_t(n) * documents::kHeaderRecordSize, documents::PackHeaderRecord(h));
  }

  const Company& company_;
  QTemporaryDir folder_;
  Company::Output output_;
};

void BM_PdfAndPostInvoices(benchmark::State& state) {
  const int count = int(state.range(0));
  Company company(count);
  company.make();
  Reference reference(company);
  const Company::Output expected{
      .pages = count, .statement = count, .deadlines = count, .cashBook = kCashBookLines * count, .marked = count};
  bench_support::AlternateWithReference(
      state,
      {.measured = [&] { return company.run(); },
       .reference = [&] { return reference.run(); },
       .between =
           [&] {
             company.make();
             reference.clear();
           },
       .check =
           [&] { return company.output() == expected && company.balanceKept() && reference.output() == expected; }});
  state.counters["ms_invoice"] = state.counters["ms"] / count;
  state.counters["statement_reads_invoice"] = double(company.statementReads()) / count;
  state.SetItemsProcessed(state.iterations() * count);
}
// Fewer iterations as the run grows (each is a whole company made again between them).
BENCHMARK(BM_PdfAndPostInvoices)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PdfAndPostInvoices)->Arg(100)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PdfAndPostInvoices)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_CancelPostingsOfAnInvoice(benchmark::State& state) {
  const int count = int(state.range(0));
  Company company(count);
  company.make();
  if (!company.run() || !Company::cancelPostings(count)) {
    state.SkipWithError("the invoices could not be posted and the last one cancelled");
    return;
  }
  qint64 cancelSyncs = 0, postSyncs = 0;
  const auto counted = [](qint64& syncs, const std::function<bool()>& work) {
    const qint64 before = core::DataSyncCount();
    const bool right = work();
    syncs += core::DataSyncCount() - before;
    return right;
  };
  bench_support::AlternateWithReference(
      state, {.measured = [&] { return counted(cancelSyncs, [&] { return Company::cancelPostings(count); }); },
              .reference = [&] { return counted(postSyncs, [&] { return company.postOne(count); }); }});
  // The warm-up's pair is counted too: one more of each.
  const double pairs = double(state.iterations() + 1);
  state.counters["syncs"] = double(cancelSyncs) / pairs;
  state.counters["reference_syncs"] = double(postSyncs) / pairs;
}
BENCHMARK(BM_CancelPostingsOfAnInvoice)
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

}  // namespace

// Prepared as the program is: the cancellation reaches the statement, deadlines and cash book
// through the hooks those subsystems install.
int main(int argc, char** argv) { return bench_support::RunProgramBenchmarks(argc, argv); }
