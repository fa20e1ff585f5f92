#pragma once
// The sizes and colours of a new article from the master-record form: the caption of the
// button that takes the notes button's place while inserting an article, and the variants
// saved as articles of their own.
#include <QString>

#include "masters/master_records.h"

namespace masters {

// The button's caption (the size field's name and the colour field's), empty when the form
// offers no variants: an article inserted with the size-and-colour entry on and a size or
// colour field.
QString VariantsButtonCaption(storage::PArchivio archive, MasterFormMode mode);
// The variants window on the new article's values; on OK every variant is saved as a new
// article. True when the window was confirmed (the form then closes).
bool InsertVariantArticles();

}  // namespace masters
