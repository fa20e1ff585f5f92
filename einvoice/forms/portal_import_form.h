#pragma once
// TFormDati_Sdi: reads the portal's CSV files and imports their exchange-system data into the
// documents of the e-invoice summary.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "einvoice/portal_data_import.h"

namespace einvoice {

class TFormDati_Sdi : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDati_Sdi(const SummaryGrid& summary, QWidget* parent = nullptr);
  // Imports the files, adding their results; shows the "Risultati" page.
  void ImportFiles(const QStringList& paths);
  void SaveSettings();
  PortalImportOptions Options() const;
  bool imported() const { return imported_; }

  QTabWidget* Pages = nullptr;
  QTextEdit* Rich_Help = nullptr;
  QCheckBox* CheckBox_Aggiorna = nullptr;
  QCheckBox* CheckBox_Controlla = nullptr;
  QCheckBox* CheckBox_Incongruenze = nullptr;
  QButtonGroup* Group_Azione = nullptr;
  QLineEdit* Edit_Cartella = nullptr;
  QTableWidget* Grid = nullptr;
  QPlainTextEdit* Memo_Risultati = nullptr;

 protected:
  // A double click on the help page enlarges it in the help viewer, then reads it again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The help page "FormDati_Sdi01.rtf" read as rich text, made the page the enlarged help opens.
  void loadHelp();
  void fillGrid();
  void refresh();
  SummaryGrid grid_;
  QString helpFile_;  // the help page shown; empty when none was found
  bool imported_ = false;
};

}  // namespace einvoice
