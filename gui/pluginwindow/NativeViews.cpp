#include "gui/pluginwindow/NativeViews.h"

#include "framework/shell/AppLogging.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace {

// A request about a window that went away meanwhile (a plug-in destroyed
// its own) is logged, not fatal as Xlib's own handler would make it.
int LogNativeError(Display*, XErrorEvent* error)
{
  qCWarning(LogPluginUi, "X error %d on request %d", int(error->error_code), int(error->request_code));
  return 0;
}

// One connection for the process, opened on first use; null without a
// display, and when Qt itself does not run on X (it could not wrap the
// windows).
Display* NativeDisplay()
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    return nullptr;
  static Display* display = [] {
    Display* opened = XOpenDisplay(nullptr);
    if (opened)
      XSetErrorHandler(&LogNativeError);
    return opened;
  }();
  return display;
}

Window WindowOf(TNativeView view)
{
  return static_cast<Window>(reinterpret_cast<std::uintptr_t>(view));
}

struct TScope
{
  std::vector<Window> released;
};

std::vector<TScope*>& OpenScopes()
{
  static std::vector<TScope*> scopes;
  return scopes;
}

// The children of a window; empty when it has none or cannot be asked.
std::vector<Window> ChildrenOf(Display* display, Window window)
{
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> result;
  if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
    result.assign(children, children + count);
    XFree(children);
  }
  return result;
}

} // namespace

bool HasNativeViews()
{
  return NativeDisplay() != nullptr;
}

TNativeView CreateNativeView()
{
  Display* display = NativeDisplay();
  if (!display)
    return nullptr;
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 1, 1, 0,
                                            BlackPixel(display, screen), BlackPixel(display, screen));
  // Qt must find the window when it wraps the id.
  XSync(display, False);
  return reinterpret_cast<TNativeView>(static_cast<std::uintptr_t>(window));
}

void ReleaseNativeView(TNativeView view)
{
  Display* display = NativeDisplay();
  if (!display || !view)
    return;
  if (!OpenScopes().empty()) {
    OpenScopes().back()->released.push_back(WindowOf(view));
    return;
  }
  XDestroyWindow(display, WindowOf(view));
  XSync(display, False);
}

TAutoreleaseScope CreateAutoreleaseScope()
{
  auto* scope = new TScope;
  OpenScopes().push_back(scope);
  return scope;
}

void DrainAutoreleaseScope(TAutoreleaseScope handle)
{
  auto* scope = static_cast<TScope*>(handle);
  if (!scope)
    return;
  std::erase(OpenScopes(), scope);
  if (Display* display = NativeDisplay()) {
    for (Window window : scope->released)
      XDestroyWindow(display, window);
    XSync(display, False);
  }
  delete scope;
}

void ReattachSingleSubview(TNativeView view)
{
  Display* display = NativeDisplay();
  if (!display || !view)
    return;
  const std::vector<Window> children = ChildrenOf(display, WindowOf(view));
  if (children.size() != 1)
    return;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, children[0], &attributes))
    return;
  const int screen = DefaultScreen(display);
  XReparentWindow(display, children[0], RootWindow(display, screen), attributes.x, attributes.y);
  XReparentWindow(display, children[0], WindowOf(view), attributes.x, attributes.y);
  XMapWindow(display, children[0]);
  XSync(display, False);
}

void ResizeNSView(TNativeView view, int width, int height)
{
  qCInfo(LogPluginUi, "ResizeNSView %d %d", width, height);
  Display* display = NativeDisplay();
  if (!display || !view || width <= 0 || height <= 0)
    return;
  XResizeWindow(display, WindowOf(view), unsigned(width), unsigned(height));
  const std::vector<Window> children = ChildrenOf(display, WindowOf(view));
  if (children.size() == 1) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[0], &attributes) && attributes.y < 0 &&
        attributes.height != 0) {
      XMoveWindow(display, children[0], attributes.x, 0);
      qCInfo(LogPluginUi) << "Fixed Izotop bug";
    }
  }
  XSync(display, False);
}
