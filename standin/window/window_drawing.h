// The window's picture, drawn with GDI into one back buffer made with the window (its size never
// changes) and copied to the screen on each paint: the devices' bodies and cells as the layout
// places them, and three status lines.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "device_layout.h"
#include "frame_mailbox.h"
#include "window_handles.h"

namespace standin::win32 {

// The client area's size in pixels.
int clientWidth();
int clientHeight();

// The cell under the client point (X, Y), or nulls.
layout::CellAtPoint cellAtClientPoint(int x, int y);

// What one paint shows.
struct WindowPicture {
    const ViewFrames& frames;
    const std::array<std::uint64_t, virtualDevices.size()>& framesPerSecond;
    const layout::CellPlace* hovered;
    const layout::DeviceLayout* hoveredDevice;
    const std::string& sdkReports;  // what the real SDK would say, "" when nothing
};

class WindowCanvas {
public:
    explicit WindowCanvas(HWND window);
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    // False when GDI could not make the buffer: the window then stays blank.
    bool ready() const { return buffer_.get() != nullptr && bitmap_.get() != nullptr; }

    // Draws PICTURE into the buffer and the buffer onto SCREEN.
    void paint(HDC screen, const WindowPicture& picture);

private:
    GdiObject<HBITMAP> bitmap_;  // before the buffer, so that the buffer is deleted first
    MemoryDc buffer_;
    GdiObject<HFONT> labelFont_;
    GdiObject<HFONT> statusFont_;
};

// "DEVICE ROW COLUMN KIND X Y" for every cell into PATH: the screen point at which WINDOW shows
// the cell's own colour, for tests that look at it.
void writeWindowMap(HWND window, const char* path);

}  // namespace standin::win32
