#include "model/codecs/MsAdpcmFormat.h"
#include "model/codecs/VoxFormat.h"
#include "model/codecs/tests/CodecTestSupport.h"
#include "model/formats/FormatRegistry.h"

#include <gtest/gtest.h>

// VOX and ADPCM share the key "adpcm": the opener finds them by type code.
TEST(CodecRegistration, SharedKeyFormatsAreFoundByTypeCode)
{
  DeleteFioFormats();
  ASSERT_NE(RegisterFioFormats(FillAdpcmFormatInfo), nullptr);
  ASSERT_NE(RegisterFioFormats(FillVoxFormatInfo), nullptr);
  ASSERT_NE(FindFioFormat(kMsAdpcmTypeCode), nullptr);
  ASSERT_NE(FindFioFormat(kVoxTypeCode), nullptr);
  EXPECT_STREQ(FindFioFormat(kMsAdpcmTypeCode)->name, "ADPCM (Microsoft)");
  EXPECT_STREQ(FindFioFormat(kVoxTypeCode)->name, "Dialogic VOX (ADPCM)");
  EXPECT_EQ(SaveFilterOf(FindFioFormat(kVoxTypeCode)),
            QStringLiteral("{adpcm}Dialogic VOX (ADPCM) (*.vox)|*.vox"));
  EXPECT_TRUE(CanRead(FindFioFormat(kVoxTypeCode)));
  EXPECT_TRUE(CanWrite(FindFioFormat(kMsAdpcmTypeCode)));
  DeleteFioFormats();
  // The other tests run the codecs over memory.
  FilledRecord(FillAdpcmFormatInfo);
  FilledRecord(FillVoxFormatInfo);
}
