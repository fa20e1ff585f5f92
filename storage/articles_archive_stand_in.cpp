// Another archive of articles standing in for the articles archive.
#include "storage/articles_archive_stand_in.h"

namespace storage {

ArticlesArchiveStandIn::ArticlesArchiveStandIn(PArchivio archive) : previous_(S().StandInArticlesArchive) {
  if (archive != nullptr) S().StandInArticlesArchive = archive;
}

ArticlesArchiveStandIn::~ArticlesArchiveStandIn() { S().StandInArticlesArchive = previous_; }

}  // namespace storage
