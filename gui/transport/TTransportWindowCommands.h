#pragma once

#include <QObject>
#include <QPointer>

class TActionRegistry;
class TTransportBar;

// The main window's transport commands: play, stop, the guided play
// commands, loop, navigation, the roll and skip toggles, the playback range
// and anchor choices and the lead sequences. They act on the main window's
// transport bar, which maps them in the main window's registry. Main thread.
class TTransportWindowCommands : public QObject
{
  Q_OBJECT
public:
  TTransportWindowCommands(TTransportBar& bar, TActionRegistry& registry);

public slots:
  void _ActStartPlayback(const TActionRegistry* r);
  void _ActTogglePlayback(const TActionRegistry* r);
  void _ActStopPlayback(const TActionRegistry* r);
  void _ActRecordButton(const TActionRegistry* r);
  void _ActGlobalPlayStart(const TActionRegistry* r = nullptr);
  void _ActGlobalPlay(int playRangeOptions);
  void _ActGlobalPlayStop(const TActionRegistry* r = nullptr);
  void _ActStop(const TActionRegistry* r);
  void _ActPlayRange(const TActionRegistry* r);
  void _ActPlayRange2(const TActionRegistry* r) { _ActPlayRange(r); }
  void _ActPlayFrom(const TActionRegistry* r);
  void _ActPlayFromAnchor(const TActionRegistry* r) { _ActPlayFrom(r); }
  void _ActPlayTo(const TActionRegistry* r);
  void _ActPlayTillAnchor(const TActionRegistry* r) { _ActPlayTo(r); }
  void _ActLoopPlayback(const TActionRegistry* r);
  void _ActLoop(const TActionRegistry* r);
  void _ActPrevAnchor(const TActionRegistry* r);
  void _ActNextAnchor(const TActionRegistry* r);
  void _ActTogglePreRoll(const TActionRegistry* r);
  void _ActTogglePostRoll(const TActionRegistry* r);
  void _ActToggleTransportExtension(const TActionRegistry* r);
  void _ActTranspRangeSel(const TActionRegistry* r) { SelectRange(r, 2); }
  void _ActTranspRangeMarkers(const TActionRegistry* r) { SelectRange(r, 4); }
  void _ActTranspRangeClip(const TActionRegistry* r) { SelectRange(r, 8); }
  void _ActTranspRangeXFade(const TActionRegistry* r) { SelectRange(r, 16); }
  void _ActTranspRangeFadeIn(const TActionRegistry* r) { SelectRange(r, 32); }
  void _ActTranspRangeFadeOut(const TActionRegistry* r) { SelectRange(r, 64); }
  void _ActTranspAnchCursor(const TActionRegistry* r) { SelectAnchor(r, 0); }
  void _ActTranspAnchBof(const TActionRegistry* r) { SelectAnchor(r, 1); }
  void _ActTranspAnchEnvPoint(const TActionRegistry* r) { SelectAnchor(r, 2); }
  void _ActTranspAnchSelStart(const TActionRegistry* r) { SelectAnchor(r, 4); }
  void _ActTranspAnchSelEnd(const TActionRegistry* r) { SelectAnchor(r, 8); }
  void _ActTranspAnchAnyMarker(const TActionRegistry* r) { SelectAnchor(r, 16); }
  void _ActTranspAnchRegionStart(const TActionRegistry* r) { SelectAnchor(r, 32); }
  void _ActTranspAnchRegionEnd(const TActionRegistry* r) { SelectAnchor(r, 64); }
  void _ActTranspAnchClipStart(const TActionRegistry* r) { SelectAnchor(r, 128); }
  void _ActTranspAnchClipEnd(const TActionRegistry* r) { SelectAnchor(r, 256); }
  void _ActAutoSelectRange(const TActionRegistry* r);
  void _ActAutoSelectAnchor(const TActionRegistry* r);
  void _ActMoveCursorBack(const TActionRegistry* r);
  void _ActSkipMode(const TActionRegistry* r);
  // What the views draw of the transport; the active document's views repaint.
  void _ActShowPlaybackRange(const TActionRegistry* r);
  void _ActShowPlaybackAnchor(const TActionRegistry* r);
  void _ActShowPlaybackRollTimes(const TActionRegistry* r);
  // "ActApplyTransportPreset>...": the bar loads the preset file the
  // command carries, relative to the transport preset folder.
  void _ActApplyTransportPreset(const TActionRegistry* r);
  void _ActStartLeadSequence(const TActionRegistry* r);
  void _ActResumeLeadSequence(const TActionRegistry* r);

private:
  void ConnectPlaybackEngine();
  void RefreshStop();
  void SelectRange(const TActionRegistry* r, int kind);
  void SelectAnchor(const TActionRegistry* r, int kind);
  void ToggleViewFlag(const TActionRegistry* r, bool& flag, const char* key);

  TTransportBar& m_bar;
  QPointer<TActionRegistry> m_registry;
  // Compared, never followed: the engine connected to, so a new one is too.
  const void* m_connectedEngine = nullptr;
};
