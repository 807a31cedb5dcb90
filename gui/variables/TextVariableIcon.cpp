/*
 * Looks up the picture for an icon type by its name. Several types may share one picture, so the
 * icon does not identify the type.
 */
#include "gui/variables/TextVariableIcon.h"

#include "gui/appkit/ImageLookup.h"

QIcon TextVariableIcon(int iconType)
{
  switch (iconType) {
  case 1:
    return Icon(QStringLiteral("date 16"));
  case 2:
    return Icon(QStringLiteral("clock 16"));
  case 3:
    return Icon(QStringLiteral("Sonmira 16"));
  case 4:
    return Icon(QStringLiteral("random 16"));
  case 5:
    return Icon(QStringLiteral("cd_track 16"));
  // Types 6 and 7 share a picture, as do 8 and 13.
  case 6:
  case 7:
    return Icon(QStringLiteral("cd_text 16"));
  case 8:
  case 13:
    return Icon(QStringLiteral("label 16"));
  case 9:
    return Icon(QStringLiteral("wave 16"));
  case 10:
    return Icon(QStringLiteral("document_blank 16"));
  case 11:
    return Icon(QStringLiteral("folder 16"));
  case 12:
    return Icon(QStringLiteral("cd_album 16"));
  case 14:
    return Icon(QStringLiteral("sample_attributes 16"));
  // Numbers outside 1 to 14 get a null icon.
  default:
    return QIcon();
  }
}
