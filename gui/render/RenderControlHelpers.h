#pragma once
// Small pieces the render controls share: the key that names a region in
// the region list, the hint menus' icon and showing, and the folders the
// folder field's hint menu offers.
#include "model/audio/AudioTypes.h"

#include <QIcon>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QMenu;
class TWave;
class TAudioRegion;

// "start:end", both bounds as signed 64-bit decimals.
QString RegionKey(frame_t start, frame_t end);
// A key of two numbers gives its bounds; anything else (1, 0), no region.
void ParseRegionKey(const QString& key, frame_t& start, frame_t& end);
// Adds an item per region: "name > start" in the document's time format,
// its region key as data and its marker type in the role Qt::UserRole + 1.
// Answers the index of the first region of those bounds, or -1.
int FillRegionCombo(QComboBox& list, const std::vector<TAudioRegion>& regions,
                    const std::function<QString(frame_t)>& positionText, frame_t start, frame_t end);

QIcon HintIcon();
void RunHintMenu(QMenu& menu, const QPoint& at);

// The texts of the temporary-folder entries: unnumbered for one folder,
// numbered from 1 for several.
QStringList TemporaryFolderEntryTexts(int folderCount);
// The temporary folders of this system, without duplicates: how many, and
// the one of an index (empty past the last; made when create is set).
int GetNumTempPath();
QString GetTempPath(int index, bool create);

class QLineEdit;

// The texts a field remembers, newest first (at most 20), offered back as
// the user types.
void RememberText(QLineEdit& field, const QString& text);
QStringList RememberedTexts(const QLineEdit& field);
void SetRememberedTexts(QLineEdit& field, const QStringList& texts);
