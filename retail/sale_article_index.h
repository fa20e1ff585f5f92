#pragma once
// The sale screen's look-up of a typed code: the articles' codes and barcodes by text, so that
// a code scanned at the counter costs the same on an archive of a thousand articles or of a
// hundred thousand. The index keeps internal codes, never element pointers; it is rebuilt when
// the articles archive changed, and a code it does not hold is looked up the long way
// (supplier codes, package codes).
#include <QHash>
#include <QString>

#include "storage/archive_types.h"

namespace retail {

class SaleArticleIndex {
 public:
  // The article of the code or barcode; nil when the index does not hold it.
  storage::PuntElem find(const QString& code);
  // The article whose own code is the text (not its barcode); nil when the index does not hold it.
  storage::PuntElem findByCode(const QString& code);
  void clear() {
    byText_.clear();
    signature_ = {};
  }

 private:
  struct Signature {
    const void* archive = nullptr;
    const void* first = nullptr;
    int elements = 0;
    int highestCode = 0;
    bool operator==(const Signature&) const = default;
  };
  static Signature current();
  void rebuild();
  storage::PuntElem lookUp(const QString& code, bool codeOnly);
  QHash<QString, int> byText_;  // code or barcode -> internal code
  Signature signature_;
};
SaleArticleIndex& SaleArticles();

}  // namespace retail
