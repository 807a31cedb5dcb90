/*
 * Turns the reason a batch start had no work into a translatable sentence, looked up in the
 * TAbstractTaskManager context, which must match the context in the translation files.
 */
#include "engine/batch/NothingToDoTexts.h"

#include <QCoreApplication>

QString NothingToDoText(ENothingToDo reason)
{
  switch (reason) {
  case ENothingToDo::kEmptyList:
    return QCoreApplication::translate("TAbstractTaskManager", "There is no Audio File in the list.");
  case ENothingToDo::kDoneWithErrors:
    return QCoreApplication::translate(
        "TAbstractTaskManager", "All Audio Files have already been processed, but errors have occurred.");
  case ENothingToDo::kAllDone:
    return QCoreApplication::translate("TAbstractTaskManager",
                                       "All Audio Files have already been processed.");
  case ENothingToDo::kOnlyErrorsLeft:
    return QCoreApplication::translate(
        "TAbstractTaskManager",
        "Please reset the files with an error status if you want to process them again.");
  }
  // Reached only by a value outside the enumeration; leaving out a default label lets compilers
  // warn about an unhandled reason.
  return {};
}
