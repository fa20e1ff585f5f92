// The promotional price of an article's record.
#include "masters/article_promotion.h"

#include "core/system_data.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace masters {

namespace article_promotion {

// The article's predefined fields: the fifth price (the promotion when one price list has it)
// and the promotion period, after which come the promotions of the five price lists.
constexpr int kPrice5 = 10, kPromotionPeriod = 70;

}  // namespace article_promotion

QString GetArticlePromotionText(bool enabled, int priceList, const QString& articleRecordText) {
  using namespace article_promotion;
  if (!enabled) return {};
  const storage::PArchivio a = storage::ArticlesArchive();
  if (core::SystemData().PromotionOnAllPriceLists) {
    const int base = storage::GetPredefinedFieldNumber(a, kPromotionPeriod);
    if (base <= 0) return {};
    return storage::GetField(a, articleRecordText, base + qBound(1, priceList, 5)).trimmed();
  }
  return storage::GetPredefinedField(a, articleRecordText, kPrice5).trimmed();
}

}  // namespace masters
