#pragma once
// Generated audio for the edit tests: documents over 32-bit float files whose
// samples follow a function of channel and frame, and reading a document's
// channels back as plain vectors.
#include "foundation/core/TUndoMemento.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace WaveTestAudio {

using TSampleFunction = std::function<float(int channel, frame_t frame)>;
using TChannels = std::vector<std::vector<float>>;

// A 32-bit float file in memory with the function's samples.
inline TAudioFile* MakeFloatFile(int channels, frame_t frames, const TSampleFunction& value,
                                 int sampleRate = 44100)
{
  TChannels samples(size_t(channels), std::vector<float>(static_cast<size_t>(frames)));
  std::vector<const float*> pointers;
  for (int c = 0; c < channels; ++c) {
    for (frame_t i = 0; i < frames; ++i)
      samples[size_t(c)][size_t(i)] = value(c, i);
    pointers.push_back(samples[size_t(c)].data());
  }
  return TAudioFile::CreateFromFloatBuffer(channels, frames, pointers.data(),
                                           TSamplePattern(kFormatFloat32LE, channels, true, sampleRate));
}

// A document over such a file.
inline std::unique_ptr<TWave> MakeWave(int channels, frame_t frames, const TSampleFunction& value,
                                       int sampleRate = 44100)
{
  return std::make_unique<TWave>(MakeFloatFile(channels, frames, value, sampleRate), QString("doc"), true);
}

// The sample formats of the Wave files that the tests generate.
struct TWaveFileFormat
{
  const char* name;
  qint32 format;
};
inline const TWaveFileFormat kWaveFileFormats[] = {{"8-bit", kFormatUnsigned8},
                                                   {"16-bit", kFormatInt16LE},
                                                   {"24-bit", kFormatInt24LE},
                                                   {"32-bit", kFormatInt32LE},
                                                   {"float", kFormatFloat32LE}};

// Levels that every one of those formats stores exactly (steps of 1/128,
// well inside full scale), different in each channel.
inline float ExactLevel(int channel, frame_t frame)
{
  return float(((frame * 7 + channel * 13) % 101) - 50) / 128.0f;
}

// Two distinct ramps, exact in 32-bit float: the edited document's audio and
// the audio brought into it.
inline float DocumentSample(int channel, frame_t frame)
{
  return float(channel + 1) * 0.25f + float(frame % 1000) / 4096.0f;
}

inline float SourceSample(int channel, frame_t frame)
{
  return -float(channel + 1) * 0.125f - float(frame % 1000) / 8192.0f;
}

// Every channel of the document, frame by frame.
inline TChannels ReadChannels(const TWave& wave)
{
  const frame_t length = wave.GetLength();
  TChannels result;
  for (int c = 0; c < wave.GetChannelCount(); ++c) {
    std::vector<float> samples(size_t(length), 9.0f);
    auto agent = wave.CreateReadAgent(TChannelSet(1, quint64(1) << c), TFileAccessOptions());
    float* buffers[1] = {samples.data()};
    if (length > 0)
      wave.ReadBlock(*agent, buffers, 0, 0, int(length), false, nullptr, 0, false);
    result.push_back(std::move(samples));
  }
  return result;
}

// Equal channels; a difference is reported as the first range of frames
// that differ in each channel.
inline void ExpectSameSamples(const TChannels& got, const TChannels& expected)
{
  ASSERT_EQ(got.size(), expected.size());
  for (size_t c = 0; c < got.size(); ++c) {
    ASSERT_EQ(got[c].size(), expected[c].size()) << "channel " << c;
    size_t i = 0;
    while (i < got[c].size() && got[c][i] == expected[c][i])
      ++i;
    if (i == got[c].size())
      continue;
    size_t j = i;
    while (j < got[c].size() && got[c][j] != expected[c][j])
      ++j;
    ADD_FAILURE() << "channel " << c << " differs at frames " << i << " ... " << j - 1 << ": " << got[c][i]
                  << " instead of " << expected[c][i];
  }
}

// Answers the model's questions from a script: each step names the
// buttons and a fragment of the text; a question that matches no step is
// recorded as unexpected and gets its default answer.
struct TScriptedQuestions : TFakeInteraction
{
  void Expect(TQuestion::EButtons buttons, const QString& fragment, bool answer)
  {
    steps.push_back({buttons, fragment, answer});
  }
  int PendingSteps() const { return int(steps.size()); }
  bool Ask(const TQuestion& question) override
  {
    TFakeInteraction::Ask(question);
    if (steps.empty() || steps.front().buttons != question.buttons ||
        !question.text.contains(steps.front().fragment)) {
      unexpected.append(question.text);
      return question.defaultYes;
    }
    const bool answer = steps.front().answer;
    steps.pop_front();
    return answer;
  }

  struct TStep
  {
    TQuestion::EButtons buttons;
    QString fragment;
    bool answer;
  };
  std::deque<TStep> steps;
  QStringList unexpected;
};

// Answers the message boxes (and the questions) of a test from a script; a
// box the script did not expect fails the test.
struct TScriptedMessages
{
  TScriptedMessages() = default;
  ~TScriptedMessages()
  {
    EXPECT_TRUE(presenter->Unexpected().isEmpty()) << presenter->Unexpected().join("; ").toStdString();
    EXPECT_TRUE(questions.unexpected.isEmpty()) << questions.unexpected.join("; ").toStdString();
  }
  TScriptedMessages(const TScriptedMessages&) = delete;
  TScriptedMessages& operator=(const TScriptedMessages&) = delete;

  TScopedScriptedMessages scripted;
  TScriptedMessagePresenter* presenter = &*scripted;
  TScriptedQuestions questions;
};

// The text of a refused or failed result; empty when it succeeded.
template <class T> QString ErrorText(const TResult<T>& result)
{
  return result ? QString() : result.Error().text;
}

// The name of the document's latest undo step; empty without one.
inline QString LatestUndoStepName(const TWave& wave)
{
  const TUndoMemento* step = wave.GetLastUndoMemento();
  return step ? step->GetName() : QString();
}

// Deletes the audio files that documents of a test left behind.
struct TCleanup
{
  ~TCleanup() { TAudioFile::DeletePendingAudioFiles(); }
};

} // namespace WaveTestAudio
