#pragma once
// What a "save as" chooser shows and decides, apart from the widgets that
// show it: the save dialog of audio files and the backstage Save As page
// both work on this data with their own controls (the page has a file
// browser where the dialog has a folder field, and its own Save Copy
// command). Missing controls are null.
#include "foundation/core/TFileName.h"
#include "framework/appkit/TSaveMode.h"

#include <QString>

class QCheckBox;
class QLabel;
class QObject;
class QWidget;
class TFileSelector;
class TFileTitleControl;
class TFolderNameControl;
class TPresetBox;

// The file browser of the backstage page, as far as the data uses it.
class ISaveAsBrowser
{
public:
  virtual ~ISaveAsBrowser() = default;
  virtual QString CurrentPath() const = 0;
  virtual void ShowFolder(const QString& folder) = 0;
  virtual void SelectFile(const TFileName& name) = 0;
};

struct TSaveAsWidgets
{
  QWidget* owner = nullptr; // the dialog or the page
  QCheckBox* saveCopy = nullptr;
  TFileTitleControl* fileTitle = nullptr;
  TFolderNameControl* folder = nullptr; // the dialog's
  ISaveAsBrowser* browser = nullptr;    // the page's
  // Told about the copy option through its slot
  // "_OnNewSaveCopyOption(bool copyMode, bool copyChoice)" (the page).
  QObject* copyOptionListener = nullptr;
  QCheckBox* keepFormat = nullptr;
  TPresetBox* formatBox = nullptr;
  QLabel* info = nullptr;
};

class TSaveAsData
{
public:
  TSaveAsData(TSaveAsWidgets* controls, TFileSelector* selector, TSaveMode* mode,
              const QString& requiredExtension, BSaveAsCanSaveCopy canSaveCopy);
  virtual ~TSaveAsData();
  TSaveAsData(const TSaveAsData&) = delete;
  TSaveAsData& operator=(const TSaveAsData&) = delete;

  // Puts the proposed name and folder into the controls (nothing without a
  // document).
  virtual void Begin(QObject* document);
  // The folder joined with the typed title (and the required extension);
  // empty when the title is not a well-formed file name.
  virtual TFileName ChosenPath();

  // The Save Copy box is offered for a save as that may become a copy.
  bool IsCopyBoxVisible() const;
  // Shows the widgets' copy box exactly when it is offered.
  void UpdateCopyBoxVisibility();

  TSaveMode* Mode() const { return m_mode; }
  bool UserWantsCopy() const { return m_userWantsCopy; }
  void SetCopyBoxOffered(bool offered) { m_copyBoxOffered = offered; }
  // A page that serves one document after the other is told each one's.
  void SetRequiredExtension(const QString& extension) { m_requiredExtension = extension; }

protected:
  // The folder the name goes to: the folder control's, else the browser's.
  QString ChosenFolder() const;

  TSaveAsWidgets* m_controls;
  TFileSelector* m_selector;
  TSaveMode* m_mode;
  QString m_requiredExtension;
  bool m_canSaveCopy;
  bool m_copyBoxOffered = true;
  bool m_userWantsCopy = false;
};
