// The commands of the four register kinds and their delivery.
#include "retail/register_protocols.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <memory>

#include "core/ansi_codec.h"
#include "core/clock.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/payment_kinds.h"
#include "core/reference_date.h"
#include "core/register_payment_defaults.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/vat_routines.h"
#include "retail/loyalty_points.h"

namespace retail {

// Turns a receipt into the command lines of the register kind in use and delivers them, over a
// serial line or as a file in an exchange folder. SendReceiptToRegister picks the builder by
// RegisterKind, hands its lines to the port or to the file, and logs them only once they are
// delivered. The builders share the text cleaning, the number formats and the tax-code and loyalty
// blocks; the one for kind 13 also changes the receipt it is given. The state returned here holds
// the device settings and the record that the line was set up, so later receipts can skip the
// set-up.
RegisterLinkState& RegisterLink() { return core::StateOf<RegisterLinkState>(); }

namespace {

enum class Cleaning { Kind10, Kind11, Kind12, Kind13 };

// Codes 32 to 166 of the register's code page.
QString KeepPrintable(const QString& text) {
  QString out;
  for (QChar c : text) {
    // Encoded one character at a time, so that the range is tested on the register's byte and not
    // on the Unicode value; a character that gives no byte counts as 0 and drops out.
    const QByteArray code = core::EncodeAnsi(QString(c));
    const int b = code.isEmpty() ? 0 : quint8(code.at(0));
    if (b >= 32 && b <= 166) out += c;
  }
  return out;
}

// A code list too short to hold six codes is rebuilt from the register kind's defaults alone.
void DefaultPaymentCodes(int registerKind) {
  // Taken by reference: clearing it empties the list in the system data itself, before the
  // initialisation below runs.
  QString& codes = core::SystemData().RegisterPaymentCodes;
  if (codes.trimmed().size() < 9) codes.clear();
  core::InitRegisterPaymentCodes(core::RegisterDefaultPaymentDigits(registerKind));
}

// The delimiters are added after the text is fitted, so they do not count towards the width. Kinds
// 10 and 11 give an empty text back without quotes, which lets the builders skip the line; kind 13
// gives "()" even for an empty text, so its caller must test before cleaning. Kind 11 ignores the
// upper-case setting.
QString Clean(const QString& text, Cleaning kind) {
  const bool upper = core::SystemData().RegisterUpperCase;
  const int width = core::GetRegisterDescriptionLength();
  QString t = text;
  // Upper case comes before the filter here and after it for kinds 10 and 12, so for kind 13 a
  // letter is kept or dropped by the code of its capital.
  if (kind == Cleaning::Kind13 && upper) t = t.toUpper();
  t = KeepPrintable(t);
  switch (kind) {
    case Cleaning::Kind10:
    case Cleaning::Kind12:
      // Kind 10 wraps the text in double quotes, so one inside it would end the text early. Kind
      // 11 wraps in apostrophes and makes the opposite swap; kind 13 blanks the parentheses for
      // the same reason.
      t.replace(QLatin1Char('"'), QLatin1Char('\''));
      if (upper) t = t.toUpper();
      break;
    case Cleaning::Kind11: t.replace(QLatin1Char('\''), QLatin1Char('"')); break;
    case Cleaning::Kind13:
      t.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
      break;
  }
  t = core::AbbreviateWordsToFit(t, width);
  switch (kind) {
    case Cleaning::Kind10: return t.isEmpty() ? t : QLatin1Char('"') + t + QLatin1Char('"');
    case Cleaning::Kind11: return t.isEmpty() ? t : QLatin1Char('\'') + t + QLatin1Char('\'');
    case Cleaning::Kind12: return t;
    case Cleaning::Kind13: return QLatin1Char('(') + t + QLatin1Char(')');
  }
  return t;
}

// Leaves digits alone: 12.50 is formatted as 1250, and -12.50 leaves the same digits, because the
// sign is stripped with the separators. A caller that needs the sign has to deal with it
// beforehand.
QString Cents(double v) {
  QString s = core::FormatNumber(0, true, v * 100);
  s.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  return s;
}
QString Dotted(double v) {
  QString s = core::FormatNumber(11, true, v);
  // Points go first as thousands marks, and only then does the comma become the decimal point:
  // "1.234,50" ends as "1234.50". In the reverse order the decimal point would be removed too.
  s.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
  return s.replace(QLatin1Char(','), QLatin1Char('.'));
}
QString CentsOrDotted(double v) {
  if (!core::SystemData().RegisterAmountsInCents) return Dotted(v);
  QString s = core::FormatNumber(0, true, v * 100);
  return s.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
}
QString Comma2(double v) { return core::FormatNumber(12, true, v); }

// Amounts are doubles, so the rest of a subtraction such as 0.0000001 counts as nothing; an exact
// test would send a payment or a discount of no value.
bool IsZero(double v) { return std::abs(v) < 0.000001; }

// Only the first payment decides. With kind 0 first and kind 1 second the code is not sent, even
// though part of the sale was paid by kind 1.
bool LotteryDue(const Receipt& r) {
  const int first = r.payments[0].kind;
  return r.lotteryVisible && !r.lotteryCode.trimmed().isEmpty() && (first == 1 || first == 2);
}

// The tax-code block as plain texts; the stars line differs by kind.
QStringList TaxCodeTexts(const Receipt& r, const QString& stars) {
  // An empty list stands for no block, so the builders join this one and the loyalty one without
  // testing either.
  if (!r.printTaxCode || r.taxCode.trimmed().isEmpty()) return {};
  return {
      QStringLiteral("*"), stars, QStringLiteral("  Codice Fiscale Cliente"), QStringLiteral("    ") + r.taxCode, stars,
      QStringLiteral("*")};
}
const QString kStars26 = QString(26, QLatin1Char('*'));

// The points summary of a card holder, as plain texts (each kind cleans them its own way).
QStringList LoyaltyTexts(const Receipt& r) {
  const LoyaltyState& l = Loyalty();
  // A balance below zero suppresses the block. A blank tax code does so too, whether or not the
  // tax code itself is to be printed.
  if (!core::SystemData().LoyaltyCardsEnabled || l.LoyaltyClientPoints < 0 || r.taxCode.trimmed().isEmpty()) return {};
  const double previous = l.LoyaltyClientPoints;
  // On a return the points count as negative and no voucher points are used, so the total printed
  // below falls instead of rising.
  const double earned = r.isReturn ? -ComputeLoyaltyPoints(0) : ComputeLoyaltyPoints(r.total);
  const double used = r.isReturn ? 0 : GetVoucherPoints(l.VoucherNumber);
  if (previous <= 0 && earned <= 0) return {};
  auto line = [](const QString& label, double v) {
    return label + core::FormatNumber(core::SystemData().PointsFormat, false, v).rightJustified(32, QLatin1Char(' '));
  };
  const QString stars = QStringLiteral("* * * * * * * * * * * * * *");
  QStringList out{QStringLiteral("*"),
                  stars,
                  l.LoyaltyClientName.left(32),
                  QStringLiteral("    ") + r.taxCode,
                  line(QStringLiteral("SALDO PRECEDENTE "), previous),
                  line(QStringLiteral("PUNTI SCONTRINO "), earned)};
  // With 100 points before, 10 earned and 50 used, the lines show -50 and then 60 remaining; with
  // none used, a single line shows 110.
  if (used != 0)
    out << line(QStringLiteral("PUNTI UTILIZZATI "), -used)
        << line(QStringLiteral("PUNTI RIMANENTI "), previous + earned - used);
  else
    out << line(QStringLiteral("PUNTI TOTALI "), previous + earned);
  out << stars << QStringLiteral("*");
  return out;
}

}  // namespace

QStringList ReceiptCommandsXonXoff(const Receipt& r) {
  DefaultPaymentCodes(10);
  QStringList out;
  auto text = [&](const QString& t) {
    const QString c = Clean(t, Cleaning::Kind10);
    if (!c.isEmpty()) out << c + QLatin1Char('@');
  };
  for (const ReceiptLine& line : r.lines) {
    // A line without price or quantity has nothing to sell and goes out as descriptive text only.
    if (IsZero(line.unitPrice) || IsZero(line.quantity)) {
      text(line.text);
      continue;
    }
    QString qty = core::FormatNumber(10, true, line.quantity);
    // Thousands points are removed and the decimal comma becomes a point, so "2,5" ends as "2.5*".
    // A quantity that formats as plain "1" is left out of the command.
    qty.remove(QRegularExpression(QStringLiteral("[^0-9,]")));
    qty.replace(QLatin1Char(','), QLatin1Char('.'));
    qty = qty == QLatin1String("1") ? QString() : qty + QLatin1Char('*');
    // With the quantity text "2", "Pane" at 1.50 in department 3 gives "Pane"2*150H3R, the quotes
    // being part of the command.
    out << Clean(line.text, Cleaning::Kind10) + qty + Cents(line.unitPrice) + QLatin1Char('H') +
               QString::number(core::GetRegisterDepartment(line.vatCode)) + QLatin1Char('R');
  }
  if (LotteryDue(r)) out << Clean(r.lotteryCode, Cleaning::Kind10) + QStringLiteral("167F;");
  // The write-off and the text blocks go before the payments, because a payment may close the
  // receipt and nothing more could then be added to it.
  if (!IsZero(r.writeOff)) out << QLatin1Char('=') + Cents(r.writeOff) + QStringLiteral("H4M");
  for (const QString& t : TaxCodeTexts(r, kStars26) + LoyaltyTexts(r)) text(t);
  if (r.close) {
    // A payment without amount closes the receipt with what is still due. Once the payments
    // before it paid the whole total, or one without amount closed it, the register has closed
    // the receipt: a further payment without amount would land on none and is not sent.
    double paid = 0;
    bool closed = false;
    // At least one payment is looked at even if the count is 0, and never more than the three the
    // array holds.
    for (int i = 0; i < qBound(1, r.paymentCount, 3); ++i) {
      const ReceiptPayment& p = r.payments[i];
      // With a total of 20 and payments of 20 and 0, the first closes the receipt and the second
      // is skipped. With 15 and 0, the second is still sent, without amount, and takes the 5 left.
      if (IsZero(p.amount) && closed) continue;
      out << (IsZero(p.amount) ? QString() : Cents(p.amount) + QLatin1Char('H')) +
                 core::GetRegisterPaymentCode(p.kind) + QLatin1Char('T');
      paid += p.amount;
      // Half a cent of tolerance keeps rounding in the sum from hiding that the total is paid: for
      // 20 the limit is 19.995. Absolute values let the test work on negative totals as well.
      closed = closed || IsZero(p.amount) || std::abs(paid) > std::abs(r.total) - 0.005;
    }
  }
  return out;
}

// The lottery code goes before the sale lines here, while kinds 10 and 13 send it after them. The
// text blocks still come before the closing commands.
QStringList ReceiptCommandsWinEcrCom(const Receipt& r) {
  DefaultPaymentCodes(11);
  QStringList out{QStringLiteral("CLEAR"), QStringLiteral("CHIAVE REG")};
  auto text = [&](const QString& t) {
    const QString c = Clean(t, Cleaning::Kind11);
    if (!c.isEmpty()) out << QStringLiteral("CORT R1=") + c;
  };
  if (LotteryDue(r))
    out << QStringLiteral("INP TERM=167")
        << QStringLiteral("INP ALFA=") + Clean(r.lotteryCode, Cleaning::Kind11) + QStringLiteral(", TERM=145");
  for (const ReceiptLine& line : r.lines) {
    if (IsZero(line.unitPrice) || IsZero(line.quantity)) {
      text(line.text);
      continue;
    }
    QString cmd = QStringLiteral("VEND ");
    // Leaves out a field that has no value and puts a comma after each one written; the comma left
    // at the end is cut before the command is added.
    auto field = [&](const QString& name, const QString& value) {
      if (!value.isEmpty()) cmd += name + value + QLatin1Char(',');
    };
    field(QStringLiteral("REP="), QString::number(core::GetRegisterDepartment(line.vatCode)));
    field(QStringLiteral("PREZZO="), CentsOrDotted(line.unitPrice));
    // Written without the helper, so DES= is present even when the cleaned text is empty.
    cmd += QStringLiteral("DES=") + Clean(line.text, Cleaning::Kind11) + QLatin1Char(',');
    field(QStringLiteral("QTY="), Dotted(line.quantity));
    if (cmd.endsWith(QLatin1Char(','))) cmd.chop(1);
    out << cmd;
  }
  for (const QString& t : TaxCodeTexts(r, kStars26) + LoyaltyTexts(r)) text(t);
  if (r.close) {
    // With nothing paid and nothing written off, one CHIUS T=1 closes the receipt without an
    // amount. Otherwise the subtotal comes first, then the write-off, then each payment that has
    // an amount.
    if (!IsZero(r.paidTotal) || !IsZero(r.writeOff)) {
      out << QStringLiteral("SUBT");
      if (!IsZero(r.writeOff)) out << QStringLiteral("SCONTO VAL=") + Dotted(r.writeOff);
      for (int i = 0; i < qBound(1, r.paymentCount, 3); ++i)
        if (!IsZero(r.payments[i].amount))
          out << QStringLiteral("CHIUS T=") + core::GetRegisterPaymentCode(r.payments[i].kind) +
                     QStringLiteral(",IMP=") + Dotted(r.payments[i].amount);
      // Change adds a closing command without an amount after those of the payments.
      if (!IsZero(r.change)) out << QStringLiteral("CHIUS T=2");
    } else {
      out << QStringLiteral("CHIUS T=1");
    }
  }
  return out;
}

// Fields are separated by semicolons. Payments are sent by name and not by code, so the code list
// is not prepared here as it is for the other kinds.
QStringList ReceiptCommandsEla(const Receipt& r) {
  QStringList out{QStringLiteral("1322 ; 2")};
  auto text = [&](const QString& t) {
    const QString c = Clean(t, Cleaning::Kind12);
    if (!c.isEmpty()) out << QStringLiteral("112 ; ") + c + QStringLiteral(" ; 0 ; ; 1");
  };
  for (const ReceiptLine& line : r.lines) {
    if (IsZero(line.unitPrice) || IsZero(line.quantity)) {
      text(line.text);
      continue;
    }
    // Only a text to be read: the amount sent is already quantity times price. Two pieces at 1.50
    // send an amount of 3 with the detail "2 x 1.50" in the set formats; a single piece leaves the
    // field empty.
    const QString qty =
        line.quantity == 1.0
            ? QString()
            : core::FormatNumber(core::SystemData().QuantityFormat, false, line.quantity) + QStringLiteral(" x ") +
                  core::FormatNumber(core::SystemData().SalePriceFormat, false, line.unitPrice);  // a sale's
    out << QStringLiteral("1325 ; ") + Comma2(line.quantity * line.unitPrice) + QStringLiteral(" ; ") +
               Clean(line.text, Cleaning::Kind12).replace(QLatin1Char(';'), QLatin1Char(',')) + QStringLiteral(" ; ") +
               QString::number(core::GetRegisterDepartment(line.vatCode)) + QStringLiteral(" ; ") + qty +
               QStringLiteral(" ; 0");
  }
  // The subtotal and the write-off are sent even when the receipt is left open; payments and the
  // closing 1323 are not.
  if (!IsZero(r.paidTotal) || !IsZero(r.writeOff)) {
    out << QStringLiteral("1332");
    if (!IsZero(r.writeOff)) out << QStringLiteral("1327 ; ") + Comma2(r.writeOff);
  }
  if (r.close)
    for (int i = 0; i < qBound(1, r.paymentCount, 3); ++i)
      if (!IsZero(r.payments[i].amount))
        out << QStringLiteral("1329 ; ") + Comma2(r.payments[i].amount) + QStringLiteral(" ; ") +
                   core::GetCustomPaymentName(r.payments[i].kind).replace(QLatin1Char(';'), QLatin1Char(',')) +
                   QStringLiteral(" ;  ; 0");
  // The text blocks follow the payments here, yet must precede 1323, which closes the receipt. For
  // kinds 10 and 11 they come before the payments.
  for (const QString& t : TaxCodeTexts(r, kStars26) + LoyaltyTexts(r)) text(t);
  if (r.close) out << QStringLiteral("1323");
  out << QStringLiteral("912 ; 1");
  return out;
}

// Works on the caller's receipt: lines with a negative quantity add to writeOff, and a closed
// return clears total, change and payments. Call it once for a given receipt, as a second call
// would add the same lines to writeOff again.
QStringList ReceiptCommandsRch(Receipt& r) {
  DefaultPaymentCodes(13);
  QStringList out;
  auto text = [&](const QString& t) {
    // Tested before cleaning, because the cleaned form of an empty text is "()" and would print as
    // a blank line.
    if (!t.trimmed().isEmpty()) out << QStringLiteral("=\"/") + Clean(t, Cleaning::Kind13);
  };
  for (const ReceiptLine& line : r.lines) {
    if (IsZero(line.quantity)) {
      text(line.text);
    } else if (line.quantity > 0) {
      // A price of 0 with a positive quantity is a gift: it is announced by a text and then still
      // sold at 0, where kinds 10, 11 and 12 send only its description.
      if (IsZero(line.unitPrice)) text(QStringLiteral("- OMAGGIO -"));
      QString cmd = QStringLiteral("=R") + QString::number(core::GetRegisterDepartment(line.vatCode));
      const QString price = CentsOrDotted(line.unitPrice), qty = Dotted(line.quantity);
      if (!price.isEmpty()) cmd += QStringLiteral("/$") + price;
      if (!qty.isEmpty()) cmd += QStringLiteral("/*") + qty;
      if (!line.text.trimmed().isEmpty())
        cmd += QLatin1Char('/') + Clean(line.text + QLatin1Char(' ') + documents::FormatVatPercentLabel(line.vatCode),
                                        Cleaning::Kind13);  // a coded rate reads as its rate, "4%" for 104
      out << cmd;
    } else {
      // A negative quantity is not sent as a sale but printed as text and taken off through the
      // write-off. For -2 at 3.00 the text shows the price as negative, times 2, and writeOff
      // grows by 6.
      QString t = core::FormatNumber(12, true, -std::abs(line.unitPrice));
      if (std::abs(line.quantity) > 1) t += QLatin1Char('*') + Dotted(std::abs(line.quantity));
      text(t + QStringLiteral(" RESO ") + line.text);
      r.writeOff += std::abs(line.quantity * line.unitPrice);
    }
  }
  if (LotteryDue(r)) out << QStringLiteral("=\"/?L/$1/(") + r.lotteryCode + QLatin1Char(')');
  // Has to follow the loop, so that the figure includes what the returned lines added.
  if (!IsZero(r.writeOff)) text(core::FormatNumber(12, true, -r.writeOff) + QStringLiteral(" ABBUONO"));
  for (const QString& t : TaxCodeTexts(r, QString(27, QLatin1Char('*'))) + LoyaltyTexts(r)) text(t);
  if (!r.close) return out;
  auto payment = [&](int i, bool first) {
    // A copy, so the kind reset below stays out of the receipt.
    ReceiptPayment p = r.payments[i];
    // A payment without amount is sent only if it is the first or the receipt is a return; it then
    // goes as kind 0 with "/$0", without a name.
    if (IsZero(p.amount) && !first && !r.isReturn) return;
    if (IsZero(p.amount)) p.kind = 0;
    QString cmd = QStringLiteral("=T") + core::GetRegisterPaymentCode(p.kind);
    QString digits = QStringLiteral("0");
    if (!IsZero(p.amount)) {
      cmd += QLatin1Char('/') + Clean(core::GetPaymentKindName(p.kind), Cleaning::Kind13);
      // The separators are dropped to leave the amount in cents: "12,50" becomes 1250.
      digits = core::FormatNumber(12, false, p.amount);
      digits.remove(QRegularExpression(QStringLiteral("[,. ]")));
    }
    out << cmd + QStringLiteral("/$") + digits;
  };
  if (!IsZero(r.paidTotal) || !IsZero(r.writeOff) || r.isReturn) {
    if (!r.isReturn && !IsZero(r.writeOff)) {
      out << QStringLiteral("=S");
      out << (r.writeOff > 0 ? QStringLiteral("=V-/$") : QStringLiteral("=V+/$")) + CentsOrDotted(r.writeOff);
    }
    if (r.isReturn) {
      // A return takes its whole total off, then clears total, change and amounts. The steps below
      // read the same receipt, so they send a single payment of "/$0" and two display lines
      // showing zero.
      out << QStringLiteral("=V-/$") + CentsOrDotted(std::abs(r.total)) + QStringLiteral("/(RESO)");
      r.total = r.change = 0;
      for (ReceiptPayment& p : r.payments) p.amount = 0;
      r.paymentCount = 1;
    }
    for (int i = 0; i < qBound(1, r.paymentCount, 3); ++i) payment(i, i == 0);
    auto box = [](double v) {
      QString s = core::FormatNumber(12, false, v);
      return s.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    };
    // Label and padded amount fill 20 characters on both display lines: 4 and 16 here, 5 and 15 on
    // the next.
    out << QStringLiteral("=D1/(T0T.") + box(r.total).rightJustified(16, QLatin1Char(' ')) + QLatin1Char(')');
    out << QStringLiteral("=D2/(RESTO") + box(r.change).rightJustified(15, QLatin1Char(' ')) + QLatin1Char(')');
  } else {
    // Nothing was paid or written off, so the receipt closes on its first payment alone, set to
    // kind 0 in the receipt itself.
    r.payments[0].kind = 0;
    payment(0, true);
  }
  out << QStringLiteral("=c");
  return out;
}

QString RegisterSerialDevice() {
  if (!RegisterLink().RegisterDevicePath.isEmpty()) return RegisterLink().RegisterDevicePath;
  // Ports count from 1 and devices from 0: port 3 is ttyS2, and a setting of 0 or less is taken as
  // port 1, ttyS0.
  const int port = std::max(1, core::SystemData().RegisterComPort);
  return RegisterLink().SerialDeviceFolder + QStringLiteral("ttyS") + QString::number(port - 1);
}

namespace register_link {

bool AskRetry() { return core::AskYesNo(QStringLiteral("Registratore fiscale non collegato. Riprovo?")); }

// The register took part of the receipt and stopped (paper out, a jam): going on sends the rest,
// never the lines it already printed.
bool AskContinue(const SerialTransfer& t) {
  return core::AskYesNo(QStringLiteral("Scontrino troppo lungo (") + QString::number(t.written) + QLatin1Char('\\') +
                        QString::number(t.length) + QStringLiteral("). Continuo?"));
}

// The cashier gave up on a receipt the register took part of: it holds a receipt printed in part,
// which sending it again would print twice from its first line.
void TellPartReceipt(const SerialTransfer& t) {
  core::ShowWarning(QStringLiteral("Scontrino non completato: il registratore fiscale ha ricevuto %1 caratteri su %2. "
                                   "Annullare lo scontrino sul registratore prima di inviarlo di nuovo, altrimenti "
                                   "le righe già ricevute verranno stampate due volte.")
                        .arg(t.written)
                        .arg(t.length));
}

// The device's descriptor, closed on every way out.
struct PortDescriptor {
  // O_NONBLOCK keeps the open from waiting for a carrier and lets a write return while the
  // register holds the line, so the wait stays under the control of WriteFrom. O_NOCTTY keeps the
  // device from becoming the program's controlling terminal.
  explicit PortDescriptor(const QString& device)
      : fd(::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
  ~PortDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptor twice.
  PortDescriptor(const PortDescriptor&) = delete;
  PortDescriptor& operator=(const PortDescriptor&) = delete;
  int fd;
};

// The line set up as the register wants it: 9600 baud, 8 bits, no parity, one stop bit, XON/XOFF
// both ways, raw. It stays so after the port closes, as the system's own set-up does.
bool SetUpLine(int fd) {
  termios t{};
  // Starts from the line's present settings. It fails on a device that is not a terminal, and
  // OpenPort then treats the port as not opened.
  if (::tcgetattr(fd, &t) != 0) return false;
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, B9600);
  ::cfsetospeed(&t, B9600);
  // The size bits are cleared before CS8 is set because they form one field. Hardware flow control
  // goes off, leaving XON/XOFF alone to hold the line.
  t.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
  // CLOCAL ignores the modem lines; CREAD keeps the receiver on, without which the register's XOFF
  // would not be heard.
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  // Must come after cfmakeraw, which switches IXON off.
  t.c_iflag |= IXON | IXOFF;
  return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

// The port opened (and set up when asked); nullptr when it cannot be.
std::unique_ptr<PortDescriptor> OpenPort(const QString& device, bool setUp) {
  auto port = std::make_unique<PortDescriptor>(device);
  if (port->fd < 0 || (setUp && !SetUpLine(port->fd))) return nullptr;
  // Recorded only once the set-up has succeeded, so under mode 0 a failed attempt is made again by
  // the next receipt.
  if (setUp) RegisterLink().RegisterComInitialised = true;
  if (RegisterLink().PortReady) RegisterLink().PortReady();
  return port;
}

enum class Stop { Done, Stalled, Failed };

// The bytes from `written` on, until all are taken, the register takes nothing for the wait
// (it holds the line with XOFF, or its buffer is full) or the port fails.
Stop WriteFrom(int fd, const QByteArray& bytes, qint64& written) {
  while (written < bytes.size()) {
    pollfd ready{fd, POLLOUT, 0};
    const int polled = ::poll(&ready, 1, RegisterLink().StallWaitMs);
    // The wait starts afresh after each piece taken, so a slow register that keeps accepting bytes
    // does not count as stalled.
    if (polled == 0) return Stop::Stalled;
    // An interrupted poll goes on to the write, which does not block: at worst it reports EAGAIN
    // and the loop polls again.
    if (polled < 0 && errno != EINTR) return Stop::Failed;
    if (polled > 0 && (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return Stop::Failed;
    const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
    if (n < 0 && errno != EAGAIN && errno != EINTR) return Stop::Failed;
    // The count is the caller's own and moves only by what the port took, so it is exact on every
    // way out and the next round can start from it.
    if (n > 0) written += n;
  }
  return Stop::Done;
}

// The bytes handed to the port, the line set up first when asked. Every question goes on from
// the first byte the register has not taken: nothing taken by a round asks whether to try again
// ("Registratore fiscale non collegato"), part of it whether to go on ("Scontrino troppo
// lungo"). A port that failed is opened again for the next round.
bool WriteToPort(const QString& device, const QByteArray& bytes, bool setUp, SerialTransfer& transfer) {
  transfer = {.written = 0, .length = bytes.size()};
  std::unique_ptr<PortDescriptor> port;
  for (;;) {
    if (!port) port = OpenPort(device, setUp);
    const qint64 before = transfer.written;
    // Only a failed port is dropped and reopened; after a stall the same descriptor is used again.
    if (port && WriteFrom(port->fd, bytes, transfer.written) == Stop::Failed) port.reset();
    if (transfer.written == bytes.size()) return true;
    // The question depends on this round alone. If 200 of 500 bytes went in the first round and
    // none in the second, the second asks whether to retry; giving up then still warns of the
    // partial receipt, since 200 were taken.
    if (!(transfer.written > before ? AskContinue(transfer) : AskRetry())) {
      if (transfer.written > 0) TellPartReceipt(transfer);
      return false;
    }
  }
}

}  // namespace register_link

bool WriteToSerialPort(const QByteArray& bytes, SerialTransfer& transfer) {
  const int mode = core::SystemData().RegisterComInitMode;
  // Mode 1 sets the line up for every receipt, mode 0 until a set-up has succeeded in this run,
  // any other value never.
  const bool setUp = mode == 1 || (mode == 0 && !RegisterLink().RegisterComInitialised);
  return register_link::WriteToPort(RegisterSerialDevice(), bytes, setUp, transfer);
}

QString GetRchCommandFileName() {
  const QDateTime now = core::Now();
  // The milliseconds are cut to two digits of hundredths: 457 gives 45 and 70 gives 07.
  const QString stamp = core::KeepNameChars(now.toString(QStringLiteral("yyyyMMddhhmmss")) +
                                            QStringLiteral("%1").arg(now.time().msec() / 10, 2, 10, QLatin1Char('0')));
  QString name = core::WorkingFolders().FiscalPrinterFolder.file(stamp + QStringLiteral("ZeduRoda.txt"));
  // Two receipts in the same hundredth: the later one gets a suffix, never the earlier's name.
  for (int n = 1; QFileInfo::exists(name); ++n)
    name = core::WorkingFolders().FiscalPrinterFolder.file(stamp + QLatin1Char('_') + QString::number(n) +
                                                           QStringLiteral("ZeduRoda.txt"));
  return name;
}

QString GetRegisterLogFileName() {
  return core::InSysFolder(QStringLiteral("LogRegCassa_") + QString::number(core::TodayYear()) + QLatin1Char('_') +
                           QString::number(core::TodayMonth()) + QStringLiteral(".dat"));
}

namespace {
bool WriteCommandFile(const QString& file, const QStringList& lines) {
  if (core::WriteTextLines(file, lines)) return true;
  core::ShowMessageText(QStringLiteral("Impossibile creare il file per la stampante fiscale:\n") + file +
                        QStringLiteral("\nLo scontrino non è stato stampato."));
  return false;
}

// A receipt marked as a return counts even when all its quantities and prices are positive.
bool HasNegativeLine(const Receipt& r) {
  if (r.isReturn) return true;
  for (const ReceiptLine& l : r.lines)
    if (l.quantity < 0 || l.unitPrice < 0) return true;
  return false;
}
}  // namespace

// Kind 12 gives the same text as kind 10 but without the surrounding quotes.
QString CleanText10(const QString& text) { return Clean(text, Cleaning::Kind12); }

// The memo is filled before delivery, so the caller has the commands even when sending fails; it
// stays empty if the serial register refuses the receipt. A kind other than 11, 12 or 13 goes to
// the serial line.
bool SendReceiptToRegister(Receipt& r, QStringList& memo, ReceiptMemo shown) {
  memo.clear();
  bool sent = false;
  switch (core::SystemData().RegisterKind) {
    case 11:
      memo = ReceiptCommandsWinEcrCom(r);
      sent = WriteCommandFile(core::WorkingFolders().FiscalPrinterFolder.file(QStringLiteral("RegCas.txt")), memo);
      break;
    case 12: {
      // In multi-user mode the user code is part of the name, so that users sharing the folder do
      // not write to the same file.
      const QString name =
          core::WS().MultiUserMode
              ? QStringLiteral("Scontrino") + QString::number(core::WS().WorkstationUserCode) + QStringLiteral(".txt")
              : QStringLiteral("Scontrino.txt");
      memo = ReceiptCommandsEla(r);
      sent = WriteCommandFile(core::WorkingFolders().FiscalPrinterFolder.file(name), memo);
      break;
    }
    case 13:
      memo = ReceiptCommandsRch(r);
      sent = WriteCommandFile(GetRchCommandFileName(), memo);
      break;
    default:
      // The serial register prints digits only: a returned or negative line would print as a sale.
      if (HasNegativeLine(r)) {
        core::ShowMessageText(
            QStringLiteral("Il registratore fiscale collegato alla porta seriale non accetta resi "
                           "o righe negative: lo scontrino non è stato stampato."));
        return false;
      }
      memo = ReceiptCommandsXonXoff(r);
      {
        SerialTransfer transfer;
        // The bytes are made from the memo before the transfer note is added, so the note is not
        // sent to the register, but it does enter the log along with the commands.
        sent = WriteToSerialPort(core::TextLinesBytes(memo), transfer);
        // The user watching the commands sees how much of them reached the register.
        if (shown == ReceiptMemo::WithTransfer)
          memo << QStringLiteral("Dati trasferiti: ") + QString::number(transfer.written) + QLatin1Char('\\') +
                      QString::number(transfer.length);
      }
      break;
  }
  if (sent) core::AppendMemoToLogFile(memo, GetRegisterLogFileName());
  return sent;
}

// RegisterKind is not consulted: the lines are written in the form of kind 13 whatever register is
// set. False means either a refusal or a file that could not be written, and the final message
// confirms only that the file was written.
bool SendDailyClose() {
  if (!core::AskYesNo(QStringLiteral("Effettuo la chiusura giornaliera di Cassa"))) return false;
  if (!WriteCommandFile(GetRchCommandFileName(),
                        {QStringLiteral("=C3"), QStringLiteral("=C10"), QStringLiteral("=C1")}))
    return false;
  core::ShowMessageText(QStringLiteral("Chiusura Effettuata"));
  return true;
}

}  // namespace retail
