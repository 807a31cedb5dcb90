/*
 * Lists the built-in formats by two routes: registration callbacks, and start functions that take
 * no arguments and do their own registering, as InitAacFormat does. It is meant to run once, which
 * InstallCodecAnswers ensures with a static.
 */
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
  AddBuiltInFormatStart(InitMp3Format);
  AddBuiltInFormatStart(InitOggFormat);
  AddBuiltInFormatStart(InitFlacFormat);
  AddBuiltInFormatRegistration(RegisterMp2Format);
  AddBuiltInFormatStart(InitWavPackFormat);
  AddBuiltInFormatStart(InitAacFormat);
  AddBuiltInFormatRegistration(RegisterTextExcelFormat);
  // Despite their names, these two are added as start functions and not as registration callbacks.
  AddBuiltInFormatStart(RegisterAdpcmFormat);
  AddBuiltInFormatStart(RegisterVoxFormat);
}
