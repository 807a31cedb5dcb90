/*
 * Keeps the list of audio-file formats in order of rank and answers from it which format handles a
 * type, what traits a type has and what a file on disk is. Every lookup walks the list from the
 * front and the first format that answers wins, so rank decides between formats that claim the
 * same thing. Sample traits are also cached by type, and registering or unregistering a format
 * clears that cache.
 */
#include "model/file/AudioFileFormatRegistry.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/file/HeaderlessAudioFileFormats.h"
#include "model/file/RegisteredTypeTraits.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

// The list is used in the order given here and is not sorted afterwards, so another built-in
// format must be added at the place its rank calls for. The entries are pushed one at a time
// because an initializer list would have to copy the unique_ptrs.
std::vector<std::unique_ptr<IAudioFileFormat>> MakeBuiltIns()
{
  std::vector<std::unique_ptr<IAudioFileFormat>> formats;
  formats.push_back(std::make_unique<TG711AudioFileFormat>());
  formats.push_back(std::make_unique<TRawAudioFileFormat>());
  return formats;
}

std::vector<std::unique_ptr<IAudioFileFormat>>& Formats()
{
  // Built on the first call, so a format registered during static initialization already finds the
  // built-in ones in place.
  static std::vector<std::unique_ptr<IAudioFileFormat>> formats = MakeBuiltIns();
  return formats;
}

// The first read of a file's head: the chunk headers of most files with a
// header lie within it.
constexpr int64_t kFirstHeadRead = 4096;

struct TSampleTraitsCache
{
  std::mutex lock;
  std::unordered_map<int, TSampleTraits> byType;
};

// Never destroyed: files closed by other statics' destructors at exit ask it.
TSampleTraitsCache& SampleTraitsCache()
{
  static TSampleTraitsCache* cache = new TSampleTraitsCache;
  return *cache;
}

// A change to the list can change which format answers for a type, so all cached traits are
// dropped, not just those of one type.
void ForgetSampleTraits()
{
  TSampleTraitsCache& cache = SampleTraitsCache();
  const std::lock_guard guard(cache.lock);
  cache.byType.clear();
}

// Upper and lower case count as the same: "MP3" matches "mp3".
bool ExtensionIs(const QByteArray& extension, const char* what)
{
  return qstricmp(extension.constData(), what) == 0;
}

} // namespace

// The list takes ownership; the returned pointer is valid until the format is unregistered.
IAudioFileFormat* RegisterAudioFileFormat(std::unique_ptr<IAudioFileFormat> format)
{
  auto& formats = Formats();
  const auto rank = format->Rank();
  // Goes in before the first entry of a higher rank, hence after those of equal rank: with ranks
  // 10, 20, 20, 50 a new 20 lands just before the 50.
  const auto at = std::find_if(formats.begin(), formats.end(),
                               [rank](const auto& entry) { return entry->Rank() > rank; });
  IAudioFileFormat* added = formats.insert(at, std::move(format))->get();
  ForgetSampleTraits();
  return added;
}

void UnregisterAudioFileFormat(const IAudioFileFormat* format)
{
  auto& formats = Formats();
  // The format is destroyed here, so pointers to it must not be used afterwards. A pointer that is
  // not in the list removes nothing.
  formats.erase(std::remove_if(formats.begin(), formats.end(),
                               [format](const auto& entry) { return entry.get() == format; }),
                formats.end());
  ForgetSampleTraits();
}

TFormatTraits AudioFileFormatTraits(int type, const QByteArray& encoderSettings)
{
  if (const IAudioFileFormat* format = AudioFileFormatOfType(type))
    return format->Traits(type, encoderSettings);
  // No format in the list handles the type, so the traits come from the general table function.
  return RegisteredTypeTraits(type, encoderSettings);
}

TSampleTraits AudioFileSampleTraits(int type)
{
  TSampleTraitsCache& cache = SampleTraitsCache();
  {
    const std::lock_guard guard(cache.lock);
    if (const auto found = cache.byType.find(type); found != cache.byType.end())
      return found->second;
  }
  // Worked out with the lock released, so that no format code runs while it is held. Two threads
  // may do this for the same type at once; emplace then keeps the entry that came first. No
  // encoder settings are passed, which lets the type alone be the key.
  const TFormatTraits traits = AudioFileFormatTraits(type);
  const TSampleTraits samples{traits.bigEndian, traits.sampleFormat, traits.eightBitSampleFormat,
                              traits.eightBitUnsigned};
  const std::lock_guard guard(cache.lock);
  cache.byType.emplace(type, samples);
  return samples;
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
  // A format without a record is passed over.
  for (const auto& entry : Formats())
    if (const FIO_TFormatInfo* record = entry->Record(); record && record->id == id)
      return record;
  return nullptr;
}

TAudioFileIdentity IdentifyAudioFile(const TFileName& name, const TSamplePattern* pattern)
{
  // A file that cannot be read is identified as nothing; its opener says why.
  return ResultOf(QString(),
                  [&] {
                    TAudioFileIdentity identity;
                    auto file = std::make_shared<TFile>(name, TFile::kRead);
                    const QByteArray extension = name.GetExtension().toUtf8();
                    const int64_t size = file->GetSize();
                    // The fixed head identification looks at; a first, shorter read of it
                    // answers the formats that look at no more than that, so that most
                    // files with a header cost one small read.
                    const int64_t fullHead =
                        std::min<int64_t>(size, ExtensionIs(extension, "mp3") ? 65536 : 32768);
                    std::vector<uint8_t> head;
                    int32_t got = 0;
                    bool wholeHead = true;
                    // A smaller file is not read at all: got stays 0 and only fallback formats are
                    // asked.
                    if (size >= IAudioFileFormat::kMinHeadSize) {
                      const int64_t first = std::min<int64_t>(fullHead, kFirstHeadRead);
                      // The buffer is zeroed at its full 4096 bytes even for a shorter file; got
                      // tells how many of them were read.
                      head.assign(size_t(kFirstHeadRead), 0);
                      got = int32_t(std::max<int64_t>(0, file->ReadAt(0, head.data(), first)));
                      // No second read is needed if the first came up short or already covered the
                      // full head. A 3000-byte file is done at once; one of 20000 bytes has 15904
                      // left to read.
                      wholeHead = got < first || first == fullHead;
                    }
                    for (const auto& entry : Formats()) {
                      if (got <= 0 && entry->Rank() != IAudioFileFormat::kFallback)
                        continue;
                      // The rest is read only when a format wants to see more than is there, and
                      // at most once. This comes before fileHead is made, because resizing may
                      // move the buffer it points to.
                      if (!wholeHead && entry->IdentifyHeadBytes() > got) {
                        head.resize(size_t(fullHead), 0);
                        got += int32_t(
                            std::max<int64_t>(0, file->ReadAt(got, head.data() + got, fullHead - got)));
                        wholeHead = true;
                      }
                      const TAudioFileHead fileHead{name, *file, head.data(), got, extension, pattern};
                      if (const int type = entry->Identify(fileHead)) {
                        identity.type = type;
                        identity.format = entry.get();
                        // The file is handed on still open, together with the bytes already read,
                        // so the caller can go on without opening it again.
                        identity.file = std::move(file);
                        identity.head = std::move(head);
                        // The number of bytes read, which can be less than the size of the head
                        // buffer.
                        identity.headSize = got;
                        identity.fileSize = size;
                        return identity;
                      }
                    }
                    return identity;
                  })
      .ValueOr({});
}
