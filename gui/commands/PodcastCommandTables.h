#pragma once

#include "gui/appkit/TAction.h"

#include <QList>

class TActionRegistry;

// The podcast editor's commands: episode editing (new, duplicate, delete,
// cut, copy, paste, moves), publishing (update or upload all or the
// selected item, the published podcast, the feed's XML, the FTP settings),
// cloning, and the global podcast options. The podcast view serves them
// (context kContextPodcastEditor) but for the options, which the main
// window serves. Ends with a null key.
extern const TAction::TSeed kPodcastCommandSeeds[];

// The commands the podcast view serves, whose state follows the row
// current in its list.
const QList<QByteArray>& PodcastViewCommandKeys();
