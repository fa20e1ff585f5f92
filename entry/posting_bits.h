#pragma once
// The bits of a document's posting state (ScaricatoMag): what it has posted.
#include <QtGlobal>

namespace entry {

enum PostingBit : quint8 {
  kPostedWarehouse = 1,
  kPostedStatement = 2,
  kPostedCashBook = 4,
  kPostedDeadlines = 8,
};

}  // namespace entry
