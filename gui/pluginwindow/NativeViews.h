#pragma once

// The native views that plug-in editors draw into, on Linux X11 windows: a
// view handle is an X11 window id (cast to a pointer), the form in which the
// host hands a plug-in its native parent (platform type "X11Window"). The
// operations talk to the X server over a connection of their own, so they
// work whichever Qt platform runs; without a display (offscreen runs) they
// do nothing and CreateNativeView answers null.

using TNativeView = void*;
using TAutoreleaseScope = void*;

// An empty, unmapped window, to become the parent of an embedded editor.
TNativeView CreateNativeView();
// Destroys the window; inside an open scope only when the scope drains.
void ReleaseNativeView(TNativeView view);
// Opens a scope that collects the views released while it is open.
TAutoreleaseScope CreateAutoreleaseScope();
void DrainAutoreleaseScope(TAutoreleaseScope scope);
// A view with exactly one child window: that child is taken out and put
// back at its place, which makes the editor draw itself again.
void ReattachSingleSubview(TNativeView view);
// Sizes the view; a single child lying above its top edge is moved down to
// it (the editors of one maker place themselves there).
void ResizeNSView(TNativeView view, int width, int height);

// Whether the operations reach an X server.
bool HasNativeViews();
