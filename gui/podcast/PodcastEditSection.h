#pragma once

#include "gui/ribbon/RibbonSectionBuilders.h"

// The ribbon's Edit section of a podcast ("EditPodcast"): the panels
// "Episode" (new, duplicate, delete, the clipboard, the moves), "FTP"
// (update or upload all or the selected item, the FTP settings) and
// "Podcast" (the published podcast, the feed's XML, the global options,
// the clone).
// Shown while a podcast is the active document.
TRibbonSectionConfigure BuildPodcastEditSection(TRibbonControl& ribbon);
