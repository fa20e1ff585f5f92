#pragma once
// The system data dialog while it is open: its controls by page group (each group a table of
// controls with its load, save and rules), the "Modifica" lock, the search index, the working
// copies of the number format codes, "Ripristina", and the settings search file written at
// close. The controls are reached by name (entry::ParameterControlSet), so all of it runs
// without a display; the window (TFormDatSys) builds its pages from the same tables.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "entry/parameter_form_controls.h"
#include "setup/system_data_pages.h"

namespace setup {

using entry::ControlKind;
using entry::FormControl;
using entry::ParameterControlSet;

// What the dialog depends on besides the settings, read when it opens.
struct SystemDataContext {
  bool multiUserMode = false;
  bool mainWorkstation = false;
  int stationCount = 1;  // WorkstationCount
  QString dataFolder;
  QString programFolder;
  QString connectedCodes;        // the connected workstations' codes
  QStringList cashBookAccounts;  // "nn  name" of every cash-book account
};
SystemDataContext CurrentSystemDataContext();

class SystemDataSession;

// A group of pages: its controls, and how they are loaded, saved and kept consistent.
struct SystemDataPageGroup {
  const std::vector<FormControl>& (*controls)();
  void (*load)(ParameterControlSet& controls, SystemDataSession& session);
  void (*save)(const ParameterControlSet& controls, SystemDataSession& session);
  void (*update)(ParameterControlSet& controls, const SystemDataSession& session);
  // A button of the group pressed; false when the name is not one of its buttons.
  bool (*click)(ParameterControlSet& controls, SystemDataSession& session, const QString& button);
  // A field double-clicked; false when the group has nothing for it (none: nullptr).
  bool (*doubleClick)(ParameterControlSet& controls, SystemDataSession& session, const QString& field) = nullptr;
};
const std::vector<SystemDataPageGroup>& SystemDataPageGroups();
// Every control of every group.
const std::vector<FormControl>& SystemDataControls();
// The help number of a control: its page × 100 + its place on the page (from 1).
int SystemDataHelpNumber(const QString& controlName);
// The help number as the controls stand: the e-invoice send step follows the send channel
// (127 by pec, 141 by the portal); every other control keeps its own.
int CurrentSystemDataHelpNumber(const ParameterControlSet& controls, const QString& controlName);
inline const QString kSystemDataFormName = QStringLiteral("FormDatSys");
inline constexpr int kSystemDataModule = 17;  // "Parametri"
// The hint of a control (empty for none); text hints of edits begin with "?" ("?Cerca ...").
QString SystemDataControlHint(const QString& controlName);
// The controls the "Modifica" lock disables.
const QStringList& LockedSystemDataControls();

// The twelve number format codes of page 31 in row order.
inline constexpr int kFormatRowCount = 12;
inline constexpr int kDimensionRow = 12;  // "Dimensioni": always hidden

class SystemDataSession {
 public:
  SystemDataSession(bool networkOnly, bool fullTree, SystemDataContext context);

  bool networkOnly() const { return networkOnly_; }
  // Opened by a user who may only look at the parameters: the pages stay locked, nothing is saved.
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  const SystemDataTree& tree() const { return tree_; }
  const SystemDataContext& context() const { return context_; }

  // Every control from the settings, then the rules.
  void loadControls(ParameterControlSet& controls);
  // Every control into the settings.
  void saveControls(const ParameterControlSet& controls);
  // Visibility and enabling of every control, the "Modifica" lock and "Ripristina".
  void updateControls(ParameterControlSet& controls);
  // "Ripristina": after the question, the defaults into the controls (nothing saved).
  void restoreDefaults(ParameterControlSet& controls);

  // The search over the captions: rebuilt when stale or nearly empty.
  std::vector<SearchIndexEntry> searchEntries(const ParameterControlSet& controls, bool includeHidden) const;
  QStringList searchIndex(const ParameterControlSet& controls, bool includeHidden) const;
  std::vector<SearchResult> search(const ParameterControlSet& controls, const QString& query);
  void markIndexStale() { indexStale_ = true; }
  // When the system data search file exists, it is rewritten from every caption.
  void writeSettingsSearchFile(const ParameterControlSet& controls) const;

  // Page 31: the row's working code and the rounding chooser on it.
  int formatCode(int row) const { return formatCodes_[std::size_t(row - 1)]; }
  void setFormatCode(int row, int code) { formatCodes_[std::size_t(row - 1)] = code; }
  void chooseFormatCode(ParameterControlSet& controls, int row);
  // A button of a page pressed (browse, default, a code row); the rules run again after it.
  void clickButton(ParameterControlSet& controls, const QString& button);
  // A field double-clicked (a movement code: its chooser); the rules run again after it.
  void doubleClickField(ParameterControlSet& controls, const QString& field);

  // The colour swatches of the pages (Windows colour values), by swatch name.
  bool isSwatch(const QString& name) const { return colours_.contains(name); }
  int colour(const QString& swatch) const { return colours_.value(swatch); }
  void setColour(const QString& swatch, int colour) { colours_.insert(swatch, colour); }

  // A setting a page shows in a form of its own (the posting rows of issued invoices): the
  // stored text and the page's text of it as loaded. The text to save is the page's when the
  // user changed it, else the stored one whole, so "OK" writes back nothing the user did not
  // change (an account not listed, fields in another order).
  void noteLoadedText(const QString& setting, const QString& stored, const QString& shown);
  QString textToSave(const QString& setting, const QString& shown) const;

  bool folderChanged() const { return folderChanged_; }
  void setFolderChanged(bool changed) { folderChanged_ = changed; }

 private:
  bool networkOnly_;
  bool readOnly_ = false;
  SystemDataTree tree_;
  SystemDataContext context_;
  std::array<int, kFormatRowCount> formatCodes_{};
  std::vector<SearchIndexEntry> index_;
  bool indexStale_ = true;
  bool folderChanged_ = false;
  QHash<QString, int> colours_;
  struct LoadedText {
    QString stored, shown;
  };
  QHash<QString, LoadedText> loadedTexts_;
};

// The window: shows the session modally; true when closed with "OK".
class SystemDataDialog {
 public:
  virtual ~SystemDataDialog() = default;
  virtual bool run(SystemDataSession& session) = 0;
};
void InstallSystemDataDialog(SystemDataDialog* dialog);  // not owned; nullptr for none
SystemDataDialog* InstalledSystemDataDialog();

}  // namespace setup
