// The eight procedures that Kelvix looks up in the SDK library, as the stand-in provides them.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define STANDIN_CDECL __cdecl
#else
#define STANDIN_CDECL
#endif

struct StandinEffectId {
    unsigned char bytes[16];
};

extern "C" {
std::int32_t STANDIN_CDECL Init();
std::int32_t STANDIN_CDECL UnInit();
std::int32_t STANDIN_CDECL CreateKeyboardEffect(std::int32_t type, void* cells, StandinEffectId* id);
std::int32_t STANDIN_CDECL CreateMouseEffect(std::int32_t type, void* cells, StandinEffectId* id);
std::int32_t STANDIN_CDECL CreateMousepadEffect(std::int32_t type, void* cells, StandinEffectId* id);
std::int32_t STANDIN_CDECL CreateHeadsetEffect(std::int32_t type, void* cells, StandinEffectId* id);
std::int32_t STANDIN_CDECL SetEffect(StandinEffectId id);
std::int32_t STANDIN_CDECL DeleteEffect(StandinEffectId id);
}
