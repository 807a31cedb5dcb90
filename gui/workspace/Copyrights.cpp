#include "gui/workspace/Copyrights.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Every library the program links, with its holders and licence.
struct TComponent
{
  const char* name;
  const char* holders;
  const char* licence;
};

const TComponent kComponents[] = {
    {"Qt 5", "The Qt Company Ltd. and other contributors", "GNU Lesser General Public License, version 3"},
    {"FLAC", "Josh Coalson, Xiph.Org Foundation", "BSD licence"},
    {"Ogg, Vorbis", "Xiph.Org Foundation", "BSD licence"},
    {"WavPack", "David Bryant", "BSD licence"},
    {"TwoLAME", "The TwoLAME Project", "GNU Lesser General Public License, version 2.1"},
    {"mpg123", "The mpg123 project", "GNU Lesser General Public License, version 2.1"},
    {"ALSA library", "The ALSA project", "GNU Lesser General Public License, version 2.1"},
    {"ICU", "Unicode, Inc.", "Unicode licence"},
    {"Expat", "Expat maintainers", "MIT licence"},
    {"zlib", "Jean-loup Gailly and Mark Adler", "zlib licence"},
    {"libuuid", "util-linux contributors", "BSD licence"},
};

} // namespace

QString CopyrightsText()
{
  QStringList lines;
  lines << QCoreApplication::translate("Copyrights",
                                       "Sonmira is built with these components of other parties, under their "
                                       "licences:");
  for (const TComponent& component : kComponents)
    lines << QStringLiteral("%1 \u2013 %2 (%3)")
                 .arg(QString::fromUtf8(component.name), QString::fromUtf8(component.holders),
                      QCoreApplication::translate("Copyrights", component.licence));
  return lines.join(QLatin1Char('\n'));
}
