#pragma once
// The stock movement asked for when an article's quantity changes in its master record. The
// warehouse posts it and installs the hook at start (warehouse::RegisterSeams); until one is
// installed the change answers as the warehouse's placeholder does.
#include <QString>
#include <functional>

namespace storage {

// Kind 9 a change of the current quantity (new - old), kind 8 the quantity of a new article,
// kind 10 a quick modification. The change text, when given, is the change itself; reason is
// the party text of the movement.
struct QuantityAdjustment {
  int kind = 0;
  int packedDate = 0;
  QString reason;
  QString changeText;
  QString documentText;
  QString unit;
  QString description;
  QString code;
  QString newQuantity;
  QString oldQuantity;
};
using QuantityChangePosting = std::function<void(const QuantityAdjustment&)>;
// Not part of the reset state: the hook stays installed for the whole run.
void InstallQuantityChangePosting(QuantityChangePosting posting);
bool QuantityChangePostingInstalled();

void PostArticleQuantityChange(const QuantityAdjustment& adjustment);

}  // namespace storage
