#pragma once
// Audio files and folder trees written by the tests of the media links.
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "model/medialinks/TMediaFileLink.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>

namespace MediaLinksFixture {

using EFormat = TWaveFileBuilder::ESampleFormat;

// A short Wave file of the layout; false when it cannot be written.
inline bool WriteWave(const QString& path, int channels, int rate, EFormat format = EFormat::kInt16)
{
  TWaveFileBuilder builder;
  builder.Channels(channels).Rate(rate).Format(format);
  if (channels > 2)
    builder.Extensible();
  builder.Samples(64, [](int frame, int channel) { return 0.25 * std::sin(0.1 * frame * (channel + 1)); });
  return TTestEnvironment::WriteFile(path, builder.Bytes());
}

// The link of a missing audio file that the montage expected in this layout.
inline TMediaFileLink MissingAudio(const QString& path, int channels, int rate)
{
  return TMediaFileLink(
      TMediaFileInfo(TFileName(path), EMediaType::kAudio, TSamplePattern(0, channels, true, rate)));
}

} // namespace MediaLinksFixture
