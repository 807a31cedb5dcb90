#pragma once

class TPlugin;
class TRefOpcodes;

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
  // The parameter set on that same instance, for the editor to start from
  // and to share the instance through. An element in an audio queue gets
  // one when it is inserted; the streamer runs the slot's element outside
  // any queue, so the slot keeps one of its own. Null when it has none.
  virtual TRefOpcodes* EditorParameters() const = 0;
};
