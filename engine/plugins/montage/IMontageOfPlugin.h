#pragma once

// What the plug-in host of a montage's effect chain needs of the montage it
// plays in: the rate its plug-in runs at. The montage answers it; the host
// holds it as long as the montage keeps the host.
class IMontageOfPlugin
{
public:
  virtual ~IMontageOfPlugin() = default;
  virtual int MontageSampleRate() const = 0;
};
