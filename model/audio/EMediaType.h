#pragma once

// What a clip, a track or a used file of a montage holds (an audio file may
// be a montage file used as a clip source). Stored as its value; codes other
// than the named ones are kept as they are.

#include <QString>
#include <QtGlobal>

enum class EMediaType : qint32
{
  kAudio = 0,
  kPicture = 1,
  kVideo = 2,
  kText = 3
};

// "Audio", "Picture", "Video", "Text", translated; empty for another value.
QString GetMediaTypeName(EMediaType type);
