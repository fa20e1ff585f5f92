#pragma once
// A receipt turned into the commands of the fiscal register and delivered: kind 10 on the
// serial line (XON/XOFF), kinds 11, 12 and 13 as command files for the makers' driver programs
// in the register exchange folder; every receipt sent is appended to the monthly register log.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace retail {

struct ReceiptLine {
  QString text;  // what stands for the line on the register
  double quantity = 0;
  double unitPrice = 0;  // receipt unit price
  double vatCode = 0;
};

struct ReceiptPayment {
  int kind = 0;  // 0 "Contanti" .. 5 "Ticket"
  double amount = 0;
};

// One receipt as the receipt form holds it.
struct Receipt {
  QList<ReceiptLine> lines;
  double total = 0;
  double change = 0;
  int paymentCount = 1;  // 1..3
  ReceiptPayment payments[3];
  double writeOff = 0;
  double paidTotal = 0;
  bool close = true;          // "Chiudi lo scontrino"
  bool printTaxCode = false;  // "Stampa Codice Fiscale"
  QString taxCode;
  bool lotteryVisible = false;
  QString lotteryCode;
  bool isReturn = false;
};

// Settings of the link kept outside the program's settings files: the serial device opened
// instead of /dev/ttyS(port - 1) when not empty; the folder of the serial devices ttyS0, ttyS1, ...
struct RegisterLinkState {
  QString RegisterDevicePath;
  QString SerialDeviceFolder = QStringLiteral("/dev/");
  // Called once the serial port is open and set, before the first byte (a test plays a busy
  // register there).
  std::function<void()> PortReady;
  // The program set the line up in this run ("Inizializzare la COM del pc": "all'avvio").
  bool RegisterComInitialised = false;
  // How long the register may take no byte before the user is asked (a test plays a stalled
  // register without waiting half a minute).
  int StallWaitMs = 30000;
};
RegisterLinkState& RegisterLink();

// The command lines of each kind (the receipt may be changed as the register does: a kind-13
// return adds to the write-off and clears the payments).
QStringList ReceiptCommandsXonXoff(const Receipt& receipt);
QStringList ReceiptCommandsWinEcrCom(const Receipt& receipt);
QStringList ReceiptCommandsEla(const Receipt& receipt);
QStringList ReceiptCommandsRch(Receipt& receipt);

// A line's text as the receipt form shows it: codes 32 to 166, double quotes as apostrophes,
// upper case by the setting, fitted to the description width.
QString CleanText10(const QString& text);

// The serial device of kind 10.
QString RegisterSerialDevice();
// Writes the bytes to the serial register at 9600 8N1 with XON/XOFF; asks to retry when the
// register takes nothing ("Registratore fiscale non collegato. Riprovo?") and whether to go on when
// it took part and stopped ("Scontrino troppo lungo (" written "\" length "). Continuo?"): either
// "Sì" sends the rest, never the bytes already taken again. False when the user gave up.
// The bytes sent to the register's serial port. "Inizializzare la COM del pc" (system data,
// "Stampante Fiscale") says when the program sets the line up (9600 baud, 8 bits, no parity,
// one stop bit, XON/XOFF; kept after the port closes, as the system's own set-up): 0
// "all'avvio" at the run's first receipt, 1 "ad ogni scontrino" at every receipt, 2 "non
// inizializzare" never, the port written as the system set it (stty). False when the user gave
// up.
// transfer: how much the last write took of the bytes.
struct SerialTransfer {
  qint64 written = 0;
  qint64 length = 0;
};
bool WriteToSerialPort(const QByteArray& bytes, SerialTransfer& transfer);
// A new name for a kind-13 command file; never one of a file still in the folder.
QString GetRchCommandFileName();
QString GetRegisterLogFileName();

// Sends the receipt to the register of RegisterKind; memo receives the commands sent and, with
// "Visualizza Istruzioni" ticked (WithTransfer), for the serial register "Dati trasferiti: "
// with the bytes written "\" those of the commands. False (with a message shown) when the
// receipt did not reach the register.
enum class ReceiptMemo { Commands, WithTransfer };
bool SendReceiptToRegister(Receipt& receipt, QStringList& memo, ReceiptMemo shown = ReceiptMemo::Commands);
// The RCH daily close, after asking.
bool SendDailyClose();

}  // namespace retail
