#pragma once
// Services of the data exchange that the main window runs when it is first shown and
// activated: the import of the off-line stations' data and the pending conversion of the
// oldest bills of materials.

namespace exchange {

// The window of the data left by off-line stations; true when the user pressed "Importa".
// Not forced (showAlways false) it opens only when such data wait.
bool ImportOffLineData(bool showAlways);
// Converts the oldest bill-of-materials files left pending; true when done.
bool ConvertOldBillsOfMaterials();

}  // namespace exchange
