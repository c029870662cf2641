# Cross build of the 64-bit Windows DLL, the one that 64-bit games load. SSE2 arithmetic and a
# 16-byte aligned stack are what the x64 calling convention already guarantees.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KELVIX_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
