#pragma once
// The archival package of a lot of e-invoices of one year: the lot's names, the SHA-256 digest
// of each file, the package index (XML or plain text) and the deposit report. The writers work
// on the document grid of the preservation window (row 0 the titles) and the ticked rows.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace einvoice {

// The columns of the package grid.
enum PreservationColumn : int {
  kPresRow = 0,
  kPresNumber,
  kPresDate,
  kPresXml,
  kPresRecipient,
  kPresDocumentFile,
  kPresTotal,
  kPresFile,
  kPresRecord,
  kPresSellerSurname,
  kPresSellerFirstName,
  kPresSellerId,
  kPresRecipientSurname,
  kPresRecipientFirstName,
  kPresRecipientId,
  kPresTaxable,
  kPresTax,
  kPresInternalNumber,
  kPresSeries,
  kPresColumnCount
};
QStringList PreservationGridTitles();
using PreservationGrid = QVector<QStringList>;  // row 0 the titles, each row kPresColumnCount cells

// The names of lot `lot` of the sales (or purchases) of `year`.
struct PreservationLot {
  QString sideLetter;  // "V" or "A"
  QString sideWord;    // "Vendite_" or "Acquisti_"
  QString lotNumber;   // "007"
  QString lotCode;     // "_ID_V2021-007"
  QString indexBase;   // "File_di_chiusura_Vendite_007_Anno_2021"
  QString reportBase;  // "Rapporto_di_Versamento_Vendite_007_Anno_2021"
};
PreservationLot MakePreservationLot(bool sales, int year, int lot);

// The SHA-256 digest of a file in capital hexadecimal; empty when it cannot be read.
QString FileDigestHex(const QString& path);

// "+hh:mm" (or "-hh:mm") of the local offset from UTC at that moment.
QString UtcOffsetText(const QDateTime& moment);

// What the writers take besides the grid.
struct PreservationAgent {
  QString firstName, surname, formalName;
  bool isPerson = true;
};
struct PreservationIndexInput {
  PreservationLot lot;
  int year = 0;
  bool sales = true;
  bool onlyElectronic = true;  // "solo Fatture El."
  QString closingDate;         // "Data chiusura", dd/mm/yyyy
  PreservationAgent agent;
  QDateTime timeReference;  // the reference date with the time of day, local time
  QString productName, productVersion, producer;
};
struct DepositReportInput {
  PreservationLot lot;
  QString creationDate;  // dd/mm/yyyy; blank leaves DataCreazione out
  QString hours, minutes;
  QString producer;  // "Produttore"
  QString software;  // product name + " " + version
};

// A written file and the ticked rows that had no file to hash.
struct PreservationWrite {
  QByteArray bytes;
  QList<int> missingRows;
};
PreservationWrite PreservationIndexXml(const PreservationIndexInput& in, const PreservationGrid& grid,
                                       const QList<int>& rows);
PreservationWrite PreservationIndexText(const PreservationGrid& grid, const QList<int>& rows);
PreservationWrite DepositReportXml(const DepositReportInput& in, const PreservationGrid& grid, const QList<int>& rows);

// "Per i seguenti numeri progressivi (1 - 3) non è stato trovato il file documento"; empty with none.
QString MissingFilesMessage(const QList<int>& rows);
// "1 - 3" or "1 + 3": the numbers joined by the separator.
QString JoinRowNumbers(const QList<int>& rows, const QString& separator);

}  // namespace einvoice
