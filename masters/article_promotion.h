#pragma once
// The promotional price of an article: the price the line editor, the sale screen and the
// import of document lines put on a line while its article is on promotion.
#include <QString>

namespace masters {

// The promotional price of an article's record for the price list (1..5); empty when not enabled.
QString GetArticlePromotionText(bool enabled, int priceList, const QString& articleRecordText);

}  // namespace masters
