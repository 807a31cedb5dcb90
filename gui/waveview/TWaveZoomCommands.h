/*
 * Declares the slots through which an audio-file pane is zoomed, scrolled and moved through its
 * view history. Apart from the two trigger slots, each takes the action registry, to which a
 * command hands its state and which answers whether the call is the execution. The trigger slots
 * have no argument and so no registry to ask. The private helpers take the wanted span, level or
 * factor as a plain number, or a direction for a single step.
 */
#pragma once

#include "gui/waveview/TWaveCommandFamily.h"

// The zoom, scrolling and view-history commands of an audio-file pane.
class TWaveZoomCommands : public TWaveCommandFamily
{
  Q_OBJECT
public:
  using TWaveCommandFamily::TWaveCommandFamily;

public slots:
  void _ActNavigateBackwards2(const TActionRegistry* ar);
  void _ActNavigateBackwards3(const TActionRegistry* ar);
  void _ActNavigateForwards2(const TActionRegistry* ar);
  void _ActNavigateForwards3(const TActionRegistry* ar);
  void _ActZoomInAudio(const TActionRegistry* ar);
  void _ActZoomInAudio2(const TActionRegistry* ar);
  void _ActZoomOutAudio(const TActionRegistry* ar);
  void _ActZoomOutAudio2(const TActionRegistry* ar);
  void _OneZoomInTrigger();
  void _OneZoomOutTrigger();
  void _ActZoomInAudio10(const TActionRegistry* ar);
  void _ActZoomOutAudio10(const TActionRegistry* ar);
  void _ActZoomForOverview(const TActionRegistry* ar);
  void _ZoomOutSelectionOrAll(const TActionRegistry* ar);
  void _ActZoomSelection(const TActionRegistry* ar);
  void _ActZoom1_1(const TActionRegistry* ar);
  void _ActZoomMicroscope(const TActionRegistry* ar);
  void _ActZoomCustom(const TActionRegistry* ar);
  void _ActZoom_20MS(const TActionRegistry* ar);
  void _ActZoom_100MS(const TActionRegistry* ar);
  void _ActZoom_500MS(const TActionRegistry* ar);
  void _ActZoom_2SEC(const TActionRegistry* ar);
  void _ActZoom_10SEC(const TActionRegistry* ar);
  void _ActZoom_30SEC(const TActionRegistry* ar);
  void _ActZoom_1MIN(const TActionRegistry* ar);
  void _ActZoom_4MIN(const TActionRegistry* ar);
  void _ActZoom_20MIN(const TActionRegistry* ar);
  void _ActZoomOptimizeVertical(const TActionRegistry* ar);
  void _ActZoomResetVertical(const TActionRegistry* ar);
  void _ActZoomInVertical(const TActionRegistry* ar);
  void _ActZoomOutVertical(const TActionRegistry* ar);
  void _ActZoom_6dB(const TActionRegistry* ar);
  void _ActZoom_12dB(const TActionRegistry* ar);
  void _ActZoom_24dB(const TActionRegistry* ar);
  void _ActZoom_48dB(const TActionRegistry* ar);
  void _ActZoom_96dB(const TActionRegistry* ar);
  void _ActScrollToStart(const TActionRegistry* ar);
  void _ActScrollToEnd(const TActionRegistry* ar);
  void _ActScrollToSelectionStart(const TActionRegistry* ar);
  void _ActScrollToSelectionEnd(const TActionRegistry* ar);
  void _ActScrollToCursor(const TActionRegistry* ar);

private:
  void ZoomToSpan(const TActionRegistry* ar, double milliseconds);
  void ZoomToLevel(const TActionRegistry* ar, double decibels);
  // Has no registry parameter, so whether the command may run has to be settled before this call.
  // The factor counts samples per screen point: 100 packs a hundred samples into each point, 0.25
  // spreads one sample over four points.
  void ZoomToFactor(double samplesPerPixel);
  void StepZoomCommand(const TActionRegistry* ar, bool in);
};
