#pragma once
// The setting "RenderSettings" (registered by the render controls): the
// values "autoTitle" and "autoSelectSource", then the sections "wave",
// "montage" (read with its formats reset) and "kedu" of the render options.
// A stream without them leaves every value at its default.
class TTaggedInputStream;
class TTaggedOutputStream;

void ReadRenderSettings(TTaggedInputStream& stream);
void WriteRenderSettings(TTaggedOutputStream& stream);
