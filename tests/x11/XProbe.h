#pragma once

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

// A second X client that reads windows as the window manager and other programs see them.
class XProbe {
public:
    XProbe() : connection(xcb_connect(nullptr, nullptr)) {}
    ~XProbe() { xcb_disconnect(connection); }
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    bool connected() const { return xcb_connection_has_error(connection) == 0; }
    xcb_connection_t* handle() const { return connection; }
    // Waits until the server has carried out every request sent so far.
    void sync() const { free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }

    // The 32-bit items of a property; empty when the window does not have it.
    std::vector<uint32_t> property(xcb_window_t window, const char* name) const
    {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
        std::vector<uint32_t> items;
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            items.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        return items;
    }

    void setProperty(xcb_window_t window, const char* name, const std::vector<uint32_t>& items) const
    {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(name), XCB_ATOM_CARDINAL, 32,
                            uint32_t(items.size()), items.data());
        xcb_flush(connection);
    }

    bool hasAtom(xcb_window_t window, const char* property, const char* atomName) const
    {
        const std::vector<uint32_t> atoms = this->property(window, property);
        return std::find(atoms.begin(), atoms.end(), atom(atomName)) != atoms.end();
    }

    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root; }

    // Where the window's top-left corner is on the screen, whatever frame the window manager put
    // around it.
    QPoint screenPosition(xcb_window_t window) const
    {
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root(), 0, 0), nullptr);
        const QPoint position = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
        free(reply);
        return position;
    }

    // The area that the window manager leaves to ordinary windows on the first desktop.
    QRect workArea() const
    {
        const std::vector<uint32_t> area = property(root(), "_NET_WORKAREA");
        return area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : QRect();
    }

    bool isClient(xcb_window_t window) const
    {
        const std::vector<uint32_t> clients = property(root(), "_NET_CLIENT_LIST");
        return std::find(clients.begin(), clients.end(), window) != clients.end();
    }

    // True when upper is stacked above lower among the window manager's clients.
    bool stackedAbove(xcb_window_t upper, xcb_window_t lower) const
    {
        const std::vector<uint32_t> stack = property(root(), "_NET_CLIENT_LIST_STACKING");
        const auto upperAt = std::find(stack.begin(), stack.end(), upper);
        const auto lowerAt = std::find(stack.begin(), stack.end(), lower);
        return upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
    }

private:
    xcb_connection_t* connection;
};
