#pragma once
// The maker's web pages that the Help commands, the about box and the information window open (the
// "@Web:" arguments of the command table), as this installation has them. The program publishes
// none: each starts empty, and what would open an empty page is not shown, so no command leads to
// an address that is not there.
#include <QString>

#include "core/state.h"

namespace core {

struct WebPagesState {
  QString UpdatesDownload;           // "aggiornamenti": where "Aggiornamenti online" takes the update
  QString VideoCourses;              // "videocorsi": "Video Corsi su YouTube"
  QString RemoteAssistanceDownload;  // "teleassistenza": "Scarica software per Teleassistenza"
  QString MakerSite;                 // "sito": the about box's link to the maker's site
  QString InformationMail;           // the about box's "Scrivi e-mail" address
};
WebPagesState& WebPages();

// The page of an "@Web:" name, trimmed; empty when the installation has none or the name is unknown.
QString WebPageAddress(const QString& name);

}  // namespace core
