#pragma once

#include "gui/montage/TMontageCommandFamily.h"

#include "model/audio/AudioTypes.h"

// The montage view's commands that move the edit cursor, scroll, zoom the
// time and level axes and the tracks, focus tracks, show clips and fades,
// switch the grid and step through the view's own history.
class TMontageNavigationCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

  // The zoom of a preset: the duration's frames across the width.
  static double PresetZoom(double seconds, int rate, int width);
  // The view shows the range widened by percent of its length on each side.
  void ShowRange(TFrameRange range, int percent);
  // Samples per pixel, about the cursor when it is visible, else the middle.
  void SetZoom(double samplesPerPixel);

public slots:
  void _ActMoveCursorToStart(const TActionRegistry* registry);
  void _ActMoveCursorToEnd(const TActionRegistry* registry);
  void _ActMoveCursorLeftBigStep(const TActionRegistry* registry);
  void _ActMoveCursorLeftBigStep2(const TActionRegistry* registry);
  void _ActMoveCursorRightBigStep(const TActionRegistry* registry);
  void _ActMoveCursorRightBigStep2(const TActionRegistry* registry);
  void _ActMoveCursorLeftOnePoint(const TActionRegistry* registry);
  void _ActMoveCursorRightOnePoint(const TActionRegistry* registry);
  void _ActMoveCursorToStartSel(const TActionRegistry* registry);
  void _ActMoveCursorToEndSel(const TActionRegistry* registry);
  void _ActMoveCursorToPrevMarker(const TActionRegistry* registry);
  void _ActMoveCursorToNextMarker(const TActionRegistry* registry);
  void _ActMoveCursorToPrevRegionEdge(const TActionRegistry* registry);
  void _ActMoveCursorToNextRegionEdge(const TActionRegistry* registry);
  void _ActMoveCursorToPrevClip(const TActionRegistry* registry);
  void _ActMoveCursorToNextClip(const TActionRegistry* registry);
  // The position and the zoom typed in their dialogs.
  void _ActMoveCursorCustom(const TActionRegistry* registry);
  void _ActZoomCustom(const TActionRegistry* registry);
  // Arms or disarms the one-shot rubber-band zoom of the track area.
  void _ActMontageToolZoom(const TActionRegistry* registry);
  void _ActScrollToStart(const TActionRegistry* registry);
  void _ActScrollToEnd(const TActionRegistry* registry);
  void _ActScrollToSelectionStart(const TActionRegistry* registry);
  void _ActScrollToSelectionEnd(const TActionRegistry* registry);
  void _ActScrollToCursor(const TActionRegistry* registry);
  void _ActZoomForOverview(const TActionRegistry* registry);
  void _ActZoom1_1(const TActionRegistry* registry);
  void _ActZoomMicroscope(const TActionRegistry* registry);
  void _ActZoomSelection(const TActionRegistry* registry);
  // The range indicator's click: the selected range, else the target clip
  // when a clip has the focus, else the whole montage.
  void _ZoomOutSelectionOrAll(const TActionRegistry* registry);
  // The zoom indicator's click: the montage zoom menu at the mouse.
  void _MontageZoomMenu();
  void _ActZoom_20MS(const TActionRegistry* registry);
  void _ActZoom_100MS(const TActionRegistry* registry);
  void _ActZoom_500MS(const TActionRegistry* registry);
  void _ActZoom_2SEC(const TActionRegistry* registry);
  void _ActZoom_10SEC(const TActionRegistry* registry);
  void _ActZoom_30SEC(const TActionRegistry* registry);
  void _ActZoom_1MIN(const TActionRegistry* registry);
  void _ActZoom_4MIN(const TActionRegistry* registry);
  void _ActZoom_20MIN(const TActionRegistry* registry);
  void _ActZoomInAudio(const TActionRegistry* registry);
  void _ActZoomInAudio2(const TActionRegistry* registry);
  void _ActZoomOutAudio(const TActionRegistry* registry);
  void _ActZoomOutAudio2(const TActionRegistry* registry);
  void _ActZoomInAudio10(const TActionRegistry* registry);
  void _ActZoomOutAudio10(const TActionRegistry* registry);
  void _ActZoom_6dB(const TActionRegistry* registry);
  void _ActZoom_12dB(const TActionRegistry* registry);
  void _ActZoom_24dB(const TActionRegistry* registry);
  void _ActZoom_48dB(const TActionRegistry* registry);
  void _ActZoom_96dB(const TActionRegistry* registry);
  void _ActZoomResetVertical(const TActionRegistry* registry);
  void _ActZoomInVertical(const TActionRegistry* registry);
  void _ActZoomOutVertical(const TActionRegistry* registry);
  void _ActShowLessTracks(const TActionRegistry* registry);
  void _ActShowMoreTracks(const TActionRegistry* registry);
  void _ActFocusOnNextTrack(const TActionRegistry* registry);
  void _ActFocusOnPrevTrack(const TActionRegistry* registry);
  void _ActZoomClip(const TActionRegistry* registry);
  void _ActZoomClipSelection(const TActionRegistry* registry);
  void _ActZoomEnvelope(const TActionRegistry* registry);
  void _ActZoomClipFadeIn(const TActionRegistry* registry);
  void _ActZoomClipFadeOut(const TActionRegistry* registry);
  void _ActMonShowGrid(const TActionRegistry* registry);
  void _ActNavigateBackwards(const TActionRegistry* registry);
  void _ActNavigateBackwards2(const TActionRegistry* registry);
  void _ActNavigateBackwards3(const TActionRegistry* registry);
  void _ActNavigateForwards(const TActionRegistry* registry);
  void _ActNavigateForwards2(const TActionRegistry* registry);
  void _ActNavigateForwards3(const TActionRegistry* registry);

private:
  bool IsVisible(frame_t position) const;
  // The cursor to the position (a user's move) and into view, centred.
  void MoveCursorTo(frame_t position, bool centre = true);
  void MoveCursorByPixels(int pixels);
  int BigStep() const;
  void ToMarker(const TActionRegistry* registry, bool next, qint32 types);
  void Preset(const TActionRegistry* registry, double seconds);
  void VerticalPreset(const TActionRegistry* registry, double dB);
  // Only the clip's track, the time axis fitting the clip.
  void ZoomToClip(const TClip& clip);
  void ZoomFade(const TActionRegistry* registry, bool fadeOut);
  void Navigate(const TActionRegistry* registry, bool forwards);
};
