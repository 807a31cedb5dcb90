#pragma once

#include "gui/montage/TMontageCommandFamily.h"

// The montage view's clipboard, deletion and insertion commands: a
// time range of the focused clip goes to the audio clipboard, the clips to
// the montage clipboard; paste puts the audio clipboard's range, else the
// copied clips, at the cursor on the focused track; audio files are added at
// the cursor; undo and redo go through the montage's history.
class TMontageClipboardCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActCopyClip(const TActionRegistry* registry);
  void _ActCutClip(const TActionRegistry* registry);
  void _ActDeleteClip(const TActionRegistry* registry);
  void _ActCopyInMontage(const TActionRegistry* registry);
  void _ActCopyInMontage0(const TActionRegistry* registry);
  void _ActCutInMontage(const TActionRegistry* registry);
  void _ActDeleteInMontage(const TActionRegistry* registry);
  // The deletion the command is linked to: the selected range, else the
  // selected clips.
  void _ActMontageDeleteSelection(const TActionRegistry* registry);
  void _ActPasteInMontage(const TActionRegistry* registry);
  void _ActAddAudioFilesAtCursor(const TActionRegistry* registry);
  // The montage's own history (the view's document keeps none of the
  // audio-file kind).
  void _ActUndo(const TActionRegistry* registry);
  void _ActRedo(const TActionRegistry* registry);

private:
  TClip* ClipAtCursor() const;
  // That clip when the time selection covers part of it.
  TClip* ClipUnderRange() const;
  void PasteStateChanged(const TActionRegistry* registry) const;
};
