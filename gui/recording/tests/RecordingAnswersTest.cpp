/*
 * Hands the recorder's signaler, a sample failure text and the install/remove pair to a shared
 * expectation.
 */
#include "gui/recording/RecordingAnswers.h"
#include "engine/devices/TRecorderSignaler.h"
#include "engine/devices/tests/DeviceTestApplication.h"
#include "framework/appkit/tests/FailureBoxExpectations.h"

TEST(RecordingAnswers, TheRecordersFailuresAreShownOnTheMainThread)
{
  // Named local, so it lives until the check below has returned.
  const TDeviceTestApplication application;
  ExpectThreadFailuresShownWhileInstalled(TRecorderSignaler::Instance(), "The take could not be written.",
                                          &InstallRecordingAnswers, &RemoveRecordingAnswers);
}
