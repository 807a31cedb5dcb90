#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Images by name: a base name, a blank and the size in pixels ("play_pre_roll
// 32"). The name is split at its last blank; a name without a size has size
// 0. Base names beginning with "@" are drawn by the application
// (TGuiApplication::GeneratedPixmap); others come from the compiled-in
// resources ":/icons/<base>.png".
void SplitImageName(const QString& name, QString* baseName, int* size);
QPixmap Pixmap(const QString& name);
QIcon Icon(const QString& name);
