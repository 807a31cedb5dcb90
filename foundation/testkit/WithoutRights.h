#pragma once
// A step run as an ordinary user runs it, so that a refused permission is
// tested even where the tests run as the super-user: the step runs in a
// child process that has taken another user's identity, which leaves it
// without the capabilities that override file permissions. For an ordinary
// user the child keeps its identity, which the permissions bind already.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <sys/types.h>

namespace WithoutRights {

// The user and group the child runs as.
uid_t ChildUser();
gid_t ChildGroup();

// Lets the child reach the path: every folder from the run's root down to it
// may be searched by others (nothing outside the run's root changes).
void MakeReachable(const QString& path);

// Runs the step in the child and answers what it answered; nothing, with a
// failure of the test, when the child could not give up its rights or did
// not end by itself.
std::optional<QByteArray> Run(const std::function<QByteArray()>& step);

} // namespace WithoutRights
