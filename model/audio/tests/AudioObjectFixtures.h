#pragma once

// A small audio document and the fake of the document base's playback
// hook (in its own file), for the tests of every layer above; the views the user activated stand in
// TActiveDocumentViews.h.

#include "framework/appkit/TDocFactory.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TPlayRange.h"
#include "model/audio/tests/TFakePlayback.h"

#include <QObject>

#include <vector>

class TTestAudioFactory : public TDocFactory
{
public:
  TTestAudioFactory() : TDocFactory("TestAudio", 0x7701, "TestAudio")
  {
    SetNames("Test Audio", "Test Audios");
  }
};

class TTestAudioObject : public TAudioObject
{
public:
  explicit TTestAudioObject(TDocFactory* factory, frame_t length = 44100,
                            const TSamplePattern& pattern = TSamplePattern(0, 2, true, 44100))
      : TAudioObject(pattern, factory, QString(), QStringLiteral("Test")), m_length(length)
  {
  }
  frame_t GetLength() const override { return m_length; }
  TMarkerSequence* GetMarkerSequence() const override { return const_cast<TMarkerSequence*>(&m_markers); }

  frame_t m_length;
  TMarkerSequence m_markers;
};
