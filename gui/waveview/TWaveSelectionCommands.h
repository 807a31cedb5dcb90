/*
 * Declares the slots that cursor and selection actions trigger on an audio-file pane, and the
 * private helpers for work that several such commands have in common. Every slot takes the action
 * registry as its single argument, so a slot has no room for a distance, direction or target of
 * its own. The helpers take those as extra parameters. The class adds no data members.
 */
#pragma once

#include "gui/waveview/TWaveCommandFamily.h"

// The cursor and selection commands of an audio-file pane: moving the cursor by points,
// steps, markers and region edges, and making, extending and reshaping the selection.
class TWaveSelectionCommands : public TWaveCommandFamily
{
  Q_OBJECT
public:
  using TWaveCommandFamily::TWaveCommandFamily;

public slots:
  // Qt's meta-object records these slots by name and signature. A lookup by string still compiles
  // after a rename and then fails at run time, so change both sides together.
  void _ActMoveCursorToStart(const TActionRegistry* ar);
  void _ActMoveCursorToEnd(const TActionRegistry* ar);
  void _ActMoveCursorLeftOnePoint(const TActionRegistry* ar);
  void _ActMoveCursorRightOnePoint(const TActionRegistry* ar);
  void _ActMoveCursorLeftBigStep(const TActionRegistry* ar);
  void _ActMoveCursorLeftBigStep2(const TActionRegistry* ar);
  void _ActMoveCursorRightBigStep(const TActionRegistry* ar);
  void _ActMoveCursorRightBigStep2(const TActionRegistry* ar);
  void _ActMoveCursorToStartSel(const TActionRegistry* ar);
  void _ActMoveCursorToEndSel(const TActionRegistry* ar);
  void _ActMoveCursorToPrevMarker(const TActionRegistry* ar);
  void _ActMoveCursorToNextMarker(const TActionRegistry* ar);
  void _ActMoveCursorToPrevRegionEdge(const TActionRegistry* ar);
  void _ActMoveCursorToNextRegionEdge(const TActionRegistry* ar);
  void _ActMoveCursorCustom(const TActionRegistry* ar);
  void _ActSnapCursor(const TActionRegistry* ar);
  void _ActToggleCursorChannel(const TActionRegistry* ar);
  void _ActSelectAllWave(const TActionRegistry* ar);
  void _ActToggleWaveSelection(const TActionRegistry* ar);
  void _ActSelectWaveFromCursorTillStart(const TActionRegistry* ar);
  void _ActSelectWaveFromCursorTillEnd(const TActionRegistry* ar);
  void _ActSelectWaveFromCursorTillPrevEdge(const TActionRegistry* ar);
  void _ActSelectWaveFromCursorTillNextEdge(const TActionRegistry* ar);
  void _ActSelectWaveExtendTillStart(const TActionRegistry* ar);
  void _ActSelectWaveExtendTillEnd(const TActionRegistry* ar);
  void _ActSelectWaveExtendTillPrevEdge(const TActionRegistry* ar);
  void _ActSelectWaveExtendTillNextEdge(const TActionRegistry* ar);
  void _ActSelectWaveExtendTillCursor(const TActionRegistry* ar);
  void _ActDoubleWaveSelection(const TActionRegistry* ar);
  void _ActHalveWaveSelection(const TActionRegistry* ar);
  void _ActSelectAllWaveChannels(const TActionRegistry* ar);
  void _ActSelectLeftChannelOnly(const TActionRegistry* ar);
  void _ActSelectRightChannelOnly(const TActionRegistry* ar);
  void _ActSelectWaveLoopRegion(const TActionRegistry* ar);
  void _ActSelectWaveMuteRegion(const TActionRegistry* ar);
  void _ActSelectWaveGenericRegion(const TActionRegistry* ar);
  void _ActSelectionStartAtPlayback(const TActionRegistry* ar);
  void _ActSelectionEndAtPlayback(const TActionRegistry* ar);

private:
  // Names the place an extension reaches, so that one helper can serve several extend commands.
  enum EExtendTarget
  {
    kExtendToStart,
    kExtendToEnd,
    kExtendToPreviousEdge,
    kExtendToNextEdge
  };
  // The signed count leaves room for both directions in one parameter.
  void MoveCursorCommand(const TActionRegistry* ar, int pixels);
  // Direction is a separate flag here because the mask is taken up by the marker types.
  void GotoMarkerCommand(const TActionRegistry* ar, bool forward, qint32 typeMask);
  void ExtendSelectionCommand(const TActionRegistry* ar, EExtendTarget target);
  // The text is passed by pointer, so a caller can pass null for none.
  void SelectChannelsCommand(const TActionRegistry* ar, quint64 channels, bool enabled, const QString* text);
  void SelectRegionCommand(const TActionRegistry* ar, int kind);
};
