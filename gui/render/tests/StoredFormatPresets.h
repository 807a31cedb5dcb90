#pragma once
// Format presets and lists of them stored where the format box and the
// format dialog look for the user's presets.
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TMultiAudioFileFormatConfig.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

// A format preset of the type and bits under its name; its relative name.
inline QString StoreFormatPreset(const QString& name, int type, int bits)
{
  TAudioFileFormatConfig preset;
  preset.ResetToType(type);
  preset.RefreshFormatInfo();
  preset.SetKeepBits(false);
  preset.SetBits(bits);
  const QString relative = name + ".dat";
  EXPECT_TRUE(preset.SaveWithName(preset.UserFolder() + relative));
  return relative;
}

// A list of the named format presets under its name; its file.
inline QString StoreMultiPreset(const QString& name, const QStringList& formats)
{
  TMultiAudioFileFormatConfig multi;
  for (const QString& format : formats) {
    auto entry = std::make_unique<TMultiFormatEntry>();
    entry->presetName = format;
    multi.entries.push_back(std::move(entry));
  }
  const QString file = multi.UserFolder() + name + ".dat";
  EXPECT_TRUE(multi.SaveWithName(file));
  return file;
}
