#pragma once
// What the backstage view answers until it exists with its pages: its Open
// page is the file dialog, which opens the chosen files into the edit area;
// the other pages are not shown.
#include "gui/workspace/IWorkspaceBackstage.h"

#include <QList>

class QWidget;
class TDocFactory;
class TFileName;

class TOpenDialogBackstage : public IWorkspaceBackstage
{
public:
  void OpenPage(int page, int subPage) override;
};

// The files the user chooses to open as documents of the factory's kind,
// from the folder its files were last opened from; none when cancelled.
QList<TFileName> LetUserSelectFileNames(TDocFactory& factory);
