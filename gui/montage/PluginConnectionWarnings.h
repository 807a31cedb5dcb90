#pragma once

// The warning a user gets when a plug-in of a montage's effect chain cannot
// process the channels its chain gives it: the stream bypasses it and says
// so once.

#include <QString>

QString PluginConnectionWarning(const QString& pluginName, int channels);

// From now on every such refusal of a montage stream is shown as a warning
// on the main thread; until the follow ends.
void FollowPluginConnectionRefusals();
void EndFollowingPluginConnectionRefusals();
