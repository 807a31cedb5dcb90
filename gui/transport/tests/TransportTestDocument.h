#pragma once

// An audio document with markers and a view that records the playback
// hints and guided requests the transport hands over, made the active one.

#include "framework/appkit/TDocFactory.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/viewbase/TPlaybackHints.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/tests/TTestAudioDocument.h"

#include <memory>

class TTestDocFactory : public TDocFactory
{
public:
  TTestDocFactory() : TDocFactory("TransportTestAudio", 0x7702, "TransportTestAudio") {}
};

class TTestDocument : public TTestAudioDocument<TAudioObject>
{
public:
  TTestDocument(TDocFactory* factory, frame_t length, int rate)
      : TTestAudioDocument(factory, length, rate, QStringLiteral("Test"))
  {
  }
};

class TTestView : public TAudioObjectWidget
{
public:
  explicit TTestView(TAudioObject* document) : TAudioObjectWidget(nullptr, document) {}
  bool ScrollIntoView(frame_t position, int) override
  {
    scrolledTo = position;
    return true;
  }
  void MoveCursorByController(int, int, double) override {}
  void SetPlaybackHints(const TPlaybackHints& given, int parts) override
  {
    hints.Assign(given, parts);
    ++hintCalls;
  }
  TPlaybackHints hints;
  int hintCalls = 0;
  frame_t scrolledTo = -1;
};

// Makes the document the active audio file or montage (null: none) for the
// lifetime of the object.
class TActiveTestDocument
{
public:
  explicit TActiveTestDocument(TAudioObject* document);
  ~TActiveTestDocument();

private:
  struct TAnswer;
  std::unique_ptr<TAnswer> m_answer;
};
