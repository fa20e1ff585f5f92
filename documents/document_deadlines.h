#pragma once
// A document's deadlines as they are appended to a deadline schedule: the instalment grid as
// text, the party and the number, the book, the collection and the sign. The schedules belong
// to the accounts, which write them.
#include <QString>

namespace documents {

struct DocumentDeadlines {
  QString deadlinesText;  // the instalment grid as text
  QString partyText;
  QString numberText;  // the number with its series
  int schedule = 0;    // the deadline book
  bool collected = false;
  int collectionDate = 0;  // packed, 0 when not collected
  int day = 0, month = 0, year = 0;
  int sign = 1;
  QString note;
  bool issued = false;  // issued to a client: the clients' ledger 1 whatever the schedule
  QString suffix;       // added after the party in each description
};

}  // namespace documents
