#include "model/document/DocumentAnswers.h"

#include "framework/appkit/TDocManager.h"
#include "model/document/TUnknownWaveDocFactory.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWavePeakFileNotices.h"
#include "model/document/TWaveSignaler.h"
#include "model/document/TWaveTemplateFactory.h"

#include <memory>

namespace {
std::unique_ptr<TWavePeakFileNotices>& PeakFileNotices()
{
  static std::unique_ptr<TWavePeakFileNotices> notices;
  return notices;
}
} // namespace

void InstallDocumentAnswers()
{
  PeakFileNotices() = std::make_unique<TWavePeakFileNotices>();
  RegisterWaveSignaler();
}

void RemoveDocumentAnswers()
{
  PeakFileNotices().reset();
}

void AddWaveDocumentFactories()
{
  // Audio files first: a file of several kinds opens as the first kind that
  // names its extension, and templates and unknown files are matched last.
  TDocManager& manager = TDocManager::Instance();
  manager.AdoptFactory(std::make_unique<TWaveFactory>());
  manager.AdoptFactory(std::make_unique<TWaveTemplateFactory>());
  manager.AdoptFactory(std::make_unique<TUnknownWaveDocFactory>());
}
