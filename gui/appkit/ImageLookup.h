#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Images by name: a base name, a blank and the size in pixels ("play_pre_roll
// 32"). The name is split at its last blank; a name without a size has size
// 0. Base names beginning with "@" are drawn by the application
// (TGuiApplication::GeneratedPixmap). Other names are found, in this order,
// among the application's compiled-in images ":/icons/<name>.png", the
// images of this layer ":/zid/icons/<name>.png", and the application's
// image of the base name ":/icons/<base>.png" scaled to the size. An image
// that none of them has is empty.
void SplitImageName(const QString& name, QString* baseName, int* size);
QPixmap Pixmap(const QString& name);
QIcon Icon(const QString& name);
// The image with a number drawn into it, at a corner: 0 top left, 1 top
// right, 2 bottom right, 3 bottom left. A name without an image gives the
// number alone on a clear image of the name's size.
QIcon Icon(const QString& name, int number, int position);

// The resource address of the image of that name (for a name no image has,
// the address where the application's image would be).
QString PixmapAdr(const QString& name);
QString IconAdr(const QString& name);
// Cursor images: ":/cursors/<name>.png".
QString MouseCursorAdr(const QString& name);

// How a colour is put on an image.
enum EColorizationMode
{
  k_colorizeNone = 0,
  // Every pixel takes the colour and keeps its own opacity (a white
  // version of a dark symbol).
  k_colorizeFill = 1,
};
QPixmap Pixmap(const QString& name, const QColor& color, EColorizationMode mode);

// One icon holding every size under which an image of the base name exists.
QIcon GetAllSizeIcon(const QByteArray& baseName);

// A theme colour key: an image name whose drawing the current theme may
// recolour. Themes of their own are not built yet, so a key gives the image
// of its name.
struct TIconColorKey
{
  explicit TIconColorKey(const QString& imageName) : name(imageName) {}
  QString name;
};
QIcon Icon(const TIconColorKey& key);
QPixmap Pixmap(const TIconColorKey& key);

// Whether a dark look (Dark or Black) is in use: images drawn for light
// ground take their light variant then.
bool BlackThemeExt();
