// A mouse for the end-to-end test under a Wayland compositor, through wlroots' virtual pointer
// protocol (the compositor must offer it; sway does).
//
//   pavimo-e2e-pointer WIDTH HEIGHT
//
// WIDTH and HEIGHT are the output layout's size. Reads one command a line from standard input
// and answers "ok" once the compositor has handled it, "error" when it was not understood:
//   move X Y   the pointer to (X, Y) of the layout
//   down [B]   presses button B: 1 left (the default), 2 middle, 3 right
//   up [B]     releases it
// One device serves the whole run: a press and its release come from the same device, as the
// compositor wants.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void Announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t /*version*/) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    }
}

void Removed(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener{Announced, Removed};

std::uint32_t Now() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The Linux code of button 1, 2 or 3 as X numbers them; 0 for any other.
std::uint32_t ButtonCode(int button) {
    switch (button) {
        case 1:
            return BTN_LEFT;
        case 2:
            return BTN_MIDDLE;
        case 3:
            return BTN_RIGHT;
        default:
            return 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const auto width = static_cast<std::uint32_t>(std::stoul(argv[1]));
    const auto height = static_cast<std::uint32_t>(std::stoul(argv[2]));
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.manager == nullptr) {
        std::fprintf(stderr, "the compositor offers no virtual pointer\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    wl_display_roundtrip(display);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        bool understood = true;
        if (command == "move") {
            std::uint32_t x = 0;
            std::uint32_t y = 0;
            understood = static_cast<bool>(words >> x >> y) && x < width && y < height;
            if (understood) {
                zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
            }
        } else if (command == "down" || command == "up") {
            int button = 1;
            words >> button;
            const std::uint32_t code = ButtonCode(button);
            understood = code != 0;
            if (understood) {
                zwlr_virtual_pointer_v1_button(pointer, Now(), code,
                                               command == "down"
                                                   ? WL_POINTER_BUTTON_STATE_PRESSED
                                                   : WL_POINTER_BUTTON_STATE_RELEASED);
            }
        } else {
            understood = false;
        }
        if (understood) {
            zwlr_virtual_pointer_v1_frame(pointer);
        }
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "the compositor went away\n");
            return 1;
        }
        std::cout << (understood ? "ok" : "error") << std::endl;
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
