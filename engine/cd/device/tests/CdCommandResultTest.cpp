/*
 * Checks the report texts and the clearing rules on hand-filled status blocks, so no kit call or
 * drive is needed.
 */
#include "engine/cd/device/TCdCommandResult.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CdCommandResult, ReportTextsBySeverity)
{
  // The first row has a code, a SCSI value and a message but severity 0, which must still give an
  // empty text. Severity 4 stands for a value outside the known ones, and the long SCSI value
  // shows that its high half is dropped.
  const struct
  {
    uint32_t severity;
    uint32_t code;
    uint64_t scsi;
    const char* message;
    const char* text;
  } cases[] = {
      {0, 7, 1, "ignored", ""},
      {3, 0, 0, "", "The command has failed. (tk_erasecd)"},
      {2, 0, 0, "",
       "The command completed successfully, however, a serious error may have occurred. (tk_erasecd)"},
      {1, 0, 0, "",
       "The command completed successfully and additional information is provided. (tk_erasecd)"},
      {4, 0, 0, "", "? (tk_erasecd)"},
      {3, 0x1d4e, 0xabcdef0012345678ull, "The disc is not blank.",
       "The command has failed. (tk_erasecd)\nError code: 0x00001D4E\nSCSI error: 0x12345678\nThe disc is "
       "not blank."},
      {3, 0, 0x5, "", "The command has failed. (tk_erasecd)\nSCSI error: 0x00000005"},
  };
  for (const auto& c : cases) {
    TCdCommandResult result;
    result.severity = c.severity;
    result.errorCode = c.code;
    result.scsiError = c.scsi;
    std::strcpy(result.message, c.message);
    // Starts non-empty so that the success row proves Report empties the caller's string as well.
    QString out = "stale";
    EXPECT_EQ(result.Report("tk_erasecd", false, &out), c.severity == 0);
    EXPECT_EQ(result.reportText.toStdString(), c.text);
    EXPECT_EQ(out, result.reportText);
    EXPECT_EQ(result.severity, c.severity); // not cleared
  }
}

// Report with clearing resets the status but leaves the text for the caller; only the later Clear
// empties that too.
TEST(CdCommandResult, ClearingKeepsTheText)
{
  TCdCommandResult result;
  result.severity = 3;
  result.errorCode = 9;
  std::strcpy(result.message, "gone");
  EXPECT_FALSE(result.Report("tk_initgen", true));
  EXPECT_EQ(result.severity, 0u);
  EXPECT_EQ(result.errorCode, 0u);
  EXPECT_EQ(result.message[0], 0);
  EXPECT_TRUE(result.reportText.endsWith("gone"));
  result.Clear();
  EXPECT_TRUE(result.reportText.isEmpty());
}
