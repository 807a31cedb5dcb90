#pragma once

#include <QString>

// Folders only the user may enter, for sockets, semaphores' peers and
// service files that other users must neither read nor plant.

// "$XDG_RUNTIME_DIR", else a folder "vantorell-<uid>" of mode 0700 in the
// temporary folder; a folder that is a link, not the user's or open to
// others is refused (empty answer).
QString PrivateRuntimeFolder();

// True when the folder is a real folder (not a link) of the user, closed to
// the group and to others.
bool IsPrivateFolder(const QString& folder);

// The folder below a private folder, each level made with mode 0700 when
// missing and checked as above; empty when a level is refused.
QString EnsurePrivateSubfolder(const QString& privateFolder, const QStringList& levels);
