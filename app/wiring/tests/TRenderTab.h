#pragma once
// The Render tab's output controls as a user reaches them, once the tab is
// shown: the result, the title, the folder and the format box. The Export
// page's Render entry has the same controls under its own names. The
// rendering is started, and the options menu's entries found, as a user
// starts and finds them.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>

struct TRenderTab
{
  TRenderTab()
      : TRenderTab(TRunningProgram::MainWindow(), {"FileTitle", "FolderControl", "RenderFormat",
                                                   "RenderInPlace", "RenderUnnamedFile", "RenderNamedFile"})
  {
  }
  static TRenderTab OfExportPage(QWidget& page)
  {
    return TRenderTab(page, {"m_fileTitle", "m_folderControl", "m_audioFormatSelector", "m_inPlaceButton",
                             "m_unnamedFileButton", "m_namedFileButton"});
  }

  QLineEdit* title;
  TFolderNameControl* location;
  TPresetBox* formats;
  QRadioButton* inPlace;
  QRadioButton* unnamed;
  QRadioButton* named;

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
  struct TNames
  {
    const char* title;
    const char* location;
    const char* formats;
    const char* inPlace;
    const char* unnamed;
    const char* named;
  };
  TRenderTab(QWidget& root, const TNames& names)
      : title(Find<QLineEdit>(root, names.title)), location(Find<TFolderNameControl>(root, names.location)),
        formats(Find<TPresetBox>(root, names.formats)), inPlace(Find<QRadioButton>(root, names.inPlace)),
        unnamed(Find<QRadioButton>(root, names.unnamed)), named(Find<QRadioButton>(root, names.named))
  {
  }
  template <class T> static T* Find(QWidget& root, const char* name)
  {
    return root.findChild<T*>(QString::fromLatin1(name));
  }
};

// Accepts every dialog and keeps the texts of the messages the user is told.
struct TToldMessages
{
  TToldMessages()
  {
    runner.onDialog = [this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        texts << box->text();
      dialog.accept();
    };
  }
  QStringList texts;
  TScriptedModalRunner runner;
};

// Runs "ActStartRender" and answers what the rendering tells the user; the
// texts of its messages (none when it did not end within a minute).
inline QStringList StartRenderAndWait()
{
  TToldMessages messages;
  TRunningProgram::Command("ActStartRender")->trigger();
  TRunningProgram::RunUntil([&] { return !messages.texts.isEmpty(); }, 60);
  return messages.texts;
}

// The entry of the Render tab's options menu, as the Options button shows
// the menu; null when it is not there.
inline QAction* RenderOption(const QString& text)
{
  auto* menu = TRunningProgram::MainWindow().findChild<TMenu*>(QStringLiteral("RenderOptionsMenu"));
  if (!menu)
    return nullptr;
  emit menu->aboutToShow();
  for (QAction* action : menu->actions())
    if (action->text() == text)
      return action;
  return nullptr;
}
