/*
 * Provides a fake format callback that hands out one format record per index, and passes it to the
 * format registry. A global test environment, added while static objects are initialised, installs
 * the built-in audio formats first and the fakes after them, before any test starts. A static flag
 * lets tests call the registration again without adding the formats twice.
 */
#include "gui/formatdialogs/tests/FormatDialogTestSupport.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/FioApi.h"
#include "model/file/TFileProperties.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <cstring>
#include <gtest/gtest.h>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

// Cuts a text that is too long to size - 1 characters. strncpy writes no terminator when the text
// fills the space it is given, so the last byte is set by hand. The size must be at least 1,
// because size - 1 wraps around for 0.
void CopyText(char* field, size_t size, const char* text)
{
  std::strncpy(field, text, size - 1);
  field[size - 1] = 0;
}

// Edit mode stores "edited"; describing mode answers the blob's text.
int32_t FakeSettings(int64_t, TFIO_FileProperties* properties, int32_t mode, FIO_TBytes* text)
{
  if (mode == 0) {
    SetFioBytes(properties->encoderSettings, "edited");
    return 0;
  }
  // After an edit the blob holds "edited", so the description reads "edited kbps". Mode 2 without
  // a text target, like the modes not handled here, writes nothing and still answers 0.
  if (mode == 2 && text)
    SetFioBytes(*text, FioBytes(properties->encoderSettings) + " kbps");
  return 0;
}

int32_t RegisterFakes(int32_t index, const FIO_THostInfo*, FIO_TFormatInfo* info)
{
  // The cases below fill in only the fields they need; the rest must read as zero flags, null
  // callbacks and empty strings.
  std::memset(info, 0, sizeof *info);
  switch (index) {
  case 0:
    info->flags = kFioCanRead | kFioCanWrite | kFioCodec | kFioCompresses;
    info->id = kFakeCodecType;
    CopyText(info->key, sizeof info->key, "mp3");
    CopyText(info->name, sizeof info->name, "MPEG-1 Layer 3");
    CopyText(info->shortName, sizeof info->shortName, "MP3");
    CopyText(info->writeExtensions, sizeof info->writeExtensions, "mp3");
    CopyText(info->readExtensions, sizeof info->readExtensions, "mp3");
    CopyText(info->defaultExtension, sizeof info->defaultExtension, "mp3");
    info->editSettings = FakeSettings;
    return 1;
  case 1:
    info->flags = kFioCanRead | kFioCanWrite;
    info->bitDepths = 0x2;
    info->id = kFakeLibraryType;
    CopyText(info->key, sizeof info->key, "fkl");
    CopyText(info->name, sizeof info->name, "Fake Library");
    CopyText(info->description, sizeof info->description, "Format");
    CopyText(info->writeExtensions, sizeof info->writeExtensions, "fkl|fk2");
    CopyText(info->readExtensions, sizeof info->readExtensions, "fkl|fk2");
    CopyText(info->defaultExtension, sizeof info->defaultExtension, "fkl");
    return 1;
  case 4: // described by its name alone
  case 5: // described by its name and more
    info->flags = kFioCanRead | kFioCanWrite;
    info->bitDepths = 0x2;
    // Index 4 becomes type 5103, whose description repeats its name "Twice Vorbis"; index 5
    // becomes 5104, whose description begins with its name "Fake FLAC" and goes on.
    info->id = index == 4 ? 5103 : 5104;
    CopyText(info->key, sizeof info->key, index == 4 ? "twi" : "lon");
    CopyText(info->name, sizeof info->name, index == 4 ? "Twice Vorbis" : "Fake FLAC");
    CopyText(info->description, sizeof info->description,
             index == 4 ? "Twice Vorbis" : "Fake FLAC Lossless Audio Codec");
    CopyText(info->writeExtensions, sizeof info->writeExtensions, index == 4 ? "twi" : "lon");
    CopyText(info->readExtensions, sizeof info->readExtensions, index == 4 ? "twi" : "lon");
    CopyText(info->defaultExtension, sizeof info->defaultExtension, index == 4 ? "twi" : "lon");
    return 1;
  case 2: // covered by the built-in table
    info->flags = kFioCanRead | kFioCanWrite;
    info->id = 15;
    CopyText(info->key, sizeof info->key, "ulaw15");
    CopyText(info->name, sizeof info->name, "Covered U-Law");
    CopyText(info->defaultExtension, sizeof info->defaultExtension, "ul");
    return 1;
  case 3: // cannot write
    info->flags = kFioCanRead;
    info->id = 5102;
    CopyText(info->key, sizeof info->key, "ro");
    CopyText(info->name, sizeof info->name, "Read Only");
    CopyText(info->defaultExtension, sizeof info->defaultExtension, "ro");
    return 1;
  // Indexes 0 to 5 answer 1, so 0 marks the end of the formats.
  default:
    return 0;
  }
}

struct TInstall : ::testing::Environment
{
  void SetUp() override
  {
    InstallAudioFormats();
    RegisterFakeFormats();
  }
};
// GoogleTest takes ownership of the environment and deletes it, so it must not be deleted here.
const auto* const kInstall = ::testing::AddGlobalTestEnvironment(new TInstall);

} // namespace

void RegisterFakeFormats()
{
  static bool registered = false;
  if (!registered) {
    RegisterFioFormats(RegisterFakes);
    registered = true;
  }
}
