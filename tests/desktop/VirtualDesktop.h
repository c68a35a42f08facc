// A desktop of the test's own: a virtual X display (Xvfb, on a display number the server
// picks itself) with openbox managing it, and what a user does to a window there, sent as
// the window manager's own requests. Every process is a child of the test, ended by its id.
#pragma once

#include <sys/types.h>

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/support/ChildProcess.h"

namespace telvane::testing {

struct DesktopRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool Within(const DesktopRect& outer) const {
        return left >= outer.left && top >= outer.top && left + width <= outer.left + outer.width &&
               top + height <= outer.top + outer.height;
    }
};

// The window manager's frame around a window's own area, in pixels.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class VirtualDesktop {
public:
    // One screen of width x height pixels.
    VirtualDesktop(int width, int height);
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    // Display and window manager run; otherwise failure() says why.
    bool ready() const { return display_ != nullptr && windowManager_.started(); }
    const std::string& failure() const { return failure_; }
    // The DISPLAY value of this desktop, for the programs the test starts on it.
    const std::string& name() const { return name_; }

    // The managed top-level window of process `pid`, once the window manager has framed it.
    std::optional<::Window> WindowOf(pid_t pid);
    // The window's outer frame on the screen, its own area plus the frame extents.
    std::optional<DesktopRect> FrameOf(Window window);
    std::optional<FrameExtents> ExtentsOf(Window window);
    // Waits until the frame has stood still for a while (the window manager and the
    // program have stopped answering each other), and returns it.
    std::optional<DesktopRect> SettledFrameOf(Window window);

    // As the maximise button's middle click does: the full height of the screen.
    void MaximiseVertically(Window window);
    // As a window manager's own move, or a user's tool: the frame's top-left corner to
    // (left, top), anywhere, on the screen or off it.
    void MoveFrameTo(Window window, int left, int top);
    // As the close box does.
    void Close(Window window);
    // The whole screen as a picture file (ImageMagick's import).
    bool Screenshot(const std::string& file);

private:
    std::optional<long> CardinalProperty(Window window, const char* name, int index = 0);
    void SendToRoot(Window window, const char* message, long l0, long l1 = 0, long l2 = 0, long l3 = 0);

    ChildProcess server_;
    ChildProcess windowManager_;
    Display* display_ = nullptr;
    std::string name_;
    std::string failure_;
};

}  // namespace telvane::testing
