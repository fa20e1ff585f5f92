/*
 * Gives tests the steps that answer a list window's dialogs, and a way to capture what it prints.
 * Each step checks the type of the window it is handed: for another type it returns false and
 * presses nothing, otherwise it sends its keys to the focus and returns true. The sort and phrase
 * steps need those dialogs installed, which RealSortAndPhraseWindows does.
 */
#include "support/list_window_steps.h"

#include <QAbstractItemModel>
#include <QComboBox>

#include "core/forms/grid_sort_form.h"
#include "core/forms/named_file_form.h"
#include "core/forms/small_chooser_forms.h"
#include "core/grid_sort.h"
#include "core/small_choosers.h"
#include "printing/table_print_run.h"
#include "support/search_box_keys.h"

namespace testing_support {

RealSortAndPhraseWindows::RealSortAndPhraseWindows() {
  core::InstallGridSortForm();
  core::InstallSmallChooserForms();
}

// Clears the dialogs instead of putting back earlier ones, so with two nested objects the end of
// the inner one leaves the outer without them.
RealSortAndPhraseWindows::~RealSortAndPhraseWindows() {
  core::InstallGridSortDialog(nullptr);
  core::InstallSmallChooserDialogs(nullptr);
}

ModalScript::Step ConfirmSortWindow(QString* column) {
  return [column](QWidget* w) {
    auto* sort = dynamic_cast<core::TFormTabOrd*>(w);
    if (sort == nullptr) return false;
    // Read before Invio is sent, while the window still shows its proposal. The pointer is held by
    // the step and must outlive it.
    if (column != nullptr) *column = sort->ComboBox1->currentText();
    PressWhereTheFocusIs(Qt::Key_Return);
    return true;
  };
}

ModalScript::Step AcceptProposedFileName() {
  return [](QWidget* w) {
    if (dynamic_cast<core::TFormScNfil*>(w) == nullptr) return false;
    PressWhereTheFocusIs(Qt::Key_Return);
    return true;
  };
}

ModalScript::Step TypeFileName(const QString& name) {
  return [name](QWidget* w) {
    if (dynamic_cast<core::TFormScNfil*>(w) == nullptr) return false;
    TypeWhereTheFocusIs(name);
    PressWhereTheFocusIs(Qt::Key_Return);
    return true;
  };
}

ModalScript::Step AnswerPhrase(const QString& phrase) {
  return [phrase](QWidget* w) {
    if (dynamic_cast<core::TFormLeggiStr*>(w) == nullptr) return false;
    TypeWhereTheFocusIs(phrase);
    PressWhereTheFocusIs(Qt::Key_Return);
    return true;
  };
}

QList<QStringList> PrintedRows(const std::function<void()>& print, const QList<int>& columns, QStringList* notes) {
  QList<QStringList> printed;
  printing::InstallGridPrintWindow(
      [&](const QAbstractItemModel& grid, printing::GridPrintRequest& r, printing::TablePrintWindowValues& window) {
        if (notes != nullptr) *notes = window.notesLines;
        QList<int> shown = columns;
        if (shown.isEmpty())
          for (int c = 0; c < grid.columnCount(); ++c) shown << c;
        // lastRow is included: 2 gives the titles and two rows, or fewer if the grid ends sooner.
        for (int row = 0; row <= r.lastRow && row < grid.rowCount(); ++row) {
          QStringList cells;
          for (int c : shown) cells << grid.index(row, c).data().toString();
          printed << cells;
        }
      });
  print();
  // The installed function refers to locals of this call, so it must be removed before returning.
  printing::InstallGridPrintWindow({});
  return printed;
}

}  // namespace testing_support
