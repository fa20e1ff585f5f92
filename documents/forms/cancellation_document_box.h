#pragma once
// The top of the invoice and DdT cancellation windows: the red title, the series, the year and
// the number of the document, with its party and its posted state below.
#include <functional>

#include "core/forms/widget_classes.h"
#include "documents/maintenance_windows.h"

class QDialog;

namespace documents {

struct CancellationDocumentBox {
  QLabel* title = nullptr;      // Label4
  QGroupBox* series = nullptr;  // RadioGroup1
  QSpinBox* year = nullptr;     // SpinEdit5
  QSpinBox* number = nullptr;   // SpinEdit4
  QLabel* party = nullptr;      // Label17
  QLabel* state = nullptr;      // Label1: "Documento già SCARICATO"
  QGridLayout* grid = nullptr;  // the year and number rows, column 2 free beside the number
};

// Captions the window and adds the controls to the layout, the year of the editing session
// proposed; `refresh` runs on every change of series, year or number.
CancellationDocumentBox AddCancellationDocumentBox(QDialog& form, QVBoxLayout& main, int kind,
                                                   const std::function<void()>& refresh);
// The request's series, year and number with preset; else the last number of the default series.
void PresetCancellationDocument(CancellationDocumentBox& box, const CancellationDialogRequest& request);

// The buttons at the bottom: the deletion, the postings only, "Help" (the page of the kind) and
// "Annulla" (closes).
struct CancellationButtons {
  QPushButton* deletion = nullptr;      // BitBtn1 / BitBtn1_Canc
  QPushButton* postingsOnly = nullptr;  // BitBtn6 "Cancella solo gli aggiornamenti"
  QPushButton* help = nullptr;
  QPushButton* cancel = nullptr;  // BitBtn2
};
CancellationButtons AddCancellationButtons(QDialog& form, QVBoxLayout& main, const QString& deletionCaption, int kind,
                                           bool invoice);

}  // namespace documents
