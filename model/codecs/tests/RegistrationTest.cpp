#include "model/codecs/AacFormat.h"
#include "model/codecs/BuiltInFormats.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp2Format.h"
#include "model/codecs/Mp3Format.h"
#include "model/codecs/MsAdpcmFormat.h"
#include "model/codecs/OggFormat.h"
#include "model/codecs/VoxFormat.h"
#include "model/codecs/WavPackFormat.h"
#include "model/codecs/tests/CodecTestSupport.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/ParisFormat.h"
#include "model/formats/Sd2Format.h"
#include "model/formats/TextExcelFormat.h"

#include <QTemporaryDir>
#include <vector>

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

// The built-in formats register after the format libraries in a fixed order,
// which is also the order in which they are asked whether a file is theirs.
TEST(CodecRegistration, BuiltInFormatsRegisterInTheirStartUpOrder)
{
  DeleteFioFormats();
  ClearBuiltInFormatRegistrations();
  AddBuiltInFormatRegistrations();
  QTemporaryDir noLibraries;
  ASSERT_TRUE(noLibraries.isValid());
  EXPECT_EQ(LoadFioPlugins(noLibraries.path()), 0);
  std::vector<int> order;
  for (const FIO_TFormatInfo* format : AllFioFormats())
    order.push_back(format->id);
  EXPECT_EQ(order, (std::vector<int>{kParisTypeCode, kSd2TypeCode, kMp3TypeCode, kOggTypeCode, kFlacTypeCode,
                                     kMp2TypeCode, kWavPackTypeCode, kAacTypeCode, kTextExcelTypeCode,
                                     kMsAdpcmTypeCode, kVoxTypeCode}));
  ClearBuiltInFormatRegistrations();
  DeleteFioFormats();
  FilledRecord(FillAdpcmFormatInfo);
  FilledRecord(FillVoxFormatInfo);
}
