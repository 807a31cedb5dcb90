/*
 * Translates on each call, so names follow the translator installed then; a stored code without a
 * case leaves the switch and gives an empty string.
 */
#include "model/audio/EMediaType.h"

#include <QCoreApplication>

QString GetMediaTypeName(EMediaType type)
{
  switch (type) {
  case EMediaType::kAudio:
    return QCoreApplication::translate("Montage", "Audio");
  case EMediaType::kPicture:
    return QCoreApplication::translate("Montage", "Picture");
  case EMediaType::kVideo:
    return QCoreApplication::translate("Montage", "Video");
  case EMediaType::kText:
    return QCoreApplication::translate("Montage", "Text");
  }
  return QString();
}
