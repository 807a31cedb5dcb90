#pragma once

// What the recorder answers audio-file documents: the file it records now,
// which no document may open meanwhile. Installed from framework/shell/wiring.

#include "model/document/WaveDocumentHooks.h"

class TWaveRecordingAnswer final : public IWaveRecordingHook
{
public:
  TFileName GetCurrentRecordingFile() const override;
};
