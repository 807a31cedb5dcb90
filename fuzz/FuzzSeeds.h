#pragma once
// The starting inputs of the fuzz targets: files made by the program's own
// writers, with every group and chunk their readers know, and by sox where
// it is installed. Nothing is taken from elsewhere.
#include <QByteArray>
#include <QString>

#include <vector>

struct TFuzzSeed
{
  const char* reader; // the name of the reader's target
  QString title;
  QByteArray bytes;
};

// Every seed of every reader; made in the sandbox's folders.
std::vector<TFuzzSeed> MakeFuzzSeeds();

// Every metadata chunk the program writes into a WAVE file, end to end;
// with the marker chunks or without.
QByteArray OwnMetadataBlob(bool withMarkers);
