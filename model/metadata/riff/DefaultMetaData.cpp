/*
 * Answers from a process-wide map which metadata new files of a type start with, and reads the
 * attribute presets on a miss. A lookup that misses takes the lock twice, to search and to store,
 * and loads in between; clearing the map makes the next lookup load again.
 */
#include "model/metadata/riff/DefaultMetaData.h"

#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TPseudoConfig.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct TDefaultCache
{
  QMutex mutex;
  QMap<int, QByteArray> blobs;
};

TDefaultCache& Cache()
{
  static TDefaultCache cache;
  return cache;
}

QByteArray LoadDefault(const TAudioFileFormatConfig& preset)
{
  // The load gets a copy with both links set to null, so it works on an object of its own and the
  // caller's preset keeps its links.
  TAudioFileFormatConfig copy(preset);
  copy.LinkEncoding(nullptr);
  copy.LinkAttributes(nullptr);
  TPseudoConfig attributes(&copy, TPseudoConfig::EKind::kAttributes);
  return attributes.LoadExplicitDefault() ? attributes.GetBlob() : QByteArray();
}

} // namespace

QString AttributesPresetFolder(int fileType)
{
  TAudioFileFormatConfig preset;
  preset.SetFileType(fileType);
  return TPseudoConfig::FolderOf(preset, TPseudoConfig::EKind::kAttributes);
}

QByteArray GetDefaultMetaData(const TAudioFileFormatConfig& preset)
{
  const int key = preset.FileType();
  TDefaultCache& cache = Cache();
  {
    QMutexLocker lock(&cache.mutex);
    const auto found = cache.blobs.constFind(key);
    if (found != cache.blobs.cend())
      return found.value();
  }
  // Loaded outside the lock: a slow disk must not hold up other writers. Two
  // first callers may both load; they store the same answer.
  const QByteArray blob = LoadDefault(preset);
  QMutexLocker lock(&cache.mutex);
  cache.blobs.insert(key, blob);
  return blob;
}

void EmptyDefaultMetaDataCache()
{
  TDefaultCache& cache = Cache();
  QMutexLocker lock(&cache.mutex);
  cache.blobs.clear();
}
