// The lists of Kelvix's exports that are written out by hand agree with the table of exports,
// name for name: the .def file, in the table's order, that names the DLL's exports, the public header
// (every declaration and every pointer type, none more) and the tests' table of exports under test.
// The declarations made from the table, and the header's types, are checked where they compile.
// And the header's result codes are those the console lines name; the stand-in's .def files offer
// the SDK's procedures in the order of their list.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "binding/result_code.h"
#include "interface/export_table.h"
#include "exports_under_test.h"
#include "interface/sdk_procedures.h"
#include "kelvix.h"

namespace {

std::vector<std::string> tableNames() {
    std::vector<std::string> names;
    for (const kelvix::ExportSignature& signature : kelvix::exportSignatures) names.emplace_back(signature.name);
    return names;
}

std::string fileText(const char* path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool isNameCharacter(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
bool isProcedureCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The name in capitals right after each PREFIX in TEXT, in order.
std::vector<std::string> namesAfter(const std::string& text, const std::string& prefix) {
    std::vector<std::string> names;
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        std::size_t end = at + prefix.size();
        while (end < text.size() && isNameCharacter(text[end])) ++end;
        names.push_back(text.substr(at + prefix.size(), end - at - prefix.size()));
    }
    return names;
}

// The names a .def file exports: each indented line that holds one name and nothing else.
std::vector<std::string> defFileNames(const std::string& text, bool (*nameCharacter)(char) = isNameCharacter) {
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || (line[0] != ' ' && line[0] != '\t')) continue;
        const std::size_t first = line.find_first_not_of(" \t");
        const std::size_t last = line.find_last_not_of(" \t\r");
        if (first == std::string::npos) continue;
        std::string name = line.substr(first, last + 1 - first);
        if (std::all_of(name.begin(), name.end(), nameCharacter)) names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExportLists, DefFileNamesTheTableInOrder) {
    EXPECT_EQ(defFileNames(fileText(KELVIX_DEF_FILE)), tableNames());
}

TEST(ExportLists, StandinDefFilesOfferTheSdkProceduresInOrder) {
    const std::vector<std::string> all(kelvix::sdkProcedureNames.begin(), kelvix::sdkProcedureNames.end());
    std::vector<std::string> withoutSetEffect = all;
    std::erase(withoutSetEffect, "SetEffect");
    EXPECT_EQ(defFileNames(fileText(STANDIN_DEF_FILE), isProcedureCharacter), all);
    EXPECT_EQ(defFileNames(fileText(STANDIN_INCOMPLETE_DEF_FILE), isProcedureCharacter), withoutSetEffect);
}

TEST(ExportLists, HeaderDeclaresTheTableAndNothingMore) {
    const std::string header = fileText(KELVIX_PUBLIC_HEADER);
    const std::vector<std::string> declared = namesAfter(header, "KELVIX_API double KELVIX_CALL ");
    const std::vector<std::string> pointers = namesAfter(header, "(KELVIX_CALL *KELVIX_PFN_");
    EXPECT_EQ(sorted(declared), sorted(tableNames())) << "the functions kelvix.h declares";
    EXPECT_EQ(sorted(pointers), sorted(tableNames())) << "the KELVIX_PFN_ types kelvix.h defines";
}

// Their order is the fuzzer's byte code for each export, so it stays as it is.
TEST(ExportLists, ExportsUnderTestAreTheTable) {
    EXPECT_EQ(kelvix::testing::exportsUnderTest().size(), std::size(kelvix::exportSignatures));
    for (const kelvix::ExportSignature& signature : kelvix::exportSignatures) {
        const kelvix::testing::ExportUnderTest* underTest = kelvix::testing::findExportUnderTest(signature.name);
        ASSERT_NE(underTest, nullptr) << signature.name << " is not under test";
        EXPECT_EQ(underTest->arity, signature.arity) << signature.name;
    }
}

// A game that compares RAZER_INIT's result with the header's constants sees what the console named.
TEST(ExportLists, HeaderCodesAreTheCodesTheConsoleNames) {
    struct Code {
        int value;
        const char* name;
    };
#define KELVIX_NAMED_CODE(name) Code{KELVIX_##name, #name}
    const Code codes[] = {KELVIX_NAMED_CODE(RZRESULT_ACCESS_DENIED),     KELVIX_NAMED_CODE(RZRESULT_NOT_SUPPORTED),
                          KELVIX_NAMED_CODE(RZRESULT_INVALID_PARAMETER), KELVIX_NAMED_CODE(RZRESULT_NOT_FOUND),
                          KELVIX_NAMED_CODE(RZRESULT_NOT_VALID_STATE),   KELVIX_NAMED_CODE(RZRESULT_INVALID),
                          KELVIX_NAMED_CODE(RZRESULT_FAILED)};
#undef KELVIX_NAMED_CODE
    for (const Code& code : codes) {
        const char* named = kelvix::resultCodeName(code.value);
        EXPECT_STREQ(named == nullptr ? "(no name)" : named, code.name) << "code " << code.value;
    }
    EXPECT_EQ(kelvix::resultCodeName(KELVIX_RZRESULT_SUCCESS), nullptr);
}

}  // namespace
