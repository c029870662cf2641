#include "device_window.h"

#if defined(_WIN32)

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "device_layout.h"

// Sections: the latest frames (shared with the game's thread), the window's geometry, drawing,
// the map for tests, the window procedure and thread, and the three entry points.

namespace standin {
namespace {

// ----- The latest frames: written by the game's thread, read by the window's.

struct LatestFrames {
    SRWLOCK lock = SRWLOCK_INIT;
    Board board;
    double lastMilliseconds = 0.0;
    bool anyFrame = false;
    std::array<std::uint64_t, virtualDevices.size()> frameCounts{};
};

LatestFrames& latestFrames() {
    static LatestFrames instance;
    return instance;
}

// The window's thread and its two events, made once and kept for the life of the process: a
// frame can signal the event at any time, even as the thread ends.
struct WindowThread {
    SRWLOCK lifecycle = SRWLOCK_INIT;  // open and close, one at a time
    HANDLE thread = nullptr;
    HANDLE stop = nullptr;         // manual reset: the thread is to close the window and end
    HANDLE frameArrived = nullptr;  // auto reset: new frames wait in latestFrames()
    std::atomic<bool> open{false};  // while true, frames are copied for the window
    // Set by the frame that signals frameArrived, cleared by the window as it takes the frames:
    // the frames after it until then need no signal of their own. Signalling an event can cost
    // far more than copying a frame (under wine, a round trip to its server).
    std::atomic<bool> signalled{false};
};

WindowThread& windowThread() {
    static WindowThread instance;
    return instance;
}

bool windowWanted() {
    const char* setting = std::getenv("KELVIX_STANDIN_WINDOW");
    if (setting != nullptr && setting[0] != '\0') return setting[0] == '1';
    return GetConsoleWindow() == nullptr;
}

// ----- Geometry: the layout's eighths of a key, scaled to pixels of the client area.

constexpr int pixelsPerUnit = 5;  // a standard key is 40 pixels wide
constexpr int margin = 12;
constexpr int statusLineHeight = 18;
constexpr int statusLines = 2;

int clientWidth() { return layout::drawingSize().width * pixelsPerUnit + 2 * margin; }
int drawingBottom() { return margin + layout::drawingSize().height * pixelsPerUnit; }
int clientHeight() { return drawingBottom() + margin + statusLines * statusLineHeight + margin / 2; }

RECT toPixels(const layout::Rect& rect) {
    const int left = margin + rect.x * pixelsPerUnit;
    const int top = margin + rect.y * pixelsPerUnit;
    return RECT{left, top, left + rect.width * pixelsPerUnit, top + rect.height * pixelsPerUnit};
}

RECT inset(RECT rect, int by) { return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

// Where a cell's own colour is painted: a keycap's face inside its rim, a light's shape, a
// keyless cell's small mark.
RECT colourArea(const layout::CellPlace& cell) {
    return inset(toPixels(cell.rect), cell.kind == layout::CellKind::key ? 3 : 1);
}

// A point of the colour area that no label covers: the bottom of a keycap's face (its label sits
// at the top), the middle of anything else.
POINT colourPoint(const layout::CellPlace& cell) {
    const RECT area = colourArea(cell);
    const LONG middleX = area.left + (area.right - area.left) / 2;
    if (cell.kind == layout::CellKind::key) return POINT{middleX, area.bottom - 5};
    return POINT{middleX, area.top + (area.bottom - area.top) / 2};
}

// The cell under the client point (X, Y), or nulls.
layout::CellAtPoint cellAtClientPoint(int x, int y) {
    if (x < margin || y < margin) return layout::CellAtPoint{nullptr, nullptr};
    return layout::cellAtPoint((x - margin) / pixelsPerUnit, (y - margin) / pixelsPerUnit);
}

// ----- Colours: frames hold 0x00BBGGRR, which is also GDI's COLORREF.

COLORREF cellColour(std::uint32_t colour) { return static_cast<COLORREF>(colour & 0x00FFFFFFu); }

// Black labels on light keycaps, white on dark ones.
COLORREF labelColour(std::uint32_t colour) { return layout::takesDarkLabel(colour) ? RGB(0, 0, 0) : RGB(255, 255, 255); }

constexpr COLORREF backgroundColour = RGB(24, 24, 28);
constexpr COLORREF bodyColour = RGB(44, 44, 50);
constexpr COLORREF bodyEdgeColour = RGB(80, 80, 90);
constexpr COLORREF rimColour = RGB(16, 16, 18);
constexpr COLORREF hoverColour = RGB(255, 255, 255);
constexpr COLORREF textColour = RGB(210, 210, 215);

// "#RRGGBB, sent as 00BBGGRR"
std::string describeColour(std::uint32_t colour) {
    char text[40];
    std::snprintf(text, sizeof text, "#%02X%02X%02X, sent as %08X", static_cast<unsigned>(colour & 0xFFu),
                  static_cast<unsigned>((colour >> 8) & 0xFFu), static_cast<unsigned>((colour >> 16) & 0xFFu),
                  static_cast<unsigned>(colour));
    return text;
}

// ----- What the window shows: its own copy of the latest frames, and where the pointer is.

struct WindowState {
    Board board;
    double lastMilliseconds = 0.0;
    bool anyFrame = false;
    std::array<std::uint64_t, virtualDevices.size()> countsAtLastTick{};
    std::array<std::uint64_t, virtualDevices.size()> framesPerSecond{};
    layout::CellAtPoint hovered{nullptr, nullptr};
    bool trackingLeave = false;
    bool mapWritten = false;
    HFONT labelFont = nullptr;
    HFONT statusFont = nullptr;
};

void takeLatestFrames(WindowState& state) {
    windowThread().signalled.store(false);
    LatestFrames& latest = latestFrames();
    AcquireSRWLockShared(&latest.lock);
    for (std::size_t i = 0; i < state.board.cells.size(); ++i) state.board.cells[i] = latest.board.cells[i];
    state.lastMilliseconds = latest.lastMilliseconds;
    state.anyFrame = latest.anyFrame;
    ReleaseSRWLockShared(&latest.lock);
}

// Once a second: the frames each device received since the last tick. Only the counts: the
// frames themselves come with their own event.
void countFramesPerSecond(WindowState& state) {
    LatestFrames& latest = latestFrames();
    AcquireSRWLockShared(&latest.lock);
    const std::array<std::uint64_t, virtualDevices.size()> counts = latest.frameCounts;
    ReleaseSRWLockShared(&latest.lock);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        state.framesPerSecond[i] = counts[i] - state.countsAtLastTick[i];
        state.countsAtLastTick[i] = counts[i];
    }
}

std::string statusText(const WindowState& state) {
    if (!state.anyFrame) return "Waiting for the game's first frame";
    std::string text = "Frames a second:";
    for (const VirtualDevice& device : virtualDevices) {
        text += device.index == 0 ? " " : ", ";
        text += std::string(device.name) + " " + std::to_string(state.framesPerSecond[device.index]);
    }
    char time[64];
    std::snprintf(time, sizeof time, ". Last frame at %.3f s", state.lastMilliseconds / 1000.0);
    return text + time;
}

std::string hoverText(const WindowState& state) {
    const layout::CellAtPoint& at = state.hovered;
    if (at.cell == nullptr) return "Point at a key or light to see its name, cell and colour";
    const VirtualDevice& device = *at.device->device;
    const std::size_t index = at.cell->row * device.columns + at.cell->column;
    return std::string(at.cell->name) + ": " + device.name + " row " + std::to_string(at.cell->row) + ", column " +
           std::to_string(at.cell->column) + ", " + describeColour(state.board.cells[device.index][index]);
}

// ----- Drawing, into a bitmap first so that a redraw never flickers.

void fill(HDC dc, const RECT& rect, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void drawBody(HDC dc, const layout::Rect& body) {
    const RECT r = toPixels(body);
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SelectObject(dc, GetStockObject(DC_PEN));
    SetDCBrushColor(dc, bodyColour);
    SetDCPenColor(dc, bodyEdgeColour);
    RoundRect(dc, r.left, r.top, r.right, r.bottom, 3 * pixelsPerUnit, 3 * pixelsPerUnit);
}

void drawCell(HDC dc, const WindowState& state, const layout::CellPlace& cell, std::uint32_t colour) {
    const RECT area = colourArea(cell);
    switch (cell.kind) {
        case layout::CellKind::key: {
            fill(dc, inset(toPixels(cell.rect), 1), rimColour);
            fill(dc, area, cellColour(colour));
            SelectObject(dc, state.labelFont);
            SetTextColor(dc, labelColour(colour));
            RECT label{area.left + 3, area.top + 2, area.right - 2, area.bottom};
            DrawTextA(dc, cell.label, -1, &label, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            break;
        }
        case layout::CellKind::light: fill(dc, area, cellColour(colour)); break;
        case layout::CellKind::keyless: fill(dc, area, cellColour(layout::shownColour(cell, colour))); break;
    }
}

void drawHover(HDC dc, const layout::CellPlace& cell) {
    const RECT around = inset(toPixels(cell.rect), -1);
    SetDCBrushColor(dc, hoverColour);
    FrameRect(dc, &around, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void drawStatus(HDC dc, const WindowState& state) {
    SelectObject(dc, state.statusFont);
    SetTextColor(dc, textColour);
    const std::string lines[statusLines] = {statusText(state), hoverText(state)};
    for (int i = 0; i < statusLines; ++i) {
        RECT line{margin, drawingBottom() + margin / 2 + i * statusLineHeight, clientWidth() - margin,
                  drawingBottom() + margin / 2 + (i + 1) * statusLineHeight};
        DrawTextA(dc, lines[i].c_str(), -1, &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void drawDevices(HDC dc, const WindowState& state) {
    const RECT client{0, 0, clientWidth(), clientHeight()};
    fill(dc, client, backgroundColour);
    SetBkMode(dc, TRANSPARENT);
    for (const layout::DeviceLayout& device : layout::deviceLayouts()) {
        drawBody(dc, device.body);
        const std::vector<std::uint32_t>& cells = state.board.cells[device.device->index];
        // Keyless marks first: a wide key drawn over the spot of one hides it, as on the device.
        for (const layout::CellKind pass : {layout::CellKind::keyless, layout::CellKind::light, layout::CellKind::key})
            for (const layout::CellPlace& cell : device.cells)
                if (cell.kind == pass) drawCell(dc, state, cell, cells[cell.row * device.device->columns + cell.column]);
    }
    if (state.hovered.cell != nullptr) drawHover(dc, *state.hovered.cell);
    drawStatus(dc, state);
}

void paint(HWND window, WindowState& state) {
    PAINTSTRUCT ps;
    const HDC screen = BeginPaint(window, &ps);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, clientWidth(), clientHeight());
    if (memory != nullptr && bitmap != nullptr) {
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        drawDevices(memory, state);
        BitBlt(screen, 0, 0, clientWidth(), clientHeight(), memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    EndPaint(window, &ps);
}

// ----- The map for tests: "DEVICE ROW COLUMN KIND X Y", the screen point of each cell's colour.

void writeMap(HWND window) {
    const char* path = std::getenv("KELVIX_STANDIN_WINDOW_MAP");
    if (path == nullptr || path[0] == '\0') return;
    // Written beside the file and moved over it, so that a reader never sees half of it.
    const std::string partial = std::string(path) + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr) return;
    constexpr const char* kinds[] = {"key", "light", "keyless"};
    for (const layout::DeviceLayout& device : layout::deviceLayouts())
        for (const layout::CellPlace& cell : device.cells) {
            POINT point = colourPoint(cell);
            ClientToScreen(window, &point);
            std::fprintf(file, "%s %zu %zu %s %ld %ld\n", device.device->name, cell.row, cell.column,
                         kinds[static_cast<std::size_t>(cell.kind)], static_cast<long>(point.x),
                         static_cast<long>(point.y));
        }
    std::fclose(file);
    MoveFileExA(partial.c_str(), path, MOVEFILE_REPLACE_EXISTING);
}

// ----- The window procedure and the thread.

constexpr const char* windowClass = "KelvixVirtualDevices";
constexpr UINT_PTR secondTimer = 1;

// The window's state is a property of the window, set once it is made.
constexpr const char* stateProperty = "KelvixWindowState";

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = static_cast<WindowState*>(GetPropA(window, stateProperty));
    if (state == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND: return 1;  // the paint covers everything
        case WM_PAINT:
            paint(window, *state);
            if (!state->mapWritten) {
                state->mapWritten = true;
                writeMap(window);
            }
            return 0;
        case WM_TIMER:
            countFramesPerSecond(*state);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_MOUSEMOVE: {
            if (!state->trackingLeave) {
                TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
                state->trackingLeave = TrackMouseEvent(&track) != FALSE;
            }
            const int x = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
            const int y = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
            const layout::CellAtPoint at = cellAtClientPoint(x, y);
            if (at.cell != state->hovered.cell) {
                state->hovered = at;
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        }
        case WM_MOUSELEAVE:
            state->trackingLeave = false;
            state->hovered = layout::CellAtPoint{nullptr, nullptr};
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_DESTROY:
            // Closed by the player or by UnInit: the game goes on, only the drawing stops.
            windowThread().open.store(false);
            RemovePropA(window, stateProperty);
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND createWindow(HINSTANCE module) {
    WNDCLASSEXA windowClassInfo{};
    windowClassInfo.cbSize = sizeof windowClassInfo;
    windowClassInfo.lpfnWndProc = windowProcedure;
    windowClassInfo.hInstance = module;
    windowClassInfo.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClassInfo.lpszClassName = windowClass;
    // A second window after an UnInit and an Init finds the class already there.
    if (RegisterClassExA(&windowClassInfo) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, clientWidth(), clientHeight()};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    return CreateWindowExA(0, windowClass, "Kelvix virtual devices", style, CW_USEDEFAULT, CW_USEDEFAULT,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, module, nullptr);
}

// Shows the window until the player closes it or the stop event is set.
void runWindow(HINSTANCE module) {
    WindowState state;
    takeLatestFrames(state);
    const HWND window = createWindow(module);
    if (window == nullptr) return;  // no display: the game goes on without the window
    SetPropA(window, stateProperty, &state);
    state.labelFont = CreateFontA(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma");
    state.statusFont = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma");
    SetTimer(window, secondTimer, 1000, nullptr);
    // The game keeps the focus: the window shows without taking it.
    ShowWindow(window, SW_SHOWNOACTIVATE);

    WindowThread& shared = windowThread();
    const HANDLE events[2] = {shared.stop, shared.frameArrived};
    bool running = true;
    while (running) {
        const DWORD woken = MsgWaitForMultipleObjectsEx(2, events, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0) {
            DestroyWindow(window);
            break;
        }
        if (woken == WAIT_OBJECT_0 + 1) {
            takeLatestFrames(state);
            InvalidateRect(window, nullptr, FALSE);
            continue;
        }
        if (woken == WAIT_FAILED) break;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                running = false;
                break;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    if (state.labelFont != nullptr) DeleteObject(state.labelFont);
    if (state.statusFont != nullptr) DeleteObject(state.statusFont);
}

// The thread holds a reference to the stand-in's module, so that the library stays loaded for
// as long as the thread runs, whatever the game unloads.
DWORD WINAPI windowThreadMain(LPVOID module) {
    runWindow(static_cast<HINSTANCE>(module));
    windowThread().open.store(false);
    FreeLibraryAndExitThread(static_cast<HMODULE>(module), 0);
}

}  // namespace

// ----- The entry points.

void openDeviceWindow() {
    if (!windowWanted()) return;
    WindowThread& shared = windowThread();
    latestFrames();  // made here, before two threads can ask for it
    AcquireSRWLockExclusive(&shared.lifecycle);
    if (shared.thread != nullptr && WaitForSingleObject(shared.thread, 0) == WAIT_TIMEOUT) {
        ReleaseSRWLockExclusive(&shared.lifecycle);
        return;  // already open
    }
    if (shared.thread != nullptr) CloseHandle(shared.thread);
    shared.thread = nullptr;
    if (shared.stop == nullptr) shared.stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (shared.frameArrived == nullptr) shared.frameArrived = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HMODULE self = nullptr;
    if (shared.stop != nullptr && shared.frameArrived != nullptr &&
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&shared), &self)) {
        ResetEvent(shared.stop);
        shared.open.store(true);
        shared.thread = CreateThread(nullptr, 0, windowThreadMain, self, 0, nullptr);
        if (shared.thread == nullptr) {
            shared.open.store(false);
            FreeLibrary(self);
        }
    }
    ReleaseSRWLockExclusive(&shared.lifecycle);
}

void closeDeviceWindow() {
    WindowThread& shared = windowThread();
    AcquireSRWLockExclusive(&shared.lifecycle);
    if (shared.thread != nullptr) {
        SetEvent(shared.stop);
        // A window thread that does not end in time is left to end by itself; it keeps the module.
        WaitForSingleObject(shared.thread, 2000);
        CloseHandle(shared.thread);
        shared.thread = nullptr;
    }
    ReleaseSRWLockExclusive(&shared.lifecycle);
}

void showOnDeviceWindow(const Board& board, const VirtualDevice& shown, double milliseconds) {
    WindowThread& shared = windowThread();
    if (!shared.open.load()) return;
    LatestFrames& latest = latestFrames();
    AcquireSRWLockExclusive(&latest.lock);
    // Same sizes every time: the copies reuse the storage they have.
    for (std::size_t i = 0; i < latest.board.cells.size(); ++i) latest.board.cells[i] = board.cells[i];
    latest.lastMilliseconds = milliseconds;
    latest.anyFrame = true;
    ++latest.frameCounts[shown.index];
    ReleaseSRWLockExclusive(&latest.lock);
    if (!shared.signalled.exchange(true)) SetEvent(shared.frameArrived);
}

}  // namespace standin

#else

namespace standin {

void openDeviceWindow() {}
void closeDeviceWindow() {}
void showOnDeviceWindow(const Board&, const VirtualDevice&, double) {}

}  // namespace standin

#endif
