#pragma once
// WAVE files assembled from chunks, written into the test folder, and what
// the program's reader and outside programs make of them.
#include "foundation/testkit/TTestEnvironment.h"
#include "model/metadata/riff/tests/MarkerChunkSupport.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>

// 16-bit PCM of a ramp, `frames` frames of `channels` channels at 44100 Hz.
QByteArray RampPcm(int frames, int channels);
// "RIFF"/"WAVE" with "fmt " and "data" for the PCM, then the chunks.
QByteArray WaveWith(const QByteArray& pcm, int channels, const QByteArray& trailingChunks,
                    const QByteArray& leadingChunks = QByteArray());
// Where a file of the name lives in the test folder.
QString TestFilePath(const QString& name);
QString WriteTestFile(const QString& name, const QByteArray& bytes);

// What the program's WAVE reader made of a file.
struct TOpenedWave
{
  bool opened = false;
  QString error;
  QByteArray samples;  // the data chunk's bytes, as the reader located them
  QByteArray metadata; // the blob
  TMetaDataChunkList chunks;
};
TOpenedWave OpenTestWave(const QString& path);

// Runs an outside program; false when it is missing or fails.
bool RunProgram(const QString& program, const QStringList& arguments, QByteArray* output);
bool HasProgram(const QString& program);
// The JSON object a program prints (the first of an array); empty when it fails.
QJsonObject ProgramJson(const QString& program, const QStringList& arguments);
