#pragma once
// What a document hands to a reader of its samples: the channels to read
// and the file access options, with the reader's own iterators and buffer
// in the document's kind of agent, so that readers on different threads
// never share state.
#include "model/audio/TChannelSet.h"
#include "model/file/TFileAccessOptions.h"

class TReadAgent
{
public:
  TReadAgent(const TChannelSet& channels, const TFileAccessOptions& options)
      : m_channels(channels), m_options(options)
  {
  }
  virtual ~TReadAgent() = default;
  TReadAgent(const TReadAgent&) = delete;
  TReadAgent& operator=(const TReadAgent&) = delete;

  // Lets go of a physical file, so that it can be closed, renamed or deleted.
  virtual void StopUsingFile(const void* /*file*/) {}

  const TChannelSet& GetChannels() const { return m_channels; }
  const TFileAccessOptions& GetOptions() const { return m_options; }

protected:
  TChannelSet m_channels;
  bool m_flag = false; // kept false by the audio-file document's agents
  TFileAccessOptions m_options;
};
