#pragma once
// What the marker tests of the document and of its dialogs share: markers
// as position and type, adding one, the last undo step, the ribbon's names
// for new markers with a document to make them in; the marker settings of a
// fresh start.
#include "foundation/core/TTaggedInputStream.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/MarkersUiSettings.h"
#include "model/document/NewMarkerNames.h"
#include "model/document/TWave.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include <memory>
#include <ostream>
#include <vector>

namespace MarkerTestSupport {

struct TSpec
{
  frame_t position;
  qint32 type;
  bool operator==(const TSpec& other) const { return position == other.position && type == other.type; }
};

inline std::ostream& operator<<(std::ostream& out, const TSpec& marker)
{
  return out << marker.position << "/" << marker.type;
}

inline std::vector<TSpec> Specs(const TWave& wave)
{
  std::vector<TSpec> specs;
  const TMarkerSequence& markers = *wave.GetMarkerSequence();
  for (int i = 0; i < markers.Count(); ++i)
    specs.push_back({markers.At(i)->GetPosition(), markers.At(i)->GetType()});
  return specs;
}

// The positions of the selected markers, in the list's order.
inline std::vector<frame_t> SelectedPositions(const TWave& wave)
{
  std::vector<frame_t> positions;
  for (const TMarker* marker : wave.GetMarkerSequence()->SelectedList())
    positions.push_back(marker->GetPosition());
  return positions;
}

inline TMarker* Add(TWave& wave, frame_t position, qint32 type = kMarkerGeneric, const QString& name = "m")
{
  TMarkerSequence& markers = *wave.GetMarkerSequence();
  const int index = markers.InsertSorted(std::make_unique<TMarker>(name, QString(), position, type));
  markers.RebuildRanges();
  return markers.At(index);
}

inline QString LastStep(const TWave& wave)
{
  return wave.GetLastUndoMemento() ? wave.GetLastUndoMemento()->GetName() : QString();
}

// The names the ribbon's fields give new markers while it lives ("Next",
// and "End" for closing markers); the names held before come back when it
// goes.
class TRibbonMarkerNames
{
public:
  TRibbonMarkerNames() { NewMarkerNames() = {QStringLiteral("Next"), QStringLiteral("End"), true}; }
  ~TRibbonMarkerNames() { NewMarkerNames() = m_saved; }
  TRibbonMarkerNames(const TRibbonMarkerNames&) = delete;
  TRibbonMarkerNames& operator=(const TRibbonMarkerNames&) = delete;

private:
  const TNewMarkerNames m_saved = NewMarkerNames();
};

// The process-wide marker settings as a fresh start has them, restored
// after the test.
class MarkersUiTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_settings = MarkersUiSettings();
    m_names = DefaultMarkerNames();
    TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
    ReadMarkersUiSettings(empty);
  }
  void TearDown() override
  {
    MarkersUiSettings() = m_settings;
    DefaultMarkerNames() = m_names;
  }

  TMarkersUiSettings m_settings;
  TDefaultMarkerNames m_names;
};

// A stereo document of 100000 frames whose markers the ribbon names, with
// scripted messages.
class MarkerEditingTest : public ::testing::Test
{
protected:
  WaveTestAudio::TScriptedMessages m_messages;
  WaveTestAudio::TCleanup m_cleanup;
  TRibbonMarkerNames m_names;
  std::unique_ptr<TWave> m_wave = WaveTestAudio::MakeWave(2, 100000, WaveTestAudio::DocumentSample);
};

} // namespace MarkerTestSupport
