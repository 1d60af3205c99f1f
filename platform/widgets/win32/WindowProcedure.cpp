// The window procedure: what each message of the system means to a window of ours.
#include <windowsx.h>

#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

// Sent to itself by a disabled window that the player tried to use.
constexpr UINT kHandOver = WM_APP + 1;

}  // namespace

LRESULT CALLBACK Widget::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<Widget*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return form->Handle(message, wParam, lParam);
}

LRESULT Widget::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Client coordinates for the client area's messages, screen coordinates for the others, both
    // in the screen's pixels; client is the first in the game's.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const POINT client = scale_.Down(point);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd_, &paint);
            Present(dc);
            EndPaint(hwnd_, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            Present(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            // The layer's pixels cover every one of the client area.
            return 1;
        case WM_NCHITTEST: {
            const LRESULT hit = DefWindowProcW(hwnd_, message, wParam, lParam);
            if (hit == HTCLIENT && IsCaption(form_, ToLayer(point))) {
                return HTCAPTION;
            }
            return hit;
        }
        case WM_RBUTTONUP:
            Button(message, client, wParam);
            // The system follows a right release with WM_CONTEXTMENU.
            break;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != hwnd_) {
                LoseMouse(form_);
            }
            return 0;
        case WM_MOUSEMOVE:
            PointerAt(client);
            return 0;
        case WM_MOUSELEAVE:
            PointerLeft();
            return 0;
        case WM_NCRBUTTONDOWN:
            // The system would wait here for the release itself.
            if (wParam == HTCAPTION && IsCaption(form_, ToLayer(point))) {
                return 0;
            }
            break;
        case WM_NCRBUTTONUP:
            if (wParam == HTCAPTION && IsCaption(form_, ToLayer(point))) {
                const TPoint screen = ToLayer(point);
                ContextMenu(form_, form_.ScreenToClient(screen), screen);
                return 0;
            }
            break;
        case WM_CONTEXTMENU:
            if (point.x != -1 || point.y != -1) {
                POINT at = point;
                ::ScreenToClient(hwnd_, &at);
                const POINT under = scale_.Down(at);
                ContextMenu(form_, {under.x, under.y}, ToLayer(point));
            }
            return 0;
        case WM_SETCURSOR:
            if (static_cast<short>(LOWORD(lParam)) == HTERROR && HIWORD(lParam) != WM_MOUSEMOVE) {
                // A press on a disabled window: the player is handed to the window it owns.
                PostMessageW(hwnd_, kHandOver, 0, 0);
                break;
            }
            if (LOWORD(lParam) == HTCLIENT) {
                // The shape the layer last gave, for the control under the pointer.
                ::SetCursor(pointer_);
                return TRUE;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && IsWindowEnabled(hwnd_) == FALSE) {
                PostMessageW(hwnd_, kHandOver, 0, 0);
            }
            break;
        case kHandOver:
            HandOver(form_);
            return 0;
        case WM_GETMINMAXINFO: {
            // The client area keeps its size, maximized too.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            const POINT outer = OuterSize(scale_);
            limits->ptMinTrackSize = limits->ptMaxTrackSize = limits->ptMaxSize = outer;
            RECT window;
            GetWindowRect(hwnd_, &window);
            limits->ptMaxPosition = {window.left, window.top};
            return 0;
        }
        case WM_MOVE:
            if (IsIconic(hwnd_) == FALSE) {
                Moved(form_, {scale_.Down(static_cast<short>(LOWORD(lParam))),
                              scale_.Down(static_cast<short>(HIWORD(lParam)))});
            }
            return 0;
        case WM_GETDPISCALEDSIZE: {
            // The system's guess at the new size scales the old one; this is the size the window
            // will take there, so that the system places it right.
            const POINT outer = OuterSize({{static_cast<int>(wParam)}});
            *reinterpret_cast<SIZE*>(lParam) = {outer.x, outer.y};
            return TRUE;
        }
        case WM_DPICHANGED:
            Rescale(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            CloseRequested(form_);
            return 0;
        default:
            if (Button(message, client, wParam)) {
                return 0;
            }
            break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace platform::backend
