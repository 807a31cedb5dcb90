#pragma once

class TPlugin;

// The engine element a slot's running plug-in shares its instance with:
// the handle a plug-in editor attaches to, so that what the editor changes
// reaches the plug-in the streamer runs. The effects window finds it on a
// slot's plug-in by a cast, like the streamer finds its side.
class IMontageEditedPlugin
{
public:
  virtual ~IMontageEditedPlugin() = default;
  // Null when the plug-in has no element (it then has no editor either).
  virtual TPlugin* EditorHandle() const = 0;
};
