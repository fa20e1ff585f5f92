#pragma once
// The information window's topics (rich-text files of the help folder "Help_p"), its zoom steps
// and the checks made before it opens.
#include <QString>

namespace setup {

struct InfoWindowRequest {
  QString caption;    // empty: "Informazioni"
  QString fileName;   // full path
  QString errorText;  // shown when the file is missing; empty: the file name + " non trovato"
  bool showLinks = false;
  bool showPrint = false;
  QString label2Text, label3Text;
};

// The two-character prefix of the product's information files.
QString ProductFilePrefix();
// The file of an information topic (3 phone support, 7 uninstalling, 8 USB key, 9 licence
// terms); empty for another topic.
QString InfoTopicFile(int topic);

// Opens the window; false, after the error box and without a window, when the file is missing.
bool ShowInfoWindow(const InfoWindowRequest& request);

// "Zoom -" goes down by 20 while above 40; "Zoom +" up by 20 without limit.
int ZoomOutStep(int zoom);
int ZoomInStep(int zoom);

}  // namespace setup
