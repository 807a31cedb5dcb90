#pragma once
// A save writes under a temporary name beside the file the user chose, and
// the code that writes names the file it writes. What the user is told names
// the chosen file instead: a temporary name in the text becomes the chosen
// name, a failure between the two names (a rename) becomes the chosen file's
// failure with its cause, and a text that names no file gets the chosen file
// named before it. A silent exception stays silent; the code and the system error are kept.
#include "foundation/core/TException.h"
#include "foundation/core/TResult.h"

class TFileName;

TException AsErrorOfUsersFile(const TException& error, const TFileName& usersFile);

// "The file ... could not be saved.": what a save that failed for another
// reason than a TException of its own tells.
QString CouldNotSaveText(const TFileName& usersFile);

// The boundary of a write of the user's file: runs the operation through
// ResultOf, so that what it throws becomes the error of the result, told as
// the failure of the user's file.
template <class Operation> auto ResultOfUsersFileWrite(const TFileName& usersFile, Operation&& operation)
{
  return ResultOf(CouldNotSaveText(usersFile), [&]() -> decltype(operation()) {
    try {
      return operation();
    } catch (const TException& error) {
      throw AsErrorOfUsersFile(error, usersFile);
    }
  });
}
