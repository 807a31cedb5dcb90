/*
 * Checks a result type that holds either a value or an error, and the function that runs an
 * operation and turns whatever it throws into such an error. The table feeds in one exception of
 * each kind and compares text, system error number and component code separately. The last test
 * covers how a full disk is recognised and how an error is thrown again as an exception.
 */
#include "foundation/core/TResult.h"

#include "foundation/core/TException.h"
#include "foundation/core/TExceptionThrower.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {
const QString kWhat = QStringLiteral("The file \"/music/a.wav\" could not be opened.");
}

TEST(TResult, CarriesAValueOrTheErrorThatPreventedIt)
{
  TResult<std::unique_ptr<int>> opened = std::make_unique<int>(7);
  ASSERT_TRUE(opened.IsOk());
  // The pointer cannot be copied, so the value is moved out of a result that is given up.
  std::unique_ptr<int> value = std::move(opened).Value();
  EXPECT_EQ(*value, 7);

  TError cause;
  cause.text = kWhat;
  cause.systemError = EACCES;
  const TResult<int> failed = cause;
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.Error().text, kWhat);
  EXPECT_EQ(failed.Error().systemError, EACCES);

  // A status without an error counts as success.
  const TStatus done;
  EXPECT_TRUE(done.IsOk());
  const TStatus stopped = TError::Cancelled();
  EXPECT_FALSE(stopped.IsOk());
  // A cancelled error is also silent, while the table below has a silent error that is not
  // cancelled.
  EXPECT_TRUE(stopped.Error().cancelled);
  EXPECT_TRUE(stopped.Error().IsSilent());
}

// What a boundary makes of each kind of exception: the text names the file
// and the cause, and the system's number and the component's code stay
// apart (a full disk's code 112 is not an errno).
TEST(TResult, ResultOfTurnsEveryExceptionIntoAnError)
{
  // Exceptions of the project's own type keep their text unchanged; the others get the operation's
  // sentence, a blank line and then the cause. A bad_alloc carries no number of its own and is
  // given ENOMEM.
  const struct
  {
    const char* what;
    std::function<void()> operation;
    QString text;
    int systemError;
    int code;
  } cases[] = {
      {"a file error keeps its text and errno",
       [] {
         TExceptionThrower::ThrowSystemError(
             "The file \"/music/a.wav\" cannot be opened (Permission denied).", EACCES);
       },
       "The file \"/music/a.wav\" cannot be opened (Permission denied).", EACCES, 0},
      {"a full disk keeps both causes",
       [] { throw TException("There is not enough space on the disk.", TException::kDiskFullCode, ENOSPC); },
       "There is not enough space on the disk.", ENOSPC, TException::kDiskFullCode},
      {"a silent exception stays silent", [] { TExceptionThrower::SetAndThrow(); }, QString(), 0, 0},
      {"memory", [] { throw std::bad_alloc(); }, kWhat + "\n\nThere is not enough memory.", ENOMEM, 0},
      {"a system error of the standard library",
       [] { throw std::system_error(EIO, std::generic_category(), "reading the header"); },
       kWhat + "\n\n" +
           QString::fromLocal8Bit(
               std::system_error(EIO, std::generic_category(), "reading the header").what()),
       EIO, 0},
      {"any other exception names the operation", [] { throw std::runtime_error("bad chunk"); },
       kWhat + "\n\nbad chunk", 0, 0},
      {"something that is no exception", [] { throw 3; }, kWhat + "\n\nAn unexpected error occurred.", 0, 0},
  };
  for (const auto& one : cases) {
    // The operation returns nothing, so its outcome is a bare status; an exception escaping
    // ResultOf would fail the test.
    const TStatus status = ResultOf(kWhat, one.operation);
    ASSERT_FALSE(status.IsOk()) << one.what;
    EXPECT_EQ(status.Error().text, one.text) << one.what;
    EXPECT_EQ(status.Error().systemError, one.systemError) << one.what;
    EXPECT_EQ(status.Error().code, one.code) << one.what;
    // Silence and cancelling are separate: even the silent exception, with its empty text, must
    // not be marked as cancelled.
    EXPECT_FALSE(status.Error().cancelled) << one.what;
  }
  const TResult<int> value = ResultOf(kWhat, [] { return 5; });
  ASSERT_TRUE(value.IsOk());
  EXPECT_EQ(value.Value(), 5);
  // An operation that answers a result of its own passes it through.
  const TStatus refused = ResultOf(kWhat, []() -> TStatus { return TError{"Refused."}; });
  ASSERT_FALSE(refused.IsOk());
  EXPECT_EQ(refused.Error().text, "Refused.");
  const TResult<int> counted = ResultOf(kWhat, []() -> TResult<int> { return 7; });
  EXPECT_EQ(counted.Value(), 7);
}

TEST(TResult, AFullDiskIsKnownByEitherCause)
{
  // A full disk, a used-up quota and a file over the size limit all count as a full disk, with no
  // component code set.
  for (const int errorNumber : {ENOSPC, EDQUOT, EFBIG}) {
    TError error;
    error.systemError = errorNumber;
    EXPECT_TRUE(error.IsDiskFull()) << errorNumber;
  }
  TError byCode;
  // Here the system error is left unset, so the component code alone must be enough.
  byCode.code = TException::kDiskFullCode;
  EXPECT_TRUE(byCode.IsDiskFull());
  TError hostDown;
  hostDown.systemError = EHOSTDOWN; // 112 on Linux: an errno, not the full-disk code
  EXPECT_FALSE(hostDown.IsDiskFull());

  // With both causes and a text set, the thrown exception must carry all three, so that a handler
  // further up can still tell the number from the code.
  byCode.text = "There is not enough space on the disk.";
  byCode.systemError = ENOSPC;
  try {
    byCode.Throw();
  } catch (const TException& thrown) {
    EXPECT_EQ(thrown.GetMessage(), byCode.text);
    EXPECT_EQ(thrown.GetCode(), TException::kDiskFullCode);
    EXPECT_EQ(thrown.GetSystemError(), ENOSPC);
  }
}
