#pragma once

// Records each playback start the play commands ask of the engine (a
// document's play command, or the play tool's channel playback), each stop
// and each move in place of the engine's starter while it lives, and
// answers that it started.

#include "engine/processing/DocumentPlaybackStart.h"
#include "model/document/TWave.h"

#include <optional>
#include <vector>

class TTestWavePlaybackStarts : public IDocumentPlaybackStarts
{
public:
  struct TStart
  {
    std::optional<EPlayKind> kind; // none: the play tool's channel playback
    frame_t start = 0;             // the start hint, or the channel playback's position
    frame_t length = 0;
    quint64 channels = 0; // 0: the document's own play command
  };
  TStatus StartDocument(TAudioObject& document, bool, EPlayKind kind, frame_t startHint, frame_t length,
                        QObject*, void*, const TPlayRange*) override
  {
    starts.push_back({kind, startHint, length, 0});
    playing = &document;
    return {};
  }
  TStatus StartRange(TAudioObject& document, const TPlayRange& range) override
  {
    return StartDocument(document, true, EPlayKind::kDefault, -1, 0, nullptr, nullptr, &range);
  }
  TStatus StartChannels(TWave& document, frame_t position, quint64 channels) override
  {
    starts.push_back({std::nullopt, position, 0, channels});
    playing = &document;
    return {};
  }
  TAudioObject* PlayingDocument() const override { return playing; }
  void Stop() override
  {
    ++stops;
    playing = nullptr;
  }
  bool MoveTo(TAudioObject& document, frame_t position) override
  {
    if (&document != playing)
      return false;
    moves.push_back(position);
    return true;
  }

  std::vector<TStart> starts;
  TAudioObject* playing = nullptr; // the document last started, none after a stop
  int stops = 0;
  std::vector<frame_t> moves; // of the playing document

private:
  TScopedDocumentPlaybackStarts m_installed{*this};
};
