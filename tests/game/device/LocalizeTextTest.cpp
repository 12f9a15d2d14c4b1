// The localised text table: resource format and the language choice.
#include <gtest/gtest.h>

#include "game/device/LocalizeTextManager.h"

using BaseSystem::LocalizeTextManager;

TEST(LocalizeTextFormat, EntriesAndQuoting) {
    const char* text =
        "title,Corps\n"
        "comma,Hello, world\n"
        "quoted,\"Tap to start\"\n"
        "double,\"\"Twice\"\n"
        "inner,say \"hi\" now\n"
        "lines,first<br>second\n"
        "empty,\n"
        "no comma here\n"
        "\n"
        "cr,ends with cr\r\n";
    std::unordered_map<std::string, std::string> table;
    std::string error;
    ASSERT_TRUE(LocalizeTextManager::ParseTable(text, table, error)) << error;
    EXPECT_EQ(table.size(), 8u);
    EXPECT_EQ(table["comma"], "Hello, world");
    EXPECT_EQ(table["quoted"], "Tap to start");
    EXPECT_EQ(table["double"], "Twice");
    EXPECT_EQ(table["inner"], "say \"hi\" now");
    EXPECT_EQ(table["lines"], "first\nsecond");
    EXPECT_EQ(table["empty"], "");
    EXPECT_EQ(table["cr"], "ends with cr\r");
}

TEST(LocalizeTextFormat, DuplicateKeyStopsTheLoad) {
    std::unordered_map<std::string, std::string> table;
    std::string error;
    EXPECT_FALSE(LocalizeTextManager::ParseTable("a,1\nb,2\na,3\n", table, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}
