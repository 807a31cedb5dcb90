#pragma once
// What the format dialog tests share: a runner that shows modal dialogs
// and answers menus from a script, and fake registered formats (a lossy
// codec with settings, a writable library format, formats the type list
// leaves out).
#include "platform/zid/ModalRunner.h"

#include <QDialog>
#include <QMenu>
#include <QStringList>

#include <functional>

// The fake codec's type code (MPEG Layer-3) and the library format's.
constexpr int kFakeCodecType = 8;
constexpr int kFakeLibraryType = 5101;

// Registers the fake formats once.
void RegisterFakeFormats();

class TScriptedRunner : public IModalRunner
{
public:
  // Works the shown dialog and closes it; without a step the dialog is
  // cancelled. The answer is the dialog's result (Rejected while it is open).
  std::function<void(QDialog&)> onDialog;
  // Chooses the entry of a menu by its text; empty chooses none.
  std::function<QString(const QStringList& texts)> onMenu;
  // The entries of the menus shown, sub-menus flattened ("Sub/Entry").
  QList<QStringList> menus;
  int dialogs = 0;

  int RunDialog(QDialog& dialog) override;
  QAction* RunMenu(QMenu& menu, const QPoint& at) override;
};

class TScopedRunner
{
public:
  TScopedRunner() : m_previous(g_modalRunner.Install(&m_runner)) {}
  ~TScopedRunner() { g_modalRunner.Install(m_previous); }
  TScriptedRunner* operator->() { return &m_runner; }
  TScriptedRunner& operator*() { return m_runner; }

private:
  TScriptedRunner m_runner;
  IModalRunner* m_previous;
};
