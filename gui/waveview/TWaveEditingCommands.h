/*
 * Declares a set of Qt slots that share one signature: each takes the action registry pointer and
 * returns nothing, so a slot cannot report failure to its caller. The private command helpers take
 * the same pointer plus the values that tell sibling commands apart, such as a mode, a shape or a
 * direction. The class declares no data of its own and inherits its constructors, so state shared
 * between commands has to come from the base class or from outside. Q_OBJECT makes moc process the
 * header, which the slots need.
 */
#pragma once

#include "gui/waveview/TWaveCommandFamily.h"

// The editing commands of an audio-file pane: clipboard and paste, range edits, fades and
// the change history.
class TWaveEditingCommands : public TWaveCommandFamily
{
  Q_OBJECT
public:
  using TWaveCommandFamily::TWaveCommandFamily;

public slots:
  void _ActCutWave(const TActionRegistry* ar);
  void _ActCopyWave(const TActionRegistry* ar);
  void _ActPasteWave(const TActionRegistry* ar);
  void _ActPasteOverwrite(const TActionRegistry* ar);
  void _ActPasteAppend(const TActionRegistry* ar);
  void _ActPastePrepend(const TActionRegistry* ar);
  void _ActPasteMultipleCopies(const TActionRegistry* ar);
  void _ActPasteMix(const TActionRegistry* ar);
  void _ActXFade(const TActionRegistry* ar);
  void _ActXFadeLinear(const TActionRegistry* ar);
  void _ActXFadeSinus(const TActionRegistry* ar);
  void _ActXFadeSquareRoot(const TActionRegistry* ar);
  void _ActRemoveWaveRange(const TActionRegistry* ar);
  void _ActTrimWave(const TActionRegistry* ar);
  void _ActFastMute(const TActionRegistry* ar);
  void _ActSwapChannels(const TActionRegistry* ar);
  void _ActInsertWaveAtStart(const TActionRegistry* ar);
  void _ActInsertWaveAtEnd(const TActionRegistry* ar);
  void _ActInsertWaveAtCursor(const TActionRegistry* ar);
  void _ActEasyFade(const TActionRegistry* ar);
  void _ActFadeIn(const TActionRegistry* ar);
  void _ActFadeInLinear(const TActionRegistry* ar);
  void _ActFadeInSinus(const TActionRegistry* ar);
  void _ActFadeInSquareRoot(const TActionRegistry* ar);
  void _ActFadeInSinusoid(const TActionRegistry* ar);
  void _ActFadeInLog(const TActionRegistry* ar);
  void _ActFadeInExp(const TActionRegistry* ar);
  void _ActFadeInExpPlus(const TActionRegistry* ar);
  void _ActFadeOut(const TActionRegistry* ar);
  void _ActFadeOutLinear(const TActionRegistry* ar);
  void _ActFadeOutSinus(const TActionRegistry* ar);
  void _ActFadeOutSquareRoot(const TActionRegistry* ar);
  void _ActFadeOutSinusoid(const TActionRegistry* ar);
  void _ActFadeOutLog(const TActionRegistry* ar);
  void _ActFadeOutExp(const TActionRegistry* ar);
  void _ActFadeOutExpPlus(const TActionRegistry* ar);
  void _ActUndo(const TActionRegistry* ar);
  void _ActUndo2(const TActionRegistry* ar);
  void _ActRedo(const TActionRegistry* ar);
  void _ActRedo2(const TActionRegistry* ar);
  void _ActPurgeUndo(const TActionRegistry* ar);

private:
  // Const and without a registry pointer: it answers a question about the present state and runs
  // no command.
  bool CanUseClipboard() const;
  void PasteCommand(const TActionRegistry* ar, int mode);
  void CrossfadeCommand(const TActionRegistry* ar, int shape);
  // The bool and the int convert to each other implicitly, so swapped arguments would still
  // compile; keep direction before shape.
  void FadeCommand(const TActionRegistry* ar, bool fadeIn, int shape);
  void InsertFileCommand(const TActionRegistry* ar, int where);
  void HistoryCommand(const TActionRegistry* ar, bool redo);
};
