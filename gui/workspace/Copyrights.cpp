/*
 * Holds a fixed table of third-party components and answers two questions from it: the full
 * acknowledgement text, and which component a given library file belongs to. Both functions walk
 * the same table in its order, so a new entry shows up in the text and in the lookup at once.
 * Nothing is written after the table is built.
 */
#include "gui/workspace/Copyrights.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Every library the program and its own modules link, with its holders and
// licence, and the names of its files up to ".so" (as the loader lists
// them, "libFLAC.so.12" for "libFLAC"). A library that comes with another (the
// ones Qt links, the sanitizers of a test build) is named for itself all
// the same.
struct TComponent
{
  const char* name;
  const char* holders;
  const char* licence;
  // Compared whole and case-sensitively with the stem of a file name, so each entry must stop just
  // before ".so" and keep any version that stands ahead of it, as "libglib-2.0" does.
  QStringList files;
};

// The QStringList members make this table initialise at run time, before main, so neither function
// below may be called from a static initialiser in another file. The order here is the order of
// the lines in the text.
const TComponent kComponents[] = {
    {"Qt 5",
     "The Qt Company Ltd. and other contributors",
     "GNU Lesser General Public License, version 3",
     {"libQt5Core", "libQt5Gui", "libQt5Widgets", "libQt5Network", "libQt5Xml", "libQt5Test", "libQt5DBus",
      "libQt5XcbQpa"}},
    {"Rubber Band Library",
     "Particular Programs Ltd. (Chris Cannam)",
     "GNU General Public License, version 2 or later",
     {"librubberband"}},
    {"FFTW",
     "Matteo Frigo and the Massachusetts Institute of Technology",
     "GNU General Public License, version 2 or later",
     {"libfftw3f", "libfftw3"}},
    {"FLAC", "Josh Coalson, Xiph.Org Foundation", "BSD licence", {"libFLAC"}},
    {"Ogg, Vorbis", "Xiph.Org Foundation", "BSD licence", {"libogg", "libvorbis", "libvorbisenc"}},
    {"WavPack", "David Bryant", "BSD licence", {"libwavpack"}},
    {"TwoLAME", "The TwoLAME Project", "GNU Lesser General Public License, version 2.1", {"libtwolame"}},
    {"mpg123", "The mpg123 project", "GNU Lesser General Public License, version 2.1", {"libmpg123"}},
    {"LAME", "The LAME Project", "GNU Library General Public License, version 2 or later", {"libmp3lame"}},
    {"ALSA library", "The ALSA project", "GNU Lesser General Public License, version 2.1", {"libasound"}},
    {"ICU", "Unicode, Inc.", "Unicode licence", {"libicudata", "libicui18n", "libicuuc"}},
    {"Expat", "Expat maintainers", "MIT licence", {"libexpat"}},
    {"zlib", "Jean-loup Gailly and Mark Adler", "zlib licence", {"libz"}},
    {"libuuid", "util-linux contributors", "BSD licence", {"libuuid"}},
    {"GNU C Library",
     "Free Software Foundation, Inc.",
     "GNU Lesser General Public License, version 2.1 or later",
     {"libc", "libm", "libresolv", "libpthread", "libdl", "librt", "ld-linux-x86-64"}},
    {"GCC runtime libraries",
     "Free Software Foundation, Inc.",
     "GNU General Public License, version 3, with the GCC Runtime Library Exception",
     {"libstdc++", "libgcc_s", "libasan", "libubsan", "libtsan"}},
    {"GLib",
     "The GLib developers",
     "GNU Lesser General Public License, version 2.1 or later",
     {"libglib-2.0"}},
    {"PCRE2", "University of Cambridge", "BSD licence", {"libpcre2-8", "libpcre2-16"}},
    {"HarfBuzz", "The HarfBuzz developers", "MIT licence", {"libharfbuzz"}},
    {"Graphite",
     "SIL International",
     "GNU Lesser General Public License, version 2.1 or later",
     {"libgraphite2"}},
    {"FreeType", "The FreeType Project", "FreeType licence", {"libfreetype"}},
    {"libpng", "The PNG Reference Library authors", "libpng licence", {"libpng16"}},
    {"Brotli", "Google LLC", "MIT licence", {"libbrotlicommon", "libbrotlidec"}},
    {"Zstandard", "Meta Platforms, Inc.", "BSD licence", {"libzstd"}},
    {"double-conversion", "Google LLC", "BSD licence", {"libdouble-conversion"}},
    {"MD4C", "Martin Mit\u00e1\u0161", "MIT licence", {"libmd4c"}},
    {"X11 and XCB libraries",
     "The X.Org Foundation and contributors",
     "MIT licence",
     {"libX11", "libxcb", "libXau", "libXdmcp"}},
    {"libglvnd",
     "NVIDIA Corporation",
     "MIT licence",
     {"libGL", "libGLX", "libGLdispatch", "libOpenGL", "libEGL"}},
    {"libbsd, libmd", "The libbsd and libmd contributors", "BSD licence", {"libbsd", "libmd"}},
    {"MIT Kerberos",
     "Massachusetts Institute of Technology",
     "MIT licence",
     {"libgssapi_krb5", "libkrb5", "libk5crypto", "libkrb5support", "libcom_err"}},
    {"keyutils", "Red Hat, Inc.", "GNU Lesser General Public License, version 2.1 or later", {"libkeyutils"}},
};

} // namespace

QString CopyrightsText()
{
  // The first line is the introduction; each component then adds one line, such as "zlib – holders
  // (zlib licence)".
  QStringList lines;
  lines << QCoreApplication::translate("Copyrights",
                                       "Sonmira is built with these components of other parties, under their "
                                       "licences:");
  // Only the licence goes through translation; names and holders stay as written. They are read as
  // UTF-8 because some hold accented letters. The three values go into one arg call, which fills
  // the places in a single pass, so a percent sign inside a value would not be taken for a place.
  for (const TComponent& component : kComponents)
    lines << QStringLiteral("%1 \u2013 %2 (%3)")
                 .arg(QString::fromUtf8(component.name), QString::fromUtf8(component.holders),
                      QCoreApplication::translate("Copyrights", component.licence));
  return lines.join(QLatin1Char('\n'));
}

QString CopyrightsComponentOf(const QString& libraryFile)
{
  // Drops any folders, then everything from the first ".so" on: "/usr/lib/libFLAC.so.12" becomes
  // "libFLAC.so.12" and then "libFLAC". A name without ".so" stays whole, and a path that ends in
  // a slash gives an empty stem, which matches no entry.
  const QString stem = libraryFile.section(QLatin1Char('/'), -1).section(QStringLiteral(".so"), 0, 0);
  // The first entry that lists the stem wins, so a stem should stand in one entry only.
  for (const TComponent& component : kComponents)
    if (component.files.contains(stem))
      return QString::fromUtf8(component.name);
  return QString();
}
