#pragma once
// Where a batch task stands; the values are stored.
#include <QMetaType>
#include <QtGlobal>

enum class ETaskStatus : qint32
{
  kWaiting = 0,    // to be processed
  kRunning = 1,    // started and not finished
  kDone = 2,       // processed successfully
  kPartlyDone = 3, // a pass succeeded, more passes are required
  kError = 4,      // processing failed
};

// How a task manager's run stands.
enum class ETaskManagerState : qint32
{
  kUninitialised = 0,
  kIdle = 1,
  kRunning = 2, // paused while no task may run
  kCancelling = 3,
};

// What a start finds when there is nothing to do, in the order the checks run.
enum class ENothingToDo
{
  kEmptyList,      // "There is no Audio File in the list."
  kDoneWithErrors, // "All Audio Files have already been processed, but errors have occurred."
  kAllDone,        // "All Audio Files have already been processed."
  kOnlyErrorsLeft, // "Please reset the files with an error status if you want to process them again."
};

// What starting a task came to.
enum class ETaskStart
{
  kNotStarted = 0, // the task is Waiting again; the next roll tries again
  kStarted = 1,
  kFailed = 2, // failed at once: the task becomes Error
};

Q_DECLARE_METATYPE(ENothingToDo)
