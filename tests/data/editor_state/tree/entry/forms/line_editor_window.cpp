// Editor state check fixture: the editor's own window reads the document on screen.
#include "entry/forms/line_editor_window.h"

void ShowTotals() { ShowTotal(documents::DocHeader().TOT_FATTURA); }
