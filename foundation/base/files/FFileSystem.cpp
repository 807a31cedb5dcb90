#include "foundation/base/files/FFileSystem.h"

#include "foundation/base/files/FFileIterator.h"
#include "foundation/base/files/FPath.h"
#include "foundation/base/files/FStream.h"
#include "foundation/base/files/FileTexts.h"
#include "foundation/base/files/ProgressReporter.h"

#include <vector>

MetaClass FFileSystem::metaClassRecord("FFileSystem", nullptr, nullptr, &CmObject::metaClassRecord);
MetaClass FFileIterator::metaClassRecord("FFileIterator", nullptr, nullptr, &CmObject::metaClassRecord);

FPath* FFileSystem::copy(FPath* source, FPath* destination, ProgressReporter* reporter,
                         std::int32_t* errorOut)
{
  return copyFileAcross(*this, source, *this, destination, reporter, false, errorOut);
}

FPath* FFileSystem::copyFileAcross(FFileSystem& sourceSystem, FPath* source, FFileSystem& destinationSystem,
                                   FPath* destination, ProgressReporter* reporter, bool overwrite,
                                   std::int32_t* errorOut)
{
  if (!source || !destination || !sourceSystem.exists(source))
    return nullptr;
  if (!overwrite && destinationSystem.exists(destination))
    return nullptr;
  std::int64_t size = 0;
  if (reporter) {
    size = sourceSystem.getFileSize(source);
    if (size < 1)
      reporter = nullptr;
  }
  FStream* input = sourceSystem.openRead(source, kReadMode, errorOut);
  if (!input)
    return nullptr;
  FStream* output = destinationSystem.openWrite(destination, kWriteMode, errorOut);
  if (!output) {
    sourceSystem.closeStream(input);
    return nullptr;
  }

  std::uint8_t localCancel = 0;
  std::int64_t scale = 1;
  if (reporter) {
    scale = reporter->getScale();
    if (scale < 1)
      scale = 1;
    if (!reporter->getCancelFlag())
      reporter->setCancelFlag(&localCancel);
    reporter->begin();
    reporter->setMinimum(0);
    reporter->setMaximum(static_cast<std::int32_t>(size / scale));
    reporter->setPosition(0);
    static const char16_t* const kCopying = FileTexts::translated(u"Copying File: ");
    String text(kCopying);
    text.append(source->getName().text16());
    reporter->setText(text.text16());
  }

  std::vector<std::uint8_t> buffer(kCopyChunk);
  bool failed = false;
  std::int64_t total = 0;
  std::int32_t count;
  do {
    count = input->readRaw(buffer.data(), kCopyChunk);
    if (count < 0)
      count = 0;
    if (output->writeRaw(buffer.data(), count) != count) {
      failed = true;
      break;
    }
    if (reporter) {
      total += count;
      reporter->setPosition(static_cast<std::int32_t>(total / scale));
      if (reporter->isCancelled()) {
        failed = true;
        break;
      }
    }
  } while (count > 0);

  if (reporter) {
    if (reporter->getCancelFlag() == &localCancel)
      reporter->setCancelFlag(nullptr);
    reporter->end();
  }
  sourceSystem.closeStream(input);
  destinationSystem.closeStream(output);
  if (failed) {
    destinationSystem.removeFile(destination);
    return nullptr;
  }
  return destination;
}

std::int32_t FFileSystem::countFiles(FPath* folder, bool countFolders, bool recursive,
                                     std::int64_t* totalSize)
{
  FFileIterator* iterator = newIterator(folder, true);
  if (!iterator)
    return 0;
  std::int32_t count = 0;
  iterator->reset();
  while (FPath* entry = iterator->next()) {
    if (entry->isFolder()) {
      if (countFolders)
        ++count;
      if (recursive) {
        // The entry is overwritten by the next call; recurse on a copy.
        IPtr<FPath> folderEntry = IPtr<FPath>::adopt(static_cast<FPath*>(entry->clone()));
        count += countFiles(folderEntry.get(), countFolders, true, totalSize);
      }
    } else {
      ++count;
      if (totalSize)
        *totalSize += getFileSize(entry);
    }
  }
  iterator->release();
  return count;
}
