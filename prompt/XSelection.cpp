#include "prompt/XSelection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

namespace olv {
namespace {

using Clock = std::chrono::steady_clock;

// How long a holder may take to answer a request or to send its next piece.
constexpr auto kPatience = std::chrono::seconds(5);
// A property is read in pieces of this many 32-bit units (1 MiB).
constexpr std::uint32_t kPieceUnits = 1u << 18;
// No more than this is reserved on a holder's word of the size to come.
constexpr std::uint32_t kMostReserved = 1u << 30;

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : XCB_NONE;
}

// The atom naming the clipboard or the primary selection.
xcb_atom_t SelectionAtom(xcb_connection_t* c, bool clipboard) {
    return clipboard ? Atom(c, "CLIPBOARD") : xcb_atom_t{XCB_ATOM_PRIMARY};
}

xcb_window_t Owner(xcb_connection_t* c, xcb_atom_t selection) {
    const Reply<xcb_get_selection_owner_reply_t> r(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return r ? r->owner : XCB_NONE;
}

// The next event of `type` that `wanted` accepts, before `deadline`; the
// others are dropped (the window is this reader's alone). Null when none came
// in time or the connection broke.
Reply<xcb_generic_event_t> WaitFor(xcb_connection_t* c, std::uint8_t type,
                                   Clock::time_point deadline,
                                   const std::function<bool(const xcb_generic_event_t*)>& wanted) {
    while (true) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            Reply<xcb_generic_event_t> event(e);
            if ((e->response_type & 0x7F) == type && wanted(e)) return event;
        }
        if (xcb_connection_has_error(c)) return nullptr;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return nullptr;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

// Appends the property's value to `out` piece by piece, then deletes it
// (which asks the holder of an incremental transfer for its next piece).
bool TakeProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, QByteArray& out) {
    for (std::uint32_t offset = 0;; offset += kPieceUnits) {
        const Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c,
                                   xcb_get_property(c, 0, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, offset, kPieceUnits),
                                   nullptr));
        if (!r || (r->type != XCB_NONE && r->format != 8)) return false;
        const qsizetype n = xcb_get_property_value_length(r.get());
        // Grown by reserve, which reallocates in place (a large block is
        // remapped, not copied), where append would copy into a new block.
        if (out.capacity() - out.size() < n)
            out.reserve(std::max(2 * out.capacity(), out.size() + n));
        out.append(static_cast<const char*>(xcb_get_property_value(r.get())), n);
        if (r->bytes_after == 0) break;
    }
    xcb_delete_property(c, window, property);
    xcb_flush(c);
    return true;
}

xcb_screen_t* ScreenOf(xcb_connection_t* c, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; it.rem > 0; --number, xcb_screen_next(&it))
        if (number == 0) return it.data;
    return nullptr;
}

}  // namespace

std::optional<QByteArray> ReadXSelectionUtf8(QClipboard::Mode mode, bool* unanswered) {
    if (unanswered) *unanswered = false;
    auto noAnswer = [unanswered] {
        if (unanswered) *unanswered = true;
        return std::nullopt;
    };
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Clipboard ? clipboard->ownsClipboard()
                                      : mode != QClipboard::Selection || clipboard->ownsSelection())
        return std::nullopt;  // the application's own text, in this process
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* application = x11 ? x11->connection() : nullptr;
    if (!application) return std::nullopt;

    // A connection of its own, so that its events are its own to wait for.
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> own(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = own.get();
    if (xcb_connection_has_error(c)) return std::nullopt;
    const bool clipboardMode = mode == QClipboard::Clipboard;
    const xcb_atom_t selection = SelectionAtom(c, clipboardMode);
    // The application's display: the same holder seen over both connections.
    const xcb_window_t holder = Owner(c, selection);
    if (holder == XCB_NONE ||
        holder != Owner(application, SelectionAtom(application, clipboardMode)))
        return std::nullopt;
    xcb_screen_t* screen = ScreenOf(c, screenNumber);
    if (!screen) return std::nullopt;

    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t incremental = Atom(c, "INCR");
    const xcb_atom_t property = Atom(c, "OLVESTRA_PASTE");
    xcb_convert_selection(c, window, selection, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    const Reply<xcb_generic_event_t> notified =
        WaitFor(c, XCB_SELECTION_NOTIFY, Clock::now() + kPatience, [&](const auto* e) {
            const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
            return n->requestor == window && n->selection == selection;
        });
    if (!notified) return noAnswer();
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(notified.get())->property == XCB_NONE)
        return std::nullopt;  // no UTF8_STRING

    const Reply<xcb_get_property_reply_t> head(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr));
    if (!head || head->type == XCB_NONE) return std::nullopt;
    QByteArray bytes;
    if (head->type == incremental) {
        // The holder's word of the size to come, then a piece after each
        // deletion of the property, until an empty one.
        std::uint32_t size = 0;
        if (head->format == 32 && xcb_get_property_value_length(head.get()) >= 4)
            std::memcpy(&size, xcb_get_property_value(head.get()), 4);
        bytes.reserve(static_cast<qsizetype>(std::min(size, kMostReserved)));
        xcb_delete_property(c, window, property);
        xcb_flush(c);
        while (true) {
            const Reply<xcb_generic_event_t> piece =
                WaitFor(c, XCB_PROPERTY_NOTIFY, Clock::now() + kPatience, [&](const auto* e) {
                    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                    return p->window == window && p->atom == property &&
                           p->state == XCB_PROPERTY_NEW_VALUE;
                });
            if (!piece) return noAnswer();
            const qsizetype before = bytes.size();
            if (!TakeProperty(c, window, property, bytes)) return std::nullopt;
            if (bytes.size() == before) break;
        }
    } else {
        const std::uint64_t size =
            std::uint64_t{head->bytes_after} + xcb_get_property_value_length(head.get());
        bytes.reserve(static_cast<qsizetype>(std::min<std::uint64_t>(size, kMostReserved)));
        if (!TakeProperty(c, window, property, bytes)) return std::nullopt;
    }
    if (bytes.endsWith('\0')) bytes.chop(1);
    return bytes;
}

}  // namespace olv
