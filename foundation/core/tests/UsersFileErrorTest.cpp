/*
 * Checks that an error raised while writing under a temporary name is retold in terms of the file
 * the user chose, with its code and system error kept.
 */
#include "foundation/core/UsersFileError.h"

#include "foundation/core/TFileName.h"

#include <gtest/gtest.h>

#include <cerrno>

// What the user reads of an error met while a save wrote under a temporary
// name: the chosen file, with the cause, never the temporary name.
TEST(UsersFileError, NamesTheChosenFileWithTheCause)
{
  // The space and the "\1" must come through unchanged; in a regular-expression replacement "\1"
  // would be taken for a captured group.
  const QString chosen = QStringLiteral("/music/take \\1 one.aif");
  // The quotes belong to this string, as the messages quote their file names; the rows add them
  // around the chosen name themselves.
  const QString temporary = QStringLiteral("\"/music/.sonmira-3k9zq.tmp\"");
  const struct
  {
    const char* what;
    QString message;
    int code;
    int systemError;
    QString expected;
  } cases[] = {
      {"the temporary name becomes the chosen one",
       "There is not enough space on the disk to write the file " + temporary + ".",
       TException::kDiskFullCode, ENOSPC,
       "There is not enough space on the disk to write the file \"" + chosen + "\"."},
      {"a rename between both names is the chosen file's failure",
       "The file \"" + chosen + "\" could not be renamed to " + temporary + " (Permission denied).", 0,
       EACCES, "The file \"" + chosen + "\" could not be saved (Permission denied)."},
      {"a text without a file gets the chosen file before it", "An error has occurred in the encoder.", 0, 0,
       "The file \"" + chosen + "\" could not be saved.\n\nAn error has occurred in the encoder."},
      {"a text that names the chosen file stays", "The file \"" + chosen + "\" is write-protected.", 0, 0,
       "The file \"" + chosen + "\" is write-protected."},
      {"a silent error stays silent", QString(), 0, 0, QString()},
  };
  for (const auto& one : cases) {
    const TException told =
        AsErrorOfUsersFile(TException(one.message, one.code, one.systemError), TFileName(chosen));
    // Only the text may change: the disk-full row must still carry kDiskFullCode and ENOSPC, and
    // the rename row EACCES.
    EXPECT_EQ(told.GetMessage(), one.expected) << one.what;
    EXPECT_EQ(told.GetCode(), one.code) << one.what;
    EXPECT_EQ(told.GetSystemError(), one.systemError) << one.what;
  }
}
