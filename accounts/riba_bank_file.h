#pragma once
// The RiBa file for the creditor's bank: fixed-width records of 120 characters (IB, then 14, 20,
// 30, 40, 50, 51 and 70 for every receipt, then EF), each line ended by CR LF, every field
// checked and fitted at its positions.
#include <QList>
#include <QString>
#include <QStringList>

namespace accounts {

inline constexpr int kRibaColumns = 20;
inline constexpr int kRibaBankData = 14;
inline constexpr int kRibaRecordWidth = 120;

// What the file is made of: the window's rows and the creditor's bank data.
struct RibaFileInput {
  QString fileName;                 // ".txt" added when it has no extension
  QStringList bankData;             // bank data rows 1.. (index 0 is row 1)
  QList<QStringList> rows;          // detail lines 1.. (index 0 is line 1), columns 0..19
  QString creationDate;             // "Data" as a date text
  QString supportName;              // "Nome supporto"
  bool skipMandatoryCheck = false;  // "Escludere il controllo sui campi obbligatori"
  bool skipNumericCheck = false;    // "Escludere il controllo sui campi numerici"
};

// A row goes into the file when its amount (cents) is above zero; a row with an amount of zero or
// less (a credit note) is reported by the check and stays out of the file and its counts.
bool RibaRowTakesPart(const QStringList& row);
bool RibaRowHasAmount(const QStringList& row);
// The amount of a row in cents, read whole (a receipt above 21 million euro included).
qint64 RibaRowCents(const QStringList& row);

// The plain-letter form of a text for the bank: the file keeps to printable ASCII, so "Città"
// becomes "Citta", "Müller" "Muller", "Straße" "Strasse"; a character with no plain form becomes
// a blank.
QString RibaPlainText(const QString& text);

// "dd/mm/yyyy" as DDMMYY; "000000" when blank or unreadable.
QString DateTextToDdMmYy(const QString& text);

// What stops the file: a number longer than its field, an impossible date. Each text names the
// row (or the bank data), its document and the field.
struct RibaRefusals {
  QStringList reasons;
};

// One record: 120 blanks filled field by field, the order and every value checked. Position 1
// of every record is the blank, so the first field expected is at 2. A number that does not fit
// its field is never cut: it is added to the refusals, with where (the row and its document).
class RibaRecord {
 public:
  RibaRecord(const QString& type, bool skipMandatory, bool skipNumeric, RibaRefusals* refusals = nullptr,
             const QString& where = QString());
  enum Kind { Alphanumeric, Numeric };
  void put(int from, int to, const QString& value, const QString& name, Kind kind, bool mandatory);
  const QString& line() const { return line_; }

 private:
  QString line_, type_, where_;
  int next_ = 2;
  bool skipMandatory_, skipNumeric_;
  RibaRefusals* refusals_;
};

// The records of the file, in order (the rows renumbered 1, 2, ... in column 0 first); what stops
// the file goes into refusals.
QStringList BuildRibaRecords(RibaFileInput& input, RibaRefusals& refusals);
// Writes the file whole and says "Creazione file per la Banca terminata"; a file that cannot be
// written is reported ("Scrittura su " and the name) and false is answered. A refused file is
// reported with every reason and nothing is written.
bool CreateRibaFile(RibaFileInput& input);

}  // namespace accounts
