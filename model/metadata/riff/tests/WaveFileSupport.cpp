/*
 * Builds small WAVE files in memory, writes them below the test environment's root and reads them
 * back through the program's own reader or an outside program. Expected failures come back as
 * values: an empty path, a result that is not opened, false, or an empty JSON object.
 */
#include "model/metadata/riff/tests/WaveFileSupport.h"

#include "foundation/core/TException.h"
#include "foundation/core/TFileName.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "model/file/TAudioFile.h"
#include "model/formats/RiffWave.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

QByteArray RampPcm(int frames, int channels)
{
  QByteArray pcm;
  // The cast wraps at 65536, so the ramp runs 13, 110, 207 and so on; sample 676 is 65585 and is
  // stored as 49.
  for (int i = 0; i < frames * channels; ++i)
    pcm += U16(quint16(i * 97 + 13));
  return pcm;
}

QByteArray WaveWith(const QByteArray& pcm, int channels, const QByteArray& trailingChunks,
                    const QByteArray& leadingChunks)
{
  return TWaveFileBuilder()
      .Channels(channels)
      .Data(pcm)
      .ChunksBeforeData(leadingChunks)
      .ChunksAfterData(trailingChunks)
      .Bytes();
}

QString TestFilePath(const QString& name)
{
  return TTestEnvironment::Root() + QLatin1Char('/') + name;
}

QString WriteTestFile(const QString& name, const QByteArray& bytes)
{
  const QString path = TestFilePath(name);
  return TTestEnvironment::WriteFile(path, bytes) ? path : QString();
}

TOpenedWave OpenTestWave(const QString& path)
{
  TOpenedWave result;
  TAudioFile file;
  void* waveFormat = nullptr;
  try {
    Riff::OpenWaveFile(file, TFileName(path), false, &waveFormat, true, false, nullptr);
  } catch (const TException& error) {
    // The pointer lives outside the try block so that both paths can free it; it is still null if
    // the reader threw before setting it.
    std::free(waveFormat);
    // A silent error gets a fixed text in place of its message.
    result.error = error.IsSilent() ? QStringLiteral("(refused)") : error.GetMessage();
    return result;
  }
  std::free(waveFormat);
  result.opened = true;
  QFile disk(path);
  // The samples are read through a second handle at the offset the reader found. The factor 2 is
  // the bytes of a 16-bit sample. If this fails, `samples` stays empty though `opened` is true.
  if (disk.open(QIODevice::ReadOnly) && disk.seek(file.GetDataOffset()))
    result.samples = disk.read(file.GetFrameCount() * file.GetChannelCount() * 2);
  result.metadata = file.GetFileType().properties.GetMetadata();
  result.chunks.TakeChunks(file.GetChunks());
  return result;
}

bool HasProgram(const QString& program)
{
  return !QStandardPaths::findExecutable(program).isEmpty();
}

bool RunProgram(const QString& program, const QStringList& arguments, QByteArray* output)
{
  if (!HasProgram(program))
    return false;
  QProcess process;
  process.start(program, arguments);
  // Gives up after 60 seconds.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return false;
  if (output)
    *output = process.readAllStandardOutput();
  return true;
}

QJsonObject ProgramJson(const QString& program, const QStringList& arguments)
{
  QByteArray output;
  if (!RunProgram(program, arguments, &output))
    return {};
  const QJsonDocument document = QJsonDocument::fromJson(output);
  // An empty array or output that is not JSON ends up as an empty object.
  return document.isArray() ? document.array().first().toObject() : document.object();
}
