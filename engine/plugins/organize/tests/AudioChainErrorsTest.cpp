/*
 * Checks how error codes from the audio chain turn into messages and where these go: thrown as a
 * TException, kept by a task controller, dropped under suppression, or posted to the warning sink.
 * Several tests report from a separate thread and join it before looking at the result.
 * Controllers and hooks are process-wide state, so each test removes what it registered.
 */
#include "engine/plugins/organize/AudioChainErrors.h"
#include "engine/processing/AudioQueueReports.h"
#include "foundation/core/TException.h"
#include "foundation/core/TThread.h"
#include "framework/appkit/TAbstractThreadController.h"
#include "model/audio/TPluginRef.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// What a report raises, or empty when it raises nothing.
QString Raised(int threadId, const QString& name, int code)
{
  // Other exception types are not caught and fail the test. An exception with an empty message
  // would look like no exception.
  try {
    ErrorTextOfAudioChainCode(threadId, name, code);
  } catch (const TException& error) {
    return error.GetMessage();
  }
  return QString();
}

// Has no lock, so the tests read the texts after joining the reporting threads.
class TWarnings : public IPluginWarningSink
{
public:
  void PostPluginWarning(const QString& text) override { texts << text; }
  QStringList texts;
};

TEST(AudioChainErrors, MessagesNameThePluginOrTheMasterSection)
{
  struct TCase
  {
    const char* name;
    int code;
    const char* expected;
  };
  // Internal names are replaced in the text: "CdrRingBuffer" becomes the CD/DVD Writer, "Playback
  // Output" the Master Section, and "File Reader" or no name "Unknown". Code 1022 names no
  // plug-in, and the last three rows expect nothing to be raised.
  const TCase cases[] = {
      {"Limiter X", 1001,
       "Error reported by plug-in Limiter X:\n\nCannot handle the required sampling frequency."},
      {"CdrRingBuffer", 1026,
       "Error reported by plug-in CD/DVD Writer:\n\nTo write a CD, a stereo audio input is required. If a "
       "stereo "
       "file is used, one of the plug-ins, or the Master Section, changes the audio stream from stereo to "
       "mono."},
      {"Playback Output", 3002,
       "Error reported by the Master Section:\n\nProcessing must stop because of a DirectX plug-in."},
      {"File Reader", 1017, "The plug-in \"Unknown\" cannot be loaded."},
      {"Broken Synth", 1017, "The plug-in \"Broken Synth\" cannot be loaded."},
      {"", 1017, "The plug-in \"Unknown\" cannot be loaded."},
      {"Resampler", 1022, "The input sample rate is not supported."},
      {"Eq", 2027, ""},
      {"Eq", 1004, ""},
      {"Eq", 1018, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Raised(0, c.name, c.code), QString::fromUtf8(c.expected)) << c.name << " " << c.code;
}

TEST(AudioChainErrors, ATaskControllerKeepsTheFirstError)
{
  TAbstractThreadController controller;
  int threadId = 0;
  std::thread worker([&] {
    threadId = CurrentThreadUniqueId();
    RegisterTaskController(threadId, &controller);
    // Zero stands for the calling thread; the call writes the real id back into the variable, so
    // the second report passes that id explicitly.
    int id = 0;
    EXPECT_EQ(ErrorTextOfAudioChainCode(id, "Eq", 1002), 0);
    EXPECT_EQ(id, threadId);
    EXPECT_EQ(ErrorTextOfAudioChainCode(id, "Eq", 1003), 0);
  });
  // Both the id and the controller's error are read after this point.
  worker.join();
  // The text belongs to code 1002; the later 1003 was accepted with 0 as well but did not replace
  // it.
  EXPECT_EQ(controller.GetError(),
            "Error reported by plug-in Eq:\n\nCannot handle the required number of input "
            "channels.");
  // The controller is a local, so it has to be unregistered before it goes out of scope. The same
  // thread id then raises again.
  UnregisterTaskController(threadId);
  EXPECT_FALSE(Raised(threadId, "Eq", 1003).isEmpty()) << "without its controller the report raises";
}

TEST(AudioChainErrors, ReportsWhileSuppressedAreDropped)
{
  {
    TAudioChainReportSuppression suppression;
    EXPECT_TRUE(Raised(0, "Eq", 1001).isEmpty());
  }
  // The same code raises once the block has ended, so the silence above came from the suppression
  // object.
  EXPECT_FALSE(Raised(0, "Eq", 1001).isEmpty());
}

TEST(AudioChainErrors, TheEnginesReportsReachTheWarningSinkWithoutUnwinding)
{
  // Declared outside the block so that it outlives the hook and can be read afterwards.
  TWarnings warnings;
  {
    TScopedHook sink(g_pluginWarningHook, &warnings);
    InstallPluginOrganizeAnswers();
    // An exception leaving a std::thread function ends the process, so this also shows that the
    // report does not throw.
    std::thread queue([] { ReportAudioEngineError(0, "Eq", 1001, 44100, 2); });
    queue.join();
    RemovePluginOrganizeAnswers();
  }
  EXPECT_EQ(warnings.texts,
            QStringList{"Error reported by plug-in Eq:\n\nCannot handle the required sampling frequency."});
}

TEST(AudioChainErrors, AnOverrunIsReportedOncePerPlugin)
{
  TWarnings warnings;
  {
    TScopedHook sink(g_pluginWarningHook, &warnings);
    const TPluginRef greedy = TPluginRef::Create("Greedy", kPluginTypeQbx2, "9");
    std::thread a([&] { ReportPluginMemoryOverrun(greedy); });
    // This thread makes its own reference with the same values, so the two reports must be matched
    // by content, not by object.
    std::thread b([&] { ReportPluginMemoryOverrun(TPluginRef::Create("Greedy", kPluginTypeQbx2, "9")); });
    a.join();
    b.join();
    // Sent after both joins, which keeps the "Greedy" text first whichever thread won.
    ReportPluginMemoryOverrun(TPluginRef::Create("Other", kPluginTypeQbx2, "10"));
  }
  // An assertion that stops the test, because the next check indexes the list.
  ASSERT_EQ(warnings.texts.size(), 2);
  EXPECT_TRUE(warnings.texts[0].startsWith("The plug-in <b>\"Greedy\"</b> has written data"))
      << warnings.texts[0].toStdString();
}

} // namespace
