#pragma once
// The records of earlier versions rewritten in today's layouts, one record at a time: document
// keys, headers and lines, warehouse journal postings, customer price lists and bills of
// materials (the warehouse converts its own records of the newer earlier layout). Each routine reads the old record
// field by field at its offsets and builds a new record whose bytes it does not set stay zero.
#include <QByteArray>
#include <QString>
#include <functional>

#include "core/binary_record.h"
#include "documents/document_records.h"

namespace exchange {

// Old record sizes.
inline constexpr int kOldKeySize = 33;
inline constexpr int kOldHeaderSize = 2982;
inline constexpr int kOldLineSize = 217;
inline constexpr int kOldestJournalSize = 195;
inline constexpr int kOldJournalSize = 295;
inline constexpr int kOldPriceListSize = 72;
inline constexpr int kNewPriceListSize = 104;
inline constexpr int kOldestBomSize = 120;
inline constexpr int kOldBomSize = 125;

// 33-byte key -> 50-byte key: state from 32 to 15, the three pointers from 0, 4, 8 to 16, 20, 24.
QByteArray ConvertOldKeyRecord(const core::BinaryRecord& old);

// The old header's fields, without the instalments and the e-invoice data (added by the caller).
// kind 5 (purchase invoices) joins the two strings at 174 and 210 into sRegPnotaDoc.
// questionsNewLayout: answers 1..3 followed by 33, 32, 31; questions 31..33 without answers.
documents::FileRec_TestFatt2v ConvertOldHeader(const core::BinaryRecord& old, int kind, bool questionsNewLayout);
// The payment-terms code the instalments are computed from (old 2803).
qint32 OldHeaderPaymentCode(const core::BinaryRecord& old);

// 217-byte line -> 380-byte line.
QByteArray ConvertOldLineRecord(const core::BinaryRecord& old);

// The articles archive as the oldest journal conversion asks it: description and unit of a code,
// false when there is no such article.
using ArticleLookup = std::function<bool(const QString& code, QString& description, QString& unit)>;
// 195-byte posting -> 295-byte posting; an unknown article gives "???" and an empty unit.
QByteArray ConvertOldestJournalRecord(const core::BinaryRecord& old, const ArticleLookup& lookup);

// 72-byte customer price list record -> 104 bytes.
QByteArray ConvertPriceListRecord(const core::BinaryRecord& old);

// 120-byte bill-of-materials line -> 125 bytes (numbers as Single, Numero 1.0, TipoPdp 0).
QByteArray ConvertOldestBomRecord(const core::BinaryRecord& old);

// The instalment text of a converted header: count, then date and amount of each instalment as
// bar fields, the last amount being the rest of the total; empty without instalments.
QString ConvertedInstalmentText(const documents::Rec_TestFatt2v& header, int paymentCode);

}  // namespace exchange
