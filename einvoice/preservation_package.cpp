// The preservation package's names, digests and writers.
#include "einvoice/preservation_package.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include "core/date_text.h"
#include "core/text_file.h"
#include "einvoice/xml_index_writer.h"

namespace einvoice {

// Turns the ticked rows of the document grid into the bytes of an XML index, a text index or a
// deposit report. Each writer first sends the rows through FilesOf, which hashes the files and
// diverts rows without a digest to missingRows, then lists the rest, so one absent file does not
// stop the package. The caller stores the bytes and can word the gaps with MissingFilesMessage. No
// state is kept between calls. The titles returned here must keep the order and number of the
// PreservationColumn values, because cells are addressed through that enum.
QStringList PreservationGridTitles() {
  return {QStringLiteral("N."),
          QStringLiteral("Fatt"),
          QStringLiteral("data"),
          QStringLiteral("Xml"),
          QStringLiteral("Destinatario"),
          QStringLiteral("File Documento"),
          QStringLiteral("Totale"),
          QStringLiteral("File da Conservare"),
          QStringLiteral("File Archiviazione"),
          QStringLiteral("Cognome Mittente"),
          QStringLiteral("Nome Mittente"),
          QStringLiteral("Cod.Fisc. Mittente"),
          QStringLiteral("Cognome Destinatario"),
          QStringLiteral("Nome Destinatario"),
          QStringLiteral("Cod.Fisc Destinatario"),
          QStringLiteral("Imponibile"),
          QStringLiteral("Imposta"),
          QStringLiteral("Doc."),
          QStringLiteral("/B")};
}

PreservationLot MakePreservationLot(bool sales, int year, int lot) {
  PreservationLot l;
  l.sideLetter = sales ? QStringLiteral("V") : QStringLiteral("A");
  l.sideWord = sales ? QStringLiteral("Vendite_") : QStringLiteral("Acquisti_");
  // Padding never cuts: 7 becomes "007", while 1234 stays "1234" and makes the names one character
  // longer.
  l.lotNumber = QString::number(lot).rightJustified(3, QLatin1Char('0'));
  const QString y = QString::number(year);
  l.lotCode = QStringLiteral("_ID_") + l.sideLetter + y + QLatin1Char('-') + l.lotNumber;
  const QString tail = l.sideWord + l.lotNumber + QStringLiteral("_Anno_") + y;
  l.indexBase = QStringLiteral("File_di_chiusura_") + tail;
  l.reportBase = QStringLiteral("Rapporto_di_Versamento_") + tail;
  return l;
}

// Feeds the file to the hash as a stream instead of loading it whole. An empty result can only
// mean failure, since even a file of zero bytes has a digest of 64 digits; FilesOf relies on this
// to tell unreadable files apart.
QString FileDigestHex(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return {};
  return QString::fromLatin1(hash.result().toHex()).toUpper();
}

QString UtcOffsetText(const QDateTime& moment) {
  const int seconds = moment.offsetFromUtc();
  // Taking the absolute value first keeps the sign out of the division and remainder. An offset of
  // -12600 seconds gives 210 minutes, then 3 and 30, written "-03:30". Seconds beyond a whole
  // minute are dropped.
  const int minutes = std::abs(seconds) / 60;
  return QString(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QString::number(minutes / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
         QString::number(minutes % 60).rightJustified(2, QLatin1Char('0'));
}

namespace {

// An element's value: "<" and "&" become blanks, cut to `maximum` when given.
QString Clean(const QString& value, int maximum = 0) {
  QString v = value;
  // One blank for each replaced character keeps the length, so the cut below counts the same
  // characters either way: "Rossi & C." has 10 before and after.
  v.replace(QLatin1Char('<'), QLatin1Char(' ')).replace(QLatin1Char('&'), QLatin1Char(' '));
  return maximum > 0 ? v.left(maximum) : v;
}

// A title row, a row past the end or a column missing from a short row reads as empty text, so the
// writers can ask for cells without checking first.
QString Cell(const PreservationGrid& grid, int row, int column) {
  return row >= 1 && row < grid.size() && column < grid[row].size() ? grid[row][column] : QString();
}

// The ticked rows inside the grid, each with its file and digest when it has a file that can be
// read: a file listed without its digest would leave the package unverifiable.
struct ListedFile {
  int row = 0;
  QString path;
  QString digest;
};
// Keeps the order of the ticked rows, and a row given twice is listed twice. Rows outside the grid
// go to neither list: with three documents (size 4), rows 0, 2 and 5 leave only row 2 to be looked
// at.
QList<ListedFile> FilesOf(const PreservationGrid& grid, const QList<int>& rows, QList<int>& missing) {
  QList<ListedFile> files;
  for (int row : rows) {
    if (row < 1 || row >= grid.size()) continue;
    const QString path = Cell(grid, row, kPresFile).trimmed();
    // A blank path skips the hashing and then counts as missing, just like a file that cannot be
    // read.
    const QString digest = path.isEmpty() ? QString() : FileDigestHex(path);
    if (digest.isEmpty()) {
      missing.append(row);
      continue;
    }
    // The row travels with the file because the XML index goes back to the grid for the document's
    // number, date and parties.
    files.append({row, path, digest});
  }
  return files;
}

QString HashName() { return QStringLiteral("SHA-256"); }

}  // namespace

// The close calls carry no name, so each ends the innermost open element, and any block added here
// must keep its pairs balanced. The root IdC has no close of its own: it is still open when finish
// is called.
PreservationWrite PreservationIndexXml(const PreservationIndexInput& in, const PreservationGrid& grid,
                                       const QList<int>& rows) {
  PreservationWrite out;
  const QList<ListedFile> files = FilesOf(grid, rows, out.missingRows);
  // The trailing blank belongs to the word, so that leaving it out does not double the blank in
  // the sentences built below.
  const QString electronic = in.onlyElectronic ? QStringLiteral("Elettroniche ") : QString();
  XmlIndexWriter w;
  w.open(QStringLiteral("IdC"));
  w.open(QStringLiteral("SelfDescription"));
  w.element(QStringLiteral("ID"), Clean(QStringLiteral("IDC") + in.lot.lotCode));
  w.open(QStringLiteral("CreatingApplication"));
  w.element(QStringLiteral("Name"), Clean(in.productName));
  w.element(QStringLiteral("Version"), Clean(in.productVersion));
  w.element(QStringLiteral("Producer"), Clean(in.producer));
  w.close();
  w.close();
  w.open(QStringLiteral("VdC"));
  w.element(QStringLiteral("ID"), Clean(QStringLiteral("VDC") + in.lot.lotCode));
  w.open(QStringLiteral("VdCGroup"));
  w.element(QStringLiteral("Label"), QStringLiteral("FatturaPA"));
  w.element(QStringLiteral("ID"), Clean(QStringLiteral("F") + in.lot.lotCode));
  // For a sales lot of electronic invoices this reads "Conservazione Fatture Elettroniche di
  // Vendita anno 2021 lotto 007".
  w.element(QStringLiteral("Description"),
            Clean(QStringLiteral("Conservazione Fatture ") + electronic +
                  (in.sales ? QStringLiteral("di Vendita") : QStringLiteral("di Acquisti")) + QStringLiteral(" anno ") +
                  QString::number(in.year) + QStringLiteral(" lotto ") + in.lot.lotNumber));
  w.close();
  w.close();
  w.open(QStringLiteral("FileGroup"));
  w.element(QStringLiteral("Label"), QStringLiteral("Fatture ") + electronic);
  for (const ListedFile& f : files) {
    const QString name = QFileInfo(f.path).fileName();
    w.open(QStringLiteral("File"));
    w.element(QStringLiteral("ID"), Clean(name));
    w.open(QStringLiteral("Hash"));
    // An attribute belongs to the start tag, so it has to be given after the open and before any
    // text or child element.
    w.attribute(QStringLiteral("function"), HashName());
    w.text(f.digest);
    w.close();
    w.open(QStringLiteral("MoreInfo"));
    w.open(QStringLiteral("Documento"));
    w.attribute(QStringLiteral("IDDocumento"), name);
    w.element(QStringLiteral("datachiusura"), Clean(in.closingDate));
    // With the electronic filter off a lot can mix both sorts, so the row's own Xml cell decides
    // the wording. A filled cell gives "Fattura Elettronica N. 12 del 05/03/2021", an empty one
    // drops the second word.
    const bool electronicRow = in.onlyElectronic || !Cell(grid, f.row, kPresXml).isEmpty();
    w.element(QStringLiteral("oggettodocumento"),
              Clean(QStringLiteral("Fattura ") + (electronicRow ? QStringLiteral("Elettronica ") : QString()) +
                        QStringLiteral("N. ") + Cell(grid, f.row, kPresNumber) + QStringLiteral(" del ") +
                        Cell(grid, f.row, kPresDate),
                    100));
    // The column arguments run first name, surname, identifier, whereas the enum puts the surname
    // before the first name. All are plain integers, so a swapped pair would compile and exchange
    // the names.
    const auto party = [&](const QString& tag, int first, int surname, int id) {
      w.open(tag);
      w.element(QStringLiteral("nome"), Clean(Cell(grid, f.row, first), 40));
      w.element(QStringLiteral("cognome"), Clean(Cell(grid, f.row, surname), 40));
      w.element(QStringLiteral("codicefiscale"), Clean(Cell(grid, f.row, id), 16));
      w.close();
    };
    party(QStringLiteral("soggettoproduttore"), kPresSellerFirstName, kPresSellerSurname, kPresSellerId);
    party(QStringLiteral("destinatario"), kPresRecipientFirstName, kPresRecipientSurname, kPresRecipientId);
    w.close();
    w.close();
    w.close();
  }
  w.close();
  w.open(QStringLiteral("Process"));
  w.open(QStringLiteral("Agent"));
  w.attribute(QStringLiteral("type"), in.agent.isPerson ? QStringLiteral("person") : QStringLiteral("organization"));
  w.attribute(QStringLiteral("role"), QStringLiteral("PreservationManager"));
  w.open(QStringLiteral("NameAndSurname"));
  w.element(QStringLiteral("FirstName"), Clean(in.agent.firstName, 40));
  w.element(QStringLiteral("LastName"), Clean(in.agent.surname, 40));
  w.close();
  w.element(QStringLiteral("FormalName"), Clean(in.agent.formalName, 40));
  w.close();
  w.open(QStringLiteral("TimeReference"));
  // The format prints no zone, so the offset is appended from the same moment: 10:30 at an offset
  // of 3600 seconds ends in "T10:30:00+01:00".
  w.element(QStringLiteral("TimeInfo"),
            in.timeReference.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + UtcOffsetText(in.timeReference));
  w.close();
  w.close();
  out.bytes = w.finish();
  return out;
}

PreservationWrite PreservationIndexText(const PreservationGrid& grid, const QList<int>& rows) {
  PreservationWrite out;
  const QList<ListedFile> files = FilesOf(grid, rows, out.missingRows);
  // Cutting before padding makes each field exactly its width, so the date starts after 45
  // characters, the size after 57 and the digest after 68. A longer file name loses its end rather
  // than pushing the digest to the right.
  const auto fit = [](const QString& text, int width) { return text.left(width).leftJustified(width); };
  QStringList lines{fit(QStringLiteral("Nome File"), 45) + fit(QStringLiteral("Data"), 12) +
                    fit(QStringLiteral("byte"), 11) + QStringLiteral("Indice calcolato con algoritmo SHA 256")};
  for (const ListedFile& f : files) {
    const QFileInfo info(f.path);
    // The date is the file's last change on disk, not the document's date in the grid.
    const QDate d = info.lastModified().date();
    lines << fit(info.fileName(), 45) + fit(core::DateText(d.day(), d.month(), d.year()), 12) +
                 fit(QString::number(info.size()), 11) + f.digest;
  }
  out.bytes = core::TextLinesBytes(lines);
  return out;
}

PreservationWrite DepositReportXml(const DepositReportInput& in, const PreservationGrid& grid, const QList<int>& rows) {
  PreservationWrite out;
  const QList<ListedFile> files = FilesOf(grid, rows, out.missingRows);
  XmlIndexWriter w;
  w.open(QStringLiteral("RdV"));
  w.open(QStringLiteral("Dati"));
  w.element(QStringLiteral("ID"), Clean(QStringLiteral("RDV") + in.lot.lotCode));
  // Parsing is strict: text in another form, or an impossible day such as 31/02/2021, leaves the
  // element out just as a blank does.
  const QDate date = QDate::fromString(in.creationDate.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (date.isValid()) {
    // Text that is not a number and negative values both become "00", and "7" becomes "07".
    const auto two = [](const QString& text) {
      return QString::number(std::max(0, text.trimmed().toInt())).rightJustified(2, QLatin1Char('0'));
    };
    w.element(QStringLiteral("DataCreazione"), date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
                                                   two(in.hours) + QLatin1Char(':') + two(in.minutes) +
                                                   QStringLiteral(":00"));
  }
  w.element(QStringLiteral("Produttore"), Clean(in.producer));
  w.element(QStringLiteral("Software"), Clean(in.software));
  w.close();
  w.open(QStringLiteral("PdV_FileGroup"));
  for (const ListedFile& f : files) {
    w.open(QStringLiteral("File"));
    w.element(QStringLiteral("NomeFile"), Clean(QFileInfo(f.path).fileName()));
    w.element(QStringLiteral("AlgoritmoHash"), HashName());
    w.element(QStringLiteral("Hash"), f.digest);
    w.close();
  }
  w.close();
  out.bytes = w.finish();
  return out;
}

QString JoinRowNumbers(const QList<int>& rows, const QString& separator) {
  QStringList parts;
  for (int row : rows) parts << QString::number(row);
  return parts.join(separator);
}

QString MissingFilesMessage(const QList<int>& rows) {
  if (rows.isEmpty()) return {};
  return QStringLiteral("Per i seguenti numeri progressivi (") + JoinRowNumbers(rows, QStringLiteral(" - ")) +
         QStringLiteral(") non è stato trovato il file documento");
}

}  // namespace einvoice
