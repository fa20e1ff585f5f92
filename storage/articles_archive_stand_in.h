#pragma once
// Another archive of articles standing in for the articles archive: while the guard lives,
// ArticlesArchive() gives that archive, so every routine that reads the current article (its
// fields, prices, names, further description lines) reads it in that archive's own layout. The
// articles archive comes back on every way out.
#include "storage/archive_types.h"

namespace storage {

class [[nodiscard]] ArticlesArchiveStandIn {
 public:
  // Nil stands in for nothing: the articles archive stays.
  explicit ArticlesArchiveStandIn(PArchivio archive);
  ~ArticlesArchiveStandIn();
  ArticlesArchiveStandIn(const ArticlesArchiveStandIn&) = delete;
  ArticlesArchiveStandIn& operator=(const ArticlesArchiveStandIn&) = delete;

 private:
  PArchivio previous_;
};

}  // namespace storage
