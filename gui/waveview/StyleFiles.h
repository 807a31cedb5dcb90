#pragma once

// The stored forms of the display styles, reader beside writer.
//
// An audio-file style file is a binary tagged stream with the header
// "DualWaveStyle" and one section "cfg": "Siz" (the number of styles) and
// each style under "E" with its index (TWaveStyle::WriteState). A montage
// style file is a binary tagged stream with the header "AmStyle" whose
// section "cfg" holds the montage colour set (TMontageViewOptions).
//
// The readers take files of the user's and compiled-in resources (":/...")
// alike. They answer what they could read, or why nothing was read (the
// file and the cause); they never throw. The writers write aside and put
// the file in place, so a failed save leaves the old file as it was.

#include "foundation/core/TResult.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TMontageViewOptions;
class TTaggedInputStream;
class TTaggedOutputStream;
class TWaveStyle;

constexpr const char* kWaveStyleHeader = "DualWaveStyle";
constexpr const char* kMontageStyleHeader = "AmStyle";
constexpr const char* kStyleSection = "cfg";

// A list of styles in a section: "Siz", then "E" 0, 1, ...
void WriteWaveStyleList(const std::vector<TWaveStyle>& list, TTaggedOutputStream& stream, const char* section,
                        int index = 0);
// Appends the styles of the section: "Siz" (missing: 0) of them, stopping at
// the first missing one. False without the section.
bool ReadWaveStyleList(std::vector<TWaveStyle>& list, TTaggedInputStream& stream, const char* section,
                       int index = 0);

QByteArray WaveStyleFileBytes(const std::vector<TWaveStyle>& list);
TResult<std::vector<TWaveStyle>> ReadWaveStyleBytes(const QByteArray& bytes, const QString& source);
TResult<std::vector<TWaveStyle>> ReadWaveStyleFile(const QString& fileName);
TStatus WriteWaveStyleFile(const std::vector<TWaveStyle>& list, const QString& fileName);

QByteArray MontageStyleFileBytes(const TMontageViewOptions& options);
// Reads into the set; on failure the set is left as it was.
TStatus ReadMontageStyleBytes(TMontageViewOptions& options, const QByteArray& bytes, const QString& source);
TStatus ReadMontageStyleFile(TMontageViewOptions& options, const QString& fileName);
TStatus WriteMontageStyleFile(const TMontageViewOptions& options, const QString& fileName);
