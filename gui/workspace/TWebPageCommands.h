#pragma once

#include "gui/workspace/TWorkspaceCommandFamily.h"

// The main window's commands that open pages of the maker's web site.
class TWebPageCommands : public TWorkspaceCommandFamily
{
  Q_OBJECT
public:
  using TWorkspaceCommandFamily::TWorkspaceCommandFamily;

public slots:
  // Pages of the maker's web site.
  void _ActUrlSonmiraProductPage(const TActionRegistry* r);
  void _ActUrlSupport(const TActionRegistry* r);
  void _ActUrlUpdate(const TActionRegistry* r);
  void _ActForum(const TActionRegistry* r);
  void _ActQbxPlugInZone(const TActionRegistry* r);
  void _ActUrlVantorellHome(const TActionRegistry* r);
  void _ActFacebook(const TActionRegistry* r);
  void _ActGoogle(const TActionRegistry* r);
  void _ActTwitter(const TActionRegistry* r);
  void _ActSoundcloud(const TActionRegistry* r);
  void _ActInstagram(const TActionRegistry* r);
  void _ActYouTube(const TActionRegistry* r);
  void _ActCopyrights(const TActionRegistry* r);

private:
  // Opens the page of the maker's site in the browser: the page number and
  // the site come from the settings group "WebPages"; nothing when they are
  // not set or the site is no web address.
  void OpenWebPage(const char* pageKind);
};
