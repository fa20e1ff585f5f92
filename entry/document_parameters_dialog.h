#pragma once
// The document parameters form of a kind and the current series: opening, the values its
// controls start from, "OK" (the parameters and the e-mail texts saved whole, or the form stays
// open), "Importa", "Ripristina", the grids' clipboard files and the e-mail texts' copies.
// The window (TFormSysFat, entry/forms/document_parameters_form.h) installs itself.
#include <QString>
#include <QStringList>
#include <array>

#include "core/state.h"
#include "entry/parameter_form_binding.h"

namespace entry {

class ParameterControlSet;

struct ParameterFormState {
  bool ShowHelpPanels = true;  // the help panel switch, kept for the run
  // "Copia la personalizzazione delle colonne negli appunti": kept until the program ends.
  bool ColumnSetupCopied = false;
  std::array<QString, 6> CopiedColumnNames{};
  std::array<QString, 6> CopiedColumnTexts{};
  std::array<int, 6> CopiedColumnRounding{};
  bool CopiedCustomOrder = false;
  bool CopiedComputeColumns = false;
  QString CopiedColumnOrder;
};
ParameterFormState& ParameterForm();

class DocumentParametersSession {
 public:
  explicit DocumentParametersSession(int kind, bool readOnly = false);

  int kind() const { return context_.kind; }
  // Opened by a user who may only look at the parameters: the window saves nothing.
  bool readOnly() const { return readOnly_; }
  const ParameterFormContext& context() const { return context_; }
  QString parameterFile() const { return parameterFile_; }
  QString windowCaption() const;  // "Parametri " + kind title + series caption

  // Captions, every control, the e-mail texts, the rules.
  void fill(ParameterControlSet& controls);
  void applyRules(ParameterControlSet& controls);
  // "OK": the controls read back and saved with the e-mail texts; false (the user told) when
  // something could not be written whole, so the form stays open with the edits.
  bool confirm(ParameterControlSet& controls);

  void importFromFile(ParameterControlSet& controls);
  void importFromSeries(ParameterControlSet& controls);
  bool importVisible() const { return context_.severalSeries; }
  void restoreDefaults(ParameterControlSet& controls);  // "Ripristina"

  // Page 13.
  void loadKindEmailTexts(ParameterControlSet& controls);
  bool saveKindEmailTexts(const ParameterControlSet& controls);
  void saveEmailTextsAs(const ParameterControlSet& controls);
  void loadEmailTextsFrom(ParameterControlSet& controls);
  void pickMailSubject(ParameterControlSet& controls);

  // Pages 12 and 14: "Copia", "Incolla", "Unisci".
  void copyGrid(ParameterControlSet& controls, bool eInvoiceGrid);
  void pasteGrid(ParameterControlSet& controls, bool eInvoiceGrid, bool merge);
  // Page 12: "Assegna dati def." and the "Avvisare se vuoto" mark of a row (0..).
  void assignDefaultLabels(ParameterControlSet& controls);
  void setWarnIfEmpty(ParameterControlSet& controls, bool eInvoiceGrid, int row, bool on);
  // The answer of a row (0..): "Campi" a field of the party archive as "[name]", "Risposte" the
  // table "RispDefDoc", "Tabella" (or a double click) the row's own table of answers.
  void pickAnswerField(ParameterControlSet& controls, bool eInvoiceGrid, int row);
  void pickDefaultAnswer(ParameterControlSet& controls, bool eInvoiceGrid, int row);
  void pickAnswerFromTable(ParameterControlSet& controls, bool eInvoiceGrid, int row);
  // "Ricava Risposte": answers derived from the words of the grid's labels.
  void deriveAnswers(ParameterControlSet& controls);

  // A double click on a VAT edit: a rate from the VAT table of the articles archive.
  void pickVatRate(ParameterControlSet& controls, const QString& edit);
  // Page 10: "Mag." chooses the warehouse of new lines.
  void chooseWarehouse(ParameterControlSet& controls);
  // Page 11 and 60: the descriptions of the deadline codes beside their numbers.
  void refreshDeadlineDescriptions(ParameterControlSet& controls);
  // Page 21: "Modifica" and "Sfoglia ..." of module k.
  void editModuleLayout(ParameterControlSet& controls, int module);
  // A module box ticked or cleared: the answers of free fields without a label are cleared.
  void clearUnlabelledAnswers(ParameterControlSet& controls);
  void browseModuleLayout(ParameterControlSet& controls, int module);

  // Page 64.
  void storeColumnSetup(ParameterControlSet& controls);  // leaving the grids: names to the combos
  void copyColumnSetup(const ParameterControlSet& controls);
  void pasteColumnSetup(ParameterControlSet& controls);

  // The search over the captions.
  QStringList searchIndex(const ParameterControlSet& controls, bool includeHidden) const;
  // When the settings search file of the document parameters exists, rewrites it.
  void writeSettingsSearchFile(const ParameterControlSet& controls) const;

 private:
  void fillControls(ParameterControlSet& controls);
  void refreshColumnCombos(ParameterControlSet& controls);
  ParameterFormContext context_;
  QString parameterFile_;
  bool readOnly_ = false;
  int warehouseCode_ = 0;
};

// The window: shows the session's form modally; true when confirmed with "OK".
class DocumentParametersDialog {
 public:
  virtual ~DocumentParametersDialog() = default;
  virtual bool run(DocumentParametersSession& session) = 0;
};
void InstallDocumentParametersDialog(DocumentParametersDialog* dialog);  // not owned; nullptr for none

}  // namespace entry
