#pragma once
// TFormRiepExp, "Esporta: " + the summary's title: the parameters, the five source tables with
// their row tools, the field list of the target format ("Specifiche"), the summary of the positions, and
// the export, save and read buttons.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "summaries/summary_export.h"

namespace summaries {

class TFormRiepExp : public QDialog, public SummaryExportWindow {
 public:
  TFormRiepExp();
  void runFor(const SummaryScope& scope, const QList<SummaryDocumentRef>& documents, const QString& title) override;
  // Opening on the documents of the scope's kind (its parameters read from the files of its
  // series): the default layout (or the table export's settings), the file name, the pages.
  void prepare(const SummaryScope& scope, const QList<SummaryDocumentRef>& documents, const QString& title);
  // The layout as the window holds it, and its display.
  SummaryExportLayout& layout() { return layout_; }
  void showLayout();
  void readControls();
  void UpdateVisibility();
  void RefreshSummary();
  bool EsportaClick();
  void SalvaClick();
  void SalvaConNomeClick();
  void LeggiClick();
  void AzzeraClick();
  void ImportaClick();
  void RowToolClick(int tool);  // 0 "Cancella riga", 1 "Allinea", 2 "Tipo Dato", 3 by type
  // The row tools shown only while a row of a source table is current.
  void RefreshRowTools();
  // The third row tool captioned by the current row's type ("Arrotond.", "Trasf. Data", "Trasforma").
  void RefreshTypeTool();

  QTabWidget* Pagine;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QButtonGroup* RadioGroup1_Tp;
  QGroupBox* TipoRiga;
  QButtonGroup* RadioGroup3_Del;
  QGroupBox* Delimitatore;
  QButtonGroup* RadioGroup2_Qu;
  QGroupBox* Qualificatore;
  QButtonGroup* RadioGroup5_Nm;
  QGroupBox* Numerici;
  QButtonGroup* RadioGroup_Cat;
  QGroupBox* Categorie;
  QCheckBox* CheckBox2;  // "Esportare anche i nomi dei campi"
  QCheckBox* CheckBox1;  // "Utilizza sempre lo stesso nome file"
  QCheckBox* CheckBox_ExpStd;
  std::array<QTableWidget*, kExportTables> Tabelle{};
  std::array<QCheckBox*, kExportTables> Nascondi{};         // " Nascondi" beside each table
  std::array<QGroupBox*, kExportTables> CopieSpecifiche{};  // " Specifiche "
  std::array<QTableWidget*, kExportTables> CopiaSpecifiche{};
  QCheckBox* AncheAltreSchede;  // "Visualizza anche nelle altre schede"
  QTableWidget* Specifiche;
  QTableWidget* Riepilogo;
  QCheckBox* ImportaFile;  // "Importa file specifiche"
  QGroupBox* FileSpecifiche;
  QPlainTextEdit* TestoSpecifiche;
  QButtonGroup* RadioGroup1_ImpCol;
  QButtonGroup* RadioGroup2sp;
  QButtonGroup* RadioGroup3sp;
  std::array<QPushButton*, 4> StrumentiRiga{};
  QPushButton* Esporta;
  QLabel* FileLayout;

 private:
  void fillTable(QTableWidget* grid, const QList<QStringList>& rows);
  void readTable(QTableWidget* grid, QList<QStringList>& rows);
  int currentTable() const;
  storage::PArchivio partyArchive() const;
  QStringList fieldNames(int table) const;
  // The kind of the documents and what the export takes from its parameters.
  ExportRunValues kind_;
  QStringList questionLabels_;
  QList<SummaryDocumentRef> documents_;
  SummaryExportLayout layout_;
  QString title_;
  QString currentFile_;
  bool filling_ = false;
  bool autoWidths_ = true;
};

void InstallSummaryExportForm();

}  // namespace summaries
