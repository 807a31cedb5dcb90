#pragma once

#include "gui/waveview/TWaveCommandFamily.h"

// The file commands of an audio-file pane: copies of the selection or of one channel to a
// new window, saving parts, new montages and podcasts from the file, uploads, and the
// sequencer project the file was rendered from.
class TWaveFileCommands : public TWaveCommandFamily
{
  Q_OBJECT
public:
  using TWaveCommandFamily::TWaveCommandFamily;

public slots:
  void _ActWaveLeftChannelCopy(const TActionRegistry* ar);
  void _ActWaveRightChannelCopy(const TActionRegistry* ar);
  void _ActWaveEmptyCopy(const TActionRegistry* ar);
  void _ActWaveCopyAsIs(const TActionRegistry* ar);
  void _ActWaveCopyToStereo(const TActionRegistry* ar);
  void _ActWaveCopyToMono(const TActionRegistry* ar);
  void _ActWaveCopyToMonoAlt(const TActionRegistry* ar);
  void _ActSaveSelection(const TActionRegistry* ar);
  void _ActSaveLeftChannel(const TActionRegistry* ar);
  void _ActSaveRightChannel(const TActionRegistry* ar);
  void _ActCreateAudioMontageFromWave(const TActionRegistry* ar);
  void _ActCreatePodcastFromWave(const TActionRegistry* ar);
  void _ActUploadToSoundCloud(const TActionRegistry* ar);
  void _ActTriggerSequencerEventUpdate(const TActionRegistry* ar);
  void _ActEditSequencerProjectFromRenderedWave(const TActionRegistry* ar);
  // Opens the project the file was rendered from in the named sequencer
  // application (the transport bar's choice); empty: the link's own.
  void _EditSequencerProjectFromRenderedWave(const QString& application);

private:
  void CopyToNewWindow(const TActionRegistry* ar, bool enabled, quint64 channels, bool mixdown,
                       bool subtract);
  void SaveChannelCommand(const TActionRegistry* ar, int channel);
  bool HasSequencerProject() const;
};
