#!/usr/bin/env python3
"""Every build preset fails on a compiler warning: each configure preset that is not hidden must
come to CMAKE_COMPILE_WARNING_AS_ERROR ON, by its own cache variables or by those it inherits.
A preset added without it would let warnings pile up unseen in that build. Each also builds with
Ninja, in build/ and its own name there, where the Makefile and the scripts look for it.

usage: check_presets.py CMakePresets.json
"""
import json
import sys


def inherited(name, presets, key, seen=()):
    """PRESET's own KEY, or the first one it inherits."""
    if name in seen:
        sys.exit(f"preset {name} inherits itself")
    preset = presets[name]
    if key in preset:
        return preset[key]
    inherits = preset.get("inherits", [])
    for parent in [inherits] if isinstance(inherits, str) else inherits:
        value = inherited(parent, presets, key, seen + (name,))
        if value is not None:
            return value
    return None


def cache_variables(name, presets, seen=()):
    """The cache variables of preset NAME: those it inherits, then its own over them."""
    if name in seen:
        sys.exit(f"preset {name} inherits itself")
    preset = presets[name]
    inherits = preset.get("inherits", [])
    variables = {}
    # The first preset named in "inherits" wins over later ones.
    for parent in reversed([inherits] if isinstance(inherits, str) else inherits):
        variables.update(cache_variables(parent, presets, seen + (name,)))
    variables.update(preset.get("cacheVariables", {}))
    return variables


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        presets = {preset["name"]: preset for preset in json.load(f)["configurePresets"]}
    lax = []
    for name, preset in presets.items():
        if preset.get("hidden"):
            continue
        value = cache_variables(name, presets).get("CMAKE_COMPILE_WARNING_AS_ERROR")
        if isinstance(value, dict):
            value = value.get("value")
        if str(value).upper() not in ("ON", "TRUE", "1", "YES"):
            lax.append(f"preset {name} does not set CMAKE_COMPILE_WARNING_AS_ERROR ON (inherit warnings-as-errors)")
        generator = inherited(name, presets, "generator")
        if generator != "Ninja":
            lax.append(f"preset {name} builds with {generator or 'no generator named'}, not Ninja")
        folder = inherited(name, presets, "binaryDir")
        if folder != "${sourceDir}/build/" + name:
            lax.append(f"preset {name} builds in {folder}, not ${{sourceDir}}/build/{name}")
    for line in lax:
        print(line)
    if not lax:
        print(f"{len([p for p in presets.values() if not p.get('hidden')])} presets fail on a warning and build with Ninja in build/PRESET")
    return 1 if lax else 0


if __name__ == "__main__":
    sys.exit(main())
