// kelvix-fuzz-calls: the fuzzer's inputs between their two spellings, and the seeds played as tests.
//   kelvix-fuzz-calls encode FOLDER SEED...      writes each text seed into FOLDER as fuzzer bytes
//   kelvix-fuzz-calls describe INPUT...          prints fuzzer inputs (a crash, say) as text seeds
//   kelvix-fuzz-calls check DEF_FILE SEED...     plays and checks each seed; first checks that the
//                                                fuzzer drives every export DEF_FILE lists
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "call_sequence.h"
#include "scene_exports.h"
#include "sequence_check.h"

namespace {

using namespace kelvix::testing;

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path + ": cannot be read");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

CallSequence seedAt(const std::string& path) {
    std::string error;
    std::optional<CallSequence> sequence = parseSequence(contentsOf(path), error);
    if (!sequence) throw std::runtime_error(path + ": " + error);
    return *sequence;
}

int encode(const std::string& folder, const std::vector<std::string>& seeds) {
    std::filesystem::create_directories(folder);
    for (const std::string& seed : seeds) {
        const std::vector<std::uint8_t> bytes = encodeSequence(seedAt(seed));
        const std::string name = std::filesystem::path(seed).stem().string();
        std::ofstream(std::filesystem::path(folder) / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}

int describe(const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        const std::string bytes = contentsOf(input);
        std::printf("# %s\n%s", input.c_str(),
                    describeSequence(decodeSequence(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
                        .c_str());
    }
    return 0;
}

// Every export the product has is driven by the fuzzer, with the arguments the scene player knows.
int checkCoverage(const std::string& defFile) {
    int problems = 0;
    std::istringstream lines(contentsOf(defFile));
    for (std::string line; std::getline(lines, line);) {
        // An export is an indented line of one upper-case name.
        std::istringstream words(line);
        std::string name, more;
        if (line.empty() || !std::isspace(static_cast<unsigned char>(line[0])) || !(words >> name) || (words >> more) ||
            name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") != std::string::npos)
            continue;
        const ExportUnderTest* driven = findExportUnderTest(name);
        const play::SceneExport* signature = play::findSceneExport(name);
        if (driven == nullptr) {
            std::printf("%s is not among the exports under test\n", name.c_str());
            ++problems;
        } else if (signature == nullptr || signature->arguments.size() != driven->arity) {
            std::printf("%s: the scene player and the exports under test disagree on its arguments\n", name.c_str());
            ++problems;
        }
    }
    return problems;
}

int check(const std::string& defFile, const std::vector<std::string>& seeds) {
    int failed = checkCoverage(defFile);
    for (const std::string& seed : seeds) {
        const std::string failure = checkSequence(seedAt(seed));
        if (!failure.empty()) {
            std::printf("%s: %s\n", seed.c_str(), failure.c_str());
            ++failed;
        }
    }
    std::printf("%zu seeds played, %d problems\n", seeds.size(), failed);
    return failed == 0 ? 0 : 1;
}

int usage() {
    std::fputs("usage: kelvix-fuzz-calls encode FOLDER SEED... | describe INPUT... | check DEF_FILE SEED...\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    std::vector<std::string> rest(argv + 2, argv + argc);
    try {
        if (command == "describe") return describe(rest);
        const std::string first = rest.front();
        rest.erase(rest.begin());
        if (command == "encode") return encode(first, rest);
        if (command == "check") return check(first, rest);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return usage();
}
