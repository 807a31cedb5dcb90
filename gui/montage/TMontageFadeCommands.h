#pragma once

#include "gui/montage/TMontageCommandFamily.h"

#include <QtGlobal>

class TEnvelope;

// The montage view's commands on the fades, envelopes and cue point of a
// clip: the fourteen fade shapes, default fades, fade times and automatic
// fade changes, the envelope point commands, the ribbon's fade pages and the
// placement of the CD cue point. Most of them hand their name to the clip
// fade executor (ClipFadeCommandRunner.h); this family decides their states.
class TMontageFadeCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

  // The shape command code of a fade's shape field (1210... fade-in,
  // 1220... fade-out).
  static int ShapeCode(qint32 shapeField, bool fadeOut);
  // The code of the clip's fade on that side, or 0 when it has none.
  static int FadeShapeCode(const TClip& clip, bool fadeOut);

public slots:
  void _ActClipFadeInLinear(const TActionRegistry* registry);
  void _ActClipFadeInSinus(const TActionRegistry* registry);
  void _ActClipFadeInSqRoot(const TActionRegistry* registry);
  void _ActClipFadeInSinusoid(const TActionRegistry* registry);
  void _ActClipFadeInLog(const TActionRegistry* registry);
  void _ActClipFadeInExp(const TActionRegistry* registry);
  void _ActClipFadeInExpPlus(const TActionRegistry* registry);
  void _ActClipFadeOutLinear(const TActionRegistry* registry);
  void _ActClipFadeOutSinus(const TActionRegistry* registry);
  void _ActClipFadeOutSqRoot(const TActionRegistry* registry);
  void _ActClipFadeOutSinusoid(const TActionRegistry* registry);
  void _ActClipFadeOutLog(const TActionRegistry* registry);
  void _ActClipFadeOutExp(const TActionRegistry* registry);
  void _ActClipFadeOutExpPlus(const TActionRegistry* registry);
  void _ActApplyDefaultFadeIn(const TActionRegistry* registry);
  void _ActApplyDefaultFadeOut(const TActionRegistry* registry);
  void _ActRemoveFadeIn(const TActionRegistry* registry);
  void _ActRemoveFadeOut(const TActionRegistry* registry);
  void _ActSetFadeInTime(const TActionRegistry* registry);
  void _ActSetFadeOutTime(const TActionRegistry* registry);
  void _ActEditFadeIn(const TActionRegistry* registry);
  void _ActEditFadeOut(const TActionRegistry* registry);
  void _ActAutoFadeInChanges(const TActionRegistry* registry);
  void _ActAutoFadeOutChanges(const TActionRegistry* registry);
  void _ActEnvDeleteSelPoints(const TActionRegistry* registry);
  void _ActEnvResetSelectedPoints(const TActionRegistry* registry);
  void _ActEnvDeselectAllPoints(const TActionRegistry* registry);
  void _ActEnvResetAll(const TActionRegistry* registry);
  void _ActEnvSustain0(const TActionRegistry* registry);
  void _ActEnvNewPoint(const TActionRegistry* registry);
  void _ActEnvDeletePoint(const TActionRegistry* registry);
  void _ActEnvResetPoint(const TActionRegistry* registry);
  void _ActCuePointAtCursor(const TActionRegistry* registry);
  void _ActCuePointAtPreGap(const TActionRegistry* registry);
  void _ActCuePointFadeIn(const TActionRegistry* registry);
  void _ActCuePointFadeOut(const TActionRegistry* registry);
  void _ActCustomEndCuePoint(const TActionRegistry* registry);

private:
  void Shape(const TActionRegistry* registry, int code);
  // A command that hands its name to the executor, enabled when enabled holds.
  void Executor(const TActionRegistry* registry, bool enabled);
  TEnvelope* SelectedEnvelope() const;
  void EditFade(const TActionRegistry* registry, bool fadeOut);
  void AutoFade(const TActionRegistry* registry, bool fadeOut);
  void FollowFade(const TActionRegistry* registry, bool fadeOut);
  void PlaceCue(const TActionRegistry* registry, qint64 offset, int mode);
};
