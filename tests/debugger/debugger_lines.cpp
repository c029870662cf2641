// A debugger, as small as one can be: runs kelvix-play.exe (beside this program) on SCENE and
// checks that every line Kelvix writes reached it through OutputDebugStringA, one string a line,
// in order. A game without a console shows its lines this way in a debugger's output window.
//   debugger_lines SCENE
//   debugger_lines SCENE PLAYER EXPECTED_FILE
// The second form runs PLAYER and expects the lines of EXPECTED_FILE, where "(breakpoint)" stands
// for a break into the debugger after the loader's own.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What init_free.scene makes Kelvix write, with the stand-in SDK found.
const std::vector<std::string> shippedLines = {"Dll loaded.\n", "Procedures loaded successfully\n",
                                                "Chroma initialized sucessfully\n", "Unloaded SDK\n"};

std::string folderOfThisProgram() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

std::string readDebugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info) {
    std::string text(info.nDebugStringLength, '\0');
    SIZE_T read = 0;
    if (info.fUnicode || !ReadProcessMemory(process, info.lpDebugStringData, text.data(), text.size(), &read))
        return "(unreadable)";
    text.resize(read);
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

// Runs COMMAND as a debuggee to its end; the strings it gave OutputDebugStringA, in order.
bool debugStrings(std::string command, std::vector<std::string>& strings) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr,
                        &startup, &child)) {
        std::printf("cannot start %s: error %lu\n", command.c_str(), GetLastError());
        return false;
    }
    bool loaderBreakpoint = true;
    for (bool running = true; running;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, INFINITE)) return false;
        DWORD continuation = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
            case OUTPUT_DEBUG_STRING_EVENT:
                strings.push_back(readDebugString(child.hProcess, event.u.DebugString));
                break;
            case CREATE_PROCESS_DEBUG_EVENT:
                if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
                break;
            case LOAD_DLL_DEBUG_EVENT:
                if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
                break;
            case EXCEPTION_DEBUG_EVENT:
                // The loader's breakpoint is ours to pass; any other exception is the program's own.
                if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
                    continuation = DBG_EXCEPTION_NOT_HANDLED;
                } else if (!loaderBreakpoint && event.u.Exception.dwFirstChance) {
                    strings.push_back("(breakpoint)");
                }
                loaderBreakpoint = false;
                break;
            case EXIT_PROCESS_DEBUG_EVENT:
                running = false;
                break;
            default:
                break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continuation);
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::printf("usage: debugger_lines SCENE [PLAYER EXPECTED_FILE]\n");
        return 2;
    }
    std::vector<std::string> expectedLines = shippedLines;
    if (argc == 4) {
        expectedLines.clear();
        std::ifstream file(argv[3]);
        for (std::string line; std::getline(file, line);) expectedLines.push_back(line == "(breakpoint)" ? line : line + "\n");
    }
    std::vector<std::string> strings;
    std::string command = "\"";
    command.append(argc == 4 ? std::string(argv[2]) : folderOfThisProgram() + "kelvix-play.exe")
        .append("\" \"")
        .append(argv[1])
        .append("\"");
    if (!debugStrings(command, strings)) return 1;
    if (strings == expectedLines) return 0;
    std::printf("the debugger was given %zu strings:\n", strings.size());
    for (const std::string& text : strings) std::printf("  [%s]\n", text.c_str());
    std::printf("and expected %zu:\n", expectedLines.size());
    for (const std::string& text : expectedLines) std::printf("  [%s]\n", text.c_str());
    return 1;
}
