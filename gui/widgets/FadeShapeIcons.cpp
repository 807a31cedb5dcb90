/*
 * Composes the image name of a fade curve from its shape, direction, curve option and size, and
 * turns that name into an icon through the image lookup.
 */
#include "gui/widgets/FadeShapeIcons.h"

#include "gui/appkit/ImageLookup.h"

QString FadeShapeIconName(unsigned shape, int fadeOut, int size, int curveOption)
{
  static const char* const kWords[] = {"linear", "sinus", "square_root", "sinusoid",
                                       "log",    "exp",   "exp_plus"};
  QString name = fadeOut != 0 ? QStringLiteral("@fade_out_") : QStringLiteral("@fade_in_");
  // Shape 2, fade-out, option 0x80000 and size 16 give "@fade_out_square_root_ep 16".
  name += QLatin1String(shape < 7 ? kWords[shape] : kWords[0]);
  switch (curveOption) {
  case 0xc0000:
    name += QLatin1String("_mid");
    break;
  case 0x80000:
    name += QLatin1String("_ep");
    break;
  case 0x40000:
    name += QLatin1String("_ea");
    break;
  default:
    break;
  }
  return name + QLatin1Char(' ') + QString::number(size);
}

QIcon FadeShapeIcon(unsigned shape, int fadeOut, int size, int curveOption)
{
  return Icon(FadeShapeIconName(shape, fadeOut, size, curveOption));
}
