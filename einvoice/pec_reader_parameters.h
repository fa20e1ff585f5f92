#pragma once
// The parameters of the mailbox reader's window (TFormDtPecSdi): the values the user sets, the
// rules that show and hide them, the values kept between runs and the named configuration files.
#include <QDate>
#include <QString>
#include <QStringList>

#include "einvoice/certified_mailbox.h"

namespace einvoice {

struct PecReaderParameters {
  bool checkLast = false;      // "Controlla le ultime ..."
  bool checkFromDate = false;  // "Controlla dal ..."
  bool checkToDate = false;    // "al ..."
  bool checkNumbers = false;   // "Controlla da ..."
  bool importAutomatically = false;
  bool downloadPurchaseInvoices = false;
  int whichPec = 0;  // 0 "la pec 1", 1 "la pec 2"
  QDate toDate, fromDate;
  QString folder;
  int fromNumber = 0, toNumber = 0, lastCount = 0;
  bool autoIncrement = false;  // "Auto incremento"
  int daysInAdvance = 0;       // "giorni di anticipo"
  bool markFeMailRead = false;
  bool withConfirmation = false;  // "con conferma"
};

// The configuration file: 18 lines, ten empty lines and the section marker.
QStringList PecReaderConfigurationLines(const PecReaderParameters& p);
struct PecReaderConfigurationRead {
  PecReaderParameters parameters;
  bool numericError = false;
};
PecReaderConfigurationRead ParsePecReaderConfiguration(const QStringList& lines);
bool SavePecReaderConfiguration(const QString& path, const PecReaderParameters& p);
bool LoadPecReaderConfiguration(const QString& path, PecReaderParameters& p);  // false when unreadable

// What the window shows, after every change of an option; switching hidden options off.
struct PecReaderVisibility {
  bool fromDate = false, toDateOption = false, autoIncrement = false, daysInAdvance = false;
  bool lastCount = false, numbersOption = false, numbers = false, toDate = false;
  bool importAutomatically = false, withConfirmation = false, importButton = false, year = false;
  bool download = false, purchaseGroup = true;
};
PecReaderVisibility ApplyPecReaderVisibility(PecReaderParameters& p, bool secondPecManaged);

// Opening: an empty folder reads "INBOX", a count of 0 becomes 30.
void CompleteOpenedParameters(PecReaderParameters& p);

// The values kept between runs, in the customisation parameters: among them the upper bound's
// mode (0 none, 1 "al" date, 2 "Auto incremento") and its one value (the "al" date as a day
// number or the days of advance).
void KeepPecReaderParameters(const PecReaderParameters& p);
PecReaderParameters RestorePecReaderParameters();
// After a run that did not fail with "Auto incremento" on: the new lower date bound, kept.
void AdvanceFromDateAfterRun(PecReaderParameters& p, const QDate& referenceDate);

PecReaderSettings ReaderSettingsOf(const PecReaderParameters& p, const QString& importFolder);

}  // namespace einvoice
