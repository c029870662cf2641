// An SDK for a game that ends with its threads inside it: it keeps no lock and calls nothing that
// takes one, so that whatever a thread ended by the exit held, a call made as the process ends
// still answers. Init and UnInit append their line to delivery_calls.log in the working directory.
// Built as RzChromaSDK.dll (RzChromaSDK64.dll), put beside the game, where Kelvix looks first.
#include <windows.h>

#include <cstring>

#include "sdk/procedures.h"

namespace {

void logLine(const char* line) {
    const HANDLE file = CreateFileA("delivery_calls.log", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    CloseHandle(file);
}

std::int32_t created(kelvix::EffectId* id) {
    std::memset(id, 1, sizeof *id);
    return 0;
}

}  // namespace

extern "C" {

std::int32_t KELVIX_CALL Init() {
    logLine("Init = 0\n");
    return 0;
}
std::int32_t KELVIX_CALL UnInit() {
    logLine("UnInit = 0\n");
    return 0;
}
std::int32_t KELVIX_CALL CreateMouseEffect(std::int32_t, void*, kelvix::EffectId* id) { return created(id); }
std::int32_t KELVIX_CALL CreateKeyboardEffect(std::int32_t, void*, kelvix::EffectId* id) { return created(id); }
std::int32_t KELVIX_CALL CreateMousepadEffect(std::int32_t, void*, kelvix::EffectId* id) { return created(id); }
std::int32_t KELVIX_CALL CreateHeadsetEffect(std::int32_t, void*, kelvix::EffectId* id) { return created(id); }
std::int32_t KELVIX_CALL SetEffect(kelvix::EffectId) { return 0; }
std::int32_t KELVIX_CALL DeleteEffect(kelvix::EffectId) { return 0; }

}  // extern "C"
