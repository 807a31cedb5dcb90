/*
 * Hands the registration functions of the bundled formats to AddBuiltInFormatRegistration, one
 * call each. They are passed as pointers and not run here, so what this function decides is which
 * formats are on offer and the order in which they are handed over.
 */
#include "audio/codecs/BuiltInFormats.h"

#include "audio/codecs/FlacFormat.h"
#include "audio/codecs/MsAdpcmFormat.h"
#include "audio/codecs/OggFormat.h"
#include "audio/codecs/VoxFormat.h"
#include "audio/codecs/WavPackFormat.h"
#include "audio/formats/FormatRegistry.h"
#include "audio/formats/Mp2Format.h"
#include "audio/formats/ParisFormat.h"
#include "audio/formats/Sd2Format.h"
#include "audio/formats/TextExcelFormat.h"

void AddBuiltInFormatRegistrations()
{
  AddBuiltInFormatRegistration(RegisterParisFormat);
  AddBuiltInFormatRegistration(RegisterSd2Format);
  AddBuiltInFormatRegistration(RegisterOggFormat);
  AddBuiltInFormatRegistration(RegisterFlacFormat);
  AddBuiltInFormatRegistration(RegisterMp2Format);
  AddBuiltInFormatRegistration(RegisterWavPackFormat);
  AddBuiltInFormatRegistration(RegisterTextExcelFormat);
  AddBuiltInFormatRegistration(FillAdpcmFormatInfo);
  AddBuiltInFormatRegistration(FillVoxFormatInfo);
}
