// Where there is no Win32, the stand-in has no window: the terminal view and the frame log remain.
#include "device_window.h"

namespace standin {

void openDeviceWindow() {}
void closeDeviceWindow() {}
void showOnDeviceWindow(const Board&, const VirtualDevice&, double) {}
void noteOnDeviceWindow(const std::string&) {}

}  // namespace standin
