/*
 * Holds the list of audio file formats, ordered by rank, and finds the one that fits a type code,
 * a format id or a file's content. The list owns the formats, and the lookups hand out plain
 * pointers that stay valid until the format is unregistered. Searches run from the front, so the
 * lowest rank that answers wins.
 */
#include "audio/file/AudioFileFormatRegistry.h"

#include "audio/file/HeaderlessAudioFileFormats.h"
#include "platform/zodu/TFile.h"
#include "platform/zodu/TFileName.h"

#include <algorithm>

namespace {

std::vector<std::unique_ptr<IAudioFileFormat>> MakeBuiltIns()
{
  // These two are appended directly and not placed by rank, so their order here must already be
  // ascending.
  std::vector<std::unique_ptr<IAudioFileFormat>> formats;
  formats.push_back(std::make_unique<TG711AudioFileFormat>());
  formats.push_back(std::make_unique<TRawAudioFileFormat>());
  return formats;
}

std::vector<std::unique_ptr<IAudioFileFormat>>& Formats()
{
  static std::vector<std::unique_ptr<IAudioFileFormat>> formats = MakeBuiltIns();
  return formats;
}

bool ExtensionIs(const QByteArray& extension, const char* what)
{
  return qstricmp(extension.constData(), what) == 0;
}

} // namespace

IAudioFileFormat* RegisterAudioFileFormat(std::unique_ptr<IAudioFileFormat> format)
{
  auto& formats = Formats();
  // Inserting before the first higher rank keeps equal ranks in order of registration: with ranks
  // 1, 2, 2, 5 a new 2 goes just before the 5.
  const auto rank = format->Rank();
  const auto at = std::find_if(formats.begin(), formats.end(),
                               [rank](const auto& entry) { return entry->Rank() > rank; });
  return formats.insert(at, std::move(format))->get();
}

void UnregisterAudioFileFormat(const IAudioFileFormat* format)
{
  auto& formats = Formats();
  formats.erase(std::remove_if(formats.begin(), formats.end(),
                               [format](const auto& entry) { return entry.get() == format; }),
                formats.end());
}

std::vector<IAudioFileFormat*> AudioFileFormats()
{
  std::vector<IAudioFileFormat*> result;
  for (const auto& entry : Formats())
    result.push_back(entry.get());
  return result;
}

IAudioFileFormat* AudioFileFormatOfType(int type)
{
  for (const auto& entry : Formats())
    if (entry->HandlesType(type))
      return entry.get();
  return nullptr;
}

const FIO_TFormatInfo* FindRegisteredFormat(int id)
{
  for (const auto& entry : Formats())
    if (const FIO_TFormatInfo* record = entry->Record(); record && record->id == id)
      return record;
  return nullptr;
}

TAudioFileIdentity IdentifyAudioFile(const TFileName& name, const TSamplePattern* pattern)
{
  TAudioFileIdentity identity;
  try {
    auto file = std::make_shared<TFile>(name, TFile::kRead);
    const QByteArray extension = name.GetExtension().toUtf8();
    const int64_t size = file->GetSize();
    std::vector<uint8_t> head;
    int32_t got = 0;
    if (size >= IAudioFileFormat::kMinHeadSize) {
      // The buffer is zero-filled at full size even for a smaller file. A 10000-byte Wave file
      // gives 32768 bytes with got at 10000, so a format may look past the file's end and finds
      // zeros there.
      head.assign(ExtensionIs(extension, "mp3") ? 65536 : 32768, 0);
      // No read past the end the size already tells: a small file costs
      // one read, not two.
      const int64_t wanted = std::min<int64_t>(size, int64_t(head.size()));
      got = int32_t(std::max<int64_t>(0, file->ReadAt(0, head.data(), wanted)));
    }
    const TAudioFileHead fileHead{name, *file, head.data(), got, extension, pattern};
    for (const auto& entry : Formats()) {
      // With nothing read the head may be an empty buffer, so only fallback formats are asked;
      // this is how files below the minimum size are handled.
      if (got <= 0 && entry->Rank() != IAudioFileFormat::kFallback)
        continue;
      if (const int type = entry->Identify(fileHead)) {
        identity.type = type;
        identity.format = entry.get();
        // The open file is handed on with the result, so the caller need not open it again.
        identity.file = std::move(file);
        identity.head = std::move(head);
        identity.headSize = got;
        identity.fileSize = size;
        return identity;
      }
    }
  } catch (...) {
    // A file that cannot be opened or read gives the same empty identity as one no format claims.
    return {};
  }
  return identity;
}
