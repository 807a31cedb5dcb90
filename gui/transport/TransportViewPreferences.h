#pragma once

#include "gui/waveview/WaveViewPreferences.h"

// The audio-file view's preferences with what the transport settings say
// the views draw of the transport (the playback range, the anchor and the
// roll times); the other preferences keep their defaults until the
// preferences exist. Main thread.
class TTransportViewPreferences : public IWaveViewPreferencesHook
{
public:
  TWaveViewPreferences GetPreferences() const override;
};
