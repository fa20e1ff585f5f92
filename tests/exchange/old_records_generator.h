/*
 * Each builder creates a binary record of a fixed size, puts the caller's values and some
 * constants at fixed byte offsets, and returns the bytes. The builders share no state, so links
 * between records, such as the numbers for the next line or the document, must be made to agree by
 * the caller. Offsets count from 0 and fields are packed without alignment; a short string of n
 * characters takes n + 1 bytes, the first for its length. Bytes that no setter touches stay as
 * BinaryRecord creates them.
 */
#pragma once
// Records of earlier versions built byte by byte from their layouts, for the conversion tests
// (no file of an earlier version is kept: each test writes the few records it needs).
#include <QByteArray>
#include <QString>

#include "core/binary_record.h"

namespace old_records {

// Document key, 33 bytes.
inline QByteArray Key(qint32 header, qint32 lines, qint32 party, qint32 number, qint32 invoiceNumber, qint32 date,
                      char state) {
  // Six 32-bit numbers fill bytes 0 to 23 and three constants follow; bytes 27 to 31 are not set,
  // and the state is the last byte, 32.
  core::BinaryRecord r(33);
  r.setI32(0, header);
  r.setI32(4, lines);
  r.setI32(8, party);
  r.setI32(12, number);
  r.setI32(16, invoiceNumber);
  r.setI32(20, date);
  r.setU8(24, 1);
  r.setU8(25, 1);
  r.setU8(26, 2);
  r.setU8(32, quint8(state));
  return r.bytes();
}

// Document header, 2982 bytes: the fields a test looks at.
struct Header {
  QString name = QStringLiteral("Bianchi spa");
  QString city1, city2;  // 174 and 210
  qint32 invoiceNumber = 12;
  int day = 15, month = 3, year = 2014;
  double total = 122.0;
  qint32 internalNumber = 7;
  qint32 paymentCode = 0;
  QString answer1, answer33;
  QString question1 = QStringLiteral("Porto"), question31 = QStringLiteral("Vettore");
  char state = 'N';
  QByteArray bytes() const {
    core::BinaryRecord r(2982);
    r.setShortString(0, 45, name);
    r.setShortString(174, 35, city1);
    r.setShortString(210, 35, city2);
    r.setI32(282, invoiceNumber);
    r.setU16(313, quint16(day));
    r.setU16(315, quint16(month));
    r.setU16(317, quint16(year));
    r.setShortString(379, 20, QStringLiteral("Fattura"));
    // The same number is written again at 2977, just before the state byte, so both places agree.
    r.setI32(400, internalNumber);
    r.setF64(572, total);
    r.setShortString(588, 20, question1);
    // Questions lie 21 bytes apart, so the 31st starts at 588 + 630 = 1218. There is room for 33
    // of them before the answers at 1281, which lie 46 bytes apart; the 33rd answer starts at
    // 2753.
    r.setShortString(588 + 21 * 30, 20, question31);
    r.setShortString(1281, 45, answer1);
    r.setShortString(1281 + 46 * 32, 45, answer33);
    r.setI32(2803, paymentCode);
    r.setU8(2843, 11);
    r.setShortString(2857, 11, QStringLiteral("01234567890"));
    r.setI32(2977, internalNumber);
    r.setU8(2981, quint8(state));
    return r.bytes();
  }
};

// Document line, 217 bytes.
inline QByteArray Line(const QString& code, const QString& description, const QString& unit, double quantity,
                       double price, qint32 next, qint32 document) {
  // The first fields touch each other: 16 bytes of code, 61 of description and 3 of unit lead to
  // the quantity at 80. Changing one length would overlap or shift the next field.
  core::BinaryRecord r(217);
  r.setShortString(0, 15, code);
  r.setShortString(16, 60, description);
  r.setShortString(77, 2, unit);
  r.setF64(80, quantity);
  r.setF64(88, 2.0);  // Ncolli
  r.setF64(96, price);
  r.setI32(183, next);
  r.setI32(187, document);
  r.setU8(216, 'N');
  return r.bytes();
}

// Oldest warehouse journal posting, 195 bytes.
inline QByteArray OldestJournal(qint32 number, const QString& article, double quantity) {
  core::BinaryRecord r(195);
  r.setI32(0, number);
  r.setShortString(4, 15, article);
  r.setU16(20, 3);
  r.setShortString(22, 10, QStringLiteral("DdT 4"));
  r.setShortString(33, 48, QStringLiteral("Rossi srl"));
  r.setU16(82, 2);
  r.setU16(84, 5);
  r.setU16(86, 1999);
  r.setF64(88, quantity);
  r.setShortString(140, 22, QStringLiteral("Parma"));
  r.setShortString(163, 2, QStringLiteral("PR"));
  r.setU8(194, 'N');
  return r.bytes();
}

// Oldest bill-of-materials line, 120 bytes.
inline QByteArray OldestBom(const QString& code, double quantity, const QString& unit, const QString& formula) {
  core::BinaryRecord r(120);
  r.setShortString(0, 15, code);
  r.setF64(16, quantity);
  r.setF64(24, 0.5);
  r.setF64(32, 3.25);
  r.setShortString(40, 27, formula);
  r.setShortString(68, 2, unit);
  r.setI32(100, 99999999);
  r.setI32(104, 4);
  r.setI32(108, 9);
  // Here the state is not the last byte: 113 to 119 follow it and are not set.
  r.setU8(112, 'N');
  return r.bytes();
}

// Variant 4 header, 5107 bytes, with its text slots.
inline QByteArray Variant4Header(qint32 number, double withholding, double withholdingPercent, const QString& text) {
  core::BinaryRecord r(5107);
  r.setI32(0, number);
  r.setI32(4, number);
  r.setU16(22, 10);
  r.setU16(24, 6);
  r.setU16(26, 2020);
  r.setF64(74, withholding);
  r.setF64(98, 100.0);
  r.setF64(146, withholdingPercent);
  // The text is cut into 18 slots of 254 characters, each 255 bytes with its length. A text of 300
  // characters puts 254 in the first slot and 46 in the second, and the others are empty; whatever
  // lies beyond 4572 characters is dropped.
  for (int k = 0; k < 18; ++k) r.setShortString(256 + 255 * k, 254, text.mid(254 * k, 254));
  r.setI32(5102, number);
  r.setU8(5106, 'N');
  return r.bytes();
}

// Variant 4 line, 380 bytes.
inline QByteArray Variant4Line(const QString& description, double price) {
  core::BinaryRecord r(380);
  r.setI32(0, 99999999);
  r.setI32(4, 1);
  r.setU8(8, 'N');
  r.setF64(9, 5.0);  // not carried
  r.setF64(17, 7.0);
  // From here the offsets are written relative to a block that starts at byte 9, right after the
  // state: the price is at 25 and the description at 65.
  r.setF64(9 + 16, price);
  r.setF64(9 + 32, 22.0);
  r.setI32(9 + 40, 3);
  r.setShortString(9 + 56, 255, description + QStringLiteral("~altro~"));
  return r.bytes();
}

}  // namespace old_records
