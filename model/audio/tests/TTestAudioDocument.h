#pragma once

// An audio document for the tests of the layers above the document base, on
// the base given (an audio file's or a montage's): a length, markers and a
// cursor set directly.

#include "model/audio/TAudioObject.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TPlayRange.h"

#include <memory>
#include <vector>

template <typename TBase> class TTestAudioDocument : public TBase
{
public:
  TTestAudioDocument(TDocFactory* factory, frame_t length, int rate, const QString& title)
      : TBase(TSamplePattern(0, 2, true, rate), factory, QString(), title), m_length(length)
  {
  }
  frame_t GetLength() const override { return m_length; }
  TMarkerSequence* GetMarkerSequence() const override { return const_cast<TMarkerSequence*>(&m_markers); }
  TMarker* AddMarker(frame_t position, qint32 type)
  {
    auto marker = std::make_unique<TMarker>(QString(), QString(), position, type);
    TMarker* added = marker.get();
    m_markers.AddMarker(nullptr, std::move(marker));
    return added;
  }
  void MoveCursor(frame_t position) { this->StoreCursor(position, false); }

  frame_t m_length;
  TMarkerSequence m_markers;
};
