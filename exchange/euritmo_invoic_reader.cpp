// A received INVOIC file read into a document: header, party, deadlines, lines with
// their VAT and discounts, delivery-note references, charges, VAT buckets and totals.
#include <QRegularExpression>
#include <algorithm>

#include "core/ansi_codec.h"
#include "core/date_text.h"
#include "core/field_lists.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_vat.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "exchange/edi_fixed_record.h"
#include "exchange/edi_settings.h"
#include "exchange/euritmo_messages.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace exchange {

namespace euritmo_invoic_reader {

constexpr int kPartyName = 1, kPartyName2 = 2, kPartyCode = 8, kPartyVat = 9, kPartyFiscalCode = 10;
constexpr int kNameWidth = 45, kVatBuckets = 4;

// A number of the layout: blanks for none, else digits only, a signed one with its sign first.
bool IsLayoutNumber(const QString& field, bool isSigned) {
  static const QRegularExpression kSigned(QStringLiteral("^[+-][0-9]+$")), kUnsigned(QStringLiteral("^[0-9]+$"));
  return core::IsBlank(field) || (isSigned ? kSigned : kUnsigned).match(field).hasMatch();
}

// One record with its fields read by position. The first number that cannot be read is noted
// with its row and position: it refuses the file, as a figure read as 0 (or a field read one
// place off) would be saved.
class RecordFields {
 public:
  RecordFields(const QString& line, qsizetype row, QString& numberProblem)
      : line_(line), row_(row), problem_(numberProblem) {}
  QString text(int position, int length) const { return line_.mid(position - 1, length).trimmed(); }
  double amount(int position) const { return number(position, 16, true, 3); }
  double percent(int position) const { return number(position, 7, false, 4); }
  bool blankAmount(int position) const { return core::IsBlank(line_.mid(position - 1, 16)); }
  // An amount the record must have: a blank one is noted as missing instead of read as 0.
  double requiredAmount(int position, const QString& field) const {
    if (blankAmount(position) && problem_.isEmpty())
      problem_ = QStringLiteral("riga %1: nel record %2 manca %3 (posizione %4), obbligatoria")
                     .arg(row_ + 1)
                     .arg(line_.left(3).toUpper())
                     .arg(field)
                     .arg(position);
    return amount(position);
  }

 private:
  double number(int position, int length, bool isSigned, int decimals) const {
    const QString field = line_.mid(position - 1, length);
    bool error = !IsLayoutNumber(field, isSigned);
    const double value = error ? 0 : ParseFixedDigits(field, isSigned, decimals, error);
    if (error && problem_.isEmpty())
      problem_ = QStringLiteral("riga %1: nel record %2 il numero alla posizione %3 non si può leggere (\"%4\")")
                     .arg(row_ + 1)
                     .arg(line_.left(3).toUpper())
                     .arg(position)
                     .arg(field);
    return error ? 0 : value;
  }
  const QString& line_;
  qsizetype row_;
  QString& problem_;
};

// What the reading carries from record to record.
struct InvoicReading {
  documents::Document& document;
  const documents::DocumentParameters& parameters;
  storage::PArchivio archive = nullptr;
  bool partyNotFound = false;
  QString numberProblem;
  bool firstDeadline = true;
  QString lastNumber, lastDate;
  int vatBucket = 0;
  QString notImported = QStringLiteral("-");
};

void ReadHeader(const RecordFields& f, documents::Rec_TestFatt2v& h) {
  const QString code = f.text(57, 35), type = f.text(92, 4);
  SetMappedAnswerOf(h, 9, code.isEmpty() && type.isEmpty() ? QString() : code + QStringLiteral(" $ ") + type);
  documents::SetDocumentNumberTextOf(h, f.text(116, 35));
  h.DAA = quint16(core::TextToIntDef0(f.text(151, 4)));
  h.DMM = quint16(core::TextToIntDef0(f.text(155, 2)));
  h.DGG = quint16(core::TextToIntDef0(f.text(157, 2)));
  h.NotaCreditoOk = f.text(110, 6).toUpper() == QLatin1String("NOTACC");
}

void ReadInvoicee(const RecordFields& f, InvoicReading& r) {
  documents::Rec_TestFatt2v& h = r.document.head();
  QString name = f.text(24, 70), first;
  core::TakeWrappedLine(name, kNameWidth, first);
  h.DestFattNom1 = first;
  h.DestFattNom2 = name.trimmed();
  h.DestFattInd = f.text(94, 70);
  h.DestFattCit = f.text(164, 35);
  h.Prov = f.text(199, 9);
  h.Cap = f.text(208, 9);
  h.PartitaIva = f.text(220, 35);
  h.CodiceFisc = f.text(290, 35);
  storage::PArchivio a = r.archive;
  a->PElemtr = nullptr;
  if (!h.PartitaIva.isEmpty()) storage::LocateElementByField(a, h.PartitaIva, kPartyVat);
  if (a->PElemtr == nullptr && !h.CodiceFisc.isEmpty())
    storage::LocateElementByField(a, h.CodiceFisc, kPartyFiscalCode);
  if (a->PElemtr == nullptr) storage::LocateElementByTwoFields(a, f.text(24, 70), kPartyName, kPartyName2);
  r.partyNotFound = a->PElemtr == nullptr;
  if (!r.partyNotFound) h.NOMECLIFATT = a->PElemtr->CodiceInt;
}

void ReadDeadline(const RecordFields& f, InvoicReading& r) {
  documents::Rec_TestFatt2v& h = r.document.head();
  if (r.firstDeadline) {
    r.firstDeadline = false;
    h.sScadDoc = QStringLiteral("000|");
    SetMappedAnswerOf(h, 1, f.text(53, 35));
    SetMappedAnswerOf(h, 2, f.text(123, 35));
    const QStringList bank = f.text(88, 35).split(QLatin1Char('-'));
    for (int i = 0; i < 3; ++i) SetMappedAnswerOf(h, 4 + i, bank.value(i).trimmed());
  }
  const int count = core::TextToIntDef0(h.sScadDoc.left(3)) + 1;
  h.sScadDoc = QStringLiteral("%1").arg(count, 3, 10, QLatin1Char('0')) + h.sScadDoc.mid(3) +
               core::MakeBarField(core::CompactToDateText(f.text(7, 8))) +
               core::MakeBarField(core::FormatNumber(core::SystemData().TotalsFormat, false, f.amount(27)));
}

void ReadDeliveryNote(const RecordFields& f, InvoicReading& r) {
  const QString number = f.text(220, 35), date = f.text(255, 8);
  if ((number.isEmpty() && date.isEmpty()) || (number == r.lastNumber && date == r.lastDate)) return;
  storage::PArchivio clients = storage::ClientsArchive();
  storage::PuntElem client = nullptr;
  if (clients != nullptr) {
    storage::LocateElementByTwoFields(clients, f.text(24, 70), kPartyName, kPartyName2);
    client = clients->PElemtr;
  }
  r.lastNumber = number;
  r.lastDate = date;
  documents::ARTC* node = documents::NewDocumentLine();
  node->REC.DSCR =
      QStringLiteral("DDT N.") + number + QStringLiteral(" del ") + core::CompactToDateText(date) + QLatin1Char(';');
  if (client != nullptr)
    node->REC.DSCR += QStringLiteral(" PV ") + storage::GetElementRawPredefinedField(clients, client, kPartyCode);
  documents::InsertLineBeforeLastIn(r.document.lines.chain(), node);
}

void ReadCharge(const RecordFields& f, InvoicReading& r) {
  documents::Rec_TestFatt2v& h = r.document.head();
  const bool withholding = r.parameters.DocManageWithholding;
  const QString kind = f.text(4, 3).toUpper(), code = f.text(45, 6).toUpper();
  const double amount = f.amount(51), percent = f.percent(67);
  if (kind == QLatin1String("C")) {
    if (code == QLatin1String("FG")) {
      h.TotTrasportoDoc = float(amount);
      h.TrasportoDoc = amount;
    } else if (code == QLatin1String("VEJ") || code == QLatin1String("SER")) {
      h.SPEVARIE = amount;
    } else if (code == QLatin1String("FI")) {
      h.SPEBOLLI = amount;
    } else if (withholding && code == QLatin1String("X13")) {
      h.TotaleRitAcc = amount;
      h.PercRitAcc = float(percent);
    } else if (withholding && code.isEmpty()) {
      h.TotaleContrb = amount;
      h.PercContrb3 = float(percent);
    }
  } else if (kind == QLatin1String("A")) {
    if (code == QLatin1String("TD")) h.ScontoPercAgg = percent;
    if (code == QLatin1String("DI")) h.ScontoPerc1 = percent;
  }
}

void ReadTotals(const RecordFields& f, documents::Rec_TestFatt2v& h) {
  // The document total is not kept (it is the amount to pay plus the advances), but a figure
  // that is no number tells a damaged record.
  f.amount(4);
  h.TOT_IMPOSTA = f.amount(20);
  h.TOT_IMPONIBILE = f.amount(36);
  h.TotaleMerce = f.amount(52);
  h.TotaleAcconti = f.amount(68);
  h.TOT_FATTURA = f.amount(84);
  if (core::IsZero(h.TotaleRitAcc) && core::IsZero(h.PercRitAcc)) {
    h.TotaleRitAcc = f.amount(218);
    if (core::IsNonZero(h.TotaleRitAcc))
      h.PercRitAcc = core::IsZero(h.TOT_IMPONIBILE) ? 0.0f : float(h.TotaleRitAcc / h.TOT_IMPONIBILE * 100);
  }
}

// One record; false when its tag is not one the reader takes.
bool ReadRecord(const QString& tag, const RecordFields& f, InvoicReading& r) {
  documents::Rec_TestFatt2v& h = r.document.head();
  const documents::LineChain lines = r.document.lines.chain();
  documents::ARTC* last = lines.tail;
  if (tag == QLatin1String("BGM")) {
    ReadHeader(f, h);
  } else if (tag == QLatin1String("NAS")) {
  } else if (tag == QLatin1String("NAI")) {
    ReadInvoicee(f, r);
  } else if (tag == QLatin1String("FTX")) {
    SetMappedAnswerOf(h, 3, f.text(7, 350));
  } else if (tag == QLatin1String("PAT")) {
    ReadDeadline(f, r);
  } else if (tag == QLatin1String("DET")) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = f.text(92, 35);
    // A line that bills a price or an amount has its quantity: read as 0 it would be saved at nothing.
    const bool billed = !f.blankAmount(222) || !f.blankAmount(266);
    node->REC.QTA1 = billed ? f.requiredAmount(184, QStringLiteral("la quantità")) : f.amount(184);
    node->REC.UM3 = f.text(181, 3);
    node->REC.PRZ = f.amount(222);
    documents::AppendLineTo(lines, node);
  } else if (tag == QLatin1String("DES")) {
    if (last != nullptr) last->REC.DSCR = f.text(4, 175);
  } else if (tag == QLatin1String("TAX")) {
    if (last != nullptr) {
      last->REC.IVA3 = f.percent(45);
      if (documents::ArePricesVatInclusiveOf(r.document.ref.kind))
        last->REC.PRZ *= core::GetVatFactorOfCode(last->REC.IVA3);
    }
  } else if (tag == QLatin1String("ALD")) {
    if (last != nullptr) last->REC.SC1 = f.text(4, 3) == QLatin1String("C") ? -f.percent(67) : f.percent(67);
  } else if (tag == QLatin1String("NAD")) {
    ReadDeliveryNote(f, r);
  } else if (tag == QLatin1String("FTT")) {
    SetMappedAnswerOf(h, 8, f.text(7, 350));
  } else if (tag == QLatin1String("ALT")) {
    ReadCharge(f, r);
  } else if (tag == QLatin1String("IVA")) {
    // The header holds four buckets: a further summary is reported, not stored.
    if (r.vatBucket >= kVatBuckets) return false;
    ++r.vatBucket;
    h.ALQ_IVA[r.vatBucket] = f.percent(45);
    h.TOTALI_IMP[r.vatBucket] = f.amount(52);
  } else if (tag == QLatin1String("TMA")) {
    ReadTotals(f, h);
  } else {
    return false;
  }
  return true;
}

// A record of the layout and a length of it.
struct RecordLength {
  const char* tag;
  int length;
};
// The shortest length of the records the layout requires: each reaches the last field the
// reader takes from it (BGM the document date, DET the price, TMA the document total).
constexpr RecordLength kRequiredRecords[] = {{"BGM", 158}, {"DET", 237}, {"TMA", 99}};
// The longest each record the reader takes fields from may be: the user guide's greatest record
// length, or the length this system's writer gives it when that is longer (DET 312, guide 303).
// A longer record has a field wider than the layout, and every field after it would be read
// shifted. BGM is left out: the guide lets the exchange service add its own data after byte 200.
constexpr RecordLength kLongestRecords[] = {{"NAI", 325}, {"FTX", 356}, {"PAT", 198}, {"DET", 312},
                                            {"DES", 178}, {"TAX", 67},  {"ALD", 76},  {"NAD", 305},
                                            {"FTT", 356}, {"ALT", 73},  {"IVA", 83},  {"TMA", 233}};
constexpr qsizetype kLargestFile = 16 * 1024 * 1024;  // 999 lines of every record fit many times over

// The file is not read: the document is left empty and the user told which file and why.
void RefuseInvoicFile(documents::Document& document, const QString& path, const QString& reason) {
  document.header = documents::NewDocumentHeader();
  document.lines.clear();
  core::ShowError(QStringLiteral("File [") + path + QStringLiteral("] non importato: ") + reason);
}

QString RecordTag(const QByteArray& line) { return QString::fromLatin1(line.left(3)).toUpper(); }
QString Row(qsizetype index) { return QStringLiteral("riga ") + QString::number(index + 1) + QStringLiteral(": "); }

}  // namespace euritmo_invoic_reader

using namespace euritmo_invoic_reader;

QString CheckEuritmoInvoicFile(const QByteArray& bytes) {
  if (bytes.trimmed().isEmpty()) return QStringLiteral("il file è vuoto");
  if (bytes.size() > kLargestFile) return QStringLiteral("il file è troppo grande per un messaggio INVOIC");
  QList<QByteArray> lines = bytes.split('\n');
  const bool endsWithLine = bytes.endsWith('\n');
  if (endsWithLine) lines.removeLast();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QByteArray& line = lines[i];
    const bool ended = i + 1 < lines.size() || endsWithLine;
    const bool withCr = line.endsWith('\r');
    if (withCr) line.chop(1);
    const auto control = std::find_if(line.cbegin(), line.cend(), [](char c) { return uchar(c) < 0x20 || c == 0x7F; });
    if (control != line.cend())
      return Row(i) + QStringLiteral("carattere di controllo (codice %1) alla posizione %2")
                          .arg(int(uchar(*control)))
                          .arg(control - line.cbegin() + 1);
    if (ended && !withCr)
      return Row(i) + QStringLiteral("la riga non termina con CR LF (il file è stato trasferito come testo?)");
  }
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  if (lines.isEmpty()) return QStringLiteral("il file è vuoto");
  if (RecordTag(lines.first()) != QLatin1String("BGM"))
    return QStringLiteral("manca il record di testata BGM all'inizio del file");
  if (!endsWithLine) return QStringLiteral("il file è troncato: l'ultima riga non termina con CR LF");
  int details = 0;
  bool totals = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString tag = RecordTag(lines[i]);
    for (const RecordLength& r : kRequiredRecords)
      if (tag == QLatin1String(r.tag) && lines[i].size() < r.length)
        return Row(i) + QStringLiteral("il record ") + tag +
               QStringLiteral(" è troncato (%1 caratteri, ne servono almeno %2)").arg(lines[i].size()).arg(r.length);
    for (const RecordLength& r : kLongestRecords)
      if (tag == QLatin1String(r.tag) && lines[i].size() > r.length)
        return Row(i) + QStringLiteral("il record ") + tag +
               QStringLiteral(
                   " è più lungo del tracciato (%1 caratteri, al massimo %2): i suoi campi sarebbero letti "
                   "spostati")
                   .arg(lines[i].size())
                   .arg(r.length);
    if (tag == QLatin1String("DET")) ++details;
    if (tag == QLatin1String("TMA")) totals = true;
  }
  if (details == 0) return QStringLiteral("il file non ha righe di dettaglio (record DET)");
  if (!totals) return QStringLiteral("manca il record dei totali TMA");
  return {};
}

bool ReadEuritmoInvoiceInto(documents::Document& document, const documents::DocumentParameters& parameters,
                            storage::PArchivio partyArchive, bool& partyNotFound, const QString& path) {
  document.header = documents::NewDocumentHeader();
  document.lines.clear();
  partyNotFound = false;
  if (partyArchive == nullptr) return false;
  QByteArray bytes;
  if (!core::ReadFileBytes(path, bytes)) {
    core::ShowWarning(QStringLiteral("File [") + path + QStringLiteral("] non trovato"));
    return false;
  }
  // A file without the records the layout requires is refused before anything is read.
  const QString damage = CheckEuritmoInvoicFile(bytes);
  if (!damage.isEmpty()) {
    RefuseInvoicFile(document, path, damage);
    return false;
  }
  QStringList lines = core::DecodeAnsi(bytes).split(QStringLiteral("\r\n"));
  document.head().sScadDoc.clear();
  InvoicReading r{.document = document, .parameters = parameters, .archive = partyArchive};
  for (qsizetype row = 0; row < lines.size(); ++row) {
    const QString line = core::TrimControls(lines[row]);
    if (line.isEmpty()) continue;
    const QString tag = line.left(3).toUpper();
    if (!ReadRecord(tag, RecordFields(line, row, r.numberProblem), r)) r.notImported += tag + QLatin1Char('-');
  }
  if (!r.numberProblem.isEmpty()) {
    RefuseInvoicFile(document, path, r.numberProblem);
    return false;
  }
  partyNotFound = r.partyNotFound;
  if (r.notImported.size() > 2) core::ShowWarning(QStringLiteral("Vi sono dei recond non importati: ") + r.notImported);
  return true;
}

}  // namespace exchange
