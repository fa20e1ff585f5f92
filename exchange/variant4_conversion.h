#pragma once
// The documents of the sister product of variant 4 rewritten as this program's documents: its
// kinds 1 to 4 (codes "FA", "FP", "LV", "PV") become invoices, transport documents, orders and
// quotes of the same numbers, series A to L, every year from the working year down to 1994.
#include <QByteArray>

#include "core/binary_record.h"
#include "exchange/data_conversion.h"

namespace exchange {

inline constexpr int kVariant4KeySize = 50;
inline constexpr int kVariant4HeaderSize = 5107;
inline constexpr int kVariant4LineSize = 380;

// The old file code of a kind 1..4.
QString Variant4DocumentCode(int kind);

QByteArray ConvertVariant4KeyRecord(const core::BinaryRecord& old);
// The header with its texts; LongestDocumentText grows with the packed text.
QByteArray ConvertVariant4HeaderRecord(const core::BinaryRecord& old, int& longestText);
QByteArray ConvertVariant4LineRecord(const core::BinaryRecord& old);

void ConvertVariant4Documents(ConversionRun& run, int kind, int year, int series);
void RunConversionKind4(bool deleteOldFiles);
void RunConversionKind4(ConversionRun& run);

}  // namespace exchange
