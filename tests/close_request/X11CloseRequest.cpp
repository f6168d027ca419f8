#include "tests/close_request/X11CloseRequest.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace olv::closing {
namespace {

Display* D(void* display) { return static_cast<Display*>(display); }

// Xlib reports protocol errors asynchronously through one process-wide
// handler; the request that failed is found by its serial.
int lastErrorCode = 0;
int RecordError(Display*, XErrorEvent* error) {
    lastErrorCode = error->error_code;
    return 0;
}

Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

}  // namespace

X11CloseRequest::X11CloseRequest() {
    display_ = XOpenDisplay(nullptr);
    if (display_) XSetErrorHandler(RecordError);
}

X11CloseRequest::~X11CloseRequest() {
    if (display_) XCloseDisplay(D(display_));
}

std::vector<std::uint64_t> X11CloseRequest::ViewableDialogs() {
    Display* d = D(display_);
    const Atom type = Intern(d, "_NET_WM_WINDOW_TYPE");
    const Atom dialog = Intern(d, "_NET_WM_WINDOW_TYPE_DIALOG");
    std::vector<std::uint64_t> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(d, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(d, children[i], type, 0, 16, False, XA_ATOM, &actual, &format,
                               &items, &after, &value) == Success &&
            value) {
            const Atom* types = reinterpret_cast<const Atom*>(value);
            for (unsigned long k = 0; k < items; ++k) {
                if (types[k] == dialog) {
                    found.push_back(children[i]);
                    break;
                }
            }
            XFree(value);
        }
    }
    if (children) XFree(children);
    return found;
}

bool X11CloseRequest::TakesDeleteRequests(std::uint64_t window) {
    Display* d = D(display_);
    const Atom deleteWindow = Intern(d, "WM_DELETE_WINDOW");
    Atom* protocols = nullptr;
    int count = 0;
    bool takes = false;
    if (XGetWMProtocols(d, static_cast<Window>(window), &protocols, &count)) {
        for (int i = 0; i < count; ++i) takes = takes || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return takes;
}

bool X11CloseRequest::SendDeleteRequest(std::uint64_t window) {
    Display* d = D(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    event.xclient.message_type = Intern(d, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Intern(d, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    lastErrorCode = 0;
    XSendEvent(d, static_cast<Window>(window), False, NoEventMask, &event);
    XSync(d, False);  // the server has the message, and any error is back
    return lastErrorCode == 0;
}

}  // namespace olv::closing
