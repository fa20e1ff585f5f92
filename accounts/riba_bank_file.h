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

// "dd/mm/yyyy" as DDMMYY; "000000" when blank or unreadable.
QString DateTextToDdMmYy(const QString& text);

// One record: 120 blanks filled field by field, the order and every value checked.
class RibaRecord {
 public:
  RibaRecord(const QString& type, bool skipMandatory, bool skipNumeric);
  enum Kind { Alphanumeric, Numeric };
  void put(int from, int to, const QString& value, const QString& name, Kind kind, bool mandatory);
  const QString& line() const { return line_; }

 private:
  QString line_, type_;
  int next_ = 1;
  bool skipMandatory_, skipNumeric_;
};

// The records of the file, in order (the rows renumbered 1, 2, ... in column 0 first).
QStringList BuildRibaRecords(RibaFileInput& input);
// Writes the file whole and says "Creazione file per la Banca terminata"; a file that cannot be
// written is reported ("Scrittura su " and the name) and false is answered.
bool CreateRibaFile(RibaFileInput& input);

}  // namespace accounts
