// The FatturaPA form's options, its default data file and the error list of the last creation.
#include "einvoice/fatturapa_options.h"

#include <QFile>
#include <utility>

#include "core/custom_parameters.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "einvoice/einvoice_data.h"

namespace einvoice {

// Holds the form's options in one shared state object and copies them to and from the
// customisation parameters, the boxes through a table of member pairs and the radio groups through
// an offset. Loading must come before storing: a store without it overwrites the parameters with
// the defaults of the struct. Storing changes the customisation state in memory, and nothing here
// writes that to disk. The rest handles two files in the documents folder, the default e-invoice
// data and the last error list, and shows the user a message when a read, write or removal fails.
FatturaPaOptionsState& FatturaPaOptions() { return core::StateOf<FatturaPaOptionsState>(); }

namespace fatturapa_options {
constexpr int kRadioOffset = 3;
}  // namespace fatturapa_options

// A value outside the group falls back to the first entry, so a damaged or unset parameter still
// selects a valid one. With 3 entries, stored 5 gives entry 2, while stored 6 (entry 3) and stored
// 0 (entry -3) both give 0.
int StoredRadioEntry(int stored, int entries) {
  const int entry = stored - fatturapa_options::kRadioOffset;
  return entry >= 0 && entry < entries ? entry : 0;
}

namespace fatturapa_options {
// Each box of the options and the customisation parameter that keeps it.
using BoxSlot = std::pair<bool FatturaPaOptionsState::*, bool core::CustomisationState::*>;
// Load and store both walk this table, so the two directions cannot drift apart. A new box needs
// its pair here: without one it keeps the struct's default and its changes are not stored.
constexpr BoxSlot kBoxSlots[] = {
    {&FatturaPaOptionsState::CheckBox_CkPag, &core::CustomisationState::EInvoiceXmlCheckPayments},
    {&FatturaPaOptionsState::CheckBox_PagBk, &core::CustomisationState::EInvoiceXmlCheckBankData},
    {&FatturaPaOptionsState::CheckBox_Boll, &core::CustomisationState::EInvoiceXmlSeveralSeriesWithoutSuffix},
    {&FatturaPaOptionsState::CheckBox_Data, &core::CustomisationState::EInvoiceXmlCheckFutureDate},
    {&FatturaPaOptionsState::CheckBox_DataDdt, &core::CustomisationState::EInvoiceXmlCheckDdtDates},
    {&FatturaPaOptionsState::CheckBox_Ok, &core::CustomisationState::EInvoiceXmlSuccessMessage},
    {&FatturaPaOptionsState::CheckBox1, &core::CustomisationState::EInvoiceXmlHtmlCopy},
    {&FatturaPaOptionsState::CheckBox_LineeDdt, &core::CustomisationState::EInvoiceXmlDdtLineNumbers},
    {&FatturaPaOptionsState::CheckBox2, &core::CustomisationState::EInvoiceXmlCheckTotalOnSave475},
    {&FatturaPaOptionsState::CheckBox_VisPec, &core::CustomisationState::EInvoiceXmlShowPecForPa},
    {&FatturaPaOptionsState::CheckBox_NoCodFisc, &core::CustomisationState::EInvoiceXmlOmitTaxCode},
    {&FatturaPaOptionsState::CheckBox_EnRitAc, &core::CustomisationState::EInvoiceXmlWithholdingData},
    {&FatturaPaOptionsState::CheckBox_EnRpIva, &core::CustomisationState::EInvoiceXmlEnasarcoVatSummary},
    {&FatturaPaOptionsState::CheckBox_EnCsPrv, &core::CustomisationState::EInvoiceXmlEnasarcoFundData},
    {&FatturaPaOptionsState::CheckBox_EnAltr, &core::CustomisationState::EInvoiceXmlEnasarcoOtherData},
    {&FatturaPaOptionsState::CheckBox1_Parm, &core::CustomisationState::EInvoiceXmlKeepTables},
    {&FatturaPaOptionsState::CheckBox_AltriDoc, &core::CustomisationState::EInvoiceXmlOtherData},
};
}  // namespace fatturapa_options

void LoadFatturaPaOptions() {
  const core::CustomisationState& c = core::Customisation();
  FatturaPaOptionsState& o = FatturaPaOptions();
  // The counts must follow the entries of each group: with 3 previews and 4 links, a stored 6 is
  // link entry 3 but falls back to preview entry 0.
  o.RadioGroup_Antpr = StoredRadioEntry(c.EInvoicePreviewKind, 3);
  o.RadioGroup_Link = StoredRadioEntry(c.EInvoiceCheckLinkKind, 4);
  for (const auto& [box, slot] : fatturapa_options::kBoxSlots) o.*box = c.*slot;
}

void StoreFatturaPaOptions() {
  core::CustomisationState& c = core::Customisation();
  const FatturaPaOptionsState& o = FatturaPaOptions();
  c.EInvoicePreviewKind = o.RadioGroup_Antpr + fatturapa_options::kRadioOffset;
  c.EInvoiceCheckLinkKind = o.RadioGroup_Link + fatturapa_options::kRadioOffset;
  for (const auto& [box, slot] : fatturapa_options::kBoxSlots) c.*slot = o.*box;
}

QString EInvoiceDefaultsPath() {
  return core::JoinPath(core::WorkingFolders().DocumentsFolder, QStringLiteral("ParDocXml9.dat"));
}

QString XmlErrorListPath() {
  return core::JoinPath(core::WorkingFolders().DocumentsFolder, QStringLiteral("ErroriXml.dat"));
}

bool SaveDefaultEInvoiceData() {
  // Saved at the user's request: a refused write is told (the defaults saved before stay whole).
  if (SaveEInvoiceDataDefaults(EInvoiceDefaultsPath())) return true;
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + EInvoiceDefaultsPath());
  return false;
}

void DeleteDefaultEInvoiceData() {
  const QString path = EInvoiceDefaultsPath();
  // The existence test comes first because QFile::remove also returns false for an absent file,
  // which would show an error when there is nothing to delete.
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
  // The comparison is exact, case and spaces included. On a match the caption stays in the result
  // as its first line, so the errors start at index 1.
  if (lines.isEmpty() || lines.first() != caption) return {};
  return lines;
}

// The caption is not added here: the caller must pass it as the first line, or RestoreXmlErrorList
// will not recognise the list.
bool SaveXmlErrorList(const QStringList& lines) {
  const QString path = XmlErrorListPath();
  if (core::WriteTextLines(path, lines)) return true;
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + path);
  return false;
}

}  // namespace einvoice
