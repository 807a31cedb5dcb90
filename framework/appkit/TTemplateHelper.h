#pragma once

#include "foundation/core/TFileName.h"

#include <QString>
#include <QStringList>

class TDocFactory;

// Lists, finds and shows the templates of one document factory: the files
// with the factory's template extension in "<user presets>/Templates/<kind>".
// The windows show them in a list (gui/appkit/TemplateList.h).
class TTemplateHelper
{
public:
  explicit TTemplateHelper(TDocFactory* factory);

  TDocFactory* Factory() const { return m_factory; }
  QString TemplateFolder() const;
  // The names (without extension) of the templates in the folder, sorted.
  QStringList TemplateNames() const;
  TFileName TemplateFile(const QString& name) const;
  // Opens the template folder in the desktop's file manager (made first).
  void Explore() const;

private:
  TDocFactory* m_factory;
};
