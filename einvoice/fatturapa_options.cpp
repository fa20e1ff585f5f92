// The FatturaPA form's options, its default data file and the error list of the last creation.
#include "einvoice/fatturapa_options.h"

#include <QFile>

#include "core/custom_parameters.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "einvoice/einvoice_data.h"

namespace einvoice {

FatturaPaOptionsState& FatturaPaOptions() { return core::StateOf<FatturaPaOptionsState>(); }

namespace fatturapa_options {
constexpr int kRadioOffset = 3;
}  // namespace fatturapa_options

int StoredRadioEntry(int stored, int entries) {
  const int entry = stored - fatturapa_options::kRadioOffset;
  return entry >= 0 && entry < entries ? entry : 0;
}

void LoadFatturaPaOptions() {
  const core::CustomisationState& c = core::Customisation();
  FatturaPaOptionsState& o = FatturaPaOptions();
  o.RadioGroup_Antpr = StoredRadioEntry(c.EInvoicePreviewKind, 3);
  o.RadioGroup_Link = StoredRadioEntry(c.EInvoiceCheckLinkKind, 4);
  o.CheckBox_EnRitAc = c.EInvoiceXmlWithholdingData;
  o.CheckBox_Boll = c.EInvoiceXmlSeveralSeriesWithoutSuffix;
  o.CheckBox2 = c.EInvoiceXmlCheckTotalOnSave475;
}

void StoreFatturaPaOptions() {
  core::CustomisationState& c = core::Customisation();
  const FatturaPaOptionsState& o = FatturaPaOptions();
  c.EInvoicePreviewKind = o.RadioGroup_Antpr + fatturapa_options::kRadioOffset;
  c.EInvoiceCheckLinkKind = o.RadioGroup_Link + fatturapa_options::kRadioOffset;
  c.EInvoiceXmlWithholdingData = o.CheckBox_EnRitAc;
  c.EInvoiceXmlSeveralSeriesWithoutSuffix = o.CheckBox_Boll;
  c.EInvoiceXmlCheckTotalOnSave475 = o.CheckBox2;
}

QString EInvoiceDefaultsPath() {
  return core::JoinPath(core::WorkingFolders().DocumentsFolder, QStringLiteral("ParDocXml9.dat"));
}

QString XmlErrorListPath() {
  return core::JoinPath(core::WorkingFolders().DocumentsFolder, QStringLiteral("ErroriXml.dat"));
}

bool SaveDefaultEInvoiceData() { return SaveEInvoiceDataDefaults(EInvoiceDefaultsPath()); }

void DeleteDefaultEInvoiceData() {
  const QString path = EInvoiceDefaultsPath();
  if (QFile::exists(path) && !QFile::remove(path))
    core::ShowError(QStringLiteral("Impossibile cancellare il file ") + path);
}

QStringList RestoreXmlErrorList(const QString& caption) {
  QStringList lines;
  const QString path = XmlErrorListPath();
  if (!QFile::exists(path)) return {};
  if (!core::ReadTextLines(path, lines)) {
    core::ShowError(QStringLiteral("Impossibile leggere il file ") + path);
    return {};
  }
  if (lines.isEmpty() || lines.first() != caption) return {};
  return lines;
}

bool SaveXmlErrorList(const QStringList& lines) {
  const QString path = XmlErrorListPath();
  if (core::WriteTextLines(path, lines)) return true;
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + path);
  return false;
}

}  // namespace einvoice
