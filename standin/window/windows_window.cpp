// The window's Win32 shell: each window's thread, its class, its message loop and its window
// procedure. Every window opened has a session of its own (its events, its frames, its thread):
// a thread that outlives UnInit's wait only ever touches its own session, never a newer window's.
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "device_window.h"
#include "frame_mailbox.h"
#include "window_drawing.h"
#include "window_handles.h"

namespace standin {
namespace {

using win32::ExclusiveLock;
using win32::Handle;
using win32::SharedLock;

// ----- Asking for the window, and saying once why there is none.

// 1 when KELVIX_STANDIN_WINDOW=1, 0 when it is another value, -1 when it is unset.
int windowSetting() {
    const char* setting = std::getenv("KELVIX_STANDIN_WINDOW");
    if (setting == nullptr || setting[0] == '\0') return -1;
    return setting[0] == '1' ? 1 : 0;
}

bool windowWanted() {
    const int setting = windowSetting();
    return setting == -1 ? GetConsoleWindow() == nullptr : setting == 1;
}

// The Win32 calls whose failure leaves the game without its window.
enum class Win32Call : std::uint8_t { registerClass, createWindow, createEvent, moduleHandle, createThread };
constexpr const char* win32CallNames[] = {"RegisterClassExA", "CreateWindowExA", "CreateEventA", "GetModuleHandleExA",
                                          "CreateThread"};

// A Win32 call that failed, with the system's text for ERROR, on standard error: once for each
// call, and only when the window was asked for by name (without it, no display is a normal way
// for a game to run, and says nothing).
void reportFailure(Win32Call call, DWORD error) {
    static std::array<std::atomic<bool>, std::size(win32CallNames)> reported{};
    if (windowSetting() != 1 || reported[static_cast<std::size_t>(call)].exchange(true)) return;
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
    std::string reason = text;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
    std::fprintf(stderr, "Kelvix SDK stand-in: no window: %s failed (error %lu%s%s)\n",
                 win32CallNames[static_cast<std::size_t>(call)], static_cast<unsigned long>(error),
                 reason.empty() ? "" : ": ", reason.c_str());
    std::fflush(stderr);
}

// ----- One window's session.

struct Session {
    FrameMailbox frames;
    Handle stop{CreateEventA(nullptr, TRUE, FALSE, nullptr)};          // set by UnInit
    Handle frameArrived{CreateEventA(nullptr, FALSE, FALSE, nullptr)};  // new frames in the mailbox
    Handle started{CreateEventA(nullptr, TRUE, FALSE, nullptr)};        // the thread runs
    Handle letGo{CreateEventA(nullptr, TRUE, FALSE, nullptr)};          // it has taken the stop
    Handle thread;
    HMODULE module = nullptr;
    std::atomic<bool> showing{true};  // false once the window is gone, closed by the player or by UnInit
    std::shared_ptr<Session> threadsOwn;  // handed to the thread as it starts

    bool eventsMade() const {
        return stop.get() != nullptr && frameArrived.get() != nullptr && started.get() != nullptr &&
               letGo.get() != nullptr;
    }
};

// The session of the window opened last, for the frames.
struct Current {
    SRWLOCK lock = SRWLOCK_INIT;
    std::shared_ptr<Session> session;
    std::atomic<bool> any{false};  // a session is current: a frame needs the lock
};

Current& current() {
    static Current instance;
    return instance;
}

// ----- The window class: registered by the first window, unregistered by the last, before the
// thread gives the module back.

constexpr const char* windowClass = "KelvixVirtualDevices";

struct ClassUse {
    SRWLOCK lock = SRWLOCK_INIT;
    int windows = 0;
    bool registered = false;
};

ClassUse& classUse() {
    static ClassUse instance;
    return instance;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool useClass(HINSTANCE module) {
    ClassUse& use = classUse();
    const ExclusiveLock hold(use.lock);
    if (use.windows++ > 0) return true;
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    info.lpfnWndProc = windowProcedure;
    info.hInstance = module;
    info.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    info.lpszClassName = windowClass;
    use.registered = RegisterClassExA(&info) != 0;
    if (!use.registered && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        reportFailure(Win32Call::registerClass, GetLastError());
        --use.windows;
        return false;
    }
    return true;
}

void releaseClass(HINSTANCE module) {
    ClassUse& use = classUse();
    const ExclusiveLock hold(use.lock);
    if (--use.windows > 0 || !use.registered) return;
    UnregisterClassA(windowClass, module);
    use.registered = false;
}

// ----- The status line's notes, from the SDK's watch through the preview, for every window of the
// process: a window opened later shows what was said before it.

struct Notes {
    SRWLOCK lock = SRWLOCK_INIT;
    std::string text;  // the briefs so far, "; " between them
};

Notes& notes() {
    static Notes instance;
    return instance;
}

std::string notesSoFar() {
    Notes& shared = notes();
    const SharedLock hold(shared.lock);
    return shared.text;
}

// ----- What the window shows: its own copy of the frames, and where the pointer is.

struct WindowState {
    explicit WindowState(Session& of) : session(of) {}
    Session& session;
    win32::WindowCanvas* canvas = nullptr;
    ViewFrames frames;
    std::array<std::uint64_t, virtualDevices.size()> countsAtLastTick{};
    std::array<std::uint64_t, virtualDevices.size()> framesPerSecond{};
    layout::CellAtPoint hovered{nullptr, nullptr};
    bool trackingLeave = false;
    bool mapWritten = false;
};

// Once a second: the frames each device received since the last tick.
void countFramesPerSecond(WindowState& state) {
    const std::array<std::uint64_t, virtualDevices.size()> counts = state.session.frames.frameCounts();
    for (std::size_t i = 0; i < counts.size(); ++i) {
        state.framesPerSecond[i] = counts[i] - state.countsAtLastTick[i];
        state.countsAtLastTick[i] = counts[i];
    }
}

void paint(HWND window, WindowState& state) {
    const win32::Painting painting(window);
    const std::string reports = notesSoFar();
    state.canvas->paint(painting.get(), win32::WindowPicture{state.frames, state.framesPerSecond, state.hovered.cell,
                                                             state.hovered.device, reports});
}

// The window's state is a property of the window, set once it is made.
constexpr const char* stateProperty = "KelvixWindowState";
constexpr UINT_PTR secondTimer = 1;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = static_cast<WindowState*>(GetPropA(window, stateProperty));
    if (state == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;  // the paint covers everything
    case WM_PAINT:
        paint(window, *state);
        if (!state->mapWritten) {
            state->mapWritten = true;
            if (const char* path = std::getenv("KELVIX_STANDIN_WINDOW_MAP"); path != nullptr && path[0] != '\0')
                win32::writeWindowMap(window, path);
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
        const layout::CellAtPoint at = win32::cellAtClientPoint(x, y);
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
        state->session.showing.store(false);
        RemovePropA(window, stateProperty);
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND createWindow(HINSTANCE module) {
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, win32::clientWidth(), win32::clientHeight()};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window = CreateWindowExA(0, windowClass, "Kelvix virtual devices", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, module,
                                        nullptr);
    if (window == nullptr) reportFailure(Win32Call::createWindow, GetLastError());
    return window;
}

// Every message waiting, so that a burst of input is handled in one wake. False at WM_QUIT.
bool drainMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

// Shows the window until the player closes it or UnInit stops it; then it is destroyed.
void runWindow(Session& session) {
    const HWND window = createWindow(session.module);
    if (window == nullptr) return;  // no display: the game goes on without the window
    WindowState state(session);
    session.frames.take(state.frames);
    win32::WindowCanvas canvas(window);
    state.canvas = &canvas;
    SetPropA(window, stateProperty, &state);
    SetTimer(window, secondTimer, 1000, nullptr);
    // The game keeps the focus: the window shows without taking it.
    ShowWindow(window, SW_SHOWNOACTIVATE);

    const HANDLE events[2] = {session.stop.get(), session.frameArrived.get()};
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjectsEx(2, events, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED) break;
        if (woken == WAIT_OBJECT_0 + 1) {
            session.frames.take(state.frames);
            InvalidateRect(window, nullptr, FALSE);
        }
        // Whatever woke it, the queue is emptied: messages that came with a frame wait no longer.
        if (!drainMessages()) return;  // the player closed it: already destroyed
    }
    // UnInit goes on from here: the window draws nothing more. Under a DllMain's loader lock no
    // call on the window (not even hiding it) returns before the lock is let go, so UnInit waits
    // for this and not for the window's end.
    session.showing.store(false);
    SetEvent(session.letGo.get());
    DestroyWindow(window);
}

// The thread holds a reference to the stand-in's module, so that the library stays loaded for as
// long as the thread runs, whatever the game unloads. It lets UnInit go on before it ends:
// ending needs the loader lock, which a game calling UnInit from a DllMain holds. The class goes
// before the module's reference does.
DWORD WINAPI windowThreadMain(LPVOID parameter) {
    std::shared_ptr<Session> session = std::move(static_cast<Session*>(parameter)->threadsOwn);
    SetEvent(session->started.get());
    const HMODULE module = session->module;
    if (WaitForSingleObject(session->stop.get(), 0) != WAIT_OBJECT_0 && useClass(module)) {
        runWindow(*session);
        releaseClass(module);
    }
    session->showing.store(false);
    SetEvent(session->letGo.get());
    session.reset();
    FreeLibraryAndExitThread(module, 0);
}

// A new session with its thread started, or null.
std::shared_ptr<Session> startSession() {
    auto session = std::make_shared<Session>();
    if (!session->eventsMade()) {
        reportFailure(Win32Call::createEvent, GetLastError());
        return nullptr;
    }
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&windowThreadMain),
                            &session->module)) {
        reportFailure(Win32Call::moduleHandle, GetLastError());
        return nullptr;
    }
    session->threadsOwn = session;
    session->thread.reset(CreateThread(nullptr, 0, windowThreadMain, session.get(), 0, nullptr));
    if (session->thread.get() == nullptr) {
        reportFailure(Win32Call::createThread, GetLastError());
        session->threadsOwn.reset();
        FreeLibrary(session->module);
        return nullptr;
    }
    return session;
}

// How long UnInit waits for a window to close before it goes on without it.
constexpr DWORD closeWait = 2000;

}  // namespace

void openDeviceWindow() {
    if (!windowWanted()) return;
    Current& shared = current();
    const ExclusiveLock hold(shared.lock);
    if (shared.session != nullptr && shared.session->showing.load()) return;  // already open
    shared.session = startSession();
    shared.any.store(shared.session != nullptr);
}

void closeDeviceWindow() {
    std::shared_ptr<Session> session;
    {
        Current& shared = current();
        const ExclusiveLock hold(shared.lock);
        session = std::move(shared.session);
        shared.any.store(false);
    }
    if (session == nullptr) return;
    SetEvent(session->stop.get());
    // A thread that has not started yet has no window, and will see the stop as it starts. One
    // that has is waited for until it has taken the stop, or has ended some other way (a process
    // ending stops every thread where it stands).
    if (WaitForSingleObject(session->started.get(), 0) != WAIT_OBJECT_0) return;
    const HANDLE gone[2] = {session->letGo.get(), session->thread.get()};
    if (WaitForMultipleObjects(2, gone, FALSE, closeWait) == WAIT_TIMEOUT) {
        std::fputs("Kelvix SDK stand-in: the window did not answer UnInit within 2 s; UnInit goes on without it\n", stderr);
        std::fflush(stderr);
    }
}

void showOnDeviceWindow(const Board& board, const VirtualDevice& shown, double milliseconds) {
    Current& shared = current();
    if (!shared.any.load()) return;
    const SharedLock hold(shared.lock);
    Session* session = shared.session.get();
    if (session == nullptr || !session->showing.load()) return;
    if (session->frames.post(board, shown, milliseconds)) SetEvent(session->frameArrived.get());
}

void noteOnDeviceWindow(const std::string& brief) {
    Notes& shared = notes();
    const ExclusiveLock hold(shared.lock);
    shared.text += (shared.text.empty() ? "" : "; ") + brief;
}

}  // namespace standin
