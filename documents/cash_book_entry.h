#pragma once
// One first-entry cash-book posting as the document postings ask for it: the account (0: taken
// from accountText, a combo item "nn  name") and movement code, the amount and the description.
// twin mirrors it on the collections/payments account (incoming: with the collections code and
// " su " + the account, else the payments code and " da "; omitAccountInTwin leaves the account
// out); warnZero warns of a zero amount; costCentres splits it by the lines of the document given
// (a value the caller read), else of the current document. payment marks the payment of a document (twin and warnZero).
// The cash book, which posts it, belongs to the accounts.
#include <QString>
#include <optional>

namespace documents {

struct Document;  // documents/document_value.h

// What a document kind's parameters say of the cost-centre split: the article category list
// whose texts give each line's code (1 to 4; else no split) and the additional column (1 to 6)
// whose value heads each line's description.
struct CostCentreSplit {
  int category = 0;
  int referenceColumn = 0;
};

struct CashBookEntry {
  int day = 0, month = 0, year = 0;
  int account = 0;
  QString code;
  double amount = 0;
  QString description;
  bool payment = false;
  QString accountText;
  bool twin = false;
  bool incoming = false;
  bool omitAccountInTwin = false;
  bool warnZero = false;
  bool costCentres = false;
  const Document* document = nullptr;    // whose lines split it by cost centre; none: no split
  std::optional<CostCentreSplit> split;  // the document kind's; unset: no split
};

}  // namespace documents
