#pragma once
// The money receipt ("Ricevuta"): its yearly number in "NP_Ric" + yy + ".dat", the purpose
// wrapped at 60 characters with the amount on the last line that has text, the PDF name, and the
// document the print engine prints of the receipt.
#include <QString>
#include <QStringList>

#include "storage/archive_types.h"

namespace documents {
struct Document;
}

namespace accounts {

QString ReceiptNumberName(int year);  // "NP_Ric" + two digits
// The number of a new receipt of the year; the file then holds the next one.
int TakeReceiptNumber(int year);
// "Aggiorna numero progressivo": the shown number becomes the next one to give (after the question).
bool UpdateReceiptNumber(int number, int year);
// The printed lines of the purpose: lines joined while the text stays within 60 characters, a
// blank line starting a new one.
QStringList ReceiptPurposeLines(const QStringList& purpose);
// "Ric N " + the number in two digits + " " + the first "Ricevo da" line.
QString ReceiptPdfName(int number, const QString& firstNameLine);

struct ReceiptData {
  int number = 0;
  int day = 0, month = 0, year = 0;
  QStringList names;  // "Ricevo da", four lines
  double amount = 0;
  QString amountInWords;
  QStringList purpose;
};
// The receipt as a document to print: a customer invoice's header and lines made of it (the
// amount on the last printed line with text), stored nowhere; the editing session is not touched.
documents::Document ReceiptDocument(const ReceiptData& receipt);
// The four "Ricevo da" lines of a party's record: its name, the name's continuation, the address,
// and postcode, town and province on one line; none without a party.
QStringList ReceiptNameLines(storage::PArchivio archive, storage::PuntElem party);
// The receipt window for the party (the archive's current element).
struct MoneyReceiptRequest {
  QStringList names;
  int day = 0, month = 0, year = 0;
  QString purpose;
  double amount = 0;
};
void PrintMoneyReceipt(const MoneyReceiptRequest& request);

}  // namespace accounts
