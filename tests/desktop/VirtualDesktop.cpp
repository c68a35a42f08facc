#include "tests/desktop/VirtualDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace telvane::testing {
namespace {

using namespace std::chrono_literals;

// Only keeps a broken run from hanging; nothing is timed by it.
constexpr auto kDeadline = 20s;
constexpr auto kPoll = 50ms;
// Polls a frame must stand still before it counts as settled: longer than the program's
// settling time for saving its position, and than the window manager's replies.
constexpr int kStillPolls = 20;

template <class Condition>
bool PollUntil(Condition&& condition) {
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

// The X server writes its process id into the display's lock file.
bool ServerOwnsLock(const std::string& lockFile, pid_t server) {
    std::ifstream lock(lockFile);
    long pid = 0;
    return lock >> pid && pid == server;
}

constexpr int kFirstDisplay = 140;
constexpr int kDisplaysTried = 60;

}  // namespace

VirtualDesktop::VirtualDesktop(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The first display number without a live server: the server takes over a lock that
    // a dead one left and ends at once on a live one's, and the next number is tried.
    for (int number = kFirstDisplay; number < kFirstDisplay + kDisplaysTried && display_ == nullptr; ++number) {
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        name_ = ":" + std::to_string(number);
        if (!server_.Start("/usr/bin/Xvfb", {name_, "-screen", "0", size, "-nolisten", "tcp"})) {
            failure_ = "Xvfb cannot be started; run scripts/setup";
            return;
        }
        // Ours once its lock names our server: a display that opens may be another run's.
        PollUntil([&] { return ServerOwnsLock(lock, server_.pid()) || !server_.running(); });
        if (ServerOwnsLock(lock, server_.pid())) display_ = XOpenDisplay(name_.c_str());
        if (display_ == nullptr) server_.Kill();
    }
    if (display_ == nullptr) {
        failure_ = "no display of its own could be started";
        return;
    }
    // The children inherit the test's environment.
    setenv("DISPLAY", name_.c_str(), 1);
    if (!windowManager_.Start("/usr/bin/openbox", {"--sm-disable"})) {
        failure_ = "openbox cannot be started; run scripts/setup";
        return;
    }
    const Window root = DefaultRootWindow(display_);
    if (!PollUntil([&] { return CardinalProperty(root, "_NET_SUPPORTING_WM_CHECK").has_value(); })) {
        failure_ = "openbox did not take the display: " + windowManager_.errorOutput();
        windowManager_.Kill();
    }
}

// Asked to end, so the server removes its lock and socket; killed only if it will not.
VirtualDesktop::~VirtualDesktop() {
    if (!windowManager_.Terminate()) windowManager_.Kill();
    if (display_ != nullptr) XCloseDisplay(display_);
    if (!server_.Terminate()) server_.Kill();
}

std::optional<long> VirtualDesktop::CardinalProperty(Window window, const char* name, int index) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display_, name, False);
    if (XGetWindowProperty(display_, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success) {
        return std::nullopt;
    }
    std::optional<long> value;
    // Format 32 items arrive as longs.
    if (data != nullptr && format == 32 && index >= 0 && static_cast<unsigned long>(index) < count) {
        value = reinterpret_cast<long*>(data)[index];
    }
    if (data != nullptr) XFree(data);
    return value;
}

std::optional<Window> VirtualDesktop::WindowOf(pid_t pid) {
    std::optional<Window> found;
    const Window root = DefaultRootWindow(display_);
    PollUntil([&] {
        for (int i = 0;; ++i) {
            const std::optional<long> client = CardinalProperty(root, "_NET_CLIENT_LIST", i);
            if (!client) return false;
            const auto window = static_cast<Window>(*client);
            if (CardinalProperty(window, "_NET_WM_PID") == pid && ExtentsOf(window)) {
                found = window;
                return true;
            }
        }
    });
    return found;
}

std::optional<FrameExtents> VirtualDesktop::ExtentsOf(Window window) {
    const auto left = CardinalProperty(window, "_NET_FRAME_EXTENTS", 0);
    const auto right = CardinalProperty(window, "_NET_FRAME_EXTENTS", 1);
    const auto top = CardinalProperty(window, "_NET_FRAME_EXTENTS", 2);
    const auto bottom = CardinalProperty(window, "_NET_FRAME_EXTENTS", 3);
    if (!left || !right || !top || !bottom) return std::nullopt;
    return FrameExtents{int(*left), int(*right), int(*top), int(*bottom)};
}

std::optional<DesktopRect> VirtualDesktop::FrameOf(Window window) {
    const std::optional<FrameExtents> extents = ExtentsOf(window);
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    Window child = None;
    if (!extents || XGetWindowAttributes(display_, window, &attributes) == 0 ||
        !XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child)) {
        return std::nullopt;
    }
    return DesktopRect{x - extents->left, y - extents->top, attributes.width + extents->left + extents->right,
                       attributes.height + extents->top + extents->bottom};
}

std::optional<DesktopRect> VirtualDesktop::SettledFrameOf(Window window) {
    std::optional<DesktopRect> last;
    int still = 0;
    PollUntil([&] {
        const std::optional<DesktopRect> now = FrameOf(window);
        const bool same = now && last && now->left == last->left && now->top == last->top &&
                          now->width == last->width && now->height == last->height;
        still = same ? still + 1 : 0;
        last = now;
        return still >= kStillPolls;
    });
    return still >= kStillPolls ? last : std::nullopt;
}

void VirtualDesktop::SendToRoot(Window window, const char* message, long l0, long l1, long l2, long l3) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, message, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display_);
}

void VirtualDesktop::MaximiseVertically(Window window) {
    constexpr long kAdd = 1;
    constexpr long kFromUser = 2;  // a pager or a user's tool, which the manager obeys
    SendToRoot(window, "_NET_WM_STATE", kAdd,
               static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)), 0, kFromUser);
}

void VirtualDesktop::MoveFrameTo(Window window, int left, int top) {
    constexpr long kNorthWest = 1;  // the frame's corner goes there
    constexpr long kLeftAndTop = (1L << 8) | (1L << 9);
    constexpr long kFromUser = 2L << 12;
    SendToRoot(window, "_NET_MOVERESIZE_WINDOW", kNorthWest | kLeftAndTop | kFromUser, left, top);
}

void VirtualDesktop::Close(Window window) {
    constexpr long kFromUser = 2;
    SendToRoot(window, "_NET_CLOSE_WINDOW", CurrentTime, kFromUser);
}

bool VirtualDesktop::Screenshot(const std::string& file) {
    ChildProcess import("/usr/bin/import", {"-window", "root", file});
    ChildEnd end;
    return import.started() && import.WaitFor(std::chrono::milliseconds(kDeadline), end) && end.Exited &&
           end.Code == 0;
}

}  // namespace telvane::testing
