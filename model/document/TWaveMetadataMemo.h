#pragma once
// What an audio-file document reads once from its file's metadata and keeps
// until that metadata changes: the ISRC and the sequencer project its iXML
// chunk names. Part of the document; a save or revert that reads the
// metadata back forgets both.
#include "model/audio/TRecordedSequencerProject.h"

#include <QByteArray>

#include <optional>

class TWaveMetadataMemo
{
public:
  const std::optional<QByteArray>& Isrc() const { return m_isrc; }
  void KeepIsrc(QByteArray isrc) { m_isrc = std::move(isrc); }
  const std::optional<TRecordedSequencerProject>& SequencerProject() const { return m_sequencerProject; }
  void KeepSequencerProject(TRecordedSequencerProject project) { m_sequencerProject = std::move(project); }
  void ForgetIsrc() { m_isrc.reset(); }
  // After the metadata was replaced: everything is read again when asked.
  void ForgetAll()
  {
    m_isrc.reset();
    m_sequencerProject.reset();
  }

private:
  std::optional<QByteArray> m_isrc;
  std::optional<TRecordedSequencerProject> m_sequencerProject;
};
