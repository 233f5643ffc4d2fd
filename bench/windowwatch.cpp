// An outside observer for start-up: starts a program on the X server of
// $DISPLAY and reports, from the X server's side, when the program's top-level
// window with the given title is mapped and when its first frame lands in it,
// then the program's resident memory once shown. The server's root must be
// black (Xvfb -br): a Qt window has no background of its own, so it shows
// black until the program's first frame is put into it.
//
//   kelvaro_windowwatch <title> <program> [arguments...]
// prints "<ms to mapped> <ms to first frame> <VmRSS KiB>" and ends the program.

#include <xcb/xcb.h>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto Bound = std::chrono::seconds(20);
constexpr auto Settle = std::chrono::milliseconds(500); // the first paint is done by then

template <typename T>
struct Freed
{
    void operator()(T* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Freed<T>>;

double millisecondsSince(Clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string textProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
    if (!reply || reply->format != 8)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

long cardinalProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// Whether anything but black shows in the window's middle row: one row keeps
// each look cheap for the single-threaded server the program is talking to.
bool framePainted(xcb_connection_t* c, xcb_window_t window)
{
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry || geometry->width == 0 || geometry->height == 0)
        return false;
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, static_cast<std::int16_t>(geometry->height / 2),
                      geometry->width, 1, ~0u),
        nullptr));
    if (!image)
        return false;
    const std::uint8_t* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    for (int i = 0; i < length; ++i)
        if (data[i] != 0)
            return true;
    return false;
}

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void end(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto begin = Clock::now();
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() - begin > std::chrono::seconds(5)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int fail(pid_t pid, const char* why)
{
    std::fprintf(stderr, "windowwatch: %s\n", why);
    if (pid > 0)
        end(pid);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <title> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return fail(0, "no X server at $DISPLAY");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    const xcb_atom_t wmName = atom(c, "_NET_WM_NAME");
    xcb_flush(c);

    const Clock::time_point begin = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return fail(0, "fork failed");
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::perror("windowwatch: exec");
        _exit(127);
    }

    // Mapped: the program's own top-level window with the title.
    xcb_window_t window = XCB_WINDOW_NONE;
    double mapped = 0;
    pollfd connection{xcb_get_file_descriptor(c), POLLIN, 0};
    while (window == XCB_WINDOW_NONE) {
        if (Clock::now() - begin > Bound)
            return fail(pid, "no window with the title was mapped within 20 s");
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return fail(0, "the program ended before it showed a window");
        Reply<xcb_generic_event_t> event(xcb_poll_for_event(c));
        if (!event) {
            if (xcb_connection_has_error(c))
                return fail(pid, "lost the X server");
            poll(&connection, 1, 50);
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const double at = millisecondsSince(begin);
        const xcb_window_t candidate = reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
        const std::string name = textProperty(c, candidate, wmName);
        if (cardinalProperty(c, candidate, wmPid) == pid &&
            (name == title || textProperty(c, candidate, XCB_ATOM_WM_NAME) == title)) {
            window = candidate;
            mapped = at;
        }
    }

    // First frame: look at the window until the program's pixels are in it.
    double painted = 0;
    while (!framePainted(c, window)) {
        if (Clock::now() - begin > Bound)
            return fail(pid, "the window stayed black for 20 s");
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    painted = millisecondsSince(begin);

    std::this_thread::sleep_for(Settle);
    const long rss = residentKiB(pid);
    end(pid);
    xcb_disconnect(c);
    std::printf("%.2f %.2f %ld\n", mapped, painted, rss);
    return 0;
}
