#include "model/codecs/BuiltInFormats.h"

#include "model/codecs/AacFormat.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp2Format.h"
#include "model/codecs/Mp3Format.h"
#include "model/codecs/MsAdpcmFormat.h"
#include "model/codecs/OggFormat.h"
#include "model/codecs/VoxFormat.h"
#include "model/codecs/WavPackFormat.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/ParisFormat.h"
#include "model/formats/Sd2Format.h"
#include "model/formats/TextExcelFormat.h"

void AddBuiltInFormatRegistrations()
{
  AddBuiltInFormatRegistration(RegisterParisFormat);
  AddBuiltInFormatRegistration(RegisterSd2Format);
  AddBuiltInFormatRegistration(RegisterOggFormat);
  AddBuiltInFormatRegistration(RegisterFlacFormat);
  AddBuiltInFormatRegistration(RegisterMp2Format);
  AddBuiltInFormatRegistration(RegisterMp3Format);
  AddBuiltInFormatRegistration(RegisterAacFormat);
  AddBuiltInFormatRegistration(RegisterWavPackFormat);
  AddBuiltInFormatRegistration(RegisterTextExcelFormat);
  AddBuiltInFormatRegistration(FillAdpcmFormatInfo);
  AddBuiltInFormatRegistration(FillVoxFormatInfo);
}
