#pragma once
// TFormSc_Cat ("Seleziona": the category list and what to sum) and TFormRpCatM (the table of
// the category summary with its tools).
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "summaries/category_summary.h"
#include "summaries/forms/summary_grid_tools.h"

namespace core {
class TextRowsModel;
}

namespace summaries {

class TFormSc_Cat : public QDialog {
 public:
  TFormSc_Cat();
  // The dialog made ready for the lists and the kept choices (not shown).
  void prepare(const QList<int>& lists, const CategoryChoiceState& state);
  // The choices of the confirmed dialog.
  void store(CategoryChoiceState& state) const;

  QGroupBox* Categoria;  // " Categoria da riepilogare "
  QButtonGroup* Liste;
  QGroupBox* Riepilogo;  // " Riepilogo ... "
  QButtonGroup* Tipo;
  QCheckBox* Margine;  // "Tabella con Margine differenziato"
  QPushButton* OK;
  QPushButton* Annulla;

 private:
  QVBoxLayout* lists_;
  QList<int> shown_;
};

class TFormRpCatM : public QDialog {
 public:
  TFormRpCatM();
  void prepare(CategoryTable& table, const QString& caption);
  void OrdinaClick();
  void StampaClick();
  void TrovaClick(bool ask);

  QTableView* JvSg;        // over the table's rows
  SummaryGridTools Tools;  // "Ordina", find, find next, "Stampa", "Chiudi"
  QToolButton* Larghezza;

 protected:
  // The window keeps its size and place from one table to the next.
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  core::LoadedWindowPosition position_;
  bool positionLoaded_ = false;
  // The columns sized to a sample of the rows and the totals under them, the titles counted or
  // not ("<->" switches), once a fill: a resize measures nothing.
  void fitColumns();
  CategoryTable* table_ = nullptr;
  core::TextRowsModel* rows_ = nullptr;
  bool titlesCount_ = true;
};

void InstallCategorySummaryForms();

}  // namespace summaries
