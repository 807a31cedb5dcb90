/*
 * Runs one erase from opening the recorder to the closing report, leaving the outcome in members
 * that are meant to be read after the thread has ended.
 */
#include "engine/cd/device/TEraseCdTask.h"

#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/ICdProgressReceiver.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"

#include <QCoreApplication>

TEraseChoices& EraseChoices()
{
  static TEraseChoices choices;
  return choices;
}

TEraseCdTask::TEraseCdTask(const TCdrEntry& entry) : TThread(QStringLiteral("EraseCdTask")), m_entry(entry) {}

// Waits here because MainLoop uses members of this class, which are gone once the base destructor
// runs.
TEraseCdTask::~TEraseCdTask()
{
  WaitForEnd();
}

uint TEraseCdTask::MainLoop()
{
  m_success = false;
  TCdCommandResult result;
  if (TDevoCdr* handle = TOpenCdr::Open(m_entry, nullptr, nullptr, result)) {
    const TEraseChoices choices = EraseChoices();
    m_success = tk_erasecd(CdKitAccessWord(), &result, choices.method == 0 ? 1 : 0, choices.force ? 1 : 0, 0,
                           handle) != 0;
    result.Report("tk_erasecd", true);
  }
  // The text comes from the last reported call, whether opening or erasing failed.
  if (!m_success)
    m_errorText = result.reportText;
  if (ICdProgressReceiver* receiver = CdProgressReceiver()) {
    // A cancel that comes too late still ends without a text, although Succeeded then answers
    // true.
    if (receiver->IsCancelled() || !m_success)
      receiver->FinishWithoutText();
    else
      receiver->Finish(QCoreApplication::translate("Cd", "Operation was successful"));
  }
  return m_success ? 1 : 0;
}
