#pragma once
// Helpers of the format tests: files in the run's private folder, generated
// audio, reading a file's samples the way documents do, and sox.
#include "foundation/testkit/SoxReading.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/AudioFileOpening.h"
#include "model/file/TAudioFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Per-channel float samples.
using TChannels = std::vector<std::vector<float>>;

QString TestFolder();
QString WriteTestFile(const QString& fileName, const QByteArray& bytes);

// A sine per channel (a different frequency each) at 0.8 of full scale.
TChannels MakeSine(int channels, int frames, int rate);

// Every frame of the file as floats, read through a multi-file buffer and
// the file's sample-region registration.
TChannels ReadAllFrames(TAudioFile& file, int64_t blockSize = 65536);

// Creates a file of the type, writes the samples in the pattern's format
// and finishes the header. Answers the path.
QString WriteAudioFile(const QString& fileName, int type, const TSamplePattern& pattern,
                       const TChannels& samples);

// Opens the file as a document would (in place or decoded, without a
// word); null when it does not open.
std::unique_ptr<TAudioFile> OpenAudio(const QString& path);

// Opens seeded mutations of a valid file (random bytes, cuts, inserted
// garbage) under the extension: each is refused or read whole within the
// file, never a crash or a read outside it (the sanitizers watch).
void OpenMutations(const QByteArray& valid, const QString& extension, int rounds = 400);

std::vector<float> Interleave(const TChannels& channels);

// Records the message boxes shown while it lives and answers them with OK.
class TRecordedMessages
{
public:
  TRecordedMessages();
  ~TRecordedMessages();
  std::vector<TMessageRequest>& Shown() { return *m_shown; }

private:
  std::shared_ptr<std::vector<TMessageRequest>> m_shown;
  std::unique_ptr<IMessagePresenter> m_presenter;
  std::unique_ptr<TScopedHook<decltype(g_messagePresenter)>> m_answered;
};

// Counts the headerless questions opening asks, and declines them.
struct THeaderlessQuestions : TFakeInteraction
{
  THeaderlessQuestions()
  {
    editSettings = [this](TSettingsRequest& request) {
      asked += dynamic_cast<THeaderlessSettingsRequest*>(&request) != nullptr;
      return false;
    };
  }
  int asked = 0;
};
