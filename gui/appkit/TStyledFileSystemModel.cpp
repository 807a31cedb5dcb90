/*
 * Sets up a QFileSystemModel whose filter exempts folders from name filters.
 */
#include "gui/appkit/TStyledFileSystemModel.h"

TStyledFileSystemModel::TStyledFileSystemModel(QObject* parent) : QFileSystemModel(parent)
{
  setResolveSymlinks(true);
  setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
}
