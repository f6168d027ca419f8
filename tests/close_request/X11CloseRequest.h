#pragma once

#include <cstdint>
#include <vector>

namespace olv::closing {

// A second client of the X server, apart from the program's own connection,
// doing what a window manager does for the title bar's close button: it sends
// the ICCCM WM_DELETE_WINDOW client message to a top-level window.
class X11CloseRequest {
public:
    // Opens the display named by DISPLAY; Ok() says whether that worked.
    X11CloseRequest();
    ~X11CloseRequest();
    X11CloseRequest(const X11CloseRequest&) = delete;
    X11CloseRequest& operator=(const X11CloseRequest&) = delete;

    bool Ok() const { return display_ != nullptr; }

    // The top-level windows the server shows (map state viewable) whose
    // window type is _NET_WM_WINDOW_TYPE_DIALOG, as the server sees them now.
    std::vector<std::uint64_t> ViewableDialogs();

    // Whether the window lists WM_DELETE_WINDOW in its WM_PROTOCOLS: a window
    // manager sends the request only to such windows.
    bool TakesDeleteRequests(std::uint64_t window);

    // Sends the request and flushes it to the server. False when the server
    // reported an error for it (a window that no longer exists).
    bool SendDeleteRequest(std::uint64_t window);

private:
    void* display_ = nullptr;  // Display*, kept out of the header
};

}  // namespace olv::closing
