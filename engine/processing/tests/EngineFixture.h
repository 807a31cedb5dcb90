/*
 * Lets a test build queues out of test elements, run them on a live engine and then read back what
 * happened. A test registers an element kind, launches a queue of the returned identities, starts
 * it, waits for its "Finished" report and checks the recorded texts, error codes and element
 * counters. The fixture's engine is installed as the current one for the length of the test, and
 * the previous one is put back at the end. Both recorders guard their lists with a mutex, so
 * reports may arrive on another thread while the test thread reads.
 */
#pragma once

// A started engine of the test's own, with recorders in place of the status
// sink and the error reporter, and a way to register test elements.

#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioQueue.h"
#include "engine/processing/tests/TestElements.h"
#include "foundation/core/GetMacMilliseconds.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

struct TStatusRecord
{
  int id;
  int status;
  QString text;
};

class TStatusRecorder : public IAudioQueueStatusSink
{
public:
  void ReportQueueStatus(int id, int status, const QString& text) override
  {
    {
      // The lock covers only the push, so a woken waiter can take the mutex at once and the base
      // sink below runs without it held.
      std::lock_guard<std::mutex> guard(m_mutex);
      m_records.push_back({id, status, text});
    }
    m_changed.notify_all();
    IAudioQueueStatusSink::ReportQueueStatus(id, status, text); // keeps disposing of finished queues
  }
  // The reports of one queue with a status other than the command answers.
  std::vector<QString> Reports(int id, bool withCommands = false)
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    std::vector<QString> texts;
    // Matching records come out in the order they arrived, as status and text joined by a space:
    // status 4 with the text "abc" gives "4 abc".
    for (const auto& r : m_records)
      if (r.id == id && (withCommands || r.status == 3 || r.status == 4 || r.status == 6 ||
                         r.text == "Created" || r.text.startsWith("Error during")))
        texts.push_back(QString::number(r.status) + " " + r.text);
    return texts;
  }
  bool WaitFor(int id, const QString& text, int timeOutMs = 10000)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The search covers everything recorded so far, so a report that came before this call counts
    // too, and an old report with the same text ends the wait at once.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeOutMs), [&] {
      for (const auto& r : m_records)
        if (r.id == id && r.text == text)
          return true;
      return false;
    });
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<TStatusRecord> m_records;
};

struct TErrorRecord
{
  int id;
  QString name;
  int code;
  QString detail;
};

class TErrorRecorder : public IAudioChainErrorReporter
{
public:
  void ErrorTextOfAudioChainCode(int id, const QString& name, int code, const QString& detail) override
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_records.push_back({id, name, code, detail});
  }
  std::vector<TErrorRecord> Records()
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_records;
  }
  std::vector<int> Codes()
  {
    std::vector<int> codes;
    // Works on the copy that Records() returns. Taking m_mutex here as well would deadlock,
    // because Records() locks it and std::mutex is not recursive.
    for (const auto& r : Records())
      codes.push_back(r.code);
    return codes;
  }

private:
  std::mutex m_mutex;
  std::vector<TErrorRecord> m_records;
};

// Waits for a condition while the main thread's events run.
template <class Condition> bool WaitUntil(Condition condition, int timeOutMs = 10000)
{
  const int64_t start = GetMacMilliseconds();
  // The condition is tested before the clock, so one that already holds succeeds even with a
  // timeout of 0.
  while (!condition()) {
    if (GetMacMilliseconds() - start > timeOutMs)
      return false;
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  return true;
}

class TEngineFixture : public ::testing::Test
{
protected:
  TEngineFixture() : m_previousEngine(SetAudioEngine(&engine)) { engine.Start(); }
  ~TEngineFixture() override
  {
    // The queues are killed and waited for while this engine is still the current one and the
    // recorders are still hooked in.
    engine.KillAllQueues();
    engine.WaitForEnd();
    SetAudioEngine(m_previousEngine);
  }

  // Registers an element kind under a new identity; every element made of
  // it counts into the returned counters.
  TPluginRef Register(const QString& name, int type, TTestBehaviour behaviour = {})
  {
    const TPluginRef ref = TPluginRef::Create(name, type);
    // The factory and the map below both keep this address. A deque leaves its elements in place
    // when it grows at the end, where a vector could move them.
    auto* counters = &m_counters.emplace_back();
    TPluginFactories factories;
    // Captures by value, because the factory is called long after Register has returned and its
    // locals are gone.
    factories.createElement = [ref, behaviour, counters](CBQueueDispatcher callback, void* data,
                                                         TRefOpcodes* parameters) {
      auto* element = new TTestElement(ref, behaviour, counters, callback, data, TOpcodes::From(parameters));
      m_lastElement = element;
      return &element->Handle();
    };
    engine.AddInternalPlugIn(ref, QString(), QString(), factories);
    m_countersByKey[ref.GetKey()] = counters;
    return ref;
  }
  // A reference that was never registered makes at() throw std::out_of_range.
  TTestCounters& Counters(const TPluginRef& ref) { return *m_countersByKey.at(ref.GetKey()); }

  // Launches a background queue of the identities; its id, or 0.
  int Launch(const std::vector<TPluginRef>& refs, int kind = kQueueKindBackground, int blockSize = 2048,
             const TQueuePassRecord* passRecord = nullptr, int typeTenCount = 0)
  {
    std::vector<TQueueElementSpec> specs;
    for (const TPluginRef& ref : refs)
      specs.emplace_back(ref, 0);
    int id = 0;
    engine.LaunchBackgroundQueue(id, nullptr, false, specs, kind, 3, blockSize, passRecord, typeTenCount);
    return id;
  }
  // Starts a queue and waits until it reported "Finished" and is gone.
  void RunToEnd(int id)
  {
    // A failed assertion leaves only this helper; the calling test goes on unless it checks for
    // the failure itself.
    ASSERT_NE(id, 0);
    engine.CommandToQueue(id, TAudioEngine::kCommandStart);
    ASSERT_TRUE(status.WaitFor(id, "Finished"));
    // The report alone does not prove that the queue has left the engine, so this is a second
    // wait, and unlike WaitFor it runs the main thread's events.
    ASSERT_TRUE(WaitUntil([&] { return !engine.IsQueueRegistered(id); }));
  }

  // The recorders, hooks and counters are declared before the engine, so they exist before it and
  // are destroyed after it.
  TStatusRecorder status;
  TErrorRecorder errors;
  TScopedHook<THook<IAudioQueueStatusSink>> m_statusHook{g_audioQueueStatusHook, &status};
  TScopedService<TProvidedService<IAudioChainErrorReporter>> m_errorHook{g_audioChainErrors, &errors};
  std::deque<TTestCounters> m_counters;
  std::map<QByteArray, TTestCounters*> m_countersByKey;
  // The element made last by a registered kind, not owned here. Being static, it needs no fixture
  // pointer in the factory, and it keeps its value from one test to the next.
  static inline TTestElement* m_lastElement = nullptr;
  TAudioEngine engine;

private:
  TAudioEngine* m_previousEngine;
};
