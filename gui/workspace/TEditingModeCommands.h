#pragma once

#include <QObject>
#include <QPointer>

class TActionRegistry;

// The main window's commands of the editing modes that the audio-file and
// montage editors share: scrolling during playback, the magnets, snapping
// to zero crossings and to the user's magnets, the pending insert action,
// the modifier keys a remote control holds down, the parameter under the
// mouse and starting a rendering. Their values are EditingModes(). Main
// thread.
class TEditingModeCommands : public QObject
{
  Q_OBJECT
public:
  // Serves its commands in the registry while it exists.
  explicit TEditingModeCommands(TActionRegistry& registry, QObject* parent = nullptr);

  // "ActImmobileView", "ActViewFollowsCursor", "ActScrollAudioAlways".
  void UpdateScrollModeCommands();
  // Checked while the mask holds one of the bits; executing flips the bits,
  // refreshes the six magnet commands and shows the new state.
  void ToggleMagnet(const TActionRegistry* r, int bits);

public slots:
  void _ActImmobileView(const TActionRegistry* r);
  void _ActViewFollowsCursor(const TActionRegistry* r);
  void _ActScrollAudioAlways(const TActionRegistry* r);
  void _ActMagnetizeStart(const TActionRegistry* r);
  void _ActMagnetizeEnd(const TActionRegistry* r);
  void _ActMagnetizeTime(const TActionRegistry* r);
  void _ActMagnetizeMarkers(const TActionRegistry* r);
  void _ActMagnetizeSelectionEdges(const TActionRegistry* r);
  void _ActMagnetizeCursor(const TActionRegistry* r);
  void _ActSnapToZeroCrossing(const TActionRegistry* r);
  void _ActSnapToUserMagnets(const TActionRegistry* r);
  void _ActCancelDefaultInsertAction(const TActionRegistry* r);
  // A remote-control button pressed (true) or released (false).
  void _ActSimulShift(bool pressed);
  void _ActSimulAlt(bool pressed);
  void _ActSimulControl(bool pressed);
  void _ActSimulMeta(bool pressed);
  void _ActLockParamAtMouse(const TActionRegistry* r);
  void _ActStartRender(const TActionRegistry* r);

private:
  // The scroll mode of the kind of the active view: an audio file's, else
  // the montages'.
  static int& ScrollModeInUse();
  void ToggleOption(const TActionRegistry* r, bool& value, const char* key);

  QPointer<TActionRegistry> m_registry;
};
