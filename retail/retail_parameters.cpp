// "DtSysDet.dat": one ordered walk over the 129 lines serves both the load and the save.
#include "retail/retail_parameters.h"

#include <QFileInfo>

#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "retail/retail_parameters_editing.h"
#include "retail/retail_state.h"

namespace retail {

// Loads and saves the retail parameters and the operators' names as one ordered list of lines.
// WalkLines alone fixes that order: with a reader it fills the fields, with a writer it puts them
// out, so the two directions cannot drift apart. A load resets the shared state, reads the
// preferred place or else the other, then completes the defaults and passes them on to line entry.
// A save writes the same state to the preferred place only.
RetailParameters& RetailParams() { return core::StateOf<RetailParameters>(); }

namespace {

const QString kFileName = QStringLiteral("DtSysDet.dat");

// Has the same method names as LineWriter, which is what lets WalkLines take either. Both hold
// only a reference, so the reader or writer behind them must outlive the walk.
struct LineReader {
  core::SettingsReader& r;
  void text(QString& v) { r.ReadParameterText(v); }
  void integer(int& v) { r.ReadParameterInteger(v); }
  void real(double& v) { r.ReadParameterReal(v); }
  void flag(bool& v) { r.ReadParameterBoolean(v); }
  void inverted(bool& v) { r.ReadParameterInverted(v); }
};
struct LineWriter {
  core::SettingsWriter& w;
  void text(QString& v) { w.WriteParameterText(v); }
  void integer(int& v) { w.WriteParameterInteger(v); }
  void real(double& v) { w.WriteParameterReal(v); }
  void flag(bool& v) { w.WriteParameterBoolean(v); }
  void inverted(bool& v) { w.WriteParameterInverted(v); }
};

// A value is known only by its position, so a new field belongs at the end: one put in the middle
// would shift all that follow in existing files. A change in the number of lines must also reach
// the padding to 129 in the load.
template <class Io>
void WalkLines(RetailParameters& p, RetailServicesState& ops, Io& io) {
  io.real(p.DefaultLineQuantity);
  io.integer(p.DocLineDiscountMode);
  io.integer(p.TypeUpToColumn);
  io.real(p.FixedLineDiscount1);
  io.integer(p.FixedLineDiscount2);
  io.integer(p.FixedLineDiscount3);
  io.integer(p.RetailPriceList);
  io.integer(p.RetailMinPrintLines);
  io.integer(p.RetailPrintCopies);
  io.integer(p.RetailTopBlankLines);
  io.flag(p.DocWarnNegativeStock);
  io.flag(p.TypeDescription);
  io.flag(p.CustomColumnOrder);
  io.text(p.ColumnOrder);
  io.flag(ops.RetailMultiOperator);
  for (int i = 1; i <= 30; ++i) {  // names kept whether the operators are used or not
    io.text(ops.RetailOperatorNames[i]);
    io.inverted(ops.RetailOperatorActive[i]);
  }
  io.integer(p.RetailOperatorCategory);
  for (int k = 0; k < 5; ++k) {
    io.text(p.RetailPaymentMovementCodes[k]);
    io.integer(p.RetailPaymentAccounts[k]);
  }
  io.inverted(p.RetailPaymentPosting);
  io.flag(p.RetailOperatorsWithPassword);
  io.text(p.RetailPaymentMovementCodes[5]);
  io.integer(p.RetailPaymentAccounts[5]);
  io.flag(p.RetailKeepHistory);
  io.text(p.RetailSalesFolder);
  io.integer(p.RetailDefaultPayment);
  io.flag(p.RetailCloseCashAfterPreview);
  io.integer(p.PreviewDescriptionChars);
  io.integer(p.PreviewQuantityChars);
  io.integer(p.PreviewPriceChars);
  io.text(p.PreviewHeading);
  io.text(p.PreviewFontName);
  io.integer(p.PreviewFontStyle);
  io.integer(p.PreviewFontSize);
  io.integer(p.PreviewFontColor);
  io.flag(p.PreviewPrintDirect);
  io.flag(p.PreviewUseDefaultPayment);
  io.integer(p.TakingsAccount);
  io.text(p.TakingsIncomeCode);
  io.text(p.TakingsWithdrawalCode);
  io.text(p.TakingsIncomeMask);
  io.text(p.TakingsPartialMask);
  io.flag(p.ComputeExtraColumns);
  for (int c = 0; c < 6; ++c) {
    io.text(p.ExtraColumnNames[c]);
    io.integer(p.ExtraColumnFormats[c]);
    io.text(p.ExtraColumnDefaults[c]);
  }
  io.flag(p.LotteryCodeEnabled);
}

}  // namespace

void ApplyDerivedRetailDefaults(RetailParameters& p) {
  // Stays true only if all six codes are empty and all six accounts are 0; a single value filled
  // in keeps the defaults out altogether.
  bool none = true;
  for (int k = 0; k < 6; ++k)
    none = none && p.RetailPaymentMovementCodes[k].isEmpty() && p.RetailPaymentAccounts[k] == 0;
  if (p.RetailPaymentPosting && none)
    for (int k = 0; k < 6; ++k) {
      p.RetailPaymentAccounts[k] = 9;
      // The codes run from EV101 for kind 0 to EV106 for kind 5, all with account 9.
      p.RetailPaymentMovementCodes[k] = QStringLiteral("EV10") + QString::number(k + 1);
    }
  // Kept as the other folder settings are: inside the data folder relative to it, so that it
  // follows the data folder wherever it is moved or restored.
  p.RetailSalesFolder = core::FolderSettingOf(p.RetailSalesFolder);
  // Tested after the conversion above, so a blank setting gets the exchange folder, also in its
  // data-relative form.
  if (p.RetailSalesFolder.trimmed().isEmpty())
    p.RetailSalesFolder = core::MakeDataRelativeFolder(core::WorkingFolders().ExchangeFolder.path());
  if (p.PreviewFontName.isEmpty()) p.PreviewFontName = QStringLiteral("Courier");
  if (p.TakingsIncomeMask.isEmpty()) p.TakingsIncomeMask = QStringLiteral("SNNNNN");
}

QString GetRetailParameterFile(ParameterPlace place) {
  return place == ParameterPlace::Local ? core::InSysFolder(kFileName)
                                        : core::WorkingFolders().DocumentsFolder.file(kFileName);
}

ParameterPlace PreferredParameterPlace() {
  return core::SystemData().RetailParametersLocal ? ParameterPlace::Local : ParameterPlace::Shared;
}

void LoadRetailParametersSet() {
  RetailParameters& p = RetailParams();
  RetailServicesState& ops = RetailServices();
  // Everything is reset first, so that nothing from an earlier load survives when the file is
  // missing or short.
  p = RetailParameters{};
  ops.RetailMultiOperator = false;
  for (int i = 1; i <= 30; ++i) {
    ops.RetailOperatorNames[i].clear();
    ops.RetailOperatorActive[i] = true;  // an inverted line missing from an older file reads true
  }
  const ParameterPlace preferred = PreferredParameterPlace();
  const ParameterPlace other = preferred == ParameterPlace::Local ? ParameterPlace::Shared : ParameterPlace::Local;
  QStringList lines;
  // The other place is read only if the preferred one cannot be. The next save still goes to the
  // preferred place, so a set can be loaded from one and kept in the other.
  if (core::ReadTextLines(GetRetailParameterFile(preferred), lines) ||
      core::ReadTextLines(GetRetailParameterFile(other), lines)) {
    // Lines an older version did not write read as empty ones: 0, false, empty, inverted true.
    while (lines.size() < 129) lines.append(QString());
    core::SettingsReader reader(lines);
    LineReader io{reader};
    WalkLines(p, ops, io);
    // Asked after the walk, when the reader has met every line; the load goes on with the values
    // it got.
    core::ReportNumericErrors(reader.numericError(), QStringLiteral("DtSysDet.dat"));
  } else {
    for (int i = 1; i <= 30; ++i) ops.RetailOperatorActive[i] = false;  // no file: inactive
  }
  // Runs with or without a file, and before line entry is given the parameters, so that it
  // receives the completed set.
  ApplyDerivedRetailDefaults(p);
  ApplyRetailLineEntryParameters(p);
}

bool SaveRetailParametersSet() {
  core::SettingsWriter writer;
  LineWriter io{writer};
  WalkLines(RetailParams(), RetailServices(), io);
  // The place is looked up at the moment of saving, so a changed setting sends the set to the new
  // place.
  const QString file = GetRetailParameterFile(PreferredParameterPlace());
  if (core::WriteTextLines(file, writer.lines())) return true;
  // Said, as of every settings file not kept: the next start would otherwise bring back the old
  // set unseen.
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + file);
  return false;
}

}  // namespace retail
