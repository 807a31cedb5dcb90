/*
 * Brings up the kit for a single test and gathers what its callbacks report in one shared record.
 * Constructing TKit clears that record, inserts a blank disc and makes a new config folder; a test
 * may then put list files there before Start initialises the toolkit, sets the folder and opens
 * access with the chosen word. Scan and Open use that same word, and the destructor shuts the
 * toolkit down.
 */
#pragma once
// The kit started for a test as the program starts it, with callbacks that
// record what the kit reports, and helpers to open its drives.
#include "engine/cd/devo/DevoKit.h"
#include "engine/cd/devo/DevoSimulation.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <cstring>
#include <vector>

namespace DevoTest {

struct TReports
{
  std::vector<int> progress;
  std::vector<int> progressKinds;
  std::vector<int> statusKinds;
  std::atomic<int> abortAfterQueries{-1}; // answer "abort" once this many queries were made
  std::atomic<int> queries{0};
};

// One record for the whole process, because the callbacks are plain functions with no place for a
// test's own data.
inline TReports& Reports()
{
  static TReports reports;
  return reports;
}

inline void Status(const uint32_t*, uint32_t, int kind)
{
  Reports().statusKinds.push_back(kind);
}
inline void Progress(int percentage, int kind)
{
  Reports().progress.push_back(percentage);
  Reports().progressKinds.push_back(kind);
}
inline int Zero()
{
  return 0;
}
inline void Text(const uint32_t*) {}
// With a limit of 2 the first two queries answer 0 and the third and later ones answer 1; a
// negative limit never aborts.
inline int Abort()
{
  const int asked = ++Reports().queries;
  const int limit = Reports().abortAfterQueries;
  return limit >= 0 && asked > limit ? 1 : 0;
}
inline void Nothing() {}

inline const TDevoUiCallbacks kCallbacks{Status,       Progress, {Zero, Zero, Zero, Zero},
                                         {Text, Text}, Abort,    Nothing};

// One element per code point, so characters beyond 16 bits stay whole, and a closing 0; empty text
// gives just the 0.
inline std::vector<uint32_t> Wide(const QString& text)
{
  std::vector<uint32_t> wide;
  for (uint code : text.toUcs4())
    wide.push_back(code);
  wide.push_back(0);
  return wide;
}

// The kit for one test; stopped when it goes.
struct TKit
{
  TKit()
  {
    Reports().progress.clear();
    Reports().progressKinds.clear();
    Reports().statusKinds.clear();
    Reports().abortAfterQueries = -1;
    Reports().queries = 0;
    InsertSimulatedDisc(kSimulatedBlankCdRw);
    configFolder = TTestEnvironment::NewFolder(QStringLiteral("cfg"));
  }
  ~TKit() { ExitDevoToolkit(); }

  void Start(uint16_t word = kDevoDiagnosticsAccessWord)
  {
    this->word = word;
    TDevoStatus status{};
    ASSERT_TRUE(InitDevoToolkitExSX(&kCallbacks, 0, nullptr, 0, &status));
    ASSERT_TRUE(tk_setcfgdirW(Wide(configFolder).data()));
    ASSERT_TRUE(tk_initgen(word, &status, nullptr)) << status.message;
  }

  std::vector<TDevoDriveDescription> Scan()
  {
    TDevoStatus status{};
    const TDevoDriveDescription* list = nullptr;
    EXPECT_TRUE(tk_scancdr(word, &status, &list)) << status.message;
    std::vector<TDevoDriveDescription> drives;
    // Copies the entries out of the kit's linked list, so tests can index and count them.
    for (; list; list = list->next)
      drives.push_back(*list);
    return drives;
  }

  TDevoCdr* Open(int32_t hostAdapter, int32_t target, TDevoStatus& status)
  {
    TDevoRecorderParams params{};
    params.hostAdapter = hostAdapter;
    params.target = target;
    return tk_initcdr_ex(word, &status, &params);
  }

  TDevoCdr* OpenSimulatedRecorder()
  {
    TDevoStatus status{};
    TDevoCdr* cdr = Open(0, 1, status);
    EXPECT_NE(cdr, nullptr) << status.message;
    return cdr;
  }

  uint16_t word = kDevoDiagnosticsAccessWord;
  QString configFolder;
};

struct TKitFixture : ::testing::Test, TKit
{
};

} // namespace DevoTest
