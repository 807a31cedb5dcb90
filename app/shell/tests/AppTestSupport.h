#pragma once

#include "app/shell/TSonmiraApplication.h"

#include <gtest/gtest.h>

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

#include <functional>
#include <memory>

// A document kind that opens any existing ".wav" file and tells who asks.
class TRecordingFactory : public TDocFactory
{
public:
  std::function<void(const QString&)> onOpen;

  TRecordingFactory() : TDocFactory("Wave", kDocTypeWave, "100")
  {
    SetNames("Audio File", "Audio Files");
    SetFilterText("{wav}Wave (*.wav)|*.wav");
  }
  TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento>, int, bool,
                                     const TOpenArguments*) override
  {
    if (onOpen)
      onOpen(name.qString());
    if (!QFileInfo(name.qString()).isFile())
      return TError{"The file is missing."};
    auto* document = new TDocument(this);
    document->SetFileName(name);
    return document;
  }
};

// An application object for one test: constructed in SetUp, destroyed in TearDown.
class TAppFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "framework_shell_tests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<TSonmiraApplication>(argc, argv, MakeSonmiraIdentity(), false);
  }
  void TearDown() override
  {
    TDocManager::Instance().UnregisterAll();
    m_app.reset();
  }
  // Registers the recording document kind and answers it.
  TRecordingFactory& Factory()
  {
    auto factory = std::make_unique<TRecordingFactory>();
    TRecordingFactory* raw = factory.get();
    TDocManager::Instance().AdoptFactory(std::move(factory));
    return *raw;
  }

  TSonmiraApplication& App() { return *m_app; }

  std::unique_ptr<TSonmiraApplication> m_app;
};

// Runs the event loop until the condition holds or a generous bound passed.
template <typename F> bool WaitFor(F condition, int ms = 10000)
{
  QDeadlineTimer deadline(ms);
  while (!condition() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return condition();
}
