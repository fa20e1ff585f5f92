#pragma once
// The articles by the exact text of one field (code, barcode): built in one scan of the list and
// kept while the list stays the same, so that resolving the lines of a document (stock update,
// purchase posting, transfers, imports, summaries) costs the same on a thousand articles as on a
// hundred thousand. The index keeps internal codes, never element pointers; a hit is checked
// against the element's text, and a miss is left to the scan, so an article changed in place
// is never missed.
#include <QHash>
#include <QString>

#include "storage/archive_types.h"

namespace documents {

// How an article field compares a key: its place in the record text and whether in capitals.
struct ArticleFieldForm {
  int start = 0, length = 0;
  bool upper = false;
  bool valid = false;
};
ArticleFieldForm ArticleFieldFormOf(storage::PArchivio archive, int field);

class ArticleFieldIndex {
 public:
  // The first article in list order whose field holds exactly the normalised key; nil when the
  // index holds none.
  storage::PuntElem find(int field, const QString& key);
  // Rebuilt at the next look-up (an article the index did not hold was found by the scan).
  void invalidate() { signature_ = {}; }

 private:
  struct Signature {
    const void* archive = nullptr;
    const void* first = nullptr;
    int elements = 0, highestCode = 0, field = 0;
    bool operator==(const Signature&) const = default;
  };
  static Signature current(int field);
  void rebuild(int field);
  QHash<QString, int> byText_;  // field text, trailing blanks off -> internal code
  Signature signature_;
};

// One index for the code and one for the barcode.
ArticleFieldIndex& ArticleCodeIndex();
ArticleFieldIndex& ArticleBarcodeIndex();

}  // namespace documents
