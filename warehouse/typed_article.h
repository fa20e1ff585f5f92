#pragma once
// The article a user types into a grid of the warehouse windows (the articles to produce, a bill
// of materials): by its code, or searched by its description.
#include <QString>

#include "storage/archive_types.h"

namespace warehouse {

// What a typed cell looks up: nothing, its code, or its description.
enum class TypedArticleLookUp { kNone, kCode, kDescription };

// The article of a typed code (a variable-weight barcode trimmed, the code's own article, else a
// search by part of the code) or of a description (a search by description); nullptr when none
// is found or chosen. stockFilter offers the search window's stock filter and keeps the user's
// choice of it.
storage::PuntElem FindTypedArticle(const QString& text, TypedArticleLookUp how, bool stockFilter);

}  // namespace warehouse
