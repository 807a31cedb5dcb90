#pragma once
// The Render tab's output controls as a user reaches them, once the tab is
// shown: the result, the title, the folder and the format box.
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/ModalRunner.h"
#include "framework/appkit/TFolderNameControl.h"
#include "framework/appkit/TPresetBox.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>

struct TRenderTab
{
  QLineEdit* title = Find<QLineEdit>("FileTitle");
  TFolderNameControl* location = Find<TFolderNameControl>("FolderControl");
  TPresetBox* formats = Find<TPresetBox>("RenderFormat");
  QRadioButton* inPlace = Find<QRadioButton>("RenderInPlace");
  QRadioButton* unnamed = Find<QRadioButton>("RenderUnnamedFile");
  QRadioButton* named = Find<QRadioButton>("RenderNamedFile");

  bool Found() const { return title && location && formats && inPlace && unnamed && named; }

  // Picks the entry of the format box's menu, as a click on its button
  // would; the entries the menu offered.
  QStringList ChooseFormat(const QString& entry) const
  {
    TScriptedModalRunner runner;
    QStringList offered;
    runner.onMenu = [&](const QStringList& texts) {
      offered = texts;
      return entry;
    };
    if (auto* button = formats->findChild<QToolButton*>())
      button->click();
    return offered;
  }

  // A named file of the title in the folder, in the format of the box's menu.
  void NameFile(const QString& fileTitle, const QString& folder, const QString& format) const
  {
    named->click();
    title->setText(fileTitle);
    location->SetFolder(folder);
    ChooseFormat(format);
  }

private:
  template <class T> static T* Find(const char* name)
  {
    return TRunningProgram::MainWindow().findChild<T*>(QString::fromLatin1(name));
  }
};
