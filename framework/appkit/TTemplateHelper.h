#pragma once

#include "foundation/core/TFileName.h"

#include <QString>
#include <QStringList>

class QListWidget;
class TDocFactory;

// Lists, finds and shows the templates of one document factory: the files
// with the factory's template extension in "<user presets>/Templates/<kind>".
// The list it fills ends with two special entries whose user data is "add"
// (make a template of the active document) and "explore" (show the folder).
class TTemplateHelper
{
public:
  explicit TTemplateHelper(TDocFactory* factory);

  TDocFactory* Factory() const { return m_factory; }
  QString TemplateFolder() const;
  // The names (without extension) of the templates in the folder, sorted.
  QStringList TemplateNames() const;
  // Fills the list with the template names (without extension), then the
  // special entries when withSpecialEntries; keeps the current item by name.
  void SetFileList(QListWidget* list, bool withSpecialEntries, bool selectCurrent) const;
  TFileName TemplateFile(const QString& name) const;
  // Opens the template folder in the desktop's file manager (made first).
  void Explore() const;

private:
  TDocFactory* m_factory;
};
