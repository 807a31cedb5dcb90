#pragma once
// sox as the outside judge of written audio files, for tests of every layer
// that writes them.
#include <QString>
#include <QStringList>

#include <vector>

// Runs sox with the arguments; true when it ended with 0.
bool RunSox(const QStringList& arguments, QString* errors = nullptr);
// What soxi tells of a file for one option ("-r" rate, "-c" channels, "-b"
// bits, "-e" encoding, "-s" samples); empty when it cannot tell.
QString SoxiValue(const QString& path, const QString& option);
// The samples sox reads from a file, as interleaved 32-bit floats.
std::vector<float> SoxSamples(const QString& path, QString* errors = nullptr);
