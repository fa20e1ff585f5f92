#pragma once
// The postings of the cash and bank book: four-line records (packed date, amount, description,
// code "|" registration number) in the month file of an account, or its single file, and the
// income and expense totals of each month in the account's balance file of the year.
#include <QList>
#include <QString>
#include <array>

#include "core/state.h"
#include "documents/posting_hooks.h"

namespace accounts {

struct PostingEntry {
  int date = 0;  // packed; 1..31 is that day of the active card's month
  int day = 0, month = 0, year = 0;
  QString code;
  QString description;
  double amount = 0;
  int progressive = 0;
};

struct CashBookStoreState {
  QList<PostingEntry> PostingList;
  std::array<double, 13> MonthIncome{};  // [1..12]
  std::array<double, 13> MonthExpense{};
  bool DayPostingsFound = false;
};
CashBookStoreState& CashBookStore();

// Reads a posting file into the list (emptied first with clear): the number of records read;
// 0 for a missing file, -1 (after a message naming it) when it is there but unreadable or
// damaged, so that nothing is written over it.
int LoadPostings(const QString& fileName, bool clear);
// Rewrites the file from the list; a list with nothing to write deletes it. False, after a
// message, when it could not be written (the old file stays).
bool SavePostings(const QString& fileName);
void ClearPostings();
void SortPostings();
void UnpackPostingDates();
int DayToPackedDate(int value);
// The lines of one posting record.
QStringList PostingRecordLines(int packedDate, double amount, const QString& description, const QString& code,
                               int progressive);

// Month totals of an account and year: zero, then the balance file when it exists. False when
// the file is there but cannot be read.
bool LoadBalances(const QString& code, int year);
bool SaveBalances(const QString& code, int year);
double SumMonthIncome(int months);
double SumMonthExpense(int months);
void RecomputeYearBalances(const QString& code, int year);
// The balance of an account before the day (the year starts at 0 on 1 January).
double GetBalanceBeforeDay(int day, int month, int year, int account);
double SumPostingsOfDay(int day, int month, int year, int account, const QString& code);
// The deletion of invoices never reports postings it did not find.
bool ShouldReportMissingPostings();

// Removes the postings of the day with the code and the description (every matching one when
// allMatching and the cost-centre split is on, else the first) and takes their amounts off the
// month's totals; Failed when the month's file or totals could not be locked, read or written.
using CashBookRemoval = documents::CashBookRemoval;
documents::TakenBack DeleteCashBookEntries(const CashBookRemoval& removal);

// Whether a document's taxable amount is split by cost centre: "I Centri di Costo in Prima Nota"
// and a category 1 to 4 in the document parameters of its kind (cashBookCategory).
bool CostCentreSplitOn(int cashBookCategory);

inline constexpr char kCashBookLockLabel[] = "Prima Nota Contabile";

}  // namespace accounts
